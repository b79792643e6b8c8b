/*
 * Turns an expired-tower event into a prompt and the player's choice into a reset request to the
 * towers manager. OnLoaded subscribes and hides the object, Open records the tower and waits for
 * the view stack, and LoseProgress or SaveProgress sends the request, whose callback ends in
 * EndBusy and Close. `_open` keeps a second event from replacing the tower on show, and `_isBusy`
 * lets one request run at a time.
 */
#include "competition/towers/TowerExpiredPromptViewModel.h"

#include "competition/CompetitionSupport.h"
#include "competition/towers/TowerExpiredEvent.h"
#include "competition/towers/TowersManager.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "store/ports/EconomyPorts.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;

void TowerExpiredPromptViewModel::Describe(Engine::ClassBuilder<TowerExpiredPromptViewModel>& c) {
    using V = TowerExpiredPromptViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsBusy", &V::IsBusy)
        .Property("IsInteractive", [](const V&) { return false; })
        .Property("SaveProgressText", &V::SaveProgressText)
        .Property("CurrentGameInitialMasterTierIndex", &V::CurrentGameInitialMasterTierIndex)
        .Property("CurrentGameInitialMasterIndex", &V::CurrentGameInitialMasterIndex)
        .Method("LoseProgress", &V::LoseProgress)
        .Method("SaveProgress", &V::SaveProgress)
        .Method("OnLoaded", &V::OnLoaded);
}

void TowerExpiredPromptViewModel::OnLoaded() {
    // An instance already in the registry keeps its place. `_registered` records that this object
    // made the entry, which OnTeardown checks before removing it.
    if (!_registered && !FindService<TowerExpiredPromptViewModel>()) {
        CommonServiceFactory::Register<TowerExpiredPromptViewModel>(*this);
        _registered = true;
    }
    const Engine::Ref<TowerExpiredPromptViewModel> self(this);
    _onExpired = DomainEvents::Subscribe<TowerExpiredEvent>([self](const TowerExpiredEvent& e) {
        if (self) self->Open(e.Tower);
    });
    // The object stays inactive until an event arrives, so the subscription must not depend on it
    // being shown.
    GetGameObject().SetActive(false);
}

void TowerExpiredPromptViewModel::OnTeardown() {
    _onExpired = {};
    // The entry is compared with this object as well, so that another instance's registration is
    // left in place.
    if (_registered && FindService<TowerExpiredPromptViewModel>() == this)
        CommonServiceFactory::Unregister<TowerExpiredPromptViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void TowerExpiredPromptViewModel::Open(const TowerPtr& tower) {
    // An event that arrives while the prompt is open or its object active is dropped, not queued.
    if (!tower || !tower->Status || _open || GetGameObject().ActiveSelf()) return;
    if (const auto* nux = NewUserExperienceManager::Instance(); nux && nux->IsVisible()) return;
    _tower = tower;
    // Copied as plain numbers, so a reset that changes the tower's status leaves the starting
    // point of the animation as it was at opening.
    _currentGameInitialMasterTierIndex = tower->Status->TierIndex();
    _currentGameInitialMasterIndex = tower->Status->MasterChallengeIndex();
    _open = true;
    RaiseAllPropertiesChanged();
    // Without a stack the object is simply activated; Close has the matching branch that
    // deactivates it.
    if (!FindService<KivoGUI::RootViewStack>()) return GetGameObject().SetActive(true);
    // The stack refuses a push during a segue: the prompt comes once the screen
    // on top has settled, or gives up (and takes the next event) after a while.
    const Engine::Ref<TowerExpiredPromptViewModel> self(this);
    // The count is held through a shared pointer because it must last from one call of the routine
    // to the next, and a lambda that is not mutable cannot change a captured int. Returning true
    // ends the wait, false asks for another call.
    auto frames = std::make_shared<int>(0);
    Duvevoze::Common::ApplicationRoutines::Start([self, frames] {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        // Close clears `_open`, so a prompt closed while still waiting ends the routine here
        // instead of being pushed late.
        if (!self || !self->_open || !stack || stack->Current() == self.Get()) return true;
        // With ShowFrames at 600, calls 1 to 600 may still push and call 601 gives up. Clearing
        // `_open` is what lets a later event open the prompt.
        if (++*frames > TowerExpiredPromptViewModel::ShowFrames) {
            self->_open = false;
            return true;
        }
        if (stack->Current() && stack->Current()->IsTransitioning()) return false;
        stack->Push(self.Get(), /*isIsolated=*/true, /*allowBack=*/false);
        // The push is judged by its result: if the prompt did not become the current screen, the
        // next call tries again.
        return stack->Current() == self.Get();
    });
}

void TowerExpiredPromptViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Activation can come before any event has supplied a tower, and then there is nothing to
    // send.
    if (_tower)
        GetGameObject().BroadcastMessage("SetTower", Engine::Value::BoxShared(_tower), Engine::SendMessageOptions::DontRequireReceiver);
}

void TowerExpiredPromptViewModel::Close() {
    _open = false;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pop takes off the top screen, so it is used only when that is this prompt; under another
    // screen, or not yet pushed, the prompt is removed by identity.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    else if (stack) stack->Remove(this, true);
    else GetGameObject().SetActive(false);
}

