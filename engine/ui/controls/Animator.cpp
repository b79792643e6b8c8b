/*
 * Runs one current state at a time, whichever layer was asked for, and tells the behaviours about
 * it. Enter leaves the old state, records the new one and starts its clip, if any. OnFrame
 * advances that clip and at its end exits the state, sends the end event and enters the next
 * state. Callbacks run between these steps and may call back into the animator.
 */
#include "engine/ui/controls/Animator.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine::UI {

int Animator::StringToHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash);
}

std::string Animator::FullPath(int layer, const std::string& state) {
    return (layer == 0 ? std::string("Base Layer.") : "Layer " + std::to_string(layer) + ".") + state;
}

void Animator::Enter(const std::string& state, float normalizedTime, int layer) {
    if (!currentState_.empty()) ExitCurrent();
    currentState_ = state;
    playedStates_.push_back(state);
    const auto clip = clips_.find(state);
    clipRunning_ = clip != clips_.end();
    // A clip of length 2 entered at 0.25 starts at 0.5.
    clipElapsed_ = clipRunning_ ? clip->second.length * normalizedTime : 0.0f;
    const int hash = StringToHash(FullPath(layer, state));
    const auto behaviours = machineBehaviours_;  // a behaviour may attach others while it runs
    for (const auto& behaviour : behaviours) behaviour->OnStateEnter(*this, layer, hash);
}

void Animator::ExitCurrent() {
    // Copied because a behaviour may play another state, which overwrites currentState_.
    const std::string left = currentState_;
    clipRunning_ = false;
    if (auto it = behaviours_.find(left); it != behaviours_.end()) {
        // A copy: a behaviour may attach others while it runs.
        const auto behaviours = it->second;
        for (const auto& behaviour : behaviours) behaviour->OnStateExit(*this, left);
    }
}

void Animator::OnFrame() {
    if (!clipRunning_) return;
    const auto clip = clips_.find(currentState_);
    if (clip == clips_.end()) {
        clipRunning_ = false;
        return;
    }
    // A clip of length 0 ends on the first frame after it was entered.
    clipElapsed_ += GetGameObject().GetWorld().GetTime().DeltaTime();
    if (clipElapsed_ < clip->second.length) return;
    const AnimatorClip ended = clip->second;
    ExitCurrent();
    // Cleared before the event goes out: a state entered by its receiver then shows as non-empty
    // and wins over the clip's nextState.
    currentState_.clear();
    if (!ended.endEvent.empty())
        GetGameObject().SendMessage(ended.endEvent, {}, SendMessageOptions::DontRequireReceiver);
    if (!ended.nextState.empty() && !currentState_.size()) Enter(ended.nextState, 0.0f);
    if (ended.nextState.empty() && currentState_.empty()) {
        const auto behaviours = machineBehaviours_;
        for (const auto& behaviour : behaviours) behaviour->OnStateMachineExit(*this);
    }
}

}  // namespace Engine::UI
