/*
 * Tests the glare effects, which reach the screen by two routes. On the material route a sweep
 * moves the animatable's value over time, and the animatable writes it into a shader property of
 * the material it has put on the image or raw image. On the vertex route an effect changes the
 * mesh, adding normalized positions and packing the glare's settings into the normal and tangent.
 * Materials, sweeps and base times are taken up on enabling, so several tests fill in the fields
 * while the object is inactive or enable a component again.
 */
#include <gtest/gtest.h>

#include <array>

#include "WidgetsFixture.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/StyledText.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "engine/ui/mesh/VertexHelper.h"
#include "ui/widgets/effects/SmoothGlare.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::UIVertex;
using Engine::UI::VertexHelper;

// A quad from (x0, y0) to (x1, y1).
VertexHelper Quad(float x0, float y0, float x1, float y1) {
    // The corners go bottom left, top left, top right, bottom right. The expected coordinates in
    // the tests below follow the same order.
    VertexHelper vh;
    std::array<UIVertex, 4> c;
    c[0].position = {x0, y0, 0};
    c[1].position = {x0, y1, 0};
    c[2].position = {x1, y1, 0};
    c[3].position = {x1, y0, 0};
    vh.AddQuad(c);
    return vh;
}

using Engine::UI::Material;

using SmoothGlareTest = WidgetsTest;

// The id under which a material stores the glare's position; the tests use it to read and write
// that value directly.
int GlareX() { return Engine::UI::ShaderProperty::PropertyToID("_GlarePercentageX"); }

TEST_F(SmoothGlareTest, SmoothImageGivesASimpleQuadItsCornersAndLeavesOtherTypes) {
    Engine::GameObject& o = world.CreateObject("Badge");
    auto& image = o.AddComponent<SmoothImage>();
    image.SetColor({1, 0, 0, 1});
    auto& rect = image.GetRectTransform();
    rect.SetSizeDelta({200, 100});
    VertexHelper vh = Engine::UI::GraphicMesh::Build(image);
    ASSERT_EQ(vh.CurrentVertCount(), 4u);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    const Engine::Vec2 corners[] = {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}};
    const Engine::Vec2 uv1[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vh.Vertex(i).position, (Engine::UI::Vec3{corners[i].x, corners[i].y, 0})) << i;
        EXPECT_EQ(vh.Vertex(i).uv1, uv1[i]) << i;
        EXPECT_EQ(vh.Vertex(i).uv0, uv1[i]) << i;  // the image's own coordinates are kept
        EXPECT_EQ(vh.Vertex(i).color, (Engine::UI::Color32{255, 0, 0, 255}));
    }
    // Sliced, tiled and filled images keep the mesh an image builds.
    for (auto type : {Engine::UI::ImageType::Sliced, Engine::UI::ImageType::Tiled, Engine::UI::ImageType::Filled}) {
        image.SetType(type);
        VertexHelper plain;
        // Named through the base class to get past the override in SmoothImage, which gives the
        // plain mesh to compare with.
        image.Image::OnPopulateMesh(plain);
        VertexHelper built = Engine::UI::GraphicMesh::Build(image);
        EXPECT_EQ(built.Vertices(), plain.Vertices());
        // Vertex 2 would be (1, 1) on a simple quad, so (0, 0) shows that no corner coordinates
        // were added.
        EXPECT_EQ(built.Vertex(2).uv1, (Engine::Vec2{0, 0}));
    }
}

TEST_F(SmoothGlareTest, GlareWithoutAnImageOrRawImageLeavesNoMaterial) {
    Engine::GameObject& o = world.CreateObject("Empty");
    auto& glare = o.AddComponent<SmoothGlareAnimatable>();
    glare.GlarePercentage = 0.4f;
    // The object has no graphic to carry a material, yet the value has changed: the update must
    // cope with having nothing to write to.
    Step();
    EXPECT_EQ(glare.CurrentMaterial(), nullptr);
    // A raw image serves as well as an image.
    Engine::GameObject& r = world.CreateObject("Raw");
    auto& raw = r.AddComponent<Engine::UI::RawImage>();
    auto& rawGlare = r.AddComponent<SmoothGlare>();
    ASSERT_NE(rawGlare.CurrentMaterial(), nullptr);
    // The graphic and the glare hold the same material object, so whatever the glare writes shows
    // on the graphic.
    EXPECT_EQ(raw.GetMaterial(), rawGlare.CurrentMaterial());
    EXPECT_EQ(raw.GetMaterial()->shaderName, "SmoothGlare/Sprite Default");
}