void TowerExpiredPromptViewModel::SetIsBusy(bool busy) {
    _isBusy = busy;
    // The name must match the one given in Describe, or bindings to the property miss the change.
    RaisePropertyChanged("IsBusy", busy);
}

std::string TowerExpiredPromptViewModel::SaveProgressText() const {
    const std::string label = Localized("DMSTowerSaveProgressButtonLabel", "Save Progress");
    const auto* status = _tower ? _tower->Status.get() : nullptr;
    // A missing status and a cost of 0 both read as free: "Save Progress Free". A cost of 5 gives
    // "Save Progress 5" with the sprite tag directly after the number, or no tag when the key has
    // no sprite.
    if (!status || status->ExpirationCost == 0) return StringExtensions::LeanFormat("~ ~", label, Localized("Free", "Free"));
    return StringExtensions::LeanFormat(
        "~ ~~", label, std::to_string(status->ExpirationCost),
        Duvevoze::Client::Services::CommodityStringHelper::GetSprite(status->ExpirationCostKey).value_or(""));
}

// The returned operation must go back to EndBusy, which marks that same object complete and raises
// the event again for it.
std::shared_ptr<IndeterminateOperation> TowerExpiredPromptViewModel::BeginBusy(const std::string& text) {
    SetIsBusy(true);
    auto operation = std::make_shared<IndeterminateOperation>(text);
    DomainEvents::Raise(IndeterminateOperationChangedEvent(operation));
    return operation;
}

// Leaves `_isBusy` alone: the callers clear it before they come here.
void TowerExpiredPromptViewModel::EndBusy(const std::shared_ptr<IndeterminateOperation>& operation) {
    operation->CurrentStatus = IndeterminateOperation::Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(operation));
    Close();
}

// The prompt closes whether or not the reset succeeds; a failure adds an alert first.
void TowerExpiredPromptViewModel::LoseProgress() {
    auto* towers = FindService<TowersManager>();
    if (!_tower || _isBusy || !towers) return;
    const auto operation = BeginBusy(Localized("LosingProgressMessage", "Refreshing DMS Tower..."));
    const Engine::Ref<TowerExpiredPromptViewModel> self(this);
    towers->RequestResetDMSGame(
        _tower, false,
        [self, operation](bool succeeded) {
            if (!self) return;
            self->SetIsBusy(false);
            // The embedded views are told before EndBusy closes the prompt, while they can still
            // react on screen.
            if (succeeded)
                self->GetGameObject().BroadcastMessage("OnTowerPositionChanged", {}, Engine::SendMessageOptions::DontRequireReceiver);
            else
                Competition::Alert(Localized("DMSLoseProgressError", "Unable to Reset Progress"),
                                   Localized("DMSLoseProgressErrorMessage",
                                             "We ran into an error while resetting the tower. Please try again in a moment."));
            self->EndBusy(operation);
        },
        /*alertOnFailure=*/false);  // [dc:tower-reset-one-alert]
}

void TowerExpiredPromptViewModel::SaveProgress() {
    auto* towers = FindService<TowersManager>();
    if (!_tower || !_tower->Status || _isBusy || !towers) return;
    // Set before the stock is checked, so the shortage exit below has to clear it again or both
    // buttons would stay blocked.
    SetIsBusy(true);
    // Cost and key are copied before the request, so the callback deducts the amount checked here
    // even if the reset changes the status.
    const int32_t cost = _tower->Status->ExpirationCost;
    const auto key = _tower->Status->ExpirationCostKey;
    // A cost without a key, or one not above zero, skips both the stock check and the deduction.
    const bool paid = key && cost > 0;
    if (paid) {
        const auto inventory = InventoryService::Instance().Inventory();
        const int32_t held = inventory ? inventory->GetQuantity(*key) : 0;
        // With a cost of 5 and 3 held, the store is asked for the missing 2. No request is sent
        // and the prompt stays open, so the player can press save again. An absent inventory
        // counts as 0 held.
        if (held < cost) {
            SetIsBusy(false);
            if (auto* store = FindService<IStorefrontOpener>())
                store->ShowStorefrontWithMessage(cost - held, *key,
                                                 Localized("InsufficientDMSSaveProgressInventoryAction", "save this game's progress"),
                                                 "BonusRollStore");
            return;
        }
    }
    const auto operation = BeginBusy(Localized("SavingProgressMessage", "Saving Progress..."));
    const Engine::Ref<TowerExpiredPromptViewModel> self(this);
    towers->RequestResetDMSGame(
        _tower, true,
        [self, operation, paid, key, cost](bool succeeded) {
            if (!self) return;
            self->SetIsBusy(false);
            // The local stock is lowered only after a paid reset has succeeded. `paid` implies a
            // key, which is why `*key` can be read without another test.
            if (!succeeded)
                Competition::Alert(Localized("DMSSaveProgressErrorTitle", "Unable to Save Progress"),
                                   Localized("DMSSaveProgressErrorMessage",
                                             "There was a problem on our servers while saving your progress. Please try again soon."));
            else if (paid)
                InventoryService::Instance().AdjustInventoryLocally(*key, -cost);
            self->EndBusy(operation);
        },
        /*alertOnFailure=*/false);  // [dc:tower-reset-one-alert]
}

void RegisterTowerExpiredPromptTypes() { Engine::TypeRegistry::Instance().Register<TowerExpiredPromptViewModel>(); }

}  // namespace Zidavo::Client
