// Graphic and particle materials, the lines drawn after a camera renders, and a styled
// text's per-character quads with their upload.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineDrawing.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Particles.h"
#include "engine/ui/controls/StyledText.h"
#include "tests/support/QuietWorld.h"

namespace Engine::UI {
namespace {

class MaterialsLinesTextTest : public ::testing::Test {
protected:
    MaterialsLinesTextTest() : world(DiceTests::QuietWorld()) {}
    World world;
};

// Renderers sharing one material all see what is written into it (a clip's
// bounds), and the clip cuts the particles outside its rectangle; a renderer's
// own material is copied off the shared one before it is written.
TEST_F(MaterialsLinesTextTest, ParticleRenderersShareTheirMaterialAndItsClip) {
    auto& a = world.CreateObject("A").AddComponent<ParticleSystemRenderer>();
    auto& b = world.CreateObject("B").AddComponent<ParticleSystemRenderer>();
    EXPECT_NE(a.SharedMaterial(), b.SharedMaterial()) << "each starts with its own";
    auto sparkle = std::make_shared<Material>("Particles/Clipped");
    a.SetSharedMaterial(sparkle);
    b.SetSharedMaterial(sparkle);
    EXPECT_TRUE(a.DrawsParticleAt({500, 500})) << "no bounds: nothing is clipped";

    const int bounds = ShaderProperty::PropertyToID(ParticleSystemRenderer::ClipBoundsProperty);
    // The first two numbers are the centre and the last two the full size, so the rectangle
    // reaches 100 either side of x = 100 and 50 either side of y = 50. The rows below show that
    // points on the edge still count as inside.
    sparkle->SetVector(bounds, {100, 50, 200, 100});  // x 0..200, y 0..100
    struct Row {
        Vec2 at;
        bool drawn;
    };
    for (const Row& row : {Row{{100, 50}, true}, Row{{0, 0}, true}, Row{{200, 100}, true}, Row{{201, 50}, false},
                           Row{{-1, 50}, false}, Row{{100, 101}, false}, Row{{100, -1}, false}}) {
        EXPECT_EQ(a.DrawsParticleAt(row.at), row.drawn) << row.at.x << "," << row.at.y;
        EXPECT_EQ(b.DrawsParticleAt(row.at), row.drawn) << "the other renderer shares it";
    }

    // Asking for the renderer's own material makes the copy, so this write reaches only the second
    // renderer. An all-zero vector means no clipping, not a rectangle of zero size.
    b.GetMaterial().SetVector(bounds, {});
    EXPECT_TRUE(b.DrawsParticleAt({500, 500})) << "its own copy, unclipped";
    EXPECT_FALSE(a.DrawsParticleAt({500, 500})) << "the shared one is untouched";
    EXPECT_EQ(sparkle->GetVector(bounds), (Vec4{100, 50, 200, 100}));
    EXPECT_EQ(b.SharedMaterial()->shaderName, "Particles/Clipped") << "the copy keeps the shader";
    // Clearing the shared material doesn't leave the renderer without one. It gets a material that
    // has no bounds, so the far point is drawn again.
    a.SetSharedMaterial(nullptr);
    EXPECT_NE(a.SharedMaterial(), nullptr);
    EXPECT_TRUE(a.DrawsParticleAt({500, 500}));
}

// An image and a text get the very same default object, not two equal ones. The dirty count rises
// only on a real change: 1 after the first set, still 1 when the same material is set again, and 2
// once it is cleared back to the default.
TEST_F(MaterialsLinesTextTest, AGraphicFallsBackToTheSharedDefaultMaterial) {
    auto& a = world.CreateObject("A").AddComponent<Image>();
    auto& b = world.CreateObject("B").AddComponent<Text>();
    ASSERT_NE(a.GetMaterial(), nullptr);
    EXPECT_EQ(a.GetMaterial(), b.GetMaterial());
    EXPECT_EQ(a.GetMaterial(), Graphic::DefaultMaterial());
    auto own = std::make_shared<Material>("UI/Own");
    a.SetMaterial(own);
    EXPECT_EQ(a.GetMaterial(), own);
    EXPECT_EQ(a.MaterialDirtyCount(), 1);
    a.SetMaterial(own);
    EXPECT_EQ(a.MaterialDirtyCount(), 1) << "the same material again changes nothing";
    a.SetMaterial(nullptr);
    EXPECT_EQ(a.GetMaterial(), Graphic::DefaultMaterial());
    EXPECT_EQ(a.MaterialDirtyCount(), 2);

    const int id = ShaderProperty::PropertyToID("_Tint");
    own->SetFloat(id, 0.5f);
    own->mainTexture = Texture2D::Create(4, 4);
    Material copy("UI/Other");
    // Copies the values and the main texture but leaves the shader name alone, so the target stays
    // "UI/Other".
    copy.CopyPropertiesFromMaterial(*own);
    EXPECT_EQ(copy.shaderName, "UI/Other");
    EXPECT_FLOAT_EQ(copy.GetFloat(id), 0.5f);
    EXPECT_EQ(copy.mainTexture, own->mainTexture);
}

TEST_F(MaterialsLinesTextTest, ActiveCamerasDrawLinesAfterTheFrameAndForgetThemNextFrame) {
    auto& camera = world.CreateObject("UICamera").AddComponent<Camera>();
    // The batch keeps this material's address, so the material has to outlive every read of the
    // batches below.
    Material red("Lines/Red");
    int frames = 0;
    // The handler stays connected only while this subscription lives, so it is held in a local for
    // the whole test.
    Subscription draw = camera.PostRender().Connect([&] {
        ++frames;
        LineBatches& lines = LineBatches::Of(world);
        // A failed ASSERT returns from this callback only. The test body goes on, and its own
        // checks still run.
        ASSERT_TRUE(lines.Begin(red));
        lines.Vertex({0, 0, 0});
        lines.Vertex({10, 0, 0});
        lines.Vertex({99, 99, 0});  // no pair: dropped
        lines.End();
    });
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(frames, 2);
    const LineBatches& lines = LineBatches::Of(world);
    ASSERT_EQ(lines.Batches().size(), 1u) << "last frame's batch is forgotten";
    EXPECT_EQ(lines.Batches()[0].material, &red);
    EXPECT_EQ(lines.Batches()[0].vertexCount, 2u);
    EXPECT_EQ(lines.Vertices()[1], (Vec3{10, 0, 0}));
    // One pass is applied for each successful Begin, so two frames give 2 although only the last
    // frame's batch is kept.
    EXPECT_EQ(red.passesApplied, 2);
    EXPECT_FALSE(LineBatches::Of(world).Begin(red, 1)) << "a pass the shader has not";
    EXPECT_EQ(camera.RenderCount(), 0) << "only Render calls count";

    camera.GetGameObject().SetActive(false);
    world.Step(0.1f);
    EXPECT_EQ(frames, 2) << "an inactive camera does not draw";
    // The batches are cleared at each frame even when no camera draws, so lines from the last
    // active frame don't linger.
    EXPECT_TRUE(LineBatches::Of(world).Batches().empty());
}

// The main camera is the tagged one, else the first active one; an overlay
// camera (one that only draws over the frame) is never it, tagged or not,
// yet it still draws its lines.
TEST_F(MaterialsLinesTextTest, AnOverlayCameraDrawsItsLinesButIsNeverTheMainCamera) {
    auto& overlay = world.CreateObject("UICamera").AddComponent<Camera>();
    overlay.SetOverlay(true);
    int drawn = 0;
    Subscription draw = overlay.PostRender().Connect([&] { ++drawn; });
    world.Step(0.1f);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(Camera::Main(world), nullptr) << "the overlay is the only camera";
    overlay.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), nullptr) << "not even tagged";

