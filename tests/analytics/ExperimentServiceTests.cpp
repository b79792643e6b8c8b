#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analytics/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

using Json = AnyValue;

class ExperimentServiceTest : public PlatformServicesFixture {
protected:
    // Brings the service to the running state with token "tok-1" and user "user-1", which later
    // expectations rely on. A failed ASSERT_TRUE leaves only this helper, not the test that called
    // it.
    void StartRunning() {
        Start();
        platform->ReceiveDeviceToken("tok-1");
        experiments->SetProfileUserId("user-1");
        ASSERT_TRUE(sdk->CompleteStart(true));
    }
};

// The state table: inactive, waiting, retrieving attributes, start requested, running.
TEST_F(ExperimentServiceTest, HeldEventsAreSentAtTheStartInOrderBeforeLaterOnes) {
    Start();
    EXPECT_TRUE(experiments->IsActive());
    experiments->TrackCustomEvent("a", std::nullopt);              // waiting: no token yet
    experiments->TrackCustomEvent("b", Json{{"k", 1}});
    // Purchases are held only once a start has been requested, unlike events, which are held from
    // the waiting state on. That is why "early-sku" is lost while "sku-1" below survives.
    experiments->TrackPayment(true, "", 0, 500, "USD", "", "", "early-sku", "", "", "");  // dropped
    platform->ReceiveDeviceToken("tok-1");
    EXPECT_FALSE(experiments->IsStartRequested());                 // no user id yet
    experiments->SetProfileUserId("user-1");
    ASSERT_TRUE(experiments->IsStartRequested());
    EXPECT_FALSE(experiments->IsStarted());                        // requested, not complete
    experiments->TrackCustomEvent("c", std::nullopt);
    experiments->TrackPayment(true, "", 0, 1999, "USD", "", "", "sku-1", "", "", "");
    // A requested start is not enough: nothing may reach the client until it reports completion.
    EXPECT_TRUE(sdk->CallsOf("Track").empty());
    EXPECT_TRUE(sdk->CallsOf("TrackPurchase").empty());

    ASSERT_TRUE(sdk->CompleteStart(true));
    EXPECT_TRUE(experiments->IsStarted());
    experiments->TrackCustomEvent("d", std::nullopt);
    EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The second recorded call is "b"; its parameters must survive the time it was held.
    EXPECT_EQ(sdk->CallsOf("Track")[1].Args[1], (Json{{"k", 1}}));
    auto purchases = sdk->CallsOf("TrackPurchase");
    ASSERT_EQ(purchases.size(), 1u);
    // The amount is converted from cents, 1999 / 100 = 19.99, and the sku travels as the third
    // argument.
    EXPECT_EQ(purchases[0].Args, (Json{"Purchase", 19.99, "sku-1"}));

    // The start's order: device id, then the start with the user id and the version attributes.
    auto start = sdk->CallsOf("Start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Args[0], "user-1");
    EXPECT_EQ(start[0].Args[1]["varnex_token"], "tok-1");
    EXPECT_TRUE(start[0].Args[1].contains("GameVersionName"));
    EXPECT_EQ(sdk->CallsOf("SetDeviceId")[0].Args[0], "tok-1");
    // The id is also written to the preferences, from where a later session can start without a
    // new sign-in.
    EXPECT_EQ(world.GetPrefs().GetString(ExperimentService::UserIdPrefsKey), "user-1");
    // The attributes held before the start are sent whole at completion.
    ASSERT_FALSE(sdk->CallsOf("SetUserAttributes").empty());
    EXPECT_EQ(sdk->CallsOf("SetUserAttributes").back().Args[0]["varnex_token"], "tok-1");
}

TEST_F(ExperimentServiceTest, PurchaseAmountsAreDollarsToTheCent) {
    StartRunning();
    // The comparison below is exact. Dividing by 100.0 gives the double nearest to the true
    // quotient, the same one the literal 19.99 denotes, whereas multiplying by 0.01 can land one
    // bit away. The negative case checks that the sign passes through.
    const std::vector<std::pair<int, double>> cases = {{1999, 19.99}, {1, 0.01}, {0, 0.0}, {12345, 123.45}, {-250, -2.5}};
    for (const auto& [cents, dollars] : cases)
        experiments->TrackPayment(true, "", 0, cents, "USD", "", "", "s", "", "", "");
    auto purchases = sdk->CallsOf("TrackPurchase");
    ASSERT_EQ(purchases.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(purchases[i].Args[1].get<double>(), cases[i].second);
}

TEST_F(ExperimentServiceTest, AnyMissingSettingLeavesTheServiceInactiveButVariablesWork) {
    // Each pass blanks one setting and leaves the other three filled in, so each is shown to be
    // required by itself.
    for (const char* key : {"LeanplumAppId", "LeanplumDevKey", "LeanplumProdKey", "LeanplumGcmSenderId"}) {
        SCOPED_TRACE(key);
        ResetAll();
        while (Engine::GameObject* object = world.FindObject(TalvionPlatform::ObjectName)) world.DestroyImmediate(*object);
        // A fresh client gives each pass an empty call record; otherwise the counts of 1 and the
        // empty lists below would include earlier passes. It is installed before Start so that the
        // service finds it.
        sdk = std::make_shared<Sdk::ExperimentsSdk>();
        Sdk::ExperimentsSdk::Install(sdk);
        auto fields = AllConfigFields();
        fields[key] = "";
        Start(fields);
        EXPECT_FALSE(experiments->IsActive());
        experiments->AddVariable("Speed", 3);
        platform->ReceiveDeviceToken("tok-1");
        experiments->SetProfileUserId("user-1");
        experiments->TrackCustomEvent("a", std::nullopt);
        experiments->SetUserAttribute("x", 1);
        // Even a delivery from the client must not mark the variables as loaded while the service
        // is inactive.
        sdk->DeliverVariables({});
        EXPECT_TRUE(sdk->CallsOf("Start").empty());
        EXPECT_TRUE(sdk->CallsOf("Track").empty());
        EXPECT_TRUE(sdk->CallsOf("SetUserAttributes").empty());
        EXPECT_FALSE(experiments->AreVariablesLoaded());
        // The variable is still defined with the client and reads its default, because game code
        // asks for values whether or not experiments are active.
        EXPECT_EQ(sdk->DefinitionsOf("Speed"), 1);
        EXPECT_EQ(experiments->GetVariableValue<int>("Speed"), 3);
        EXPECT_FALSE(world.GetPrefs().HasKey(ExperimentService::UserIdPrefsKey));
    }
}

TEST_F(ExperimentServiceTest, WithoutAClientTheServiceIsInactive) {
    Sdk::ExperimentsSdk::Install(nullptr);
    Start();
    EXPECT_FALSE(experiments->IsActive());
    // With no client to define it with, the variable lives in the service alone and still reads
    // its default.
    experiments->AddVariable("Flag", true);
    EXPECT_TRUE(experiments->GetVariableValue<bool>("Flag"));
}

// Once the client runs, the device id is settled: "tok-2" goes out as a user attribute only,
// without a second SetDeviceId or Start. The attribute call carries just the changed key, not the
// whole set that was sent at the start.
TEST_F(ExperimentServiceTest, ASecondTokenChangesOnlyTheAttribute) {
    StartRunning();
    platform->ReceiveDeviceToken("tok-2");
    EXPECT_EQ(sdk->CallsOf("SetDeviceId").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("Start").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("SetUserAttributes").back().Args[0], (Json{{"varnex_token", "tok-2"}}));
}

TEST_F(ExperimentServiceTest, UserIds) {
    StartRunning();
    // An empty id is ignored: it neither overwrites the stored one nor reaches the client. The
    // client has seen no SetUserId so far because "user-1" went along with the start.
    experiments->SetProfileUserId("");
    EXPECT_EQ(world.GetPrefs().GetString(ExperimentService::UserIdPrefsKey), "user-1");
    EXPECT_TRUE(sdk->CallsOf("SetUserId").empty());
    experiments->SetProfileUserId("user-2");  // running: straight to the client
    EXPECT_EQ(sdk->CallsOf("SetUserId").back().Args[0], "user-2");
    EXPECT_EQ(world.GetPrefs().GetString(ExperimentService::UserIdPrefsKey), "user-2");
}

TEST_F(ExperimentServiceTest, AReturningPlayersStoredIdStartsWithTheToken) {
    // The id must be in the preferences before the service starts. With it the token alone
    // completes the two conditions, and SetProfileUserId is not needed.
    world.GetPrefs().SetString(ExperimentService::UserIdPrefsKey, "stored");
    Start();
    platform->ReceiveDeviceToken("tok-1");
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("Start")[0].Args[0], "stored");
}

TEST_F(ExperimentServiceTest, ModesAndTheirKeysFollowTheOverride) {
    Start(AllConfigFields(), true);
    // The override arrives after the service is set up but before the client start is requested,
    // so the keys must be read at the request and not kept from initialization. An entry of
    // std::nullopt leaves the configuration's value in force.
    ExperimentService::OverrideLeanplumSettings({"preview-app", std::nullopt, "preview-prod", std::nullopt});
    platform->ReceiveDeviceToken("tok-1");
    experiments->SetProfileUserId("u");
    auto mode = sdk->CallsOf("SetAppIdForProductionMode");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(mode[0].Args, (Json{"preview-app", "preview-prod"}));
    EXPECT_EQ(experiments->LeanplumGcmSenderId(), "v-LeanplumGcmSenderId");  // not overridden: the configuration's
    EXPECT_TRUE(sdk->CallsOf("SetAppIdForDevelopmentMode").empty());
    // Keys must not appear in the console, neither the overriding one that was used nor the
    // configured one that was not.
    for (const auto& line : world.GetConsole().Lines()) {
        EXPECT_EQ(line.text.find("preview-prod"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("v-LeanplumDevKey"), std::string::npos) << line.text;
    }
}

TEST_F(ExperimentServiceTest, TheRetrieverFillsTheAttributesBeforeTheStart) {
    std::function<void()> resume;
    Start();
    // The retriever writes into the attributes during the call but answers later by running the
    // continuation, which the test stores to control that moment.
    experiments->UserAttributesRetriever = [&](Json& attributes, std::function<void()> continuation) {
        attributes["restored"] = "yes";
        resume = std::move(continuation);
    };
    Json persisted;
    experiments->UserAttributesPersister = [&](const Json& attributes) { persisted = attributes; };
    experiments->SetProfileUserId("u");  // asks the retriever, which answers later
    ASSERT_TRUE(resume);
    // The token comes in while the service still waits for the retriever. It must be kept, since
    // the start made after resume() needs it and the persister must see it next to the restored
    // attribute.
    platform->ReceiveDeviceToken("tok-1");
    resume();
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("Start")[0].Args[1]["restored"], "yes");
    EXPECT_EQ(persisted["varnex_token"], "tok-1");
}

TEST_F(ExperimentServiceTest, TrackingCallsBuildTheirParameters) {
    StartRunning();
    // The list alternates names and values; the last name has no value and is dropped, leaving
    // type and n.
    experiments->TrackViral("sms", Json{"type", "email", "n", 2, "dangling"});
    // Only the first two arguments appear in the result, as step and complete.
    experiments->TrackFteFlow(3, true, false, 10);
    // A gender outside the enum's named values is sent as "M". The three numbers after it are not
    // passed on at all.
    experiments->TrackConnect("fb", "Ann", "Lee", static_cast<Gender>(9), 1990, 4, 23, "id7", "a@b.c");
    experiments->SetProfileGender(Gender::Female);
    auto tracked = sdk->CallsOf("Track");
    ASSERT_EQ(tracked.size(), 3u);
    // Comparing dumped text also fixes the order of the keys, which a comparison of the parsed
    // values need not do.
    EXPECT_EQ(tracked[0].Args[1].dump(), R"({"type":"email","n":2})");
    EXPECT_EQ(tracked[1].Args[1].dump(), R"({"step":3,"complete":true})");
    EXPECT_EQ(tracked[2].Args[1].dump(),
              R"({"connection":"fb","id":"id7","first_name":"Ann","last_name":"Lee","gender":"M","email":"a@b.c"})");
    EXPECT_EQ(sdk->CallsOf("SetUserAttributes").back().Args[0], (Json{{"gender", "F"}}));
}

TEST_F(ExperimentServiceTest, SimpleVariablesReadTheirDefaultsAndDeliveredValues) {
    StartRunning();
    experiments->AddVariable("On", true);
    experiments->AddVariable("Count", 7);
    experiments->AddVariable("Ratio", 0.25f);
    experiments->AddVariable("Name", "plain");
    experiments->AddVariable("Name", "later");  // the later definition is the one read
    // Booleans read as text are capitalized, "True" and "False", both for defaults and for
    // delivered values.
    EXPECT_EQ(experiments->GetVariableValue<std::string>("On"), "True");
    EXPECT_TRUE(experiments->GetVariableValue<bool>("On"));
    EXPECT_EQ(experiments->GetVariableValue<std::string>("Ratio"), "0.25");
    EXPECT_EQ(experiments->GetVariableValue<std::string>("Name"), "later");
    EXPECT_EQ(sdk->CallsOf("DefineVariable")[0].Args, (Json{"On", true}));

    // "Name" is left out of the delivery, so it keeps its default "later". Reading that as an int
    // below yields 0 and logs the failed conversion instead of throwing.
    sdk->DeliverVariables({{"On", false}, {"Count", 12}, {"Ratio", 1.5}});
    EXPECT_TRUE(experiments->AreVariablesLoaded());
    EXPECT_EQ(experiments->GetVariableValue<std::string>("On"), "False");
    EXPECT_EQ(experiments->GetVariableValue<int>("Count"), 12);
    EXPECT_EQ(experiments->GetVariableValue<float>("Ratio"), 1.5f);
    EXPECT_EQ(experiments->GetVariableValue<int>("Name"), 0);  // not a number
    EXPECT_TRUE(LoggedAnywhere("ExperimentVariable value conversion failed"));
}

// Variables authored on the component with the scene: registered by Init
// when active, a later one of the same name replacing the earlier, one
// without a name skipped.
TEST_F(ExperimentServiceTest, TheComponentsOwnVariablesAreRegisteredAtInitTheLaterOfANameWinning) {
    // The configuration and the platform steps must be in place before any component is added,
    // because adding the platform component is what sets the service up.
    world.GetResources().SetText(TalvionPlatformConfig::ResourceName,
                                 TalvionPlatformConfig::PackedText(ConfigString(AllConfigFields()), false));
    RegisterExperimentPlatformSteps();
    Engine::GameObject& object = world.CreateObject(TalvionPlatform::ObjectName);
    auto& own = object.AddComponent<ExperimentService>();
    ExperimentVariable first, second, unnamed;
    first.SetValue("Speed", 1);
    second.SetValue("Speed", 2);
    unnamed.SetValue("", 3);
    // The list is filled after the service component is added but before the platform component,
    // whose arrival triggers the registration; filled later it would be missed.
    own.experimentVariables = {first, unnamed, second};
    object.AddComponent<TalvionPlatform>();
    platform = &TalvionPlatform::Instance();
    experiments = ExperimentsOf(*platform);
    // The platform must adopt the component already on the object rather than add a second one,
    // whose variable list would be empty.
    ASSERT_EQ(experiments, &own);
    ASSERT_TRUE(experiments->IsActive());
    EXPECT_EQ(experiments->GetVariableValue<int>("Speed"), 2);
    // Both definitions reach the client, in list order; the later wins by coming second, not by
    // suppressing the first.
    EXPECT_EQ(sdk->DefinitionsOf("Speed"), 2);
    EXPECT_EQ(sdk->DefinitionsOf(""), 0);
}

TEST_F(ExperimentServiceTest, AnUndefinedVariableWarnsAndReadsTheDefault) {
    Start();
    // The typed read falls back to the type's zero value, while the platform's untyped read
    // returns null, so a caller there can tell the variable is unknown.
    EXPECT_EQ(experiments->GetVariableValue<int>("Nope"), 0);
    EXPECT_TRUE(platform->GetVariableValue("Nope").is_null());
    EXPECT_TRUE(LoggedAnywhere("Attempt to get variable [Nope] that wasn't defined with ExperimentService"));
}

// A map that holds no further maps is defined as one variable under its dotted path. In the nested
// case M holds x and y, and y holds q, so the names are M.x and M.y.q, with nothing for M or M.y.
// In the mixed case "s" and "n" stand beside the map x, and each causes one error and no
// definition.
TEST_F(ExperimentServiceTest, MapVariablesAreDefinedPerInnermostMap) {
    struct Case {
        const char* name;
        Json value;
        std::vector<std::string> defined;
        int errors;
    };
    const std::vector<Case> cases = {
        {"flat", Json{{"a", "1"}, {"b", "2"}}, {"M"}, 0},
        {"empty", Json::object(), {"M"}, 0},
        {"nested", Json{{"x", {{"p", 1}}}, {"y", {{"q", {{"deep", true}}}}}}, {"M.x", "M.y.q"}, 0},
        {"mixed", Json{{"x", {{"p", 1}}}, {"s", "prim"}, {"n", nullptr}}, {"M.x"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        while (Engine::GameObject* object = world.FindObject(TalvionPlatform::ObjectName)) world.DestroyImmediate(*object);
        // The console is cleared because the errors are counted from its lines, and earlier cases
        // must not add to the count.
        world.GetConsole().Clear();
        sdk = std::make_shared<Sdk::ExperimentsSdk>();
        Sdk::ExperimentsSdk::Install(sdk);
        Start();
        experiments->AddVariable("M", c.value);
        std::vector<std::string> defined;
        for (const auto& call : sdk->CallsOf("DefineVariable")) defined.push_back(call.Args[0].get<std::string>());
        EXPECT_EQ(defined, c.defined);
        int errors = 0;
        for (const auto& line : world.GetConsole().Lines())
            if (line.text.find("nested dictionary next to a primitive") != std::string::npos) ++errors;
        EXPECT_EQ(errors, c.errors);
    }
    // A delivered inner map takes its place in the whole map.
    sdk->DeliverVariables({{"M.x", Json{{"p", 5}}}});
    EXPECT_EQ(experiments->GetVariableValue<Json>("M").dump(), R"({"x":{"p":5},"s":"prim","n":null})");
}

TEST_F(ExperimentServiceTest, NotificationsAreRaisedEachTimeTheClientReports) {
    StartRunning();
    int loaded = 0, downloaded = 0, platformLoaded = 0;
    experiments->OnVariablesLoaded.Add([&] { ++loaded; });
    experiments->OnContentDownloaded.Add([&] { ++downloaded; });
    platform->OnVariablesLoaded.Add([&] { ++platformLoaded; });
    // The second argument reports that content is still on its way: the variables count as loaded,
    // but the download notice waits for the next delivery. Two deliveries therefore give two
    // loaded notices and one download notice, and the platform passes on both loaded notices.
    sdk->DeliverVariables({}, true);
    EXPECT_TRUE(experiments->AreVariablesLoaded());
    EXPECT_FALSE(experiments->IsContentDownloaded());
    sdk->DeliverVariables({});
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(platformLoaded, 2);
    experiments->ForceContentUpdate();
    EXPECT_EQ(sdk->CallsOf("ForceContentUpdate").size(), 1u);
}

// A failed start is not a running client: what is held stays held until a
// start succeeds, tried again after 30 s or at the next token.
TEST_F(ExperimentServiceTest, AFailedStartKeepsWhatIsHeldAndIsTriedAgain) {
    Start();
    experiments->TrackCustomEvent("held", std::nullopt);
    platform->ReceiveDeviceToken("tok-1");
    experiments->SetProfileUserId("u");
    // CompleteStart returns true here although the start fails, so its result is not the outcome
    // of the start.
    ASSERT_TRUE(sdk->CompleteStart(false));
    EXPECT_FALSE(experiments->IsStarted());
    experiments->TrackCustomEvent("after-failure", std::nullopt);
    EXPECT_TRUE(sdk->CallsOf("Track").empty());
    EXPECT_TRUE(LoggedAnywhere("did not start"));
    // At 60 frames a second this is 29 s, just short of the retry. The 80 frames that follow bring
    // the total to 1820, about 30.3 s, just past it.
    Frames(60 * 29);
    EXPECT_EQ(sdk->CallsOf("Start").size(), 1u);
    Frames(80);
    ASSERT_EQ(sdk->CallsOf("Start").size(), 2u);
    ASSERT_TRUE(sdk->CompleteStart(false));
    platform->ReceiveDeviceToken("tok-2");  // a new token starts again at once
    ASSERT_EQ(sdk->CallsOf("Start").size(), 3u);
    // While no start has succeeded the device id can still change, so the new token is sent as the
    // device id, unlike the second token of a running client.
    EXPECT_EQ(sdk->CallsOf("SetDeviceId").back().Args[0], "tok-2");
    ASSERT_TRUE(sdk->CompleteStart(true));
    EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"held", "after-failure"}));
    Frames(60 * 31);
    EXPECT_EQ(sdk->CallsOf("Start").size(), 3u);  // no retry once running
}

