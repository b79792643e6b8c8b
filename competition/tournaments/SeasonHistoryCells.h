#pragma once
// The season's history cells of the tournament lobby: a tournament waiting
// for its results (`SeasonsTournamentPendingTournamentCellViewModel`: the
// points to the next standing, the time left), a fast play waiting for its
// room (`SeasonsTournamentPendingFastPlayCellViewModel`), and the tournaments
// and fast plays finished this season (`SeasonsTournamentCompletedViewModel`,
// `SeasonsTournamentCompletedFastPlayViewModel`). Each takes its record
// through `SetData`; main thread.
#include <optional>
#include <string>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class SeasonsTournamentPendingTournamentCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentPendingTournamentCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentPendingTournamentCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    // The last standing, in list order, before the first one the high score reaches.
    const std::shared_ptr<Duvevoze::Common::TournamentRankStanding>& NextStanding() const { return _nextStanding; }
    Engine::Value Image() const { return _tournamentIcon; }
    std::optional<std::string> Name() const;
    std::optional<std::string> EndTimer() const;
    std::string Subtitle() const;
    void TournamentStandings();

protected:
    void OnActivated() override;

private:
    Engine::Routine TimerRoutine();
    TournamentPtr _tournament;
    Engine::Value _tournamentIcon;
    std::shared_ptr<Duvevoze::Common::TournamentRankStanding> _nextStanding;
    Engine::RoutineHandle _updateTimerRoutine;
    uint64_t _binding = 0;
};

class SeasonsTournamentPendingFastPlayCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentPendingFastPlayCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentPendingFastPlayCellViewModel>& c);
    void SetData(const Engine::Value& data) override { _fastPlay = data.TryAs<SitAndGoEntryPtr>().value_or(nullptr); }
    std::string Name() const;
    std::optional<std::string> PlayersCompleted() const;
    std::optional<std::string> Standing() const;
    void FastPlayStandings();

private:
    SitAndGoEntryPtr _fastPlay;
};

class SeasonsTournamentCompletedViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentCompletedViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentCompletedViewModel>& c);
    void SetData(const Engine::Value& data) override { _tournament = data.TryAs<TournamentHistoryPtr>().value_or(nullptr); }
    std::string Name() const;
    std::optional<std::string> TimeElapsed() const;
    std::optional<std::string> TournamentSubtitle() const;
    void TournamentStandings();

private:
    TournamentHistoryPtr _tournament;
};

class SeasonsTournamentCompletedFastPlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentCompletedFastPlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentCompletedFastPlayViewModel>& c);
    void SetData(const Engine::Value& data) override { _fastPlay = data.TryAs<SitAndGoEntryPtr>().value_or(nullptr); }
    std::string Name() const;
    std::optional<std::string> TimeElapsed() const;
    std::optional<std::string> FastPlaySubtitle() const;
    void FastPlayStandings();

private:
    SitAndGoEntryPtr _fastPlay;
};

void RegisterSeasonHistoryCellTypes();

}  // namespace Zidavo::Client
