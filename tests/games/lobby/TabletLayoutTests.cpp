// The tablet layout on the engine's fake clock: the application root's pages,
// the menu panel's present step, the tablet root's toggles, its push filter,
// the close (with its 0.35 s hide), the board-presented close, the settings
// screen loaded by its scene, and a teardown that leaves nothing installed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameboardEvents.h"
#include "games/lobby/ApplicationRootPages.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkRequest.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

// The settings screen as its scene would hold it: found by this class name.
class SettingsViewModel : public KivoGUI::ViewModel {
    // Gives the class the type name that the settings tests compare with, "SettingsViewModel".
    ENGINE_CLASS(SettingsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SettingsViewModel>&) {}
};

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using RootScreens = ApplicationRootViewModel::RootScreens;

// Step(6) is 0.30 s and Step(8) is 0.40 s, one on each side of the 0.35 s hide. A larger frame
// could step over that gap.
constexpr float Frame = 0.05f;  // exact enough: the waits are tenths of a second apart
// The loader's options and the registered scene must use the same name, or the loader would ask
// for a scene the world doesn't know.
constexpr const char* SettingsScene = "TabletTestSettings";

// The main menu as the screens' registry knows it.
class FixedViews : public KivoGUI::Views {
    // Answers with whichever view the fixture puts in `menu`. The component is made before the
    // main menu exists, so the reference is filled in afterwards.
    ENGINE_CLASS(FixedViews, KivoGUI::Views)
public:
    Engine::Ref<KivoGUI::ViewModel> menu;
    KivoGUI::ViewModel* MainMenu() const override { return menu.Get(); }
};

// Offers the create-game screen alone. The other two answer null, as no test here opens them.
class Screens : public IMenuScreens {
public:
    Engine::Ref<KivoGUI::ViewModel> createGame;
    KivoGUI::ViewModel* CreateGameView() const override { return createGame.Get(); }
    KivoGUI::ViewModel* LegacyGameBoardView() const override { return nullptr; }
    KivoGUI::ViewModel* SocialFriendsRematchView() override { return nullptr; }
};

class EventsScreen : public ITabletEventsScreen {
public:
    Engine::Ref<KivoGUI::ViewModel> events;
    KivoGUI::ViewModel* EventsRewardsView() const override { return events.Get(); }
};

// Compares addresses, so the one view a test stores is the tutorial board, whatever its name or
// type. While nothing is stored, no view matches.
class TutorialBoards : public ITabletTutorialBoards {
public:
    Engine::Ref<KivoGUI::ViewModel> tutorial;
    bool IsTutorialGameboard(const KivoGUI::ViewModel& view) const override { return &view == tutorial.Get(); }
};

