// Each lobby screen's own header: the registry keeps the main menu's whatever
// screen is built after it, each header's overflow menu answers to its own
// header, a header that starts on a pushed screen can go back, and a screen
// finds the header placed in it (also while hidden).
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/OverflowMenuViewModel.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "services/economy/InventoryService.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameCellTests {
namespace {

using Duvevoze::Client::Services::InventoryService;

// Fixture for the header tests: Screen makes a bare screen object, PlaceHeader builds a header
// view for a new one, and Registered reads back which header the service registry holds. The tests
// then advance the world by frames with Step before they check what the headers did.
class ScreenHeaderTest : public GameCellTest {
protected:
    // The registry is reached through static calls and so outlives a fixture. gtest builds a new
    // fixture for each test, which makes this registration and the removal in the destructor a
    // pair: without the removal the service would still be registered when the next test begins.
    ScreenHeaderTest() { CommonServiceFactory::Register<InventoryService>(std::make_shared<InventoryService>()); }
    ~ScreenHeaderTest() override { CommonServiceFactory::Unregister<InventoryService>(); }
    KivoGUI::ViewModel& Screen(const char* name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<KivoGUI::ViewModel>();
    }
    HeaderViewModel& PlaceHeader(const char* screen, bool isOnMainMenu) {
        return AddHeaderView(world, Screen(screen).GetGameObject(), isOnMainMenu);
    }
    // Null when no header is registered, which the registry test relies on after a destroy.
    static HeaderViewModel* Registered() {
        return CommonServiceFactory::FindService<HeaderViewModel>();
    }
};

TEST_F(ScreenHeaderTest, TheRegistryKeepsTheMainMenusHeaderWhicheverScreenIsBuiltAfterIt) {
    struct Case {
        const char* What;
        bool FirstOnMainMenu;
        bool SecondOnMainMenu;
        // Also the index into `placed`, so `1 - Registered` is the header that was not registered.
        // For {false, true, 1} that is placed[1], the main menu's, with placed[0] as the other.
        int Registered;  // 0: the first, 1: the second
    };
    for (const Case& c : {
             Case{"main menu, then a lobby screen", true, false, 0},
             Case{"a lobby screen, then the main menu", false, true, 1},
             Case{"two lobby screens", false, false, 0},
         }) {
        SCOPED_TRACE(c.What);
        // A braced list is evaluated left to right, so "First" is built before "Second". Build
        // order is what the cases vary; as arguments of one function call the two could be built
        // in either order.
        HeaderViewModel* placed[] = {&PlaceHeader("First", c.FirstOnMainMenu), &PlaceHeader("Second", c.SecondOnMainMenu)};
        EXPECT_EQ(Registered(), placed[c.Registered]);
        // The one registered goes: none is left in its place.
        placed[c.Registered]->GetGameObject().Parent()->Destroy();
        Step(2);
        EXPECT_EQ(Registered(), nullptr);
        // All cases run in the same world, so the second header has to go as well, or the next
        // case would start with a header still in place.
        placed[1 - c.Registered]->GetGameObject().Parent()->Destroy();
        Step(2);
    }
}

// Both menus are opened, so the one that closes tells which header the menu called. A menu that
// looked its header up in the registry would close the main menu's instead.
TEST_F(ScreenHeaderTest, EachHeadersOverflowMenuClosesItsOwnHeader) {
    // The lobby screen's first: the registry then holds the main menu's.
    HeaderViewModel& lobby = PlaceHeader("WageringLobby", false);
    HeaderViewModel& main = PlaceHeader("MainMenu", true);
    Step(2);
    auto* lobbyMenu = lobby.GetGameObject().GetComponentInChildren<OverflowMenuViewModel>(true);
    // ASSERT leaves the test here on null, before the CheckTouch call below dereferences the
    // pointer.
    ASSERT_NE(lobbyMenu, nullptr);
    main.SetIsOverflowMenuVisible(true);
    lobby.SetIsOverflowMenuVisible(true);
    Step(2);  // the menu's part is shown: it starts
    lobbyMenu->CheckTouch({5000, 5000});  // outside the menu and its button
    EXPECT_FALSE(lobby.IsOverflowMenuVisible());
    EXPECT_TRUE(main.IsOverflowMenuVisible()) << "the main menu's header is not the lobby screen's";
}

TEST_F(ScreenHeaderTest, EachOpeningOfTheOverflowMenuSlidesInAndIgnoresTouchesUntilItRests) {
    HeaderViewModel& header = PlaceHeader("MainMenu", true);
    Step(2);
    // One full touch: a frame with the finger just down, then a frame with no touches. Clearing it
    // makes the next call a new touch and not a finger still held.
    auto touchOutside = [&] {
        Engine::Touch touch;
        touch.position = {5000, 5000};  // outside the menu and its button
        touch.phase = Engine::TouchPhase::Began;
        world.GetInput().SetTouches({touch});
        Step(1);
        world.GetInput().ClearTouches();
        Step(1);
    };
    // The first opening too: the menu slides in before its first frame.
    for (const char* opening : {"first opening", "second opening"}) {
        SCOPED_TRACE(opening);
        header.ShowOverflowMenu();
        Step(1);
        ASSERT_TRUE(HeaderOverflowMenuShown(header));
        EXPECT_TRUE(HeaderOverflowMenuMoving(header));
        touchOutside();
        EXPECT_TRUE(header.IsOverflowMenuVisible()) << "a touch while it slides in leaves it open";
        // Waits for the slide to end without fixing its length in frames. The limit of 600 stops a
        // menu that never rests from hanging the test, and the ASSERT after the loop tells the two
        // endings apart.
        for (int i = 0; i < 600 && HeaderOverflowMenuMoving(header); ++i) Step(1);
        ASSERT_FALSE(HeaderOverflowMenuMoving(header));
        EXPECT_TRUE(header.IsOverflowMenuVisible());
        touchOutside();
        EXPECT_FALSE(header.IsOverflowMenuVisible()) << "at rest a touch outside closes it";
        Step(2);
    }
}

// TapOverflowMenuButton's result and the header's reaction are checked apart: during the slide it
// returns true though the menu stays open, so true alone doesn't show that the command ran.
TEST_F(ScreenHeaderTest, TheMenusButtonsCallTheHeaderOnlyOnceTheMenuRests) {
    HeaderViewModel& header = PlaceHeader("MainMenu", true);
    Step(2);
    // Each command closes the menu first: a closed menu shows the tap reached the header.
    for (const char* command : {"ShowSettings", "OpenScratchers", "ShowHelp"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(TapOverflowMenuButton(header, command)) << "closed: the button is not on screen";
        header.ShowOverflowMenu();
        Step(1);
        ASSERT_TRUE(HeaderOverflowMenuMoving(header));
        EXPECT_TRUE(TapOverflowMenuButton(header, command));
        EXPECT_TRUE(header.IsOverflowMenuVisible()) << "the sliding menu's group holds its buttons";
        for (int i = 0; i < 600 && HeaderOverflowMenuMoving(header); ++i) Step(1);
        ASSERT_FALSE(HeaderOverflowMenuMoving(header));
        EXPECT_TRUE(TapOverflowMenuButton(header, command));
        EXPECT_FALSE(header.IsOverflowMenuVisible()) << "at rest the tap reaches the header";
        Step(2);
    }
    EXPECT_FALSE(TapOverflowMenuButton(header, "ShowStore")) << "not a button of the menu";
}

// The header is added after its screen was pushed, so it can't have seen that push happen and has
// to take the depth from the stack itself: 1 entry gives false, 2 give true.
TEST_F(ScreenHeaderTest, AHeaderStartingOnAPushedScreenReadsTheStacksDepth) {
    auto& stack = world.CreateObject("Root").AddComponent<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel& menu = Screen("Menu");
    KivoGUI::ViewModel& lobby = Screen("TournamentLobby");
    stack.Push(&menu, false, false);
    Step(120);
    {
        // The inner block ends only the name `header`, which the lobby's header takes again below.
        // The menu's header object stays in the world.
        HeaderViewModel& header = AddHeaderView(world, menu.GetGameObject(), true);
        Step(2);
        EXPECT_FALSE(header.CanNavigateBack()) << "one entry: nothing to go back to";
    }
    stack.Push(&lobby, false, true);
    Step(120);
    ASSERT_EQ(stack.Count(), 2);
    HeaderViewModel& header = AddHeaderView(world, lobby.GetGameObject(), false);
    Step(2);
    EXPECT_TRUE(header.CanNavigateBack()) << "started after the push that brought its screen";
    header.NavigateBack();
    Step(120);
    EXPECT_EQ(stack.Count(), 1);
    // Same header object as before going back: its answer follows the stack from 2 entries down to
    // 1, not just the depth it found at its start.
    EXPECT_FALSE(header.CanNavigateBack());
}

// Three screens cover the outcomes: one holds a header, one a sub-menu header, one neither. Each
// lookup must give null for the kind its screen lacks and not fall back to a header placed in
// another screen.
TEST_F(ScreenHeaderTest, AScreenFindsTheHeaderPlacedInItAlsoWhileHidden) {
    KivoGUI::ViewModel& lobby = Screen("TowersLobby");
    KivoGUI::ViewModel& maze = Screen("Maze");
    KivoGUI::ViewModel& plain = Screen("Plain");
    HeaderViewModel& header = AddHeaderView(world, lobby.GetGameObject(), false);
    SubMenuHeaderViewModel& subMenu = AddSubMenuHeaderView(world, maze.GetGameObject(), true);
    // The screens are hidden only after their headers are placed, and before the first Step, so no
    // frame is stepped here with them showing.
    for (KivoGUI::ViewModel* screen : {&lobby, &maze, &plain}) screen->GetGameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(ScreenHeader(lobby), &header);
    EXPECT_EQ(ScreenSubMenuHeader(lobby), nullptr);
    EXPECT_EQ(ScreenSubMenuHeader(maze), &subMenu);
    EXPECT_TRUE(subMenu._keepBannerAdsOnBack);
    EXPECT_EQ(ScreenHeader(maze), nullptr);
    EXPECT_EQ(ScreenHeader(plain), nullptr);
    EXPECT_EQ(ScreenSubMenuHeader(plain), nullptr);
}

}  // namespace
}  // namespace GameCellTests
