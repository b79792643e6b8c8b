// Experiment switches and the variable synchronizer on the fake clock, with
// the experiments and feature services as stand-ins behind the ports.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analytics/FeatureActivation.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

// A switch whose feature name each test chooses. With an empty name it depends on the variable
// alone; with a name it also waits for the feature manifest and asks the server about that
// feature.
class TestSwitch : public BaseLeanplumFeatureActivation {
    ENGINE_CLASS(TestSwitch, BaseLeanplumFeatureActivation)
public:
    std::string LeanplumVariableName() const override { return "IsTestEnabled"; }
    std::string FeatureName() const override { return Feature; }
    std::string Feature;
};

class SwitchTest : public ::testing::Test {
protected:
    // The ports are one shared object, so they are emptied before being filled and no function
    // from another test remains. The functions capture this fixture, which is why the destructor
    // has to empty them again.
    SwitchTest() {
        ExperimentSwitchPorts& p = ExperimentSwitchPorts::Current();
        p = {};
        // Defining a variable overwrites its entry. A test must therefore let a switch start
        // before it sets the variable, or the default would replace the test's value.
        p.DefineVariable = [this](const std::string& n, const AnyValue& v) { variables[n] = v; };
        p.VariableValue = [this](const std::string& n) { return variables.count(n) ? variables[n] : AnyValue(); };
        p.AreVariablesLoaded = [this] { return loaded; };
        p.ExperimentsActive = [this] { return active; };
        p.AddVariablesLoadedListener = [this](std::function<void()> l) { listeners.push_back(std::move(l)); };
        p.FeaturesRefreshed = [this] { return featuresRefreshed; };
        // Each question is recorded, so a test can show that the server feature was not consulted
        // at all.
        p.HasFeature = [this](const std::string& f) {
            featureAsks.push_back(f);
            return serverFeatureOn;
        };
        p.IsProductionServer = [this] { return production; };
        p.IsLoggedIn = [this] { return loggedIn; };
        // The callback is only stored; the test answers when it chooses, or not at all.
        p.RefreshVariables = [this](std::function<void(bool, std::optional<std::string>)> cb) {
            ++requests;
            replies.push_back(std::move(cb));
        };
        p.SetProfileCustomProperty = [this](const std::string& n, const AnyValue& v) {
            properties.push_back(n + "=" + v.dump());
        };
        p.LogWarning = [this](const std::string& l) { warnings.push_back(l); };
    }
    ~SwitchTest() override {
        // Done while the members still exist. The world is declared first and so is destroyed
        // last, when the containers the ports refer to are already gone; its components must find
        // no port that leads to them.
        ExperimentSwitchPorts::Current() = {};
        Duvevoze::Common::CommonServiceFactory::UnregisterAll();
    }
    TestSwitch& MakeSwitch(std::string feature) {
        auto& s = world.CreateObject("Switch").AddComponent<TestSwitch>();
        // The name is set after the component was added, so a switch may read it no earlier than
        // its first frame.
        s.Feature = std::move(feature);
        // Records the state at each notice, including those where the value did not change, so the
        // length counts evaluations.
        s.OnActivationChanged.Add([this, &s] { changes.push_back(s.IsFeatureEnabled()); });
        return s;
    }
    void Frames(int n) {
        DiceTests::StepFrames(world, n);
    }
    // The value and the flag are set before the listeners run, since a listener may look at
    // either. Only switches that have already registered a listener hear of it.
    void LoadVariables(bool value) {
        variables["IsTestEnabled"] = value;
        loaded = true;
        for (auto& l : listeners) l();
    }

    Engine::World world{DiceTests::QuietWorld()};
    std::map<std::string, AnyValue> variables;
    std::vector<std::function<void()>> listeners;
    std::vector<std::function<void(bool, std::optional<std::string>)>> replies;
    std::vector<std::string> featureAsks, properties, warnings;
    std::vector<std::optional<bool>> changes;
    bool loaded = false, active = true, featuresRefreshed = false, serverFeatureOn = true;
    bool production = false, loggedIn = true;
    int requests = 0;
};

TEST_F(SwitchTest, WithoutAFeatureTheSwitchSettlesAFrameAfterTheVariablesLoadWithoutTheManifest) {
    TestSwitch& s = MakeSwitch("");
    Frames(3);
    EXPECT_EQ(variables.at("IsTestEnabled"), AnyValue(false));  // defined with its default
    EXPECT_FALSE(s.IsFeatureEnabled().has_value());
    // No listener is called here: the first settling comes from the switch checking the loaded
    // flag frame by frame.
    variables["IsTestEnabled"] = true;
    loaded = true;
    Frames(1);  // the wait sees the variables
    EXPECT_FALSE(s.IsFeatureEnabled().has_value());
    Frames(1);  // one frame later: evaluated
    EXPECT_EQ(s.IsFeatureEnabled(), true);
    EXPECT_TRUE(featureAsks.empty());
}

TEST_F(SwitchTest, AFeatureSwitchWaitsForTheManifestAndAFalseVariableNeverAsksIt) {
    featuresRefreshed = false;
    TestSwitch& s = MakeSwitch("PvPWagering");
    loaded = true;
    // The variables are loaded but the manifest is not, so the state stays unset rather than
    // false; callers can tell "not known yet" from "off".
    Frames(5);
    EXPECT_FALSE(s.IsFeatureEnabled().has_value());
    featuresRefreshed = true;
    Frames(2);
    EXPECT_EQ(s.IsFeatureEnabled(), false);  // the variable is still its default
    EXPECT_TRUE(featureAsks.empty());

    // With the variable true the feature is finally asked for, once, and its answer of false
    // decides the result.
    LoadVariables(true);
    serverFeatureOn = false;
    Frames(1);
    EXPECT_EQ(s.IsFeatureEnabled(), false);  // server feature off
    EXPECT_EQ(featureAsks, std::vector<std::string>{"PvPWagering"});
}

