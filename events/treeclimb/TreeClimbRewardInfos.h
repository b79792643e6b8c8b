#pragma once
// The tree climb's reward details: the popup a lobby opens on a milestone
// (`TreeClimbRewardInfosViewModel`: the kind of reward, its picture and
// quantity, whether the score reached it, the time a time-limited one has
// left), the feature's fixed art and ornament tables (`TreeClimbStaticData`),
// and the prize views of one milestone, which are the weekly challenge's own
// (the same models and the same loading).
//
//   popup.SetRewardData(reward->Rewards, manager.CurrentScore(), reward->Score, /*isTimed=*/true, reward->Expiration);
//   stack.Push(&popup, /*isIsolated=*/true, /*allowBack=*/true);
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "records/economy/InventoryRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

enum class TreeClimbRewardType { Invalid = 0, Fixed = 1, Mystery = 2, Timed = 3, Grand = 4 };

// One prize of a milestone: a known commodity and its quantity, or a loot
// entry's range with its overlay; shown as the weekly challenge shows its own.
using TreeClimbMilestonePrizeContentModel = WeeklyChallengeMilestonePrizeContentModel;
using TreeClimbMilestonePrizePlaceholderModel = WeeklyChallengeMilestonePrizePlaceholderModel;
using TreeClimbMilestonePrizeContentViewModel = WeeklyChallengeMilestonePrizeContentViewModel;
using TreeClimbMilestonePrizePlaceholderViewModel = WeeklyChallengeMilestonePrizePlaceholderViewModel;

// The feature's fixed art and the ornament tables the lobbies decorate the
// tree with (the n-th cell takes the entries at n modulo their length). Set
// in the scene; registers itself while it exists.
class TreeClimbStaticData : public Engine::Component {
    ENGINE_CLASS(TreeClimbStaticData, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbStaticData>& c);

    std::vector<Engine::Color> _treeClimbOrnamentColors;
    std::vector<float> _treeClimbOrnamentPosition;
    Engine::Value _bonusRollFixedRewardSprite;
    Engine::Value _diamondFixedRewardSprite;
    Engine::Value _mysteryRewardSprite;
    Engine::Value _timedRewardSprite;
    Engine::Value _topBannerSprite;
    Engine::Value _timedRewardBannerSprite;

    // Outside the table: a colour of four zeros, a position of 0.
    Engine::Color GetTreeClimbOrnamentColors(int index) const;
    int GetTreeClimbOrnamentColorsCount() const { return static_cast<int>(_treeClimbOrnamentColors.size()); }
    float GetTreeClimbOrnamentPositions(int index) const;
    int GetTreeClimbOrnamentPositionCount() const { return static_cast<int>(_treeClimbOrnamentPosition.size()); }
    const Engine::Value& BonusRollFixedReward() const { return _bonusRollFixedRewardSprite; }
    const Engine::Value& DiamondFixedReward() const { return _diamondFixedRewardSprite; }
    const Engine::Value& MysteryReward() const { return _mysteryRewardSprite; }
    const Engine::Value& TimedReward() const { return _timedRewardSprite; }
    const Engine::Value& TopBannerSprite() const { return _topBannerSprite; }
    const Engine::Value& TimedRewardBannerSprite() const { return _timedRewardBannerSprite; }

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

// A reward's time left as both reward screens count it: `text` rewritten in
// place each second and announced as the screen's "TimeLeftText" until
// `expiration`. Run as a routine of `screen`, which owns `text`, so both
// outlive it.
Engine::Routine TreeClimbRewardTimeLeft(KivoGUI::ViewModel& screen, std::string& text, Duvevoze::Common::DateTime expiration);

class TreeClimbRewardInfosViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbRewardInfosViewModel, KivoGUI::ViewModel)
public:
    using RewardList = RecordModel::List<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>;
    // Where the popup stores itself in Views.
    static constexpr const char* ViewName = "TreeClimbRewardInfosViewModel";
    static void Describe(Engine::ClassBuilder<TreeClimbRewardInfosViewModel>& c);

    void SetRewardData(const RewardList& rewardList, int32_t currentScore, int32_t rewardScore, bool isTimed,
                       std::optional<Duvevoze::Common::DateTime> expiration);
    // Pops the popup when it is on top and tells the tree climb it closed.
    void HidePopup();
    // Stores the popup in Views (its scene's load).
    void OnLoaded();

    TreeClimbRewardType Type() const { return _type; }
    bool IsRewardGranted() const { return _isRewardGranted; }
    const Engine::Value& RewardImage() const { return _rewardImage; }
    const std::string& TimeLeftText() const { return _timeLeftTxt; }
    bool ShowTimeLeft() const { return _type == TreeClimbRewardType::Timed && !_isRewardGranted; }
    std::string HeaderTitle() const;
    std::string UnlockText() const;
    std::string QuantityText() const;

protected:
    void OnActivated() override;

private:
    void LoadImage();
    void RestartTimeLeft();

    TreeClimbRewardType _type = TreeClimbRewardType::Invalid;
    bool _isRewardGranted = false;
    int32_t _unlockScore = 0;
    Ptr<Duvevoze::Common::LineItemAdjustmentDto> _reward;
    Engine::Value _rewardImage;
    std::string _timeLeftTxt;
    std::optional<Duvevoze::Common::DateTime> _currentTimedRewardExpiration;
    // The maze art's coin icon, once asked for and answered.
    std::optional<Engine::Value> _mazeCurrencyIcon;
    bool _mazeAssetsAsked = false;
    Engine::RoutineHandle _timeLeftRoutine;
    // Told apart from the pictures of an earlier SetRewardData.
    uint64_t _filling = 0;
};

// The reward details' classes created by name.
void RegisterTreeClimbRewardInfosTypes();

}  // namespace Zidavo::Client
