// The vertex effects and the animations that bend the view's meshes.
#include <cmath>
#include <vector>

#include "engine/ui/UI.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "tests/ui/framework/anim_Fixture.h"
#include "ui/framework/animations/MeshAnimations.h"
#include "ui/framework/animations/VertexEffects.h"

namespace KivoGUI::Testing {
namespace {

using Engine::UI::UIVertex;
using Engine::UI::Vec3;

class MeshAnimationTest : public AnimationTest {
protected:
    Engine::UI::Image& ImageOn(Engine::GameObject& object) { return object.AddComponent<Engine::UI::Image>(); }

    // The mesh after the object's vertex effects have run, as a flat list with three vertices to a
    // triangle.
    static std::vector<UIVertex> Stream(Engine::UI::Graphic& graphic) {
        std::vector<UIVertex> stream;
        Engine::UI::GraphicMesh::Build(graphic).GetUIVertexStream(stream);
        return stream;
    }
    // The plain mesh with no effect applied, as the yardstick for Stream.
    static std::vector<UIVertex> BaseStream(Engine::UI::Graphic& graphic) {
        Engine::UI::VertexHelper vh;
        Engine::UI::GraphicMesh::PopulateBase(graphic, vh);
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        return stream;
    }
};

// Allows a small error per axis, because turning goes through sines and cosines and rarely lands
// on whole numbers.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// A 100x100 view centred on its pivot has corners at plus and minus 50. Indices 0 to 2 and 3 to 5
// are two triangles that share the diagonal from bottom-left to top-right; the later tests pick
// corners by these indices.
TEST_F(MeshAnimationTest, BaseMeshIsTheRectangleQuadAsASixVertexStream) {
    auto& image = ImageOn(View().GetGameObject());
    const auto s = BaseStream(image);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].position, Vec3(-50, -50, 0));  // bottom-left
    EXPECT_EQ(s[1].position, Vec3(-50, 50, 0));   // top-left
    EXPECT_EQ(s[2].position, Vec3(50, 50, 0));    // top-right
    EXPECT_EQ(s[3].position, s[2].position);
    EXPECT_EQ(s[4].position, Vec3(50, -50, 0));   // bottom-right
    EXPECT_EQ(s[5].position, s[0].position);
}

// --- Effects ----------------------------------------------------------------------------

TEST_F(MeshAnimationTest, EffectsAtRestLeaveTheMeshUnchanged) {
    auto& image = ImageOn(View().GetGameObject());
    const auto base = BaseStream(image);
    auto& rotate = image.GetGameObject().AddComponent<RotateVertexEffect>();
    EXPECT_EQ(Stream(image), base);
    rotate.Destroy();
    // The destroyed effect is gone after this frame, so the next stream is bent by the screech
    // effect alone.
    Step();
    auto& screech = image.GetGameObject().AddComponent<ScreechVertexEffect>();
    // The measurements are filled in by hand because no animation runs here to supply them.
    screech.rootTop = 50;
    screech.rootBottom = -50;
    screech.rootHeight = 100;
    screech.rootHeightFourth = 25;
    EXPECT_EQ(Stream(image), base);  // inclination 0
}

TEST_F(MeshAnimationTest, ScreechShearsByAQuarterOfTheHeightAtTheTopOnly) {
    auto& image = ImageOn(View().GetGameObject());
    auto& screech = image.GetGameObject().AddComponent<ScreechVertexEffect>();
    screech.rootTop = 50;
    screech.rootBottom = -50;
    screech.rootHeight = 100;
    screech.rootHeightFourth = 25;
    // The shift grows with the height above rootBottom: 2 * 25 * 100 / 100 = 50 at the top edge
    // and 0 at the bottom. isFrom true moves the top to the right, false to the left.
    screech.inclination = 2;
    screech.isFrom = true;
    const auto s = Stream(image);
    EXPECT_EQ(s[0].position, Vec3(-50, -50, 0));  // the bottom edge stays
    EXPECT_EQ(s[1].position, Vec3(-50 + 50, 50, 0));
    screech.isFrom = false;
    EXPECT_EQ(Stream(image)[1].position, Vec3(-50 - 50, 50, 0));
}

