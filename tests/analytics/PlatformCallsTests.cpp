// The platform object's tracking and profile calls: what reaches analytics,
// and what the experiment service, attribution, the help desk, the segments
// and the error reporters receive.
#include <gtest/gtest.h>

#include <functional>

#include "analytics/PerformanceReporting.h"
#include "analytics/PlatformCalls.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlatformServiceSteps.h"
#include "tests/analytics/PlatformServicesFixture.h"
#include "tests/analytics/TrackingFixture.h"

namespace Talvion::Testing {
namespace {

// Puts a real PlatformCalls between the started platform and a real AnalyticsService whose ports
// are stubs, so each test can make a call and then look at both the fake SDKs and the stored event
// batches.
class PlatformCallsTest : public PlatformServicesFixture {
protected:
    void SetUp() override {
        ResetPlatformServicesForTests();
        // The fake has to be in place before the service steps are registered and the platform
        // starts, so that calls made during the start reach it.
        Sdk::CrashSdk::Install(crash);
        RegisterPlatformServiceSteps();
        auto fields = AllConfigFields();
        fields["HockeyAppIdAndroid"] = "";
        fields["HockeyAppIdiOS"] = "";
        Start(fields);
        AnalyticsPorts ports;
        ports.NowUnixMilliseconds = [] { return int64_t{1700000000000}; };
        // Background work and main-thread steps run inside the call that schedules them, so a
        // Flush has finished storing its batch when it returns. Flushed relies on this.
        ports.ScheduleBackgroundWork = [](std::function<void()> job) { job(); };
        ports.ExecuteInMainThread = [](std::function<void()> step) { step(); };
        // Delayed work is dropped, so nothing timed runs in the middle of a test.
        ports.After = [](double, std::function<void()>) {};
        // With no network, events stay in the repository, where the tests read them; the posting
        // stub below never answers either.
        ports.InternetReachable = [] { return false; };
        ports.PostEvents = [](const std::vector<uint8_t>&, const std::map<std::string, std::string>&,
                              std::function<void(const PostReply&)>) {};
        ports.Preferences = std::make_shared<MapPreferences>();
        repo = std::make_shared<KeepingRepository>();
        service = std::make_unique<AnalyticsService>(ports, repo, "k", AnalyticsBuildType::Debug);
        service->SetDeviceToken("token");
        // PlatformCalls gets a function that returns the service, not the service itself. The
        // fixture keeps ownership, and the pointer is looked up when the function is called.
        calls = std::make_shared<PlatformCalls>(*platform, [this] { return service.get(); });
        platform->SetTracking(calls);
        // The texts all differ, so a tracked attribution event can be recognised by its token, as
        // the profile test does with "uid".
        AttributionWrapper::Config tokens{"app", "props", "uid", "rev", "login", "level"};
        AttributionWrapper::Instance().Initialize(&tokens);
    }
    void TearDown() override {
        ResetPlatformServicesForTests();
        // The installed crash SDK is shared state, so it is taken out again before the next test.
        Sdk::CrashSdk::Install(nullptr);
    }
    // Returns the events since the previous call and empties the repository. A test that needs
    // several looks at the same events must keep the result, because a second call would not
    // return them again.
    std::vector<Event> Flushed() {
        service->Flush();
        std::vector<Event> events;
        for (auto& batch : repo->Batches)
            for (auto& e : batch.Events) events.push_back(e);
        repo->Batches.clear();
        return events;
    }
    // Keeps the order in which the parameters are stored, so tests can check the order as well as
    // the names.
    static std::vector<std::string> Keys(const Event& e) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : e.Parameters) keys.push_back(k);
        return keys;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // An event that repeats an earlier one of its batch carries no name, so a placeholder
        // stands in its place and the list keeps its length.
        for (const Event& e : Flushed()) names.push_back(e.Name.value_or("<repeat>"));
        return names;
    }
    // Amounts are in hundredths of the currency. A local amount of 0 stands for no local price,
    // even though a currency is still passed.
    void Pay(bool success, int amountLocal, int amountUs, const char* currency = "EUR") {
        calls->TrackPayment(success, success ? "" : "declined", amountLocal, amountUs, currency, std::string("Gems"), "sp",
                            "sku.gems", "gems", "pay-1", "store", std::nullopt);
    }
    std::shared_ptr<Sdk::CrashSdk> crash = std::make_shared<Sdk::CrashSdk>();
    std::shared_ptr<KeepingRepository> repo;
    std::unique_ptr<AnalyticsService> service;
    std::shared_ptr<PlatformCalls> calls;
};