// Builds a tablet root with four menu anchors and a panel under it, beside a view stack and the
// sign-in. Each anchor has its own x (100, 300, 500, 700), so the panel's x tells which menu it
// was placed at. Tests drive the tablet root and then read the panel, the stack and the recorded
// anchor, which must agree.
class TabletLayoutTest : public ::testing::Test {
protected:
    TabletLayoutTest() {
        // The application's state is static and outlives a test, so it is reset before this
        // world's objects are made, and again after they are gone.
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::LocalCache::Flush();
        // The session open and the profile fetch of the sign-in are held, never answered.
        auto hold = [this](std::shared_ptr<NetworkRequest> r) { held.push_back(std::move(r)); };
        // The queues are static while `hold` captures this fixture. The destructor must set them
        // back to null, or a later request would be pushed into a destroyed list.
        UserService::SetRequestQueue(hold);
        AuthenticationManager::SetRequestQueue(hold);
        AuthenticationManager::SetFeatureRefresh([] {});
        // The services are registered before any component below is created, so none of them
        // starts without the ones it looks up.
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        CommonServiceFactory::Register<IMenuScreens>(screens);
        CommonServiceFactory::Register<ITabletEventsScreen>(events);
        CommonServiceFactory::Register<ITabletTutorialBoards>(tutorials);

        stack = &world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto& views = world.CreateObject("Views").AddComponent<FixedViews>();
        authentication = &world.CreateObject("Authentication").AddComponent<AuthenticationManager>();
        mainMenu = &Screen("MainMenu");
        // The registry and the stack's tests share this view: a games menu that opens correctly
        // puts exactly this pointer on top of the stack.
        views.menu = mainMenu;
        screens->createGame = &Screen("CreateGame");
        events->events = &Screen("Events");

        auto& root = world.CreateObject("Tablet");
        root.AddComponent<Engine::UI::RectTransform>();
        tablet = &root.AddComponent<PortraitTabletViewModel>();
        tablet->_gamesMenuAnchor = &Anchor(root, "GamesButton", 100);
        tablet->_newGameMenuAnchor = &Anchor(root, "NewGameButton", 300);
        tablet->_eventsMenuAnchor = &Anchor(root, "EventsButton", 500);
        tablet->_settingsMenuAnchor = &Anchor(root, "SettingsButton", 700);
        auto& panelObject = world.CreateObject("Panel", &root);
        panelObject.AddComponent<Engine::UI::RectTransform>();
        // The panel's y of 40 differs from the anchors' 900, so a move that copied the whole
        // position and not just x would show.
        panelObject.GetTransform().SetPosition({0, 40});
        panel = &panelObject.AddComponent<MenuOverlayViewModel>();
        tablet->_menuOverlayViewModel = panel;
        // Switched off before the first frames, so the tests begin with the panel out and have to
        // see it brought in.
        panelObject.SetActive(false);  // placed out of sight
        Step(2);
    }
    ~TabletLayoutTest() override {
        // The world is a member and would otherwise go only after this body. Shutting it down
        // first lets its components end while their services and request queues are still in
        // place.
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<IMenuScreens>();
        CommonServiceFactory::Unregister<ITabletEventsScreen>();
        CommonServiceFactory::Unregister<ITabletTutorialBoards>();
        UserService::SetRequestQueue(nullptr);
        AuthenticationManager::SetRequestQueue(nullptr);
        AuthenticationManager::SetFeatureRefresh(nullptr);
        Duvevoze::Client::Services::LocalCache::Flush();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = persistence;
        // Handlers are static too. Any still registered would be called by the events of the next
        // test.
        DomainEvents::RemoveAllHandlers();
    }

    // Makes a bare view model, active from the start; tests that push one switch it off first, so
    // that the push is what shows it. The parent matters to the push filter: a view under the
    // tablet root belongs to the layout, one without a parent doesn't.
    KivoGUI::ViewModel& Screen(const char* name, Engine::GameObject* parent = nullptr) {
        auto& object = world.CreateObject(name, parent);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<KivoGUI::ViewModel>();
    }
    // All anchors share y 900 and differ in x alone, the one coordinate the panel takes from them.
    Engine::UI::RectTransform& Anchor(Engine::GameObject& root, const char* name, float x) {
        auto& object = world.CreateObject(name, &root);
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        object.GetTransform().SetPosition({x, 900});
        return rect;
    }
    // The user is set before the login is marked complete, so whoever reacts to the login finds
    // the user. The tablet root then opens the games menu on the next frame, with no toggle.
    void SignIn() {
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 7;
        user->Name = "seven";
        user->FirstLoginDate = Duvevoze::Common::DateTime(2026, 1, 1, 0, 0, 0);
        UserService::Instance().SetUser(user);
        authentication->SetHasCompletedLogin(true);
    }
    // Signed in and ready: the panel is in on the games menu.
    void ReadyWithGamesMenuOpen() {
        SignIn();
        Settle();
        ASSERT_TRUE(panel->IsShown());
        ASSERT_EQ(stack->Current(), mainMenu);
    }
    // Advances the fake clock by whole frames, so delays pass without real waiting and run the
    // same every time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }
    // Long enough for any segue (a second) to end.
    void Settle() { Step(30); }
    float PanelX() const { return panel->GetGameObject().GetTransform().Position().x; }
    // Both halves are needed. A view that stays active when out is active but not visible, and a
    // visible view under an inactive parent isn't on screen either.
    static bool Shown(const KivoGUI::ViewModel& view) { return view.GetGameObject().ActiveInHierarchy() && view.IsVisible(); }