TEST_F(MeshAnimationTest, RotateTurnsAboutItsAxisThroughTheOrigin) {
    auto& image = ImageOn(View().GetGameObject());
    auto& rotate = image.GetGameObject().AddComponent<RotateVertexEffect>();
    rotate.rotateOrigin = {-50, 0, 0};  // the left edge's midpoint
    rotate.axis = {0, 1, 0};
    // The right edge lies 100 from the axis, so a quarter turn brings it to the axis's x with z =
    // -100.
    rotate.rot = 90;
    const auto s = Stream(image);
    ExpectNear(s[0].position, {-50, -50, 0});    // on the axis: unchanged
    ExpectNear(s[2].position, {-50, 50, -100});  // the right edge turned into depth
}

TEST_F(MeshAnimationTest, FoldSplitsACrossedQuadAndTurnsOneSide) {
    auto& image = ImageOn(View().GetGameObject());
    auto& fold = image.GetGameObject().AddComponent<FoldVertexEffect>();
    fold.halfY = 0;
    // rot 0: twelve vertices whose halves meet at the fold line.
    auto s = Stream(image);
    // The line crosses the quad, which becomes two quads of six vertices: indices 0 to 5 are the
    // lower half, 6 to 11 the upper. The cut lies halfway up, so its texture coordinate is 0.5.
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[1].position, Vec3(-50, 0, 0));
    EXPECT_FLOAT_EQ(s[1].uv0.y, 0.5f);
    EXPECT_EQ(s[2].position, Vec3(50, 0, 0));
    EXPECT_EQ(s[7].position, Vec3(-50, 50, 0));

    // The bottom edge is 50 below the line, and a quarter turn changes that distance into z = -50.
    fold.rot = -90;  // isFrom false: the lower half stands edge-on
    s = Stream(image);
    ExpectNear(s[0].position, {-50, 0, -50});  // bottom-left lands on the line, distance turned into depth
    ExpectNear(s[7].position, {-50, 50, 0});   // the upper half stays
    ExpectNear(s[1].position, {-50, 0, 0});    // on the line: never moves
}

TEST_F(MeshAnimationTest, FoldLineOnAnEdgeDoesNotSplit) {
    auto& image = ImageOn(View().GetGameObject());
    auto& fold = image.GetGameObject().AddComponent<FoldVertexEffect>();
    // The line runs along the bottom edge, so no part of the quad lies below it and there is
    // nothing to split.
    fold.halfY = -50;
    EXPECT_EQ(Stream(image).size(), 6u);
    fold.halfY = 80;  // entirely below the line: turns as a whole when isFrom is false
    // The top edge at 50 is 30 below the line at 80; half a turn carries it 30 above, to 110.
    fold.rot = 180;
    const auto s = Stream(image);
    ASSERT_EQ(s.size(), 6u);
    ExpectNear(s[1].position, {-50, 80 + 30, 0});
}

// A sliced image or a text is not one quad: a triangle across the line is
// sheared, each vertex turning or staying on its own.
TEST_F(MeshAnimationTest, FoldNeverSplitsAStreamThatIsNotOneQuad) {
    auto& fold = View().GetGameObject().AddComponent<FoldVertexEffect>();
    fold.halfY = 0;
    fold.rot = -90;
    // Hands the effect three vertices directly, without a graphic, to give it a stream that is not
    // the six of a quad.
    std::vector<UIVertex> triangle(3);
    triangle[0].position = {-10, -20, 0};  // below: turns
    triangle[1].position = {0, 30, 0};     // above: stays
    triangle[2].position = {10, 0, 0};     // on the line: stays
    Engine::UI::VertexHelper vh;
    vh.AddUIVertexTriangleStream(triangle);
    fold.ModifyMesh(vh);
    std::vector<UIVertex> s;
    vh.GetUIVertexStream(s);
    // The triangle crosses the line but gains no vertices. The first one, 20 below the line, turns
    // to z = -20 while the others keep their places.
    ASSERT_EQ(s.size(), 3u);
    ExpectNear(s[0].position, {-10, 0, -20});
    ExpectNear(s[1].position, {0, 30, 0});
    ExpectNear(s[2].position, {10, 0, 0});
}

