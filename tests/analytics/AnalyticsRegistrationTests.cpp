#include <gtest/gtest.h>

#include <deque>
#include <map>

#include <msgpack.hpp>

#include "tests/analytics/TrackingFixture.h"

namespace Talvion {
namespace {

using Bytes = std::vector<uint8_t>;
using Testing::KeepingRepository;
using Testing::MapPreferences;

Bytes Pack(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    write(packer);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// A RegisterResponse as a map of member names (msgpack-cxx's own writer).
Bytes TokenReply(const std::string& token) {
    return Pack([&](auto& p) {
        p.pack_map(2);
        p.pack(std::string("Success"));
        p.pack(true);
        p.pack(std::string("DeviceToken"));
        p.pack(token);
    });
}

// The registration's ports on a clock the test moves.
class RegistrationTest : public ::testing::Test {
protected:
    RegistrationTest() { Make(); }

    void Make() {
        Posts.clear();
        Announced.clear();
        Ended = 0;
        _timers.clear();
        AnalyticsPorts ports;
        ports.NowUnixMilliseconds = [] { return int64_t{1700000000000}; };
        ports.ScheduleBackgroundWork = [](std::function<void()> job) { job(); };
        ports.ExecuteInMainThread = [](std::function<void()> step) { step(); };
        ports.After = [this](double s, std::function<void()> fn) { _timers.emplace(Now + s, std::move(fn)); };
        ports.InternetReachable = [this] { return Reachable; };
        ports.PostEvents = [this](const Bytes&, const std::map<std::string, std::string>&,
                                  std::function<void(const PostReply&)> done) {
            ++EventPosts;
            done(PostReply{});
        };
        ports.Preferences = Prefs;
        ports.DeviceFacts = [this] { return Facts; };
        ports.PostRegistration = [this](const Bytes& body, const std::map<std::string, std::string>& headers,
                                        std::function<void(const RegisterReply&)> done) {
            Posts.push_back({Now, body});
            EXPECT_EQ(headers.at("x-talvion-varnex-auth"), "k");
            RegisterReply reply = Replies.empty() ? RegisterReply{"500 Internal Server Error", 500, {}} : Replies.front();
            if (!Replies.empty()) Replies.pop_front();
            done(reply);
        };
        ports.PopulateRegistrationProperties = [this](RegistrationProperties& map, std::function<void()> done) {
            AnalyticsService::AddAndroidRegistrationProperties(map, Android, AdId);
            done();
        };
        Repo = std::make_shared<KeepingRepository>();
        Service = std::make_unique<AnalyticsService>(ports, Repo, "k", AnalyticsBuildType::Debug);
        Service->OnDeviceTokenReceived = [this](const std::string& t) { Announced.push_back(t); };
    }

    // Runs the timers until `seconds` have passed.
    void RunFor(double seconds) {
        const double until = Now + seconds;
        while (!_timers.empty() && _timers.begin()->first <= until) {
            auto it = _timers.begin();
            Now = it->first;
            auto fn = std::move(it->second);
            _timers.erase(it);
            fn();
        }
        Now = until;
    }

    void StartDeviceToken() {
        Service->GetDeviceToken([this] { ++Ended; });
    }

    struct Sent {
        double At;
        Bytes Body;
    };
    double Now = 0;
    bool Reachable = true;
    int Ended = 0;
    int EventPosts = 0;
    std::vector<Sent> Posts;
    std::deque<RegisterReply> Replies;
    std::vector<std::string> Announced;
    AnalyticsDeviceFacts Facts{"com.dice.game", "1.2.3", "Android 14", "Pixel", "en_US", "Acme GPU9",
                               8, 2400, 7800, 1024, true, std::nullopt};
    AndroidDeviceFacts Android{"", "SER123456", "aid98765", "02:00:00:00:00:00", "1234"};
    std::string AdId = "gaid-0001-abcd";
    std::shared_ptr<MapPreferences> Prefs = std::make_shared<MapPreferences>();
    std::shared_ptr<KeepingRepository> Repo;
    std::unique_ptr<AnalyticsService> Service;

private:
    std::multimap<double, std::function<void()>> _timers;
};

std::vector<std::pair<std::string, std::string>> DecodedMap(const Bytes& body) {
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
    const auto& map = handle.get().via.map;
    std::vector<std::pair<std::string, std::string>> entries;
    for (uint32_t i = 0; i < map.size; ++i)
        entries.emplace_back(map.ptr[i].key.as<std::string>(), map.ptr[i].val.as<std::string>());
    return entries;
}

TEST_F(RegistrationTest, TheAndroidMapKeepsTheBaseOrderAndAddsOnlyKnownIds) {
    struct Row {
        std::string Imei, AdId;
        std::vector<std::string> Tail;
    };
    const std::vector<std::string> base = {"sys.platform", "sys.store", "sys.client_generated_id", "sys.sdk_version",
                                           "sys.bundle", "sys.app_version", "sys.os_version", "sys.model",
                                           "sys.locale", "sys.build"};
    for (const Row& r : {Row{"", "none", {"sys.serial", "sys.android_id", "sys.mac_address"}},
                         Row{"356938035643809", "gaid-1",
                             {"sys.imei", "sys.serial", "sys.android_id", "sys.mac_address", "sys.google_advertising_id"}},
                         Row{"", "", {"sys.serial", "sys.android_id", "sys.mac_address"}}}) {
        SCOPED_TRACE(r.AdId);
        Make();
        Android.IMEI = r.Imei;
        AdId = r.AdId;
        Replies = {{"", 200, TokenReply("tok")}};
        StartDeviceToken();
        ASSERT_EQ(Posts.size(), 1u);
        const auto entries = DecodedMap(Posts[0].Body);
        std::vector<std::string> keys, expected = base;
        for (const auto& [k, v] : entries) keys.push_back(k);
        expected.insert(expected.end(), r.Tail.begin(), r.Tail.end());
        EXPECT_EQ(keys, expected);
        std::map<std::string, std::string> values(entries.begin(), entries.end());
        EXPECT_EQ(values["sys.platform"], "android");
        EXPECT_EQ(values["sys.store"], "Google");
        EXPECT_EQ(values["sys.sdk_version"], "2.11.0");
        EXPECT_EQ(values["sys.build"], "Debug");
        EXPECT_EQ(values["sys.bundle"], "com.dice.game");
        EXPECT_EQ(values["sys.client_generated_id"], Prefs->Strings.at("Talvion.Analytics.ClientGeneratedId"));
    }
}

TEST_F(RegistrationTest, AFirstRunRetriesOneSecondAfterAFailureUntilItHasAToken) {
    Replies = {{"500 Internal Server Error", 500, {}},
               {"", 200, Pack([](auto& p) { p.pack(std::string("not a record")); })},  // success, unreadable
               {"", 200, TokenReply("tok-1")}};
    Service->TrackEvent(AnalyticsEventType::Game, std::string("waiting"), AnalyticsEventPriority::Low, TrackArgs{});
    StartDeviceToken();
    RunFor(10);
    ASSERT_EQ(Posts.size(), 3u);
    EXPECT_DOUBLE_EQ(Posts[1].At, 1.0);
    EXPECT_DOUBLE_EQ(Posts[2].At, 2.0);
    EXPECT_EQ(Service->DeviceToken(), "tok-1");
    EXPECT_EQ(Prefs->Strings.at("Talvion.Analytics.DeviceToken"), "tok-1");
    EXPECT_EQ(Announced, std::vector<std::string>{"tok-1"});
    EXPECT_EQ(Ended, 1);
    EXPECT_EQ(EventPosts, 1);  // the token flushed the waiting event
    // The reply as an array of members reads as well.
    Make();
    Replies = {{"", 200, Pack([](auto& p) {
                    p.pack_array(4);
                    p.pack(true);
                    p.pack_nil();
                    p.pack(std::string("tok-2"));
                    p.pack(std::string("gaid"));
                })}};
    StartDeviceToken();
    EXPECT_EQ(Service->DeviceToken(), "tok-2");
}

TEST_F(RegistrationTest, RefusalsEndTheRegistrationAfterOnePost) {
    for (long status : {401L, 400L}) {
        SCOPED_TRACE(status);
        Make();
        Ended = 0;
        Replies = {{std::to_string(status) + " refused", status,
                    Pack([](auto& p) {
                        p.pack_array(2);
                        p.pack(false);
                        p.pack(std::string("bad key"));
                    })}};
        StartDeviceToken();
        RunFor(30);
        EXPECT_EQ(Posts.size(), 1u);
        EXPECT_EQ(Ended, 1);
        EXPECT_FALSE(Service->DeviceToken());
        EXPECT_TRUE(Announced.empty());
        Posts.clear();
    }
}

TEST_F(RegistrationTest, AStoredTokenIsUsedAtOnceAndAnnouncedOnlyThen) {
    Prefs->Strings["Talvion.Analytics.DeviceToken"] = "stored";
    Reachable = false;
    StartDeviceToken();
    EXPECT_EQ(Service->DeviceToken(), "stored");
    EXPECT_EQ(Announced, std::vector<std::string>{"stored"});
    EXPECT_EQ(Ended, 0);
    RunFor(5);
    EXPECT_TRUE(Posts.empty());  // offline: no attempt in this run
    EXPECT_EQ(Ended, 1);

    // Online, a new token replaces it without a second announcement; a
    // failure ends the one attempt.
    for (auto reply : {RegisterReply{"", 200, TokenReply("fresh")}, RegisterReply{"503 Service Unavailable", 503, {}}}) {
        Make();
        Announced.clear();
        Reachable = true;
        Prefs->Strings["Talvion.Analytics.DeviceToken"] = "stored";
        Replies = {reply};
        StartDeviceToken();
        RunFor(10);
        EXPECT_EQ(Posts.size(), 1u);
        EXPECT_EQ(Announced, std::vector<std::string>{"stored"});
        EXPECT_EQ(Service->DeviceToken(), reply.ErrorText.empty() ? "fresh" : "stored");
        EXPECT_EQ(Prefs->Strings.at("Talvion.Analytics.DeviceToken"), *Service->DeviceToken());
        Posts.clear();
    }
}

TEST_F(RegistrationTest, OfflineWithoutATokenTriesAgainEverySixSeconds) {
    Reachable = false;
    StartDeviceToken();
    RunFor(11.5);
    EXPECT_TRUE(Posts.empty());
    Reachable = true;
    Replies = {{"", 200, TokenReply("t")}};
    RunFor(1);  // the attempt at 12 s
    ASSERT_EQ(Posts.size(), 1u);
    EXPECT_DOUBLE_EQ(Posts[0].At, 12.0);
}

TEST_F(RegistrationTest, TheLogLineMasksIdentifiers) {
    auto map = Service->BuildDefaultRegistrationProperties();
    AnalyticsService::AddAndroidRegistrationProperties(map, {"356938035643809", "SER123456", "aid98765", "02:00:00:00:ab:cd", ""},
                                                       "38400000-8cf0-11bd-b23e-10b96e40000d");
    const std::string text = AnalyticsService::RegistrationLogText(map);
    EXPECT_EQ(text.rfind("Registering with:\nsys.platform=android\nsys.store=Google\n", 0), 0u);
    for (const char* secret : {"356938035643809", "SER123456", "aid98765", "02:00:00:00:ab:cd",
                               "38400000-8cf0-11bd-b23e-10b96e40000d", Service->ClientGeneratedId().c_str()})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("sys.imei=***********3809\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sys.model=Pixel\nsys.locale=en_US\nsys.build=Debug\n"), std::string::npos);
}

TEST_F(RegistrationTest, ClientGeneratedIdIsStoredOnceAndUninstallForgetsThePreferences) {
    Prefs->Strings["Talvion.Analytics.ClientGeneratedId"] = "from-before";
    EXPECT_EQ(Service->ClientGeneratedId(), "from-before");
    Make();
    Prefs->Strings.clear();
    const std::string id = Service->ClientGeneratedId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Prefs->Strings.at("Talvion.Analytics.ClientGeneratedId"), id);

