#pragma once
// LegacyAnimation: the older clip player of an object. Clips are added under
// a name and played by it; a playing clip's time runs on with the game clock
// and the clip stops when it reaches its length. Headless: there is no pose,
// only each clip's state, which views and tests read.
//
//   auto& player = object.AddComponent<Engine::UI::LegacyAnimation>();
//   player.AddClip({"Reveal", 0.75f}, "Reveal");
//   player.Play("Reveal");            // time 0, playing
//   player.SetTime("Reveal", 0.75f);  // shows the end pose; stops next frame
#include <map>
#include <string>

#include "engine/Component.h"

namespace Engine::UI {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
};

class LegacyAnimation : public Component {
    ENGINE_CLASS(LegacyAnimation, Component)
public:
    // Adds (or replaces) a clip under `name`.
    void AddClip(const AnimationClip& clip, const std::string& name);
    bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // Plays the named clip from where its time stands, stopping the others;
    // false for an unknown name.
    bool Play(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool IsPlaying() const;
    float Time(const std::string& name) const;
    void SetTime(const std::string& name, float seconds);
    float Length(const std::string& name) const;
    // Stops every clip and rewinds it.
    void Stop();

protected:
    void OnFrame() override;

private:
    struct State {
        AnimationClip clip;
        float time = 0.0f;
        bool playing = false;
    };
    std::map<std::string, State> clips_;
};

}  // namespace Engine::UI