TEST_F(PlatformCallsTest, SuccessfulPaymentsAddUpAndReachAttributionInTheRightCurrency) {
    Pay(true, 0, 100);
    Pay(true, 0, 250);
    // The stored total adds up the US amounts: 100 + 250.
    EXPECT_EQ(world.GetPrefs().GetInt(TalvionPlatform::TotalPaymentsPrefKey), 350);
    // With a local amount, attribution gets 3.99 EUR, while the stored total still grows by the US
    // amount: 350 + 499 = 849.
    Pay(true, 399, 499);
    Pay(false, 0, 999);  // a failed payment reaches analytics only
    EXPECT_EQ(world.GetPrefs().GetInt(TalvionPlatform::TotalPaymentsPrefKey), 849);
    std::vector<std::pair<double, std::string>> revenue;
    // Attribution events without revenue are skipped, so the list holds payments and leaves out
    // other tracked events.
    for (const auto& event : attributionSdk->Tracked)
        if (event.Revenue) revenue.push_back(*event.Revenue);
    // The first two payments pass "EUR" too, but their local amount is 0, so the US amount goes
    // out in dollars: 100 becomes 1.0 USD.
    EXPECT_EQ(revenue, (std::vector<std::pair<double, std::string>>{{1.0, "USD"}, {2.5, "USD"}, {3.99, "EUR"}}));
    // All four payments, the failed one included.
    EXPECT_EQ(Flushed().size(), 4u);
}

// A text the payment does not have reaches the collector as nil, not as an
// empty text that reads as a value.
TEST_F(PlatformCallsTest, APaymentsMissingTextsTravelAsNil) {
    calls->TrackPayment(true, std::nullopt, 0, 499, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    calls->TrackPayment(false, std::string("declined"), 459, 499, std::string("EUR"), std::string("sale"),
                        std::string("sp"), std::string("sku.gems"), std::string("gems"), std::string("pay-1"),
                        std::string("store"), std::nullopt);
    // Flushed once for both payments, so they share a batch and the second can refer to the first.
    const std::vector<Event> events = Flushed();
    ASSERT_EQ(events.size(), 2u);
    const Event& missing = events[0];
    const Event& given = events[1];
    ASSERT_EQ(missing.Name, std::optional<std::string>("sys.payment"));
    // The second repeats the first: its name is gone, every parameter differs.
    ASSERT_EQ(given.DupeIndex, 0);
    const std::pair<const char*, const char*> rows[] = {
        {"error", "declined"},         {"local_currency_type", "EUR"}, {"special", "sale"},
        {"special_id", "sp"},          {"store_sku", "sku.gems"},      {"game_sku", "gems"},
        {"payment_id", "pay-1"},       {"context", "store"},
    };
    for (const auto& [key, text] : rows) {
        SCOPED_TRACE(key);
        const ParameterValue* none = missing.Parameters.Find(key);
        // Find returns null for a key that was left out. Asking for a pointer first and an empty
        // variant second tells a parameter sent as nil from one not sent.
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(*none));
        const ParameterValue* value = given.Parameters.Find(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, ParameterValue(std::string(text)));
    }
}

TEST_F(PlatformCallsTest, AnEmptyLoginTypeIsRefused) {
    calls->TrackLogin("");
    EXPECT_TRUE(LoggedAnywhere("Login Type can not be null or empty"));
    calls->TrackLogin("email");
    // Exactly one event: the refused call stopped before attribution, and the valid one went
    // through.
    ASSERT_EQ(attributionSdk->Tracked.size(), 1u);
    EXPECT_EQ(attributionSdk->Tracked[0].Parameter("login_type"), "email");
    EXPECT_TRUE(Flushed().empty());  // no analytics event for a login
}

TEST_F(PlatformCallsTest, LevelUpsReportThePreviousStoredLevel) {
    calls->TrackLevelUp("4", std::nullopt);
    calls->TrackLevelUp("5", std::nullopt);
    // Refused with the log line checked below. It neither replaces the stored "5" nor sends a
    // third attribution event.
    calls->TrackLevelUp("", std::nullopt);
    EXPECT_EQ(platform->PersistedPlayerLevel(), "5");
    ASSERT_EQ(attributionSdk->Tracked.size(), 2u);
    // The previous level is read before the new one is stored; in the other order this would
    // report "5".
    EXPECT_EQ(attributionSdk->Tracked[1].Parameter("prev_level"), "4");
    EXPECT_EQ(attributionSdk->Tracked[1].Parameter("new_level"), "5");
    EXPECT_TRUE(LoggedAnywhere("Level can not be null or empty"));
}

