// The scratch pads: which prize cells a stroke uncovers, reported once each;
// the second version's pad deaf until its lesson; the capture stage and the
// second version's art lookup.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherStage.h"
#include "records/events/LessonEvents.h"
#include "services/storage/LocalStorage.h"
#include "tutorial/lessons/FtueManager.h"

namespace ScratchersTests {
namespace {

using Engine::Vec2;
using Engine::UI::Vec3;
using namespace Zidavo::Client;

// A world whose screen pixels are world units (the main camera centred on
// the screen), a pad of 600 by 400 pixels in the middle and a stroke surface
// of 6 by 4 units from the origin: a surface point (x, y) is the screen point
// (240 + 100 x, 760 + 100 y).
class ScratchPadTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    std::map<int, int> reports;  // cell, times reported
    // Holds one connection at a time: wiring a second pad replaces the first pad's.
    Engine::Subscription onCell;

    void SetUp() override {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        auto& camera = world->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({540, 960});
        // Half the height in view: 960 up and down from the centre at y 960 covers 0 to 1920.
        camera.AddComponent<Engine::UI::Camera>().SetOrthographicSize(960);
        world->GetInput().SetMousePresent(true);
    }
    // The surface's (0, 0) lands on (240, 760), the pad's lower-left corner, which is the centre
    // (540, 960) less half of 600 by 400. Its (6, 4) lands on the opposite corner (840, 1160).
    static Vec2 Screen(float x, float y) { return {240 + 100 * x, 760 + 100 * y}; }
    // Positions are in surface units, not in pixels, so the distances between targets and strokes
    // can be read straight from the tests' numbers.
    Engine::GameObject& Point(const char* name, Vec2 at) {
        auto& target = world->CreateObject(name);
        target.GetTransform().SetPosition(at);
        return target;
    }
    // The rectangle is 600 by 400 pixels for a surface of 6 by 4 units, so one unit is 100 pixels
    // on both axes and a round reach stays round. The collider has the same size, so a pointer
    // anywhere on the rectangle can hit it.
    Engine::GameObject& PadObject() {
        auto& object = world->CreateObject("Pad");
        object.GetTransform().SetPosition({540, 960});
        object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 400});
        auto& box = object.AddComponent<Engine::UI::BoxCollider>();
        box.size = {600, 400, 0};
        return object;
    }
    // A template because it serves both versions of the pad and uses only the names they have in
    // common. It must run before the pad's first frame. Each inner list becomes one cell, and its
    // place in the outer list is the cell number found in reports.
    template <class Pad>
    void AddMarksAndCells(Pad& pad, const std::vector<std::vector<Vec2>>& cells) {
        pad._strokeStartObject = &world->CreateObject("StrokeStart");
        pad._strokeEndObject = &world->CreateObject("StrokeEnd");
        pad._strokeLineObject = &world->CreateObject("StrokeLine");
        for (const auto& points : cells) {
            CellTargets cell;
            for (Vec2 p : points) cell.Targets.emplace_back(&Point("Target", p));
            pad._cellTargets.push_back(cell);
        }
        onCell = pad.OnTargetCellHit().Connect([this](int cell) { ++reports[cell]; });
    }
    SketchPad& MakePad(const std::vector<std::vector<Vec2>>& cells) {
        auto& object = PadObject();
        auto& pad = object.AddComponent<SketchPad>();
        auto& background = world->CreateObject("Background");
        // Centred at (3, 2) with a size of 6 by 4, the background runs from (0, 0) to (6, 4), the
        // same range that Screen maps from.
        background.GetTransform().SetPosition({3, 2});
        background.AddComponent<Engine::UI::BoxCollider>().size = {6, 4, 0};
        background.AddComponent<Engine::UI::MeshRenderer>().SetEnabled(false);
        pad._background = &background;
        pad._renderCamera = &world->CreateObject("PadCamera").AddComponent<Engine::UI::Camera>();
        AddMarksAndCells(pad, cells);
        Step(3);  // the start: one frame's wait and the reset
        return pad;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
    }
    // The position is set before the button so that the first frame of the stroke already sees the
    // new point. The button stays down until Release, so a second Press without one continues the
    // same stroke.
    void Press(float x, float y) {
        world->GetInput().SetMousePosition(Screen(x, y));
        world->GetInput().SetMouseButton(0, true);
        Step();
    }
    void MoveTo(float x, float y) {
        world->GetInput().SetMousePosition(Screen(x, y));
        Step();
    }
    void Release() {
        world->GetInput().SetMouseButton(0, false);
        Step();
    }
};

