#pragma once
// Animator: the animation-state component of a view. Headless, it records
// what it was told (triggers set, states played, parameters) so views can
// drive it and tests can read it.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine::UI {

class Animator : public Component {
    ENGINE_CLASS(Animator, Component)
public:
    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    void ResetTrigger(const std::string& name) { resetTriggers_.push_back(name); }
    void Play(const std::string& state) { Play(state, -1, 0.0f); }
    // Layer -1: the first state of that name in any layer; normalizedTime 0
    // plays it from its beginning.
    void Play(const std::string& state, int layer, float normalizedTime) {
        currentState_ = state;
        playedStates_.push_back(state);
        plays_.push_back({state, layer, normalizedTime});
    }
    struct PlayRequest {
        std::string state;
        int layer = -1;
        float normalizedTime = 0.0f;
    };
    const std::vector<PlayRequest>& Plays() const { return plays_; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    bool GetBool(const std::string& name) const { auto it = bools_.find(name); return it != bools_.end() && it->second; }
    float GetFloat(const std::string& name) const { auto it = floats_.find(name); return it == floats_.end() ? 0.0f : it->second; }
    int GetInteger(const std::string& name) const { auto it = ints_.find(name); return it == ints_.end() ? 0 : it->second; }
    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    const std::vector<std::string>& Triggers() const { return triggers_; }
    const std::vector<std::string>& ResetTriggers() const { return resetTriggers_; }
    const std::vector<std::string>& PlayedStates() const { return playedStates_; }
    const std::string& CurrentState() const { return currentState_; }

private:
    std::vector<std::string> triggers_;
    std::vector<std::string> resetTriggers_;
    std::vector<std::string> playedStates_;
    std::vector<PlayRequest> plays_;
    std::string currentState_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    float speed_ = 1.0f;
};

}  // namespace Engine::UI