TEST_F(PlatformCallsTest, SetProfileUserIdReachesEveryService) {
    // The experiments need both a device token and a user id, so the token is given first and the
    // id then completes the pair.
    platform->ReceiveDeviceToken("tok-1");
    calls->SetProfileUserId("user-7", false);
    EXPECT_EQ(world.GetPrefs().GetString(TalvionPlatform::UserIdPrefKey), "user-7");
    platform->GetHelpManager()->UpdateHelpshiftMetadata();
    ASSERT_NE(attributionSdk->Tracked.size(), 0u);
    EXPECT_EQ(attributionSdk->Tracked.back().Token, "uid");
    EXPECT_EQ(world.GetPrefs().GetString(ExperimentService::UserIdPrefsKey), "user-7");
    EXPECT_EQ(sdk->CallsOf("Start").size(), 1u);  // the token and now the id: the experiments start
    bool tab = false;
    // The crash SDK may have received other tab entries during the start, so the test looks for
    // the matching one and not at a fixed position.
    for (const auto& call : crash->CallsOf("AddToTab"))
        if (call.Args == AnyValue{"user", "userId", "user-7"}) tab = true;
    EXPECT_TRUE(tab);
    auto events = Flushed();
    ASSERT_FALSE(events.empty());
}

TEST_F(PlatformCallsTest, TheSixArgumentGameTransactionHasTenEntries) {
    calls->TrackGameTransaction("buy", "a chest", "tx-1", "chest", 2, std::nullopt);
    calls->TrackGameTransaction("buy", "a chest", "tx-2", "chest", 2, TrackArgs{"a", 1});
    auto events = Flushed();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "sys.game_transaction");
    // The service keeps parameter names in lower case.
    EXPECT_EQ(Keys(events[0]), (std::vector<std::string>{"transactiontype", "transactiondescription", "transactionid",
                                                         "itemid", "quantity"}));
    // The caller's extra entries come before the fixed five.
    EXPECT_EQ(Keys(events[1]).front(), "a");
}

