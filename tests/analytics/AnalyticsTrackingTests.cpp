/*
 * Drives the analytics service through its tracking calls and checks the events that come out:
 * type, priority, name, parameter order and values. The fixture-based tests share one service,
 * whose queued events are drained after a call, so one step does not see the events of the step
 * before. Make swaps in a service of another build type, which decides whether bad arguments are
 * refused. Later tests feed frame times to the client metrics sampler, check status codes and host
 * selection through static or free functions, and finally run flush jobs on a real second thread.
 */
#include <gtest/gtest.h>

#include <functional>

#include <msgpack.hpp>

#include "analytics/ClientMetricsSampler.h"
#include "engine/World.h"
#include "tests/analytics/TrackingFixture.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

using Testing::TrackingTest;

// A missing key and a value of another type both come back as a marker text, so a wrong event
// fails the comparison with a readable message instead of throwing from std::get.
std::string Str(const Event& e, const std::string& key) {
    const ParameterValue* v = e.Parameters.Find(key);
    if (!v || !std::holds_alternative<std::string>(*v)) return "<not text>";
    return std::get<std::string>(*v);
}

// Answers -1 for a missing or non-integer value, so it cannot be used to check a parameter whose
// expected value is -1.
int32_t Int(const Event& e, const std::string& key) {
    const ParameterValue* v = e.Parameters.Find(key);
    if (!v || !std::holds_alternative<int32_t>(*v)) return -1;
    return std::get<int32_t>(*v);
}