    // Read when the fixture is constructed, before the constructor body turns persistence off, so
    // the destructor can put back the value it had before.
    bool persistence = Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled;
    // Declared before the world, so it is destroyed after it, and the unanswered requests outlive
    // the components that sent them.
    std::vector<std::shared_ptr<NetworkRequest>> held;
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<EventsScreen> events = std::make_shared<EventsScreen>();
    std::shared_ptr<TutorialBoards> tutorials = std::make_shared<TutorialBoards>();
    Engine::World world{DiceTests::QuietWorld()};
    // This pointer and the four below it refer to components owned by the world. They dangle once
    // it has shut down or the object has been destroyed.
    KivoGUI::RootViewStack* stack = nullptr;
    AuthenticationManager* authentication = nullptr;
    KivoGUI::ViewModel* mainMenu = nullptr;
    PortraitTabletViewModel* tablet = nullptr;
    MenuOverlayViewModel* panel = nullptr;
};

TEST_F(TabletLayoutTest, TheApplicationRootStartsOnTheLobbyAndAnnouncesEveryPageSet) {
    auto& root = world.CreateObject("Root").AddComponent<ApplicationRootViewModel>();
    std::vector<RootScreens> announced;
    // Listens before the first set, so that the page set before the start step is recorded as
    // well.
    auto listening = root.ListenOnPropertyChanged("ActivePage", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        announced.push_back(v.As<RootScreens>());
    });
    // Set before the root has had its first frame. The start step overrides it, but its
    // announcement has already gone out and stays first in the list.
    root.SetActivePage(RootScreens::Arenas);
    Step();
    EXPECT_EQ(root.ActivePage(), RootScreens::MainLobby) << "the start step sets the lobby";

    const std::vector<std::pair<void (ApplicationRootViewModel::*)(), RootScreens>> commands = {
        {&ApplicationRootViewModel::OpenGoals, RootScreens::Goals},     {&ApplicationRootViewModel::OpenArenas, RootScreens::Arenas},
        {&ApplicationRootViewModel::OpenBuddies, RootScreens::Buddies}, {&ApplicationRootViewModel::OpenStore, RootScreens::Store},
        {&ApplicationRootViewModel::OpenMainLobby, RootScreens::MainLobby}};
    for (const auto& [command, page] : commands) {
        (root.*command)();
        EXPECT_EQ(root.ActivePage(), page);
    }
    root.OpenMainLobby();  // unchanged, still announced
    // Eight entries: the early set, the start step, the five commands, and the repeated lobby at
    // the end. A root that announced only changes would give seven.
    EXPECT_EQ(announced, (std::vector<RootScreens>{RootScreens::Arenas, RootScreens::MainLobby, RootScreens::Goals,
                                                   RootScreens::Arenas, RootScreens::Buddies, RootScreens::Store,
                                                   RootScreens::MainLobby, RootScreens::MainLobby}));
}

// A page's screen opener hears every announcement of its page, a repeated
// one too (the shown page's button tapped again), and no other page's.
TEST_F(TabletLayoutTest, APageOpenerOpensOnEachAnnouncementOfItsPageOnly) {
    auto& root = world.CreateObject("Root").AddComponent<ApplicationRootViewModel>();
    // The opener sits on a child of the root, and the property name set below ties it to the
    // root's page. Its fields are filled before the first frame runs.
    auto& switcher = world.CreateObject("Pages", &root.GetGameObject());
    int opened = 0;
    auto& opener = switcher.AddComponent<RootPageScreenBinding>();
    opener.propertyName = "ActivePage";
    opener._page = static_cast<int>(RootScreens::Goals);
    opener._open = [&opened] { ++opened; };
    Step();
    EXPECT_EQ(opened, 0) << "the root starts on the lobby";

    // The numbers are running totals, not counts per press: 1, 2, then 2 and 2 for the store and
    // the lobby, then 3. The second press repeats the page already shown and still opens.
    const std::vector<std::pair<void (ApplicationRootViewModel::*)(), int>> presses = {
        {&ApplicationRootViewModel::OpenGoals, 1},  {&ApplicationRootViewModel::OpenGoals, 2},
        {&ApplicationRootViewModel::OpenStore, 2},  {&ApplicationRootViewModel::OpenMainLobby, 2},
        {&ApplicationRootViewModel::OpenGoals, 3}};
    for (const auto& [press, count] : presses) {
        (root.*press)();
        EXPECT_EQ(opened, count);
    }
}

