#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "analytics/AnalyticsService.h"

namespace Talvion {
namespace {

using Bytes = std::vector<uint8_t>;

// Raw bytes under ids, with a switch that makes it refuse like a full folder.
class RawRepository : public IEventBatchRepository {
public:
    std::optional<std::string> Persist(const EventBatch& batch) override {
        if (Full) return std::nullopt;
        const std::string id = "id" + std::to_string(++_next);
        Stored[id] = batch.Serialize();
        Order.push_back(id);
        return id;
    }
    void Delete(const std::string& id) override {
        Stored.erase(id);
        std::erase(Order, id);
    }
    std::vector<std::string> PersistedBatches() override { return Order; }
    std::optional<BatchBytes> Get(const std::string& id) override {
        auto it = Stored.find(id);
        if (it == Stored.end()) return std::nullopt;
        return it->second;
    }
    void Put(const std::string& id, Bytes bytes) {
        Stored[id] = std::move(bytes);
        Order.push_back(id);
    }
    bool Full = false;
    std::map<std::string, Bytes> Stored;
    std::vector<std::string> Order;

private:
    int _next = 0;
};

// The worker, the main thread and the frame clock, all run by the test.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() { Make(AnalyticsBuildType::Debug); }

    void Make(AnalyticsBuildType buildType) {
        AnalyticsPorts ports;
        ports.NowUnixMilliseconds = [this] { return static_cast<int64_t>(_now * 1000) + 1700000000000; };
        ports.ScheduleBackgroundWork = [this](std::function<void()> job) { _worker.push_back(std::move(job)); };
        ports.ExecuteInMainThread = [this](std::function<void()> step) { _main.push_back(std::move(step)); };
        ports.After = [this](double seconds, std::function<void()> fn) { _timers.emplace(_now + seconds, std::move(fn)); };
        ports.InternetReachable = [this] { return Reachable; };
        ports.PostEvents = [this](const Bytes& body, const std::map<std::string, std::string>& headers,
                                  std::function<void(const PostReply&)> done) {
            Posts.push_back({_now, body});
            LastHeaders = headers;
            PostReply reply;
            if (!Replies.empty()) {
                reply.ErrorText = Replies.front();
                if (Replies.size() > 1) Replies.pop_front();
            }
            _main.push_back([done, reply] { done(reply); });
        };
        Repo = std::make_shared<RawRepository>();
        Service = std::make_unique<AnalyticsService>(ports, Repo, "test-key", buildType);
    }

    // Runs everything queued until nothing is left, moving the clock to each timer.
    void Settle() {
        for (;;) {
            if (!_worker.empty()) {
                auto job = std::move(_worker.front());
                _worker.pop_front();
                job();
            } else if (!_main.empty()) {
                auto step = std::move(_main.front());
                _main.pop_front();
                step();
            } else if (!_timers.empty()) {
                auto it = _timers.begin();
                _now = it->first;
                auto fn = std::move(it->second);
                _timers.erase(it);
                fn();
            } else {
                return;
            }
        }
    }

    void Track(const std::string& name, TrackArgs args = {}) {
        Service->TrackEvent(AnalyticsEventType::Game, name, AnalyticsEventPriority::Low, args);
    }

