// The stats manager: its file names, the lookups of its replies, the
// preferences, the device copies (fresh per file, handed over when the
// head-to-head request fails, fetched again when they do not decode) and
// the replies it does not deliver.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/registry/CommonServiceFactory.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/stats/StatsExtensions.h"
#include "progress/stats/StatsManager.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::StatsResponse;
using Duvevoze::Common::UsersStatsResponse;
using Duvevoze::Common::XpResponse;
using Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;
using Zidavo::Client::StatsManager;
using Zidavo::Client::StatsResponseExtensions;
using Zidavo::Client::XpResponseExtensions;

// Runs the stats manager against real device storage in a temporary folder, with the network
// replaced by a queue and the time by a fixed clock. A fetch may first look for a copy on the
// device through the background worker, so a test pumps the worker until a request or a callback
// appears. It then takes the request by its route and answers or fails it, which runs the
// manager's handler at once. Writing the reply to the device goes through the worker again, so
// Settle comes before a check on what was stored.
class Clock final : public Zidavo::Client::IServerClock {
public:
    // None of the tests moves this time, so a copy fetched during a test has no age when it is
    // looked up again.
    DateTime Now = DateTime(2026, 12, 29, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    DateTime ApproximateServerTime() const override { return Now; }
};

// Statistics travel as text, so the value is given as a string, which lets a test pass one that is
// not a whole number.
std::shared_ptr<StatsResponse> StatsManagerStats(const std::string& wins) {
    auto stats = std::make_shared<StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)["Wins"] = wins;
    return stats;
}

