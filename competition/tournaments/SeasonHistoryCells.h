#pragma once
// The season's history cells of the tournament lobby: a tournament waiting
// for its results (`SeasonsTournamentPendingTournamentCellViewModel`: the
// points to the next standing, the time left), a fast play waiting for its
// room (`SeasonsTournamentPendingFastPlayCellViewModel`), and the tournaments
// and fast plays finished this season (`SeasonsTournamentCompletedViewModel`,
// `SeasonsTournamentCompletedFastPlayViewModel`). Each takes its record
// through `SetData` and asks for its icon (the tier's or the tournament's
// picture, else the default one); an icon asked for an earlier record is
// dropped when it comes. Main thread.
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
    void SetData(const Engine::Value& data) override;
    // The tier's icon once it came, else the default fast-play icon.
    Engine::Value FastPlayIcon() const;
    std::string Name() const;
    std::optional<std::string> PlayersCompleted() const;
    std::optional<std::string> Standing() const;
    void FastPlayStandings();

private:
    SitAndGoEntryPtr _fastPlay;
    Engine::Value _fastPlayIcon;
    uint64_t _binding = 0;
};

class SeasonsTournamentCompletedViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentCompletedViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentCompletedViewModel>& c);
    void SetData(const Engine::Value& data) override;
    Engine::Value TournamentIcon() const { return _tournamentIcon; }
    std::string Name() const;
    std::optional<std::string> TimeElapsed() const;
    std::optional<std::string> TournamentSubtitle() const;
    void TournamentStandings();

private:
    TournamentHistoryPtr _tournament;
    Engine::Value _tournamentIcon;
    uint64_t _binding = 0;
};

class SeasonsTournamentCompletedFastPlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentCompletedFastPlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsTournamentCompletedFastPlayViewModel>& c);
    void SetData(const Engine::Value& data) override;
    Engine::Value FastPlayIcon() const { return _fastPlayIcon; }
    std::string Name() const;
    std::optional<std::string> TimeElapsed() const;
    std::optional<std::string> FastPlaySubtitle() const;
    void FastPlayStandings();

private:
    SitAndGoEntryPtr _fastPlay;
    Engine::Value _fastPlayIcon;
    uint64_t _binding = 0;
};

void RegisterSeasonHistoryCellTypes();

}  // namespace Zidavo::Client