// Distances from the tap at (1, 1): cell 0's targets are at 0 and 0.15, cell 1's at 0.3, and cell
// 2's at 0.19 and far away. The pad's own reach thus takes in 0.19 and leaves out 0.3, and a cell
// counts when its last target is touched.
TEST_F(ScratchPadTest, ATapTouchesOnlyTheTargetsWithinReachOfItsPoint) {
    auto& pad = MakePad({{{1, 1}, {1.15f, 1}}, {{1.3f, 1}}, {{1, 1.19f}, {3, 3}}});
    // The count is taken after the start, since the reset may have rendered already; the checks
    // below are relative to it.
    const int renders = pad._renderCamera->RenderCount();
    Press(1, 1);
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));  // cell 2 has one target of two touched
    EXPECT_TRUE(pad.IsSketching());
    EXPECT_EQ(pad._renderCamera->RenderCount(), renders + 1);
    EXPECT_TRUE(pad.IsScratched());
    Release();
    EXPECT_FALSE(pad.IsSketching());
    EXPECT_EQ(pad._renderCamera->RenderCount(), renders + 1);  // nothing rendered while up
}

TEST_F(ScratchPadTest, AFastSwipeUncoversACellItCrossedThoughNoFramesEndPointCameNear) {
    // Cell 0's targets lie 0.1 from the line y = 2 but more than 2 units from both ends of the
    // swipe, so only a test against the whole segment finds them. Cell 1's target is a full unit
    // off the line.
    auto& pad = MakePad({{{2.55f, 2.1f}, {3.25f, 1.9f}}, {{2.55f, 3}}});
    Press(0.5f, 2);
    MoveTo(5.5f, 2);  // one frame across the whole card
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));
    ASSERT_TRUE(pad._strokeLineObject);
    EXPECT_TRUE(pad._strokeLineObject->ActiveSelf());
    // The bar is centred between the ends, (0.5 + 5.5) / 2 = 3, and stretched to their distance,
    // 5.5 - 0.5 = 5.
    EXPECT_NEAR(pad._strokeLineObject->GetTransform().LocalPosition().x, 3, 1e-3);
    EXPECT_NEAR(pad._strokeLineObject->GetTransform().LocalScale().x, 5, 1e-3);
}

TEST_F(ScratchPadTest, AMoveOfATenthOrLessHidesTheBarAndStillTestsItsEndPoint) {
    // The target is 0.26 from the press, which is out of reach, and 0.18 from the point moved to.
    // The move of 0.08 is too short for a bar, so the hit comes from the end point.
    auto& pad = MakePad({{{4.26f, 1}}});
    Press(4, 1);
    EXPECT_TRUE(reports.empty());
    MoveTo(4.08f, 1);
    EXPECT_FALSE(pad._strokeLineObject->ActiveSelf());
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));
}

// Touched targets are remembered from stroke to stroke, and so is the fact that a cell has been
// reported. Reset clears both.
TEST_F(ScratchPadTest, ACellIsReportedOnceUntilTheResetAndMayBeFinishedOverSeveralStrokes) {
    auto& pad = MakePad({{{1, 3}, {5, 3}}, {{3, 1}}});
    const auto points = pad.TargetScreenPoints(0);  // what a stroke driven from outside aims at
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x, Screen(5, 3).x, 1e-3);
    EXPECT_NEAR(points[1].y, Screen(5, 3).y, 1e-3);
    // A cell number past the end gives an empty list.
    EXPECT_TRUE(pad.TargetScreenPoints(7).empty());
    Press(1, 3);
    Release();
    EXPECT_TRUE(reports.empty());
    Press(5, 3);  // the second stroke touches the last target
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));
    // Passing both of cell 0's targets again in the same stroke adds no second report.
    MoveTo(1, 3);
    MoveTo(5, 3);
    Release();
    Press(3, 1);
    Press(3, 1);
    Release();
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_TRUE(pad.IsCellReported(0));

    pad.Reset();
    Step(2);  // the reset waits a frame with the wiping plane shown
    EXPECT_FALSE(pad.IsScratched());
    EXPECT_FALSE(pad.IsCellReported(0));
    Press(3, 1);
    // The count goes from 1 to 2: after the reset the same cell can be reported again.
    EXPECT_EQ(reports[1], 2);
}

