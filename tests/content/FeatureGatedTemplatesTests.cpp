// Feature-gated templates and heights over a feature service with no-op
// ports (refreshes driven by the test) and the content readiness faked.
#include <gtest/gtest.h>

#include "content/features/FeatureGatedTemplates.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Layout.h"
#include "services/features/FeatureService.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommonServiceFactory;

// A global, because TestGate objects are built by AddComponent and have no link to the fixture.
// The fixture constructor resets it for each test.
bool contentReady = false;

// The real gate with only the readiness answer replaced, so tests can hold back content without a
// content manager.
class TestGate : public InstantiateIfFeature {
    ENGINE_CLASS(TestGate, InstantiateIfFeature)
protected:
    bool IsContentReady() override { return contentReady; }
};

class FeatureGateTest : public ContentTests::ContentTest {
protected:
    std::shared_ptr<FeatureService> features;

    FeatureGateTest() {
        contentReady = false;
        FeatureService::Ports ports;
        ports.LoadCachedManifest = [] { return std::nullopt; };
        ports.StoreManifest = [](const auto&) {};
        ports.RemoveCachedManifest = [] {};
        // Never replies, so a refresh reaches the service only through Features().
        ports.RequestManifest = [](auto) {};
        ports.ClientVersion = [] { return Duvevoze::Common::ClientVersion(9, 0, 0); };
        ports.VersionText = [] { return std::string("9.0.0"); };
        ports.SetDeviceVersion = [](const std::string&) {};
        // The ports are static and are set before the service is constructed. The destructor takes
        // the service out of the registry first and then empties the ports.
        FeatureService::SetPorts(ports);
        features = std::make_shared<FeatureService>();
        CommonServiceFactory::Register<FeatureService>(features);
        world.RegisterTemplate("Button", [](Engine::GameObject&) {});
        world.RegisterTemplate("Panel", [](Engine::GameObject&) {});
    }
    ~FeatureGateTest() override {
        CommonServiceFactory::Unregister<FeatureService>();
        FeatureService::SetPorts({});
    }
    // Delivers a complete manifest as if a refresh had come back; the names in the set are the
    // features that are on.
    void Features(std::set<std::string> on) { features->HandleRefreshReply(FeatureService::Manifest(std::move(on))); }

    template <class G = InstantiateIfFeature>
    G& Gate(bool waitForDlc, bool active = true) {
        Engine::World::BuildScope scope(world);
        auto& screen = world.CreateObject("Screen");
        world.CreateObject("Existing", &screen);
        // Set before the gate is added, so with active false the component starts out asleep.
        screen.SetActive(active);
        auto& gate = screen.AddComponent<G>();
        gate.featureName = "maze";
        gate._singleShot = true;
        gate._waitForDlc = waitForDlc;
        // Button has no fixed place and goes to the end; Panel asks for place 0. Starting from
        // "Existing", the children become Panel, Existing, Button.
        gate._featureTemplates = {{"Button", false, 0}, {"Panel", true, 0}};
        return gate;
    }
    static std::vector<std::string> Children(Engine::GameObject& g) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < g.ChildCount(); ++i) names.push_back(g.Child(i)->Name());
        return names;
    }
    void Frames(int n = 2) {
        DiceTests::StepFrames(world, n, 0.016f);
    }
    using Names = std::vector<std::string>;
};

TEST_F(FeatureGateTest, AnUpdateTurningTheFeatureOnCreatesTheTemplatesOnceInTheirPlaces) {
    auto& gate = Gate(false);
    Frames();
    EXPECT_EQ(Children(gate.GetGameObject()), Names{"Existing"});
    Features({"maze"});
    // No frame is stepped in between: without waiting for content, the gate creates its templates
    // during the refresh reply itself.
    EXPECT_TRUE(gate.HasInstantiatedAll());
    // "Panel" asked for place 0.
    EXPECT_EQ(Children(gate.GetGameObject()), (Names{"Panel", "Existing", "Button"}));
    // A second refresh with the feature still on must add nothing, as the gate is single-shot.
    Features({"maze", "other"});
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 3u);
}