// Runs the device property calls through one table, since they differ in type, name and keys but
// all go out with High priority.
TEST_F(TrackingTest, DevicePropertyCallsTable) {
    // Keys lists the expected parameter names in order. It is empty for the calls that remove
    // something, where the event's type and name say it all.
    struct Row {
        std::function<void(AnalyticsService&)> Call;
        AnalyticsEventType Type;
        std::string Name;
        std::vector<std::string> Keys;
    };
    const std::vector<Row> rows = {
        {[](auto& s) { s.TrackAge(30); }, AnalyticsEventType::DeviceProperty, "sys.age", {"sys.age"}},
        {[](auto& s) { s.RemoveStore(); }, AnalyticsEventType::UnregisterDeviceProperty, "sys.store", {}},
        {[](auto& s) { s.TrackPushToken("p"); }, AnalyticsEventType::DeviceProperty, "sys.push_token", {"sys.push_token"}},
        {[](auto& s) { s.ClearDeviceProperties(); }, AnalyticsEventType::ClearDeviceProperties, "", {}},
        {[](auto& s) { s.AssignABTest("t", "v"); }, AnalyticsEventType::ABTest, "sys.ab_test", {"test_name", "variant"}},
        {[](auto& s) { s.ReportNetworkState(AnalyticsNetworkState::ViaLocalNetwork); },
         AnalyticsEventType::DeviceProperty, "sys.network_state", {"sys.network_state"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Call(*Service);
        // The event is taken inside the loop, so the next row starts with nothing queued and again
        // finds exactly its own event.
        const Event e = Only();
        EXPECT_EQ(e.EventType, static_cast<int32_t>(row.Type));
        EXPECT_EQ(e.Priority, static_cast<int32_t>(AnalyticsEventPriority::High));
        EXPECT_EQ(e.Name, row.Name);
        EXPECT_EQ(Keys(e), row.Keys);
    }
    // The age travels as text, the network state as its word.
    Service->TrackAge(30);
    EXPECT_EQ(Str(Only(), "sys.age"), "30");
    for (auto [state, word] : {std::pair{AnalyticsNetworkState::ViaCarrierData, "cell"},
                               std::pair{AnalyticsNetworkState::ViaLocalNetwork, "wifi"},
                               std::pair{AnalyticsNetworkState::NotReachable, "none"}}) {
        Service->ReportNetworkState(state);
        EXPECT_EQ(Str(Only(), "sys.network_state"), word);
    }
}

// Shows how the pairs of the caller and those of the call are merged, and what a null caller array
// does in each build.
TEST_F(TrackingTest, TheCallsOwnPairsFollowAndWinOverTheCallersPairs) {
    // "level" collides on purpose with a key that TrackLevelUp sets itself, and the capital in
    // "Extra" shows that keys are lower-cased on the way.
    const TrackArgs extras{"level", "9", "Extra", int32_t{1}};
    Service->TrackLevelUp("3", "4", &extras);
    const Event e = Only();
    EXPECT_EQ(e.Name, "sys.level_up");
    // An overwritten key keeps its first position: "level" stays in front, where the caller put
    // it, but holds the call's "4" and not the caller's "9". The key that is new,
    // "previous_level", is appended.
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"level", "extra", "previous_level"}));
    EXPECT_EQ(Str(e, "level"), "4");

    // A null caller array is refused in Debug by the calls that check it
    // first, and counts as none in production.
    EXPECT_THROW(Service->TrackLevelUp("3", "4", nullptr), AnalyticsArgumentError);
    Service->TrackOsDialogueInteraction("Push", "ALLOW", std::nullopt, nullptr);  // not checked first
    const Event dialogue = Only();
    // Type and event are lower-cased by the call: "Push" becomes "push" and "ALLOW" becomes
    // "allow".
    EXPECT_EQ(Str(dialogue, "dialogue_type"), "push");
    EXPECT_EQ(Str(dialogue, "dialogue_event"), "allow");
    // An absent context is still sent as a key, holding the empty alternative of the variant, so
    // it differs from a key that was left out.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*dialogue.Parameters.Find("dialogue_context")));
    Make(AnalyticsBuildType::Production);
    Service->TrackLevelUp("3", "4", nullptr);
    // With no caller pairs the call's own order shows: previous_level, then level. Above, the
    // caller's "level" had fixed that key's place first.
    EXPECT_EQ(Keys(Only()), (std::vector<std::string>{"previous_level", "level"}));
    // Install and heartbeat take the whole array: null fails in every build,
    // and a Debug build refuses it with the check's own words.
    EXPECT_THROW(Service->TrackHeartbeat(nullptr), AnalyticsArgumentError);
    EXPECT_THROW(Service->TrackInstall(nullptr), AnalyticsArgumentError);
    Make(AnalyticsBuildType::Debug);
    // The lambdas reach Service through the fixture when they are called, so they use the Debug
    // service made just before. EXPECT_THROW would not let the message and the parameter name be
    // read, hence the explicit try block.
    for (const auto& call : std::vector<std::function<void()>>{[&] { Service->TrackInstall(nullptr); },
                                                               [&] { Service->TrackHeartbeat(nullptr); }}) {
        try {
            call();
            // Reached only when the call returns normally; without it a call that throws nothing
            // would pass unnoticed.
            ADD_FAILURE() << "a null array was taken";
        } catch (const AnalyticsArgumentError& error) {
            EXPECT_STREQ(error.what(), "Parameters argument to tracking methods cannot be null - simply omit it if you "
                                       "have no parameters, but don't use null");
            EXPECT_EQ(error.ParamName, "parameters");
        }
    }
    // The refused calls must not leave a half-built event in the queue.
    EXPECT_TRUE(Flushed().empty());
}

