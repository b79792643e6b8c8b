#pragma once
// The day's goals beside the awards list: the goals module (a row of goal
// cards, award cells, filled up with placeholder cards, and a tooltip with
// the description of the goal tapped), the daily award cell (one daily
// achievement with a live countdown, opening the awards list when tapped)
// and the goals tab switch. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AwardsCellViewModel;

class DailyGoalsModuleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DailyGoalsModuleViewModel, KivoGUI::ViewModel)
public:
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;

    static void Describe(Engine::ClassBuilder<DailyGoalsModuleViewModel>& c);

    // The first two showable achievements, then placeholders up to the slot
    // count; empty until the awards have loaded. A new list on every read.
    std::vector<RecordPtr> DailyGoalsList() const;
    // The cards of these showable achievements in that many slots.
    static std::vector<RecordPtr> Cards(const std::vector<RecordPtr>& showable, int slots);
    const std::string& CurrentlyActiveDailyGoalDescription() const { return _currentlyActiveDailyGoalDescription; }
    void SetCurrentlyActiveDailyGoalDescription(std::string text);
    bool TooltipVisible() const { return _tooltipVisible; }
    void SetTooltipVisible(bool visible);
    // The card row's cells, one award cell per card of the last announced
    // list, in order (what the list's binding makes of it).
    std::vector<AwardsCellViewModel*> GoalCards() const;

    int numDailyGoalsCardSlots = 3;

protected:
    void OnActivated() override;

private:
    static Engine::Routine Setup(Engine::Ref<DailyGoalsModuleViewModel> self);
    void SyncGoalCards();

    std::vector<Engine::Ref<AwardsCellViewModel>> _cards;

    bool _tooltipVisible = false;
    std::string _currentlyActiveDailyGoalDescription;
    // One handler, replaced on each enabling. [dc:awards-menu-subscriptions]
    Engine::Subscription _goalTapped;
};

class DailyAwardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DailyAwardCellViewModel, KivoGUI::ViewModel)
public:
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;

    static void Describe(Engine::ClassBuilder<DailyAwardCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    void SetAward(RecordPtr award);
    std::string Title() const;
    bool ShowProgress() const;
    std::optional<std::string> Description() const;
    // A passed end keeps its text (the friendly text of the negative span).
    std::optional<std::string> EndTimer() const;
    // The daily award icon, set with the data; none before.
    const Engine::Value& Image() const { return _awardIcon; }
    void ClickDailyAwardCell();

    // The palette's XP colour, taken with the data (kept when the palette lacks it).
    Engine::Color progressColor = Engine::Color::Black();

protected:
    void OnActivated() override;

private:
    Engine::Routine UpdateTimer();
    void RestartTimer();

    RecordPtr _dailyAward;
    Engine::Value _awardIcon;
    Engine::RoutineHandle _updateTimerRoutine;
};

class GoalsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GoalsViewModel, KivoGUI::ViewModel)
public:
    enum class GoalTabs : int { General = 0, Achievements = 1 };

    static void Describe(Engine::ClassBuilder<GoalsViewModel>& c);

    GoalTabs ActiveTab() const { return _activeTab; }
    void SetActiveTab(GoalTabs tab);
    void ShowAchievements() { SetActiveTab(GoalTabs::Achievements); }
    void ShowGeneral() { SetActiveTab(GoalTabs::General); }

protected:
    void OnFirstFrame() override;

private:
    GoalTabs _activeTab = GoalTabs::General;
};

}  // namespace Zidavo::Client