TEST_F(FeatureGateTest, AnInactiveElementCreatesOnlyWhenEnabledAgainAndOnce) {
    auto& gate = Gate(false, false);
    // The feature comes on while the element is asleep. Nothing is created then, and the gate has
    // to pick up the current state when it is enabled.
    Features({"maze"});
    Frames();
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 1u);
    gate.GetGameObject().SetActive(true);
    Frames();
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 3u);
    // Switching off and on again runs the enabling step once more, and the single-shot gate must
    // not create a second pair.
    gate.GetGameObject().SetActive(false);
    gate.GetGameObject().SetActive(true);
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 3u);
}

TEST_F(FeatureGateTest, WaitingForContentCreatesOnceEverythingIsReady) {
    auto& gate = Gate<TestGate>(true);
    Features({"maze"});
    contentReady = false;
    // The feature is already on, so readiness alone holds the gate back over these ten frames.
    Frames(10);
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 1u);
    contentReady = true;
    Frames();
    EXPECT_EQ(gate.GetGameObject().ChildCount(), 3u);  // two routines, one creation
}

// Without single-shot each waiting routine creates the templates: the first
// activation starts two (the waking one and the enabling one), whether the
// element was awake at creation or asleep until then.
TEST_F(FeatureGateTest, EachOfTheFirstActivationsTwoWaitingRoutinesCreatesWithoutSingleShot) {
    for (const bool awake : {true, false}) {
        SCOPED_TRACE(awake ? "awake at creation" : "asleep at creation");
        auto& gate = Gate<TestGate>(true, awake);
        gate._singleShot = false;
        Features({"maze"});
        contentReady = true;
        Frames();
        // Five is "Existing" plus two templates from each of two routines, 1 + 2 * 2. The element
        // that is asleep still has its single child.
        EXPECT_EQ(gate.GetGameObject().ChildCount(), awake ? 5u : 1u);
        // Changes nothing for the element already awake, so its count stays at five; the sleeping
        // one gets its first activation here.
        gate.GetGameObject().SetActive(true);
        Frames();
        EXPECT_EQ(gate.GetGameObject().ChildCount(), 5u) << "Existing and the two templates twice";
        gate.GetGameObject().Destroy();
        Frames(1);
    }
}

TEST_F(FeatureGateTest, AMissingTemplateStopsTheStepAndKeepsTheList) {
    auto& gate = Gate(false);
    // "Nowhere" was never registered. Button before it is created, and Panel after it is not
    // tried, although its template exists.
    gate._featureTemplates = {{"Button", false, 0}, {"Nowhere", false, 0}, {"Panel", false, 0}};
    Features({"maze"});
    EXPECT_EQ(Children(gate.GetGameObject()), (Names{"Existing", "Button"}));
    EXPECT_FALSE(gate.HasInstantiatedAll());
    EXPECT_EQ(world.GetConsole().Lines(Engine::LogChannel::Error).size(), 1u);
}

TEST_F(FeatureGateTest, ZeroHeightLooksOnceAtTheFirstRefresh) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "feature on" : "feature off");
        // Each pass needs a service that has not been refreshed yet, because the component decides
        // at the first refresh it sees.
        features = std::make_shared<FeatureService>();
        CommonServiceFactory::Register<FeatureService>(features);
        Engine::UI::LayoutElement* layoutPtr = nullptr;
        {
            Engine::World::BuildScope scope(world);
            auto& row = world.CreateObject("Row");
            layoutPtr = &row.AddComponent<Engine::UI::LayoutElement>();
            // Set before the component is added, so this is the height it can give back when the
            // feature is on.
            layoutPtr->preferredHeight = 120;
            row.AddComponent<ZeroHeightUntilFeature>()._featureName = "maze";
        }
        auto& layout = *layoutPtr;
        Frames();
        EXPECT_EQ(layout.preferredHeight, 0);
        Features(on ? std::set<std::string>{"maze"} : std::set<std::string>{"other"});
        Frames();
        EXPECT_EQ(layout.preferredHeight, on ? 120 : 0);
        // Turning the feature on later does not bring the height back: after a first refresh
        // without it, the row stays at 0.
        Features({"maze"});
        Frames();
        EXPECT_EQ(layout.preferredHeight, on ? 120 : 0);
    }
}

}  // namespace