// Two images on one base glare material, each driving its own position.
struct TwoGlares {
    SmoothGlareAnimatable* a = nullptr;
    SmoothGlareAnimatable* b = nullptr;
};

TEST_F(SmoothGlareTest, SharedMaterialSharesThePositionAUniqueCopyDoesNot) {
    const int width = Engine::UI::ShaderProperty::PropertyToID("_GlareWidth");
    auto base = std::make_shared<Material>("Custom/Glare");
    base->SetFloat(width, 0.2f);
    auto make = [&](bool unique) {
        TwoGlares g;
        for (auto** slot : {&g.a, &g.b}) {
            Engine::GameObject& o = world.CreateObject("Card");
            // Inactive until the base material and the flag are set, because enabling is when the
            // glare decides between the shared material and a copy.
            o.SetActive(false);
            o.AddComponent<Engine::UI::Image>();
            auto& glare = o.AddComponent<SmoothGlareAnimatable>();
            glare._glareMaterial = base;
            glare._useUniqueMaterial = unique;
            o.SetActive(true);
            *slot = &glare;
        }
        return g;
    };

    TwoGlares shared = make(false);
    EXPECT_EQ(shared.a->CurrentMaterial(), base);
    EXPECT_EQ(shared.b->CurrentMaterial(), base);
    // Only one of the two values changes. The other stays unchanged and is not written, so 0.3
    // remains in the shared material whichever of the two runs last.
    shared.a->GlarePercentage = 0.3f;
    Step();
    EXPECT_FLOAT_EQ(base->GetFloat(GlareX()), 0.3f) << "b reads a's position";

    TwoGlares unique = make(true);
    ASSERT_NE(unique.a->CurrentMaterial(), unique.b->CurrentMaterial());
    for (const auto* g : {unique.a, unique.b}) {
        // A unique material takes over the base's values but not its shader: the base is on
        // "Custom/Glare", the copies are on the glare's own.
        EXPECT_NE(g->CurrentMaterial(), base);
        EXPECT_EQ(g->CurrentMaterial()->shaderName, "SmoothGlare/Sprite Default");
        EXPECT_FLOAT_EQ(g->CurrentMaterial()->GetFloat(width), 0.2f) << "the base's settings are copied";
    }
    unique.a->GlarePercentage = 0.7f;
    unique.b->GlarePercentage = 0.1f;
    Step();
    EXPECT_FLOAT_EQ(unique.a->CurrentMaterial()->GetFloat(GlareX()), 0.7f);
    EXPECT_FLOAT_EQ(unique.b->CurrentMaterial()->GetFloat(GlareX()), 0.1f);
    // Still the 0.3 written by the shared pair: 0.7 and 0.1 went into the copies and left the base
    // alone.
    EXPECT_FLOAT_EQ(base->GetFloat(GlareX()), 0.3f);

    // Without a base material every glare gets a new one on the glare shader.
    Engine::GameObject& o = world.CreateObject("Plain");
    auto& image = o.AddComponent<Engine::UI::Image>();
    auto& plain = o.AddComponent<SmoothGlare>();
    EXPECT_EQ(image.GetMaterial(), plain.CurrentMaterial());
    EXPECT_EQ(plain.CurrentMaterial()->shaderName, "SmoothGlare/Sprite Default");
}

TEST_F(SmoothGlareTest, AnimatableWritesOnlyAChangedPositionAndAlwaysOnEnable) {
    Engine::GameObject& o = world.CreateObject("Logo");
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothGlareAnimatable>();
    const auto material = glare.CurrentMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->HasProperty(GlareX())) << "written at once when enabled, even at 0";
    material->SetFloat(GlareX(), 9.0f);  // a write we would see overwritten
    Step(1.0f / 60, 3);
    EXPECT_FLOAT_EQ(material->GetFloat(GlareX()), 9.0f) << "an unchanged value is not written";
    // Animations set it by name.
    const auto* property = SmoothGlareAnimatable::StaticType().FindProperty("GlarePercentage");
    ASSERT_NE(property, nullptr);
    // Set through the type's property table, as an animation would do it; the next frame carries
    // the value on to the material.
    property->Set(glare, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(material->GetFloat(GlareX()), 0.5f);
    // Re-enabling with a unique material starts a new one, written at once.
    glare._useUniqueMaterial = true;
    glare.SetEnabled(false);
    glare.SetEnabled(true);
    // The new material already holds 0.5 although no frame has passed and the value has not
    // changed, so it is enabling itself that writes it.
    ASSERT_NE(glare.CurrentMaterial(), material);
    EXPECT_FLOAT_EQ(glare.CurrentMaterial()->GetFloat(GlareX()), 0.5f);
}

