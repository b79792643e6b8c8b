#pragma once
// TournamentManager: the client's service for the server-run tournaments and
// their seasons. It fetches the tournaments the player can take part in (one
// daily, up to five premium ones), the running seasons and the player's
// history; keeps one controller (`Tournament`) per tournament id with the last
// record of it, mirrored in a file per tournament ("TournamentDto{id}.dat");
// answers the screens' queries; starts entries (the controller's entry flow);
// and follows the tournament pushes (501, 502), the link "/tournament/enter",
// the end of a tournament game and a new login.
//
//   auto& tournaments = CommonServiceFactory::GetService<TournamentManager>();
//   tournaments.GetDto(id, [](const TournamentPtr& dto) { if (dto) Show(*dto); });
//   tournaments.EnterTournament(id, StartContext::TournamentEventLobby);
//   tournaments.ListenOnPropertyChanged([](const std::string& name) { if (name == "Tournaments") ...; });
//
// Announces "Tournaments", "Seasons" and "History". Screens are opened only
// once the list is ready (`TournamentsReady`, false while a list fetch is out).
//
// Only ids of letters, digits, '-' and '_' (1 to 64) are taken, from wherever
// they come: any other id makes no controller, touches no file and sends
// nothing. [dc:tournament-id-checked]
//
// A registered singleton, alive for the whole process. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "competition/tournaments/Tournament.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/competition/TournamentRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class PortsRegistration;

class Game;
struct GameOverEvent;

using TournamentSeasonPtr = std::shared_ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonDto>;
using TournamentHistoryPtr = std::shared_ptr<Duvevoze::Common::TournamentHistoryModel>;

class TournamentManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(TournamentManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    // Minutes a held list stays fresh for an unforced refresh.
    static constexpr int64_t UpdateTimer = 30;
    static constexpr const char* TournamentNameLocalizedKey = "Tournament";
    // The names the screens store themselves under in `Views`.
    static constexpr const char* TournamentView = "TournamentView";
    static constexpr const char* TournamentLeaderboardView = "TournamentLeaderboardView";
    static constexpr const char* StandingsView = "StandingsView";

    static void Describe(Engine::ClassBuilder<TournamentManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
    // Whether the services are up and the player may play (none restores the real test).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // The path of a file in the persistent data folder.
    static std::string CacheFilePath(const std::string& fileName);

    // --- Held data ---------------------------------------------------------
    const std::vector<TournamentPtr>* ActiveTournaments() const { return _hasActive ? &_activeTournaments : nullptr; }
    const TournamentSeasonPtr& ActiveSeason() const { return _activeSeason; }
    std::optional<std::string> ActiveSeasonCommodity() const;
    bool SeasonsEnabled() const { return _seasonsEnabled; }
    bool FinishedRetrievingSeasons() const { return _finishedRetrievingSeasons; }
    const std::vector<TournamentHistoryPtr>* TournamentHistory() const { return _hasHistory ? &_tournamentHistory : nullptr; }
    bool TournamentsReady() const { return _tournamentsReady; }
    bool IsUpdating() const { return _isUpdating; }
    const TournamentPtr& CurrentTournament() const { return _cTournament; }
    const TournamentPtr& CurrentHistory() const { return _cHistory; }
    void SetCurrentHistory(TournamentPtr history) { _cHistory = std::move(history); }
    const std::shared_ptr<Game>& CurrentGame() const { return _cGame; }
    void SetCurrentGame(std::shared_ptr<Game> game) { _cGame = std::move(game); }
    bool TournamentIsConfirmed() const { return _tournamentIsConfirmed; }
    void SetTournamentIsConfirmed(bool confirmed) { _tournamentIsConfirmed = confirmed; }
    bool HasOpenedSeasonLeaderboardMenu = false;
    bool HasOpenedRankedPlayLeaderboardMenu = false;
    // The enterable daily (premium) tournaments of the list, by start.
    std::vector<TournamentPtr> DailyTournaments() const;
    std::vector<TournamentPtr> PremiumTournaments() const;

    // --- Refreshing --------------------------------------------------------
    void UpdateTournaments(bool force);
    void FetchSeasons();
    void GetTournamentHistory();
    void FetchTournament(const std::string& tournamentId);

    // --- Controllers and records --------------------------------------------
    // The controller of the id, made (from its file, else fetched) when
    // missing; `callback` gets its record at once, and a fetched one later.
    // Null for an id that is not accepted.
    std::shared_ptr<Tournament> GetController(const std::string& tournamentId, Tournament::DtoCallback callback = nullptr);
    TournamentPtr GetDto(const std::string& tournamentId, Tournament::DtoCallback callback = nullptr);
    TournamentPtr GetCurrentTournament(Duvevoze::Common::TournamentType type) const;
    std::vector<TournamentPtr> GetTournamentsOfType(Duvevoze::Common::TournamentType type) const;
    TournamentPtr GetNextEnterableTournament(Duvevoze::Common::TournamentType type) const;
    TournamentPtr GetFreeDaily() const;
    static bool IsFreeDaily(const Tournament& tournament);
    TournamentSeasonPtr GetSeasonDto(const std::string& seasonKey) const;
    std::string GetTournamentName(const std::string& id) const;
    // The target the new board shows: the first-listed standing above the
    // player's high score (0 when none is), the last one without a high score.
    int64_t GetTournamentScore(const std::string& id) const;
    // 0 for a free entry or none listed; the quantity of the player's option;
    // with no option the player could pay by, the largest int, so that such a
    // tournament sorts after every priced one.
    static int32_t GetTournamentCostQuantity(const ClientTournamentDto& dto);
    void LogTournaments() const;

    // --- Navigation (each push: not isolated, back allowed) -----------------
    void EnterTournamentDetails(const TournamentPtr& tournament);
    bool EnterTournamentDetails(const std::string& tournamentId);
    void EnterLeaderboards(const TournamentPtr& currentDto);
    void EnterTournamentStandings(const TournamentPtr& history, const std::shared_ptr<Game>& game);
    void SwapToTournamentStandings(const TournamentPtr& history, const std::shared_ptr<Game>& game);

    // --- Entry and social -----------------------------------------------------
    void EnterTournament(const std::string& tournamentId, Duvevoze::Common::StartContext startContext);
    void EnterTournamentWithIncentivizedVideoOverride(const std::string& tournamentId,
                                                      Duvevoze::Common::StartContext startContext);
    void Invite(const std::string& tournamentId, RecordModel::List<int32_t> ids, std::function<void(bool sent)> onDone = nullptr);
    void FetchLeaderboardEntries(const std::string& id, LeaderboardType leaderboardType, int64_t start, int32_t fetchSize,
                                 std::function<void(const Tournament::LeaderboardEntries&)> leaderboardListener,
                                 std::function<void(const Tournament::InviteEntries&)> inviteListener);
    void FetchNearbyLeaderboardEntries(const std::string& id, LeaderboardType leaderboardType,
                                       std::function<void(const Tournament::LeaderboardEntries&)> aroundUserListener);

    // --- Replies (also the tests' entry points) -------------------------------
    void HandleTournamentsReply(const RecordModel::Ptr<Duvevoze::Common::TournamentResponseModel>& data, bool failed);
    void HandleSeasonsReply(const RecordModel::Ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonsResponse>& data,
                            const std::string& error, bool hasReply);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine OpenDetailsWhenReady(std::string tournamentId);
    Engine::Routine StandingsWhenReady(TournamentPtr history, std::shared_ptr<Game> game);
    Engine::Routine GameOverWhenReady(std::shared_ptr<GameOverEvent> event);
    void HandlePush(int type, const std::map<std::string, std::string>* params);
    void HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query);
    void HandleGameOver(const GameOverEvent& event);
    void HandleHistoryReply(const RecordModel::Ptr<Duvevoze::Common::TournamentHistoryResponse>& data, const std::string& error,
                            bool hasReply);
    // Pushes the named screen, loading its scene first when it is not in.
    void Push(const char* viewName, const char* viewModelClass);

    std::vector<std::pair<std::string, std::shared_ptr<Tournament>>> _controllers;  // in creation order
    std::map<std::string, TournamentSeasonPtr> _seasons;
    bool _isUpdating = false;
    Duvevoze::Common::DateTime _lastUpdated;
    bool _tournamentsReady = false;
    TournamentPtr _cTournament;
    TournamentPtr _cHistory;
    std::shared_ptr<Game> _cGame;
    std::vector<TournamentHistoryPtr> _tournamentHistory;
    bool _hasHistory = false;
    std::vector<TournamentPtr> _activeTournaments;
    bool _hasActive = false;
    bool _seasonsEnabled = false;
    TournamentSeasonPtr _activeSeason;
    bool _finishedRetrievingSeasons = false;
    bool _tournamentIsConfirmed = false;
    // The games whose end opened their standings: a game's end is handled once. [dc:tournament-game-over-once]
    std::set<std::string> _endedGames;
    // The layers' ports of this manager, registered while it lives.
    std::shared_ptr<PortsRegistration> _ports;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
    Duvevoze::Client::Services::DomainEventSubscription _onGameOver;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The competition library's classes created by name (the registered singletons).
void RegisterTournamentTypes();

}  // namespace Zidavo::Client
