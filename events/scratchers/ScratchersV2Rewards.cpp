/*
 * Fills the rewards screen from what the manager reports as redeemed and takes it through
 * collecting. Activation sorts the rewards by importance, spreads them over three slots that the
 * property getters share, picks the row layouts and fires the celebration. Collecting is a
 * handshake over domain events: Flights raises the start event with one flight per filled slot,
 * and the matching complete event starts Closing, which pops the screen. The slots stay filled
 * until the segue out has finished. A separate header view model holds the counters, and a binding
 * turns the Swapped property into the order of the rows.
 */
#include "events/scratchers/ScratchersV2Rewards.h"

#include <algorithm>
#include <map>

#include "core/logging/LogManager.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/ports/Registry.h"
#include "progress/awards/AwardsManager.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/widgets/layout/LayoutGroups.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using RewardsCommodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

// The tests run from top to bottom and the first match decides, so a key that counts as a vanity
// die or frame is not compared with the names below. An unlisted key gets the unknown importance,
// by default 7, and so ranks behind Stars at 6.
int32_t RewardComparer::GetRewardImportance(const std::string& key) const {
    if (CommodityDefinitions::IsVanityDie(key)) return _hierarchy._vanityDiceImportance;
    if (CommodityDefinitions::IsVanityFrame(key)) return _hierarchy._vanityFrameImportance;
    if (key == "BonusRoll") return _hierarchy._bonusRollImportance;
    if (key == "ZizizevEdud") return _hierarchy._diamondImportance;
    if (key == "Stars") return _hierarchy._xpImportance;
    return _hierarchy._unknownCommodityImportance;
}

void ScratchersV2RewardsViewModel::Describe(Engine::ClassBuilder<ScratchersV2RewardsViewModel>& c) {
    // An empty slot becomes an empty Value instead of a boxed null pointer. The property names
    // below are the same strings that RaisePropertyChanged uses in this class, so a rename has to
    // be made in both places.
    auto box = [](const CellModel& model) { return model ? Engine::Value::BoxShared(model) : Engine::Value(); };
    c.Namespace("Zidavo.Client")
        .Property("ShowTopReward", &ScratchersV2RewardsViewModel::ShowTopReward)
        .Property("ShowLeftRewards", &ScratchersV2RewardsViewModel::ShowLeftRewards)
        .Property("ShowRightRewards", &ScratchersV2RewardsViewModel::ShowRightRewards)
        .Property("ShowLeftOrRightRewards", &ScratchersV2RewardsViewModel::ShowLeftOrRightRewards)
        .Property("TopRewardData", [box](const ScratchersV2RewardsViewModel& vm) { return box(vm.TopRewardData()); })
        .Property("LeftRewardData", [box](const ScratchersV2RewardsViewModel& vm) { return box(vm.LeftRewardData()); })
        .Property("RightRewardData", [box](const ScratchersV2RewardsViewModel& vm) { return box(vm.RightRewardData()); })
        .Property("SoloRewardLayout",
                  [](const ScratchersV2RewardsViewModel& vm) { return Engine::Value::Box(vm.SoloRewardLayout()); })
        .Property("DualRewardLayout",
                  [](const ScratchersV2RewardsViewModel& vm) { return Engine::Value::Box(vm.DualRewardLayout()); })
        .Property("Swapped", &ScratchersV2RewardsViewModel::Swapped)
        .Property("ShowHeader", &ScratchersV2RewardsViewModel::ShowHeader)
        .Method("PlayRedeemAnimationAndHidePopup", &ScratchersV2RewardsViewModel::PlayRedeemAnimationAndHidePopup);
}

// Gives both rows a layout before any rewards are known. SetUpCells overwrites them by reward
// count: a single reward leaves the dual layout alone, and no rewards leave both.
void ScratchersV2RewardsViewModel::OnCreated() {
    ViewModel::OnCreated();
    _soloRewardLayout = _smallLayout;
    _dualRewardLayout = _mediumLayout;
}

void ScratchersV2RewardsViewModel::OnActivated() {
    ViewModel::OnActivated();
    SetUpCells();
}

