/*
 * Tests how the blur manager picks its current instance and fades a backdrop image while showing
 * and hiding its own object. A fade-in shows the object at its start, a fade-out hides it only at
 * its end, and a call made during a fade goes on from the alpha already reached. A duration that
 * is not positive falls back to the default, and if that is not positive either, no fade runs.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/effects/BlurManager.h"

namespace Zidavo::Client {
namespace {

class BlurManagerTest : public WidgetsTest {
public:
    // A manager with its backdrop image on a child, default durations given.
    BlurManager& Make(float blurTime, float deblurTime, float alpha = 0.0f) {
        Engine::GameObject& o = world.CreateObject("Blur");
        backdrop = &world.CreateObject("Backdrop", &o).AddComponent<Engine::UI::Image>();
        backdrop->SetColor({0.2f, 0.4f, 0.6f, alpha});
        // Inactive while the component is added, so the panel and durations are in place before
        // the manager is shown.
        o.SetActive(false);
        auto& blur = o.AddComponent<BlurManager>();
        blur._blurPanel = backdrop;
        blur._defaultTransitionBlurTime = blurTime;
        blur._defaultTransitionDeblurTime = deblurTime;
        return blur;
    }
    bool Shown(const BlurManager& blur) const { return blur.GetGameObject().ActiveSelf(); }

    Engine::UI::Image* backdrop = nullptr;
};

TEST_F(BlurManagerTest, WakesAsTheInstanceAndHidden) {
    Engine::GameObject& o = world.CreateObject("Blur");
    auto& blur = o.AddComponent<BlurManager>();
    EXPECT_EQ(BlurManager::Instance(), &blur);
    EXPECT_FALSE(o.ActiveSelf());
    auto& later = world.CreateObject("Second").AddComponent<BlurManager>();
    EXPECT_EQ(BlurManager::Instance(), &later) << "the last to wake";
    later.GetGameObject().Destroy();
    Step();
    EXPECT_EQ(BlurManager::Instance(), nullptr);
}

TEST_F(BlurManagerTest, FadeOutFromHalfwayReversesAndEndsHidden) {
    BlurManager& blur = Make(1.0f, 1.0f);
    blur.EnableBlurTransition(true, 0.0f);  // the default second
    EXPECT_TRUE(Shown(blur));
    EXPECT_TRUE(blur.IsTransitioning());
    StepSeconds(0.5);
    EXPECT_NEAR(blur.BlurAlpha(), 0.5f, 0.11f);
    const float halfway = blur.BlurAlpha();
    blur.EnableBlurTransition(false, 0.0f);
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), halfway) << "starts where the fade-in was";
    StepSeconds(0.5);
    // The fade-out spends its whole second on the alpha that is left: from about 0.5, half a
    // second later it is at about 0.25.
    EXPECT_NEAR(blur.BlurAlpha(), halfway / 2, 0.06f);
    EXPECT_TRUE(Shown(blur));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), 0.0f);
    EXPECT_FALSE(Shown(blur));
    EXPECT_FALSE(blur.IsTransitioning());
    const Engine::Color c = backdrop->GetColor();
    // Both alphas are set to 1, so only red, green and blue are compared.
    EXPECT_EQ((Engine::Color{c.r, c.g, c.b, 1}), (Engine::Color{0.2f, 0.4f, 0.6f, 1})) << "only the alpha moves";
}

TEST_F(BlurManagerTest, ZeroDurationsLeaveTheAlphaOrHideAtOnce) {
    BlurManager& blur = Make(0.0f, -1.0f, 0.3f);
    blur.EnableBlurTransition(true, 0.0f);
    EXPECT_TRUE(Shown(blur));
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), 0.3f);
    EXPECT_FALSE(blur.IsTransitioning());
    // Neither the given -2 nor the default -1 is a usable duration, so the object is hidden in the
    // call itself and the alpha stays at 0.3.
    blur.EnableBlurTransition(false, -2.0f);
    EXPECT_FALSE(Shown(blur));
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), 0.3f);
    Step();
    EXPECT_FALSE(Shown(blur));
}

TEST_F(BlurManagerTest, FadeInWhenFullyBlurredRunsItsDurationAtOne) {
    BlurManager& blur = Make(0.5f, 0.5f, 1.0f);
    blur.EnableBlurTransition(true, 2.0f);  // a given duration overrides the default
    // Past the default 0.5 s but inside the given 2 s; the 0.7 s below bring it to 2.2 s and end
    // it.
    StepSeconds(1.5);
    EXPECT_TRUE(blur.IsTransitioning());
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), 1.0f);
    StepSeconds(0.7);
    EXPECT_FALSE(blur.IsTransitioning());
    EXPECT_TRUE(Shown(blur));
    EXPECT_FLOAT_EQ(blur.BlurAlpha(), 1.0f);
}

}  // namespace
}  // namespace Zidavo::Client
