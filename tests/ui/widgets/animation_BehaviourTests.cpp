/*
 * Runs small timed, on-enable and looping components on a stepped clock and checks what they leave
 * on objects, images and an animator. Most cases are rows of one table, run in order in a single
 * world, so objects left by earlier rows are still there while later rows step. Where a component
 * has to start over with new settings, the row switches it or its object off and on. A separate
 * test feeds a position randomizer from a seeded random source and collects the places it visits.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/random/EngineRandomImpl.h"
#include "engine/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/animation/TimedBehaviours.h"

namespace Zidavo::Client {
namespace {

using Engine::GameObject;

class BehaviourTest : public WidgetsTest {
public:
    // Children are named after the parent plus their index, so Object("o", 3) makes o0, o1 and o2
    // below o. They exist before the caller adds a component, which lets that component act on
    // them while it is being enabled.
    GameObject& Object(const std::string& name, int children = 0) {
        GameObject& object = world.CreateObject(name);
        for (int i = 0; i < children; ++i) world.CreateObject(name + std::to_string(i), &object);
        return object;
    }
    // Gives one digit per child in Children() order: "001" means that only the third child is
    // active. It reads each child's own flag, so the state of the parent does not show in it.
    static std::string Shown(GameObject& parent) {
        std::string shown;
        for (GameObject* child : parent.Children()) shown += child->ActiveSelf() ? '1' : '0';
        return shown;
    }
};

// The edge cases of the timed, on-enable and looping behaviours, one row each.
TEST_F(BehaviourTest, EdgeCasesOfTheTimedAndLoopingBehaviours) {
    const struct {
        const char* name;
        std::function<void(BehaviourTest&)> run;
    } cases[] = {
        {"a delay of 0 acts one frame later, not within the enable step",
         [](BehaviourTest& t) {
             // None of the three components gets a delay here, so the row also holds their
             // defaults to 0.
             GameObject& a = t.Object("disable");
             a.AddComponent<DisableAfter>();
             GameObject& b = t.Object("deactivate");
             b.AddComponent<DeactivateWithDelay>();
             GameObject& c = t.Object("destroy");
             c.AddComponent<DestroyLater>();
             // A Ref tests false once its object is destroyed, so it can still be asked when the
             // plain reference c may no longer be used.
             const Engine::Ref<GameObject> destroyed(&c);
             EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
             t.Step();  // the first frame starts DestroyLater's wait
             EXPECT_FALSE(a.ActiveSelf());
             EXPECT_FALSE(b.ActiveSelf());
             // DestroyLater lags the other two by a frame: the first step only begins its wait and
             // the second one ends it.
             EXPECT_TRUE(destroyed);
             t.Step();
             EXPECT_FALSE(destroyed);
         }},
        {"DisableAfter re-enabled after 2 of 3 s waits the full 3 s again",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             o.AddComponent<DisableAfter>()._disableAfterSeconds = 3;
             t.StepSeconds(2);
             o.SetActive(false);
             o.SetActive(true);
             // By now 4.5 s have passed since the first enable but only 2.5 s since the second, so
             // an object that is still active proves the count began again. The next 0.6 s bring
             // it to 3.1 s, just past the limit.
             t.StepSeconds(2.5);
             EXPECT_TRUE(o.ActiveSelf());
             t.StepSeconds(0.6);
             EXPECT_FALSE(o.ActiveSelf());
         }},
        {"DestroyLater waits once: deactivated before its time, it is not destroyed",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             o.AddComponent<DestroyLater>()._secondsToLive = 1;
             const Engine::Ref<GameObject> ref(&o);
             // The wait has to be running before the object is switched off, or there would be
             // nothing to cut short. The 3 s that follow are three times the life of 1 s, so a
             // second wait begun by the re-enable would show.
             t.Step();
             o.SetActive(false);
             o.SetActive(true);
             t.StepSeconds(3);
             EXPECT_TRUE(ref);
         }},
        {"GraphicFadeOut enabled again after a completed fade stays invisible",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& image = o.AddComponent<Engine::UI::Image>();
             auto& fade = o.AddComponent<GraphicFadeOut>();
             fade.timeBeforeFade = 1;
             fade.fadeDuration = 2;
             t.StepSeconds(2.0);
             // After 1 s of waiting, 1 s of the 2 s fade has run, which leaves half the alpha. One
             // frame of 0.1 s is worth 0.05, so the tolerance allows for being a frame early or
             // late.
             EXPECT_NEAR(image.RenderedAlpha(), 0.5f, 0.06f);
             t.StepSeconds(1.5);
             EXPECT_EQ(image.RenderedAlpha(), 0.0f);
             EXPECT_EQ(image.GetColor().a, 1.0f);  // the colour is not touched
             o.SetActive(false);
             o.SetActive(true);
             // Two seconds is the moment at which the first run stood at about 0.5, so a fade that
             // began again from full alpha would be caught here.
             t.StepSeconds(2.0);
             EXPECT_EQ(image.RenderedAlpha(), 0.0f);
         }},
        {"SequencedChildActivate in reverse shows the third child first, a period apart",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o", 3);
             o.AddComponent<SequencedChildActivate>().reverseOrder = true;
             // Enabling hides the children at once, before any frame has run. The samples that
             // follow are 0.25 s apart and each finds exactly one more child, filling the string
             // from its right end because the order is reversed.
             EXPECT_EQ(Shown(o), "000");
             t.StepSeconds(0.25, 0.05f);
             EXPECT_EQ(Shown(o), "001");
             t.StepSeconds(0.25, 0.05f);
             EXPECT_EQ(Shown(o), "011");
             t.StepSeconds(0.25, 0.05f);
             EXPECT_EQ(Shown(o), "111");
         }},
        {"ActivateChildrenWithDelay of 0 shows all children one frame after enabling",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o", 3);
             o.AddComponent<ActivateChildrenWithDelay>();
             EXPECT_EQ(Shown(o), "000");
             t.Step();
             EXPECT_EQ(Shown(o), "111");
         }},
        {"AnimationBroadcaster calls its callback only when one is set",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& broadcaster = o.AddComponent<AnimationBroadcaster>();
             // The message finds its handler by name. It is sent before a callback exists, and the
             // final count of 1 also shows that this early message was not kept and delivered
             // later.
             o.SendMessage("HandleAnimationComplete");  // no callback: nothing
             int calls = 0;
             broadcaster.OnComplete = [&] { ++calls; };
             o.SendMessage("HandleAnimationComplete");
             EXPECT_EQ(calls, 1);
         }},
        {"the animator behaviours play from the start in any layer and set their triggers",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& animator = o.AddComponent<Engine::UI::Animator>();
             o.AddComponent<ReanimateOnEnable>().stateName = "Idle";
             o.AddComponent<TriggerReanimateOnEnable>().triggerName = "Pop";
             o.AddComponent<EnableAnimatorTrigger>();
             // The state and trigger names were written after their components had been added, so
             // the object is switched off and on to make them act with those names. Only the
             // newest entries are checked below, whatever the first enable recorded.
             o.SetActive(false);
             o.SetActive(true);
             ASSERT_FALSE(animator.Plays().empty());
             EXPECT_EQ(animator.Plays().back().state, "Idle");
             EXPECT_EQ(animator.Plays().back().layer, -1);
             EXPECT_EQ(animator.Plays().back().normalizedTime, 0.0f);
             const auto& triggers = animator.Triggers();
             // The next check steps back two entries from the end, which needs at least two to be
             // there. A failed ASSERT leaves only this row's lambda, and the table goes on with
             // the next row.
             ASSERT_GE(triggers.size(), 2u);
             // The two triggers come in the order in which their components were added to the
             // object.
             EXPECT_EQ(std::vector<std::string>(triggers.end() - 2, triggers.end()),
                       (std::vector<std::string>{"Pop", "OnEnable"}));
         }},
        {"FadeInOnEnable shows a small alpha on its first frame and ends at exactly 1",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& image = o.AddComponent<Engine::UI::Image>();
             image.SetColor({1, 0, 0, 1});
             o.AddComponent<FadeInOnEnable>();
             // No frame has been stepped yet, so the component must have lowered the alpha while
             // it was being enabled. Otherwise the image would flash at full strength first.
             EXPECT_GT(image.GetColor().a, 0.0f);
             EXPECT_LT(image.GetColor().a, 0.2f);
             float last = image.GetColor().a;
             // The limit of 600 frames, 10 s at 1/60 s, turns a fade that stalls into a failed
             // check instead of an endless loop. Within it the alpha may rest but must not fall.
             for (int i = 0; i < 60 * 10 && image.GetColor().a < 1.0f; ++i) {
                 t.Step();
                 EXPECT_GE(image.GetColor().a, last);
                 last = image.GetColor().a;
             }
             EXPECT_EQ(image.GetColor().a, 1.0f);
             // The fade may write only the alpha; the red set above has to survive it.
             EXPECT_EQ(image.GetColor().r, 1.0f);
         }},
        {"SimpleRotor: 45 degree steps every 0.5 s at 90 per second, a negative angle the other way",
         [](BehaviourTest& t) {
             GameObject& clockwise = t.Object("cw");
             auto& cw = clockwise.AddComponent<SimpleRotor>();
             cw._discreteAngle = 45;
             cw._degreesPerSecond = 90;
             GameObject& counter = t.Object("ccw");
             auto& ccw = counter.AddComponent<SimpleRotor>();
             ccw._discreteAngle = -45;
             ccw._degreesPerSecond = 90;
             // The settings land after the enable step: restart them.
             for (SimpleRotor* r : {&cw, &ccw}) {
                 r->SetEnabled(false);
                 r->SetEnabled(true);
             }
             // A step is due every 45 / 90 = 0.5 s. The samples fall at 0.45, 0.55 and 1.05 s, on
             // either side of the due times, and so find 0, 1 and 2 whole steps with no angle in
             // between.
             t.StepSeconds(0.45, 0.05f);
             EXPECT_EQ(clockwise.GetTransform().LocalRotation(), 0.0f);
             t.StepSeconds(0.1, 0.05f);
             EXPECT_EQ(clockwise.GetTransform().LocalRotation(), 45.0f);
             t.StepSeconds(0.5, 0.05f);
             EXPECT_EQ(clockwise.GetTransform().LocalRotation(), 90.0f);
             EXPECT_EQ(counter.GetTransform().LocalRotation(), -90.0f);
             cw.SetEnabled(false);  // the component alone stops it
             t.StepSeconds(1.0, 0.05f);
             EXPECT_EQ(clockwise.GetTransform().LocalRotation(), 90.0f);
         }},
        {"SimpleRotor with a negative speed keeps the pace of its size, not a step every frame",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& rotor = o.AddComponent<SimpleRotor>();
             rotor._discreteAngle = 45;
             rotor._degreesPerSecond = -90;
             rotor.SetEnabled(false);
             rotor.SetEnabled(true);
             // The pace is 45 / 90 = 0.5 s again, taken from the size of the speed; the raw
             // quotient of -0.5 s would be a wait that is always over. The direction comes from
             // the angle alone, so two steps by 1.05 s give +90.
             t.StepSeconds(0.45, 0.05f);
             EXPECT_EQ(o.GetTransform().LocalRotation(), 0.0f);
             t.StepSeconds(0.6, 0.05f);
             EXPECT_EQ(o.GetTransform().LocalRotation(), 90.0f);
         }},
        {"Strobe with its defaults fades a white graphic in over 1 s and out over the next",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& image = o.AddComponent<Engine::UI::Image>();
             o.AddComponent<Strobe>();
             t.Step(0.1f);
             t.StepSeconds(0.9, 0.1f);
             // A frame of 0.1 s moves the alpha by 0.1, so this tolerance forgives one frame of
             // lag and the one below forgives two.
             EXPECT_NEAR(image.GetColor().a, 1.0f, 0.11f);
             EXPECT_EQ(image.GetColor().r, 1.0f);
             t.StepSeconds(1.0, 0.1f);
             EXPECT_NEAR(image.GetColor().a, 0.0f, 0.21f);
         }},
        {"BlinkObjectEffect ignores missing entries and shows all when disabled",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             GameObject& lamp = t.Object("lamp");
             GameObject& gone = t.Object("gone");
             auto& blink = o.AddComponent<BlinkObjectEffect>();
             blink._blinkObjects = {&lamp, nullptr, &gone};
             // The list keeps its entry for the destroyed object, so the effect meets both a null
             // entry and a dead one while it blinks.
             t.world.DestroyImmediate(gone);
             t.StepSeconds(1.05, 0.05f);
             // The lamp has to be found dark here, or the check after disabling would prove
             // nothing about who lit it.
             EXPECT_FALSE(lamp.ActiveSelf());
             blink.SetEnabled(false);
             EXPECT_TRUE(lamp.ActiveSelf());
         }},
        {"ImageAnimator with no frames or a rate of 0 leaves the image alone; otherwise a flip-book",
         [](BehaviourTest& t) {
             GameObject& o = t.Object("o");
             auto& image = o.AddComponent<Engine::UI::Image>();
             image.SetSprite(Engine::Value(std::string("still")));
             auto& book = o.AddComponent<ImageAnimator>();
             t.StepSeconds(1.0);
             book._frames = {Engine::Value(std::string("a")), Engine::Value(std::string("b"))};
             // The restart makes the new frames count, so from here on it is only the rate of 0
             // that keeps the image still.
             book.SetEnabled(false);
             book.SetEnabled(true);  // rate 0: still nothing
             t.StepSeconds(1.0);
             EXPECT_EQ(image.Sprite().As<std::string>(), "still");
             book._framesPerSecond = 4;
             book.SetEnabled(false);
             book.SetEnabled(true);
             t.StepSeconds(0.25, 0.05f);
             EXPECT_EQ(image.Sprite().As<std::string>(), "a");
             // At 4 frames per second a picture lasts 0.25 s, so 0.5 s holds two changes, and with
             // two pictures an even number of changes ends where it began.
             t.StepSeconds(0.5, 0.05f);
             EXPECT_EQ(image.Sprite().As<std::string>(), "a");  // b, then wrapped to a
         }},
        {"DrivenColor copies its master's colour after every frame",
         [](BehaviourTest& t) {
             GameObject& master = t.Object("master");
             auto& source = master.AddComponent<Engine::UI::Image>();
             GameObject& o = t.Object("o");
             auto& own = o.AddComponent<Engine::UI::Image>();
             o.AddComponent<DrivenColor>()._masterGraphic = &source;
             source.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
             t.Step();
             // Two frames run before the check, so a copy that trails its source by one frame
             // still passes.
             t.Step();
             EXPECT_EQ(own.GetColor(), source.GetColor());
         }},
    };
    // Rows may reuse a name such as "o" because they hold on to the objects they create and never
    // look one up by name. The trace adds the row's name to each failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        Step();
    }
}

TEST_F(BehaviourTest, PositionRandomizerReachesBothBordersFromTheSeededSource) {
    // A fixed seed repeats the same draws in every run, so reaching both borders below does not
    // depend on luck.
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(7u));
    world.GetScreen().SetSize(1000, 1000);
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Engine::UI::Camera>();
    camera.SetOrthographicSize(50);  // the view spans -50..50 both ways
    PositionRandomizer* randomizer = nullptr;
    GameObject& spark = world.CreateObject("Spark");
    {
        // The scope puts off enabling until it closes, so the randomizer makes its first move with
        // the delay and all four borders already set.
        Engine::World::BuildScope scope(world);
        randomizer = &spark.AddComponent<PositionRandomizer>();
        randomizer->_moveDelay = 0.1f;
        randomizer->_safeHorizontalLeftBorder = 10;
        randomizer->_safeHorizontalRightBorder = 90;
        randomizer->_safeVerticalBottomBorder = 10;
        randomizer->_safeVerticalTopBorder = 90;
    }
    std::set<int> xs;
    for (int i = 0; i < 400; ++i) {
        const Engine::Vec2 at = spark.GetTransform().Position();
        const Engine::UI::Vec3 viewport = camera.WorldToViewportPoint({at, 0});
        // The screen is square, so a world x of -40 is (-40 + 50) / 100 = 0.1 of the view and is
        // stored as 10. Rounding absorbs float error that plain truncation would turn into 9.
        xs.insert(static_cast<int>(std::lround(viewport.x * 100)));
        EXPECT_GE(viewport.y, 0.0999f);
        EXPECT_LE(viewport.y, 0.9001f);
        // The step equals the move delay, so the loop samples about one new position per frame.
        Step(0.1f);
    }
    // The set is sorted, so its ends are the smallest and largest x seen. Equality shows that both
    // borders can be reached and neither is crossed.
    EXPECT_EQ(*xs.begin(), 10);
    EXPECT_EQ(*xs.rbegin(), 90);
    // The registry outlives the test and the base fixture does not clear it. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
}

}  // namespace
}  // namespace Zidavo::Client