TEST_F(ExperimentServiceTest, HeldListsAreBoundedOldestFirst) {
    Start();
    // The bound is inclusive and goes one beyond the maximum, which makes MaxPendingEvents + 2
    // events. The two oldest, e0 and e1, are dropped, so "e2" comes out first.
    for (std::size_t i = 0; i <= ExperimentService::MaxPendingEvents + 1; ++i)
        experiments->TrackCustomEvent("e" + std::to_string(i), std::nullopt);
    EXPECT_EQ(experiments->NumPendingEvents(), ExperimentService::MaxPendingEvents);
    // Purchases are held only after a start was requested, so the token and the user id must come
    // before the second loop. That loop makes one purchase too many, and "p0" is dropped.
    platform->ReceiveDeviceToken("tok-1");
    experiments->SetProfileUserId("u");
    for (std::size_t i = 0; i <= ExperimentService::MaxPendingPurchases; ++i)
        experiments->TrackPayment(true, "", 0, 100, "USD", "", "", "p" + std::to_string(i), "", "", "");
    EXPECT_EQ(experiments->NumPendingPurchases(), ExperimentService::MaxPendingPurchases);
    int warnings = 0;
    for (const auto& line : world.GetConsole().Lines())
        if (line.text.find("dropping the oldest") != std::string::npos) ++warnings;
    // Three entries were dropped in all, so the warning is given once for each list and not for
    // each loss.
    EXPECT_EQ(warnings, 2);  // one per list
    ASSERT_TRUE(sdk->CompleteStart(true));
    auto names = TrackedNames();
    ASSERT_EQ(names.size(), ExperimentService::MaxPendingEvents);
    EXPECT_EQ(names.front(), "e2");
    EXPECT_EQ(sdk->CallsOf("TrackPurchase").front().Args[2], "p1");
}