// Adds what the second pad needs around it: a stage that supplies the marks, the targets and the
// surface, and a lesson manager that decides whether the pad listens.
class SketchPadV2Test : public ScratchPadTest {
protected:
    ScratcherV2StageViewModel* stage = nullptr;
    FtueManager* lessons = nullptr;

    // No frame is stepped here, unlike in MakePad, so that a test can add its lesson manager
    // before the pad starts. AddMarksAndCells fills the pad first because it also connects the
    // reports; the marks and targets are then handed to the stage.
    SketchPadV2& MakePadV2(const std::vector<std::vector<Vec2>>& cells) {
        auto& stageObject = world->CreateObject("Stage");
        stage = &stageObject.AddComponent<ScratcherV2StageViewModel>();
        auto& quad = world->CreateObject("Quad");
        auto& filter = quad.AddComponent<Engine::UI::MeshFilter>();
        filter.bounds = {{0, 0, 0}, {6, 4, 0}};  // a surface of x -3..3, y -2..2
        stage->_meshFilter = &filter;
        stage->_camera = &world->CreateObject("StageCamera").AddComponent<Engine::UI::Camera>();
        auto& pad = PadObject().AddComponent<SketchPadV2>();
        pad._threshold = 0.25f;
        AddMarksAndCells(pad, cells);
        stage->_strokeStartObject = pad._strokeStartObject;
        stage->_strokeEndObject = pad._strokeEndObject;
        stage->_strokeLineObject = pad._strokeLineObject;
        stage->_cellTargets = pad._cellTargets;
        // Emptied so that a reported cell proves the pad read its targets from the stage.
        pad._cellTargets.clear();  // taken from the stage
        return pad;
    }
    // Without a pending lesson the manager is left empty, and the pad then counts its lesson as
    // completed.
    void AddLessons(bool scratchersLessonPending) {
        lessons = &world->CreateObject("Lessons").AddComponent<FtueManager>();
        if (!scratchersLessonPending) return;
        auto lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
        lesson->Id = "scratch-1";
        lesson->ScreenTrigger = Duvevoze::Common::ScreenTrigger::ScratchersV2;
        lesson->MaxDaysSinceInstall = 1000;
        lesson->Slides = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::FtueLessonSlideModel>>(
            {std::make_shared<Duvevoze::Common::FtueLessonSlideModel>()});
        Duvevoze::Common::FtueLessonsResponse response;
        response.Lessons = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::FtueLessonModel>>({lesson});
        // The response is handed over directly, so no request has to be answered.
        lessons->HandleLessonsResponse(response);
    }
};

TEST_F(SketchPadV2Test, ItIgnoresThePointerUntilItsLessonAndThenWorksAtOnce) {
    auto& pad = MakePadV2({{{0, 0}}});
    AddLessons(/*scratchersLessonPending=*/true);
    Step(2);
    ASSERT_FALSE(pad.HasCompletedLesson());
    Press(3, 2);  // the rectangle's centre: the surface's (0, 0)
    Release();
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(pad.IsSketching());

    Duvevoze::Common::FtueLessonPresentedEvent presented;
    // This lesson has no id, only the screen trigger, so it is the trigger that opens the pad.
    presented.Lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
    presented.Lesson->ScreenTrigger = Duvevoze::Common::ScreenTrigger::ScratchersV2;
    Duvevoze::Client::Services::DomainEvents::Raise(presented);
    // The same point as before, pressed with no frame between the event and the press.
    Press(3, 2);
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));
}