// Tells whether at least two of three or more rewards are heavy. A vanity die or frame is heavy
// whatever its quantity; another commodity is heavy when its unit value times its quantity reaches
// the threshold. Without a manifest the answer is false, which gives the ordinary arrangement.
bool ScratchersV2RewardsViewModel::IsTopHeavy(const std::vector<std::pair<std::string, int32_t>>& rewards) const {
    const auto manifest = RewardsCommodities::Instance().CommodityManifest();
    if (rewards.size() < 3 || !manifest) return false;
    int heavy = 0;
    for (const auto& [key, quantity] : rewards) {
        if (CommodityDefinitions::IsVanityDie(key) || CommodityDefinitions::IsVanityFrame(key)) {
            ++heavy;
            continue;
        }
        const auto commodity = manifest->GetCommodity(key);
        // A commodity that is not in the manifest, or has no value, does not count. With the
        // default threshold of 500, 100 pieces worth 5 each just qualify and 99 do not. Both
        // factors become floats before the multiplication, so a large quantity cannot overflow an
        // integer.
        if (commodity && commodity->Value &&
            static_cast<float>(*commodity->Value) * static_cast<float>(quantity) >= _topHeavyThreshold)
            ++heavy;
    }
    return heavy > 1;
}

void ScratchersV2RewardsViewModel::SetUpCells() {
    auto* manager = FindService<ScratchersV2Manager>();
    if (!manager) return;
    // In the order the service met the commodities: the sort keeps it among equals.
    std::vector<std::pair<std::string, int32_t>> rewards = manager->RedeemedScratchersRewards();
    const RewardComparer comparer(_rewardHierarchy);
    // By the default numbers Stars (6), BonusRoll (4) and ZizizevEdud (3) come out as ZizizevEdud,
    // BonusRoll, Stars. From here on entry 0 is the most important reward, which the slot
    // assignments below rely on.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [&](const auto& a, const auto& b) { return comparer.Compare(a.first, b.first) < 0; });
    const ScratchersV2CelebrationLevel level = manager->RedeemedScratcherCelebrationLevel();
    const bool topHeavy = IsTopHeavy(rewards);

    if (rewards.size() == 1) {
        _soloRewardLayout = _bigLayout;
    } else if (rewards.size() == 2) {
        _soloRewardLayout = _bigLayout;
        _dualRewardLayout = _smallLayout;
    } else if (rewards.size() == 3) {
        // The solo row holds slot 0, the dual row slots 1 and 2. When top heavy, the dual row gets
        // the larger layout because the two leading rewards sit there, and Swapped moves the solo
        // row behind it. The change is announced only when the flag really differs from its last
        // value.
        _soloRewardLayout = topHeavy ? _smallLayout : _mediumLayout;
        _dualRewardLayout = topHeavy ? _mediumLayout : _smallLayout;
        if (_swapped != topHeavy) {
            _swapped = topHeavy;
            RaisePropertyChanged("Swapped");
        }
    }
    RaisePropertyChanged("SoloRewardLayout");
    RaisePropertyChanged("DualRewardLayout");

    // Entry indexes the sorted list, not the slot. The lambda refers to the local rewards and
    // level, so it must not outlive this call.
    auto cell = [&](size_t entry, bool rays) {
        return std::make_shared<ScratchersV2RewardCellModel>(rewards[entry], RewardCellPositionType::Fixed, level, rays,
                                                             /*beginInAnimation=*/true, /*beginFadeOutAnimation=*/false);
    };
    if (rewards.size() == 1) {
        _slots[0] = cell(0, true);
    } else if (rewards.size() == 2) {
        _slots[0] = cell(0, true);
        _slots[1] = cell(1, true);
    } else if (rewards.size() == 3 && !topHeavy) {
        _slots = {cell(0, true), cell(1, false), cell(2, false)};
    } else if (rewards.size() == 3) {
        // Reversed against the ordinary case: the least important reward takes the solo slot and
        // the best one goes to slot 2. The rays follow the best reward, not the slot.
        _slots = {cell(2, false), cell(1, false), cell(0, true)};
    }
    AnnounceSlots();

    // A level without a case leaves the trigger null, and no celebration is played.
    const char* trigger = nullptr;
    switch (level) {
        case ScratchersV2CelebrationLevel::Small: trigger = "CelebrationSmall"; break;
        case ScratchersV2CelebrationLevel::Medium: trigger = "CelebrationMedium"; break;
        case ScratchersV2CelebrationLevel::High: trigger = "CelebrationLarge"; break;
        case ScratchersV2CelebrationLevel::Jackpot: trigger = "CelebrationJackpot"; break;
        default: break;
    }
    if (trigger)
        if (auto* animator = GetComponent<Engine::UI::Animator>()) animator->SetTrigger(trigger);
    _rewardRoutine = {};
}