// A run's --experiment value holds against what the service delivers, before
// the definition and after it; a value that does not read as the kind leaves
// the variable to the service.
TEST_F(ExperimentServiceTest, ARunsDeveloperValuesHoldAgainstDeliveredOnes) {
    // The values are text and are read according to the kind of the variable's default, which is
    // known only when AddVariable is called. They are set before the service starts.
    ExperimentService::SetDeveloperVariables(
        {{"On", "true"}, {"Tiers", "[1,2]"}, {"Flat", R"({"k":"run"})"}, {"Count", "many"}});
    StartRunning();
    // This delivery comes before the definitions and the second one after them, with different
    // values, so a result shows which source won. "Count" must end at 5, the second value, and not
    // at 4 or at its default of 1.
    sdk->DeliverVariables({{"On", false}, {"Tiers", Json{9}}, {"Flat", Json{{"k", "served"}}}, {"Count", 4}});
    experiments->AddVariable("On", false);
    experiments->AddVariable("Tiers", Json::array());
    experiments->AddVariable("Flat", Json{{"k", "default"}});
    experiments->AddVariable("Count", 1);
    sdk->DeliverVariables({{"On", false}, {"Tiers", Json{8}}, {"Flat", Json{{"k", "later"}}}, {"Count", 5}});
    EXPECT_TRUE(experiments->GetVariableValue<bool>("On"));
    EXPECT_EQ(experiments->GetVariableValue<Json>("Tiers"), (Json{1, 2}));
    EXPECT_EQ(experiments->GetVariableValue<Json>("Flat"), (Json{{"k", "run"}}));
    EXPECT_EQ(experiments->GetVariableValue<int>("Count"), 5) << "\"many\" is no number: the service's value";
}

// A list variable defined after its value was delivered starts with that value, as the simple kinds do.
TEST_F(ExperimentServiceTest, AListDefinedAfterItsDeliveryTakesTheDeliveredValue) {
    StartRunning();
    sdk->DeliverVariables({{"Tiers", Json{3, 4}}});
    // The empty list is only the default and must not replace the 3 and 4 that already arrived.
    experiments->AddVariable("Tiers", Json::array());
    EXPECT_EQ(experiments->GetVariableValue<Json>("Tiers"), (Json{3, 4}));
}

}  // namespace
}  // namespace Talvion::Testing