TEST_F(MeshAnimationTest, EffectParentBendsInTheParentsSpace) {
    auto& view = View();
    Engine::GameObject& child = Panel("Child", view.GetGameObject(), {20, 20});
    child.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({10, 40});
    auto& image = ImageOn(child);
    auto& screech = child.AddComponent<ScreechVertexEffect>();
    // The heights are measured in the parent, and the result is given back in the child's own
    // coordinates. Taken in the child's space, the corner at y = -10 would shift by 25 * 40 / 100
    // = 10 instead of 20.
    screech.effectParent = &view;
    screech.rootTop = 50;
    screech.rootBottom = -50;
    screech.rootHeight = 100;
    screech.rootHeightFourth = 25;
    screech.inclination = 1;
    screech.isFrom = true;
    const auto s = Stream(image);
    // The child's bottom-left (0, 30 in the parent) shifts by 25 * 80 / 100.
    ExpectNear(s[0].position, {-10 + 20, -10, 0});
}

// --- Animations -------------------------------------------------------------------------

TEST_F(MeshAnimationTest, InstallVertexEffectPutsOneEffectPerGraphicObjectIncludingInactiveOnes) {
    auto& view = View();
    ImageOn(view.GetGameObject());
    view.GetGameObject().AddComponent<Engine::UI::Text>();  // a second graphic on the same object
    Engine::GameObject& hidden = Panel("Hidden", view.GetGameObject());
    ImageOn(hidden);
    hidden.SetActive(false);
    std::vector<Engine::Ref<RotateVertexEffect>> effects;
    std::vector<Engine::Ref<Engine::UI::Graphic>> graphics;
    KivoAnimation::InstallVertexEffect<RotateVertexEffect>(view.GetGameObject(), effects, graphics);
    // One effect for each of the two objects but an entry for each of the three graphics: a second
    // effect on the view would bend its mesh twice, while both its graphics need to be redrawn.
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_EQ(graphics.size(), 3u);
    EXPECT_NE(hidden.GetComponent<RotateVertexEffect>(), nullptr);
}

TEST_F(MeshAnimationTest, ZeroDurationMeshAnimationsEndAtOnceAndRemoveTheirEffects) {
    auto& view = View();
    auto& image = ImageOn(view.GetGameObject());
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        KivoAnimation* animation = nullptr;
        if (kind == 0) animation = &Make<FlipAnimation>(view, AnimationDirection::In, 0);
        if (kind == 1) animation = &Make<WipeAnimation>(view, AnimationDirection::Out, 0);
        if (kind == 2) animation = &Make<FoldAnimation>(view, AnimationDirection::Out, 0);
        if (kind == 3) animation = &Make<ScreechAnimation>(view, AnimationDirection::In, 0);
        // Removing an effect changes the mesh, so the graphic must be marked for a rebuild; the
        // count is taken before the start to show it.
        const int dirtyBefore = image.VerticesDirtyCount();
        Start(*animation);
        // No frame has passed since Start: with a duration of 0 the animation runs to its end
        // within the call.
        EXPECT_TRUE(animation->IsFinished());
        EXPECT_GT(image.VerticesDirtyCount(), dirtyBefore);
        // The effects go in this frame. Asking for the common base class finds an effect of
        // whichever kind, and each round starts without leftovers from the one before.
        Step();
        EXPECT_EQ(view.GetGameObject().GetComponent<KivoVertexEffect>(), nullptr);
    }
}

