#pragma once
// The tournament's screens: `TournamentViewModel` (one tournament: name, time
// left, the player's score, the entry button and the prize tiers),
// `TournamentBannerViewModel` (the running season's name) and
// `StandingsViewModel` (where a tournament game left the player: score,
// qualification, prizes, the score to beat, entering again).
//
// The manager sets the record before pushing a screen (`CurrentTournament`,
// `CurrentHistory` and `CurrentGame`); a screen reads it when it comes in.
// Each screen stores itself in `Views` under the manager's name for it once
// its scene has loaded. Prices shown are the ones the entry charges.
// [dc:tournament-price-shown-charged]
//
// Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "competition/tournaments/TournamentRules.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class Game;
class TournamentManager;

class TournamentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentViewModel>& c);

    const TournamentPtr& Tournament() const { return _tournament; }
    std::string TournamentName() const;
    std::optional<std::string> CountdownText() const;
    bool IsEnterable() const;
    bool IsPremium() const;
    std::string PlayerScore() const;
    std::optional<std::string> EnterTournamentText() const;
    // The prize tiers, in order (each a TournamentRankStanding record).
    std::vector<Engine::Value> TournamentCells() const;
    void EnterTournament();
    void IssueChallenge() { EnterTournament(); }
    void EnterLeaderboards();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine CountdownRoutine();

    TournamentPtr _tournament;
    Engine::RoutineHandle _countdown;
    bool _registered = false;
};

class TournamentBannerViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentBannerViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentBannerViewModel>& c);
    std::string SeasonName() const;
    bool HasSeason() const;

protected:
    void OnActivated() override;

private:
    Engine::Subscription _onSeasons;
};

class StandingsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StandingsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StandingsViewModel>& c);

    const TournamentPtr& Tournament() const { return _tournament; }
    const std::shared_ptr<Game>& CurrentGame() const { return _game; }
    // Reads the manager's record and game again (on every coming in).
    void Refresh();

    std::string HeaderTitle() const;
    std::optional<std::string> EventName() const;
    int64_t Score() const;
    bool TournamentAvailable() const;
    bool ResultsPending() const;
    bool QualifyForGrandPrize() const;
    bool QualifyForHonorableMentionPrize() const;
    std::optional<std::string> QualifiedText() const;
    std::optional<std::string> ScoreToBeatText() const;
    // The score the text shows: the nearest tier above the stored high score
    // (0 above every tier), the last tier's without one; none without tiers.
    std::optional<int64_t> ScoreToBeat() const;
    std::optional<std::string> ScoreToBeatPrizeText() const;
    std::optional<std::string> HighScoreText() const;
    std::optional<std::string> HighScorePrizeText() const;
    std::optional<std::string> EnterAgainCost() const;
    std::optional<std::string> EnterAgainTimeRemaining() const;
    std::optional<std::string> EnterAgainCostTime() const;
    bool IsIncentivizedVideoAvailable() const;
    int32_t ScratchersRewardAmount() const;

    void EnterTournament();
    void EnterTournamentWithIncentivizedVideoOverride();
    void WatchVideo();
    void EnterLeaderboards();
    void ClickClose();
    void NavigateBack();
    void OnPressBack() { NavigateBack(); }
    void OnLoaded();

protected:
    // Starts following the device's back button: on top, it leads to the main menu.
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnWillTransitionIn() override;
    void OnTeardown() override;

private:
    Engine::Routine TimerRoutine();
    // The larger of the game's score and the stored high score.
    int64_t BestScore() const;
    bool HasScores() const;
    const Duvevoze::Common::TournamentRankStanding* Tier(std::size_t index) const;

    TournamentPtr _tournament;
    std::shared_ptr<Game> _game;
    Engine::Value _trophy;
    Engine::RoutineHandle _timer;
    Engine::Subscription _onBack;
    bool _registered = false;
};

void RegisterTournamentScreenTypes();

}  // namespace Zidavo::Client
