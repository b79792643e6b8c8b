// The fade stack: a pile of cards from a collection, pushed, popped and
// floated back on the fake clock.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/commands/Drag.h"
#include "ui/widgets/scrolling/FadeStack.h"

namespace Zidavo::Client {
namespace {

// Drives a FadeStack with integer cards and checks the pile it builds after each push, pop, drag
// or change of collection. A collection handed to ReceiveValue becomes child objects of the stack,
// and the test reads each child's value, alpha and height back. Sibling order carries the meaning:
// the first child is the back of the pile and the last one is the front card, which is the current
// one and the one that can be dragged. Every test but the settings test calls Build first, because
// the helpers read the stack pointer it sets.
class CardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CardViewModel, KivoGUI::ViewModel)
};

class FadeStackTest : public WidgetsTest {
protected:
    // Settings go in before the first frame and the values after it, so the stack starts up with a
    // template, an offset and a size in place. The values are the integers 1 to `values`, which
    // lets a test name a card by its number. The template must carry all the components that
    // Cards() and the tests fetch, since they use them without a null check.
    FadeStack& Build(int values, int stackSize = 3) {
        world.GetScreen().SetSize(1000, 2000);
        world.RegisterTemplate("Card", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
            root.AddComponent<Engine::UI::CanvasGroup>();
            root.AddComponent<KivoGUI::Drag>();
            root.AddComponent<CardViewModel>();
        });
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        Engine::GameObject& pile = world.CreateObject("Pile", &canvas);
        auto& rect = pile.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta({300, 300});
        stack = &pile.AddComponent<FadeStack>();
        stack->_newElementTemplate = "Card";
        stack->_elementOffset = 20;
        stack->_stackSize = stackSize;
        // The pile's own rectangle doubles as the drag container, so no second object is needed.
        stack->_dragContainer = &rect;
        Step();
        std::vector<Engine::Value> v;
        for (int i = 1; i <= values; ++i) v.emplace_back(i);
        stack->ReceiveValue(Engine::Value::From(v));
        return *stack;
    }
    // One card as a plain value, so a whole pile can be compared in one expectation. The
    // comparison of floats is exact, which works because the expected offsets are whole multiples
    // of 20 and the alphas are plain values such as 0 and 1.
    struct Card {
        int value;
        float alpha;
        float y;
        bool operator==(const Card&) const = default;
    };
    std::vector<Card> Cards() const {  // back to front
        std::vector<Card> out;
        for (Engine::GameObject* c : stack->GetGameObject().Children())
            out.push_back({c->GetComponent<CardViewModel>()->PreviousData().As<int>(),
                           c->GetComponent<Engine::UI::CanvasGroup>()->Alpha(),
                           c->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y});
        return out;
    }
    // The last sibling is the front card. The pile must not be empty, since the index is the child
    // count less one.
    Engine::GameObject& Front() const {
        Engine::GameObject& s = stack->GetGameObject();
        return *s.Child(s.ChildCount() - 1);
    }

    FadeStack* stack = nullptr;
};

TEST_F(FadeStackTest, ThreeOfTenShowWithTheNextWaitingAtTheBackAndPopMovesOn) {
    Build(10);
    // A stack size of 3 gives four children: three in full view and one more at the back with
    // alpha 0. Each height is -20 times the sibling index, so the front card at index 3 sits at
    // -60.
    EXPECT_EQ(Cards(), (std::vector<Card>{{4, 0, 0}, {3, 1, -20}, {2, 1, -40}, {1, 1, -60}}));
    ASSERT_NE(stack->Current(), nullptr);
    EXPECT_EQ(stack->Current()->PreviousData().As<int>(), 1);
    stack->SetPushElementAmount(0.5f);
    // Half a push shows the waiting card at half alpha; the pop below then starts again from
    // amount 0 with a new waiting card.
    EXPECT_EQ(Cards()[0].alpha, 0.5f);
    EXPECT_EQ(stack->WaitingCardAlpha(), 0.5f);
    stack->Pop();
    EXPECT_EQ(Cards(), (std::vector<Card>{{5, 0, 0}, {4, 1, -20}, {3, 1, -40}, {2, 1, -60}}));
    EXPECT_EQ(stack->PushElementAmount(), 0.0f);
    EXPECT_TRUE(stack->HasValuesRemaining());
    // Only the front card can be dragged.
    for (Engine::GameObject* c : stack->GetGameObject().Children())
        EXPECT_EQ(c->GetComponent<KivoGUI::Drag>()->IsEnabled(), c == &Front());
}

TEST_F(FadeStackTest, TwoValuesLeaveTheBackCardWaitingAndTwoPopsEmptyTheStack) {
    Build(2);
    // Two values are fewer than the stack size, so no hidden card is made and both show with alpha
    // 1. The heights still count from the back: 0 and then -20.
    EXPECT_EQ(Cards(), (std::vector<Card>{{2, 1, 0}, {1, 1, -20}}));
    stack->SetPushElementAmount(0.5f);  // only two children: no alpha changes
    EXPECT_EQ(Cards(), (std::vector<Card>{{2, 1, 0}, {1, 1, -20}}));
    EXPECT_EQ(stack->WaitingCardAlpha(), std::nullopt);  // the back card waits in full view
    stack->Pop();
    EXPECT_EQ(Cards(), (std::vector<Card>{{2, 1, 0}}));
    EXPECT_TRUE(stack->HasValuesRemaining());
    stack->Pop();
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(stack->HasValuesRemaining());
    EXPECT_EQ(stack->Current(), nullptr);
    stack->Pop();  // nothing left: harmless
}

