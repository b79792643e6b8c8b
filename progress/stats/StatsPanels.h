#pragma once
// The small panels of the stats pages: one value bar, the XP and level
// panel, and the two season panels (Vuzo Vadevi and tournaments), which show
// "--" while no season of theirs runs or the player has no record in it.
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "progress/stats/StatsFigures.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AwardsManager;

class StatsBarViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsBarViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StatsBarViewModel>& c);

    // A bar (a shared StatsBarDto) is shown; anything else hides the bar.
    void SetData(const Engine::Value& data) override;
    void SetBar(const LocalDtos::StatsBarDto& bar);

    std::string BarHeader() const { return _data.BarHeader.value_or(""); }
    float CurrentToMaxRatio() const { return StatsFigures::Ratio(_data); }
    std::string CurrentValue() const { return StatsFigures::ValueText(_data); }

private:
    LocalDtos::StatsBarDto _data;
};

// The XP and level panel: the player's name and XP, the XP still needed for
// the next level, and the level badge. Each time it is shown it waits until
// the services are up and the player may play, the vanity items have loaded
// and the awards manager holds the player's progress, then takes that record
// and announces everything.
class StatsXPLevelViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsXPLevelViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StatsXPLevelViewModel>& c);
    // Tests stand in for readiness to play (none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);

    bool IsLoaded() const;
    std::string PlayerName() const;
    int32_t StarsInInventory() const;
    int32_t TotalXPEarnedThisLevel() const { return StarsInInventory(); }
    std::string PlayerInformation() const;
    // The awards manager's record, grouped; none without it.
    std::optional<std::string> PlayerXP() const;
    int32_t TotalXPToNextLevel() const;
    int32_t CurrentXPToNextLevel() const;
    std::string XPToNextLevelInfo() const;
    float ProgressPercentage() const;
    int32_t Level() const;
    // The badge of the awards level (level 1's without the awards manager).
    Engine::Value RankBadge() const;

    // The given progress, else the awards manager's.
    RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> UserProgress() const;
    void SetUserProgress(RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> progress);

    // The XP leaderboard button: marks the leaderboards as opened and shows
    // the leaderboard afresh.
    void OpenLeaderboard();
    // The awards screen.
    void OpenAchievements();

protected:
    void OnActivated() override;

private:
    static Engine::Routine Setup(Engine::Ref<StatsXPLevelViewModel> self);
    AwardsManager* Awards() const;
    RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> _userProgress;
};

// The ladder's season panel: the player's crowns, average and masters
// defeated in the running season (through the ladder's port), "--" without
// the port, a season or the player's record; re-read when the seasons change.
class StatsDMSViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsDMSViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StatsDMSViewModel>& c);
    std::string Crowns() const;
    std::string AvgScore() const;
    std::string MastersDefeated() const;
    bool HasActiveSeason() const;
    // The towers' lobby, and the towers season's leaderboard.
    void MoreGames();
    void SeasonLeaderboard();

protected:
    void OnCreated() override;

private:
    Engine::Subscription _onSeasons;
};

// The tournament season panel: the player's totals of the running season
// (through the tournaments' port), "--" without the port, a season or the
// player's record; re-read when the seasons change.
class StatsSeasonsTournamentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsSeasonsTournamentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StatsSeasonsTournamentViewModel>& c);
    std::string Trophies() const;
    std::string AvgScore() const;
    std::string GamesPlayed() const;
    bool HasActiveSeason() const;
    // The tournament lobby, and the tournament season's leaderboard.
    void MoreTournaments();
    void SeasonLeaderboard();

protected:
    void OnCreated() override;

private:
    Engine::Subscription _onSeasons;
};

// A season average as shown: truncated toward zero (187.9 -> "187").
std::string SeasonAverageText(double average);

}  // namespace Zidavo::Client
