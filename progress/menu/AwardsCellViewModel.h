#pragma once
// AwardsCellViewModel: one row of an awards section, and a card of the daily
// goals: the achievement's title with its progress, description, progress
// bar, first reward, remaining time and claim button. Claiming queues the
// achievement in the awards manager's next batch. Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "progress/records/AchievementMetadata.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {
class ClaimTapBinding;
}

namespace Zidavo::Client {

class AwardsMenuViewModel;

class AwardsCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AwardsCellViewModel, KivoGUI::ViewModel)
public:
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;
    // The colour of the progress counter inside the title when the palette
    // lacks its entry.
    static constexpr Engine::Color ProgressColor{20 / 255.0f, 152 / 255.0f, 65 / 255.0f, 1.0f};
    static constexpr const char* ProgressColorKey = "BVThemeColorProgressEmbeddedOnTitle";

    static void Describe(Engine::ClassBuilder<AwardsCellViewModel>& c);
    // A row of a section under `parent`: the cell and its claim button, whose
    // tap claims the award and sends the XP particles from where the button
    // sits.
    static AwardsCellViewModel& CreateRow(Engine::GameObject& parent);
    // The row's claim button; none on a cell made without one.
    KivoGUI::ClaimTapBinding* ClaimButton();

    // A boxed RecordPtr; anything else shows no achievement.
    void SetData(const Engine::Value& data) override;
    void SetAchievement(RecordPtr achievement);
    const RecordPtr& Achievement() const { return _achievement; }

    bool IsDummyAchievement() const { return _isDummyAchievement; }
    bool Claimable() const;
    bool HasClaimed() const { return _hasClaimed; }
    std::optional<Duvevoze::Common::AchievementStatus> Status() const;
    std::string AchievementTitle() const;
    // The title with "(3/10)" in the progress colour while progress shows.
    std::string AchievementTitleText() const;
    bool ShowProgress() const;
    int64_t ProgressAmount() const;
    int MaximumProgressNeeded() const;
    float AchievementProgress() const;
    std::string AchievementDescription() const;
    // "Ends in: 2h 03m 00s"; none without an end, or once it has passed.
    std::optional<std::string> EndTimerText() const;
    // The friendly text of the time left until the end ("2h 03m 00s"); empty
    // without an end, or once it has passed.
    static std::string TimeUntilEnd(const std::optional<Duvevoze::Common::DateTime>& endTime);
    bool ShowTimer() const;
    // "1.5K" (XP in the awards' XP colour and bold); "0" when nothing shows.
    std::string CommodityRewardQuantity() const;
    std::string CommodityTextString() const;
    // The achievement's icon by its group, claimed or not; the last one
    // computed for an achievement of no known group; none without one.
    Engine::Value AchievementImage() const;
    // The first reward's icon (small, dark); for the maze's currency the maze
    // coin's icon (none before the maze's art arrived).
    Engine::Value CommoditySprite() const;
    // The first reward's commodity key, empty without rewards.
    std::string RewardCommodityKey() const;

    void ClaimAward();
    void DailyGoalTapped();
    void FinishedAnimation();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    Engine::Routine UpdateTimer();
    Engine::Value MazeCurrencySprite() const;

    RecordPtr _achievement;
    bool _hasClaimed = false;
    bool _hasGroup = false;
    bool _isDummyAchievement = false;
    AchievementGroup _group{};
    mutable Engine::Value _achievementImage;
    Engine::RoutineHandle _updateTimerRoutine;
    Engine::Subscription _claimFailed;
    // The awards menu above the cell, whose visibility paces the countdown.
    Engine::Ref<AwardsMenuViewModel> _parentView;
    // The maze coin's icon, asked for once and announced when it arrives.
    mutable bool _hasLoadedMazeAssets = false;
    mutable bool _mazeAssetsArrived = false;
    mutable Engine::Value _mazeCurrencyIcon;
};

}  // namespace Zidavo::Client