// The call takes a long row of texts and two amounts that the compiler would let a caller swap, so
// every argument has a value of its own and a mix-up shows under the wrong key.
TEST_F(TrackingTest, APaymentNamesEachValueByItsOwnKey) {
    // An empty array is not the same as a null one: it passes the check that refuses null in Debug
    // builds.
    const TrackArgs none;
    Service->TrackPayment(true, "no error", 1999, 1500, "EUR", "spring", "sp-1", "store.sku", "game.sku", "pay-7",
                          "store", &none);
    const Event e = Only();
    EXPECT_EQ(e.Name, "sys.payment");
    // The order is that of the event and not of the arguments: context and payment_id are passed
    // last but come first.
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"context", "payment_id", "success", "error", "amount_local", "amount_us",
                                                 "local_currency_type", "special", "special_id", "store_sku",
                                                 "game_sku"}));
    EXPECT_EQ(Int(e, "amount_local"), 1999);
    EXPECT_EQ(Int(e, "amount_us"), 1500);
    const std::pair<const char*, const char*> texts[] = {
        {"context", "store"},       {"payment_id", "pay-7"},      {"error", "no error"},
        {"local_currency_type", "EUR"}, {"special", "spring"},    {"special_id", "sp-1"},
        {"store_sku", "store.sku"}, {"game_sku", "game.sku"},
    };
    for (const auto& [key, value] : texts) EXPECT_EQ(Str(e, key), value) << key;
    const ParameterValue* success = e.Parameters.Find("success");
    // Asserted and not just expected, because the next line reads through the pointer and the
    // variant.
    ASSERT_TRUE(success && std::holds_alternative<bool>(*success));
    EXPECT_TRUE(std::get<bool>(*success));
}

// Covers registration and connect events, and the refusals that log one line and drop the event.
// That differs from a null parameter array, which throws.
TEST_F(TrackingTest, RegistrationConnectAndTheirDebugRefusals) {
    const TrackArgs none;
    Service->TrackRegistration("a@b.c", "email", std::nullopt, true, &none);
    const Event reg = Only();
    EXPECT_EQ(Keys(reg), (std::vector<std::string>{"email", "registration_type", "error", "is_new"}));
    // A registration without an error text reports "0" and does not omit the key.
    EXPECT_EQ(Str(reg, "error"), "0");

    // Pairs a call that must be refused with the exact console line it must produce.
    struct Refused {
        const char* Message;
        std::function<void(AnalyticsService&)> Call;
    };
    // The registration messages end with the e-mail passed in, so the first one stops after the
    // colon and the space. The entries for missing texts use both an empty string and nullopt, and
    // either counts as not specified.
    const std::vector<Refused> refusals = {
        {"Error tracking registration. No email specified: ",
         [&](auto& s) { s.TrackRegistration("", "email", "e", true, &none); }},
        {"Error tracking registration. No type specified: a@b.c",
         [&](auto& s) { s.TrackRegistration("a@b.c", std::nullopt, "e", true, &none); }},
        {"Error tracking viral. No type specified.", [&](auto& s) { s.TrackViral("", &none); }},
        {"Error tracking achievement. No achievementId specified.",
         [&](auto& s) { s.TrackAchievement(std::nullopt, "n", "s", &none); }},
        {"Error tracking connect. No connection specified.",
         [&](auto& s) { s.TrackConnect("", "f", "l", Gender::Male, 1990, 3, 7, "i", "e", &none); }},
        {"TrackGameTransaction requires itemIds, itemBalances, and itemBalanceChanges to be non-null",
         [&](auto& s) {
             // The third array, the balances, is nullopt here while the others have one entry, so
             // the non-null message applies before any lengths are compared.
             s.TrackGameTransaction("t", "c", "l", "m", std::vector<RecordModel::Text>{"a"},
                                    std::vector<RecordModel::Text>{"x"}, std::nullopt, std::vector<int32_t>{1}, &none);
         }},
        {"TrackGameTransaction requires itemIds, itemBalances, and itemBalanceChanges to be the same length with one "
         "entry for each item that is changed in the transaction",
         [&](auto& s) {
             // Two balances against one id and one change: nothing is null, so the length message
             // is the one expected.
             s.TrackGameTransaction("t", "c", "l", "m", std::vector<RecordModel::Text>{"a"},
                                    std::vector<RecordModel::Text>{"x"}, std::vector<int32_t>{1, 2},
                                    std::vector<int32_t>{1}, &none);
         }},
    };
    Engine::World world(DiceTests::QuietWorld());  // the error lines go to its console
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.Message);
        // The console may already hold lines, from the world's start or from earlier rows, so the
        // check counts from here and asks for exactly one more.
        const size_t before = world.GetConsole().Lines().size();
        r.Call(*Service);
        EXPECT_TRUE(Flushed().empty());
        const auto lines = world.GetConsole().Lines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back().text, r.Message);
    }

    // Input and expected texts for the gender code and the birthday of a connect event.
    struct Connect {
        Gender G;
        int Year, Month, Day;
        const char* Code;
        const char* Birthday;
    };
    // In the birthday the month is padded to two digits and the day is written as it is: 1990, 3,
    // 7 gives "1990-03-7". A gender outside the enumeration, here 7, is sent as "O" like Other,
    // while Unknown has its own "U".
    for (const Connect& c : {Connect{Gender::Other, 1990, 3, 7, "O", "1990-03-7"},
                             Connect{Gender::Unknown, 2001, 12, 25, "U", "2001-12-25"},
                             Connect{Gender::Female, 1985, 10, 1, "F", "1985-10-1"},
                             Connect{static_cast<Gender>(7), 1970, 9, 30, "O", "1970-09-30"}}) {
        Service->TrackConnect("facebook", "f", "l", c.G, c.Year, c.Month, c.Day, "id", "e", &none);
        const Event e = Only();
        EXPECT_EQ(Str(e, "gender"), c.Code);
        EXPECT_EQ(Str(e, "birthday"), c.Birthday);
    }
    // Production builds skip the argument refusals.
    Make(AnalyticsBuildType::Production);
    // Both arguments would be refused in Debug, the empty type with a log line and the null array
    // with an exception; here the event goes out all the same.
    Service->TrackViral("", nullptr);
    EXPECT_EQ(Only().Name, "sys.viral");
}

