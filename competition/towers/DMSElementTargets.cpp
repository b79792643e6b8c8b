/*
 * Decides which tier row or master cell a state message is meant for, and turns the message into
 * visibility, an animator trigger or a scroll to the top. Both bindings unpack the raised value,
 * look upward for the nearest cell or row and compare its indices with the target's. The scroll
 * handler works from two domain events instead: one arms it and the next readiness event uses that
 * up.
 */
#include "competition/towers/DMSElementTargets.h"

#include <optional>

#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/ScrollRect.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using ElementTargetState = DMSElementTarget::State;

namespace {

// Null data, a value of another type and an empty pointer all give no target, and both bindings
// then do nothing. The target is returned as a copy, so callers do not depend on the boxed object.
std::optional<DMSElementTarget> ElementTargetOf(const Engine::Value& data) {
    if (data.IsNull()) return std::nullopt;
    auto boxed = data.TryAs<std::shared_ptr<DMSElementTarget>>();
    if (!boxed || !*boxed) return std::nullopt;
    return **boxed;
}

// The nearest master cell or tier row above (or on) a binding's object.
template <class T>
T* ElementTargetNearest(const Engine::Component& binding) {
    return binding.GetComponentInParent<T>(true);
}

bool ElementTargetIsCell(const DMSElementTarget& target, const DMSMasterCellViewModel& cell) {
    // Both indices must match, since master indices repeat from tier to tier: target {2, 1} fits
    // master 1 of tier 2, not master 1 of tier 3.
    return cell.MasterTierIndex() == target.TargetTierIndex && cell.MasterIndex() == target.TargetMasterIndex;
}

bool ElementTargetIsRow(const DMSElementTarget& target, const DMSTierViewModel* row) {
    // A binding outside any row passes null and gets false. Target {2, -1} fits row 2, while {2,
    // 1} is for a cell and does not fit the row.
    return row && row->TierIndex() == target.TargetTierIndex && target.TargetMasterIndex == -1;
}

}  // namespace

const char* DMSElementTarget::StateName(State state) {
    switch (state) {
    case ElementTargetState::NotYetReached: return "NotYetReached";
    case ElementTargetState::Reached: return "Reached";
    case ElementTargetState::Completed: return "Completed";
    case ElementTargetState::AlreadyReached: return "AlreadyReached";
    case ElementTargetState::AlreadyCompleted: return "AlreadyCompleted";
    case ElementTargetState::Lost: return "Lost";
    }
    // Reached for a number outside the enumerators, which a cast to State can produce.
    return "NotYetReached";
}

void DMSElementTargetTriggerActiveBinding::OnTriggerRaised(const Engine::Value& data) {
    const auto target = ElementTargetOf(data);
    if (!target) return;
    // A tier row's target also shows the row's elements inside its master cells.
    const auto* cell = ElementTargetNearest<DMSMasterCellViewModel>(*this);
    // The two tests are joined by "or", unlike in the animator binding. With target {2, -1}, an
    // element inside a master cell of row 2 fails the cell test but passes the row test.
    if ((cell && ElementTargetIsCell(*target, *cell)) || ElementTargetIsRow(*target, ElementTargetNearest<DMSTierViewModel>(*this)))
        KivoGUI::ActiveTriggerBinding::OnTriggerRaised(data);
}

void DMSElementTargetTriggerAnimatorBinding::OnTriggerRaised(const Engine::Value& data) {
    const auto target = ElementTargetOf(data);
    if (!target) return;
    // Being inside a cell settles the matter: the row is not consulted when the cell does not
    // match. Target {2, -1} therefore fires animators of row 2 that lie outside its cells, not
    // those within them.
    if (const auto* cell = ElementTargetNearest<DMSMasterCellViewModel>(*this)) {
        if (!ElementTargetIsCell(*target, *cell)) return;
    } else if (!ElementTargetIsRow(*target, ElementTargetNearest<DMSTierViewModel>(*this))) {
        return;
    }
    const std::string* name = nullptr;
    switch (target->CurrentState) {
    case ElementTargetState::Reached: name = &reachedTriggerName; break;
    case ElementTargetState::Completed: name = &completedTriggerName; break;
    case ElementTargetState::AlreadyReached: name = &alreadyReachedTriggerName; break;
    case ElementTargetState::AlreadyCompleted: name = &alreadyCompletedTriggerName; break;
    case ElementTargetState::Lost: name = &lostTriggerName; break;
    case ElementTargetState::NotYetReached: break;
    }
    // NotYetReached has no trigger, so the animator is left as it is.
    if (!name) return;
    if (auto* animator = GetComponentInParent<Engine::UI::Animator>(true)) animator->SetTrigger(*name);
}

void DmsTowerStatesParentViewModel::Describe(Engine::ClassBuilder<DmsTowerStatesParentViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Field("CurrentGameInitialMasterTierIndex", &DmsTowerStatesParentViewModel::CurrentGameInitialMasterTierIndex)
        .Field("CurrentGameInitialMasterIndex", &DmsTowerStatesParentViewModel::CurrentGameInitialMasterIndex);
}

void DmsTowerScrollHandler::OnCreated() {
    Engine::Component::OnCreated();
    // Armed from the start, so the first readiness scrolls to the top even if the tower was set
    // before this component existed.
    _applyScrollWhenReady = true;
    const Engine::Ref<DmsTowerScrollHandler> self(this);
    _onNewTower = DomainEvents::Subscribe<DMSTowerViewModel::NewTowerSetEvent>([self](const DMSTowerViewModel::NewTowerSetEvent&) {
        if (self) self->_applyScrollWhenReady = true;
    });
    _onReady = DomainEvents::Subscribe<DMSTowerViewModel::TowerViewReadyEvent>([self](const DMSTowerViewModel::TowerViewReadyEvent&) {
        if (!self || !self->_applyScrollWhenReady) return;
        // The vertical position is normalized, with 1 at the top and 0 at the bottom.
        if (auto* scroll = self->GetComponent<Engine::UI::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
        // Disarmed until the next new tower, so a later readiness event for the same tower does
        // not pull the player back up.
        self->_applyScrollWhenReady = false;
    });
}

void RegisterDMSElementTargetTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DMSElementTargetTriggerActiveBinding>();
    types.Register<DMSElementTargetTriggerAnimatorBinding>();
    types.Register<DmsTowerStatesParentViewModel>();
    types.Register<DmsTowerScrollHandler>();
}

}  // namespace Zidavo::Client