TEST_F(TabletLayoutTest, ThePanelOpensOnTheGamesMenuOnceThePlayerIsReady) {
    // Half a second without a user. The panel must wait for the sign-in, not just for the start.
    Step(10);
    EXPECT_FALSE(panel->IsShown()) << "nobody signed in";
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr);
    SignIn();
    Step();
    EXPECT_TRUE(panel->IsTransitioning());
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
    // The panel is already at the games button's x in the first frame of its transition: it is
    // placed first and then brought in.
    EXPECT_FLOAT_EQ(PanelX(), 100);
    EXPECT_FLOAT_EQ(panel->GetGameObject().GetTransform().Position().y, 40) << "only sideways";
    Settle();
    EXPECT_TRUE(panel->IsShown());
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->Current(), mainMenu);
}

TEST_F(TabletLayoutTest, ToggleTwiceOpensAndClosesAndATogglesDuringTheTransitionDoNothing) {
    ReadyWithGamesMenuOpen();
    tablet->ToggleGamesMenu();
    EXPECT_TRUE(panel->IsTransitioning());
    // The anchor is cleared and the stack emptied at once, while the panel is still on its way
    // out. State read during the transition therefore already says closed.
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr);
    EXPECT_EQ(stack->Count(), 0);
    tablet->ToggleGamesMenu();  // while going out
    tablet->ToggleEventsMenu();
    // Had either toggle been taken, it would have recorded an anchor and put its content on the
    // stack.
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr);
    EXPECT_EQ(stack->Count(), 0);
    Settle();
    EXPECT_FALSE(panel->IsShown());

    tablet->ToggleGamesMenu();
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
    EXPECT_EQ(stack->Current(), mainMenu);
    // If this toggle counted, it would start a close and the panel would be out after the wait.
    tablet->ToggleGamesMenu();  // while coming in
    Settle();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(Shown(*mainMenu));
}

TEST_F(TabletLayoutTest, AnotherMenuReplacesTheContentAndMovesThePanel) {
    ReadyWithGamesMenuOpen();
    struct Case {
        std::function<void()> toggle;
        KivoGUI::ViewModel* content;
        Engine::UI::RectTransform* anchor;
        float x;
    };
    // A local name for the tablet root, so the lambdas can capture it by reference without
    // capturing the fixture.
    PortraitTabletViewModel& t = *tablet;
    // The order matters: the games menu is open at the start, so it comes last. A case that
    // toggled the menu already open would close the panel instead of replacing its content.
    const Case cases[] = {{[&t] { t.ToggleEventsMenu(); }, events->events.Get(), t._eventsMenuAnchor.Get(), 500},
                          {[&t] { t.ToggleNewGameMenu(); }, screens->createGame.Get(), t._newGameMenuAnchor.Get(), 300},
                          {[&t] { t.ToggleGamesMenu(); }, mainMenu, t._gamesMenuAnchor.Get(), 100}};
    KivoGUI::ViewModel* previous = mainMenu;
    for (const Case& c : cases) {
        c.toggle();
        EXPECT_EQ(stack->Current(), c.content);
        // The stack is reset before the new content goes on, so the count stays at 1 instead of
        // growing with each menu.
        EXPECT_EQ(stack->Count(), 1);
        EXPECT_TRUE(Shown(*c.content));
        EXPECT_FALSE(previous->GetGameObject().ActiveSelf()) << "hidden by the stack's reset";
        EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), c.anchor);
        EXPECT_FLOAT_EQ(PanelX(), c.x);
        EXPECT_TRUE(panel->IsShown());
        EXPECT_FALSE(panel->IsTransitioning()) << "already in: no new transition";
        // Each case checks that the content of the one before it was hidden, so the loop hands it
        // on.
        previous = c.content;
    }
}