    Prefs->Strings["Talvion.Analytics.DeviceToken"] = "t";
    Prefs->Strings["Talvion.Analytics.sys.locale"] = "en_US";
    Prefs->Strings["Talvion.Analytics.sys.serial"] = "SER";  // not among the removed keys
    Prefs->Strings["Talvion.Editor.AdId"] = "a";
    Prefs->Ints["Talvion.Analytics.InstallTracked"] = 1;
    StartDeviceToken();
    Service->Uninstall();
    EXPECT_EQ(Prefs->Strings, (std::map<std::string, std::string>{{"Talvion.Analytics.sys.serial", "SER"}}));
    EXPECT_TRUE(Prefs->Ints.empty());
    EXPECT_EQ(Service->ClientGeneratedId(), id);  // memory keeps both
    EXPECT_EQ(Service->DeviceToken(), "t");
}

TEST_F(RegistrationTest, StandardPropertiesAreSentWhenChangedAndCountsEveryTime) {
    Service->SetDeviceToken("t");
    auto sent = [&] {
        Service->Flush();
        std::map<std::string, ParameterValue> props;
        for (auto& batch : Repo->Batches)
            for (auto& e : batch.Events)
                if (e.Name) props[*e.Name] = e.Parameters.Find(*e.Name) ? *e.Parameters.Find(*e.Name) : ParameterValue{};
        Repo->Batches.clear();
        return props;
    };
    Facts.AdsSdkVersion = "9.1";
    Service->TrackStandardProperties(Facts);
    Service->TrackAndroidProperties(Android);
    auto first = sent();
    EXPECT_EQ(first.size(), 15u);  // everything but the unknown IMEI
    EXPECT_EQ(std::get<int32_t>(first.at("sys.android_version_code")), 1234);
    EXPECT_EQ(std::get<int32_t>(first.at("sys.processor_count")), 8);
    EXPECT_EQ(std::get<bool>(first.at("sys.push_enabled")), true);
    EXPECT_EQ(std::get<std::string>(first.at("sys.gpu_name")), "Acme GPU9");

    // The next start-up: only the changed texts and the counts.
    Android.AppBuildNumber = "12a";
    Facts.Locale = "de_DE";
    Service->TrackStandardProperties(Facts);
    Service->TrackAndroidProperties(Android);
    auto second = sent();
    std::vector<std::string> names;
    for (auto& [k, v] : second) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"sys.android_version_code", "sys.graphics_memory", "sys.locale",
                                               "sys.processor_count", "sys.processor_frequency_mhz",
                                               "sys.push_enabled", "sys.system_memory"}));
    EXPECT_EQ(std::get<std::string>(second.at("sys.android_version_code")), "12a");
    EXPECT_EQ(Prefs->Strings.at("Talvion.Analytics.sys.android_version_code"), "12a");
}

}  // namespace
}  // namespace Talvion
