/*
 * Builds the celebration as a tree of objects under the given one and leaves all the motion to the
 * components it attaches. Nothing here runs per frame: each part gets its picture, its place and
 * its timing once, and the components replay them whenever the object is enabled. The burst
 * animation ties the parts together, as its end also hides the sparkle. The banner gets a smaller
 * set-up of the same kind, an animator with one trigger.
 */
#include "gameplay/views/CelebrationEffects.h"

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/animation/TimedBehaviours.h"

namespace Zidavo::Client {

namespace {

// The sprite carries nothing but its name, so the name is all that tells one picture from another.
Engine::Value CelebrationSprite(const std::string& name)
{
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = name;
    return Engine::Value::BoxShared(sprite);
}

// The sprite's name is the object's with a prefix: "Rays" shows "CelebrationRays". The child is
// returned so that the caller can attach its effect.
Engine::GameObject& CelebrationImage(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                               Engine::Vec2 size, Engine::Vec2 position)
{
    Engine::GameObject& child = AddRectChild(world, parent, name, size, position);
    child.AddComponent<Engine::UI::Image>().SetSprite(CelebrationSprite("Celebration" + name));
    return child;
}

}  // namespace

// The celebration must already carry its Text, because the rays take that as their master graphic.
// Call it once per object: each call adds a full set of components and children.
void AddFiveOfAKindCelebrationEffects(Engine::World& world, Engine::GameObject& celebration)
{
    // The words fade in and the burst plays each time the celebration shows.
    celebration.AddComponent<FadeInOnEnable>();
    auto& animator = celebration.AddComponent<Engine::UI::Animator>();
    animator.AddTriggerTransition(CelebrationBurstTrigger, CelebrationBurstState);
    animator.SetClip(CelebrationBurstState, {CelebrationBurstSeconds, "HandleAnimationComplete", ""});
    celebration.AddComponent<TriggerReanimateOnEnable>().triggerName = CelebrationBurstTrigger;
    // Its parts come in one after another, every time: the flash and the
    // stars hide themselves, so each showing brings them back.
    celebration.AddComponent<SequencedChildActivate>().periodSeconds = CelebrationPartSeconds;

    Engine::GameObject& rays = CelebrationImage(world, celebration, "Rays", {900, 900}, {0, 0});
    // At 90 degrees per second a full turn takes 4 s.
    rays.AddComponent<SimpleRotor>()._degreesPerSecond = CelebrationRaysDegreesPerSecond;
    // The rays come and go with the words.
    rays.AddComponent<DrivenColor>()._masterGraphic = celebration.GetComponent<Engine::UI::Text>();

    CelebrationImage(world, celebration, "Glow", {700, 400}, {0, 0}).AddComponent<Strobe>()._strobePeriod =
        CelebrationGlowPerSecond;

    CelebrationImage(world, celebration, "Flash", {1000, 400}, {0, 0}).AddComponent<DisableAfter>()._disableAfterSeconds =
        CelebrationFlashSeconds;

    Engine::GameObject& stars = AddRectChild(world, celebration, "Stars", {1000, 400}, {0, 0});
    auto& twinkle = stars.AddComponent<BlinkObjectEffect>();
    twinkle._blinkInterval = CelebrationStarBlinkSeconds;
    // The stars stand at x = -300, 0 and 300, all 150 above the middle of their group.
    for (int i = 0; i < 3; ++i)
        twinkle._blinkObjects.emplace_back(
            &CelebrationImage(world, stars, "Star" + std::to_string(i + 1), {60, 60}, {-300.0f + 300.0f * i, 150}));
    // What twinkles is the stars' own rectangle.
    stars.AddComponent<Blink2dRectMask>();
    stars.AddComponent<DeactivateWithDelay>()._delaySeconds = CelebrationStarsSeconds;

    Engine::GameObject& sparkle = CelebrationImage(world, celebration, "Sparkle", {300, 300}, {0, 0});
    auto& book = sparkle.AddComponent<ImageAnimator>();
    book._framesPerSecond = CelebrationSparkleFramesPerSecond;
    // Frames are numbered from 1, so the names run from CelebrationSparkle1 to
    // CelebrationSparkle4.
    for (int i = 1; i <= CelebrationSparkleFrames; ++i) book._frames.push_back(CelebrationSprite("CelebrationSparkle" + std::to_string(i)));
    // A new place over the words at each round of its frames.
    auto& jumps = sparkle.AddComponent<PositionRandomizer>();
    // 4 frames at 12 per second give a third of a second per round. The rate is a float, so the
    // division keeps its fraction.
    jumps._moveDelay = CelebrationSparkleFrames / CelebrationSparkleFramesPerSecond;
    jumps._safeHorizontalLeftBorder = CelebrationSparkleLeftPercent;
    jumps._safeHorizontalRightBorder = CelebrationSparkleRightPercent;
    jumps._safeVerticalBottomBorder = CelebrationSparkleBottomPercent;
    jumps._safeVerticalTopBorder = CelebrationSparkleTopPercent;
    // The sparkle plays for the burst: the burst's end puts it away.
    celebration.AddComponent<AnimationBroadcaster>().OnComplete = [sparkle = Engine::Ref<Engine::GameObject>(&sparkle)] {
        // The sparkle is a separate object and may be destroyed before the burst ends, hence the
        // test.
        if (sparkle) sparkle->SetActive(false);
    };

    Engine::GameObject& dice = AddRectChild(world, celebration, "Dice", {1000, 150}, {0, -150});
    // Centres run from -400 to 400 in steps of 200. With dice 120 wide the row spans -460 to 460
    // and fits the 1000 of its parent.
    for (int i = 0; i < 5; ++i) CelebrationImage(world, dice, "Die" + std::to_string(i + 1), {120, 120}, {-400.0f + 200.0f * i, 0});
    dice.AddComponent<SequencedChildActivate>().periodSeconds = CelebrationPartSeconds;
}

void AddBannerSlideIn(Engine::GameObject& banner)
{
    // Only the transition is set here; the state gets no clip and so no completion callback.
    banner.AddComponent<Engine::UI::Animator>().AddTriggerTransition("OnEnable", BannerSlideInState);
    banner.AddComponent<EnableAnimatorTrigger>();
}

}  // namespace Zidavo::Client
