/*
 * Tests how lines and their renderer find each other and what gets drawn. The renderer registers
 * itself as a service after waiting a frame; a line joins it at once if it is there, or else waits
 * for it, and leaves it when disabled or when its screen starts to go. On each step the renderer
 * draws its lines into the world's line batches, which the tests read back by material and vertex.
 * The fixture provides the two end objects, a screen with a view model, and a root canvas from
 * which the height of a pixel is taken.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FakeScreenMetrics.h"
#include "WidgetsFixture.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LineDrawing.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/effects/Lines.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::LineBatches;
using Engine::UI::Material;
using Engine::UI::Vec3;

class LinesTest : public WidgetsTest {
public:
    LinesTest() : screen(std::make_shared<FakeScreen>()) {
        KivoGUI::ScreenMetrics::Install(screen);
        world.GetScreen().SetSize(1080, 1920);
        world.CreateObject("Events").AddComponent<Engine::UI::EventSystem>();
        root = &Engine::UI::Canvas::CreateRoot(world, "Root");
        // The screen-space root canvas spans the screen: one world unit per pixel.
        root->AddComponent<KivoGUI::RootCanvasInfoService>();
        start = &world.CreateObject("From");
        start->GetTransform().SetPosition({10, 20});
        end = &world.CreateObject("To");
        end->GetTransform().SetPosition({110, 70});
        screenObject = &world.CreateObject("Screen", root);
        screenObject->AddComponent<KivoGUI::ViewModel>();
        screenObject->AddComponent<KivoGUI::EmptySegue>();
    }
    ~LinesTest() override {
        // The world is shut down while the fake metrics are still installed, so objects going down
        // with it do not meet the reset ones.
        world.Shutdown();
        KivoGUI::ScreenMetrics::Reset();
    }
    SimpleLineRenderer& Renderer() {
        Engine::GameObject& o = world.CreateObject("UICamera");
        o.AddComponent<Engine::UI::Camera>();
        return o.AddComponent<SimpleLineRenderer>();
    }
    // A line on the screen, with the given row materials (bottom, middle, top).
    SimpleLine& Line(std::shared_ptr<Material> bottom, std::shared_ptr<Material> middle, std::shared_ptr<Material> top) {
        Engine::GameObject& o = world.CreateObject("Line", screenObject);
        // Kept inactive until the ends and materials are set: a line looks for its renderer when
        // it is enabled, and by then it has to be complete.
        o.SetActive(false);
        auto& line = o.AddComponent<SimpleLine>();
        line._start = start;
        line._end = end;
        line._lineMaterialBottom = std::move(bottom);
        line._lineMaterialMiddle = std::move(middle);
        line._lineMaterialTop = std::move(top);
        o.SetActive(true);
        return line;
    }
    const LineBatches& Drawn() { return LineBatches::Of(world); }
    KivoGUI::ViewModel& Screen() { return *screenObject->GetComponent<KivoGUI::ViewModel>(); }

    // Shared with the installed metrics, so a test can announce a layout change by calling Turn on
    // it.
    std::shared_ptr<FakeScreen> screen;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* start = nullptr;
    Engine::GameObject* end = nullptr;
    Engine::GameObject* screenObject = nullptr;
    std::shared_ptr<Material> white = std::make_shared<Material>("Lines/White");
    std::shared_ptr<Material> grey = std::make_shared<Material>("Lines/Grey");
    std::shared_ptr<Material> black = std::make_shared<Material>("Lines/Black");
};

TEST_F(LinesTest, ALineEnabledEarlyJoinsOnceTheRendererRegisters) {
    // The line is enabled before there is any renderer, so it has to wait. The first frame is
    // spent on the renderer's own wait, the second registers it, and the third lets the line
    // notice and join.
    SimpleLine& line = Line(nullptr, grey, nullptr);
    SimpleLineRenderer& renderer = Renderer();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<SimpleLineRenderer>());
    Step();  // the renderer's first frame
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<SimpleLineRenderer>()) << "it waits a frame first";
    Step();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SimpleLineRenderer>());
    EXPECT_FALSE(renderer.Holds(line));
    Step();  // the line's wait sees the service
    EXPECT_TRUE(renderer.Holds(line));
    EXPECT_EQ(line.OwningViewModel(), &Screen());
    Step();
    ASSERT_EQ(Drawn().Batches().size(), 1u);
    EXPECT_EQ(Drawn().Batches()[0].material, grey.get());
    // Only the middle row has a material, and that row has no offset, so its vertices are exactly
    // the two end positions.
    EXPECT_EQ(Drawn().Vertices()[0], (Vec3{10, 20, 0}));
    EXPECT_EQ(Drawn().Vertices()[1], (Vec3{110, 70, 0}));

    line.GetGameObject().Destroy();
    Step();  // drawn once more: destruction comes at the end of the frame
    EXPECT_EQ(renderer.LineCount(), 0u);
    Step();
    EXPECT_TRUE(Drawn().Batches().empty());
    // Destroying the renderer must also take back its registration, or a line enabled later would
    // find a service whose object is gone.
    renderer.GetGameObject().Destroy();
    Step();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<SimpleLineRenderer>());
}

TEST_F(LinesTest, ALineDisabledWhileWaitingIsNotAdded) {
    SimpleLine& line = Line(nullptr, grey, nullptr);
    // Disabled while still waiting for a renderer. Three frames were enough to join in the test
    // above, so if the wait lived on, the line would be held after the four frames here.
    line.SetEnabled(false);
    SimpleLineRenderer& renderer = Renderer();
    Step(1.0f / 60, 4);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SimpleLineRenderer>());
    EXPECT_FALSE(renderer.Holds(line));
    EXPECT_TRUE(Drawn().Batches().empty());
}

TEST_F(LinesTest, EnablingAgainOrTheScreenReturningKeepsOneEntry) {
    SimpleLineRenderer& renderer = Renderer();
    // Two frames bring the renderer past its wait and register it before the line is made.
    Step(1.0f / 60, 2);
    SimpleLine& line = Line(nullptr, grey, nullptr);
    ASSERT_TRUE(renderer.Holds(line)) << "the renderer exists: added at once";
    line.SetEnabled(false);
    EXPECT_FALSE(renderer.Holds(line));
    line.SetEnabled(true);
    // Enabling has already added the line, and the arriving screen asks for it again: adding must
    // leave a line that is already held as a single entry.
    Screen().OnWillTransitionIn();
    EXPECT_EQ(renderer.LineCount(), 1u);
    Screen().OnWillTransitionOut();
    EXPECT_EQ(renderer.LineCount(), 0u) << "gone as soon as the screen starts to leave";
    Screen().OnWillTransitionIn();
    EXPECT_EQ(renderer.LineCount(), 1u);
    // A screen that is not visible draws none of its lines.
    Screen().SetIsVisible(false);
    Step();
    EXPECT_TRUE(Drawn().Batches().empty());
}

TEST_F(LinesTest, RowsAreDrawnPerMaterialOnePixelApart) {
    SimpleLineRenderer& renderer = Renderer();
    Step(1.0f / 60, 2);
    // The canvas is as many world units high as the screen has pixels, 1920 / 1920 = 1.
    ASSERT_FLOAT_EQ(renderer.WorldYPerPixel(), 1.0f);
    SimpleLine& line = Line(black, grey, white);
    Step();
    ASSERT_EQ(Drawn().Batches().size(), 3u);
    const Material* order[] = {black.get(), grey.get(), white.get()};
    // Rows are shifted in y by -1, 0 and 1 pixel heights. The bottom row therefore runs from (10,
    // 19) to (110, 69), and the top row comes last, from (10, 21) to (110, 71).
    const float offsets[] = {-1, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& batch = Drawn().Batches()[i];
        EXPECT_EQ(batch.material, order[i]) << i;
        ASSERT_EQ(batch.vertexCount, 2u);
        EXPECT_EQ(Drawn().Vertices()[batch.firstVertex], (Vec3{10, 20 + offsets[i], 0})) << i;
        EXPECT_EQ(Drawn().Vertices()[batch.firstVertex + 1], (Vec3{110, 70 + offsets[i], 0})) << i;
    }
    // Ends are read at every draw.
    end->GetTransform().SetPosition({0, 0});
    Step();
    // With two vertices to a row, index 3 is the end of the middle row, which has no offset.
    EXPECT_EQ(Drawn().Vertices()[3], (Vec3{0, 0, 0}));

    // A layout change: the pixel height is taken again (here a root canvas
    // drawn at four world units per pixel until the next frame refits it).
    root->GetTransform().SetLocalScale({4, 4});
    screen->Turn(true);
    EXPECT_FLOAT_EQ(renderer.WorldYPerPixel(), 4.0f);
    // Drawn by hand, because another frame would refit the canvas and undo the scale. The last
    // vertex is the top row's end: y 0 plus one pixel of 4 units.
    line.Render(renderer.WorldYPerPixel());
    EXPECT_EQ(Drawn().Vertices().back(), (Vec3{0, 4, 0})) << "the top row four units up";
}

TEST_F(LinesTest, APixelHeightWithoutAScreenHeightIsKept) {
    SimpleLineRenderer& renderer = Renderer();
    Step(1.0f / 60, 2);
    root->GetTransform().SetLocalScale({2, 2});
    screen->Turn(false);
    ASSERT_FLOAT_EQ(renderer.WorldYPerPixel(), 2.0f);
    // With no screen height the division cannot be done, so the second turn has to leave the 2
    // taken by the first one.
    world.GetScreen().SetSize(1080, 0);
    screen->Turn(false);
    EXPECT_FLOAT_EQ(renderer.WorldYPerPixel(), 2.0f) << "no pixels to divide by: kept";
}

}  // namespace
}  // namespace Zidavo::Client