// The visibility flags are raised even for empty slots, so that a view can hide a cell. The data
// properties are raised for filled slots only, which spares their bindings an empty model.
void ScratchersV2RewardsViewModel::AnnounceSlots() {
    RaisePropertyChanged("ShowTopReward");
    RaisePropertyChanged("ShowLeftRewards");
    RaisePropertyChanged("ShowRightRewards");
    RaisePropertyChanged("ShowLeftOrRightRewards");
    if (_slots[0]) RaisePropertyChanged("TopRewardData");
    if (_slots[1]) RaisePropertyChanged("LeftRewardData");
    if (_slots[2]) RaisePropertyChanged("RightRewardData");
}

void ScratchersV2RewardsViewModel::SetShowHeader(bool show) {
    if (_showHeader == show) return;
    _showHeader = show;
    RaisePropertyChanged("ShowHeader");
}

void ScratchersV2RewardsViewModel::PlayRedeemAnimationAndHidePopup() {
    // A second press while collecting is ignored, and so is a press while the screen is inactive
    // or covered by another. _collecting stays set until the last line of Closing.
    if (_collecting || !KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(this)) return;
    _collecting = true;
    // Subscribed before Flights starts, so the completion cannot be missed however soon it follows
    // the start event. The handler drops the subscription when it runs: one press leads to one
    // Closing.
    _onCollected = DomainEvents::Subscribe<ScratcherCollectRewardsCompleteEvent>(
        [self = Engine::Ref<ScratchersV2RewardsViewModel>(this)](const ScratcherCollectRewardsCompleteEvent&) {
            if (!self) return;
            self->_onCollected = {};
            self->_rewardRoutine = self->StartRoutine(self->Closing());
        });
    _rewardRoutine = StartRoutine(Flights());
}

Engine::Routine ScratchersV2RewardsViewModel::Flights() {
    // Keyed by slot index, so a listener can tell which cell a flight starts from; empty slots
    // have no entry. The map is built before the wait and thus holds the rewards as they were at
    // the press.
    std::map<int, TweenTargetAnimationData> flights;
    for (int slot = 0; slot < MaxNumRewardTypes; ++slot)
        if (const CellModel& model = _slots[static_cast<size_t>(slot)])
            flights[slot] = TweenTargetAnimationData(TweenTargetContext::Scratchers, TargetTypeOf(model->RewardCommodity),
                                                     model->RewardQuantity, model->RewardCommodity, {});
    SetShowHeader(true);
    // The header needs this time to come down before the icons set off towards its counters.
    co_await Engine::WaitSeconds(_hudDropDuration);
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent(std::move(flights)));
}

Engine::Routine ScratchersV2RewardsViewModel::Closing() {
    SetShowHeader(false);
    co_await Engine::WaitSeconds(_hudRiseDuration);
    AnnounceSlots();
    // After the wait above, nothing suspends the routine again, so the pop, the awards update and
    // the release of _collecting happen in one go.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    if (auto* awards = FindService<AwardsManager>()) awards->UpdateAwards(true);
    _collecting = false;
}