TEST_F(FadeStackTest, PushAmountsAreClampedAndRefusedWhileEditsArePrevented) {
    Build(10);
    stack->SetPushElementAmount(1.7f);
    EXPECT_EQ(stack->PushElementAmount(), 1.0f);
    stack->SetPushElementAmount(-0.5f);
    EXPECT_EQ(stack->PushElementAmount(), 0.0f);
    // While layout is not allowed, a new push amount is dropped rather than stored, so the 0 from
    // the line above stays, and the front card can't be dragged either.
    stack->AllowLayout(false);
    stack->SetPushElementAmount(0.4f);
    EXPECT_EQ(stack->PushElementAmount(), 0.0f);
    EXPECT_FALSE(Front().GetComponent<KivoGUI::Drag>()->IsEnabled());
    stack->AllowLayout(true);
}

TEST_F(FadeStackTest, TheFrontCardFloatsBackOnceInATenthOfASecond) {
    Build(10);
    auto* front = Front().GetComponent<Engine::UI::RectTransform>();
    front->SetAnchoredPosition({150, 40});  // dragged away
    stack->SetPushElementAmount(0.3f);       // the layout records where it is
    // This frame sets the frame time that the float reads when it starts: 0.025 s of the 0.1 s
    // float, a quarter of the way in time.
    Step(0.025f);  // the float's first step counts the frame it starts in
    stack->FloatFrameBackToFront();
    stack->FloatFrameBackToFront();  // the second call runs no float of its own
    EXPECT_EQ(stack->PushElementAmount(), 0.0f);
    EXPECT_EQ(stack->WaitingCardAlpha(), 0.3f);  // the waiting card keeps its alpha
    EXPECT_EQ(stack->FloatsFinished(), 0);
    const Engine::Vec2 start{150, 40}, goal{0, -80};  // offset + (0, -20 x 4 cards)
    // Frames of 1/40 s: sqrt(0.25) = 0.5 of the way after the first.
    EXPECT_NEAR(front->AnchoredPosition().x, start.x + (goal.x - start.x) * 0.5f, 1e-3);
    // Halfway from 40 to -80 is -20, reached inside the call itself, before another frame has run.
    EXPECT_NEAR(front->AnchoredPosition().y, start.y + (goal.y - start.y) * 0.5f, 1e-3);
    Step(0.025f);
    // Half the time has passed, so the card has covered sqrt(0.5), about 0.707 of the way: x is
    // about 43.9.
    EXPECT_NEAR(front->AnchoredPosition().x, start.x + (goal.x - start.x) * std::sqrt(0.5f), 1e-3);
    // Three more frames bring the float to 0.125 s, past its end, and the layout then puts the
    // card at -60 instead of the float's goal of -80.
    Step(0.025f, 3);
    EXPECT_EQ(Cards().back().y, -60.0f);  // back in its front slot
    EXPECT_EQ(front->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(stack->FloatsFinished(), 1);  // one float, however often asked
}

TEST_F(FadeStackTest, ADraggedCardKeepsItsPlaceDuringLayouts) {
    Build(10);
    Engine::GameObject& card = Front();
    Engine::UI::PointerEventData e;
    e.position = {500, 1000};
    e.delta = {10, 0};
    card.GetComponent<KivoGUI::Drag>()->OnDrag(e);
    ASSERT_TRUE(card.GetComponent<KivoGUI::Drag>()->IsDragging());
    // The place is read after the drag has moved the card, so the layout caused by the new push
    // amount has to leave that place alone, not the slot at -60.
    const Engine::Vec2 at = card.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    stack->SetPushElementAmount(0.5f);
    EXPECT_EQ(card.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), at);
}

TEST_F(FadeStackTest, ANewCollectionReplacesTheCardsAndANonCollectionKeepsThem) {
    Build(10);
    std::vector<Engine::Value> v{Engine::Value(7), Engine::Value(8)};
    stack->ReceiveValue(Engine::Value::From(v));
    EXPECT_EQ(Cards(), (std::vector<Card>{{8, 1, 0}, {7, 1, -20}}));
    // A single value isn't a collection: the stack reports nothing remaining, yet the two cards
    // stay. The empty collection below is different and clears them.
    stack->ReceiveValue(Engine::Value(3));
    EXPECT_FALSE(stack->HasValuesRemaining());
    EXPECT_EQ(Cards().size(), 2u);
    stack->ReceiveValue(Engine::Value::From(std::vector<Engine::Value>{}));
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(stack->HasValuesRemaining());
}

// Each row mends the problem of the row before it. The first row has all three settings wrong and
// still expects exactly one line, which fixes the order of the checks: template, offset, size.
// Zero counts as not specified for the last two.
TEST_F(FadeStackTest, WrongSettingsAreLoggedFirstProblemOnly) {
    struct Row {
        const char* templateName;
        float offset;
        int size;
        const char* error;
    };
    const Row rows[] = {{"", 0, 0, "FadeStack is missing its new element template"},
                        {"Card", 0, 0, "Element offset must be specified for FadeStack"},
                        {"Card", 20, 0, "Stack size must be specified for FadeStack"}};
    world.RegisterTemplate("Card", [](Engine::GameObject& root) { root.AddComponent<Engine::UI::RectTransform>(); });
    for (const Row& r : rows) {
        world.GetConsole().Clear();
        Engine::GameObject& pile = world.CreateObject("Pile");
        auto& s = pile.AddComponent<FadeStack>();
        s._newElementTemplate = r.templateName;
        s._elementOffset = r.offset;
        s._stackSize = r.size;
        Step();
        const auto errors = world.GetConsole().Lines(Engine::LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u) << r.error;
        EXPECT_EQ(errors[0].text, r.error);
        // The pile is removed and a frame run before the next row clears the console, so each row
        // counts the errors of its own stack.
        pile.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace Zidavo::Client
