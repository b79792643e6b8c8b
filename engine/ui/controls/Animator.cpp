#include "engine/ui/controls/Animator.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine::UI {

void Animator::Enter(const std::string& state, float normalizedTime) {
    if (!currentState_.empty()) ExitCurrent();
    currentState_ = state;
    playedStates_.push_back(state);
    const auto clip = clips_.find(state);
    clipRunning_ = clip != clips_.end();
    clipElapsed_ = clipRunning_ ? clip->second.length * normalizedTime : 0.0f;
}

void Animator::ExitCurrent() {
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
    currentState_.clear();
    if (!ended.endEvent.empty())
        GetGameObject().SendMessage(ended.endEvent, {}, SendMessageOptions::DontRequireReceiver);
    if (!ended.nextState.empty() && !currentState_.size()) Enter(ended.nextState, 0.0f);
}

}  // namespace Engine::UI