// Press and MoveTo still count from the lower-left corner, while this surface counts from its
// centre, so surface coordinates are the arguments less (3, 2). The corner (0, 0) is thus the
// surface's (-3, -2), where cell 1's target lies.
TEST_F(SketchPadV2Test, ItsSurfaceIsCentredOnTheQuadAndItsThresholdIsSettable) {
    std::vector<bool> scratched;
    auto& pad = MakePadV2({{{1.5f, 1}}, {{-3, -2}}});
    auto onScratched = pad.OnScratched().Connect([&](bool on) { scratched.push_back(on); });
    AddLessons(/*scratchersLessonPending=*/false);  // nothing pending: complete
    Step(2);
    ASSERT_TRUE(pad.HasCompletedLesson());
    Press(4.5f + 0.3f, 3);  // surface (1.8, 1): 0.3 from cell 0's target
    EXPECT_TRUE(reports.empty());
    auto commands = pad.Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Name, "threshold");
    const std::vector<std::string> value = {"0.35"};
    commands[0].Run(value);
    // A move to the same place: its end point is tested again, now with a reach of 0.35, and the
    // target 0.3 away is found. The new threshold therefore applies within the stroke already
    // under way.
    MoveTo(4.5f + 0.3f, 3);
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}}));
    MoveTo(0, 0);  // the rectangle's lower-left corner: the surface's (-3, -2)
    EXPECT_EQ(reports, (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(scratched, (std::vector<bool>{false, true}));  // the start's reset, then the entry
    pad.Reset();
    // Checked without a step: this pad's reset takes effect in the call itself, whereas the first
    // version's waits a frame.
    EXPECT_FALSE(pad.IsScratched());
    EXPECT_EQ(scratched, (std::vector<bool>{false, true, false}));
}

TEST_F(ScratchPadTest, TheStageCapturesOnceIntoItsTextureAndTheTypeIdsMapExactly) {
    auto& stage = world->CreateObject("Stage").AddComponent<ScratcherV2StageViewModel>();
    auto& camera = world->CreateObject("StageCamera").AddComponent<Engine::UI::Camera>();
    camera.targetTexture = std::make_shared<Engine::UI::RenderTexture>();
    // The camera and the renderer start disabled, so the checks in the loop show that the capture
    // turns both on and then off again.
    camera.SetEnabled(false);
    auto& renderer = world->CreateObject("Quad").AddComponent<Engine::UI::MeshRenderer>();
    renderer.SetEnabled(false);
    stage._camera = &camera;
    stage._meshRenderer = &renderer;
    // The stage can be found as a service before any frame has run, so it registers itself when it
    // is added.
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<ScratcherV2StageViewModel>(), &stage);
    std::vector<std::shared_ptr<Engine::UI::RenderTexture>> captured;
    auto material = std::make_shared<Engine::UI::Material>();
    material->name = "Super";
    // Two rounds show that the stage can be used again after a capture and that each one renders
    // exactly once, for a total of 2.
    for (int i = 0; i < 2; ++i) {
        stage.CaptureScratcherImage(material, [&](const auto& texture) { captured.push_back(texture); });
        EXPECT_TRUE(camera.IsEnabled());
        EXPECT_TRUE(renderer.IsEnabled());
        Step(2);
        EXPECT_FALSE(camera.IsEnabled());
        EXPECT_FALSE(renderer.IsEnabled());
    }
    ASSERT_EQ(captured.size(), 2u);
    // The callback receives the camera's own target texture, not a copy, so the second capture
    // draws over what the first one delivered.
    EXPECT_EQ(captured[0], camera.targetTexture);
    EXPECT_EQ(captured[1], captured[0]);
    EXPECT_EQ(camera.RenderCount(), 2);
    EXPECT_EQ(renderer.material->name, "Super");

    // The match is exact in case: "eventScratcher" and "EVENTSCRATCHER" are unknown although
    // "EventScratcher" is known. A missing id is unknown too.
    const std::vector<std::pair<std::optional<std::string>, ScratcherV2Type>> ids = {
        {"CommonScratcher", ScratcherV2Type::Common}, {"SuperScratcher", ScratcherV2Type::Super},
        {"MegaScratcher", ScratcherV2Type::Mega},     {"EventScratcher", ScratcherV2Type::Event},
        {"eventScratcher", ScratcherV2Type::Unknown}, {"EVENTSCRATCHER", ScratcherV2Type::Unknown},
        {std::nullopt, ScratcherV2Type::Unknown},     {"", ScratcherV2Type::Unknown}};
    for (const auto& [id, type] : ids) EXPECT_EQ(ConvertTypeIdToEnum(id), type) << id.value_or("(none)");
}

