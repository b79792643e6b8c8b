/*
 * Runs the pixel-based sizing widgets in a small world and checks the canvas units they end up
 * with. A test takes a root canvas of a chosen scale from the fixture or builds its own objects,
 * fills in the widget's fields, steps frames or calls the widget directly, and reads back the
 * rect, the layout element or the canvas scale. Where a size starts as pixels, its value in units
 * is the pixel count divided by the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetsFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/widgets/layout/PixelSizing.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::LayoutElement;
using Engine::UI::RectTransform;

class PixelSizingTest : public WidgetsTest {
protected:
    // The metrics are reset through a static call, so their state would outlast the fixture and
    // reach the next test. The world shuts down first, before the metrics change.
    ~PixelSizingTest() override {
        world.Shutdown();
        KivoGUI::ScreenMetrics::Reset();
    }
    // A root canvas with its info service; canvas units per pixel = 1 / scale.
    Engine::GameObject& RootCanvas(float scale = 1.0f) {
        world.CreateObject("Events").AddComponent<Engine::UI::EventSystem>();
        Engine::GameObject& root = Engine::UI::Canvas::CreateRoot(world, "Root");
        root.GetComponent<Engine::UI::Canvas>()->SetScaleFactor(scale);
        root.AddComponent<KivoGUI::RootCanvasInfoService>();
        return root;
    }
    Engine::UI::Camera& MainCamera() {
        Engine::GameObject& o = world.CreateObject("Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<Engine::UI::Camera>();
    }
};

TEST_F(PixelSizingTest, AbsolutePixelHeightIsRowsTimesPixels) {
    // The rows field is the expected height in pixels: children times pixels, with a childless
    // object counted as one row. Two children at 2 pixels give 4 pixels, which are 8 units at this
    // scale.
    struct Row {
        int children;
        int pixels;
        float rows;
    } rows[] = {{0, 1, 1}, {2, 2, 4}, {3, 1, 3}};
    Engine::GameObject& root = RootCanvas(0.5f);  // two canvas units per pixel
    for (const Row& row : rows) {
        Engine::GameObject& o = world.CreateObject("Hairline", &root);
        auto& rect = o.AddComponent<RectTransform>();
        // A height of 77 matches no expected result, so a pass shows the widget wrote it; the
        // width of 30 has to come through untouched.
        rect.SetSizeDelta({30, 77});
        for (int i = 0; i < row.children; ++i) world.CreateObject("c", &o);
        o.AddComponent<AbsolutePixelHeight>()._numPixels = row.pixels;
        Step(1.0f / 60, 3);
        EXPECT_FLOAT_EQ(rect.SizeDelta().y, row.rows * 2.0f) << row.children;
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, 30.0f);
        o.Destroy();
        Step();
    }
}

TEST_F(PixelSizingTest, AbsolutePixelHeightFollowsCanvasChangesUntilDestroyed) {
    Engine::GameObject& root = RootCanvas();
    Engine::GameObject& o = world.CreateObject("Hairline", &root);
    auto& rect = o.AddComponent<RectTransform>();
    o.AddComponent<AbsolutePixelHeight>();
    Step(1.0f / 60, 3);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 1.0f);
    // At a scale of 0.25 one pixel takes 1 / 0.25 = 4 units. The service is then told to
    // recompute, and the hairline has to follow without being rebuilt.
    root.GetComponent<Engine::UI::Canvas>()->SetScaleFactor(0.25f);
    Step();
    root.GetComponent<KivoGUI::RootCanvasInfoService>()->Recompute();
    Step(1.0f / 60, 2);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 4.0f);
    o.Destroy();
    Step();
    root.GetComponent<KivoGUI::RootCanvasInfoService>()->Recompute();  // its handler is gone with it
    Step(1.0f / 60, 2);
}

TEST_F(PixelSizingTest, PixelRectSizerUsesPhysicalUnitsAndTheLandscapeFactor) {
    // By the Android density rule 48 units at 320 dpi are 48 * 320 / 160 = 96 pixels, the portrait
    // result. Landscape has to give 160, which is 5/3 as much. The canvas scale is 1, so units
    // equal pixels here.
    struct Row {
        int width, height;
        int pixels;
    } rows[] = {{1080, 1920, 96}, {1920, 1080, 160}};
    for (const Row& row : rows) {
        world.GetScreen().SetSize(row.width, row.height);
        world.GetScreen().SetDpi(320);
        Engine::GameObject& root = RootCanvas();
        MainCamera();
        Engine::GameObject& o = world.CreateObject("Bar", &root);
        o.AddComponent<RectTransform>();
        auto& element = o.AddComponent<LayoutElement>();
        // The sizer is added while the object is inactive, so its height field is set before it is
        // first enabled.
        o.SetActive(false);
        o.AddComponent<PixelRectSizer>()._heightDevicePixelsAndroid = 48;
        o.SetActive(true);
        Step(1.0f / 60, 3);
        EXPECT_EQ(o.GetComponent<PixelRectSizer>()->HeightPixels(), row.pixels);
        EXPECT_FLOAT_EQ(element.preferredHeight, static_cast<float>(row.pixels)) << row.width;
        for (auto* name : {"Bar", "Root", "Camera", "Events"}) world.FindObject(name)->Destroy();
        Step();
    }
}

// With no camera at all the root canvas covers the screen: a canvas at half
// scale is 3840 units for the 1920 pixels, so 96 pixels are 192 units.
TEST_F(PixelSizingTest, PixelRectSizerWithoutACameraMeasuresTheScreen) {
    world.GetScreen().SetSize(1080, 1920);
    world.GetScreen().SetDpi(320);
    Engine::GameObject& root = RootCanvas(0.5f);
    Engine::GameObject& o = world.CreateObject("Bar", &root);
    o.AddComponent<RectTransform>();
    auto& element = o.AddComponent<LayoutElement>();
    o.SetActive(false);
    o.AddComponent<PixelRectSizer>()._heightDevicePixelsAndroid = 48;
    o.SetActive(true);
    Step(1.0f / 60, 3);
    ASSERT_EQ(Engine::UI::Camera::Main(world), nullptr);
    EXPECT_EQ(o.GetComponent<PixelRectSizer>()->HeightPixels(), 96);
    EXPECT_FLOAT_EQ(element.preferredHeight, 192.0f);
}

TEST_F(PixelSizingTest, PixelRectSizerKeepsItsHeightForACameraWithoutPixels) {
    Engine::GameObject& root = RootCanvas();
    auto& camera = MainCamera();
    Engine::GameObject& o = world.CreateObject("Bar", &root);
    auto& element = o.AddComponent<LayoutElement>();
    auto& sizer = o.AddComponent<PixelRectSizer>();
    sizer._heightDevicePixelsAndroid = 10;
    // Here the sizer was added to an active object, before its height was set to 10. Turning the
    // object off and on enables it again with the field in place.
    o.SetActive(false);
    o.SetActive(true);
    Step(1.0f / 60, 3);
    const float before = element.preferredHeight;
    EXPECT_GT(before, 0.0f);
    // A viewport of zero height has zero pixels, and dividing units by that would give infinity.
    // UpdateHeight is called directly and has to leave the last good height in place.
    camera.SetViewportRect({0, 0, 1, 0});
    sizer.UpdateHeight();
    EXPECT_FLOAT_EQ(element.preferredHeight, before);
    EXPECT_FALSE(std::isinf(element.preferredHeight));
}

TEST_F(PixelSizingTest, AspectRatioMinHeightAddsAnElementAndIgnoresNonPositiveRatios) {
    // With a width of 100 and a ratio of 2 the minimum is 100 / 2 + 10 = 60. For a ratio of zero
    // or below the element is still added, but its minimum stays at -1, without the extra 10.
    struct Row {
        float ratio;
        float expected;
    } rows[] = {{2.0f, 10.0f + 50.0f}, {0.0f, -1.0f}, {-1.0f, -1.0f}};
    for (const Row& row : rows) {
        Engine::GameObject& o = world.CreateObject("Card");
        o.AddComponent<RectTransform>().SetSizeDelta({100, 10});
        auto& c = o.AddComponent<AspectRatioMinHeight>();
        c._aspectRatio = row.ratio;
        c._addHeight = 10.0f;
        Step();
        ASSERT_NE(o.GetComponent<LayoutElement>(), nullptr);
        EXPECT_FLOAT_EQ(o.GetComponent<LayoutElement>()->minHeight, row.expected) << row.ratio;
    }
}

TEST_F(PixelSizingTest, ForceLayoutHeightAndZeroOffsetter) {
    Engine::GameObject& list = world.CreateObject("List");
    list.AddComponent<RectTransform>().SetSizeDelta({100, 0});
    auto& group = list.AddComponent<Engine::UI::VerticalLayoutGroup>();
    for (float h : {10.0f, 25.0f}) {
        Engine::GameObject& row = world.CreateObject("Row", &list);
        row.AddComponent<RectTransform>().SetSizeDelta({100, h});
        row.AddComponent<LayoutElement>().preferredHeight = h;
    }
    Engine::GameObject& frame = world.CreateObject("Frame");
    auto& rect = frame.AddComponent<RectTransform>();
    rect.SetSizeDelta({80, 1});
    auto& force = frame.AddComponent<ForceLayoutHeight>();
    force.layout = &group;
    force.rectTransform = &rect;
    // The two rows prefer 10 + 25 = 35, and the extra 5 makes 40. The frame started at a height of
    // 1, and its width must not change.
    force.additionalHeight = 5;
    Step(1.0f / 60, 2);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 40.0f);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 80.0f);

    Engine::GameObject& parent = world.CreateObject("Area");
    parent.AddComponent<RectTransform>().SetSizeDelta({300, 1000});
    Engine::GameObject& inset = world.CreateObject("Inset", &parent);
    auto& insetRect = inset.AddComponent<RectTransform>();
    insetRect.SetAnchors({0, 0}, {1, 1});
    insetRect.SetSizeDelta({-20, 0});
    inset.AddComponent<ZeroOffsetter>();
    Step();
    // Corner 0 is the bottom left and corner 2 the top right, so both gaps are measured inward and
    // come out positive. Two gaps of 90 leave 820 of the 1000 height.
    const auto corners = insetRect.GetWorldCorners();
    const auto area = parent.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y - area[0].y, 90.0f);
    EXPECT_FLOAT_EQ(area[2].y - corners[2].y, 90.0f);
    EXPECT_FLOAT_EQ(insetRect.SizeDelta().x, -20.0f);
}

TEST_F(PixelSizingTest, ViewportCanvasScalerMeasuresTheCameraViewport) {
    world.GetScreen().SetSize(2000, 1000);
    Engine::GameObject& root = Engine::UI::Canvas::CreateRoot(world, "Half");
    auto& canvas = *root.GetComponent<Engine::UI::Canvas>();
    auto& camera = world.CreateObject("Cam").AddComponent<Engine::UI::Camera>();
    camera.SetViewportRect({0, 0, 0.5f, 1});
    canvas.worldCamera = &camera;
    auto& scaler = root.AddComponent<ViewportCanvasScaler>();
    // The camera covers half the screen's width, a viewport of 1000 x 1000 pixels. Against the 500
    // x 250 reference that is a ratio of 2 across and 4 down. Matching width takes 2, matching
    // height 4, and halfway is the geometric mean, sqrt(2 * 4). Expand takes the smaller ratio,
    // Shrink the larger.
    scaler.referenceResolution = {500, 250};
    struct Row {
        ViewportCanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    } rows[] = {
        {ViewportCanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {ViewportCanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 4.0f},
        {ViewportCanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(8.0f)},
        {ViewportCanvasScaler::ScreenMatchMode::Expand, 0.0f, 2.0f},
        {ViewportCanvasScaler::ScreenMatchMode::Shrink, 0.0f, 4.0f},
    };
    // The order of the rows matters: the last one leaves the scale at 4, the value the zero-size
    // checks below expect to find unchanged.
    for (const Row& row : rows) {
        scaler.screenMatchMode = row.mode;
        scaler.matchWidthOrHeight = row.match;
        scaler.HandleScaleWithScreenSize();
        EXPECT_NEAR(canvas.ScaleFactor(), row.expected, 1e-5) << static_cast<int>(row.mode) << " " << row.match;
    }
    // Zero sizes keep the last scale.
    scaler.referenceResolution = {0, 250};
    scaler.HandleScaleWithScreenSize();
    EXPECT_NEAR(canvas.ScaleFactor(), 4.0f, 1e-5);
    scaler.referenceResolution = {500, 250};
    camera.SetViewportRect({0, 0, 0, 1});
    // Now the viewport has no width, so the ratio across would be 0 / 500; the scale has to stay
    // at 4 here as well.
    scaler.HandleScaleWithScreenSize();
    EXPECT_NEAR(canvas.ScaleFactor(), 4.0f, 1e-5);
}

}  // namespace
}  // namespace Zidavo::Client
