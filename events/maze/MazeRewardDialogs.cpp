/*
 * Drives the two reward contents of the maze dialog, one showing progress towards a reward and one
 * showing a completed reward. The host's model comes in through the shared base, which hands it to
 * `SetData` on activation and at each announcement; `SetData` then calls the content's own
 * `ModelChanged`. The incomplete content works out its figures from the model's reward and asks
 * for the maze art holder, whose arrival by callback triggers another refresh. Its button either
 * starts a purchase or leads to the coin store. The completed content fires a celebration trigger
 * and equips the item through `VanityItemManager`.
 */
#include "events/maze/MazeRewardDialogs.h"

#include "core/registry/ServiceUtility.h"
#include "core/text/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Animator.h"
#include "events/maze/CelebrationAnimationEvent.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeRewardCell.h"
#include "events/maze/MazeRewardProgress.h"
#include "events/maze/MazeScreen.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;

constexpr const char* MazeRewardDialogsNote = "Displayed in Maze Reward Complete Dialog";
constexpr const char* MazeRewardDialogsEquipNote = "Used for Maze Complete Button";

}  // namespace

// --- the shared content ------------------------------------------------------------------------

void MazeRewardDialogContent::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // A value that is empty or holds another type gives a null model, so each `ModelChanged` must
    // cope with `_model` being null.
    _model = data.TryAs<std::shared_ptr<MazeDialogModel>>().value_or(nullptr);
    ModelChanged();
}

void MazeRewardDialogContent::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    // The host announces its model; the content follows it while it shows.
    auto* host = GetGameObject().GetComponentInParent<MazeDialogViewModel>(/*includeInactive=*/true);
    // With no host above it the content follows nothing and keeps whatever `SetData` last gave it.
    if (!host) return;
    // Read from the host itself: an announcement of all its properties carries no value.
    _onHostModel = host->ListenOnPropertyChanged(
        "Model", [self = Engine::Ref<MazeRewardDialogContent>(this), owner = Engine::Ref<MazeDialogViewModel>(host)](
                     KivoGUI::PropertyName, const Engine::Value&) {
            // Both ends are held as Refs and tested here, since the subscription may fire when
            // either object is gone.
            if (self && owner) self->SetData(Engine::Value::BoxShared(owner->Model()));
        });
    // The host changes its one model in place: read it anew each time.
    SetData(Engine::Value::BoxShared(host->Model()));
}

void MazeRewardDialogContent::OnDeactivated() {
    // Dropping the subscription stops the following while hidden. Nothing is lost by it: the next
    // activation subscribes again and reads the host's current model.
    _onHostModel = {};
    KivoGUI::ViewModel::OnDeactivated();
}

// --- incomplete reward -------------------------------------------------------------------------

void MazeIncompleteRewardViewModel::Describe(Engine::ClassBuilder<MazeIncompleteRewardViewModel>& c) {
    using V = MazeIncompleteRewardViewModel;
    c.Property("CompletionRatio", &V::CompletionRatio)
        .Property("CompletionText", &V::CompletionText)
        .Property("CompletionCostText", &V::CompletionCostText)
        .Property("HasSufficientCommodity", &V::HasSufficientCommodity)
        .Property("IsPurchased", &V::IsPurchased)
        .Property("IsRewardCompleted", &V::IsRewardCompleted)
        .Property("ButtonText", &V::ButtonText)
        .Property("GotItButtonText", &V::GotItButtonText)
        .Property("RewardPopUpTopText", &V::RewardPopUpTopText)
        .Property("ProgressMessage", &V::ProgressMessage)
        .Property("CommodityString", &V::CommodityString)
        .Property("CloseButton", [](const V& self) {
            // Until the art holder arrives the button has no image and the colours below fall back
            // to `MazeManager::EmptyColor`. The request's callback announces all properties, which
            // makes the bindings read these getters again.
            const MazeAssetsManager* assets = self.HeldMazeAssets();
            return assets ? assets->PopupIconClose() : Engine::Value();
        })
        .Property("CurrencyColour", [](const V& self) {
            const MazeAssetsManager* assets = self.HeldMazeAssets();
            return assets ? assets->RewardPopupCompleteButtonCostTextColor() : MazeManager::EmptyColor;
        })
        .Property("CompleteButtonTextColor", [](const V& self) {
            const MazeAssetsManager* assets = self.HeldMazeAssets();
            return assets ? assets->RewardPopupCompleteButtonTextColor() : MazeManager::EmptyColor;
        })
        .Property("GotItButtonTextColor", [](const V& self) {
            const MazeAssetsManager* assets = self.HeldMazeAssets();
            return assets ? assets->RewardPopupGotItButtonTextColor() : MazeManager::EmptyColor;
        })
        .Method("OnComplete", &V::OnComplete);
}

