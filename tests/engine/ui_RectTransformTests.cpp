/*
 * Checks how interface rectangles turn anchors, pivot, scale and rotation into world corners, and
 * how pointer input reaches the objects under it. Two fixtures carry the tests: one builds a bare
 * 800 x 600 world, the other adds a canvas, an event system and a centred target that logs what it
 * receives. Input is set on the world and takes effect through a world step, while the raycast
 * tests ask the event system directly and need no step. The expected numbers follow from the
 * screen size and the target's 100 x 100 square, so changing either shifts most of them.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UI.h"
#include "tests/support/QuietWorld.h"

namespace Engine::UI {
namespace {

// The screen size is fixed in the constructor, before a test creates a canvas, because the corner
// values in the tests are worked out from 800 x 600.
class UiTreeTest : public ::testing::Test {
protected:
    UiTreeTest() : world(DiceTests::QuietWorld()) { world.GetScreen().SetSize(800, 600); }
    // Anchors, pivot and position stay at their defaults here. Several tests set only a size
    // afterwards and count on the rectangle sitting at its parent's centre.
    GameObject& Child(const std::string& name, GameObject& parent) {
        GameObject& g = world.CreateObject(name, &parent);
        g.AddComponent<RectTransform>();
        return g;
    }
    World world;
};

TEST_F(UiTreeTest, RootCanvasCoversTheScreenInPixels) {
    GameObject& root = Canvas::CreateRoot(world, "Canvas");
    auto corners = root.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vec2{0, 0}));
    EXPECT_EQ(corners[1], (Vec2{0, 600}));
    EXPECT_EQ(corners[2], (Vec2{800, 600}));
    EXPECT_EQ(corners[3], (Vec2{800, 0}));
    // The canvas has to follow a later resize too, and it is read again only after a step, so the
    // test does not demand that the change shows at once.
    world.GetScreen().SetSize(600, 800);
    world.Step(0.016f);
    EXPECT_EQ(root.GetComponent<RectTransform>()->GetWorldCorners()[2], (Vec2{600, 800}));
}

TEST_F(UiTreeTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    GameObject& root = Canvas::CreateRoot(world, "Canvas");
    GameObject& panel = Child("Panel", root);
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});  // top-right corner of the canvas
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({100, 50});
    // The anchor is the canvas corner (800, 600) and the pivot is the panel's own top-right
    // corner, so that corner lands at (790, 580). Taking off the size of 100 x 50 gives the
    // bottom-left at (690, 530).
    rect.SetAnchoredPosition({-10, -20});
    auto c = rect.GetWorldCorners();
    EXPECT_EQ(c[0], (Vec2{690, 530}));  // bottom-left
    EXPECT_EQ(c[1], (Vec2{690, 580}));  // top-left
    EXPECT_EQ(c[2], (Vec2{790, 580}));  // top-right
    EXPECT_EQ(c[3], (Vec2{790, 530}));  // bottom-right
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{-10, -20}));

    // Stretched anchors follow the parent's size.
    GameObject& fill = Child("Fill", panel);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 100 - 20 = 80 wide and
    // 50 - 10 = 40 high. Negative values therefore inset the rectangle.
    fillRect.SetSizeDelta({-20, -10});
    fillRect.SetAnchoredPosition({0, 0});
    EXPECT_EQ(fillRect.Size(), (Vec2{80, 40}));
    rect.SetSizeDelta({200, 50});
    EXPECT_EQ(fillRect.Size(), (Vec2{180, 40}));
    EXPECT_EQ(fillRect.AnchoredPosition(), (Vec2{0, 0}));  // kept through the parent's change
    // The panel now spans 590 to 790 by 530 to 580, with its centre at (690, 555). Half of 180 x
    // 40 off that centre gives (600, 535).
    EXPECT_EQ(fillRect.GetWorldCorners()[0], (Vec2{600, 535}));
}

TEST_F(UiTreeTest, ScaleAndRotationReachTheWorldCorners) {
    GameObject& root = Canvas::CreateRoot(world, "Canvas");
    GameObject& panel = Child("Panel", root);
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({0, 0});
    // Scaling works about the pivot at (400, 300), so the 100 x 100 panel doubles to 200 x 200 and
    // reaches 100 units each way.
    panel.GetTransform().SetLocalScale({2, 2});
    auto c = rect.GetWorldCorners();
    EXPECT_EQ(c[0], (Vec2{300, 200}));
    EXPECT_EQ(c[2], (Vec2{500, 400}));
    panel.GetTransform().SetLocalScale({1, 1});
    // A positive angle turns counter-clockwise: the offset (-50, -50) from the centre becomes (50,
    // -50), which is (450, 250). The comparison has a tolerance because the turned corner need not
    // come out exact in floating point.
    panel.GetTransform().SetLocalRotation(90);
    c = rect.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 450, 1e-3);  // bottom-left moved to the bottom-right side
    EXPECT_NEAR(c[0].y, 250, 1e-3);
}

TEST_F(UiTreeTest, CanvasGroupsCombineDownTheTree) {
    GameObject& root = Canvas::CreateRoot(world, "Canvas");
    GameObject& a = Child("A", root);
    GameObject& b = Child("B", a);
    auto& ga = a.AddComponent<CanvasGroup>();
    auto& gb = b.AddComponent<CanvasGroup>();
    ga.SetAlpha(0.5f);
    gb.SetAlpha(0.5f);
    // Alphas multiply down the tree: 0.5 of the parent times 0.5 of its own.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.25f);
    // B's own group is left interactable, so the refusal can only come from its parent A.
    ga.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(b));
    // Ignoring parents cuts off both effects at once: A's block no longer counts, and the alpha
    // goes back from 0.25 to B's own 0.5.
    gb.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(b));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.5f);
}

// Records the pointer events it receives.
class PointerRecorder : public Component,
                 public IPointerClickHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
    ENGINE_CLASS(PointerRecorder, Component)
public:
    // Kept in order of arrival, so one comparison checks both which events came and their
    // sequence. Nothing empties it between phases; a test clears it itself.
    std::vector<std::string> events;
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnDrop(PointerEventData&) override { events.push_back("drop"); }
};

// Every input change made through the helpers is followed by one step, so each one is a frame of
// its own for the event system. The pointers refer to objects owned by the world and are valid
// only while those objects live.
class EventSystemTest : public UiTreeTest {
protected:
    EventSystemTest() {
        root = &Canvas::CreateRoot(world, "Canvas");
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
        target = &Child("Target", *root);
        auto& rect = *target->GetComponent<RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({0, 0});  // 350..450 x 250..350
        // The recorder draws nothing itself; the image is the graphic that a raycast can hit.
        target->AddComponent<Image>();
        recorder = &target->AddComponent<PointerRecorder>();
        world.GetInput().SetMousePresent(true);
        // Starts the pointer outside the target, so the log is empty when a test begins and the
        // first move inside gives a fresh "enter".
        Move({10, 10});
    }
    void Move(Vec2 p) {
        world.GetInput().SetMousePosition(p);
        world.Step(0.016f);
    }
    // Stepping after each change keeps a press and its release in separate frames, which the tests
    // need to see "down" and "up" as two events.
    void Button(bool down) {
        world.GetInput().SetMouseButton(0, down);
        world.Step(0.016f);
    }
    GameObject* root = nullptr;
    GameObject* target = nullptr;
    PointerRecorder* recorder = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameObjectClicks) {
    Move({400, 300});
    Button(true);
    Button(false);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    recorder->events.clear();
    Move({10, 10});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"exit"}));
}

TEST_F(EventSystemTest, DraggingPastTheThresholdSendsDragEventsAndDrop) {
    Move({400, 300});
    Button(true);
    // Five units from the press sends nothing. The next move, 30 units away, sends "begin" and the
    // first "drag" in the same frame.
    Move({405, 300});  // under the threshold
    Move({430, 300});
    Move({440, 310});
    // The pointer at (440, 310) is still inside the target, so the release gives a click as well
    // as a drop. The drop lands on the dragged object itself and comes before "end".
    Button(false);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "drop", "end"}));
}

TEST_F(EventSystemTest, BlockedOrMaskedGraphicsTakeNoHits) {
    auto& group = target->AddComponent<CanvasGroup>();
    // The target holds the only image in the scene, so once its group lets rays through there is
    // nothing else to hit and the result is null.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::Raycast(world, {400, 300}), nullptr);
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(EventSystem::Raycast(world, {400, 300}), target);
    GameObject& cover = Child("Cover", *root);
    cover.GetComponent<RectTransform>()->SetSizeDelta({800, 600});
    cover.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    cover.AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast(world, {400, 300}), &cover);  // later in the hierarchy is on top
    // Removed at once, because no step follows that would carry out a deferred removal before the
    // next cast.
    world.DestroyImmediate(cover);
    root->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast(world, {400, 300}), nullptr);
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitFrontMostFirstInTheCallersList) {
    GameObject& under = Child("Under", *root);  // later than Target: drawn over it
    under.GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    under.AddComponent<Image>();
    // Earliest in hierarchy order of the three, but its own canvas sorts higher.
    GameObject& front = Child("Front", *target);
    front.GetComponent<RectTransform>()->SetSizeDelta({20, 20});
    // A nested canvas sorts by its own order only with overriding switched on, and it gets a
    // raycaster of its own for its graphics.
    auto& canvas = front.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(5);
    front.AddComponent<GraphicRaycaster>();
    front.AddComponent<Image>();
    GameObject& off = Child("NoHits", *root);
    off.GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    off.AddComponent<Image>().SetRaycastTarget(false);

    std::vector<RaycastResult> hits{{root, 0, 0}};  // a stale entry from an earlier cast goes first
    EventSystem::RaycastAll(world, {400, 300}, hits);
    std::vector<GameObject*> objects;
    for (const RaycastResult& hit : hits) objects.push_back(hit.gameObject);
    EXPECT_EQ(objects, (std::vector<GameObject*>{&front, &under, target}));
    EXPECT_EQ(EventSystem::Raycast(world, {400, 300}), &front);

    // Remembered after a cast with three hits, so the next one, with a single hit, has room enough
    // in the same buffer.
    const auto* storage = hits.data();
    // Under spans x 250 to 550, while Target ends at 450 and Front at 410.
    EventSystem::RaycastAll(world, {500, 300}, hits);  // only Under reaches x 500
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, &under);
    EXPECT_EQ(hits.data(), storage) << "a smaller cast reuses the caller's storage";
    EventSystem::RaycastAll(world, {10, 10}, hits);
    EXPECT_TRUE(hits.empty());
}

// Separate canvases stack by their sorting layer's place in the project's
// list first (not its id), then by their order, then by hierarchy order.
TEST_F(EventSystemTest, AHigherSortingLayerIsInFrontWhateverTheOrders) {
    // The list runs from back to front: Low (id 9) lies behind High (id 4), so sorting by id would
    // give the wrong answer in the cases below.
    SortingLayers::Set({{0, "Default"}, {9, "Low"}, {4, "High"}});
    struct Case {
        const char* what;
        int firstLayer, firstOrder, secondLayer, secondOrder;
        bool firstInFront;
    };
    // The first canvas is created before the second, so it is the earlier one in the hierarchy and
    // loses a full tie. In the third case the unknown id 77 counts as Default, which ties the
    // layers, and order 5 then beats 0.
    const Case cases[] = {
        {"the higher layer beats a higher order", 4, 0, 9, 50, true},
        {"the list decides, not the id", 9, 0, 4, 0, false},
        {"a layer id not in the list is Default", 77, 5, 0, 0, true},
        {"one layer: the order decides", 9, 3, 9, 1, true},
        {"one layer and order: the later is in front", 9, 1, 9, 1, false},
    };
    for (const Case& c : cases) {
        auto makeCanvas = [&](const char* name, int layer, int order) -> GameObject& {
            GameObject& object = Child(name, *root);
            object.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
            auto& canvas = object.AddComponent<Canvas>();
            canvas.SetOverrideSorting(true);
            canvas.SetSortingLayerId(layer);
            canvas.SetSortingOrder(order);
            object.AddComponent<GraphicRaycaster>();
            // Drawn in its canvas: the hit takes the canvas's place.
            GameObject& face = Child("Face", object);
            face.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
            face.AddComponent<Image>();
            return object;
        };
        GameObject& first = makeCanvas("First", c.firstLayer, c.firstOrder);
        GameObject& second = makeCanvas("Second", c.secondLayer, c.secondOrder);
        GameObject* hit = EventSystem::Raycast(world, {400, 300});
        ASSERT_NE(hit, nullptr) << c.what;
        // The ray hits the Face, so its parent tells which of the two canvases won.
        EXPECT_EQ(hit->Parent(), c.firstInFront ? &first : &second) << c.what;
        // Both canvases go before the next case; left in place they would compete for the same
        // point.
        world.DestroyImmediate(first);
        world.DestroyImmediate(second);
    }
    // The layer list is set through static calls and does not belong to this test's world, so it
    // is put back for the tests that run later.
    SortingLayers::Reset();
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    // The qualified name is needed: inside this fixture a plain Button means the helper method
    // that presses the mouse.
    auto& button = target->AddComponent<UI::Button>();
    int clicks = 0;
    int id = button.OnClick().Subscribe([&] { ++clicks; });
    PointerEventData e;
    // Sends the click straight to the target's handlers, without the mouse, a raycast or a step.
    ExecuteEvents::Execute(target, e, &IPointerClickHandler::OnPointerClick);
    button.SetInteractable(false);
    ExecuteEvents::Execute(target, e, &IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(clicks, 1);
    button.OnClick().Unsubscribe(id);
    // Made interactable again so that the unchanged count can only be due to the removed
    // subscription.
    button.SetInteractable(true);
    ExecuteEvents::Execute(target, e, &IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UI
