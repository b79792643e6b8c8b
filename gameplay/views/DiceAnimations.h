#pragma once
// The dice animations of the new board: the adapter beside each die's
// animator (hold and release states, the roll, the count of landed dice),
// the state behaviour that tells when a die's face may change, and the
// flight of a die image into the scored cell.

#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/board/GameboardEvents.h"

namespace Zidavo::Client {

// The dice rolled and the roll animations ended, shared by the adapters of
// one world (one board scene): a second world counts its own.
class DiceRollCounts : public Engine::Component {
    ENGINE_CLASS(DiceRollCounts, Engine::Component)
public:
    int Rolled = 0;
    int Finished = 0;
    static DiceRollCounts& Of(Engine::GameObject& member);
};

class DiceAnimationAdapater : public Engine::Component {
    ENGINE_CLASS(DiceAnimationAdapater, Engine::Component)
public:
    static constexpr const char* SelectState = "Select";
    static constexpr const char* DeselectState = "DeSelect";
    static constexpr const char* RollTrigger = "RollIn";
    static constexpr int AnimationLayer = 0;
    static void Describe(Engine::ClassBuilder<DiceAnimationAdapater>& c);

    int _index = 0;  // scene setting
    bool IsCurrentRollVuzezuv = false;

    int Index() const { return _index; }
    // Called by the roll clip's end event.
    void RollAnimationFinished();
    void Reset(bool resetRoll);

protected:
    void OnCreated() override;
    void OnDeactivated() override;

private:
    DiceRollCounts& Counts();
    Engine::Ref<Engine::UI::Animator> _animator;
    Engine::Ref<DiceRollCounts> _counts;
    std::vector<::Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

// On the state of a die's animator during which the die is out of sight:
// leaving it means the new face may show.
class DiceRollDisappearBehaviour final : public Engine::UI::StateMachineBehaviour {
public:
    void OnStateExit(Engine::UI::Animator& animator, const std::string& state) override;
};

// The timing of one flight: with duration D and spin S, the wait before it
// starts, the fade and shrink per second, and the sideways swing.
struct SubmitFlightPlan {
    float wait = 0;
    float fadePerSecond = 0;
    float shrinkPerSecond = 0;
    float bulge = 0;
    static SubmitFlightPlan For(float durationSeconds, float spinDegreesTotal, float startScaleX);
};

class DiceSubmitAnimation : public Engine::Component {
    ENGINE_CLASS(DiceSubmitAnimation, Engine::Component)
public:
    float durationSeconds = 2.0f;
    float spinDegreesTotal = 180.0f;
    Engine::Ref<Engine::GameObject> _parentTransform;
    bool _isDevicePlayer = true;
    bool _publishEventWhenComplete = false;

    // Flights under way from this die.
    int FlightsRunning() const { return _flights; }

protected:
    void OnCreated() override;

private:
    // The target is held by its object: a score cell destroyed mid-flight
    // ends the flight (the copy goes and the die shows again).
    Engine::Routine Run(Engine::Ref<DiceSubmitAnimation> self, Engine::Ref<Engine::GameObject> target);
    ::Duvevoze::Client::Services::DomainEventSubscription _onSubmit;
    int _flights = 0;
};

// Gives a die's animator the roll clips: "RollIn" leaves the die out of sight
// for half of `rollSeconds` (the disappear state), then lands it and calls
// RollAnimationFinished; "Select" and "DeSelect" are instant.
void AddDieRollClips(Engine::UI::Animator& animator, float rollSeconds);

}  // namespace Zidavo::Client