// The sweep drives the animatable's value by its name: across the graphic
// over the sweep, held at the end for the rest, then across again; each
// showing starts from the beginning, and the material follows the value.
TEST_F(SmoothGlareTest, TheSweepDrivesTheGlarePositionByNameAndStartsAgainAfterItsRest) {
    constexpr float dt = 0.125f;  // exact in binary: the sweep's steps land on their values
    Engine::GameObject& o = world.CreateObject("Banner");
    o.SetActive(false);
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothGlareAnimatable>();
    auto& sweep = o.AddComponent<GlareSweep>();
    sweep._from = 0.0f;
    sweep._to = 1.0f;
    sweep._sweepSeconds = 1.0f;
    sweep._restSeconds = 0.5f;
    // Anything but the sweep's start will do: the 0 read after showing can then only come from the
    // sweep.
    glare.GlarePercentage = 0.9f;
    o.SetActive(true);
    EXPECT_EQ(sweep.Target(), &glare);
    EXPECT_FLOAT_EQ(glare.GlarePercentage, 0.0f) << "a showing starts the sweep at once";

    struct Moment {
        int frames;  // after the previous moment
        float low, high;
        const char* what;
    };
    // At 0.125 s a frame the sweep takes 8 frames and the rest 4. Four frames give 0.5 and eight
    // give 1; after twelve it is still resting at 1, and after seventeen it is somewhere inside
    // the second sweep, so only a range is checked there.
    const Moment moments[] = {
        {4, 0.5f, 0.5f, "halfway across"},
        {4, 1.0f, 1.0f, "at the end"},
        {4, 1.0f, 1.0f, "resting at the end"},
        {5, 0.01f, 0.99f, "across again after the rest"},
    };
    for (const Moment& m : moments) {
        Step(dt, m.frames);
        EXPECT_GE(glare.GlarePercentage, m.low) << m.what;
        EXPECT_LE(glare.GlarePercentage, m.high) << m.what;
    }
    // This makes 23 frames: the second sweep, begun after frame 12, has run its 8 frames and its
    // rest is not over yet.
    Step(dt, 6);
    ASSERT_FLOAT_EQ(glare.GlarePercentage, 1.0f) << "the second sweep's end";
    Step(dt);
    EXPECT_FLOAT_EQ(glare.CurrentMaterial()->GetFloat(GlareX()), 1.0f) << "the material follows the value";

    // Hidden and shown again: from the beginning.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FLOAT_EQ(glare.GlarePercentage, 0.0f);
    // Disabled, the sweep stands still; enabled again, it starts over.
    Step(dt, 2);
    sweep.SetEnabled(false);
    const float stopped = glare.GlarePercentage;
    Step(dt, 3);
    EXPECT_FLOAT_EQ(glare.GlarePercentage, stopped) << "a disabled sweep moves nothing";
    sweep.SetEnabled(true);
    EXPECT_FLOAT_EQ(glare.GlarePercentage, 0.0f);
    // Four frames from a fresh start give 0.5. Had the sweep gone on from where it stopped, at 2 /
    // 8 = 0.25, it would be at 0.75.
    Step(dt, 4);
    EXPECT_FLOAT_EQ(glare.GlarePercentage, 0.5f);

    // Nothing of that name to drive: a warning, and nothing moves.
    Engine::GameObject& plain = world.CreateObject("Plain");
    plain.AddComponent<Engine::UI::Image>();
    auto& lost = plain.AddComponent<GlareSweep>();
    EXPECT_EQ(lost.Target(), nullptr);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "GlareSweep: no component of Plain"));
}