TEST_F(TabletLayoutTest, PresentingTheTopViewAgainReturnsFalseButStillMovesAndBringsThePanelIn) {
    ReadyWithGamesMenuOpen();
    // False means that the content was not presented anew, as it is already the top view. The
    // panel's move from 100 to 500 happens all the same.
    EXPECT_FALSE(panel->PresentContent(*mainMenu, *tablet->_eventsMenuAnchor));
    EXPECT_FLOAT_EQ(PanelX(), 500);
    EXPECT_EQ(stack->Count(), 1);

    // Taken out by hand while the main menu stays the top view.
    panel->TransitionOut(false);
    // Only the panel went out, not the menu through CloseMenu, so the stack keeps its view. The
    // asserts below confirm this state, on which the next call depends.
    Settle();
    ASSERT_FALSE(panel->IsShown());
    ASSERT_EQ(stack->Current(), mainMenu);
    EXPECT_FALSE(panel->PresentContent(*mainMenu, *tablet->_newGameMenuAnchor));
    EXPECT_FLOAT_EQ(PanelX(), 300);
    EXPECT_TRUE(panel->IsTransitioning());
    Settle();
    EXPECT_TRUE(panel->IsShown());

    // Through a toggle: the recorded anchor stays the games menu's.
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
    // Puts the events screen on top behind the tablet root's back, so its recorded anchor is still
    // the games menu's. The toggle then takes the events menu for another menu and presents it,
    // gets false because the view is already on top, and records no new anchor, though the panel
    // moves to 500.
    stack->Reset(nullptr);
    stack->PushWithoutTransition(events->events.Get());
    tablet->ToggleEventsMenu();
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
    EXPECT_FLOAT_EQ(PanelX(), 500);
}

TEST_F(TabletLayoutTest, ClosingWithAScreenOnTopPopsToTheMainMenuAndHidesItAfterTheDelay) {
    ReadyWithGamesMenuOpen();
    KivoGUI::ViewModel& store = Screen("Store");
    // Off before the push, so that the push shows it and the final check on it can fail.
    store.GetGameObject().SetActive(false);
    stack->Push(&store, false, true);
    Settle();
    ASSERT_EQ(stack->Current(), &store);

    tablet->CloseMenu();
    // The count is already 0 here, although the main menu object stays active for a while: the
    // stack empties at once and the view is hidden later.
    EXPECT_EQ(stack->Count(), 0) << "emptied";
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr);
    EXPECT_TRUE(panel->IsTransitioning());
    // Six frames of 0.05 s fall short of the 0.35 s, so the main menu still shows while the panel
    // leaves. Two more pass it.
    Step(6);  // 0.30 s
    EXPECT_TRUE(mainMenu->GetGameObject().ActiveSelf());
    Step(2);  // 0.40 s
    EXPECT_FALSE(mainMenu->GetGameObject().ActiveSelf()) << "hidden 0.35 s after the close";
    Settle();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(store.GetGameObject().ActiveSelf()) << "popped";
}

