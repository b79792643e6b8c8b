#include <gtest/gtest.h>

#include <array>

#include "WidgetsFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/VertexHelper.h"
#include "ui/widgets/effects/SmoothGlare.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::UIVertex;
using Engine::UI::VertexHelper;

// A quad from (x0, y0) to (x1, y1).
VertexHelper Quad(float x0, float y0, float x1, float y1) {
    VertexHelper vh;
    std::array<UIVertex, 4> c;
    c[0].position = {x0, y0, 0};
    c[1].position = {x0, y1, 0};
    c[2].position = {x1, y1, 0};
    c[3].position = {x1, y0, 0};
    vh.AddQuad(c);
    return vh;
}

using SmoothGlareTest = WidgetsTest;

TEST_F(SmoothGlareTest, NormalizedPositionsAndGlareSettingsPerVertex) {
    Engine::GameObject& o = world.CreateObject("Card");
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothUIGlare>();
    glare._glareColor = {0.5f, 0.25f, 1.0f, 1.0f};
    glare._glareMultiplier = 2.0f;
    glare._timeOffset = 3.0f;
    glare._selfMaskAmount = 0.5f;
    glare._glarePosition = 0.75f;
    VertexHelper vh = Quad(-50, 10, 150, 60);
    glare.ModifyMesh(vh);
    const Engine::Vec2 expected[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vh.Vertex(i).uv1, expected[i]) << i;
        EXPECT_EQ(vh.Vertex(i).normal, (Engine::UI::Vec3{0.5f, 0.25f, 1.0f}));
        EXPECT_EQ(vh.Vertex(i).tangent, (Engine::UI::Vec4{2.0f, glare.BaseTime() + 3.0f, 0.5f, 0.75f}));
    }
}

TEST_F(SmoothGlareTest, ZeroBoxAxisGivesZero) {
    Engine::GameObject& o = world.CreateObject("Line");
    o.AddComponent<Engine::UI::Image>();
    auto& effect = o.AddComponent<SmoothUIEffect>();
    VertexHelper vh = Quad(0, 5, 100, 5);  // no height
    effect.ModifyMesh(vh);
    EXPECT_EQ(vh.Vertex(2).uv1, (Engine::Vec2{1, 0}));
    VertexHelper empty;
    effect.ModifyMesh(empty);
    EXPECT_EQ(empty.CurrentVertCount(), 0u);
}

TEST_F(SmoothGlareTest, TimeBaseRestartsOnEnableOnlyWhenAsked) {
    Engine::GameObject& o = world.CreateObject("Logo");
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothUIGlare>();
    StepSeconds(2.0);
    glare.SetEnabled(false);
    glare.SetEnabled(true);
    EXPECT_NEAR(glare.BaseTime(), world.GetTime().RealtimeSinceStartup(), 1e-3);
    const float first = glare.BaseTime();
    glare._timeCycleResetsOnEnable = false;
    StepSeconds(1.0);
    glare.SetEnabled(false);
    glare.SetEnabled(true);
    EXPECT_FLOAT_EQ(glare.BaseTime(), first);
}

}  // namespace
}  // namespace Zidavo::Client