    auto& scene = world.CreateObject("SceneCamera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &scene) << "the first active one that looks at the scene";
    auto& tagged = world.CreateObject("Tagged").AddComponent<Camera>();
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &tagged);
    // Disabling the component is enough to rule this camera out, although its object stays active
    // and tagged, so the choice falls back to the first active scene camera.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &scene);
    overlay.SetOverlay(false);
    EXPECT_EQ(Camera::Main(world), &overlay) << "tagged, and no overlay any more";
}

// Text is laid out during the world's step, so there is no mesh before the first one. Every
// character takes an advance of 6, the space included, but only visible ones get a quad.
TEST_F(MaterialsLinesTextTest, StyledTextLaysOutOneQuadPerVisibleCharacter) {
    auto& text = world.CreateObject("Title").AddComponent<StyledText>();
    text.GetRectTransform().SetSizeDelta({200, 40});  // x from -100, middle at y 0
    text.SetFontSize(10);
    text.SetText("ab c");
    EXPECT_FALSE(text.HasMesh());
    world.Step(0.1f);
    ASSERT_TRUE(text.HasMesh());
    TextInfo& info = text.GetTextInfo();
    ASSERT_EQ(info.characterCount, 4);
    // Advance 6, quads 5 wide and 7 high on the baseline at -3.5.
    const float left[] = {-100, -94, -88, -82};
    const bool visible[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.characterInfo[i].isVisible, visible[i]) << i;
        EXPECT_FLOAT_EQ(info.characterInfo[i].bottomLeft.x, left[i]) << i;
        EXPECT_FLOAT_EQ(info.characterInfo[i].baseLine, -3.5f);
    }
    // Counts vertices, not characters: the two visible letters before it take 4 each, so the
    // fourth character starts at 8, and three quads make 12 vertices in all.
    EXPECT_EQ(info.characterInfo[3].vertexIndex, 8) << "the space has no quad";
    const auto& v = info.meshInfo[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    // A quad's corners run bottom left, top left, top right, bottom right. Code that edits single
    // vertices depends on this order.
    EXPECT_EQ(v[8], (Vec3{-82, -3.5f, 0}));
    EXPECT_EQ(v[9], (Vec3{-82, 3.5f, 0}));
    EXPECT_EQ(v[10], (Vec3{-77, 3.5f, 0}));
    EXPECT_EQ(v[11], (Vec3{-77, -3.5f, 0}));
    // The bounds run from the first quad's left edge at -100 to the last one's right edge at -77,
    // which is 23 wide and not the 24 that four advances would give.
    EXPECT_EQ(text.TextBounds(), (Rect{-100, -3.5f, 23, 7}));
    EXPECT_EQ(text.MeshUploadCount(), 1);
    EXPECT_EQ(text.UploadedMeshes()[0], v);

    world.Step(0.1f);
    EXPECT_EQ(text.MeshUploadCount(), 1) << "nothing changed: no rebuild";

    // Not rendering: the quads are generated, the mesh is not uploaded.
    text.SetRenderMode(TextRenderFlags::DontRender);
    text.SetText("xy");
    world.Step(0.1f);
    EXPECT_EQ(text.GetTextInfo().characterCount, 2);
    EXPECT_EQ(text.MeshUploadCount(), 1);
    // Edits a generated vertex by hand and sends it on. The explicit upload works in the mode that
    // holds back the automatic one, and it takes the edited quads as they are, without laying the
    // text out again.
    text.GetTextInfo().meshInfo[0].vertices[0].y = 50;
    text.UpdateVertexData();
    EXPECT_EQ(text.UploadedMeshes()[0].size(), 8u);
    EXPECT_FLOAT_EQ(text.UploadedMeshes()[0][0].y, 50);

    text.SetText("   ");
    world.Step(0.1f);
    EXPECT_EQ(text.TextBounds(), (Rect{-100, -3.5f, 0, 0})) << "no visible character: empty bounds";
}

