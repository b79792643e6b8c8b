/*
 * Checks how a sorting layer manager hands layers to canvases and how other widgets change a
 * canvas's sorting. Controllers join on activation; the manager stacks them by group, then by
 * order within the group, and gives out layers upward from its first available one. A follower
 * canvas takes the layer of the controller above it. The layer table and the service registry are
 * static, so the fixture clears both after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "ui/widgets/layout/SortingLayerManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::SortingLayers;

class SortingLayerTest : public WidgetsTest {
protected:
    // The ids start at 10, so a layer id cannot be mistaken for its index in the table: index 1 is
    // id 11.
    SortingLayerTest() {
        SortingLayers::Set({{10, "L0"}, {11, "L1"}, {12, "L2"}, {13, "L3"}, {14, "L4"}, {15, "L5"}});
    }
    ~SortingLayerTest() override {
        world.Shutdown();
        SortingLayers::Reset();
        CommonServiceFactory::Unregister<INewUserHighlights>();
        Duvevoze::Common::ServiceUtility::ResetWaits();
    }
    SortingLayerManager& Manager(int first = 0) {
        auto& m = world.CreateObject("Manager").AddComponent<SortingLayerManager>();
        // An index into the layer table, not a layer id. The groups after it are listed from
        // bottom to top.
        m._firstAvailableLayer = first;
        m._groups = {"Screens", "Popups"};
        return m;
    }
    SortingLayerController& Controller(const std::string& name, std::string group, int order,
                                       SortingLayerControllerMode mode = SortingLayerControllerMode::Over) {
        Engine::GameObject& o = world.CreateObject(name);
        // Built inactive, because the controller joins the stack when it is activated and must
        // have its group, order and mode by then.
        o.SetActive(false);
        o.AddComponent<Engine::UI::RectTransform>();
        o.AddComponent<Engine::UI::Canvas>();
        auto& c = o.AddComponent<SortingLayerController>();
        c._groupName = std::move(group);
        c._orderInGroup = order;
        c._mode = mode;
        o.SetActive(true);
        return c;
    }
    static std::vector<std::string> Stack(const SortingLayerManager& m) {
        std::vector<std::string> names;
        for (auto* c : m.Controllers()) names.push_back(c->Name());
        return names;
    }
    static int CanvasLayer(const SortingLayerController& c) {
        return c.GetComponent<Engine::UI::Canvas>()->SortingLayerId();
    }
};

TEST_F(SortingLayerTest, EqualOrdersStackByMode) {
    // B1 and C1 share order 1 and C1 arrives last: Over puts it above B1, Under below. A0 holds id
    // 10, so C1 gets 12 or 11.
    struct Row {
        SortingLayerControllerMode mode;
        std::vector<std::string> expected;
    } rows[] = {
        {SortingLayerControllerMode::Over, {"A0", "B1", "C1"}},
        {SortingLayerControllerMode::Under, {"A0", "C1", "B1"}},
    };
    for (const Row& row : rows) {
        SortingLayerManager& m = Manager();
        Controller("A0", "Screens", 0, row.mode);
        Controller("B1", "Screens", 1, row.mode);
        SortingLayerController& c = Controller("C1", "Screens", 1, row.mode);
        EXPECT_EQ(Stack(m), row.expected);
        EXPECT_EQ(CanvasLayer(c), row.mode == SortingLayerControllerMode::Over ? 12 : 11);
        EXPECT_TRUE(c.GetComponent<Engine::UI::Canvas>()->OverrideSorting());
        for (auto* o : {"A0", "B1", "C1"}) world.FindObject(o)->Destroy();
        m.GetGameObject().Destroy();
        Step();
    }
}

TEST_F(SortingLayerTest, LaterGroupAboveAndLeavingMovesTheRestDown) {
    SortingLayerManager& m = Manager();
    // The popup joins first and has the lowest order, yet it ends on top, because the group counts
    // before the order. The two later screens push it up from id 10 to 12.
    SortingLayerController& popup = Controller("Popup", "Popups", -5);
    SortingLayerController& low = Controller("Low", "Screens", 0);
    SortingLayerController& high = Controller("High", "Screens", 99);
    EXPECT_EQ(Stack(m), (std::vector<std::string>{"Low", "High", "Popup"}));
    EXPECT_EQ(CanvasLayer(popup), 12);

    // Layers are handed out again within the call: no frame is stepped before the checks.
    low.GetGameObject().SetActive(false);
    EXPECT_EQ(CanvasLayer(high), 10);
    EXPECT_EQ(CanvasLayer(popup), 11);
    low.GetGameObject().SetActive(true);  // takes its place again by group and order
    EXPECT_EQ(Stack(m), (std::vector<std::string>{"Low", "High", "Popup"}));
}

TEST_F(SortingLayerTest, RunningOutOfLayersWarnsAndSharesTheTopmost) {
    SortingLayers::Set({{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}});
    // Starting at index 2 of four layers leaves room for two controllers. The third brings the
    // request to 2 + 3 = 5, so it warns and shares id 3 with the second.
    Manager(2);
    Controller("One", "Screens", 0);
    SortingLayerController& two = Controller("Two", "Screens", 1);
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 0u);
    SortingLayerController& three = Controller("Three", "Screens", 2);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Available:4 Requested:5"));
    EXPECT_EQ(CanvasLayer(two), 3);
    EXPECT_EQ(CanvasLayer(three), 3);
}

TEST_F(SortingLayerTest, UnknownGroupWarnsAndUsesGroupZero) {
    SortingLayerManager& m = Manager();
    Controller("Popup", "Popups", 0);
    // The first group, Screens, lies under Popups, so the stray ends below the popup although it
    // joined later.
    Controller("Stray", "Nowhere", 0);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "SortingLayerGroup \"Nowhere\" not found. Object: Stray"));
    EXPECT_EQ(Stack(m), (std::vector<std::string>{"Stray", "Popup"}));
}

TEST_F(SortingLayerTest, FollowerWaitsForItsControllerAndControllerWaitsForTheManager) {
    // Built before any manager exists, so it has no layer until Manager(1) below brings in index
    // 1, id 11. The follower then takes that layer but keeps its own order of 4 within it.
    SortingLayerController& c = Controller("Screen", "Screens", 0);
    Engine::GameObject& child = world.CreateObject("Inner", &c.GetGameObject());
    child.AddComponent<Engine::UI::RectTransform>();
    auto& inner = child.AddComponent<Engine::UI::Canvas>();
    child.AddComponent<CanvasSortingOrder>()._sortingOrder = 4;
    Step();
    EXPECT_FALSE(c.IsRegistered());
    EXPECT_EQ(inner.SortingLayerId(), 0);  // no manager: the canvas keeps its editor values

    Manager(1);
    Step();
    EXPECT_TRUE(c.IsRegistered());
    EXPECT_EQ(inner.SortingLayerId(), 11);
    EXPECT_EQ(inner.SortingOrder(), 4);
    EXPECT_TRUE(inner.OverrideSorting());
}

class Highlights : public INewUserHighlights {
public:
    Engine::UI::RectTransform* target = nullptr;
    Engine::UI::RectTransform* HighlightTarget(const std::string& tag) override { return tag == "roll" ? target : nullptr; }
};

TEST_F(SortingLayerTest, BringToFrontRestoresAFrameLaterAndForgetsAGoneCanvas) {
    auto highlights = std::make_shared<Highlights>();
    CommonServiceFactory::Register<INewUserHighlights>(highlights);
    Engine::GameObject& target = world.CreateObject("Target");
    highlights->target = &target.AddComponent<Engine::UI::RectTransform>();
    auto& canvas = target.AddComponent<Engine::UI::Canvas>();
    canvas.SetSortingOrder(2);

    Engine::GameObject& overlay = world.CreateObject("Overlay");
    overlay.SetActive(false);
    auto& front = overlay.AddComponent<BringObjectToFront>();
    front.highlightTag = "roll";
    overlay.SetActive(true);
    EXPECT_EQ(canvas.SortingOrder(), 7);
    overlay.SetActive(false);
    EXPECT_EQ(canvas.SortingOrder(), 7);  // restored at the next frame
    Step();
    EXPECT_EQ(canvas.SortingOrder(), 2);
    EXPECT_EQ(front.MovedCanvas(), nullptr);

    // The canvas goes while lifted: the target's object (another screen's) stays.
    overlay.SetActive(true);
    // Only the component is destroyed. The widget must drop its pointer to it, and the two frames
    // after the overlay closes give the delayed restore time to run against a canvas that is gone.
    canvas.Destroy();
    Step();
    overlay.SetActive(false);
    Step(1.0f / 60, 2);
    EXPECT_TRUE(target.IsAlive());
    EXPECT_FALSE(target.IsDestroyRequested());
    EXPECT_EQ(front.MovedObject(), nullptr);
}

}  // namespace
}  // namespace Zidavo::Client