TEST_F(SwitchTest, EachVariablesLoadedNoticeGivesOneEvaluationAFrameLater) {
    MakeSwitch("");
    Frames(1);  // started: its variable defined
    LoadVariables(true);
    Frames(2);
    ASSERT_EQ(changes.size(), 1u);
    // The two notices lead to two evaluations, but both read the variable a frame later, when it
    // is true again. The false in between is not seen, which gives three times true.
    LoadVariables(false);
    LoadVariables(true);
    EXPECT_EQ(changes.size(), 1u);
    Frames(1);
    EXPECT_EQ(changes, (std::vector<std::optional<bool>>{true, true, true}));
}

TEST_F(SwitchTest, AnInactiveExperimentsServiceSettlesOnceToFalseAfterTheFeatureRefresh) {
    // The variables will not load in this case, so the switch must not wait for them. It still
    // waits for the feature refresh, then settles to false without asking for the feature.
    active = false;
    TestSwitch& s = MakeSwitch("ScratchersV2");
    Frames(3);
    EXPECT_FALSE(s.IsFeatureEnabled().has_value());
    featuresRefreshed = true;
    Frames(2);
    EXPECT_EQ(s.IsFeatureEnabled(), false);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(featureAsks.empty());
}

TEST_F(SwitchTest, TheTwoSwitchesAreRegisteredServicesWithTheirNames) {
    auto& wagering = world.CreateObject("W").AddComponent<PvPWageringActivation>();
    auto& scratchers = world.CreateObject("S").AddComponent<ScratchersV2Activation>();
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<PvPWageringActivation>(), &wagering);
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<ScratchersV2Activation>(), &scratchers);
    EXPECT_EQ(wagering.LeanplumVariableName(), "IsPvPWageringEnabled");
    EXPECT_EQ(scratchers.FeatureName(), "ScratchersV2");
}

TEST_F(SwitchTest, TheWageringSwitchIsTheGamesManagersPortAndEachListenerHearsUntilItsSubscriptionEnds) {
    using Duvevoze::Common::CommonServiceFactory;
    using Zidavo::Client::IPvPWageringActivation;
    Engine::GameObject& object = world.CreateObject("W");
    auto& wagering = object.AddComponent<PvPWageringActivation>();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IPvPWageringActivation>());
    IPvPWageringActivation& port = CommonServiceFactory::GetService<IPvPWageringActivation>();
    EXPECT_EQ(dynamic_cast<PvPWageringActivation*>(&port), &wagering);
    EXPECT_EQ(port.IsFeatureEnabled(), std::nullopt);

    // Declared before the subscriptions, so it outlives them and the listeners that refer to it.
    std::vector<std::string> heard;
    Engine::Subscription first = port.ListenOnActivationChanged([&] { heard.push_back("first"); });
    Engine::Subscription second = port.ListenOnActivationChanged([&] { heard.push_back("second"); });
    // Without this frame the definition would come after the assignment below and reset the
    // variable to its default.
    Frames(1);  // the variable is defined with its default
    featuresRefreshed = true;
    variables["IsPvPWageringEnabled"] = true;
    loaded = true;
    Frames(3);
    EXPECT_EQ(port.IsFeatureEnabled(), true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    first.Cancel();
    serverFeatureOn = false;
    // The variable stays true and only the server's answer has changed, so the notice must make
    // the switch ask again instead of reusing its earlier result.
    for (auto& l : listeners) l();
    Frames(2);
    EXPECT_EQ(port.IsFeatureEnabled(), false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));

    // Destroying the object must remove the registration too, or the factory would hand out a
    // reference to a switch that no longer exists.
    world.DestroyImmediate(object);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<IPvPWageringActivation>());
    second.Cancel();  // after the switch is gone: nothing to remove, no fault
}

TEST_F(SwitchTest, TheSynchronizerNamesItsVariableByServerAndSendsOnlyWhileSignedIn) {
    production = true;
    auto& prod = world.CreateObject("P").AddComponent<VariableSynchronizer>();
    // The name is checked while production is still true; the second synchronizer is created after
    // the flag changes and gets the other prefix.
    EXPECT_EQ(prod.RecurringChallengeVariable(), "production_recurring-challenges");
    production = false;
    auto& preview = world.CreateObject("Q").AddComponent<VariableSynchronizer>();
    EXPECT_EQ(preview.RecurringChallengeVariable(), "preview_recurring-challenges");
    // Only one synchronizer may remain, otherwise both could answer the notices below and the
    // counts of one request and one property would not hold.
    world.DestroyImmediate(prod.GetGameObject());

    loggedIn = false;
    // The synchronizer has to start before it can hear a notice, so without this frame the zero
    // requests would prove nothing.
    Frames(1);
    LoadVariables(true);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(properties.empty());

    loggedIn = true;
    variables["preview_recurring-challenges"] = 3;
    LoadVariables(true);
    EXPECT_EQ(requests, 1);
    // The property name has no server prefix, although the variable it is read from has one.
    EXPECT_EQ(properties, std::vector<std::string>{"recurring-challenges-config=3"});
    // The same stored callback is run with three outcomes: no response, a response with an error,
    // and a plain success. Only the first two leave a warning.
    replies[0](false, std::nullopt);
    replies[0](true, std::string("500 Internal Server Error"));
    replies[0](true, std::nullopt);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Null response when sending variables to platform",
                                                  "Error when sending variables to platform: 500 Internal Server Error"}));
}

}  // namespace
}  // namespace Talvion