MazeAssetsManager* MazeIncompleteRewardViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

void MazeIncompleteRewardViewModel::ModelChanged() {
    _reward = _model ? _model->Reward : nullptr;
    // The first model only starts the art request; the callback then fills in the figures.
    // `_assetsRequested` stays set afterwards, so this branch runs at most once for an instance
    // and later requests come from `OnActivated`.
    if (!_mazeAssets && !_assetsRequested) {
        RequestMazeAssets();
        return;
    }
    // Shown already: the figures follow the model at once (the terminal and
    // the bars read them while the dialog is up). [dc:maze-incomplete-follows-model]
    if (IsActiveAndEnabled()) {
        Refresh();
        RaiseAllPropertiesChanged();
    }
}

void MazeIncompleteRewardViewModel::RequestMazeAssets() {
    // Set before the call, so that a model announced while the answer is pending does not send
    // another request from `ModelChanged`.
    _assetsRequested = true;
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeIncompleteRewardViewModel>(this)](Engine::Ref<MazeAssetsManager> holder) {
        // The dialog may have closed, or this object may be gone, before the holder arrives.
        // Nobody would release it later in that case, so it is given back at once.
        if (!self || !self->IsActiveAndEnabled()) {
            MazeManager::ReleaseMazeAssets(holder);
            return;
        }
        // A first activation can send two requests, one from `ModelChanged` and one from
        // `OnActivated`. The holder from the earlier answer is released before the later one takes
        // its place, which keeps each request matched by one release.
        if (self->_mazeAssets) MazeManager::ReleaseMazeAssets(self->_mazeAssets);
        self->_mazeAssets = holder;
        self->Refresh();
        self->RaiseAllPropertiesChanged();
    });
}

void MazeIncompleteRewardViewModel::OnActivated() {
    // The base call runs `SetData`, and through it `ModelChanged`, before it returns. By the next
    // line `_reward` is already current and an art request may already be out.
    MazeRewardDialogContent::OnActivated();
    // The purchased state belongs to one showing of the dialog, so a reward opened later does not
    // start out as bought.
    _isPurchased = false;
    RaisePropertyChanged("IsPurchased", false);
    if (!_mazeAssets) RequestMazeAssets();
}

void MazeIncompleteRewardViewModel::OnDeactivated() {
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    MazeRewardDialogContent::OnDeactivated();
}

// Recomputes the figures from `_reward` and announces them. With no reward it returns early and
// the previous figures stay.
void MazeIncompleteRewardViewModel::Refresh() {
    if (!_reward) return;
    const MazeRewardProgress progress = MazeRewardProgress::Of(*_reward);
    // Kept to tell below whether the ratio moved, because `_completionRatio` is overwritten two
    // lines on.
    const float before = _completionRatio;
    _completionText = MazeRewardProgress::Text(static_cast<int>(progress.Owned), static_cast<int>(progress.Needed));
    _completionRatio = progress.RatioAfter;
    const auto& price = _reward->InstantUnlockCost;
    // A reward without a price counts as costing 0: the text reads "0", the key is empty, funds
    // are 0, and 0 >= 0 makes the price payable.
    const int quantity = price ? price->Quantity() : 0;
    _completionCostText = std::to_string(quantity);
    const std::string priceKey = price ? price->CommodityKey().value_or(std::string()) : std::string();
    int funds = 0;
    // Maze currency is counted in the event's own record, not in the inventory, so it needs its
    // own lookup. With no manager or no event the funds are 0, and a price above 0 then cannot be
    // paid.
    if (priceKey == MazeManager::MazeCurrencyKey) {
        const auto* manager = FindService<MazeManager>();
        funds = manager && manager->MazeEventDto() ? manager->MazeEventDto()->Currency : 0;
    } else if (const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory()) {
        funds = priceKey.empty() ? 0 : inventory->GetQuantity(priceKey);
    }
    // Exact funds are enough: with a price of 50, funds of 50 pass and 49 do not.
    _hasSufficientCommodity = funds >= quantity;
    RaisePropertyChanged("CompletionText", _completionText);
    RaisePropertyChanged("CompletionCostText", _completionCostText);
    RaisePropertyChanged("HasSufficientCommodity", _hasSufficientCommodity);
    RaisePropertyChanged("ProgressMessage", ProgressMessage());
    // The completed state and the heading depend on the ratio alone, so they are announced only
    // when it moves, say from 0.9 to 1. The message above also depends on the model's vanity flags
    // and is therefore announced on each refresh.
    if (before != _completionRatio) {
        RaisePropertyChanged("CompletionRatio", _completionRatio);
        RaisePropertyChanged("ButtonText", ButtonText());
        RaisePropertyChanged("GotItButtonText", GotItButtonText());
        RaisePropertyChanged("IsRewardCompleted", IsRewardCompleted());
        RaisePropertyChanged("RewardPopUpTopText", RewardPopUpTopText());
    }
}

