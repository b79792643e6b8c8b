#pragma once
// What one second-version card paid: up to three reward cells in a fixed
// arrangement (top, left, right), ranked by the commodity's importance, with a
// celebration by the card's level. Collect lowers the counters header, flies
// the rewards' icons into it, raises it again and closes the screen. The
// header counts from the holdings before the redemption up to the new ones.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "events/scratchers/ScratcherRewardFlights.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/layout/LayoutBindings.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// Importance numbers per kind of commodity: a smaller number ranks first.
struct RewardHierarchy {
    int32_t _diceMasterCollectableImportance = 0;
    int32_t _vanityDiceImportance = 1;
    int32_t _vanityFrameImportance = 2;
    int32_t _bonusRollImportance = 4;
    int32_t _diamondImportance = 3;
    int32_t _vanityBoardTokenImportance = 5;
    int32_t _xpImportance = 6;
    int32_t _unknownCommodityImportance = 7;
};

class RewardComparer {
public:
    explicit RewardComparer(RewardHierarchy hierarchy) : _hierarchy(hierarchy) {}
    int Compare(const std::string& x, const std::string& y) const { return GetRewardImportance(x) - GetRewardImportance(y); }
    int32_t GetRewardImportance(const std::string& key) const;

private:
    RewardHierarchy _hierarchy;
};

enum class RewardsViewType { Rewards = 0, AllRewards = 1 };

// Both rewards screens tell the lobby they came in (HasSeguedIn) or went out.
struct ScratchersV2RewardsViewSegueCompleteEvent : Duvevoze::Common::IDomainEvent {
    RewardsViewType Type = RewardsViewType::Rewards;
    bool HasSeguedIn = false;
};

class ScratchersV2RewardsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2RewardsViewModel, KivoGUI::ViewModel)
public:
    using CellModel = std::shared_ptr<ScratchersV2RewardCellModel>;
    static constexpr int MaxNumRewardTypes = 3;

    static void Describe(Engine::ClassBuilder<ScratchersV2RewardsViewModel>& c);

    // Template values.
    RewardHierarchy _rewardHierarchy;
    float _hudDropDuration = 0.5f;
    float _hudRiseDuration = 0.5f;
    float _topHeavyThreshold = 500.0f;
    KivoGUI::LayoutElementModel _smallLayout{200, 200, 200, 200, 0, 0};
    KivoGUI::LayoutElementModel _mediumLayout{300, 300, 300, 300, 0, 0};
    KivoGUI::LayoutElementModel _bigLayout{400, 400, 400, 400, 0, 0};

    void PlayRedeemAnimationAndHidePopup();

    bool ShowTopReward() const { return _slots[0] != nullptr; }
    bool ShowLeftRewards() const { return _slots[1] != nullptr; }
    bool ShowRightRewards() const { return _slots[2] != nullptr; }
    bool ShowLeftOrRightRewards() const { return ShowLeftRewards() || ShowRightRewards(); }
    const CellModel& TopRewardData() const { return _slots[0]; }
    const CellModel& LeftRewardData() const { return _slots[1]; }
    const CellModel& RightRewardData() const { return _slots[2]; }
    const KivoGUI::LayoutElementModel& SoloRewardLayout() const { return _soloRewardLayout; }
    const KivoGUI::LayoutElementModel& DualRewardLayout() const { return _dualRewardLayout; }
    bool Swapped() const { return _swapped; }
    bool ShowHeader() const { return _showHeader; }
    bool IsCollecting() const { return _collecting; }

    // The counter a reward of this key flies to.
    static TweenTargetType TargetTypeOf(const std::string& commodityKey) {
        return ScratchersV2RewardCellViewModel::TargetTypeOf(commodityKey);
    }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void HandleSegueComplete() override;

private:
    void SetUpCells();
    bool IsTopHeavy(const std::vector<std::pair<std::string, int32_t>>& rewards) const;
    void SetShowHeader(bool show);
    Engine::Routine Flights();
    Engine::Routine Closing();
    void AnnounceSlots();

    std::array<CellModel, MaxNumRewardTypes> _slots{};
    KivoGUI::LayoutElementModel _soloRewardLayout;
    KivoGUI::LayoutElementModel _dualRewardLayout;
    bool _swapped = false;
    bool _showHeader = false;
    bool _collecting = false;
    Engine::Subscription _onCollected;
    Engine::RoutineHandle _rewardRoutine;
};

class ScratchersV2RewardsHeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2RewardsHeaderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScratchersV2RewardsHeaderViewModel>& c);

    float _updateDelay = 1.5f;

    int32_t DiamondCount() const { return _displayedDiamonds; }
    int32_t BonusRollCount() const { return _displayedBonusRolls; }
    int AwardCount() const;
    bool ShowAwardCount() const { return AwardCount() > 0; }

protected:
    void OnActivated() override;
    void OnWillTransitionIn() override;

private:
    Engine::Routine CountUp();

    int32_t _displayedDiamonds = 0;
    int32_t _finalDiamonds = 0;
    int32_t _displayedBonusRolls = 0;
    int32_t _finalBonusRolls = 0;
};

// Swaps the screen's two rows: true puts its object's first child (the top
// row) after the other row, false before it.
class ScratcherV2RewardSwapBinding : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(ScratcherV2RewardSwapBinding, KivoGUI::PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& value) override;

private:
    Engine::Ref<Engine::GameObject> _row;
};

}  // namespace Zidavo::Client
