#pragma once
// StatsManager: a player's lifetime statistics and XP, and the head-to-head
// statistics of two players, from the game server, with the last copy of each
// kept in a file on the device ("UserStats{id}-v4.dat", "{a}v{b}PvPStats-v2.dat",
// "UserXP{id}-v4.dat"). A screen may be served from the device copy while it
// is fresh; a failed head-to-head request still hands over the device copy.
//
// Freshness is judged per file: the time each user's (or pair's) copy was
// last fetched in this run. The last-fetch times of the preferences
// ("StatsLastFetchedTicks-v2", "PvPStatsLastFetchedTicks-v2") are kept as
// before, for any player.
//
// Developer command (outside release builds): "stats ID" prints the
// statistics held for a user and fetches them again.
//
// A registered singleton (created by the start-up), alive for the whole
// process. Main thread; the files are read and written by local storage on
// the background worker.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/values/DateTime.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/local/LocalRecords.h"
#include "records/progress/StatisticsRecords.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class StatsManager : public Engine::Component, public IPvpStatistics, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(StatsManager, Engine::Component)
public:
    using StatsPtr = RecordModel::Ptr<Duvevoze::Common::StatsResponse>;
    using XpPtr = RecordModel::Ptr<LocalDtos::XP>;
    using PvpPtr = RecordModel::Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr int32_t FetchIntervalMinutes = 0;
    static constexpr const char* StatsLastFetchedPersistenceKey = "StatsLastFetchedTicks-v2";
    static constexpr const char* PvPStatsLastFetchedPersistenceKey = "PvPStatsLastFetchedTicks-v2";

    static void Describe(Engine::ClassBuilder<StatsManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default;
    // none restores it).
    static void SetRequestQueue(RequestQueue queue);

    // Each callback is answered once: the record, or none when the fetch
    // failed (an error, no entry for the user, no road to the server).
    void FetchStatsAndXp(int32_t userId, bool force, std::function<void(StatsPtr)> callbackStats,
                         std::function<void(XpPtr)> callbackXP = nullptr);
    // userIds[0] (the player) against userIds[1]; fewer than two ids: nothing.
    void FetchPvPStats(const std::vector<int64_t>& userIds, bool force, std::function<void(PvpPtr)> callback);
    void FetchPvPStats(int userId, int opponentId, bool forceRefresh, Handler handler) override;

    void GetCachedStats(int64_t userId, std::function<void(StatsPtr)> callback) const;
    void CacheStats(int64_t userId, const StatsPtr& stats) const;
    static std::string StatsCacheFilename(int64_t userId);
    void GetCachedXP(int64_t userId, std::function<void(XpPtr)> callback) const;
    void CacheXP(int64_t userId, const XpPtr& xp) const;
    static std::string XPCacheFilename(int64_t userId);
    PvpPtr GetCachedPvPStats(const std::vector<int64_t>& userIds) const;
    void CachePvPStats(const std::vector<int64_t>& userIds, const PvpPtr& document) const;
    static std::string PvPCacheFilename(const std::vector<int64_t>& userIds);

    int64_t GetPlayerPrefsLong(const std::string& key, int64_t defaultValue);
    void SetPlayerPrefsLong(const std::string& key, int64_t value);

    bool HasOpenedLeaderboardsMenu = false;
    // The statistics of the last successful stats request (any player).
    const StatsPtr& LastStats() const { return _stats; }
    Duvevoze::Common::DateTime LastFetched() const { return _lastFetched; }
    Duvevoze::Common::DateTime PvpLastFetched() const { return _pvpLastFetched; }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    bool IsFresh(const std::optional<Duvevoze::Common::DateTime>& fetched, bool belowInterval) const;
    void PrintHeld(int32_t userId);

    StatsPtr _stats;
    Duvevoze::Common::DateTime _lastFetched;
    Duvevoze::Common::DateTime _pvpLastFetched;
    // When each copy was fetched in this run: by user, and by ordered pair.
    std::map<int64_t, Duvevoze::Common::DateTime> _statsFetched;
    std::map<std::pair<int64_t, int64_t>, Duvevoze::Common::DateTime> _pvpFetched;
    // What this run fetched, for the developer command.
    std::map<int64_t, StatsPtr> _held;
    std::map<int64_t, int32_t> _heldXp;
};

}  // namespace Zidavo::Client
