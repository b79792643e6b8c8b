/*
 * Drives one reward card: its icon, progress bar, price text and the dialogs it opens. SetData
 * keeps the reward, waits for the maze art if none is held, then registers the cell and refreshes
 * sprites and bar. CheckBar works out the progress and either animates the bar, when the event's
 * earned rewards include this card's piece, or jumps straight to the end values. UpdateBar closes
 * both paths and settles whether the card is complete. After an animated completion the inventory
 * is refreshed and, on the maze screen, the dialog and celebration follow.
 */
#include "events/maze/MazeRewardCell.h"

#include "core/text/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/CelebrationAnimationEvent.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;

}  // namespace

void MazeRewardCellViewModel::Describe(Engine::ClassBuilder<MazeRewardCellViewModel>& c) {
    using V = MazeRewardCellViewModel;
    c.Property("Icon", &V::Icon)
        .Property("CompletionText", &V::CompletionText)
        .Property("CompletionRatio", &V::CompletionRatio)
        .Property("IsCompleted", &V::IsCompleted)
        .Property("IsRewardTextCompleted", &V::IsRewardTextCompleted)
        .Property("InstantUnlockIcon", &V::InstantUnlockIcon)
        .Property("CompletionCostText", &V::CompletionCostText)
        .Property("UnlockCostCommodityKey", &V::UnlockCostCommodityKey)
        .Property("Reward", [](const V& self) { return Engine::Value::BoxShared(self._reward); });
// Each use adds a property that asks the held art at the time it is read, and gives an empty value
// while there is none.
#define DICE_MAZE_REWARD_CELL_SPRITE(Name, Holder)                        \
    c.Property(Name, [](const V& self) {                                   \
        const MazeAssetsManager* assets = self.HeldMazeAssets();               \
        return assets ? assets->Holder() : Engine::Value();                    \
    });
    DICE_MAZE_REWARD_CELL_SPRITE("ProgressBar", RewardCardProgressBar)
    DICE_MAZE_REWARD_CELL_SPRITE("ProgressBarBackground", RewardCardProgressBarBackground)
    DICE_MAZE_REWARD_CELL_SPRITE("RewardCardBackground", RewardCardBackground)
    DICE_MAZE_REWARD_CELL_SPRITE("RewardCardButton", RewardCardButton)
    DICE_MAZE_REWARD_CELL_SPRITE("RewardHeavyGreenCheckbox", RewardHeavyGreenCheckbox)
#undef DICE_MAZE_REWARD_CELL_SPRITE
    c.Property("ProgressTextColor", [](const V& self) {
        const MazeAssetsManager* assets = self.HeldMazeAssets();
        return assets ? assets->RewardCardProgressTextColor() : MazeManager::EmptyColor;
    });
    c.Method("OnRewardCellClick", &V::OnRewardCellClick).Method("OnBoughtRewardTile", &V::OnBoughtRewardTile);
}

MazeAssetsManager* MazeRewardCellViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

std::string MazeRewardCellViewModel::UnlockCostCommodityKey() const {
    // Empty when the reward, its unlock cost or the cost's key is missing; CheckBar takes empty as
    // no match.
    return _reward && _reward->UnlockCost ? _reward->UnlockCost->CommodityKey().value_or(std::string()) : std::string();
}

Engine::UI::RectTransform* MazeRewardCellViewModel::IconTransform() const { return _iconTransform.Get(); }

TweenTarget* MazeRewardCellViewModel::CellTweenTarget() const {
    if (TweenTarget* target = _tweenTarget.Get()) return target;
    // Without an assigned target the children are searched, inactive ones too. The cast is needed
    // because this getter is const and the search is not.
    return const_cast<Engine::GameObject&>(GetGameObject()).GetComponentInChildren<TweenTarget>(/*includeInactive=*/true);
}

// --- data -------------------------------------------------------------------------------------

void MazeRewardCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    // Data of another type clears the reward, after which Register and Refresh do nothing.
    _reward = data.TryAs<RewardPtr>().value_or(nullptr);
    // Sprites and bar wait for the art. Its answer calls SetData again, which then gets past this
    // point; data arriving in the meantime starts no further request.
    if (!_mazeAssets) {
        if (!_assetsRequested) RequestMazeAssets(/*setDataAgain=*/true);
        return;
    }
    Register();
    Refresh();
    RaiseAllPropertiesChanged();
}

// With setDataAgain the answer replays SetData, so the steps skipped for lack of art are run;
// without it the properties are just raised anew for a cell that became active again.
void MazeRewardCellViewModel::RequestMazeAssets(bool setDataAgain) {
    _assetsRequested = true;
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeRewardCellViewModel>(this), setDataAgain](
                                   Engine::Ref<MazeAssetsManager> holder) {
        // A late answer to a gone or inactive cell hands the holder straight back.
        // _assetsRequested stays set, so OnActivated can ask again.
        if (!self || !self->IsActiveAndEnabled()) {
            MazeManager::ReleaseMazeAssets(holder);
            return;
        }
        if (!holder) return;
        // Two requests can overlap, so a holder from the earlier one is given back before it is
        // replaced.
        if (self->_mazeAssets) MazeManager::ReleaseMazeAssets(self->_mazeAssets);
        self->_mazeAssets = holder;
        if (setDataAgain) self->SetData(self->PreviousData());
        else self->RaiseAllPropertiesChanged();
    });
}

void MazeRewardCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    if (_assetsRequested && !_mazeAssets) RequestMazeAssets(/*setDataAgain=*/false);
}

void MazeRewardCellViewModel::OnDeactivated() {
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    KivoGUI::ViewModel::OnDeactivated();
}

void MazeRewardCellViewModel::OnTeardown() {
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    KivoGUI::ViewModel::OnTeardown();
}

void MazeRewardCellViewModel::Register() {
    if (!_reward || !_reward->Id) return;
    // Cells are filed by reward id, so a later cell with the same id takes the place of the
    // earlier one.
    if (auto* manager = FindService<MazeManager>()) manager->RewardCellViewModels()[*_reward->Id] = Engine::Ref<KivoGUI::ViewModel>(this);
}

void MazeRewardCellViewModel::Refresh() {
    auto* manager = FindService<MazeManager>();
    if (!_reward || !manager) return;
    const Engine::Ref<MazeRewardCellViewModel> self(this);
    const std::string key = _reward->Reward ? _reward->Reward->CommodityKey().value_or(std::string()) : std::string();
    if (!key.empty()) {
        manager->RetrieveMazeRewardSprites(_mazeAssets.Get(), key, [self](const MazeManager::Sprites& sprites) {
            if (!self) return;
            // Kept as well as shown, because ShowDialog passes the same sprites to the dialog.
            self->_sprites = sprites;
            self->RaisePropertyChanged("Icon", self->Icon());
        });
    }
    const std::string priceKey = _reward->InstantUnlockCost ? _reward->InstantUnlockCost->CommodityKey().value_or(std::string()) : std::string();
    // A price in maze coins takes its icon from the art already held, with no lookup. It needs no
    // raise of its own, as SetData raises all properties after Refresh.
    if (priceKey == MazeManager::MazeCurrencyKey) {
        _instantUnlockIcon = _mazeAssets ? _mazeAssets->MazeCurrencyIcon() : Engine::Value();
    } else if (!priceKey.empty()) {
        manager->RetrieveMazeRewardSprites(_mazeAssets.Get(), priceKey, [self](const MazeManager::Sprites& sprites) {
            if (!self) return;
            // A price shows one picture, so the first sprite is used and an empty list clears the
            // icon.
            self->_instantUnlockIcon = sprites.empty() ? Engine::Value() : sprites.front();
            self->RaisePropertyChanged("InstantUnlockIcon", self->_instantUnlockIcon);
        });
    }
    CheckBar();
}

// --- the bar ----------------------------------------------------------------------------------

void MazeRewardCellViewModel::CheckBar() {
    // Needs a reward, which Refresh has checked. The result holds the text and ratio from before
    // and after the latest gain: AnimateBar runs from one to the other, UpdateBar uses the later
    // pair.
    _progress = MazeRewardProgress::Of(*_reward);
    const int price = _reward->InstantUnlockCost ? _reward->InstantUnlockCost->Quantity() : 0;
    // This follows the price alone: no instant unlock cost, or a quantity of 0, shows the
    // completed text, while 25 shows "25". It is separate from _isCompleted, which UpdateBar
    // derives from the pieces owned.
    _isRewardTextCompleted = price == 0;
    _completionCostText = _isRewardTextCompleted
                              ? MazeText("MazeRewardCompleted", "Completed", "Shown on a maze reward card once it is complete")
                              : std::to_string(price);
    RaisePropertyChanged("IsRewardTextCompleted", _isRewardTextCompleted);
    RaisePropertyChanged("CompletionCostText", _completionCostText);
    const std::string pieceKey = UnlockCostCommodityKey();
    // Becomes true when an earned reward has the same key as this card's unlock cost. The test for
    // an empty key matters, since an earned reward without a key also reads as empty and would
    // match.
    bool earned = false;
    if (auto* manager = FindService<MazeManager>(); manager && manager->MazeEventDto() && manager->MazeEventDto()->EarnedRewards)
        for (const auto& reward : *manager->MazeEventDto()->EarnedRewards)
            if (reward && !pieceKey.empty() && reward->CommodityKey().value_or(std::string()) == pieceKey) earned = true;
    if (earned) AnimateBar();
    else UpdateBar();
}