// A text that cannot be laid out keeps its last quads and its pending change,
// warns once per attempt and is reported; the next rebuild tries again.
TEST_F(MaterialsLinesTextTest, AStyledTextThatCannotBeLaidOutIsReportedAndKeepsItsLastMesh) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        float fontSize;
        Vec2 size;
    };
    const Row rows[] = {
        {"a size that is not a number", nan, {200, 40}},
        {"an infinite size", inf, {200, 40}},
        {"a rectangle that is not a number", 10, {nan, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& text = world.CreateObject("Label").AddComponent<StyledText>();
        text.GetRectTransform().SetSizeDelta({200, 40});
        text.SetFontSize(10);
        text.SetText("ab");
        world.Step(0.1f);
        ASSERT_EQ(text.MeshUploadCount(), 1);
        // A copy and not a reference, so that it still holds the old quads if the upload replaces
        // them.
        const std::vector<Vec3> before = text.UploadedMeshes()[0];

        std::vector<StyledText*> reported;
        // This signal belongs to the class, not to one text, so it hears failures from every
        // label. The subscription ends with the row, before the vector it writes to goes away.
        Subscription onFailed = StyledText::GenerationFailed().Connect([&](StyledText& t) { reported.push_back(&t); });
        text.GetRectTransform().SetSizeDelta(row.size);
        text.SetFontSize(row.fontSize);
        text.SetText("cd");
        world.Step(0.1f);
        EXPECT_EQ(reported, std::vector<StyledText*>{&text});
        EXPECT_EQ(text.MeshUploadCount(), 1) << "nothing uploaded";
        EXPECT_EQ(text.UploadedMeshes()[0], before);
        EXPECT_TRUE(text.HavePropertiesChanged()) << "the change stays pending";
        EXPECT_TRUE(world.GetConsole().Contains(LogChannel::Warning, "Text generation failed"));
        // The change is still pending, but that alone doesn't cause another attempt. Without this
        // rule a text that can't be laid out would warn on every frame.
        world.Step(0.1f);
        EXPECT_EQ(reported.size(), 1u) << "no new attempt without a new mark";

        text.GetRectTransform().SetSizeDelta({200, 40});
        text.SetFontSize(10);  // marks it again, and it can be laid out
        world.Step(0.1f);
        EXPECT_EQ(reported.size(), 1u);
        EXPECT_EQ(text.MeshUploadCount(), 2);
        // The first character is from "cd", the text set while layout was failing, so the
        // held-back change was applied and not lost.
        EXPECT_EQ(text.GetTextInfo().characterInfo[0].character, 'c');
    }
}

// The placeholder follows the text both when it is attached and on each change. Typing two
// characters announces two changes, and both see the hint already hidden, so a listener can rely
// on its state.
TEST_F(MaterialsLinesTextTest, AnInputFieldsPlaceholderShowsExactlyWhileItsTextIsEmpty) {
    auto& field = world.CreateObject("Field").AddComponent<InputField>();
    auto& hint = world.CreateObject("Hint").AddComponent<Text>();
    field.SetText("kept");
    field.SetPlaceholder(&hint);
    EXPECT_FALSE(hint.IsEnabled()) << "set to the text it finds";
    field.SetText("");
    EXPECT_TRUE(hint.IsEnabled());
    std::vector<bool> shownAtEachKeystroke;
    Subscription onChange = field.OnValueChanged().Connect([&](const std::string&) { shownAtEachKeystroke.push_back(hint.IsEnabled()); });
    field.TypeText("ab");
    EXPECT_EQ(shownAtEachKeystroke, (std::vector<bool>{false, false})) << "hidden before the change is announced";
    field.ReplaceText("");
    EXPECT_TRUE(hint.IsEnabled());
    // The hint reference is dead from here on, so the rest of the test asks only the field, which
    // reports null for a placeholder that has been destroyed.
    world.DestroyImmediate(hint.GetGameObject());
    field.TypeText("c");  // a placeholder gone is no fault
    EXPECT_EQ(field.Placeholder(), nullptr);
}

}  // namespace
}  // namespace Engine::UI
