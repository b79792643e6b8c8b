/*
 * Checks helpers that work on transforms and rects: walking and counting children, picking a
 * transform by index or name, comparing rects by their four edges, and turning a rect into screen
 * pixels. No test steps a frame, since the calls under test answer at once. The fixture names
 * children by creation order, so tests can check positions by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/layout/GrabTransform.h"
#include "ui/widgets/layout/TransformExtensions.h"

namespace Zidavo::Client {
namespace {

class TransformHelpersTest : public WidgetsTest {
protected:
    Engine::GameObject& Parent(int children) {
        Engine::GameObject& p = world.CreateObject("Parent");
        for (int i = 0; i < children; ++i) world.CreateObject("C" + std::to_string(i), &p);
        return p;
    }
};

TEST_F(TransformHelpersTest, ChildrenIsLazyAndSeesChangesWhileIterating) {
    Engine::GameObject& empty = Parent(0);
    int seen = 0;
    for (Engine::GameObject* c : TransformExtensions::Children(empty.GetTransform())) seen += c != nullptr;
    EXPECT_EQ(seen, 0);

    Engine::GameObject& p = Parent(2);
    std::vector<std::string> names;
    for (Engine::GameObject* c : TransformExtensions::Children(p.GetTransform())) {
        names.push_back(c->Name());
        // The sequence has to read the children live, so the one added during the first visit is
        // still reached. The size check adds it once; without it each visit would add another
        // child and the loop would not end.
        if (names.size() == 1) world.CreateObject("Added", &p);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C0", "C1", "Added"}));
}

TEST_F(TransformHelpersTest, EnumeratorsAreIndependentAndResetThrows) {
    Engine::GameObject& p = Parent(3);
    ChildSequence children = TransformExtensions::Children(p.GetTransform());
    ChildEnumerator a = children.GetEnumerator();
    ASSERT_TRUE(a.MoveNext());
    ASSERT_TRUE(a.MoveNext());
    // Taken from the same sequence after the first has moved twice: it starts at C0 while the
    // first stays on C1. Reset throws, so a new walk needs a new enumerator.
    ChildEnumerator b = children.GetEnumerator();
    ASSERT_TRUE(b.MoveNext());
    EXPECT_EQ(a.Current()->Name(), "C1");
    EXPECT_EQ(b.Current()->Name(), "C0");
    EXPECT_THROW(a.Reset(), std::logic_error);
}

TEST_F(TransformHelpersTest, ActiveChildCountNeedsTheWholeChainActive) {
    Engine::GameObject& outer = Parent(0);
    Engine::GameObject& p = Parent(3);
    p.SetParent(&outer);
    p.Child(1)->SetActive(false);
    EXPECT_EQ(TransformExtensions::ActiveChildCount(p.GetTransform()), 2);
    outer.SetActive(false);  // the children stay active themselves
    EXPECT_TRUE(p.Child(0)->ActiveSelf());
    EXPECT_EQ(TransformExtensions::ActiveChildCount(p.GetTransform()), 0);
}

TEST_F(TransformHelpersTest, GrabTransformByChildIndex) {
    Engine::GameObject& p = Parent(3);
    auto& own = world.CreateObject("Picker").AddComponent<GrabTransform>();
    EXPECT_EQ(own.Grab(), &own.GetTransform());
    auto& grab = world.CreateObject("ByIndex").AddComponent<GrabTransformByChildIndex>();
    EXPECT_EQ(grab.Grab(), nullptr);  // no root
    grab._root = &p;
    struct Row {
        int index;
        bool bottomUp;
        const char* name;  // nullptr: nothing
    };
    // Bottom-up counts from the end, child 3 - 1 - index, so index 2 is C0 and index 0 is C2.
    // Index 3 gives null in both directions, and -1 gives it top-down.
    for (const Row& r : {Row{0, false, "C0"}, Row{0, true, "C2"}, Row{2, true, "C0"}, Row{1, true, "C1"},
                         Row{3, false, nullptr}, Row{3, true, nullptr}, Row{-1, false, nullptr}}) {
        grab._index = r.index;
        grab._bottomUp = r.bottomUp;
        Engine::Transform* t = grab.Grab();
        const std::string got = t ? t->GetGameObject().Name() : "(none)";
        EXPECT_EQ(got, r.name ? r.name : "(none)") << r.index << (r.bottomUp ? " bottom-up" : "");
    }
}

TEST_F(TransformHelpersTest, GrabTransformByNameFindsActiveObjects) {
    auto& grab = world.CreateObject("ByName").AddComponent<GrabTransformByName>();
    grab._transformName = "Target";
    EXPECT_EQ(grab.Grab(), nullptr);
    // Created after the picker has already failed once, so the name has to be looked up on each
    // call and not kept.
    Engine::GameObject& target = world.CreateObject("Target");
    EXPECT_EQ(grab.Grab(), &target.GetTransform());
    target.SetActive(false);
    EXPECT_EQ(grab.Grab(), nullptr);
}

TEST_F(TransformHelpersTest, AsymmetricRectEdgesAndComparisons) {
    // The edges are distances from the point to each side of a 100 x 50 rect: left 10, right 100 -
    // 10, bottom 20, top 50 - 20.
    const AsymmetricRect r({10, 20}, 100, 50);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 90);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.bottom, 20);
    const AsymmetricRect same({10, 20}, 100, 50);
    EXPECT_TRUE(r <= same);
    EXPECT_TRUE(r >= same);
    EXPECT_FALSE(r < same);
    EXPECT_FALSE(r > same);
    const AsymmetricRect bigger({20, 30}, 200, 100);  // 20/180/70/30
    EXPECT_TRUE(r < bigger);
    EXPECT_TRUE(bigger > r);
    // Wider on one side, narrower on another: neither contains the other.
    const AsymmetricRect shifted({0, 20}, 100, 50);  // 0/100/30/20
    // Against r with 10/90/30/20, the left edge shrinks to 0 and the right one grows to 100. The
    // comparison is only a partial order, so a false <= does not mean >.
    EXPECT_FALSE(r <= shifted);
    EXPECT_FALSE(r >= shifted);
}

TEST_F(TransformHelpersTest, ScreenRectOfAnOverlayCanvasIsTheScreen) {
    world.GetScreen().SetSize(800, 600);
    Engine::GameObject& root = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    auto* canvas = root.GetComponent<Engine::UI::Canvas>();
    const Engine::Rect r = RectTransformExtensions::GetScreenRect(*root.GetComponent<Engine::UI::RectTransform>(), canvas);
    EXPECT_EQ(r, (Engine::Rect{0, 0, 800, 600}));

    // A 100 x 50 box whose top-left corner is 40 px from the left and 30 px
    // from the top of the screen.
    Engine::GameObject& box = world.CreateObject("Box", &root);
    auto& rect = box.AddComponent<Engine::UI::RectTransform>();
    // Anchor and pivot both sit at the top left, so the position is the offset of that corner. Y
    // points up here, so -30 is 30 down, while the screen rect counts y from the top.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({40, -30});
    EXPECT_EQ(RectTransformExtensions::GetScreenRect(rect, canvas), (Engine::Rect{40, 30, 100, 50}));
}

TEST_F(TransformHelpersTest, ScreenRectGoesThroughTheCameraOfACameraCanvas) {
    world.GetScreen().SetSize(800, 600);
    Engine::GameObject& root = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    auto* canvas = root.GetComponent<Engine::UI::Canvas>();
    // A camera 300 world units high (half 150) and 400 wide, centred on the
    // origin: one world unit is two pixels.
    auto& camera = world.CreateObject("Camera").AddComponent<Engine::UI::Camera>();
    camera.SetOrthographicSize(150);
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = &camera;
    Engine::GameObject& box = world.CreateObject("Box");
    auto& rect = box.AddComponent<Engine::UI::RectTransform>();
    // At two pixels per unit the box is 200 x 100 pixels. Its centre falls on the screen centre at
    // (400, 300), so its corner is at (400 - 100, 300 - 50).
    rect.SetSizeDelta({100, 50});  // centred on the world origin
    EXPECT_EQ(RectTransformExtensions::GetScreenRect(rect, canvas), (Engine::Rect{300, 250, 200, 100}));
}

}  // namespace
}  // namespace Zidavo::Client
