#pragma once
// Animator: the animation-state component of a view. Headless, it records
// what it was told (triggers set, states played, parameters) so views can
// drive it and tests can read it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine::UI {

class Animator;

// A behaviour attached to one state of an animator: told when the animator
// leaves that state (its clip ended, or another state was played).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateExit(Animator& animator, const std::string& state) { (void)animator, (void)state; }
    // A state was entered: its layer and the hash of its full path ("Base Layer.Idle" on layer 0).
    virtual void OnStateEnter(Animator& animator, int layer, int fullPathHash) { (void)animator, (void)layer, (void)fullPathHash; }
    // The machine was left: a clip ended with no state after it.
    virtual void OnStateMachineExit(Animator& animator) { (void)animator; }
};

// Optionally, states with timed clips: a trigger enters its state, a clip
// runs for its length in game time (0: it ends on the next frame), then its
// end event (a method name) is sent to the animator's object and the
// animator moves on to the clip's next state, if any. States without a clip
// stay until told otherwise, as before.
struct AnimatorClip {
    float length = 0.0f;
    std::string endEvent;   // sent with SendMessage when the clip ends; empty: none
    std::string nextState;  // entered when the clip ends; empty: stay idle
};

class Animator : public Component {
    ENGINE_CLASS(Animator, Component)
public:
    void SetTrigger(const std::string& name) {
        triggers_.push_back(name);
        if (auto it = triggerStates_.find(name); it != triggerStates_.end()) Enter(it->second, 0.0f);
    }
    // The trigger `trigger` enters `state`.
    void AddTriggerTransition(const std::string& trigger, const std::string& state) { triggerStates_[trigger] = state; }
    void SetClip(const std::string& state, AnimatorClip clip) { clips_[state] = std::move(clip); }
    void AddStateBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour) {
        behaviours_[state].push_back(std::move(behaviour));
    }
    // A behaviour of the whole machine: told of every state entered and of the machine's exit.
    void AddStateMachineBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour) {
        machineBehaviours_.push_back(std::move(behaviour));
    }
    // The hash the machine gives a name or a state's full path (FNV-1a, 32 bits).
    static int StringToHash(const std::string& text);
    // The full path of a state of a layer: "Base Layer." and the state on layer 0, "Layer N." else.
    static std::string FullPath(int layer, const std::string& state);
    // A timed clip is running.
    bool IsPlayingClip() const { return clipRunning_; }
    void ResetTrigger(const std::string& name) { resetTriggers_.push_back(name); }
    void Play(const std::string& state) { Play(state, -1, 0.0f); }
    // Layer -1: the first state of that name in any layer; normalizedTime 0
    // plays it from its beginning.
    void Play(const std::string& state, int layer, float normalizedTime) {
        plays_.push_back({state, layer, normalizedTime});
        Enter(state, normalizedTime, layer < 0 ? 0 : layer);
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

protected:
    void OnFrame() override;

private:
    void Enter(const std::string& state, float normalizedTime, int layer = 0);
    void ExitCurrent();

    std::map<std::string, std::string> triggerStates_;
    std::map<std::string, AnimatorClip> clips_;
    std::map<std::string, std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<std::shared_ptr<StateMachineBehaviour>> machineBehaviours_;
    bool clipRunning_ = false;
    float clipElapsed_ = 0.0f;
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