TEST_F(SmoothGlareTest, UIGlareSwitchesMaterialsWhenEnabledAndDisabled) {
    auto enabled = std::make_shared<Material>("UI/GlareOn");
    auto disabled = std::make_shared<Material>("UI/GlareOff");
    auto own = std::make_shared<Material>("UI/Own");
    // One row sets the graphic's own material and the glare's two settings, then names the
    // material expected in each state. A null material leaves the graphic on the default one.
    struct Case {
        const char* name;
        std::shared_ptr<Material> graphicMaterial;  // before the glare is enabled
        std::shared_ptr<Material> enabledSetting;
        std::shared_ptr<Material> disabledSetting;
        std::shared_ptr<Material> whileEnabled;
        std::shared_ptr<Material> whileDisabled;
    };
    const auto fallback = Engine::UI::Graphic::DefaultMaterial();
    const Case cases[] = {
        {"both set", nullptr, enabled, disabled, enabled, disabled},
        {"no disabled material: the default", own, enabled, nullptr, enabled, fallback},
        {"the graphic's own material is the enabled one", own, nullptr, disabled, own, disabled},
        {"default material: never switched", nullptr, nullptr, disabled, fallback, fallback},
    };
    for (const Case& c : cases) {
        Engine::GameObject& o = world.CreateObject(c.name);
        o.SetActive(false);
        auto& image = o.AddComponent<Engine::UI::Image>();
        image.SetMaterial(c.graphicMaterial);
        auto& glare = o.AddComponent<SmoothUIGlare>();
        glare._enabledMaterial = c.enabledSetting;
        glare._disabledMaterial = c.disabledSetting;
        o.SetActive(true);
        EXPECT_EQ(image.GetMaterial(), c.whileEnabled) << c.name;
        const int dirty = image.VerticesDirtyCount();
        glare.SetEnabled(false);
        EXPECT_EQ(image.GetMaterial(), c.whileDisabled) << c.name;
        // In the last row both states use the default material, so no change of the count is
        // claimed there. In the others the switch marks the vertices dirty exactly once.
        if (c.whileEnabled != c.whileDisabled) {
            EXPECT_EQ(image.VerticesDirtyCount(), dirty + 1) << c.name;
        }
        // Coming back matters most in the third row: the material to restore was the graphic's
        // own, so the glare must have kept it while the disabled one was in place.
        glare.SetEnabled(true);
        EXPECT_EQ(image.GetMaterial(), c.whileEnabled) << c.name << ", enabled again";
    }
}

TEST_F(SmoothGlareTest, NormalizedPositionsAndGlareSettingsPerVertex) {
    Engine::GameObject& o = world.CreateObject("Card");
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothUIGlare>();
    glare._glareColor = {0.5f, 0.25f, 1.0f, 1.0f};
    glare._glareMultiplier = 2.0f;
    glare._timeOffset = 3.0f;
    glare._selfMaskAmount = 0.5f;
    glare._glarePosition = 0.75f;
    // Neither centred nor starting at zero, so positions have to be measured against the quad's
    // own box. Corner 2 at (150, 60) gives ((150 + 50) / 200, (60 - 10) / 50) = (1, 1).
    VertexHelper vh = Quad(-50, 10, 150, 60);
    glare.ModifyMesh(vh);
    const Engine::Vec2 expected[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vh.Vertex(i).uv1, expected[i]) << i;
        // The normal carries the glare colour's red, green and blue; the alpha has no place in it.
        EXPECT_EQ(vh.Vertex(i).normal, (Engine::UI::Vec3{0.5f, 0.25f, 1.0f}));
        // The tangent carries, in this order, the multiplier, the base time plus the offset, the
        // self mask amount and the glare position.
        EXPECT_EQ(vh.Vertex(i).tangent, (Engine::UI::Vec4{2.0f, glare.BaseTime() + 3.0f, 0.5f, 0.75f}));
    }
}

TEST_F(SmoothGlareTest, ZeroBoxAxisGivesZero) {
    Engine::GameObject& o = world.CreateObject("Line");
    o.AddComponent<Engine::UI::Image>();
    auto& effect = o.AddComponent<SmoothUIEffect>();
    VertexHelper vh = Quad(0, 5, 100, 5);  // no height
    effect.ModifyMesh(vh);
    // The box is 100 wide and 0 high. For corner 2, x is 100 / 100 = 1, while y would be 0 / 0 and
    // is set to 0, which keeps NaN out of the mesh.
    EXPECT_EQ(vh.Vertex(2).uv1, (Engine::Vec2{1, 0}));
    VertexHelper empty;
    // Without vertices there is no box to measure, and the effect has to return with the mesh
    // still empty.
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
    // Enabling takes the real time since startup as the new base, so it is compared with that
    // clock and not with the world's scaled time.
    EXPECT_NEAR(glare.BaseTime(), world.GetTime().RealtimeSinceStartup(), 1e-3);
    const float first = glare.BaseTime();
    glare._timeCycleResetsOnEnable = false;
    StepSeconds(1.0);
    glare.SetEnabled(false);
    glare.SetEnabled(true);
    // Another second has passed, so a base taken again would be about 1 larger; with the flag off
    // the earlier one is kept.
    EXPECT_FLOAT_EQ(glare.BaseTime(), first);
}

}  // namespace
}  // namespace Zidavo::Client