TEST_F(TabletLayoutTest, ClosingWithNobodySignedInHidesTheTopViewWithoutAPop) {
    ReadyWithGamesMenuOpen();
    KivoGUI::ViewModel& store = Screen("Store");
    // Keeps the object active after it is hidden, so the test can tell a hidden view from a
    // deactivated object.
    store.stayActiveWhenOut = true;
    store.GetGameObject().SetActive(false);
    stack->Push(&store, false, true);
    Settle();
    // Done after the store is on top, because the panel opens only for a signed-in player. The
    // close below finds no user and hides the top view where it stands, without popping back to
    // the main menu.
    UserService::Instance().Logout();

    tablet->CloseMenu();
    // 0.40 s, just past the delay, so the hide has happened.
    Step(8);
    EXPECT_TRUE(store.GetGameObject().ActiveSelf()) << "stays active while out";
    EXPECT_FALSE(store.IsVisible()) << "the top view itself is hidden";
    EXPECT_FALSE(mainMenu->GetGameObject().ActiveSelf()) << "covered by the store, not brought back";
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(TabletLayoutTest, ATutorialBoardOnTopStaysShownWhenAGameBoardClosesThePanel) {
    ReadyWithGamesMenuOpen();
    // The panel had to be opened first, which takes a sign-in, so the user leaves only here.
    UserService::Instance().Logout();  // the tutorial runs before any sign-in
    KivoGUI::ViewModel& board = Screen("TutorialBoard");
    // Named as the tutorial board before the close asks about it. Without this the board would be
    // an ordinary top view and be hidden.
    tutorials->tutorial = &board;
    board.GetGameObject().SetActive(false);
    stack->Push(&board, false, false);
    Settle();

    // Closes the panel by event, with no toggle called.
    DomainEvents::Raise(GameboardPresentedEvent{});
    EXPECT_TRUE(panel->IsTransitioning());
    // Waits 1.5 s, well beyond the 0.35 s hide, so a hide that was merely late would show up in
    // the checks below.
    Settle();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(Shown(board));
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(TabletLayoutTest, PushesOutsideTheLayoutPassAndATabletViewIsTakenOverWhileThePanelIsClosed) {
    ReadyWithGamesMenuOpen();
    KivoGUI::ViewModel& outside = Screen("Outside");
    // A child of the tablet root, which makes it a tablet view to the filter; the screen above has
    // no parent and isn't one.
    KivoGUI::ViewModel& inside = Screen("Awards", &tablet->GetGameObject());
    inside.GetGameObject().SetActive(false);
    // Checked before the calls below, since an empty filter can't be called.
    ASSERT_TRUE(stack->PrepareToPush);
    // True lets the stack go on with its own push. A null view passes as well, so the filter must
    // not read the view before testing it.
    EXPECT_TRUE(stack->PrepareToPush(nullptr));
    EXPECT_TRUE(stack->PrepareToPush(&outside)) << "panel open";
    EXPECT_TRUE(stack->PrepareToPush(&inside)) << "panel open";
    tablet->ToggleGamesMenu();
    EXPECT_TRUE(stack->PrepareToPush(&inside)) << "panel transitioning";
    Settle();
    ASSERT_FALSE(panel->IsShown());
    EXPECT_TRUE(stack->PrepareToPush(&outside)) << "panel closed, but not a tablet view";
    EXPECT_EQ(stack->Count(), 0) << "asking pushed nothing";

    // Now all the conditions for a takeover hold: a tablet view, with the panel closed and at
    // rest. The panel coming in at x 100 shows that the filter presented the view itself instead
    // of letting the plain push through.
    stack->Push(&inside, false, true);
    EXPECT_EQ(stack->Current(), &inside);
    EXPECT_EQ(stack->Count(), 1) << "in the panel, not over the stack";
    EXPECT_TRUE(Shown(inside));
    EXPECT_TRUE(panel->IsTransitioning());
    EXPECT_FLOAT_EQ(PanelX(), 100) << "at the games button";
    // The recorded anchor is the view's own rectangle, not a button's, although the panel is
    // placed at the games button. That difference is why the toggle below opens the games menu
    // instead of closing it.
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), inside.GetComponent<Engine::UI::RectTransform>());
    Settle();

    tablet->ToggleGamesMenu();  // no button counts as open: the games menu comes
    EXPECT_EQ(stack->Current(), mainMenu);
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
}

TEST_F(TabletLayoutTest, TheSettingsMenuLoadsTheSettingsScreenByItsSceneAndPresentsIt) {
    ReadyWithGamesMenuOpen();
    auto& loader = world.CreateObject("Loader").AddComponent<SceneLoader>();
    SceneLoadingOptions settings;
    settings.sceneName = SettingsScene;
    // Ties the settings view model's name to this scene, so that asking for the name loads the
    // scene.
    settings.lazyLoadViewModels = {HeaderViewModel::SettingsViewModelName};
    loader.scenesToLoad.push_back(settings);
    // Called once the list is complete, as the entry was added by hand.
    loader.SortSceneLoadList();
    int loads = 0;
    // Runs when the scene is loaded, not here. It builds the screen and reports it to the loader,
    // which is how the waiting request gets its view. It captures this test's locals by reference,
    // so it must not run after the test.
    world.RegisterScene(SettingsScene, [&](Engine::Scene& scene) {
        ++loads;
        auto& object = scene.CreateObject("Settings");
        object.AddComponent<Engine::UI::RectTransform>();
        loader.HandleViewModelLoaded(object.AddComponent<SettingsViewModel>());
    });

    tablet->ToggleSettingsMenu();
    // The load takes some frames, so the loop waits until the top view changes, for at most 60
    // frames (3 s). If it never changes, the assert below stops the test.
    for (int i = 0; i < 60 && stack->Current() == mainMenu; ++i) Step();
    EXPECT_EQ(loads, 1);
    ASSERT_NE(stack->Current(), mainMenu);
    EXPECT_EQ(stack->Current()->GetType().Name(), "SettingsViewModel");
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_settingsMenuAnchor.Get());
    EXPECT_FLOAT_EQ(PanelX(), 700);

    // The panel must be at rest before the second toggle, which would otherwise be ignored.
    Settle();
    tablet->ToggleSettingsMenu();
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr) << "the same menu closes";
    // Still one load: closing asks for no scene.
    EXPECT_EQ(loads, 1);
}

