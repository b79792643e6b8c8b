// What a camera shake stands on: smooth noise, tilt angles on a flat
// transform, and a canvas's render mode.
#include <gtest/gtest.h>

#include <cmath>

#include "core/random/PerlinNoise.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace {

using Duvevoze::Common::PerlinNoise;

TEST(PerlinNoiseTest, StaysWithinZeroToOneIsHalfOnGridPointsAndIsSmooth) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 40; ++j) {
            const float x = -50.0f + static_cast<float>(i) * 0.37f;
            const float y = -7.0f + static_cast<float>(j) * 0.41f;
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            // A small step moves the value only a little (no jumps at cell borders).
            EXPECT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.01f);
        }
    }
    EXPECT_LT(lowest, 0.3f);  // it does vary
    EXPECT_GT(highest, 0.7f);
    EXPECT_FLOAT_EQ(PerlinNoise(3.0f, -4.0f), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(1e6f, 2.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(0.3f, 0.7f), PerlinNoise(0.3f, 0.7f));
}

TEST(TransformTiltTest, XAndYAnglesAreKeptBesideTheFlatRotation) {
    Engine::World world;
    Engine::GameObject& g = world.CreateObject("Panel");
    Engine::Transform& t = g.GetTransform();
    t.SetLocalRotation(90);
    EXPECT_EQ(t.LocalEulerAngles(), (Engine::EulerAngles{0, 0, 90}));
    const Engine::Vec2 before = t.TransformPoint({1, 0});
    t.SetLocalEulerAngles({20, -30, 45});
    EXPECT_EQ(t.LocalRotation(), 45.0f);
    EXPECT_EQ(t.LocalEulerAngles(), (Engine::EulerAngles{20, -30, 45}));
    t.SetLocalRotation(90);  // the flat rotation leaves the tilt alone
    EXPECT_EQ(t.LocalEulerAngles(), (Engine::EulerAngles{20, -30, 90}));
    EXPECT_EQ(t.TransformPoint({1, 0}), before);  // tilting does not move the flat placement
}

TEST(CanvasRenderModeTest, DefaultsToScreenOverlay) {
    Engine::World world;
    auto& canvas = *Engine::UI::Canvas::CreateRoot(world, "Canvas").GetComponent<Engine::UI::Canvas>();
    EXPECT_EQ(canvas.GetRenderMode(), Engine::UI::RenderMode::ScreenSpaceOverlay);
    canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    EXPECT_EQ(canvas.GetRenderMode(), Engine::UI::RenderMode::WorldSpace);
}

}  // namespace