    static msgpack::object_handle Decode(const Bytes& bytes) {
        return msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    struct Sent {
        double At;
        Bytes Body;
    };
    std::vector<Sent> Posts;
    std::map<std::string, std::string> LastHeaders;
    std::deque<std::string> Replies;  // the last one repeats; empty = success
    bool Reachable = true;
    std::shared_ptr<RawRepository> Repo;
    std::unique_ptr<AnalyticsService> Service;

private:
    double _now = 0;
    std::deque<std::function<void()>> _worker, _main;
    std::multimap<double, std::function<void()>> _timers;
};

TEST_F(ServiceTest, TheThirtiethEventFlushesAndSequencesCountOnlyRealFlushes) {
    for (int i = 0; i < 30; ++i) Track("e" + std::to_string(i));
    Settle();
    EXPECT_TRUE(Posts.empty());  // no token: nothing flushed
    EXPECT_EQ(Service->NumPendingEvents(), 30);
    Service->Flush();
    EXPECT_EQ(Service->NumPendingEvents(), 30);

    Service->SetDeviceToken("dev-token");
    Track("one-more");  // 31 pending: flushes
    Settle();
    Service->Flush();  // nothing pending: no sequence used
    Track("a");
    Service->Flush();
    Track("b");
    Service->Flush();
    Settle();
    ASSERT_EQ(Posts.size(), 3u);
    for (size_t i = 0; i < Posts.size(); ++i) {
        auto handle = Decode(Posts[i].Body);
        const auto& root = handle.get().via.array;
        EXPECT_EQ(root.ptr[0].as<std::string>(), "dev-token");
        EXPECT_EQ(root.ptr[1].as<std::string>(), Service->Session());
        EXPECT_EQ(root.ptr[2].as<int>(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(Decode(Posts[0].Body).get().via.array.ptr[4].via.array.size, 31u);
    EXPECT_EQ(Service->NumBatchesPosted(), 3);
    EXPECT_EQ(Service->NumEventsFlushed(), 33);
    EXPECT_TRUE(Repo->Stored.empty());  // each deleted after its post
    EXPECT_EQ(LastHeaders.at("x-talvion-varnex-auth"), "test-key");
    EXPECT_EQ(LastHeaders.at("Content-Type"), "application/x-msgpack");
}

TEST_F(ServiceTest, NamesAndKeysAreLowerCasedAndTheLaterPairWins) {
    Service->SetDeviceToken("t");
    Track("Level_Up", {"Score", 1, "SCORE", 2, "other", "x"});
    Service->Flush();
    Settle();
    ASSERT_EQ(Posts.size(), 1u);
    auto handle = Decode(Posts[0].Body);
    const auto& event = handle.get().via.array.ptr[4].via.array.ptr[0].via.array;
    EXPECT_EQ(event.ptr[3].as<std::string>(), "level_up");
    EXPECT_EQ(event.ptr[0].as<int64_t>(), 1700000000000);
    const auto& params = event.ptr[5].via.map;
    ASSERT_EQ(params.size, 2u);
    EXPECT_EQ(params.ptr[0].key.as<std::string>(), "score");
    EXPECT_EQ(params.ptr[0].val.as<int>(), 2);
}

TEST_F(ServiceTest, AnOddArrayFailsInDebugAndLosesItsLastElementInProduction) {
    EXPECT_THROW(Track("x", {"a", 1, "b"}), AnalyticsArgumentError);
    EXPECT_EQ(Service->NumPendingEvents(), 0);
    Make(AnalyticsBuildType::Production);
    Track("x", {"a", 1, "b"});
    EXPECT_EQ(Service->NumPendingEvents(), 1);
    // A key that is not a string fails in every build.
    EXPECT_THROW(Track("x", {1, 1}), AnalyticsArgumentError);
}

TEST_F(ServiceTest, TimeOverrideMustBeA64BitFileTimeAndIsSentToo) {
    EXPECT_THROW(Track("x", {"time_override", int32_t{5}}), AnalyticsArgumentError);
    // 2020-01-01 00:00:00.1234567 UTC as a file time: 1577836800123 ms after 1970.
    Track("x", {"time_override", int64_t{132223104001234567}});
    Service->SetDeviceToken("t");
    Service->Flush();
    Settle();
    ASSERT_EQ(Posts.size(), 1u);
    auto handle = Decode(Posts[0].Body);
    const auto& event = handle.get().via.array.ptr[4].via.array.ptr[0].via.array;
    EXPECT_EQ(event.ptr[0].as<int64_t>(), 1577836800123);
    EXPECT_EQ(event.ptr[5].via.map.ptr[0].key.as<std::string>(), "time_override");
}

TEST(AnalyticsParameterCheckTest, MessagesTable) {
    const std::string pairs =
        "Parameters argument to tracking methods must specify pairs of values, where the first member of each pair is "
        "a string key for a property name and the second member of each pair is a primitive.";
    const TrackArgs odd{"a"};
    const TrackArgs nullKey{"a", 1, std::monostate{}, 2};
    const TrackArgs intKey{"a", 1, 7, 2};
    const TrackArgs badValue{"a", TrackArg::Unsupported("Vector3(1, 2, 3)")};
    const TrackArgs byteValue{"a", 1, "b", uint8_t{7}};
    const TrackArgs fine{"a", std::monostate{}, "e", EnumParameter{"High"}, "u", uint64_t{1},
                         "s", int16_t{-2}, "us", uint16_t{2}, "f", 1.5f, "d", 2.5, "t", true};
    const struct {
        const TrackArgs* Args;
        std::string Message;
    } cases[] = {
        {nullptr, "Parameters argument to tracking methods cannot be null - simply omit it if you have no parameters, "
                  "but don't use null"},
        {&odd, pairs},
        {&nullKey, "The 2th parameter in this analytics tracking call is null. " + pairs + " The string key cannot be null."},
        {&intKey, "The 2th parameter with key: 7 in this analytics tracking call is not a string. " + pairs},
        {&badValue, "The 0th parameter with key: a and value: Vector3(1, 2, 3) in this analytics tracking call is not "
                    "of a supported Type. " + pairs},
        {&byteValue, "The 2th parameter with key: b and value: 7 in this analytics tracking call is not of a "
                     "supported Type. " + pairs},
        {&fine, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        try {
            AnalyticsService::CheckParameters(c.Args);
            EXPECT_EQ(c.Message, "");
        } catch (const AnalyticsArgumentError& e) {
            EXPECT_EQ(e.what(), c.Message);
            EXPECT_EQ(e.ParamName, "parameters");
        }
    }
}

TEST(AnalyticsHeadersTest, TheKeyAndStrictModeDecideTheCollectorHeaders) {
    using Headers = std::map<std::string, std::string>;
    const Headers base{{"Accept", "application/x-msgpack"}, {"Content-Type", "application/x-msgpack"}};
    Headers keyed = base;
    keyed["x-talvion-varnex-auth"] = "k1";
    Headers strict = keyed;
    strict["X-Varnex-Strict-Mode"] = "true";
    const struct {
        std::string Key;
        bool Strict;
        Headers Expected;
    } cases[] = {
        {"k1", false, keyed},
        {"k1", true, strict},
        {"", true, base},  // without a key nothing of the collector's is sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key + (c.Strict ? " strict" : ""));
        AnalyticsService service({}, nullptr, c.Key, AnalyticsBuildType::Production, c.Strict);
        EXPECT_EQ(service.Headers(), c.Expected);
    }
}

TEST(AnalyticsUsedBytesTest, NoPlatformOfThisClientReportsItsMemoryUse) {
    try {
        (void)AnalyticsService::GetUsedBytes();
        ADD_FAILURE() << "expected the not-implemented error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GetUsedBytes not implemented for this platform");
    }
}

TEST_F(ServiceTest, APayloadOfTheSizeLimitIsPostedAndOneByteMoreIsDeletedUnsent) {
    Service->SetDeviceToken("t");
    Repo->Put("limit", Bytes(102400, 0xC0));
    Repo->Put("over", Bytes(102401, 0xC0));
    Service->FlushPersistedBatches();
    EXPECT_TRUE(Service->IsFlushing());
    Settle();
    EXPECT_FALSE(Service->IsFlushing());
    ASSERT_EQ(Posts.size(), 1u);
    EXPECT_EQ(Posts[0].Body.size(), 102400u);
    EXPECT_TRUE(Repo->Stored.empty());
}

TEST_F(ServiceTest, RefusalsAreFinalAfterOnePostAndOtherErrorsKeepTheBatchForTheNextResume) {
    for (const char* refusal : {"401 Unauthorized", "400 Bad Request", "413 Payload Too Large", "504 Gateway Timeout"}) {
        SCOPED_TRACE(refusal);
        Posts.clear();
        Replies = {refusal};
        Repo->Put("b", Bytes{0x90});
        Service->SetDeviceToken("t");
        Service->FlushPersistedBatches();
        Settle();
        EXPECT_EQ(Posts.size(), 1u);
        EXPECT_TRUE(Repo->Stored.empty());
    }
    Posts.clear();
    Replies = {"Couldn't connect to server"};
    Repo->Put("b", Bytes{0x90});
    Service->FlushPersistedBatches();
    Settle();
    ASSERT_EQ(Posts.size(), 4u);
    for (size_t i = 1; i < Posts.size(); ++i) EXPECT_DOUBLE_EQ(Posts[i].At - Posts[i - 1].At, 0.25);
    EXPECT_EQ(Repo->Stored.count("b"), 1u);  // not lost
    EXPECT_EQ(Service->NumInFlight(), 0);

    Posts.clear();
    Replies = {""};
    Service->HandleApplicationPaused(false);  // resume
    Settle();
    EXPECT_EQ(Posts.size(), 1u);
    EXPECT_TRUE(Repo->Stored.empty());
}

TEST_F(ServiceTest, OfflineKeepsBatchesStoredAndPauseWithoutATokenDoesNothing) {
    Track("x");
    Service->HandleApplicationPaused(true);
    Settle();
    EXPECT_TRUE(Posts.empty());
    EXPECT_EQ(Service->NumPendingEvents(), 1);

    Service->SetDeviceToken("t");
    Reachable = false;
    Service->HandleApplicationPaused(true);
    Settle();
    EXPECT_TRUE(Posts.empty());
    EXPECT_EQ(Repo->Stored.size(), 1u);

    Reachable = true;
    Service->ForceOffline = true;
    Service->HandleApplicationPaused(false);
    Settle();
    EXPECT_TRUE(Posts.empty());
    EXPECT_EQ(Repo->Stored.size(), 1u);

    Service->ForceOffline = false;
    Service->HandleApplicationPaused(false);
    Settle();
    EXPECT_EQ(Posts.size(), 1u);
    EXPECT_TRUE(Repo->Stored.empty());
}

TEST_F(ServiceTest, RegainingConnectivityFlushesOnlyThePendingEvents) {
    Service->SetDeviceToken("t");
    Reachable = false;
    Service->ReportReachability(false);
    Track("stored");
    Service->Flush();
    Settle();
    ASSERT_EQ(Repo->Stored.size(), 1u);
    Track("pending");
    Reachable = true;
    Service->ReportReachability(true);
    Settle();
    ASSERT_EQ(Posts.size(), 1u);
    auto handle = Decode(Posts[0].Body);
    EXPECT_EQ(handle.get().via.array.ptr[4].via.array.ptr[0].via.array.ptr[3].as<std::string>(), "pending");
    EXPECT_EQ(Repo->Stored.size(), 1u);  // waits for the next resume
    Service->ReportReachability(true);   // no change: nothing
    Settle();
    EXPECT_EQ(Posts.size(), 1u);
}

TEST_F(ServiceTest, AStoredBatchThatCannotBeReadIsRemovedUnsent) {
    Service->SetDeviceToken("t");
    Repo->Order.push_back("unreadable");  // listed, but Get finds no bytes
    Repo->Put("fine", Bytes{0x90});
    Service->FlushPersistedBatches();
    Settle();
    EXPECT_EQ(Posts.size(), 1u);
    EXPECT_TRUE(Repo->Order.empty());
}

TEST_F(ServiceTest, AFlushAndAStoredBatchFlushMeetingPostTheBatchOnce) {
    Service->SetDeviceToken("t");
    Track("x");
    Service->Flush();
    Service->FlushPersistedBatches();  // lists the batch the flush just stored
    Settle();
    EXPECT_EQ(Posts.size(), 1u);
    EXPECT_TRUE(Repo->Stored.empty());
}

TEST_F(ServiceTest, ABatchTheRepositoryRefusedStaysInMemoryUntilItCanBeStored) {
    Service->SetDeviceToken("t");
    Repo->Full = true;
    Replies = {"Couldn't connect to server"};
    Track("x");
    Service->Flush();
    Settle();
    EXPECT_EQ(Posts.size(), 4u);  // posted from memory
    EXPECT_EQ(Service->NumUnstoredBatches(), 1u);

    Repo->Full = false;
    Reachable = false;
    Service->FlushPersistedBatches();
    Settle();
    EXPECT_EQ(Service->NumUnstoredBatches(), 0u);
    ASSERT_EQ(Repo->Stored.size(), 1u);

    Reachable = true;
    Replies = {""};
    Posts.clear();
    Service->FlushPersistedBatches();
    Settle();
    ASSERT_EQ(Posts.size(), 1u);
    EXPECT_EQ(Decode(Posts[0].Body).get().via.array.ptr[2].as<int>(), 1);
    EXPECT_TRUE(Repo->Stored.empty());
}

TEST_F(ServiceTest, WithoutATokenThePendingBatchKeepsAtMostFiveThousandDroppingLowFirst) {
    Service->TrackEvent(AnalyticsEventType::Game, "important", AnalyticsEventPriority::High, TrackArgs{});
    for (int i = 0; i < 5100; ++i) Track("low", {"i", i});
    EXPECT_EQ(Service->NumPendingEvents(), 5000);
    Service->SetDeviceToken("t");
    Service->Flush();
    Settle();
    ASSERT_EQ(Posts.size(), 1u);
    auto handle = Decode(Posts[0].Body);
    const auto& events = handle.get().via.array.ptr[4].via.array;
    ASSERT_EQ(events.size, 5000u);
    EXPECT_EQ(events.ptr[0].via.array.ptr[3].as<std::string>(), "important");
    // The oldest low events went: the first low one left is number 101.
    EXPECT_EQ(events.ptr[1].via.array.ptr[5].via.map.ptr[0].val.as<int>(), 101);
}

}  // namespace
}  // namespace Talvion
