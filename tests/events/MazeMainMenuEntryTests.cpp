// The maze's main-menu entry: made from each template when the maze is
// ready (the cell ordering told each time), collapsed and without art until
// its holder arrives, gone when the maze ends; a tap without the maze screen
// does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/bundles/AssetBundleManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/maze/MazeMainMenuEntry.h"
#include "events/maze/MazeManager.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/views/Views.h"

namespace MazeEntryTests {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

// Loads answered when the test says so, each with the template of its name.
class HeldBundles final : public IAssetBundleManager {
public:
    // Loads not answered yet, oldest first. A test can look at the entry while its art is still on
    // the way, then let the answers through with AnswerAll.
    std::vector<std::function<void()>> pending;
    int releases = 0;
    // Only a release of a real asset counts; a null one leaves the number as it was.
    void ReleaseLoadedAsset(const Asset& asset) override { releases += asset ? 1 : 0; }
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }
    void AnswerAll() {
        // The list is moved out before the walk, so a handler that starts another load adds to an
        // empty pending list and does not disturb the vector being walked. Such a load waits for
        // the next AnswerAll.
        auto answers = std::move(pending);
        for (auto& answer : answers) answer();
    }

protected:
    void LoadAssetOfType(const std::string&, const std::string& asset, std::string_view,
                         std::function<void(const Asset&)> handler) override {
        // The name and the handler are captured by copy, because the references passed in may be
        // gone by the time the test answers.
        pending.push_back([asset, handler] { handler(std::make_shared<TemplateAsset>(asset, asset)); });
    }

private:
    std::function<void(const Asset&)> _onDestroying;
};

// A maze screen whose art did not load.
class UnpreparedMazeScreen : public KivoGUI::ViewModel, public IMazeScreen {
    ENGINE_CLASS(UnpreparedMazeScreen, KivoGUI::ViewModel)
public:
    int opened = 0;
    void PrepareToShow(std::function<void()> ready) override { ready(); }
    // PrepareToShow calls back at once while this stays false, so the caller is told that
    // preparing is over and must ask here whether it worked.
    bool IsPrepared() const override { return false; }
    void OnMazeOpen() override { ++opened; }
    IMazeTileView* SelectedTile() const override { return nullptr; }
};

class MazeEntry : public ::testing::Test {
protected:
    std::shared_ptr<HeldBundles> bundles = std::make_shared<HeldBundles>();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    MainMenuCellsOrderingManager* ordering = nullptr;

    void SetUp() override {
        // The pointer registered shares ownership with the fixture's own, so the tests can read
        // the counters of the very object the service registry hands out.
        CommonServiceFactory::Register<IAssetBundleManager>(std::shared_ptr<IAssetBundleManager>(bundles, bundles.get()));
        RegisterMazeArtTemplates(*world);
        world->RegisterTemplate("EntryA", [](Engine::GameObject& entry) {
            entry.AddComponent<Engine::UI::RectTransform>();
            // The height the entry must give up while it waits and grow back to once its art is
            // there.
            entry.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 300;
            entry.AddComponent<MazeMainMenuButtonViewModel>();
        });
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        ordering = &world->CreateObject("Ordering").AddComponent<MainMenuCellsOrderingManager>();
    }
    void TearDown() override {
        // The world goes first, so components destroyed with it can still find the bundle service.
        world.reset();
        CommonServiceFactory::Unregister<IAssetBundleManager>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.05f);
    }
    MazeInstantiateIf& Row(int templates) {
        auto& row = world->CreateObject("FeatureCells");
        row.AddComponent<Engine::UI::RectTransform>();
        auto& maker = row.AddComponent<MazeInstantiateIf>();
        // The templates are in place before the first frame of the new component runs in the Step
        // below.
        for (int i = 0; i < templates; ++i) maker._featureTemplates.push_back({"EntryA", false, 0});
        Step();
        return maker;
    }
};

TEST_F(MazeEntry, EachReadyEventMakesTheTemplatesAndTellsTheOrdering) {
    auto& row = Row(2);
    EXPECT_TRUE(row.Entries().empty()) << "nothing before the maze is ready";
    DomainEvents::Raise(MazeReadyEvent{});
    ASSERT_EQ(row.Entries().size(), 2u);
    int mazes = 0;
    // Counts the cells named Maze instead of looking for one, since two templates must be told to
    // the ordering twice.
    for (const auto& cell : ordering->InstantiatedCells()) mazes += cell == "Maze";
    EXPECT_EQ(mazes, 2);
}

TEST_F(MazeEntry, TheEntryWaitsCollapsedForItsArtThenGrowsAndGoesWithTheMaze) {
    auto& row = Row(1);
    DomainEvents::Raise(MazeReadyEvent{});
    ASSERT_EQ(row.Entries().size(), 1u);
    Engine::GameObject* made = row.Entries().front();
    auto* entry = made->GetComponent<MazeMainMenuButtonViewModel>();
    auto* layout = made->GetComponent<Engine::UI::LayoutElement>();
    ASSERT_TRUE(entry && layout);
    // The template set 300; after this frame the entry has taken the height down to 0. The load it
    // asked for is still held in pending.
    Step();
    EXPECT_EQ(layout->preferredHeight, 0);
    EXPECT_TRUE(entry->MazeImage().IsNull());
    EXPECT_EQ(entry->TimerColor().a, 0) << "transparent white before the art";
    EXPECT_EQ(entry->MazeDescription(), "") << "no maze record";

    entry->OnMazeButtonTap();
    EXPECT_FALSE(entry->IsLoadingMaze()) << "no maze screen: nothing happens";

    // A screen that could not be prepared is not opened: the entry stops loading and says so.
    auto& screenObject = world->CreateObject("MazeScreen");
    screenObject.AddComponent<Engine::UI::RectTransform>();
    // This screen has no art, so a tap reaches PrepareToShow, gets its callback and finds
    // IsPrepared false. OnMazeOpen must then not be called.
    auto& screen = screenObject.AddComponent<UnpreparedMazeScreen>();
    CommonServiceFactory::GetService<KivoGUI::Views>().SetNamed(MazeScreenViewName, &screen);
    int alerts = 0;
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const KivoGUI::AlertEvent&) { ++alerts; });
    entry->OnMazeButtonTap();
    EXPECT_EQ(screen.opened, 0);
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(entry->IsLoadingMaze());

    // The art arrives only now. The image is there as soon as the answer has run, while the height
    // needs frames to grow.
    bundles->AnswerAll();
    EXPECT_TRUE(entry->HasArtAnswered());
    EXPECT_FALSE(entry->MazeImage().IsNull());
    // Twenty frames of 0.05 s make one second.
    Step(20);  // past the grow's 0.35 s
    EXPECT_EQ(layout->preferredHeight, 300);

    DomainEvents::Raise(MazeEndedEvent{});
    // The entry leaves the row's list only once a frame has run after the event.
    Step();
    EXPECT_TRUE(row.Entries().empty()) << "the entry removed itself";
    EXPECT_EQ(bundles->releases, 1) << "its art holder given back";
}

}  // namespace MazeEntryTests