// The service remembers that it has already reported an open, so the flag depends on the order of
// the two calls and both must go to the same service.
TEST_F(TrackingTest, AppOpensSayWarmStartFalseThenTrue) {
    const TrackArgs none;
    Service->TrackAppOpen("lobby", &none);
    const Event first = Only();
    // The level may be a text or a number and keeps its type: "lobby" above is a string, this 3
    // arrives as an int32_t.
    Service->TrackAppOpen(3, &none);
    const Event second = Only();
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"level", "is_warm_start"}));
    EXPECT_EQ(std::get<bool>(*first.Parameters.Find("is_warm_start")), false);
    EXPECT_EQ(std::get<bool>(*second.Parameters.Find("is_warm_start")), true);
    EXPECT_EQ(std::get<int32_t>(*second.Parameters.Find("level")), 3);
}

// The mark in the preferences, and not the sending of an event, is what makes an install count as
// handled.
TEST_F(TrackingTest, InstallIsHandledOncePerInstallationEvenWhenNotAllowed) {
    const TrackArgs params{"source", "store"};
    AllowInstall = false;
    Service->TrackInstall(&params);
    EXPECT_TRUE(Flushed().empty());
    // The mark is written although the event was held back, so allowing installs later does not
    // bring the event back.
    EXPECT_EQ(Prefs->Ints.at("Talvion.Analytics.InstallTracked"), 1);
    AllowInstall = true;
    Service->TrackInstall(&params);  // already handled
    EXPECT_TRUE(Flushed().empty());

    Prefs->Ints.clear();  // a new installation
    Service->TrackInstall(&params);
    const Event e = Only();
    EXPECT_EQ(e.Name, "sys.install");
    EXPECT_EQ(Str(e, "source"), "store");
    // The mark is set on the path that sends as well, so a second allowed call adds nothing.
    Service->TrackInstall(&params);
    EXPECT_TRUE(Flushed().empty());
}