// The profile calls that rewrite their value on the way: the store's name in
// lower case, the gender's name, the location with six decimals and groups.
TEST_F(PlatformCallsTest, ProfileValuesAreWrittenInTheAnalyticsForm) {
    // The call to make, and the name and value of each event it must send, in order.
    struct Case {
        std::function<void()> call;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    const std::vector<Case> cases = {
        {[this] { calls->SetProfileStore(Store::Google); }, {{"sys.store", "google"}}},
        {[this] { calls->SetProfileStore(Store::Amazon); }, {{"sys.store", "amazon"}}},
        {[this] { calls->SetProfileStore(std::string("AppLE")); }, {{"sys.store", "apple"}}},
        {[this] { calls->SetProfileGender(Gender::Female); }, {{"sys.gender", "Female"}}},
        {[this] { calls->SetProfileLocation(1234.5, -0.25, 10); }, {{"sys.lat", "1,234.500000"}, {"sys.lng", "-0.250000"}}},
    };
    // Each case is flushed on its own, so its list holds the events of that one call. The location
    // sends two, latitude and longitude, and its third argument adds none.
    for (const Case& c : cases) {
        c.call();
        std::vector<std::pair<std::string, std::string>> sent;
        for (const Event& e : Flushed()) {
            const std::string name = e.Name.value_or("");
            // A profile event carries its value in a parameter named like the event itself.
            const ParameterValue* value = e.Parameters.Find(name);
            // A missing value or one that is not text becomes "?", which matches no expected
            // value, so the case fails without an exception.
            sent.emplace_back(name, value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "?");
        }
        EXPECT_EQ(sent, c.sent);
    }
}

// A registration with an error reaches analytics only: the stored e-mail stays.
TEST_F(PlatformCallsTest, OnlyARegistrationWithoutAnErrorKeepsTheEmail) {
    calls->TrackRegistration("new@b.c", "email", "taken", true, std::nullopt);
    EXPECT_EQ(world.GetPrefs().GetString(TalvionPlatform::EmailPrefKey), "");
    // Names also empties the repository, so the first registration is gone before the second one
    // is made.
    EXPECT_EQ(Names(), std::vector<std::string>{"sys.registration"});
    // An empty error text counts as no error, and now the e-mail is stored.
    calls->TrackRegistration("new@b.c", "email", "", true, std::nullopt);
    EXPECT_EQ(world.GetPrefs().GetString(TalvionPlatform::EmailPrefKey), "new@b.c");
}

TEST_F(PlatformCallsTest, CustomPropertyValuesOfTheSixKindsAreAccepted) {
    struct Case {
        // The value's kind, used to name the failing row.
        const char* name;
        TrackArg value;
        bool valid;
    };
    // The accepted kinds are text, 32-bit and 64-bit integers, float, double and bool. The long
    // value, 1 shifted by 40, does not fit in 32 bits. A 16-bit integer is refused although it
    // would fit in a wider one.
    const std::vector<Case> cases = {
        {"text", std::string("x"), true}, {"int", int32_t{3}, true},   {"float", 1.5f, true},
        {"flag", true, true},             {"long", int64_t{1} << 40, true}, {"double", 3.5, true},
        {"null", TrackArg(), false},      {"short", int16_t{2}, false}, {"date", TrackArg::Unsupported("2026-12-28"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformCalls::IsValidDevicePropertyValue(c.value), c.valid) << c.name;
    calls->SetProfileCustomProperty("when", TrackArg::Unsupported("2026-12-28"), true);
    EXPECT_TRUE(LoggedAnywhere("Unsupported value in SetProfileCustomProperty. Use a string, int, float or bool."));
    // The refused value must stop before the experiments too, not just produce a log line.
    EXPECT_FALSE(experiments->UserAttributes().contains("when"));
    calls->SetProfileCustomProperty("ratio", 3.5, true);
    EXPECT_EQ(experiments->UserAttributes()["ratio"], 3.5);
}

TEST_F(PlatformCallsTest, MapExtrasAreFlattenedInOrderAndMarketingEventsReachExperiments) {
    // The entries keep the order in which they were written, b before a, and are not sorted by
    // key.
    EXPECT_EQ(ToJsonArray(Flatten(AnyValue{{"b", 1}, {"a", "x"}})).dump(), R"(["b",1,"a","x"])");
    // A null map gives an empty list, so a call without extras needs no special case.
    EXPECT_TRUE(Flatten(AnyValue()).empty());
    // The last argument marks a marketing event: it goes to analytics like the others and to the
    // experiments as well.
    calls->TrackCustomEvent("turn_submitted", AnyValue{{"turn_number", 3}}, true);
    EXPECT_EQ(Names(), std::vector<std::string>{"turn_submitted"});
    EXPECT_EQ(experiments->NumPendingEvents(), 1u);  // held until the experiments service runs
}

TEST_F(PlatformCallsTest, TheTimerOperationsReachPerformanceReportingOnceItIsThere) {
    struct Timing {
        std::string Phase;
        float PhaseTime, TotalTime;
    };
    std::vector<Timing> timings;
    std::vector<float> installs;
    // The ports are process-wide, and two of the functions set here refer to local vectors, so
    // they must be cleared before the vectors go out of scope.
    PerformancePorts& ports = PerformancePorts::Current();
    ports.TrackInstallTime = [&](float d) { installs.push_back(d); };
    ports.TrackStartupTiming = [&](const std::string& phase, float pt, float tt, bool) { timings.push_back({phase, pt, tt}); };
    ports.LogWarning = [](const std::string&) {};
    // With an install time already recorded, StartInstallTimer(false) below would refuse to start.
    world.GetPrefs().DeleteKey(PerformanceReportingManager::INSTALL_TIME_KEY);

    calls->StartStartupTimer();  // no performance reporting yet: nothing, no fault
    calls->StopInstallTimer();
    // The two calls above must not create the component themselves.
    ASSERT_EQ(platform->GetComponent<PerformanceReportingManager>(), nullptr);
    // Added after the calls object was made, so PlatformCalls has to look for the component later
    // than its own construction.
    platform->GetGameObject().AddComponent<PerformanceReportingManager>();

    calls->StartInstallTimer(false);
    calls->StartStartupTimer();
    Frames(60);  // one second of game time
    calls->TrackStartupEvent("Login");
    Frames(30);
    // Stopped 30 frames, half a second, after the login: 1 + 0.5 gives the total of 1.5 seconds.
    calls->StopStartupTimer();
    calls->StopInstallTimer();
    ASSERT_EQ(timings.size(), 3u);
    EXPECT_EQ(timings[0].Phase, "START");
    EXPECT_EQ(timings[1].Phase, "Login");
    // The tolerance of 0.05 seconds is about three frames at 60 per second.
    EXPECT_NEAR(timings[1].PhaseTime, 1.0f, 0.05f);
    EXPECT_EQ(timings[2].Phase, "END");
    EXPECT_NEAR(timings[2].TotalTime, 1.5f, 0.05f);
    // One entry: the StopInstallTimer made before the component existed left nothing to report
    // later.
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_NEAR(installs[0], 1.5f, 0.05f);
    PerformancePorts::Current() = {};
}

}  // namespace
}  // namespace Talvion::Testing
