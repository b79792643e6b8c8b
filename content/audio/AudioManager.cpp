/*
 * Turns a sound name into a one-shot on the object's audio source. The manager builds its player
 * on creation, registers itself on the first frame and passes each Play call on.
 */
#include "content/audio/AudioManager.h"

#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

AudioPlayer::AudioPlayer(Engine::UI::AudioSource* source, const std::vector<Engine::UI::AudioClip>& clips)
    : _source(source) {
    for (const auto& clip : clips) _clipsByName[clip.name] = clip;
}

void AudioPlayer::PlayFile(const std::string& name) {
    auto clip = _clipsByName.find(name);
    // Checked before the sound setting, so a wrong name is reported even when the player has sound
    // off.
    if (clip == _clipsByName.end()) {
        Engine::World::Current()->GetConsole().LogWarning("Failed to find audo clip named [" + name + "] to play");
        return;
    }
    if (!AppConfig::IsAudioEnabled()) return;
    if (_source) _source->PlayOneShot(clip->second);
}

void AudioManager::Describe(Engine::ClassBuilder<AudioManager>& c) { c.Namespace("Zidavo.Client"); }

void AudioManager::OnCreated() {
    Component::OnCreated();
    // The player copies the clips at this point, so _clips must be filled before creation; later
    // additions are not heard.
    _player = std::make_unique<AudioPlayer>(GetGameObject().GetComponent<Engine::UI::AudioSource>(), _clips);
}

void AudioManager::OnFirstFrame() {
    Component::OnFirstFrame();
    CommonServiceFactory::Register<AudioManager>(*this);
    CommonServiceFactory::Register<KivoGUI::IAudioManager>(*this);
    _registered = true;
}

void AudioManager::OnTeardown() {
    // A component torn down before its first frame never registered, so there is nothing to take
    // back.
    if (_registered) {
        CommonServiceFactory::Unregister<AudioManager>(*this);
        CommonServiceFactory::Unregister<KivoGUI::IAudioManager>(*this);
    }
    Component::OnTeardown();
}

void AudioManager::Play(const std::string& name) {
    if (_player) _player->PlayFile(name);
}

}  // namespace Zidavo::Client
