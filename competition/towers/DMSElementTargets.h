#pragma once
// The states the tower screen sends to its tier rows and master cells after
// comparing the player's position with the one before the last game, and the
// bindings that turn them into visibility and animation triggers.
//
//   screen.RaiseTrigger("DMSElementState", Engine::Value::Box(DMSElementTarget{2, -1, State::Completed}));
//
// A target names one tier (master -1) or one master of a tier; a binding acts
// only on the target of the cell or row it lies in. `DmsTowerStatesParentViewModel`
// holds the position at the start of the current game for a screen that
// animates the change; `DmsTowerScrollHandler` brings a new tower to its top
// once its elements have their states. Main thread.
#include <cstdint>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/bindings/trigger/ActiveTriggerBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

struct DMSElementTarget {
    enum class State : int32_t {
        NotYetReached = 0,
        Reached = 1,
        Completed = 2,
        AlreadyReached = 3,
        AlreadyCompleted = 4,
        Lost = 5,
    };
    static constexpr const char* TriggerName = "DMSElementState";

    int32_t TargetTierIndex = 0;
    int32_t TargetMasterIndex = -1;  // -1: the tier row itself
    State CurrentState = State::NotYetReached;

    static const char* StateName(State state);
    bool operator==(const DMSElementTarget&) const = default;
};

// Shows its element (as its base does) for the targets of its own master cell,
// or of its own tier row when the target names the row.
class DMSElementTargetTriggerActiveBinding : public KivoGUI::ActiveTriggerBinding {
    ENGINE_CLASS(DMSElementTargetTriggerActiveBinding, KivoGUI::ActiveTriggerBinding)
protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

// Fires on the nearest animator above it the trigger named for the target's
// state; inside a master cell only for that cell's target, outside one only
// for its tier row's.
class DMSElementTargetTriggerAnimatorBinding : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(DMSElementTargetTriggerAnimatorBinding, KivoGUI::TriggerBinding)
public:
    std::string reachedTriggerName;
    std::string completedTriggerName;
    std::string alreadyReachedTriggerName;
    std::string alreadyCompletedTriggerName;
    std::string lostTriggerName;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

// The position at the start of the current game, read by a tower screen that
// animates the change of position.
class DmsTowerStatesParentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DmsTowerStatesParentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DmsTowerStatesParentViewModel>& c);
    int32_t CurrentGameInitialMasterTierIndex = 0;
    int32_t CurrentGameInitialMasterIndex = 0;
};

// On the tower's scroll view: a new tower opens at the top once its elements
// have their states; later readiness leaves the scroll position alone.
class DmsTowerScrollHandler : public Engine::Component {
    ENGINE_CLASS(DmsTowerScrollHandler, Engine::Component)
public:
    bool ApplyScrollWhenReady() const { return _applyScrollWhenReady; }

protected:
    void OnCreated() override;

private:
    bool _applyScrollWhenReady = false;
    Duvevoze::Client::Services::DomainEventSubscription _onNewTower;
    Duvevoze::Client::Services::DomainEventSubscription _onReady;
};

void RegisterDMSElementTargetTypes();

}  // namespace Zidavo::Client