std::string MazeIncompleteRewardViewModel::ButtonText() const {
    return MazeText("Complete", "Complete", MazeRewardDialogsNote);
}

std::string MazeIncompleteRewardViewModel::GotItButtonText() const {
    return MazeText("GotItButton", "Got it", "The button that closes a dialog");
}

std::string MazeIncompleteRewardViewModel::RewardPopUpTopText() const {
    if (!IsRewardCompleted())
        return MazeText("MazeEarnReward", "Earn this reward!", "The label on the Maze pop up Sub Title to get more Maze Coins");
    return MazeText("YouHaveEarned", "You have earned", "The heading over a reward the player has earned");
}

std::string MazeIncompleteRewardViewModel::ProgressMessage() const {
    constexpr const char* note = "Displayed when the user has completed a maze reward";
    if (!IsRewardCompleted())
        return MazeText("CollectRewardMessage",
                        "Collect the remaining parts of this reward. They Are hidden somewhere in the maze.",
                        "Used for Maze Reward Progress Message");
    // Only dice and frames have an equip hint. Another completed reward gets an empty message.
    if (_model && _model->IsVanityDice)
        return MazeText("CompleteDiceRewardMessage", "Equip this dice set from your profile.", note);
    if (_model && _model->IsVanityFrame)
        return MazeText("CompleteFrameRewardMessage", "Equip this from from your profile.", note);
    return std::string();
}

std::string MazeIncompleteRewardViewModel::CommodityString() const {
    const auto& price = _reward ? _reward->InstantUnlockCost : nullptr;
    return price ? Duvevoze::Client::Services::CommodityStringHelper::GetSprite(price->CommodityKey()).value_or(std::string())
                 : std::string();
}

// Acts on the `_hasSufficientCommodity` worked out by the last `Refresh`; funds are not counted
// again at the tap.
void MazeIncompleteRewardViewModel::OnComplete() {
    if (!_reward) return;
    if (_hasSufficientCommodity) {
        // The purchased state is announced before the routine starts, so the dialog shows it
        // without waiting for the purchase itself.
        _isPurchased = true;
        RaisePropertyChanged("IsPurchased", true);
        // The routine runs on the application and takes a copy of the id, so it does not depend on
        // this content still being shown or alive.
        KivoGUI::KivoApplication::StartApplicationRoutine(BuyWhenNoExploration(_reward->Id.value_or(std::string())));
        return;
    }
    const auto* manager = FindService<MazeManager>();
    if (!manager || !manager->IsCoinStoreActive()) return;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // The dialog is popped only when it is the view on top, so another view is never closed in its
    // place. The test that `Current()` is not null matters too: an empty stack and a missing
    // dialog would otherwise compare equal.
    if (stack && stack->Current() && stack->Current() == MazeDialogViewModel::Find()) stack->Pop(nullptr);
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowStorefrontPopup("MazeCurrencyStore");
}

Engine::Routine MazeIncompleteRewardViewModel::BuyWhenNoExploration(std::string rewardId) {
    auto settled = Engine::WaitWhile([] {
        const auto* manager = FindService<MazeManager>();
        return manager && !manager->IsExploreActive();
    });
    co_await settled;
    if (auto* manager = FindService<MazeManager>()) manager->GetMazeReward(rewardId);
}

// --- completed reward --------------------------------------------------------------------------

