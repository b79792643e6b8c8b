/*
 * Checks several small, independent components: one deletes its object when a feature is missing,
 * one raises an event when it is disabled, one lets an icon follow a placeholder label, and one
 * keeps an image from producing a mesh. The feature test puts a fake gate into the static service
 * factory before its components run, and the fixture takes it out again so that it cannot reach
 * the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "WidgetsFixture.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "ui/widgets/feedback/SmallBehaviours.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// A test fills the set of features and flips the refreshed flag by hand, so it can hold the gate
// in the state before the refresh for as long as it likes. The setters do nothing.
class FakeFeatures : public Duvevoze::Client::Services::IFeatureGate {
public:
    bool refreshed = false;
    std::set<std::string> on;
    bool HasFeature(const std::string& f) const override { return on.contains(f); }
    bool HasRefreshed() const override { return refreshed; }
    void SetCanClientSupportFeature(std::function<bool(const std::string&)>) override {}
    void SetFeatureVersions(const Duvevoze::Client::Services::FeatureVersionTable&) override {}
    bool IsValidVersion(const std::string&) const override { return true; }
    void SetVersion(const std::string&) override {}
};

class SmallBehavioursTest : public WidgetsTest {
protected:
    // This also runs after the test that registers no gate, so unregistering has to cope with
    // finding nothing.
    ~SmallBehavioursTest() override { CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>(); }
};

TEST_F(SmallBehavioursTest, FeatureGateActsOnlyAfterTheManifestRefresh) {
    auto features = std::make_shared<FakeFeatures>();
    features->on = {"Maze"};
    CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
    Engine::GameObject& kept = world.CreateObject("MazeBanner");
    kept.AddComponent<DeleteIfNoFeature>()._featureName = "Maze";
    Engine::GameObject& gone = world.CreateObject("ClubsBanner");
    gone.AddComponent<DeleteIfNoFeature>()._featureName = "Clubs";
    // "Clubs" is already missing during these three frames. The object must still survive them,
    // because an answer given before the refresh does not count.
    Step(1.0f / 60, 3);
    EXPECT_FALSE(gone.IsDestroyRequested());  // not before the refresh
    features->refreshed = true;
    // Looking the objects up by name checks that the deletion was carried out and not merely
    // requested.
    Step(1.0f / 60, 2);
    EXPECT_EQ(world.FindObject("ClubsBanner"), nullptr);
    EXPECT_NE(world.FindObject("MazeBanner"), nullptr);
}

TEST_F(SmallBehavioursTest, NotifierPlaceholderAndSkippedRendering) {
    // The handler writes to this string by reference. It is declared before the subscription, so
    // it is destroyed after it.
    std::string heard;
    auto sub = Duvevoze::Client::Services::DomainEvents::Subscribe<ObjectDisabledEvent>(
        [&](const ObjectDisabledEvent& e) { heard = e.Name; });
    Engine::GameObject& o = world.CreateObject("Panel");
    o.AddComponent<ObjectDisabledNotifier>().EventName = "PanelClosed";
    Step();
    // The event has to arrive during this call, as no step comes before the check.
    o.SetActive(false);
    EXPECT_EQ(heard, "PanelClosed");

    Engine::GameObject& field = world.CreateObject("Field");
    auto& icon = field.AddComponent<Engine::UI::Image>();
    auto& placeholder = world.CreateObject("Placeholder", &field).AddComponent<Engine::UI::Text>();
    auto& follow = field.AddComponent<PlaceholderIcon>();
    Step();
    EXPECT_TRUE(icon.IsEnabled());  // no placeholder label: nothing
    follow._placeholder = &placeholder;
    // The label itself is switched off, not its object. The icon takes over that state in the next
    // frame.
    placeholder.SetEnabled(false);
    Step();
    EXPECT_FALSE(icon.IsEnabled());

    Engine::GameObject& hidden = world.CreateObject("Hit");
    auto& image = hidden.AddComponent<Engine::UI::Image>();
    auto& skip = hidden.AddComponent<SkipRendering>();
    Step();
    EXPECT_EQ(Engine::UI::GraphicMesh::Build(image).CurrentVertCount(), 0u);
    // The image stays enabled all along; it just yields no vertices. Switching the component off
    // brings them back at the next build, without a step.
    skip.SetEnabled(false);
    EXPECT_GT(Engine::UI::GraphicMesh::Build(image).CurrentVertCount(), 0u);
}

}  // namespace
}  // namespace Zidavo::Client