// The main menu's footer button opens the same settings screen for a player
// signed in: its scene loaded when first asked for, the screen pushed.
TEST_F(TabletLayoutTest, TheMainMenusSettingsButtonLoadsAndPushesTheSettingsScreen) {
    // The main menu stays the top view until the settings screen arrives, which is what the wait
    // further down looks for.
    ReadyWithGamesMenuOpen();
    auto& loader = world.CreateObject("Loader").AddComponent<SceneLoader>();
    SceneLoadingOptions settings;
    settings.sceneName = SettingsScene;
    settings.lazyLoadViewModels = {HeaderViewModel::SettingsViewModelName};
    loader.scenesToLoad.push_back(settings);
    loader.SortSceneLoadList();
    int loads = 0;
    // The same scene as in the toggle's test, but reached here from the main menu's own command.
    world.RegisterScene(SettingsScene, [&](Engine::Scene& scene) {
        ++loads;
        auto& object = scene.CreateObject("Settings");
        object.AddComponent<Engine::UI::RectTransform>();
        loader.HandleViewModelLoaded(object.AddComponent<SettingsViewModel>());
    });
    // A real main menu view model, separate from the fixture's `mainMenu`, which is a bare view
    // standing on the stack.
    auto& menu = world.CreateObject("Menu").AddComponent<MainMenuViewModel>();
    // One frame for the new component to start before its command is called.
    Step();
    menu.ShowSettings();
    // The same bounded wait for the lazy load, 3 s at most.
    for (int i = 0; i < 60 && stack->Current() == mainMenu; ++i) Step();
    EXPECT_EQ(loads, 1);
    ASSERT_NE(stack->Current(), mainMenu);
    EXPECT_EQ(stack->Current()->GetType().Name(), "SettingsViewModel");
}

TEST_F(TabletLayoutTest, TheTeardownRemovesThePushFilterAndTheBoardHandler) {
    ReadyWithGamesMenuOpen();
    // Makes sure a filter was there at all; otherwise its absence after the teardown would prove
    // nothing.
    ASSERT_TRUE(stack->PrepareToPush);
    tablet->GetGameObject().Destroy();
    // The destruction takes effect with this frame. `tablet` and `panel` must not be used after
    // it.
    Step();
    EXPECT_FALSE(stack->PrepareToPush) << "no filter left behind";
    DomainEvents::Raise(GameboardPresentedEvent{});  // would reach the destroyed root (AddressSanitizer)
    KivoGUI::ViewModel& screen = Screen("AfterTablet");
    screen.GetGameObject().SetActive(false);
    stack->Push(&screen, false, true);
    // The stack works on its own again: the push goes straight through, with no filter to ask.
    EXPECT_EQ(stack->Current(), &screen);
}

TEST_F(TabletLayoutTest, TheTeardownLeavesAFilterInstalledByAnotherRoot) {
    // Lets the tablet root install its own filter first, so that the next assignment replaces it.
    Step();
    int calls = 0;
    // Returns true on every call while counting them, so the test can tell that this filter, and
    // not some other, is still installed.
    stack->PrepareToPush = [&calls](KivoGUI::ViewModel*) { return ++calls > 0; };
    tablet->GetGameObject().Destroy();
    Step();
    // The tablet root may clear only the filter it installed itself. Clearing whatever is there
    // would take away the filter of a root that came after it.
    ASSERT_TRUE(stack->PrepareToPush);
    EXPECT_TRUE(stack->PrepareToPush(nullptr));
    EXPECT_EQ(calls, 1);
    stack->PrepareToPush = nullptr;  // captures a local of this test
}

}  // namespace