void MazeRewardCellViewModel::AnimateBar() {
    SequenceableTween* step = _progressBarTween.Get();
    auto* scale = step ? dynamic_cast<TweenScale*>(step->_tween.Get()) : nullptr;
    // Without a scale tween the bar jumps to its end, and OnBarComplete with its dialog and
    // celebration is not reached.
    if (!step || !scale) return UpdateBar();
    SetCompletionText(_progress.TextBefore);
    // Only the x scale moves: ratios of 0.4 and 0.6 stretch the bar from {0.4, 1, 1} to {0.6, 1,
    // 1}. The earlier text stays up until OnBarComplete calls UpdateBar.
    scale->SetInitialValue({_progress.RatioBefore, 1, 1});
    scale->SetFinalValue({_progress.RatioAfter, 1, 1});
    step->GetGameObject().SetActive(true);
    // Connected before the routine starts, so even a tween that ends at once is heard.
    _onBarComplete = step->OnComplete.Connect([self = Engine::Ref<MazeRewardCellViewModel>(this)](Sequenceable&) {
        if (self) self->OnBarComplete();
    });
    step->Reset();
    step->StartRoutine(step->Animate());
}

void MazeRewardCellViewModel::OnBarComplete() {
    // The connection is dropped after each run, as AnimateBar makes a new one every time.
    _onBarComplete = {};
    UpdateBar();
    // UpdateBar has just set this flag; a bar that gained pieces but is not yet full stops here.
    if (!_isCompleted) return;
    RefreshInventory();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // The inventory is refreshed in any case, but the dialog must not open over another screen.
    // Current is tested for null first, so that two null pointers can't pass as a match.
    if (!stack || !stack->Current() || stack->Current() != MazeScreenViewModel()) return;
    ShowDialog(/*complete=*/true);
    CelebrationAnimationEvent celebration;
    const auto* manager = FindService<MazeManager>();
    // Without a manager the vanity item animation is chosen.
    celebration.Anim = manager && manager->IsPrizeBox() ? CelebrationAnimationEvent::Anims::PrizeBox
                                                        : CelebrationAnimationEvent::Anims::VanityItem;
    DomainEvents::Raise(celebration);
}

void MazeRewardCellViewModel::UpdateBar() {
    SetCompletionText(_progress.TextAfter);
    SetCompletionRatio(_progress.RatioAfter);
    // Owning 3 of 3 pieces completes the card, and so does a claimed reward at 2 of 3. The bar
    // itself still shows the computed ratio.
    SetIsCompleted(_progress.Owned >= _progress.Needed || (_reward && _reward->Claimed));
}

void MazeRewardCellViewModel::SetCompletionText(std::string text) {
    // This setter and the two below raise a change only when the value differs, so refreshing with
    // equal progress stays quiet.
    if (text == _completionText) return;
    _completionText = std::move(text);
    RaisePropertyChanged("CompletionText", _completionText);
}

void MazeRewardCellViewModel::SetCompletionRatio(float ratio) {
    if (ratio == _completionRatio) return;
    _completionRatio = ratio;
    RaisePropertyChanged("CompletionRatio", ratio);
}

void MazeRewardCellViewModel::SetIsCompleted(bool completed) {
    if (completed == _isCompleted) return;
    _isCompleted = completed;
    RaisePropertyChanged("IsCompleted", completed);
}

void MazeRewardCellViewModel::RefreshInventory() {
    auto* inventory = FindService<IGameplayInventory>();
    if (!inventory) return;
    // The answer captures nothing, so it doesn't depend on this cell still being there. Vanity
    // items are updated after the inventory has succeeded, and not at all when it fails.
    inventory->UpdateInventory([](bool succeeded) {
        if (!succeeded) return;
        if (auto* vanity = FindService<IStoreVanity>()) vanity->UpdateAllVanityItems();
    });
}

// --- taps -------------------------------------------------------------------------------------

void MazeRewardCellViewModel::ShowDialog(bool complete) {
    auto* dialog = MazeDialogViewModel::Find();
    if (!dialog || !_reward) return;
    // Reward and sprites go in before Show, so the dialog opens with its content set. The sprites
    // may still be empty if their answer has not come yet.
    dialog->SetReward(_reward);
    dialog->SetVanitySprites(_sprites);
    dialog->Show(complete ? MazeDialogViewModel::Dialogs::CompleteReward : MazeDialogViewModel::Dialogs::IncompleteReward);
}

void MazeRewardCellViewModel::OnRewardCellClick() {
    const auto* manager = FindService<MazeManager>();
    // Taps are ignored during a transition or a running purchase; a missing manager does not block
    // them.
    if (IsTransitioning() || (manager && manager->IsPurchaseActive())) return;
    ShowDialog(/*complete=*/false);
}

void MazeRewardCellViewModel::OnBoughtRewardTile() {
    // Reads the flag left by the last UpdateBar, so the bar must have been brought up to date
    // before this call. Unlike OnBarComplete, this path raises no celebration.
    if (!_isCompleted) return;
    RefreshInventory();
    ShowDialog(/*complete=*/true);
}

}  // namespace Zidavo::Client
