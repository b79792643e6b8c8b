#pragma once
// AudioManager: plays the game's short sounds by name through the audio
// source on its object, unless the player turned sound off. Registers itself
// (under its own type and as the UI framework's IAudioManager) when it starts.
//
//   CommonServiceFactory::GetService<AudioManager>().Play("dice_roll");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/controls/AudioSource.h"
#include "ui/framework/bindings/effect/EffectBindings.h"

namespace Zidavo::Client {

class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual void PlayFile(const std::string& name) = 0;
};

class AudioPlayer : public IAudioPlayer {
public:
    // A later clip replaces an earlier one of the same name.
    AudioPlayer(Engine::UI::AudioSource* source, const std::vector<Engine::UI::AudioClip>& clips);
    void PlayFile(const std::string& name) override;

private:
    std::map<std::string, Engine::UI::AudioClip> _clipsByName;
    Engine::Ref<Engine::UI::AudioSource> _source;
};

class AudioManager : public Engine::Component, public KivoGUI::IAudioManager {
    ENGINE_CLASS(AudioManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<AudioManager>& c);
    std::vector<Engine::UI::AudioClip> _clips;

    void Play(const std::string& name) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::unique_ptr<IAudioPlayer> _player;
    bool _registered = false;
};

}  // namespace Zidavo::Client
