/*
 * Fetches a player's statistics and XP, and the head-to-head statistics of two players, choosing
 * between a device copy and a server request. Both kinds of statistics read the file first, ask
 * IsFresh about the time noted for that user or pair, and then answer from the file or queue a
 * request on one process-wide road. A good statistics reply notes the time and hands the record to
 * storage before the callback runs. The noted times start empty in each run, so a file left by an
 * earlier run does not count as fresh.
 */
#include "progress/stats/StatsManager.h"

#include <charconv>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/stats/StatsExtensions.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "services/net/RequestRoad.h"

namespace Zidavo::Client {

namespace {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;
using LocalDtos::XP;
using Modules::Networking::DiceNetworkRequestFactory;

// One road for the whole process, built at the first call. It does not belong to the manager, so a
// queue given to SetRequestQueue can be in place before a manager exists.
Duvevoze::Client::Services::RequestRoad& StatsRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// False when the request could not be built (no factory): the caller ends
// as after a failed request.
bool StatsQueue(std::shared_ptr<NetworkRequest> request) {
    if (!request) return false;
    StatsRoad().Send(std::move(request));
    return true;
}

std::string InDataFolder(const std::string& name) { return IOUtility::PersistentDataPath() + "/" + name; }

void StatsConsoleLog(const std::string& line) {
    Engine::LogToConsole(line);
}

}  // namespace

void StatsManager::Describe(Engine::ClassBuilder<StatsManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void StatsManager::SetRequestQueue(RequestQueue queue) { StatsRoad().Set(std::move(queue)); }

void StatsManager::OnCreated() {
    Component::OnCreated();
    // Registered under both types, so that a lookup by the class or by the interface finds this
    // same object. OnTeardown has to withdraw both entries.
    CommonServiceFactory::Register<StatsManager>(*this);
    CommonServiceFactory::Register<IPvpStatistics>(*this);
    CommandRegistry::Instance().RegisterCommandHandler(this);
    // The range test keeps ticks outside DateTime's limits, for instance from damaged text, out of
    // the constructor; the member then stays as it was constructed. These two restored times are
    // handed out by LastFetched and PvpLastFetched, but IsFresh is not given them.
    if (const int64_t ticks = GetPlayerPrefsLong(StatsLastFetchedPersistenceKey, 0);
        ticks > DateTime::MinTicks && ticks <= DateTime::MaxTicks)
        _lastFetched = DateTime(ticks, DateTimeKind::Utc);
    if (const int64_t ticks = GetPlayerPrefsLong(PvPStatsLastFetchedPersistenceKey, 0);
        ticks > DateTime::MinTicks && ticks <= DateTime::MaxTicks)
        _pvpLastFetched = DateTime(ticks, DateTimeKind::Utc);
}

void StatsManager::OnTeardown() {
    Component::OnTeardown();
    CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<IPvpStatistics>(*this);
    CommonServiceFactory::Unregister<StatsManager>(*this);
}

bool StatsManager::IsFresh(const std::optional<DateTime>& fetched, bool belowInterval) const {
    // Per copy: one player's fetch says nothing of another player's file.
    // [dc:stats-freshness-per-file]
    if (!fetched) return false;
    // Whole minutes, cut toward zero. With the interval at 0, an age of 59 seconds gives 0 and 60
    // seconds gives 1. Statistics compare with <=, so the first is fresh and the second is not.
    // Head-to-head compares with <, and 0 < 0 fails, so a pair fetched a moment ago is requested
    // again. With an interval of 5, a pair would stay fresh until it is 5 minutes old and
    // statistics until they are 6 minutes old.
    const int64_t minutes = (ApproximateServerTime() - *fetched).Ticks() / TimeSpan::TicksPerMinute;
    return belowInterval ? minutes < FetchIntervalMinutes : minutes <= FetchIntervalMinutes;
}

// Two independent jobs: XP is asked of the server whatever force says, while statistics look at
// the device file first. The callbacks can therefore come in either order, and one may get a
// record while the other gets none. Without callbackXP no XP request is made; without
// callbackStats the statistics are still fetched and stored.
void StatsManager::FetchStatsAndXp(int32_t userId, bool force, std::function<void(StatsPtr)> callbackStats,
                                   std::function<void(XpPtr)> callbackXP) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const Engine::Ref<StatsManager> self(this);
    if (callbackXP && factory) {
        // [dc:stats-answer-once] Every fetch answers its callbacks once: none
        // when the server had nothing for the user, so that a page stops waiting.
        const bool sent = StatsQueue(factory->GetXPForUser(userId, false, [self, userId, callbackXP](const auto& error, const auto& reply) {
            if (error || !reply || !reply->Data) return callbackXP(nullptr);
            const int32_t xp = XpResponseExtensions::GetXpByUserId(reply->Data.get(), userId);
            // -1 stands for no XP entry for this user, so it is neither held nor passed on as an
            // amount.
            if (xp == -1) return callbackXP(nullptr);
            // The manager may be gone by the time the reply comes; the caller still gets its XP.
            // The amount is held in memory and does not go to the XP file.
            if (self) self->_heldXp[userId] = xp;
            callbackXP(std::make_shared<XP>(xp));
        }));
        if (!sent) callbackXP(nullptr);
    } else if (callbackXP) {
        callbackXP(nullptr);  // [dc:stats-answer-once]
    }
    GetCachedStats(userId, [self, userId, force, callbackStats](StatsPtr copy) {
        if (!self) {
            if (callbackStats) callbackStats(nullptr);  // [dc:stats-answer-once]
            return;
        }
        // The time is looked up once the file has been read, not when the fetch was called, so a
        // request that finished in between is taken into account.
        const auto fetched = self->_statsFetched.find(userId);
        const bool fresh = fetched != self->_statsFetched.end() &&
                           self->IsFresh(fetched->second, /*belowInterval=*/false);
        // A file with no time noted in this run counts as stale, and a noted time is of no use
        // without a readable file. Past this point the copy is dropped: unlike FetchPvPStats, a
        // failed request does not fall back on it.
        if (copy && !force && fresh) {
            if (callbackStats) callbackStats(copy);
            return;
        }
        auto* factory = FindService<DiceNetworkRequestFactory>();
        // [dc:stats-answer-once] A failed fetch answers with none.
        const auto failed = [callbackStats] {
            if (callbackStats) callbackStats(nullptr);
        };
        if (!factory) return failed();
        const bool sent = StatsQueue(factory->GetStatsForUser(userId, [self, userId, callbackStats, failed](const auto& error, const auto& reply) {
            if (!self || error || !reply || !reply->Data || !reply->Data->StatsResponsesPerUser) return failed();
            const auto& perUser = *reply->Data->StatsResponsesPerUser;
            const auto found = perUser.find(userId);
            // A reply without an entry for this user counts as a failure, so the file, the noted
            // time and the held record keep their earlier state.
            if (found == perUser.end() || !found->second) return failed();
            const StatsPtr entry = found->second;
            // The clock is read once, so that the member, the map and the preferences carry the
            // same time. All of them are set before the callback, so a caller that reads LastStats
            // there sees this entry.
            const DateTime now = ApproximateServerTime();
            self->_lastFetched = now;
            self->_statsFetched[userId] = now;
            self->SetPlayerPrefsLong(StatsLastFetchedPersistenceKey, now.Ticks());
            self->CacheStats(userId, entry);
            self->_stats = entry;
            self->_held[userId] = entry;
            if (callbackStats) callbackStats(entry);
        }));
        if (!sent) failed();
    });
}

void StatsManager::FetchPvPStats(const std::vector<int64_t>& userIds, bool force, std::function<void(PvpPtr)> callback) {
    if (userIds.size() < 2) return;
    // Order matters: {12, 34} and {34, 12} are different pairs, each with its own file and noted
    // time. Ids after the second are ignored.
    const std::vector<int64_t> pair{userIds[0], userIds[1]};
    PvpPtr copy = GetCachedPvPStats(pair);
    const auto fetched = _pvpFetched.find({pair[0], pair[1]});
    const bool fresh = fetched != _pvpFetched.end() && IsFresh(fetched->second, /*belowInterval=*/true);
    if (copy && !force && fresh) {
        if (callback) callback(copy);
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const Engine::Ref<StatsManager> self(this);
    const auto answer = [self, pair, copy, callback](const auto& error, const auto& reply) {
        // Starting from the device copy makes an error or an empty reply answer with it, or with
        // none if there was no copy. A good document reaches the caller even when the manager is
        // gone; it is then just not stored.
        PvpPtr result = copy;
        if (!error && reply && reply->Data) {
            result = reply->Data;
            if (self) {
                const DateTime now = ApproximateServerTime();
                self->_pvpLastFetched = now;
                self->_pvpFetched[{pair[0], pair[1]}] = now;
                self->SetPlayerPrefsLong(PvPStatsLastFetchedPersistenceKey, now.Ticks());
                self->CachePvPStats(pair, result);
            }
        }
        if (callback) callback(result);
    };
    // Without the road to the server it answers as a failed request: with
    // the device copy.
    if (!factory || !StatsQueue(factory->GetPvPStatsForUsers(pair[0], pair[1], answer))) {
        if (callback) callback(copy);
    }
}

void StatsManager::FetchPvPStats(int userId, int opponentId, bool forceRefresh, Handler handler) {
    FetchPvPStats(std::vector<int64_t>{userId, opponentId}, forceRefresh, std::move(handler));
}

void StatsManager::GetCachedStats(int64_t userId, std::function<void(StatsPtr)> callback) const {
    // Without a worker the callback runs inside this call, so a caller must be ready for its
    // answer before the function returns. FetchStatsAndXp then goes on to the server as if there
    // were no file.
    if (!LocalStorage::Worker()) {
        if (callback) callback(nullptr);
        return;
    }
    LocalStorage::GetObjectAsync<StatsResponse>(StatsCacheFilename(userId), std::move(callback));
}

void StatsManager::CacheStats(int64_t userId, const StatsPtr& stats) const {
    // A null record is not written, so an earlier file stays in place. The caller is not told
    // whether the write was made.
    if (stats && LocalStorage::Worker()) LocalStorage::SaveObjectAsync(StatsCacheFilename(userId), stats);
}

std::string StatsManager::StatsCacheFilename(int64_t userId) { return InDataFolder(StatsResponse::StorageFileName(userId)); }

// The XP file stands apart from FetchStatsAndXp, which neither reads nor writes it, so it is only
// as recent as the last CacheXP call.
void StatsManager::GetCachedXP(int64_t userId, std::function<void(XpPtr)> callback) const {
    if (!LocalStorage::Worker()) {
        if (callback) callback(nullptr);
        return;
    }
    LocalStorage::GetObjectAsync<XP>(XPCacheFilename(userId), std::move(callback));
}

void StatsManager::CacheXP(int64_t userId, const XpPtr& xp) const {
    if (xp && LocalStorage::Worker()) LocalStorage::SaveObjectAsync(XPCacheFilename(userId), xp);
}

std::string StatsManager::XPCacheFilename(int64_t userId) { return InDataFolder(XP::StorageFileName(userId)); }

// Returns the document itself instead of taking a callback, which lets FetchPvPStats decide
// between copy and request without waiting.
StatsManager::PvpPtr StatsManager::GetCachedPvPStats(const std::vector<int64_t>& userIds) const {
    if (userIds.size() < 2) return nullptr;
    return LocalStorage::GetObject<DicePvPStatisticsDocument>(PvPCacheFilename(userIds));
}

void StatsManager::CachePvPStats(const std::vector<int64_t>& userIds, const PvpPtr& document) const {
    if (userIds.size() >= 2 && document && LocalStorage::Worker())
        LocalStorage::SaveObjectAsync(PvPCacheFilename(userIds), document);
}

std::string StatsManager::PvPCacheFilename(const std::vector<int64_t>& userIds) {
    if (userIds.size() < 2) return {};
    // Ids 12 and 34 give "12v34PvPStats-v2.dat". The "v" keeps pairs apart: without it, 1 and 23
    // would share a name with 12 and 3.
    return InDataFolder(std::to_string(userIds[0]) + "v" + std::to_string(userIds[1]) + "PvPStats-v2.dat");
}

int64_t StatsManager::GetPlayerPrefsLong(const std::string& key, int64_t defaultValue) {
    auto& prefs = GetWorld().GetPrefs();
    if (!prefs.HasKey(key)) return defaultValue;
    const std::string text = prefs.GetString(key);
    int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits 64 bits. "12x" stops before the end and gives 0,
    // not defaultValue, which is for a missing key alone.
    return fault == std::errc() && end == text.data() + text.size() ? value : 0;
}

void StatsManager::SetPlayerPrefsLong(const std::string& key, int64_t value) {
    auto& prefs = GetWorld().GetPrefs();
    // Written as decimal text because ticks need 64 bits; GetPlayerPrefsLong parses the same form.
    prefs.SetString(key, std::to_string(value));
    prefs.Save();
}

// Shows what successful replies of this run left in the two maps, not what the device files
// contain. Statistics and XP arrive separately, so either may be present without the other.
void StatsManager::PrintHeld(int32_t userId) {
    const auto held = _held.find(userId);
    const auto xp = _heldXp.find(userId);
    if (held == _held.end() && xp == _heldXp.end()) {
        StatsConsoleLog("No statistics held for user " + std::to_string(userId) + " yet; fetching them.");
        return;
    }
    StatsConsoleLog("Statistics of user " + std::to_string(userId) + ":");
    if (xp != _heldXp.end()) StatsConsoleLog("  XP " + std::to_string(xp->second));
    if (held != _held.end() && held->second && held->second->StatsStrings)
        for (const auto& [key, value] : *held->second->StatsStrings) StatsConsoleLog("  " + key + " " + value);
}

std::vector<CommandHandlerAttribute> StatsManager::Commands() {
    const Engine::Ref<StatsManager> self(this);
    return {{"stats", "Print the statistics held for a user and fetch them again: stats ID",
             [self](CommandHandlerAttribute::Args args) {
                 if (!self) return;
                 int32_t userId = 0;
                 const bool number = args.size() == 1 && std::from_chars(args[0].data(), args[0].data() + args[0].size(),
                                                                         userId).ec == std::errc();
                 if (!number) return StatsConsoleLog("Usage: stats ID");
                 // Printed before the new fetch is sent, so the figures are those of earlier
                 // replies; the refreshed ones show when the command is given again.
                 self->PrintHeld(userId);
                 // The empty XP callback is needed: FetchStatsAndXp requests XP only when it is
                 // given one. Force skips the device copy even if it is fresh.
                 self->FetchStatsAndXp(userId, true, [](StatsPtr) {}, [](XpPtr) {});
             }}};
}

}  // namespace Zidavo::Client
