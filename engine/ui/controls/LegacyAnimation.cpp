/*
 * Keeps a time and a playing flag for each named clip and advances playing clips by the world's
 * delta time. Play, SetTime and Stop just edit that state; OnFrame moves it on and ends a clip
 * that has run out.
 */
#include "engine/ui/controls/LegacyAnimation.h"

#include "engine/World.h"

namespace Engine::UI {

// Replacing an existing name builds a fresh state, so the clip is rewound and no longer playing.
void LegacyAnimation::AddClip(const AnimationClip& clip, const std::string& name) { clips_[name] = State{clip}; }

bool LegacyAnimation::Play(const std::string& name) {
    auto it = clips_.find(name);
    // Returns before the other clips are touched, so an unknown name leaves the current clip
    // running.
    if (it == clips_.end()) return false;
    for (auto& [other, state] : clips_)
        if (other != name) state.playing = false;
    it->second.playing = true;
    return true;
}

bool LegacyAnimation::IsPlaying(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.playing;
}

bool LegacyAnimation::IsPlaying() const {
    for (const auto& [name, state] : clips_)
        if (state.playing) return true;
    return false;
}

// An unknown name gives 0, the same as a clip at its start; HasClip tells them apart.
float LegacyAnimation::Time(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.time;
}

// The time is not clamped. On a stopped clip it sets where the next Play begins.
void LegacyAnimation::SetTime(const std::string& name, float seconds) {
    if (auto it = clips_.find(name); it != clips_.end()) it->second.time = seconds;
}

float LegacyAnimation::Length(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.clip.length;
}

void LegacyAnimation::Stop() {
    for (auto& [name, state] : clips_) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void LegacyAnimation::OnFrame() {
    Component::OnFrame();
    const float dt = GetWorld().GetTime().DeltaTime();
    for (auto& [name, state] : clips_) {
        if (!state.playing) continue;
        // A clip plays once: the frame that finds it at its end stops it there.
        if (state.time >= state.clip.length) {
            state.playing = false;
            state.time = 0.0f;
            continue;
        }
        // Advancing after the end check leaves the final time visible for a frame. With length
        // 0.75 and steps of 0.5 the time goes 0.5, then 1.0 while still playing, and the third
        // frame stops and rewinds it.
        state.time += dt;
    }
}

}  // namespace Engine::UI