// One transaction becomes one event per item, tied together by a generated id, and the arrays must
// fit each other whatever the build type.
TEST_F(TrackingTest, GameTransactionSharesOneIdAndChecksItsArraysInEveryBuild) {
    const TrackArgs none;
    // The four arrays are parallel: ids, categories, balances, changes. Entry 0 is a gem with
    // balance 5 after a change of -1, entry 1 a coin with balance 100 after a change of 20.
    Service->TrackGameTransaction("spend", "shop", "ledger", "memo", std::vector<RecordModel::Text>{"gem", "coin"},
                                  std::vector<RecordModel::Text>{"currency", "currency"}, std::vector<int32_t>{5, 100},
                                  std::vector<int32_t>{-1, 20}, &none);
    const auto events = Flushed();
    ASSERT_EQ(events.size(), 2u);
    // The second is marked as a repetition of the first, so compare its own kept values.
    const Event& first = events[0];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"transaction_type", "memo", "varnex_transaction_id", "context",
                                                      "ledger_id", "quantity", "item_category_id", "item_id", "balance"}));
    const std::string id = Str(first, "varnex_transaction_id");
    EXPECT_EQ(id.size(), 32u);
    // Read straight from the variant, because the expected -1 is also what Int answers for a
    // missing value. The quantity is the change, not the balance.
    EXPECT_EQ(std::get<int32_t>(*first.Parameters.Find("quantity")), -1);
    EXPECT_EQ(Str(events[1], "item_id"), "coin");
    EXPECT_EQ(std::get<int32_t>(*events[1].Parameters.Find("balance")), 100);
    EXPECT_EQ(events[1].Parameters.Find("varnex_transaction_id"), nullptr);  // same id: trimmed as equal

    // Unlike the refusals above, these hold in Production too: an event per item cannot be built
    // from arrays that do not match.
    for (AnalyticsBuildType build : {AnalyticsBuildType::Debug, AnalyticsBuildType::Production}) {
        Make(build);
        // Three ways to be unfit: too few balances, null ids beside empty arrays, and a missing
        // category. In the last one ids, balances and changes agree, so it shows that the
        // categories are measured as well.
        Service->TrackGameTransaction("t", "c", "l", "m", std::vector<RecordModel::Text>{"a", "b"},
                                      std::vector<RecordModel::Text>{"x", "y"}, std::vector<int32_t>{1},
                                      std::vector<int32_t>{1, 2}, &none);
        Service->TrackGameTransaction("t", "c", "l", "m", std::nullopt, std::vector<RecordModel::Text>{},
                                      std::vector<int32_t>{}, std::vector<int32_t>{}, &none);
        Service->TrackGameTransaction("t", "c", "l", "m", std::vector<RecordModel::Text>{"a"},
                                      std::vector<RecordModel::Text>{}, std::vector<int32_t>{1},
                                      std::vector<int32_t>{1}, &none);
        EXPECT_TRUE(Flushed().empty());
    }
}

// Checks which devices report client metrics, given a token and a remote percentage.
TEST_F(TrackingTest, ClientMetricsDeviceBuckets) {
    struct Row {
        const char* Token;
        int Percentage;
        bool Sampled;
    };
    // The rows fit a bucket made from the first two hex digits on a scale of 0 to 255, with an
    // inclusive limit. 7f is 127, about 49.8 percent, and is in at 50; 80 is 128, about 50.2
    // percent, and is out. 00 is in even at 0, ff needs the full 100, and a token that is not hex
    // is out at 100 too.
    for (const Row& r : {Row{"ff12", 100, true}, Row{"ff12", 99, false}, Row{"00ab", 0, true}, Row{"7f", 50, true},
                         Row{"80", 50, false}, Row{"zz", 100, false}}) {
        SCOPED_TRACE(r.Token);
        Make(AnalyticsBuildType::Debug);
        Service->SetDeviceToken(r.Token);
        // The fields are the on switch, the percentage of devices and the percentage of events.
        // The service sees the change although it was made before this assignment.
        Switches = {true, r.Percentage, 100};
        EXPECT_EQ(Service->ShouldReportClientMetrics(), r.Sampled);
    }
    Make(AnalyticsBuildType::Debug);
    Switches = {false, 100, 100};
    EXPECT_FALSE(Service->ShouldReportClientMetrics());  // switched off remotely
    Switches.Enabled = true;
    Service = std::make_unique<AnalyticsService>(AnalyticsPorts{}, Repo, "k", AnalyticsBuildType::Debug);
    EXPECT_FALSE(Service->ShouldReportClientMetrics());  // no token
}

