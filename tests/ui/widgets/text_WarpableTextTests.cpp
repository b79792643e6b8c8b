/*
 * Compares the mesh a warped label uploads with vertices computed here from the curve. The fixture
 * lays out text of known size, gives the unwarped quad of a character and turns and lifts it as
 * the curve demands. Each character takes its place on the curve from the middle of its quad, as a
 * share of the text's width. Further tests cover longer text, a flat curve, warping switched off
 * and text without any width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/text/WarpableText.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::TextRenderFlags;
using Engine::UI::Vec3;

// The default arch, worked out by hand: keys (0, -1), (0.5, 0), (1, -1)
// with flat tangents are the smoothstep 3u² - 2u³ on each half.
float Arch(float t) {
    const float u = t <= 0.5f ? t / 0.5f : (1.0f - t) / 0.5f;
    return -1.0f + 3 * u * u - 2 * u * u * u;
}
// Derivative of Arch by t. Dividing by 0.5 accounts for u running twice as fast as t, and the sign
// turns on the right half, where u falls. At t = 0.25 the slope is 1.5 / 0.5 = 3.
float ArchSlope(float t) {
    const float u = t <= 0.5f ? t / 0.5f : (1.0f - t) / 0.5f;
    const float d = (6 * u - 6 * u * u) / 0.5f;
    return t <= 0.5f ? d : -d;
}

class WarpableTextTest : public WidgetsTest {
public:
    // A label 200 wide, font size 10: characters 6 apart, quads 5 x 7 on the
    // baseline at -3.5, the first from x -100.
    WarpableText& Label(const std::string& text, float fontSize = 10.0f) {
        Engine::GameObject& o = world.CreateObject("Banner");
        // Kept inactive until size, font size and text are set, so the label first runs with its
        // final values; two frames then pass before the mesh is read.
        o.SetActive(false);
        auto& label = o.AddComponent<WarpableText>();
        label.GetRectTransform().SetSizeDelta({200, 40});
        label.SetFontSize(fontSize);
        label.SetText(text);
        o.SetActive(true);
        Step(1.0f / 60, 2);
        return label;
    }
    // Corner order is bottom left, top left, top right, bottom right. The other helpers and the
    // mirror check index corners by it.
    static std::vector<Vec3> Quad(float left) {
        return {{left, -3.5f, 0}, {left, 3.5f, 0}, {left + 5, 3.5f, 0}, {left + 5, -3.5f, 0}};
    }
    // Four vertices belong to each character, so character 2 is read from vertices 8 to 11.
    static std::vector<Vec3> Uploaded(const WarpableText& label, int character) {
        const auto& mesh = label.UploadedMeshes().at(0);
        return {mesh.begin() + character * 4, mesh.begin() + character * 4 + 4};
    }
    // `quad` turned by `degrees` about its middle on the baseline, then lifted.
    static std::vector<Vec3> Turned(std::vector<Vec3> quad, float degrees, float lift) {
        const float mx = (quad[0].x + quad[2].x) / 2;
        const float r = degrees * 3.14159265f / 180;
        for (Vec3& v : quad) {
            // Moves the turning point to the origin before the rotation; the next line moves it
            // back and adds the lift.
            const float x = v.x - mx, y = v.y + 3.5f;
            v = {x * std::cos(r) - y * std::sin(r) + mx, x * std::sin(r) + y * std::cos(r) - 3.5f + lift, 0};
        }
        return quad;
    }
    static void ExpectNear(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected, float tolerance,
                           const char* what) {
        // Stops this helper on a size mismatch, so the loop cannot index past the shorter list.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << what << " vertex " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << what << " vertex " << i;
        }
    }
};

TEST_F(WarpableTextTest, FiveCharactersFollowTheDefaultArch) {
    WarpableText& label = Label("ARCHS");
    EXPECT_EQ(label.RenderMode(), TextRenderFlags::DontRender);
    // Bounds -100 .. -71 (29 wide); curve scale 5.
    const float width = 29, scale = 5;
    // Character 0 has its middle at -97.5, so t = 2.5 / 29, about 0.086, and its lift is about
    // -4.6. The slope is per unit of t; times scale / width it becomes a slope in label units,
    // here a turn of about 16 degrees.
    for (int i : {0, 1, 3, 4}) {
        const float middle = -97.5f + 6 * i;
        const float t = (middle + 100) / width;
        const float lift = Arch(t) * scale;
        const float degrees = std::atan(ArchSlope(t) * scale / width) * 180 / 3.14159265f;
        ExpectNear(Uploaded(label, i), Turned(Quad(-100 + 6.0f * i), degrees, lift), 2e-3f,
                   ("character " + std::to_string(i)).c_str());
    }
    // Its middle is -85.5, so t = 14.5 / 29 = 0.5, where the arch and its slope are both 0.
    ExpectNear(Uploaded(label, 2), Quad(-88), 1e-3f, "the middle character stays on its baseline");
    // The ends are lowered by somewhat less than the curve scale and tilted outward, alike.
    const auto first = Uploaded(label, 0);
    const auto last = Uploaded(label, 4);
    // The mean of both bottom corners is the turning point, so the tilt cancels out and the lift
    // remains.
    const float firstDrop = -3.5f - (first[0].y + first[3].y) / 2;
    EXPECT_GT(firstDrop, 4.0f);
    EXPECT_LT(firstDrop, 5.0f);
    EXPECT_GT(first[3].y, first[0].y) << "the left end rises to the right";
    EXPECT_LT(last[3].y, last[0].y) << "the right end falls";
    // Corner v of the first quad mirrors corner 3 - v of the last. Mirrored x values add up to the
    // sum of the bounds, -171.
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(first[v].y, last[3 - v].y, 2e-3f) << v;
        EXPECT_NEAR(first[v].x + last[3 - v].x, -100 - 71, 2e-3f) << v;
    }
}

TEST_F(WarpableTextTest, LongerTextBendsMore) {
    auto drop = [&](const std::string& text) {
        WarpableText& label = Label(text);
        const auto first = Uploaded(label, 0);
        return -3.5f - (first[0].y + first[3].y) / 2;
    };
    // The short text drops by about 4.6, so the long one has to drop by more than about 6.9.
    EXPECT_GT(drop("TEN LETTER"), drop("ARCHS") * 1.5f);
}

TEST_F(WarpableTextTest, AFlatCurveLiftsEveryCharacterAlikeWithoutTurning) {
    Engine::GameObject& o = world.CreateObject("Flat");
    o.SetActive(false);
    auto& label = o.AddComponent<WarpableText>();
    label.GetRectTransform().SetSizeDelta({200, 40});
    label.SetFontSize(10);
    label.SetText("FLAT");
    label.vertexCurve = KivoGUI::AnimationCurve::Constant(0, 1, 0.5f);
    label.scaleMultiplierPerCharacter = 2.0f;  // scale 8: lifted by 4
    o.SetActive(true);
    Step(1.0f / 60, 2);
    for (int i = 0; i < 4; ++i) {
        auto expected = Quad(-100 + 6.0f * i);
        // A constant curve has slope 0, so the quads keep their shape and just y changes.
        for (Vec3& v : expected) v.y += 4;
        ExpectNear(Uploaded(label, i), expected, 1e-3f, ("character " + std::to_string(i)).c_str());
    }
}

TEST_F(WarpableTextTest, WarpingOffShowsThePlainTextAgain) {
    WarpableText& label = Label("AB");
    // Makes sure the text was warped before, as the checks below would otherwise prove nothing.
    ASSERT_NE(Uploaded(label, 0)[0].y, -3.5f);
    label.enableVertexWarping = false;
    label.SetText("AB");
    Step(1.0f / 60, 2);
    EXPECT_EQ(label.RenderMode(), TextRenderFlags::Render);
    // Tolerance 0 asks for exactly the plain vertices, with no rest of a warp.
    ExpectNear(Uploaded(label, 0), Quad(-100), 0, "first");
    ExpectNear(Uploaded(label, 1), Quad(-94), 0, "second");
}

TEST_F(WarpableTextTest, TextWithoutWidthIsShownUnwarped) {
    // With a width of 0, a position taken as a share of the width would be 0 / 0. The finite check
    // catches a NaN that such a division would leave in the mesh.
    WarpableText& label = Label("ZERO", 0.0f);  // every quad is a point
    ASSERT_EQ(label.UploadedMeshes().at(0).size(), 16u);
    for (const Vec3& v : label.UploadedMeshes()[0]) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_EQ(v, (Vec3{-100, 0, 0}));
    }
    // Only blanks: nothing to warp, nothing drawn.
    WarpableText& blanks = Label("   ");
    EXPECT_TRUE(blanks.UploadedMeshes().at(0).empty());
}

}  // namespace
}  // namespace Zidavo::Client