TEST_F(ScratchPadTest, ASecondArtHolderDestroysItselfAndTheFirstStaysRegistered) {
    auto& first = world->CreateObject("Art").AddComponent<ScratchersV2StaticImages>();
    first.Scratchers.resize(2);
    // The types are deliberately out of order, so that a lookup by type and a lookup by position
    // give different entries.
    first.Scratchers[0].Type = ScratcherV2Type::Super;
    first.Scratchers[1].Type = ScratcherV2Type::Common;
    // The first holder gets a frame of its own before the second appears, so which of the two came
    // first is not in doubt.
    Step();
    auto& secondObject = world->CreateObject("Art2");
    secondObject.AddComponent<ScratchersV2StaticImages>();
    Step(2);
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<ScratchersV2StaticImages>(), &first);
    EXPECT_EQ(world->FindObject("Art2"), nullptr);
    EXPECT_EQ(first.Find(ScratcherV2Type::Common), &first.Scratchers[1]);
    EXPECT_EQ(first.CommonScratcher()->Type, ScratcherV2Type::Super);  // by position
    // A type with no entry gives null, so callers have to check the result.
    EXPECT_EQ(first.Find(ScratcherV2Type::Mega), nullptr);
}

TEST(ScratchControllerTest, TheBrushClearsADiamondOfAlphaOnlyAndSkipsPixelsOutside) {
    Engine::World world;
    auto& object = world.CreateObject("Image");
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    // The same size as the texture, so one unit of the rectangle is one pixel.
    rect.SetSizeDelta({20, 20});
    auto& controller = object.AddComponent<ScratchController>();
    controller.image = &rect;
    controller.scratchSize = 2;
    controller.texture = Engine::UI::Texture2D::CreateWritable(20, 20);
    // Filled with alpha 0, so that the 255 read below can only have been written by the controller
    // when it started.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) controller.texture->SetPixel(x, y, {10, 20, 30, 0});
    world.Step(1.0f / 60);
    const auto& texture = *controller.ProceduralTexture();
    EXPECT_EQ(texture.GetPixel(3, 3), (Engine::UI::Texture2D::Rgba{10, 20, 30, 255}));  // made opaque, colours kept
    // Positions count from the rectangle's centre, so (0, 0) is pixel (10, 10), and the index runs
    // row by row: 10 + 20 * 10 = 210.
    const int centre = controller.PixelIndex({0, 0});
    EXPECT_EQ(centre, 10 + 20 * 10);
    controller.PaintAt(centre);
    // The whole texture is counted, not just the neighbourhood, so a pixel cleared by mistake
    // anywhere would raise the total.
    int cleared = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) cleared += texture.GetPixel(x, y).a == 0;
    // Radius 2: the centre, 2 up, 2 down, 2 left, 2 right, and the four diagonal neighbours.
    EXPECT_EQ(cleared, 13);
    for (Engine::Vec2 p : {Engine::Vec2{10, 12}, {10, 8}, {8, 10}, {12, 10}, {11, 11}, {9, 9}, {11, 9}, {9, 11}})
        EXPECT_EQ(texture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a, 0) << p.x << "," << p.y;
    EXPECT_EQ(texture.GetPixel(10, 10).r, 10);
    // 20 by 20 pixels have the indices 0 to 399, so 400 is the first one outside.
    controller.PaintAt(400);  // past the last pixel: nothing
    controller.PaintAt(0);    // at a corner: what lies outside is skipped
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0);
}

}  // namespace
}  // namespace ScratchersTests