void ScratchersV2RewardsViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // This runs after the segue in as well as the segue out, and the active state tells them
    // apart. Emptying the slots only on the way out keeps the cells visible while the screen
    // leaves.
    if (!IsActiveAndEnabled()) _slots = {};
    ScratchersV2RewardsViewSegueCompleteEvent done;
    done.Type = RewardsViewType::Rewards;
    done.HasSeguedIn = IsActiveAndEnabled();
    DomainEvents::Raise(done);
}

void ScratchersV2RewardsHeaderViewModel::Describe(Engine::ClassBuilder<ScratchersV2RewardsHeaderViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("DiamondCount", &ScratchersV2RewardsHeaderViewModel::DiamondCount)
        .Property("BonusRollCount", &ScratchersV2RewardsHeaderViewModel::BonusRollCount)
        .Property("AwardCount", &ScratchersV2RewardsHeaderViewModel::AwardCount)
        .Property("ShowAwardCount", &ScratchersV2RewardsHeaderViewModel::ShowAwardCount);
}

// Asked of the awards manager at every read, not stored. OnWillTransitionIn announces it along
// with the other properties; CountUp does not.
int ScratchersV2RewardsHeaderViewModel::AwardCount() const {
    const auto* awards = FindService<AwardsManager>();
    return awards ? awards->CountReadyForCompletion() : 0;
}

// Sets the starting and the final numbers before the header comes into view. The inventory is
// taken to include the redeemed rewards already: with 120 held and 20 of them redeemed, the
// counter starts at 100 and ends at 120.
void ScratchersV2RewardsHeaderViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    const auto inventory = InventoryService::Instance().Inventory();
    const auto* manager = FindService<ScratchersV2Manager>();
    _finalDiamonds = inventory ? inventory->GetQuantity("ZizizevEdud") : 0;
    _finalBonusRolls = inventory ? inventory->GetQuantity("BonusRoll") : 0;
    auto redeemed = [&](const char* key) {
        if (!manager) return 0;
        return manager->RedeemedQuantityOf(key);
    };
    // Without an inventory the counters stay at 0 instead of going negative by the redeemed
    // amount. Without a manager nothing is subtracted and the number does not change later.
    _displayedDiamonds = inventory ? _finalDiamonds - redeemed("ZizizevEdud") : 0;
    _displayedBonusRolls = inventory ? _finalBonusRolls - redeemed("BonusRoll") : 0;
    RaiseAllPropertiesChanged();
}

void ScratchersV2RewardsHeaderViewModel::OnActivated() {
    ViewModel::OnActivated();
    StartRoutine(CountUp());
}

// The counters jump to their final numbers in one step after the delay. The finals are read after
// the wait, so OnWillTransitionIn must have set them by then.
Engine::Routine ScratchersV2RewardsHeaderViewModel::CountUp() {
    co_await Engine::WaitSeconds(_updateDelay);
    _displayedDiamonds = _finalDiamonds;
    _displayedBonusRolls = _finalBonusRolls;
    RaisePropertyChanged("DiamondCount");
    RaisePropertyChanged("BonusRollCount");
}

void ScratcherV2RewardSwapBinding::OnFirstFrame() {
    // Remembered once, because ReceiveValue reorders the children and child 0 may be the other row
    // afterwards. An object without children leaves the reference empty, and later values are
    // ignored.
    if (GetGameObject().ChildCount() > 0) _row = GetGameObject().Child(0);
    if (propertyName.empty())
        Duvevoze::Common::LogManager::GetLogger("ScratcherV2RewardSwapBinding")
            ->Log(Duvevoze::Common::LogLevel::Warn, "Propertyname is empty, this binding will be ignored");
    PropertyBinding::OnFirstFrame();
}

// A value that is not a bool leaves the rows as they are.
void ScratcherV2RewardSwapBinding::ReceiveValue(const Engine::Value& value) {
    const auto swapped = value.TryAs<bool>();
    Engine::GameObject* row = _row.Get();
    if (!swapped || !row) return;
    if (*swapped) row->SetAsLastSibling();
    else row->SetAsFirstSibling();
    // A stack of the rows keeps their places only while their count changes.
    if (auto* stack = GetComponent<SimpleStackLayout>()) stack->DirtyLayout();
}

}  // namespace Zidavo::Client
