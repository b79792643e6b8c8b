#pragma once
// RankedPlayManager: ranked play ("Rure Rarur"). It downloads the seasons the
// server reports running and keeps the one in force, places a standing (wins,
// master win streak) on a tier and level of it, notices a tier-up, starts a
// Varo Duel (ante or free ante, the confirmation, the store when the ante is
// short, the details once the server made the game), updates the standing
// at once after a finished ranked game, refreshes the games list once a
// ranked game's turn limit has passed, and opens the menu from
// "/rankedPlay/open".
//
//   auto& ranked = CommonServiceFactory::GetService<RankedPlayManager>();
//   if (ranked.ActiveSeason()) ranked.CreateRankedGame(StartContext::RankedPlayHub);
//
// Announces "SeasonsUpdated" (after a good download and a made duel) and
// "QueuedTierUp". It starts once the player is ready and the remote settings
// have arrived; with ranked play switched off it sends nothing.
//
// A season without tiers, or a tier without levels, places nobody: (0, 0),
// no current, master or last non-master tier. [dc:ranked-thin-seasons]
//
// A registered singleton, alive for the whole process. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/values/DateTime.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/game/GameEnums.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Zidavo::Common {
struct GameInfoDto;
struct GameGetResponse;
}

namespace Zidavo::Client {

class Game;
class PortsRegistration;

using RankedSeasonPtr = std::shared_ptr<Duvevoze::Zidavo::Common::RankedPlaySeasonModel>;
using RankedTierPtr = std::shared_ptr<Duvevoze::Zidavo::Common::RankedPlayTierModel>;

class RankedPlayManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(RankedPlayManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    // What the manager waits for before its first download: the player ready
    // and the remote settings in.
    using StartTest = std::function<bool()>;

    // Named for the free plays, which the server holds (`HasFreeAnte`): no
    // operation reads or writes the file.
    static constexpr const char* CachedRankedFreePlayIdsFileName = "VizaDidavFreePlay-v1.dat";
    static constexpr int HoursToRefresh = 1;
    static constexpr const char* MenuSceneViewModel = "VizaDidavMenuViewModel";

    static void Describe(Engine::ClassBuilder<RankedPlayManager>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
    // None restores the real test (ready to play and settings present).
    static void SetStartTest(StartTest test);
    // The free-play file's path in the persistent data folder.
    static std::string FreePlayFilePath();

    // ---- held state ----
    const RankedSeasonPtr& ActiveSeason() const { return _activeSeason; }
    const std::vector<RankedSeasonPtr>& Seasons() const { return _seasons; }
    bool RankedPlayEnabled() const;
    bool IsUpdating() const { return _isUpdating; }
    bool HasFinishedDownloadingSeasons() const { return _hasFinishedDownloadingSeasons; }
    bool QueuedTierUp() const { return _queuedTierUp; }
    int CurrentActiveRankedGames() const { return _currentActiveRankedGames; }
    bool IsStartingGame() const { return _isStartingGame; }
    const std::optional<Duvevoze::Common::DateTime>& LastUpdate() const { return _lastUpdate; }
    float GamesToNextRank() const;

    // ---- seasons ----
    void UpdateSeasons(bool force);
    void FetchSeasons();
    bool IsActiveSeason(const Duvevoze::Zidavo::Common::RankedPlaySeasonModel& season) const;
    RankedSeasonPtr GetSeasonBySeasonId(const std::string& seasonId) const;
    // Applies a seasons reply (the request's handler; also the tests' way in).
    void HandleSeasonsReply(const std::shared_ptr<Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel>& data);

    // ---- places ----
    std::array<int, 2> GetTierAndLevel(const Duvevoze::Zidavo::Common::RankedPlaySeasonModel& season) const;
    std::optional<std::array<int, 2>> GetNextTierAndLevel() const;
    RankedTierPtr GetCurrentTier() const;
    RankedTierPtr GetMasterTier() const;
    RankedTierPtr GetLastNonMasterTier() const;
    int GetTierIndex(int wins, int winStreak) const;
    int GetLevelIndex(int wins, int winStreak, int tierIndex) const;
    Engine::Value GetRankImage(int wins, int winStreak) const;
    Engine::Value GetNextRankImage() const;
    int WinsThisRank() const;
    int WinsToProgress() const;

    // ---- playing ----
    void CreateRankedGame(Duvevoze::Common::StartContext startContext);
    void OnTurnPosted(Game& game);
    void ScheduleGameExpireCheck(const Duvevoze::Zidavo::Common::GameInfoDto& summary);
    void ScheduleGameExpireCheck(const Game& game);
    bool HasExpireCheck(const std::string& gameId) const;
    void CheckDeviceUserTierUp(const RankedSeasonPtr& oldSeason);
    // The tiers reached since the last call, each once per season, the lowest first.
    std::vector<int> TakePendingTierUps();
    // Opens the rank-up dialog once for each tier reached (with that tier's rewards).
    void ShowPendingRankUps();
    void SetTestingData(RankedSeasonPtr season);
    // Opens the menu (the link's and the ranked cell's way in).
    static void OpenMenu();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine CheckRankedGameExpired(std::string gameId, float timeRemaining);
    void Schedule(const std::string& gameId, const std::optional<Duvevoze::Common::DateTime>& lastTurn,
                  const std::optional<int32_t>& limitMinutes);
    void SendCreateRequest(Duvevoze::Common::StartContext startContext, int32_t anteQuantity, std::string anteKey);
    void OnGamesChanged(const std::string& name);
    void HandleLink(const std::string& host, const std::string& path);

    std::vector<RankedSeasonPtr> _seasons;
    RankedSeasonPtr _activeSeason;
    std::map<std::string, Engine::RoutineHandle> _gameExpireChecks;
    bool _isStartingGame = false;
    int _currentActiveRankedGames = 0;
    std::set<std::string> _rankedGamesInPlay;  // ids seen not over: their end brings the game-over toast
    bool _isUpdating = false;
    bool _hasFinishedDownloadingSeasons = false;
    bool _queuedTierUp = false;
    std::optional<Duvevoze::Common::DateTime> _lastUpdate;
    bool _firstTimeExpireCheckRun = false;
    std::vector<int> _pendingTierUps;
    std::vector<std::string> _tierUpsSeen;  // "season key/tier index"
    std::shared_ptr<PortsRegistration> _ports;
    Engine::Subscription _onGames;
    Duvevoze::Client::Services::DomainEventSubscription _onGame;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
};

void RegisterRankedPlayTypes();

}  // namespace Zidavo::Client
