// The legacy clip player, the graphic's alpha cross-fade, the animator's
// play at a layer and time, and the camera's viewport-to-world point.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/LegacyAnimation.h"
#include "tests/support/QuietWorld.h"

namespace Engine::UI {
namespace {

class ClipsFadesCameraTest : public ::testing::Test {
protected:
    ClipsFadesCameraTest() : world(DiceTests::QuietWorld()) {}
    World world;
};

// Playing a second clip ends the first. Setting a clip's time to its full length doesn't stop it
// at once; the next step finds it there, stops it and sets its time back to 0.
TEST_F(ClipsFadesCameraTest, AClipPlaysOnceOnGameTimeAndStopsRewound) {
    auto& player = world.CreateObject("o").AddComponent<LegacyAnimation>();
    player.AddClip({"Open", 0.5f}, "Open");
    player.AddClip({"Close", 1.0f}, "Close");
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(player.Play("Open"));
    world.Step(0.2f);
    EXPECT_TRUE(player.IsPlaying("Open"));
    EXPECT_FLOAT_EQ(player.Time("Open"), 0.2f);
    EXPECT_TRUE(player.Play("Close"));  // one clip at a time
    EXPECT_FALSE(player.IsPlaying("Open"));
    player.SetTime("Close", 1.0f);
    world.Step(0.1f);  // found at its end: stopped there, rewound
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time("Close"), 0.0f);
    player.Play("Open");
    world.GetTime().SetTimeScale(0.0f);
    // A whole second would run well past this half-second clip, but at scale zero no game time
    // passes and the clip stays playing.
    world.Step(1.0f);
    EXPECT_TRUE(player.IsPlaying("Open"));  // paused game time holds it
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time("Open"), 0.0f);
    EXPECT_FLOAT_EQ(player.Length("Close"), 1.0f);
}

// The first fade goes from 1 to 0 in one second and is at 0.5 halfway. The second starts from that
// value, not from 1, so half of its way to 1 gives 0.75. It advances with the time scale at zero
// because its last argument selects real time. A duration of zero applies at once, without a step.
TEST_F(ClipsFadesCameraTest, ACrossFadeMovesTheRenderedAlphaOnly) {
    GameObject& object = world.CreateObject("o");
    auto& image = object.AddComponent<Image>();
    image.CrossFadeAlpha(0.0f, 1.0f, false);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(image.RenderedAlpha(), 0.5f);
    EXPECT_EQ(image.GetColor().a, 1.0f);
    image.CrossFadeAlpha(1.0f, 0.5f, true);  // replaces the running fade, on real time
    world.GetTime().SetTimeScale(0.0f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(image.RenderedAlpha(), 0.75f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(image.RenderedAlpha(), 1.0f);
    image.CrossFadeAlpha(0.2f, 0.0f, false);
    EXPECT_FLOAT_EQ(image.RenderedAlpha(), 0.2f);
    object.SetActive(false);
    image.CrossFadeAlpha(1.0f, 0.0f, false);  // inactive: nothing
    EXPECT_FLOAT_EQ(image.RenderedAlpha(), 0.2f);
}

TEST_F(ClipsFadesCameraTest, AnimatorPlaysRecordTheirLayerAndTime) {
    auto& animator = world.CreateObject("o").AddComponent<Animator>();
    // Without a layer argument the play is recorded with layer -1, while the plays below keep
    // exactly what they were given.
    animator.Play("Idle");
    animator.Play("Pop", 1, 0.5f);
    ASSERT_EQ(animator.Plays().size(), 2u);
    EXPECT_EQ(animator.Plays()[0].layer, -1);
    EXPECT_EQ(animator.Plays()[1].layer, 1);
    EXPECT_EQ(animator.Plays()[1].normalizedTime, 0.5f);
    EXPECT_EQ(animator.CurrentState(), "Pop");
}

// The screen is twice as wide as high, so a half height of 5 gives a half width of 10. The lower
// left corner is then 10 - 10 = 0 across and 20 - 5 = 15 up. The depth is added to z on the way
// out and taken off again on the way back, which is why 7 returns as 7.
TEST_F(ClipsFadesCameraTest, ViewportToWorldUndoesWorldToViewport) {
    world.GetScreen().SetSize(1600, 800);
    GameObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition({10, 20});
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(5);  // 10 high, 20 wide
    const Vec3 corner = camera.ViewportToWorldPoint({0, 0, 3});
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 15.0f);
    EXPECT_FLOAT_EQ(corner.z, 3.0f + camera.Depth());
    const Vec3 back = camera.WorldToViewportPoint(camera.ViewportToWorldPoint({0.25f, 0.9f, 7}));
    EXPECT_FLOAT_EQ(back.x, 0.25f);
    EXPECT_FLOAT_EQ(back.y, 0.9f);
    EXPECT_FLOAT_EQ(back.z, 7.0f);
}

}  // namespace
}  // namespace Engine::UI