void MazeCompletedRewardViewModel::Describe(Engine::ClassBuilder<MazeCompletedRewardViewModel>& c) {
    using V = MazeCompletedRewardViewModel;
    c.Property("EquipButtonText", &V::EquipButtonText)
        .Property("IsEquipped", &V::IsEquipped)
        .Method("EquipVanityItem", &V::EquipVanityItem);
}

void MazeCompletedRewardViewModel::OnCreated() {
    MazeRewardDialogContent::OnCreated();
    // Subscribed at creation, not at activation, so a celebration announced while this content is
    // hidden is still received.
    _onCelebration = DomainEvents::Subscribe<CelebrationAnimationEvent>(
        [self = Engine::Ref<MazeCompletedRewardViewModel>(this)](const CelebrationAnimationEvent& e) {
            if (!self) return;
            const char* trigger = nullptr;
            if (e.Anim == CelebrationAnimationEvent::Anims::VanityItem) trigger = "ShardedCompletion";
            else if (e.Anim == CelebrationAnimationEvent::Anims::PrizeBox) trigger = "PrizeBox";
            // Other animations are not for this content and leave the last trigger as it was.
            if (!trigger) return;
            // Recorded before the animator is looked at, so the trigger is known even when the
            // template has no animator.
            self->_lastCelebration = trigger;
            if (Engine::UI::Animator* animator = self->_animator.Get()) animator->SetTrigger(trigger);
        });
}

void MazeCompletedRewardViewModel::ModelChanged() {
    auto* vanity = FindService<VanityItemManager>();
    if (_model && _model->IsVanityDice) {
        // Without the vanity service or an item the reward reads as not equipped, which leaves the
        // button usable.
        SetIsEquipped(vanity && _model->VanityItem && vanity->IsItemEquipped(_model->VanityItem, VanityItemManager::VanityDiceDomain));
        SetEquipButtonText(MazeText("MazeEquipDice", "Equip Now", MazeRewardDialogsEquipNote));
    } else if (_model && _model->IsVanityFrame) {
        SetIsEquipped(vanity && _model->VanityItem && vanity->IsItemEquipped(_model->VanityItem, VanityItemManager::VanityFrameDomain));
        SetEquipButtonText(MazeText("MazeEquipFrame", "Equip Frame", MazeRewardDialogsEquipNote));
    } else {
        SetEquipButtonText(MazeText("MazeEquipReward", "Equip Now", MazeRewardDialogsEquipNote));
        SetIsEquipped(false);
    }
}

void MazeCompletedRewardViewModel::EquipVanityItem() {
    // Once equipped, further taps do nothing.
    if (_isEquipped || !_model) return;
    auto* vanity = FindService<VanityItemManager>();
    if (vanity && _model->VanityItem) {
        if (_model->IsVanityDice) vanity->EquipItem(VanityItemManager::VanityDiceDomain, _model->VanityItem);
        else if (_model->IsVanityFrame) vanity->EquipItem(VanityItemManager::VanityFrameDomain, _model->VanityItem);
    }
    SetEquipButtonText(MazeText("EquippedItemButtonLabelWithExclamationMark", "Equipped!", "A button once its item is equipped"));
    SetIsEquipped(true);
}

void MazeCompletedRewardViewModel::OnDeactivated() {
    // Closing this content ends the manager's purchase-active state, however the dialog was
    // closed.
    if (auto* manager = FindService<MazeManager>()) manager->SetIsPurchaseActive(false);
    MazeRewardDialogContent::OnDeactivated();
}

void MazeCompletedRewardViewModel::SetEquipButtonText(std::string text) {
    // An unchanged text is not announced, so `ModelChanged` can run for each host announcement
    // without needless updates of the button. `SetIsEquipped` keeps the same rule.
    if (text == _equipButtonText) return;
    _equipButtonText = std::move(text);
    RaisePropertyChanged("EquipButtonText", _equipButtonText);
}

void MazeCompletedRewardViewModel::SetIsEquipped(bool equipped) {
    if (equipped == _isEquipped) return;
    _isEquipped = equipped;
    RaisePropertyChanged("IsEquipped", equipped);
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// Must run before a template asks for one of these classes by name. The shared base
// `MazeRewardDialogContent` is left out because it is abstract and cannot be created.
void RegisterMazeRewardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<MazeViewModel>("Events");
    types.Register<MazeRewardCellViewModel>("Events");
    types.Register<MazeIncompleteRewardViewModel>("Events");
    types.Register<MazeCompletedRewardViewModel>("Events");
}

}  // namespace Zidavo::Client