TEST_F(TrackingTest, TheSamplerTracksOneEventPerTwentySecondWindowWhenTheDrawAllows) {
    ClientMetricsSampler sampler(*Service, [] { return ClientMetricsSampler::Scene{"Lobby", 12.5f}; });
    struct Row {
        int EventPercentage;
        int Draw;
        size_t Events;
    };
    // A window yields an event when the draw is not above the event percentage: 99 passes at 99,
    // 51 fails at 50, and 1 fails at 0. The device percentage stays at 100, so the draw alone
    // decides.
    for (const Row& r : {Row{0, 1, 0}, Row{99, 99, 1}, Row{100, 99, 1}, Row{50, 51, 0}}) {
        SCOPED_TRACE(r.EventPercentage);
        Switches = {true, 100, r.EventPercentage};
        Draw = r.Draw;
        // 40 frames of 0.5 s add up to exactly 20 s, as 0.5 has no rounding error in binary. Each
        // frame counts as 1 / 0.5 = 2 frames per second, which gives the average of 2 below.
        for (int frame = 0; frame < 40; ++frame) sampler.Frame(0.5f);  // one 20 s window
        const auto events = Flushed();
        ASSERT_EQ(events.size(), r.Events);
        if (r.Events) {
            const Event& e = events[0];
            EXPECT_EQ(e.Priority, static_cast<int32_t>(AnalyticsEventPriority::Low));
            EXPECT_EQ(Keys(e), (std::vector<std::string>{"min_fps", "max_fps", "avg_fps", "standard_deviation",
                                                          "scene", "time_in_scene"}));
            EXPECT_FLOAT_EQ(std::get<float>(*e.Parameters.Find("avg_fps")), 2.0f);
            EXPECT_EQ(Str(e, "scene"), "Lobby");
        }
    }
    // Samples 1 and 4 in turn for 20 s: average 2.5, population deviation 1.5.
    Switches = {true, 100, 100};
    // Even frames last 1 s and odd ones 0.25 s, so 16 pairs of 1.25 s fill the 20 s window. The
    // average is taken over the per-frame rates, (1 + 4) / 2 = 2.5; dividing 32 frames by 20 s
    // would give 1.6.
    for (int frame = 0; frame < 32; ++frame) sampler.Frame(frame % 2 ? 0.25f : 1.0f);
    // The samples can still be read after the window has ended, and there are just 32 of them: the
    // window before, which the draw turned down, was cleared too.
    EXPECT_EQ(sampler.Samples().size(), 32u);
    const Event e = Only();
    EXPECT_FLOAT_EQ(std::get<float>(*e.Parameters.Find("avg_fps")), 2.5f);
    EXPECT_FLOAT_EQ(std::get<float>(*e.Parameters.Find("standard_deviation")), 1.5f);
    EXPECT_FLOAT_EQ(std::get<float>(*e.Parameters.Find("min_fps")), 1.0f);
    EXPECT_FLOAT_EQ(std::get<float>(*e.Parameters.Find("max_fps")), 4.0f);
    // The arguments are average, minimum, maximum and deviation. Exact halves round away from
    // zero, 1234.5 to 1,235 and 1.25 to 1.3, where rounding to even would give 1,234 and 1.2. The
    // last figure is 1.25 / 1234.5, about 0.1 percent.
    EXPECT_EQ(ClientMetricsSampler::SummaryLine(1234.5f, 30.2f, 61, 1.25f),
              "FPS: Avg 1,235, Min 30, Max 61, StdDev 1.3, CV 0.1%");
}

}  // namespace
}  // namespace Talvion