TEST_F(MeshAnimationTest, FlipTurnsInFromEdgeOnAndMarksEveryGraphicDirtyEachStep) {
    auto& view = View();
    auto& image = ImageOn(view.GetGameObject());
    auto& text = view.GetGameObject().AddComponent<Engine::UI::Text>();
    auto& flip = Make<FlipAnimation>(view, AnimationDirection::In, 1.0f);
    flip.edge = TransitionEdge::Left;
    flip.ReverseEdge = true;  // turns about the right edge
    // Sets the frame time before the start, so the first step, taken inside Start, already counts
    // 0.25 s. That and three more steps use up the duration of 1 s.
    Step(1, 0.25f);
    Start(flip);
    auto* effect = view.GetGameObject().GetComponent<RotateVertexEffect>();
    ASSERT_NE(effect, nullptr);
    // With the edge reversed from left to right, the axis stands at x = 50, the right edge of the
    // 100 wide view.
    EXPECT_EQ(effect->rotateOrigin, Vec3(50, 0, 0));
    EXPECT_EQ(effect->axis, Vec3(0, 1, 0));
    EXPECT_LT(effect->rot, 0.0f);
    EXPECT_GT(effect->rot, -90.0f);
    const int textDirty = text.VerticesDirtyCount();
    float previous = effect->rot;
    for (int i = 0; i < 2; ++i) {
        Step(1, 0.25f);
        EXPECT_GT(effect->rot, previous);  // eases towards flat, never past it
        EXPECT_LE(effect->rot, 0.0f);
        previous = effect->rot;
    }
    // One mark per step for the text too, though it shares its object's single effect with the
    // image.
    EXPECT_EQ(text.VerticesDirtyCount(), textDirty + 2);
    Step(1, 0.25f);  // the time is used up in this step: the angle lands on 0
    EXPECT_EQ(effect->rot, 0.0f);
    // The flat pose stays for a frame before the animation ends, so the effect is still there to
    // be read here.
    EXPECT_FALSE(flip.IsFinished());
    Step();  // the next step removes the effects and ends
    EXPECT_TRUE(flip.IsFinished());
    EXPECT_EQ(view.GetGameObject().GetComponent<RotateVertexEffect>(), nullptr);
    (void)image;
}

// Reads the fold's angle late in each frame: after the routines, before destruction.
class FoldProbe : public Engine::Component {
    ENGINE_CLASS(FoldProbe, Engine::Component)
public:
    // Turns false once the effect is destroyed, which keeps the late read below off a removed
    // component and lets the test see the removal.
    Engine::Ref<FoldVertexEffect> effect;
    std::vector<float> seen;

protected:
    void OnLateFrame() override {
        Component::OnLateFrame();
        if (effect) seen.push_back(effect->rot);
    }
};

TEST_F(MeshAnimationTest, OutgoingFoldEndsFlatBeforeItsEffectsGo) {
    auto& view = View();
    ImageOn(view.GetGameObject());
    auto& fold = Make<FoldAnimation>(view, AnimationDirection::Out, 1.0f);
    Step(1, 0.25f);
    Start(fold);
    auto* effect = view.GetGameObject().GetComponent<FoldVertexEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isFrom);
    EXPECT_EQ(effect->halfY, 0.0f);
    // A quarter of the duration has run on a straight curve: 0.25 * 90 = 22.5 degrees.
    EXPECT_FLOAT_EQ(effect->rot, 22.5f);
    auto& probe = world.CreateObject("Probe").AddComponent<FoldProbe>();
    // The effect exists only after Start has installed it, so the probe is given it here and
    // samples from the next frame on.
    probe.effect = effect;
    RunToEnd(fold);
    // One more frame lets the removal finish; the probe's last sample then comes from a frame in
    // which the effect still existed.
    Step();
    EXPECT_FALSE(probe.effect);  // removed
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_EQ(probe.seen.back(), 0.0f);  // flat in the frame it was removed
}

TEST_F(MeshAnimationTest, ScreechWithTopEdgeMovesAsARightScreech) {
    auto& view = View();
    ImageOn(view.GetGameObject());
    auto& screech = Make<ScreechAnimation>(view, AnimationDirection::In, 1.0f);
    screech.edge = TransitionEdge::Top;
    Step(1, 0.5f);
    Start(screech);  // x' = 0: off-screen on the right
    // Half the canvas width plus half the view, 500 + 50, puts the view just past the right edge.
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, 550.0f);
    auto* effect = view.GetGameObject().GetComponent<ScreechVertexEffect>();
    ASSERT_NE(effect, nullptr);
    // A quarter of the view's height of 100. An incoming view has isFrom false, as the next check
    // shows.
    EXPECT_EQ(effect->rootHeightFourth, 25.0f);
    EXPECT_FALSE(effect->isFrom);
    Step(1, 0.5f);
    // At half the time on a straight curve the view has covered half of its way, from 550 to 275,
    // and leans by half an inclination.
    EXPECT_FLOAT_EQ(effect->inclination, -0.5f);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, 275.0f);
}

}  // namespace
}  // namespace KivoGUI::Testing