class StatsManagerTest : public ::testing::Test {
protected:
    // The process id and the test's name keep the folders of tests running side by side apart. The
    // name can be read here because the fixture is built while its test is already the current
    // one.
    fs::path folder = fs::temp_directory_path() /
                      ("dice-stats-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read while the fixture is being built, before SetUp redirects both paths, so TearDown can
    // put the old ones back.
    std::string previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();
    // Storage is initialised with this worker, so TearDown has to shut storage down before the
    // fixture's members go away.
    BackgroundWork worker;
    std::deque<std::shared_ptr<NetworkRequest>> requests;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    // Held by pointer so that the world can be created after the services are registered and
    // destroyed before they are removed. The manager belongs to it, and its pointer is stale once
    // the world is reset.
    std::unique_ptr<Engine::World> world;
    StatsManager* manager = nullptr;

    void SetUp() override {
        // Clears what an interrupted run with the same process id may have left, since an old file
        // would count as a copy on the device.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The paths have to be in place before storage is used, or its files would land in the
        // real data folder.
        IOUtility::SetPaths(folder.string(), folder.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<Zidavo::Client::Serializers>()));
        CommonServiceFactory::Register<Zidavo::Client::IServerClock>(clock);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        // Requests are kept here instead of being sent. The function captures the fixture, so
        // TearDown has to clear it before the fixture is gone.
        StatsManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        world = std::make_unique<Engine::World>();
        manager = &world->CreateObject("Singletons").AddComponent<StatsManager>();
    }
    void TearDown() override {
        // The manager goes first, while storage, clock and request factory still exist. Pending
        // writes are then waited for before storage shuts down, so none of them lands in the
        // folder while it is being removed.
        world.reset();
        LocalStorage::WaitForAllPendingWrites();
        LocalStorage::Shutdown();
        StatsManager::SetRequestQueue(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        IOUtility::SetPaths(previousData, previousTemp);
        std::error_code ignored;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail a test that has passed.
        fs::remove_all(folder, ignored);
    }
    // Runs the worker's completions until `done` (at most two seconds).
    template <class Done>
    bool Pump(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running the worker. On a timeout the result is false, and the caller's assertion
        // reports it instead of the run hanging.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            worker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // For checks that have no condition to wait for, such as a file being written or a callback
    // not coming. After the writes it gives the worker 20 rounds with 2 ms pauses, at least 40 ms
    // in all. Where something is expected to happen, Pump is the better choice, because it waits
    // until it does.
    void Settle() {
        LocalStorage::WaitForAllPendingWrites();
        for (int i = 0; i < 20; ++i) {
            worker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Gives the oldest request for exactly this route and removes it from the queue, or null if
    // there is none. "stats" does not match "stats/pvp", so the two kinds cannot be mixed up.
    std::shared_ptr<NetworkRequest> Take(const std::string& route) {
        for (auto it = requests.begin(); it != requests.end(); ++it)
            if ((*it)->MethodName == route) {
                // The pointer is copied before the erase, which invalidates the iterator, and the
                // loop is left straight after.
                auto r = *it;
                requests.erase(it);
                return r;
            }
        return nullptr;
    }
    // Wraps the data in a successful envelope and runs the handler before returning, so callbacks
    // that depend on the reply alone can be checked on the next line. A null request fails the
    // assertion, which makes this a check that the request was made.
    template <class T>
    void Answer(const std::shared_ptr<NetworkRequest>& request, std::shared_ptr<T> data) {
        ASSERT_TRUE(request);
        auto envelope = std::make_shared<Duvevoze::Common::Response<T>>();
        envelope->Data = std::move(data);
        request->CompletionHandler()(envelope);
    }
    // The type has to be named by the caller, as there is no data to deduce it from. The handler
    // gets an envelope with an error and no data.
    template <class T>
    void Fail(const std::shared_ptr<NetworkRequest>& request) {
        ASSERT_TRUE(request);
        auto error = std::make_shared<Duvevoze::Common::Error>();
        error->ErrorCode = 500;
        request->CompletionHandler()(Duvevoze::Common::Response<>::Failure<T>(error));
    }
    // The map holds this one user, so passing an id other than the one asked for makes a reply in
    // which that user is missing.
    std::shared_ptr<UsersStatsResponse> PerUser(int userId, std::shared_ptr<StatsResponse> stats) {
        auto data = std::make_shared<UsersStatsResponse>();
        data->StatsResponsesPerUser = RecordModel::MakeMap<int32_t, RecordModel::Ptr<StatsResponse>>();
        (*data->StatsResponsesPerUser)[userId] = std::move(stats);
        return data;
    }
};

TEST_F(StatsManagerTest, NamesItsFilesByTheIdsInOrder) {
    EXPECT_EQ(StatsManager::StatsCacheFilename(1234), (folder / "UserStats1234-v4.dat").string());
    EXPECT_EQ(StatsManager::XPCacheFilename(5), (folder / "UserXP5-v4.dat").string());
    // The ids are not sorted: {12, 34} and {34, 12} give two files, so a copy stored for one order
    // is not found under the other.
    EXPECT_EQ(StatsManager::PvPCacheFilename({12, 34}), (folder / "12v34PvPStats-v2.dat").string());
    EXPECT_NE(StatsManager::PvPCacheFilename({12, 34}), StatsManager::PvPCacheFilename({34, 12}));
}

TEST_F(StatsManagerTest, LooksUpStatisticsAndXpOrGivesTheirDefaults) {
    const auto stats = StatsManagerStats("12.5");
    // The whole text has to read as an integer: "12.5" gives the default 0 and not 12, while the
    // same text reads as a float.
    EXPECT_EQ(StatsResponseExtensions::GetInt(stats.get(), "Wins"), 0);
    EXPECT_FLOAT_EQ(StatsResponseExtensions::GetFloat(stats.get(), "Wins"), 12.5f);
    EXPECT_EQ(StatsResponseExtensions::GetString(stats.get(), "Missing"), "");
    EXPECT_EQ(StatsResponseExtensions::GetInt(StatsManagerStats("7").get(), "Wins"), 7);
    XpResponse xp;
    // No map at all gives -1. A stored 0 comes back as 0 below, so a caller can tell a user
    // without XP from one who is not in the reply.
    EXPECT_EQ(XpResponseExtensions::GetXpByUserId(&xp, 1), -1);
    xp.XpByUser = RecordModel::MakeMap<int32_t, int32_t>();
    (*xp.XpByUser)[1] = 0;
    EXPECT_EQ(XpResponseExtensions::GetXpByUserId(&xp, 1), 0);
    EXPECT_EQ(XpResponseExtensions::GetLevelByUserId(&xp, 1), -1);
}

TEST_F(StatsManagerTest, APreferenceThatDoesNotReadIsZero) {
    // The caller's default is for a missing key only. A key whose text is not a number gives 0,
    // even though 42 was offered.
    EXPECT_EQ(manager->GetPlayerPrefsLong("Missing", 42), 42);
    world->GetPrefs().SetString(StatsManager::StatsLastFetchedPersistenceKey, "abc");
    EXPECT_EQ(manager->GetPlayerPrefsLong(StatsManager::StatsLastFetchedPersistenceKey, 42), 0);
    // The number is stored as text, which keeps the digits of a 64-bit value that neither a 32-bit
    // integer nor a float could hold.
    manager->SetPlayerPrefsLong("Ticks", -638000000000000000);
    EXPECT_EQ(world->GetPrefs().GetString("Ticks"), "-638000000000000000");
    EXPECT_EQ(manager->GetPlayerPrefsLong("Ticks", 0), -638000000000000000);
    // The unreadable "abc" is still stored, and it counts as no fetch at all instead of causing an
    // error.
    EXPECT_EQ(manager->LastFetched(), DateTime::MinValue());
}

// The callback is not run even with a null result, unlike after a failed request, so a caller
// waiting for an answer would not get one.
TEST_F(StatsManagerTest, APairOfOneIdDoesNothing) {
    int calls = 0;
    manager->FetchPvPStats(std::vector<int64_t>{12}, true, [&](auto) { ++calls; });
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(StatsManagerTest, AFailedHeadToHeadRequestHandsOverTheDeviceCopy) {
    std::vector<StatsManager::PvpPtr> got;
    manager->FetchPvPStats(std::vector<int64_t>{12, 34}, true, [&](auto d) { got.push_back(d); });
    // With nothing stored, the failure still runs the callback once, with null.
    Fail<DicePvPStatisticsDocument>(Take("stats/pvp"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]) << "no copy on the device";

    auto document = std::make_shared<DicePvPStatisticsDocument>();
    document->Wins = 3;
    manager->FetchPvPStats(std::vector<int64_t>{12, 34}, true, [&](auto d) { got.push_back(d); });
    Answer(Take("stats/pvp"), document);
    // Waits for the write, since the callback runs before the file is sure to be there.
    Settle();
    EXPECT_TRUE(fs::exists(StatsManager::PvPCacheFilename({12, 34})));
    EXPECT_FALSE(fs::exists(StatsManager::PvPCacheFilename({34, 12})));
    // Not forced, and still a request goes out although a copy exists. The copy is handed over
    // only when that request fails, which is how the third result comes to have the 3 wins of the
    // earlier reply.
    manager->FetchPvPStats(std::vector<int64_t>{12, 34}, false, [&](auto d) { got.push_back(d); });
    Fail<DicePvPStatisticsDocument>(Take("stats/pvp"));
    ASSERT_EQ(got.size(), 3u);
    ASSERT_TRUE(got[2]);
    EXPECT_EQ(got[2]->Wins, 3);
}

TEST_F(StatsManagerTest, AReplyWithoutTheUserDeliversNothingAndFreshnessIsPerUser) {
    int calls = 0;
    StatsManager::StatsPtr last;
    const auto collect = [&](StatsManager::StatsPtr s) {
        ++calls;
        last = s;
    };
    manager->FetchStatsAndXp(12, false, collect);
    // The request appears only after the worker has looked for a copy on the device, so it has to
    // be waited for.
    ASSERT_TRUE(Pump([&] { return !requests.empty(); }));
    EXPECT_TRUE(Take("xp") == nullptr) << "no XP asked for without its callback";
    // The reply is valid but holds user 99 where 12 was asked for. The callback runs once with
    // null, and the time of the last fetch stays unset.
    Answer(Take("stats"), PerUser(99, StatsManagerStats("1")));
    // Answered once, with none.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(last);
    EXPECT_EQ(manager->LastFetched(), DateTime::MinValue());
    calls = 0;

    // User 34's copy is on the device from an earlier run.
    manager->CacheStats(34, StatsManagerStats("9"));
    manager->FetchStatsAndXp(12, false, collect);
    ASSERT_TRUE(Pump([&] { return !requests.empty(); }));
    Answer(Take("stats"), PerUser(12, StatsManagerStats("5")));
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(last->GetIntStat("Wins"), 5);
    Settle();
    // 12's copy was fetched just now: served from the device.
    manager->FetchStatsAndXp(12, false, collect);
    ASSERT_TRUE(Pump([&] { return calls == 2; }));
    EXPECT_TRUE(requests.empty());
    // 34's old copy is not fresh because 12 was fetched.
    manager->FetchStatsAndXp(34, false, collect);
    ASSERT_TRUE(Pump([&] { return !requests.empty(); })) << "user 34 is fetched";
    // The count stays at 2, so 34's old copy was not handed over while the request is out.
    EXPECT_EQ(calls, 2);
}

TEST_F(StatsManagerTest, ACopyThatDoesNotDecodeIsFetchedAgain) {
    { std::ofstream(StatsManager::StatsCacheFilename(12), std::ios::binary) << "not a record at all"; }
    // The callback count stays at zero because the request is left unanswered: the unreadable copy
    // is passed over without a null result being delivered for it.
    int calls = 0;
    manager->FetchStatsAndXp(12, false, [&](auto) { ++calls; });
    ASSERT_TRUE(Pump([&] { return !requests.empty(); }));
    EXPECT_TRUE(Take("stats"));
    EXPECT_EQ(calls, 0);
}

TEST_F(StatsManagerTest, DeliversTheXpOfTheUserOnly) {
    std::vector<int> xp;
    // A null result is recorded as -1, which keeps it apart from a user whose XP really is 0.
    manager->FetchStatsAndXp(12, true, [](auto) {}, [&](StatsManager::XpPtr x) { xp.push_back(x ? x->XpCount : -1); });
    auto none = std::make_shared<XpResponse>();
    none->XpByUser = RecordModel::MakeMap<int32_t, int32_t>();
    (*none->XpByUser)[99] = 5;
    // The XP request is queued before the fetch returns, so no pumping is needed. The stats
    // request of the same call has another route and does not get in the way.
    Answer(Take("xp"), none);
    EXPECT_EQ(xp, (std::vector<int>{-1})) << "answered with none";
    manager->FetchStatsAndXp(12, true, [](auto) {}, [&](StatsManager::XpPtr x) { xp.push_back(x ? x->XpCount : -1); });
    auto zero = std::make_shared<XpResponse>();
    zero->XpByUser = RecordModel::MakeMap<int32_t, int32_t>();
    (*zero->XpByUser)[12] = 0;
    Answer(Take("xp"), zero);
    EXPECT_EQ(xp, (std::vector<int>{-1, 0}));
}

TEST_F(StatsManagerTest, ARefusedReplyIsAnErrorAndChangesNothingCached) {
    // The other tests hand over finished envelopes. This one feeds raw bytes to the request, so it
    // registers a serializer to decode them.
    const auto codec =
        std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>());
    CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(codec);
    // The stored copy has 4 wins and the replies below carry 5, so the value found afterwards
    // tells whether a refused reply was written over it.
    manager->CacheStats(12, StatsManagerStats("4"));
    Settle();
    auto envelope = std::make_shared<Duvevoze::Common::Response<UsersStatsResponse>>();
    envelope->Data = PerUser(12, StatsManagerStats("5"));
    const auto bytes = codec->Serialize(envelope);
    std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
    // The first body lacks its last three bytes. The second is the whole reply written twice:
    // protobuf reads joined encodings as one merged message, so user 12 turns up twice in the map,
    // which the codec refuses.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"truncated", std::vector<std::uint8_t>(whole.begin(), whole.end() - 3)},
        {"the user twice", [&] {
             auto twice = whole;
             twice.insert(twice.end(), whole.begin(), whole.end());
             return twice;
         }()},
    };
    for (const auto& [name, body] : cases) {
        int calls = 0;
        // Forced, so that the server is asked whatever copy is on the device.
        manager->FetchStatsAndXp(12, true, [&](auto) { ++calls; });
        ASSERT_TRUE(Pump([&] { return !requests.empty(); })) << name;
        auto request = Take("stats");
        ASSERT_TRUE(request) << name;
        // The request finishes with status 200, so it is the body and not the status that turns
        // the reply into an error.
        request->NetworkRequestFinished(200, false, 0, body.data(), body.size(), nullptr, nullptr);
        Settle();
        EXPECT_EQ(calls, 1) << name << ": answered once, with none";
        EXPECT_EQ(manager->LastFetched(), DateTime::MinValue()) << name;
        // Read straight from storage, past the manager, to see what the file itself holds.
        const auto kept = LocalStorage::GetObject<StatsResponse>(StatsManager::StatsCacheFilename(12));
        ASSERT_TRUE(kept) << name;
        EXPECT_EQ(kept->GetIntStat("Wins"), 4) << name;
    }
    // An XP reply the codec refuses gives no XP.
    auto xpEnvelope = std::make_shared<Duvevoze::Common::Response<XpResponse>>();
    xpEnvelope->Data = std::make_shared<XpResponse>();
    xpEnvelope->Data->XpByUser = RecordModel::MakeMap<int32_t, int32_t>();
    (*xpEnvelope->Data->XpByUser)[12] = 40;
    const auto xpBytes = codec->Serialize(xpEnvelope);
    std::vector<std::uint8_t> xpWhole(xpBytes.begin(), xpBytes.end());
    auto xpTwice = xpWhole;
    // The same doubling as above, this time putting user 12 twice into the XP map.
    xpTwice.insert(xpTwice.end(), xpWhole.begin(), xpWhole.end());
    int xpCalls = 0;
    manager->FetchStatsAndXp(12, true, [](auto) {}, [&](auto) { ++xpCalls; });
    auto xpRequest = Take("xp");
    ASSERT_TRUE(xpRequest);
    xpRequest->NetworkRequestFinished(200, false, 0, xpTwice.data(), xpTwice.size(), nullptr, nullptr);
    Settle();
    EXPECT_EQ(xpCalls, 1) << "answered once, with none";
    // The registry is shared by the whole process, so the serializer is taken out again for the
    // tests that run without one.
    CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
}

TEST_F(StatsManagerTest, AForcedFetchAsksTheServerEvenWithAFreshCopyOnTheDevice) {
    // Fresh copies of both kinds: fetched in this run.
    std::vector<int> wins;
    // Null becomes -1, so an unexpected empty answer would show up as one more element in the
    // list.
    const auto collect = [&](StatsManager::StatsPtr s) { wins.push_back(s ? s->GetIntStat("Wins") : -1); };
    manager->FetchStatsAndXp(12, true, collect);
    ASSERT_TRUE(Pump([&] { return !requests.empty(); }));
    // This reply both stores the copy and makes it fresh. Without it, the second fetch would go to
    // the server even if it were not forced.
    Answer(Take("stats"), PerUser(12, StatsManagerStats("5")));
    std::vector<int> pvpWins;
    const auto collectPvp = [&](StatsManager::PvpPtr d) { pvpWins.push_back(d ? d->Wins : -1); };
    auto document = std::make_shared<DicePvPStatisticsDocument>();
    document->Wins = 3;
    manager->FetchPvPStats(std::vector<int64_t>{12, 34}, true, collectPvp);
    Answer(Take("stats/pvp"), document);
    Settle();
    ASSERT_EQ(wins, (std::vector<int>{5}));
    ASSERT_EQ(pvpWins, (std::vector<int>{3}));

    manager->FetchStatsAndXp(12, true, collect);
    ASSERT_TRUE(Pump([&] { return !requests.empty(); })) << "asked for again";
    // Gives a device copy time to arrive, so the unchanged list below means that it was not
    // delivered, not merely that it was slow.
    Settle();
    EXPECT_EQ(wins, (std::vector<int>{5})) << "not answered with the device copy";
    Answer(Take("stats"), PerUser(12, StatsManagerStats("6")));
    EXPECT_EQ(wins, (std::vector<int>{5, 6}));

    manager->FetchPvPStats(std::vector<int64_t>{12, 34}, true, collectPvp);
    // Checked while the request is still out. The list gains its 4 only once the newer document is
    // answered.
    EXPECT_EQ(pvpWins, (std::vector<int>{3})) << "not answered with the device copy";
    auto newer = std::make_shared<DicePvPStatisticsDocument>();
    newer->Wins = 4;
    Answer(Take("stats/pvp"), newer);
    EXPECT_EQ(pvpWins, (std::vector<int>{3, 4}));
}

}  // namespace