namespace Talvion {
namespace {

// The code comes from the second word of the status line when that is a number. Otherwise the
// first text of the reply decides: empty means 200, anything else 500.
TEST(AnalyticsVerboseStatusTest, TheStatusLinesSecondTokenElse200Or500) {
    struct Row {
        PostReply Reply;
        int Code;
    };
    // "HTTP/1.1 204" has no reason phrase and still counts. "garbage" has no second word and "abc"
    // is no number, so both fall back to 200 because the first text is empty.
    for (const Row& r : {Row{{"", "HTTP/1.1 200 OK"}, 200}, Row{{"", "HTTP/1.1 204"}, 204},
                         Row{{"500 Internal Server Error", "HTTP/1.1 500 Internal Server Error"}, 500},
                         Row{{"", ""}, 200}, Row{{"Couldn't connect to server", ""}, 500},
                         Row{{"", "garbage"}, 200}, Row{{"", "HTTP/1.1 abc"}, 200}})
        EXPECT_EQ(AnalyticsService::VerboseStatusCode(r.Reply), r.Code) << r.Reply.StatusLine;
}

}  // namespace
}  // namespace Talvion

#include "analytics/AnalyticsWiring.h"

namespace Talvion {
namespace {

// A plain http address on this machine takes over all three hosts; for any other address the
// configured ones stay in force.
TEST(AnalyticsHostsTest, ALocalServerCollectsForTheRunAndAnyOtherLeavesTheBuildsHosts) {
    // The event and registration hosts are bare host names with an optional port, while the SDK
    // config root also carries its scheme.
    struct Row {
        const char* Server;
        const char* EventHost;
        const char* RegistrationHost;
        const char* SdkConfigRoot;
    };
    for (const Row& r :
         {Row{"http://localhost:8080/", "localhost:8080", "localhost:8080", "http://localhost:8080"},
          Row{"http://127.0.0.1:5000", "localhost:5000", "localhost:5000", "http://localhost:5000"},
          Row{"http://localhost/", "localhost", "localhost", "http://localhost"},
          Row{"https://localhost:8080/", "events.dice.test", "register.dice.test", "https://sdkconfig.dice.test"},
          Row{"http://api.dice.test/", "events.dice.test", "register.dice.test", "https://sdkconfig.dice.test"},
          Row{"http://localhost.example.com:80/", "events.dice.test", "register.dice.test",
              "https://sdkconfig.dice.test"},
          Row{"", "events.dice.test", "register.dice.test", "https://sdkconfig.dice.test"}}) {
        SCOPED_TRACE(r.Server);
        // The choice lasts for the whole process, so without this a row that expects the
        // configured hosts would still see the local ones of the row before.
        ResetAnalyticsHostsForTests();
        PointAnalyticsAtServerForThisRun(r.Server);
        EXPECT_EQ(AnalyticsEventHostForThisRun(), r.EventHost);
        EXPECT_EQ(AnalyticsRegistrationHostForThisRun(), r.RegistrationHost);
        EXPECT_EQ(SdkConfigRootForThisRun(), r.SdkConfigRoot);
    }
    // Leaves no local host behind for tests that run later in the same process.
    ResetAnalyticsHostsForTests();
}

}  // namespace
}  // namespace Talvion

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Talvion {
namespace {

// A real worker thread runs the flush jobs while the main thread keeps
// tracking: every event reaches exactly one batch (a race shows under the
// thread sanitizer, a lost or doubled event in the counts).
TEST(AnalyticsThreadsTest, TrackingWhileFlushJobsRunOnTheWorker) {
    // Guards everything the two threads share here: both queues, the stop flag and the collected
    // log lines.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs, mainSteps;
    bool stop = false;
    std::thread worker([&] {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock guard(lock);
                // The condition is checked under the lock before sleeping, so a job queued before
                // the worker got here is not missed and a spurious wake-up does no harm.
                wake.wait(guard, [&] { return stop || !jobs.empty(); });
                // With stop set the worker leaves only once the queue is empty, so every job
                // queued before the stop still runs.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs after the guard's scope has ended: the job calls back into ports that take the
            // same mutex, which is not recursive, so holding it here would deadlock.
            job();
        }
    });
    AnalyticsPorts ports;
    ports.NowUnixMilliseconds = [] { return int64_t{1700000000000}; };
    ports.ScheduleBackgroundWork = [&](std::function<void()> job) {
        std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
        wake.notify_one();
    };
    // Steps meant for the main thread are only collected while the worker runs; the test runs them
    // itself after the join.
    ports.ExecuteInMainThread = [&](std::function<void()> step) {
        std::lock_guard guard(lock);
        mainSteps.push_back(std::move(step));
    };
    // Drops delayed work, so no timer takes part in the flushing.
    ports.After = [](double, std::function<void()>) {};
    ports.InternetReachable = [] { return false; };  // every batch stays stored
    std::vector<std::string> workerLines;  // the job's verbose lines, through the worker's log
    ports.WorkerLog = [&](bool, const std::string& line) {
        // Lines handed to this port must come from the worker and not from the thread that tracks.
        EXPECT_EQ(std::this_thread::get_id(), worker.get_id());
        std::lock_guard guard(lock);
        workerLines.push_back(line);
    };
    auto repository = std::make_shared<VolatileMemoryBatchRepository>();
    {
        AnalyticsService service(ports, repository, "k", AnalyticsBuildType::Production);
        service.SetDeviceToken("t");
        // 3030 events make 101 batches of 30 with no remainder.
        constexpr int events = 3030;
        for (int i = 0; i < events; ++i) {
            service.TrackEvent(AnalyticsEventType::Game, std::string("e"), AnalyticsEventPriority::Low,
                               TrackArgs{"i", int32_t{i}});
            // Read by the jobs whenever they run; on for the last batch, whose job runs after it.
            if (i % 500 == 0 && i < 3000) service.IsVerbose = !service.IsVerbose;
            // The first 100 batches end with event 2999. The last one, events 3000 to 3029, is
            // therefore tracked wholly after this line, and its job is sure to find the flag on.
            if (i == 2999) service.IsVerbose = true;
        }
        service.Flush();
        {
            std::unique_lock guard(lock);
            // Set under the lock, so the change cannot slip in between the worker's check of the
            // condition and its going to sleep, which would lose the wake-up and hang the join.
            stop = true;
            wake.notify_one();
        }
        // After the join no other thread touches the queues or the lines, so they are read below
        // without the lock.
        worker.join();
        // The collected steps run before the counters are read, so the counts include whatever the
        // jobs handed back.
        for (auto& step : mainSteps) step();
        EXPECT_EQ(service.NumEventsFlushed(), events);
        EXPECT_EQ(service.NumPendingEvents(), 0);
        EXPECT_EQ(repository->PersistedBatches().size(), static_cast<size_t>(events / 30));
        // The toggles race the jobs, so which batches log is not known; the last one's do.
        ASSERT_GE(workerLines.size(), 2u);
        // rfind with position 0 tests for a prefix: the rest of the text goes on with the other
        // events, and the id in the line after it is not known beforehand.
        EXPECT_EQ(workerLines[workerLines.size() - 2].rfind("Flushing 30 events...\n\tName [e] DupeIndex [-1]\n", 0), 0u)
            << workerLines[workerLines.size() - 2];
        EXPECT_EQ(workerLines.back().rfind("Persisted 30 events with id ", 0), 0u) << workerLines.back();
    }
}

}  // namespace
}  // namespace Talvion
