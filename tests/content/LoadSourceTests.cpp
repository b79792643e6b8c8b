// Loaded scene roots docking under the running scene's destinations by tag,
// and when they hide themselves.
#include <gtest/gtest.h>

#include "content/scenes/LoadSource.h"
#include "tests/content/ContentFixture.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace {

using namespace Zidavo::Client;

class LoadedViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(LoadedViewModel, KivoGUI::ViewModel)
public:
    // Makes OnLoaded callable by its name. The tests never call it themselves, so the counter
    // shows that the load source did.
    static void Describe(Engine::ClassBuilder<LoadedViewModel>& c) { c.Method("OnLoaded", &LoadedViewModel::OnLoaded); }
    void OnLoaded() { ++loaded; }
    int loaded = 0;
};

class LoadSourceTest : public ContentTests::ContentTest {
protected:
    // Destinations are tracked in static state, so it is cleared before and after each test; one
    // left over from another test could otherwise take a source in.
    LoadSourceTest() { LoadDestination::ResetForTests(); }
    ~LoadSourceTest() override { LoadDestination::ResetForTests(); }

    Engine::GameObject& Destination(const std::string& name, const std::string& tag) {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject(name);
        object.AddComponent<LoadDestination>()._placementTag = tag;
        return object;
    }
    struct Loaded {
        Engine::GameObject* root;
        LoadedViewModel* viewModel;
        LoadSource* source;
    };
    Loaded Source(const std::string& tag, bool prewarm = false, bool stayVisible = false, bool stayActiveWhenOut = false) {
        Engine::World::BuildScope scope(world);
        auto& root = world.CreateObject("LoadedRoot");
        // Not the origin, so that docking which reset the local position would be noticed.
        root.GetTransform().SetLocalPosition({5, 7});
        auto& vm = root.AddComponent<LoadedViewModel>();
        vm.stayActiveWhenOut = stayActiveWhenOut;
        auto& source = root.AddComponent<LoadSource>();
        // The tag and flags are set while the build scope is still open, so they are in place when
        // the source wakes and looks for a destination.
        source._placementTag = tag;
        source._prewarm = prewarm;
        source._stayVisibleOnLoad = stayVisible;
        auto& doomed = world.CreateObject("Splash", &root);
        source.destroyOnLoadComplete = &doomed;
        return {&root, &vm, &source};
    }
};

TEST_F(LoadSourceTest, SourcesDockUnderTheLatestDestinationOfTheirTagKeepingLocalPlacement) {
    struct Row {
        const char* why;
        std::string destinationTag;
        std::string sourceTag;
        bool docks;
    };
    const std::vector<Row> rows = {
        {"same tag", "lobby", "lobby", true},
        {"both empty", "", "", true},
        {"other tag", "lobby", "store", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        LoadDestination::ResetForTests();
        Destination("Earlier", row.destinationTag);
        // Two destinations share the tag, and the one created last must win.
        auto& later = Destination("Later", row.destinationTag);
        auto loaded = Source(row.sourceTag);
        // OnLoaded is called once even in the row where nothing docks, and that root stays without
        // a parent.
        EXPECT_EQ(loaded.viewModel->loaded, 1);
        EXPECT_EQ(loaded.root->Parent(), row.docks ? &later : nullptr);
        EXPECT_EQ(loaded.root->GetTransform().LocalPosition().x, 5);
        world.Step(0.016f);
        // The splash goes only once docked.
        EXPECT_EQ(world.FindObject("Splash") == nullptr && loaded.root->ChildCount() == 0, row.docks);
        later.Destroy();
        world.Step(0.016f);
    }
}

TEST_F(LoadSourceTest, PrewarmAndStayVisibleDecideWhenTheContentHides) {
    struct Row {
        const char* why;
        bool prewarm, stayVisible, stayActiveWhenOut;
        bool activeAtWake, activeAfterFrame, visibleAfterFrame;
    };
    // With neither flag the root is switched off on waking. Prewarm puts that off, so the root is
    // active at first and off after the frames. When the view model stays active while out, it is
    // hidden instead: still active, but not visible. Stay visible overrides prewarm, so the last
    // row ends like the second.
    const std::vector<Row> rows = {
        {"neither", false, false, false, false, false, true},
        {"stay visible", false, true, false, true, true, true},
        {"prewarm", true, false, false, true, false, true},
        {"prewarm, stays active when out", true, false, true, true, true, false},
        {"prewarm and stay visible", true, true, false, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Hosts from earlier rows are left in place; each new source docks under the latest one.
        Destination("Host", "lobby");
        auto loaded = Source("lobby", row.prewarm, row.stayVisible, row.stayActiveWhenOut);
        EXPECT_EQ(loaded.root->ActiveSelf(), row.activeAtWake);
        world.Step(0.016f);
        world.Step(0.016f);
        EXPECT_EQ(loaded.root->ActiveSelf(), row.activeAfterFrame);
        EXPECT_EQ(loaded.viewModel->IsVisible(), row.visibleAfterFrame);
    }
}

}  // namespace
