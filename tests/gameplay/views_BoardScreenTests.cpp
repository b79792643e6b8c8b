// The board screen's root, the submit tool, the sub-header, the score tip and the count-up.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "engine/ui/Camera.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/IBoardLessons.h"
#include "engine/ui/Graphic.h"
#include "gameplay/ports/ISubHeaderTreeClimb.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;
using C = RollCategory;

class BoardViewTest : public BoardScreenTest {
protected:
    GameboardViewModel& View() { return Find<GameboardViewModel>(); }
    GameboardSubmitToolViewModel& Tool() { return Find<GameboardSubmitToolViewModel>(); }
    // The opponent has played `turns` turns, the last one into Chance.
    void OpponentPlayed(int turns)
    {
        // Writes into the record made by MakeBoard, so that has to run first. The tests here also
        // call this before BuildScreen, so the turn is there when the scene is built.
        auto last = RecordModel::Make<Duvevoze::Zidavo::Common::LastRollDto>();
        last->Category = C::Chance;
        last->Varo = RecordModel::MakeArray<int32_t>();
        last->Varo->assign({1, 2, 3, 4, 5});
        record->Player2->LastRoll = last;
        record->Player2->State->TurnCount = turns;
    }
};

TEST_F(BoardViewTest, TheBoardRegistersAsTheServicesViewAndLeavesWithItsScene)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IGameboardView>());
    // The service is known by its interface, so the cast is needed to compare it with the view
    // model in the scene.
    EXPECT_EQ(dynamic_cast<GameboardViewModel*>(&CommonServiceFactory::GetService<IGameboardView>()), &View());
    world.DestroyImmediate(*root);
    // Tells the fixture's destructor that the root is gone already.
    root = nullptr;
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<IGameboardView>());
    // The submit tool registers itself as a service too, and has to leave together with the board.
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<GameboardSubmitToolViewModel>());
    // Nothing of the gone board answers events any more.
    Refresh(GameDataUpdateContext::OpenNewGameboard);
}

TEST_F(BoardViewTest, ShowingAHiddenBoardOpensItAndOnTopSwaps)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // Collects the context of each refresh. The list runs through the whole test, so the later
    // check for two entries covers the opening and the swap.
    std::vector<GameDataUpdateContext> refreshes;
    auto on = DomainEvents::Subscribe<E::GameboardRefreshEvent>(
        [&](const E::GameboardRefreshEvent& e) { refreshes.push_back(e.UpdateContext); });
    // Hidden first, to take the short path: with no old board on screen there is nothing to cover,
    // and Show refreshes without waiting for a frame.
    View().SetIsVisible(false);
    View().Show(false);
    EXPECT_TRUE(View().IsVisible());
    EXPECT_EQ(refreshes.size(), 1u) << "a hidden board opens at once";
    EXPECT_FALSE(View().IsTransitioningToNewGame());

    // On top, the board swaps behind a still taken from the main camera.
    Engine::GameObject& cameraObject = world.CreateObject("MainCamera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Engine::UI::Camera>();
    // An unusual viewport, so that the check at the end can tell a restored rectangle from a
    // default one.
    camera.rect = {0.1f, 0.2f, 0.5f, 0.5f};
    const auto screenTarget = Engine::UI::RenderTexture::Active();
    // The second subscription looks at the still from inside the refresh, since by the time the
    // test gets control back after the frame the still has been hidden again.
    auto& swap = Find<GameboardSwapTransitionViewModel>();
    bool stillShownAtRefresh = false;
    auto onRefresh = DomainEvents::Subscribe<E::GameboardRefreshEvent>(
        [&](const auto&) { stillShownAtRefresh = swap.ShouldShowSnapShot(); });
    // The count before the swap, so the test can tell whether the temporary texture was given back
    // whatever else is in use.
    const int temporaries = Engine::UI::RenderTexture::TemporaryCount();
    // The board is visible now, so this call starts a swap. It is still under way when Show
    // returns and completes in the next frame.
    View().Show(false);
    EXPECT_TRUE(View().IsTransitioningToNewGame()) << "other boards are refused meanwhile";
    Step();
    EXPECT_FALSE(View().IsTransitioningToNewGame());
    EXPECT_EQ(refreshes, (std::vector<GameDataUpdateContext>{GameDataUpdateContext::OpenNewGameboard,
                                                             GameDataUpdateContext::OpenNewGameboard}));
    EXPECT_TRUE(stillShownAtRefresh) << "the new board is built behind the still";
    // One picture per swap: the still is taken once and not redrawn every frame.
    EXPECT_EQ(camera.RenderCount(), 1);
    EXPECT_FALSE(swap.ShouldShowSnapShot()) << "hidden when the segue completed";
    EXPECT_EQ(Engine::UI::RenderTexture::TemporaryCount(), temporaries) << "the still went back to the pool";
    // The camera is as it was.
    EXPECT_EQ(camera.targetTexture, nullptr);
    EXPECT_FLOAT_EQ(camera.rect.x, 0.1f);
    EXPECT_FLOAT_EQ(camera.rect.width, 0.5f);
    EXPECT_EQ(Engine::UI::RenderTexture::Active(), screenTarget);
}

// Reports a large landscape screen, which changes both the camera the still comes from and what
// showing the same game again does.
class LandscapeScreen final : public IGameplayScreen {
public:
    bool IsLandscape() const override { return true; }
    bool IsLargeScreen() const override { return true; }
};

TEST_F(BoardViewTest, InLandscapeTheSameGameOnlyRefreshesAndTheStillComesFromTheRightCamera)
{
    auto screen = std::make_shared<LandscapeScreen>();
    // Registered before the scene is built, so the board is in landscape from its first frame.
    CommonServiceFactory::Register<IGameplayScreen>(screen);
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // There is no main camera in this world, so the still can only come from this one.
    auto& right = world.CreateObject("RightCamera").AddComponent<Engine::UI::Camera>();
    std::vector<GameDataUpdateContext> refreshes;
    auto on = DomainEvents::Subscribe<E::GameboardRefreshEvent>(
        [&](const E::GameboardRefreshEvent& e) { refreshes.push_back(e.UpdateContext); });
    View().Show(false);
    Step();
    EXPECT_EQ(right.RenderCount(), 1);
    // The same game a second time: the context changes from opening a board to refreshing its
    // data, and the camera's count stays at 1.
    View().Show(false);
    Step();
    EXPECT_EQ(refreshes, (std::vector<GameDataUpdateContext>{GameDataUpdateContext::OpenNewGameboard,
                                                             GameDataUpdateContext::GameDataRefresh}));
    EXPECT_EQ(right.RenderCount(), 1) << "the same game is not swapped again";
    // The fixture does not know this port, so the test removes it itself.
    CommonServiceFactory::Unregister<IGameplayScreen>();
}

TEST_F(BoardViewTest, AReplayedOpponentTurnIsNotReplayedAgainAndIsForgottenAtGameOver)
{
    MakeBoard(GameType::PvP, Dealt);
    OpponentPlayed(3);
    BuildScreen();
    int replays = 0;
    auto on = DomainEvents::Subscribe<E::BeginOpponentRollAnimationEvent>([&](const auto&) { ++replays; });
    // The opponent's last turn is number 3 and none has been shown yet, so the first refresh
    // replays it.
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_EQ(replays, 1);
    // The turn is noted as shown, under the game's id, when the animation ends.
    DomainEvents::Raise(E::OpponentDiceAnimationEndedEvent());
    EXPECT_EQ(View().OpponentTurnShown("g1"), 3);
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_EQ(replays, 1) << "turn 3 was replayed already";

    // Game over drops the entry for the game, and a game without an entry reads as turn 0.
    DomainEvents::Raise(GameOverEvent(record, nullptr, nullptr));
    EXPECT_EQ(View().OpponentTurnShown("g1"), 0);
}

TEST_F(BoardViewTest, LocalGamesNeverReplayTheOpponent)
{
    MakeBoard(GameType::Local, Dealt);
    // The record holds an opponent turn that a player-versus-player game would replay, so it is
    // the game type that keeps the replay away.
    OpponentPlayed(3);
    BuildScreen();
    int replays = 0;
    auto on = DomainEvents::Subscribe<E::BeginOpponentRollAnimationEvent>([&](const auto&) { ++replays; });
    Refresh(GameDataUpdateContext::TurnSubmitted);
    EXPECT_EQ(replays, 0);
}

// The advert waits out the submission (at most 3 s), then 1.35 s, and asks
// with the device player's own turn count.
TEST_F(BoardViewTest, TheAdvertIsDeferredAndSkippedInLocalGames)
{
    MakeBoard(GameType::Local, Dealt);
    BuildScreen();
    DomainEvents::Raise(PlayedTurnEvent());
    // Longer than the longest wait of 3 + 1.35 = 4.35 s, so an advert check that was merely late
    // would have happened by now.
    StepSeconds(5);
    EXPECT_EQ(View().AdvertChecks(), 0);
    Board().Dispose();

    MakeBoard(GameType::PvP, Dealt);
    // Different turn counts for the two players, so the recorded question shows whose count was
    // used.
    record->Player1->State->TurnCount = 4;
    record->Player2->State->TurnCount = 9;
    // The submission stays open throughout, so the wait runs to its 3 s cap instead of ending with
    // the submission.
    submitter->submitting = true;
    DomainEvents::Raise(PlayedTurnEvent());
    // That is 4.25 s, or 255 frames, just short of 4.35 s. The 12 frames added below bring it to
    // 4.45 s, just past it.
    StepSeconds(3.0f + 1.35f - 0.1f);
    EXPECT_EQ(View().AdvertChecks(), 0) << "still waiting";
    StepSeconds(0.2f);
    EXPECT_EQ(View().AdvertChecks(), 1);
    EXPECT_EQ(ads->asked, std::vector<std::string>{"ctx2@4"});
    EXPECT_EQ(ads->interstitials, 1);

    // While the player is in the tutorial no turn starts an advert.
    class InTutorial final : public ITutorialState {
    public:
        bool IsTutorial() const override { return true; }
    };
    auto tutorial = std::make_shared<InTutorial>();
    CommonServiceFactory::Register<ITutorialState>(tutorial);
    // With no submission open, nothing holds the advert back for long, so five seconds are ample
    // for it to appear if the tutorial did not stop it.
    submitter->submitting = false;
    DomainEvents::Raise(PlayedTurnEvent());
    StepSeconds(5);
    // Removed after the wait and not before, so the tutorial holds for the whole time in which the
    // check could run.
    CommonServiceFactory::Unregister<ITutorialState>();
    EXPECT_EQ(View().AdvertChecks(), 1);
    EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(BoardViewTest, TheBackKeyWithTheTipOpenGoesBackAndHidesTheTip)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // The dice must have been rolled for the click on Fours to select a category as the pending
    // score.
    board.TryToRoll(true);
    Cell(C::Fours).OnScoreCellClick();
    ASSERT_TRUE(View().IsScoreTipDisplayed());
    int backs = 0;
    auto on = DomainEvents::Subscribe<E::NavigateBackEvent>([&](const auto&) { ++backs; });
    // One key press has three effects: it announces the way back, hides the tip and clears the
    // category selected in the board model.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(View().IsScoreTipDisplayed());
    EXPECT_FALSE(Tool().ShowTip);
    EXPECT_FALSE(board.SelectedRollCategory()) << "hiding the tool clears the pending score";
}

TEST_F(BoardViewTest, TheIntroShowsOnTheFirstVisitOnly)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    EXPECT_TRUE(View().ShowGameboardIntroOverlay());
    // The visit is written to the preferences when the segue completes. The overlay already on
    // screen is not affected and stays until the player dismisses it.
    View().HandleSegueComplete();
    EXPECT_EQ(world.GetPrefs().GetInt(GameboardViewModel::VisitedPreference), 1);
    Find<GameboardIntroOverlay>().DismissOverlay();
    EXPECT_FALSE(View().ShowGameboardIntroOverlay());
}

// A tournament's and a sit-and-go's board ask for their first-time lessons
// once on screen; no other board does, nor a board that is not active.
TEST_F(BoardViewTest, ACompetitionBoardAsksForItsLessonsOnceOnScreen)
{
    class Lessons final : public IBoardLessons {
    public:
        // Records what was asked for, so the order and number of requests can be compared with the
        // case's list.
        void CheckBoardLessons(Trigger trigger) override { asked.push_back(trigger); }
        std::vector<Trigger> asked;
    };
    using T = IBoardLessons::Trigger;
    struct Case {
        GameType type;
        bool active;
        std::vector<T> asked;
    };
    // The first three rows differ by game type. The fourth repeats the tournament with an inactive
    // board, so the missing request can only come from that.
    for (const Case& c : {Case{GameType::Tournament, true, {T::TournamentGameboard}},
                          Case{GameType::FastPlay, true, {T::SitNGoGameboard}}, Case{GameType::PvP, true, {}},
                          Case{GameType::Tournament, false, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new recorder for each row, so requests from an earlier board cannot count for a later
        // one.
        auto lessons = std::make_shared<Lessons>();
        CommonServiceFactory::Register<IBoardLessons>(lessons);
        MakeBoard(c.type, Dealt);
        // The scene is built on the first pass alone. Later passes put another model in the cache
        // and the same view reads it.
        if (!root) BuildScreen();
        // Set before the segue completes, because that call is where the board decides whether to
        // ask.
        View().GetGameObject().SetActive(c.active);
        View().HandleSegueComplete();
        CommonServiceFactory::Unregister<IBoardLessons>();
        EXPECT_EQ(lessons->asked, c.asked);
        // Made active again for the next row, since all of them share this view.
        View().GetGameObject().SetActive(true);
    }
}

// A views registry whose main menu is the one a test gives it.
class BackViews final : public KivoGUI::Views {
    ENGINE_CLASS(BackViews, KivoGUI::Views)
public:
    KivoGUI::ViewModel* mainMenu = nullptr;
    KivoGUI::ViewModel* MainMenu() const override { return mainMenu; }
};

class BackScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(BackScreen, KivoGUI::ViewModel)
};

// Back from a tree-climb board is the tree-climb lobby, put behind the board
// when the game was opened from elsewhere; back from any other board is the
// main menu, announced to the board's parts.
TEST_F(BoardViewTest, BackGoesToTheTreeClimbLobbyForATreeClimbGameElseToTheMainMenu)
{
    // Each row names the screen expected on top after going back and how many times the way back
    // is announced to the board's parts.
    struct Case {
        GameType type;
        bool lobbyInStack;
        const char* current;
        int backEvents;
    };
    for (const Case& c : {Case{GameType::TreeClimb, false, "lobby", 0}, Case{GameType::TreeClimb, true, "lobby", 0},
                          Case{GameType::PvP, false, "menu", 1}}) {
        SCOPED_TRACE(std::string(c.current) + (c.lobbyInStack ? " in the stack" : ""));
        MakeBoard(c.type, Dealt);
        if (!root) BuildScreen();
        // The registry, the stack and the screens are made anew in each pass, so the stack holds
        // nothing from the row before.
        auto& views = world.CreateObject("Views").AddComponent<BackViews>();
        auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto& menu = world.CreateObject("Menu").AddComponent<BackScreen>();
        auto& lobby = world.CreateObject("Lobby").AddComponent<BackScreen>();
        views.mainMenu = &menu;
        views.SetNamed(GameboardViewModel::TreeClimbLobbyViewName, &lobby);
        // The stack is filled from the bottom: the menu, then the lobby if the row has it, then
        // the board. In the first row it holds just the menu and the board, and going back must
        // still end at the lobby.
        stack.PushWithoutTransition(&menu);
        if (c.lobbyInStack) stack.PushWithoutTransition(&lobby);
        stack.PushWithoutTransition(&View());
        int backs = 0;
        auto on = DomainEvents::Subscribe<E::NavigateBackEvent>([&](const auto&) { ++backs; });
        // For a tree-climb game the lobby becomes current and no back event is raised. Other games
        // return to the menu and raise one event.
        View().NavigateBack();
        EXPECT_EQ(stack.Current(), std::string(c.current) == "lobby" ? static_cast<KivoGUI::ViewModel*>(&lobby) : &menu);
        EXPECT_EQ(stack.IsViewInStack(&menu), true) << "the main menu stays at the bottom";
        EXPECT_EQ(backs, c.backEvents);
        // These are not part of the board's root and have to be removed by hand. The frame stepped
        // afterwards lets the destruction take effect before the next pass creates objects of the
        // same names.
        for (Engine::GameObject* object : {&views.GetGameObject(), &stack.GetGameObject(), &menu.GetGameObject(),
                                           &lobby.GetGameObject()})
            object->Destroy();
        Step();
    }
}

TEST_F(BoardViewTest, ABoardTheStackRefusesStaysHiddenAndShowSaysSo)
{
    struct Case {
        const char* name;
        bool stackRefuses;
        bool shown;
    };
    for (const Case& c : {Case{"the stack takes it", false, true}, Case{"a screen on top refuses it", true, false}}) {
        SCOPED_TRACE(c.name);
        MakeBoard(GameType::PvP, Dealt);
        if (!root) BuildScreen();
        auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto& menu = world.CreateObject("Menu").AddComponent<BackScreen>();
        stack.PushWithoutTransition(&menu);
        // Installed after the menu has been pushed, so it is the board's push that it can refuse.
        // It refers to the row of the current pass, and the stack is destroyed before the pass
        // ends.
        stack.PrepareToPush = [&c](KivoGUI::ViewModel*) { return !c.stackRefuses; };
        // The board has to start hidden, so that being visible afterwards is the work of Show.
        View().SetIsVisible(false);
        // Three things must agree: what Show returns, whether the stack holds the board, and
        // whether the board is visible. In the refused row all three are false.
        EXPECT_EQ(View().Show(false), c.shown);
        EXPECT_EQ(stack.IsViewInStack(&View()), c.shown);
        EXPECT_EQ(View().IsVisible(), c.shown) << "a refused board is not left visible outside the stack";
        stack.Pop(&menu);
        stack.GetGameObject().Destroy();
        menu.GetGameObject().Destroy();
        Step();
    }
}

TEST_F(BoardViewTest, TheTipMessageTakesTheFirstReasonThatHolds)
{
    // Every category is open but Chance, which already holds 20 points.
    std::vector<int> card(13, -1);
    card[static_cast<int>(C::Chance)] = 20;
    Gameboard& board = MakeBoard(GameType::PvP, Dealt, card);
    BuildScreen();
    Cell(C::Chance).OnScoreCellClick();
    EXPECT_EQ(Tool().MessageText(), "*Combination committed!");
    // A category that is already scored offers no submit button. An open one, as the next click
    // shows, keeps the button but disables it while the dice are unrolled.
    EXPECT_FALSE(Tool().ShowSubmit);
    Cell(C::Ones).OnScoreCellClick();
    EXPECT_EQ(Tool().MessageText(), "*Roll your dice first");
    EXPECT_TRUE(Tool().ShowSubmit);
    EXPECT_FALSE(Tool().EnableSubmit());
    board.TryToRoll(true);
    // Clicked again after the roll: the reason has gone, so the message is empty and the button
    // works.
    Cell(C::Ones).OnScoreCellClick();
    EXPECT_EQ(Tool().MessageText(), "");
    EXPECT_TRUE(Tool().EnableSubmit());
    // The message follows the turn without another click, so it is worked out when it is read.
    data->CurrentPlayerId = 2;
    EXPECT_EQ(Tool().MessageText(), "*Opponent's turn");
    // Two reasons hold now, the used category and the opponent's turn, and the used category wins.
    Cell(C::Chance).OnScoreCellClick();
    EXPECT_EQ(Tool().MessageText(), "*Combination committed!") << "even on the opponent's turn";
}

TEST_F(BoardViewTest, TheTipsSwitchHidesTheCategoryBlockOnly)
{
    // Switched off before the scene is built. The event below then announces the change by the
    // preference's name.
    world.GetPrefs().SetInt(GameboardSubmitToolViewModel::ScoreTipsPreference, 0);
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    E::PlayerPrefChangedEvent changed;
    changed.PreferenceChanged = GameboardSubmitToolViewModel::ScoreTipsPreference;
    DomainEvents::Raise(changed);
    Cell(C::Ones).OnScoreCellClick();
    // Only the details about the category go. The submit part stays, and its message still gives
    // the reason.
    EXPECT_FALSE(Tool().ShowDetails);
    EXPECT_TRUE(Tool().ShowSubmit);
    EXPECT_EQ(Tool().MessageText(), "*Roll your dice first");
}

TEST_F(BoardViewTest, TheTipAnchorSitsAboveOrBelowTheCell)
{
    const Engine::UI::Vec3 at{10, 100, 0};
    // With the cell at y 100 and a height of 50, an arrow at the bottom gives 100 + 0.2 * 50 =
    // 110, and an arrow at the top gives 100 - 0.4 * 50 = 80. The two offsets are not the same
    // size.
    EXPECT_FLOAT_EQ(GameboardSubmitToolViewModel::TipAnchor(at, 50, ArrowLocation::Bottom).y, 110.0f);
    EXPECT_FLOAT_EQ(GameboardSubmitToolViewModel::TipAnchor(at, 50, ArrowLocation::Top).y, 80.0f);

    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    std::vector<E::ScoreTipsDisplayedEvent> shown;
    auto on = DomainEvents::Subscribe<E::ScoreTipsDisplayedEvent>([&](const auto& e) { shown.push_back(e); });
    Cell(C::Chance).OnScoreCellClick();  // a bottom row: the arrow at the bottom, the tip above
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].DisplayAboveTarget);
    const auto* target = Cell(C::Chance).DevicePlayerScoreTarget();
    ASSERT_NE(target, nullptr) << "the score text told its cell where it is";
    // The same upward offset of a fifth of the height, now taken from the real position and size
    // of the score text.
    EXPECT_FLOAT_EQ(shown[0].TargetPosition.y, target->GetGameObject().GetTransform().Position().y + 0.2f * target->Size().y);
}

TEST_F(BoardViewTest, ACellWithoutATargetOpensItsTipWithoutPlacingIt)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // Takes away the position that the score text gave its cell, leaving the tool with nothing to
    // place the tip against.
    Cell(C::Ones).SetDevicePlayerScoreLocation(nullptr);
    int placed = 0;
    auto on = DomainEvents::Subscribe<E::ScoreTipsDisplayedEvent>([&](const auto&) { ++placed; });
    Cell(C::Ones).OnScoreCellClick();
    // The tip opens all the same. What is left out is the event that would move it.
    EXPECT_TRUE(Tool().ShowTip);
    EXPECT_EQ(placed, 0);
}

TEST_F(BoardViewTest, TheTipIsPlacedByAlignmentAndPivot)
{
    struct Case {
        bool above, solo;
        ScoreTip::Alignment alignment;
        Engine::Vec2 pivot;
    };
    // Two independent choices: above or below the target sets lower or upper alignment and a pivot
    // y of 0 or 1, while solo or not sets right or centre and a pivot x of 0.85 or 0.5.
    const Case cases[] = {{true, true, ScoreTip::Alignment::LowerRight, {0.85f, 0}},
                          {true, false, ScoreTip::Alignment::LowerCenter, {0.5f, 0}},
                          {false, true, ScoreTip::Alignment::UpperRight, {0.85f, 1}},
                          {false, false, ScoreTip::Alignment::UpperCenter, {0.5f, 1}}};
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    auto& tip = Find<ScoreTip>();
    float y = 1;
    for (const Case& c : cases) {
        E::ScoreTipsDisplayedEvent evt;
        evt.DisplayAboveTarget = c.above;
        evt.IsSoloGameMode = c.solo;
        // A new height in every pass, since the tip ignores an event that repeats its last
        // position. The four passes use y 1 to 4 and leave the variable at 5.
        evt.TargetPosition = {0, y++, 0};
        DomainEvents::Raise(evt);
        EXPECT_EQ(tip.ChildAlignment(), c.alignment);
        EXPECT_FLOAT_EQ(tip.Pivot().x, c.pivot.x);
        EXPECT_FLOAT_EQ(tip.Pivot().y, c.pivot.y);
    }
    // The same position again changes nothing, whatever else differs.
    const int placements = tip.Placements();
    E::ScoreTipsDisplayedEvent same;
    // That is 5 - 1 = 4, the position used last. The event asks for a tip above the target, which
    // would change the alignment if it were not ignored.
    same.TargetPosition = {0, y - 1, 0};
    same.DisplayAboveTarget = true;
    DomainEvents::Raise(same);
    EXPECT_EQ(tip.Placements(), placements);
    EXPECT_EQ(tip.ChildAlignment(), ScoreTip::Alignment::UpperCenter);
}

TEST_F(BoardViewTest, TheSubHeaderByGameAndTurn)
{
    // Each row gives a turn state and the one header expected for it, by name and by background
    // key.
    struct Case {
        const char* name;
        GameType type;
        bool playerTurn;
        int rolls;
        const char* shown;
        const char* colour;
    };
    const Case cases[] = {
        {"pvp, player's turn", GameType::PvP, true, 0, "default", GameboardSubHeaderViewModel::DefaultSubheaderColor},
        {"pvp, opponent's turn", GameType::PvP, false, 0, "opponent", GameboardSubHeaderViewModel::OpponentSubheaderColor},
        {"pvp, bonus roll due", GameType::PvP, true, 3, "inventory", GameboardSubHeaderViewModel::InventorySubheaderColor},
        {"tournament", GameType::Tournament, true, 0, "tournament", GameboardSubHeaderViewModel::DefaultSubheaderColor},
        {"tournament, not to move", GameType::Tournament, false, 0, "tournament",
         GameboardSubHeaderViewModel::DefaultSubheaderColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gameboard& board = MakeBoard(c.type, Dealt);
        if (!root) BuildScreen();
        // Rolled before the turn is set below, while the device player is to move. Three rolls use
        // up the turn's ordinary ones, which is when the header turns to the inventory.
        for (int i = 0; i < c.rolls; ++i) board.TryToRoll(true);
        data->CurrentPlayerId = c.playerTurn ? 1 : 2;
        auto& header = Find<GameboardSubHeaderViewModel>();
        // Reduces the header's separate flags to one name. The default is what remains when none
        // of the others is set, and the check below makes sure that the header's own default flag
        // says the same.
        const std::string shown = header.ShowOpponentTurn()     ? "opponent"
                                  : header.ShowInventory()      ? "inventory"
                                  : header.ShowTournamentName() ? "tournament"
                                                                : "default";
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(header.ShowDefault(), shown == "default");
        EXPECT_EQ(header.SubheaderBackgroundKey(), c.colour);
        // The next pass replaces this model under the same scene, so it is disposed of first.
        board.Dispose();
    }
}

// A tree-climb game shows the event's header image with no name, or without
// an image the current tree's name; without the tree climb, neither.
TEST_F(BoardViewTest, ATreeClimbSubHeaderShowsTheEventsImageOrTheTreesName)
{
    // A tree climb with a changeable image and a fixed tree name.
    class TreeClimb final : public ISubHeaderTreeClimb {
    public:
        SpritePtr image;
        SpritePtr LobbyHeaderImage() const override { return image; }
        std::string CurrentTreeName() const override { return "Oak"; }
    };
    auto treeClimb = std::make_shared<TreeClimb>();
    struct Case { const char* name; bool registered; bool image; std::string treeName; bool shownImage; };
    // In the first row the tree has a name, but the image is there too and the name must come out
    // empty. In the last row no service is registered, so there is neither.
    for (const Case& c : {Case{"an image", true, true, "", true}, Case{"no image", true, false, "Oak", false},
                          Case{"no tree climb", false, false, "", false}}) {
        SCOPED_TRACE(c.name);
        treeClimb->image = c.image ? PlaceholderSprite("TreeHeader") : nullptr;
        // Registered before the scene is built on the first pass and removed at the end of each,
        // so the last row really runs without the service.
        if (c.registered) CommonServiceFactory::Register<ISubHeaderTreeClimb>(treeClimb);
        Gameboard& board = MakeBoard(GameType::TreeClimb, Dealt);
        if (!root) BuildScreen();
        auto& header = Find<GameboardSubHeaderViewModel>();
        // This follows from the game type alone, and so holds in the row without a tree-climb
        // service as well.
        EXPECT_TRUE(header.IsTreeClimb());
        EXPECT_EQ(header.TournamentName(), c.treeName);
        EXPECT_EQ(header.TreeClimbImage() != nullptr, c.shownImage);
        board.Dispose();
        if (c.registered) CommonServiceFactory::Unregister<ISubHeaderTreeClimb>();
    }
}

// A second change during a count-up restarts from the value reached so far.
TEST_F(BoardViewTest, TheCountUpRestartsFromWhereItIs)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    TweeningIntOverText* counter = nullptr;
    // Each player has an animator with a counter on the same object. The flag tells which one
    // belongs to the device player.
    for (auto* animator : root->GetComponentsInChildren<ScoreAnimator>(true))
        if (animator->_isDevicePlayer) counter = animator->GetGameObject().GetComponent<TweeningIntOverText>();
    ASSERT_NE(counter, nullptr);
    // A set length, so that 0.5 s falls in the middle of the count and 1.2 s after its end.
    counter->SetDuration(1.0f);
    DomainEvents::Raise(E::ScoreChangedEvent(true, 100, true));
    StepSeconds(0.5f);
    const int midway = counter->CurrentValue();
    // Strictly between the two ends, which proves that the count is running and has not jumped to
    // its target.
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // Raised while the first count is still under way. The target changes at once, and the new
    // count has its own full second, so it is checked 1.2 s later.
    DomainEvents::Raise(E::ScoreChangedEvent(true, 200, true));
    EXPECT_EQ(counter->TargetValue(), 200);
    StepSeconds(1.2f);
    EXPECT_EQ(counter->CurrentValue(), 200);

    // The opponent's change reaches only the opponent's counter; opening a board ends a count at once.
    DomainEvents::Raise(E::ScoreChangedEvent(false, 50, true));
    // The event for the other player must leave this counter's target at 200 and not set it to 50.
    EXPECT_EQ(counter->TargetValue(), 200);
    int resets = 0;
    auto on = DomainEvents::Subscribe<E::ResetPlayersScoresEvent>([&](const auto&) { ++resets; });
    Refresh(GameDataUpdateContext::OpenNewGameboard);
    EXPECT_EQ(resets, 2) << "one per animator on the board";
}

}  // namespace

namespace {

using namespace GameplayTest;

// Counts the message a closing view sends up.
class ClosedReceiver : public Engine::Component {
    ENGINE_CLASS(ClosedReceiver, Engine::Component)
public:
    // Ties the message name "IntroClosed" to the method. The view under test has to send exactly
    // this name, or the count stays at zero.
    static void Describe(Engine::ClassBuilder<ClosedReceiver>& c) { c.Method("IntroClosed", &ClosedReceiver::Closed); }
    void Closed() { ++count; }
    int count = 0;
};

TEST_F(BoardScreenTest, TransitionOutLaterClosesAnActiveViewAfterItsDelay)
{
    Engine::GameObject* parent = nullptr;
    Engine::GameObject* view = nullptr;
    {
        // The objects are put together inside the scope, so the delay and the message are set
        // before it closes and the first frame runs.
        Engine::World::BuildScope scope(world);
        parent = &world.CreateObject("Parent");
        view = &world.CreateObject("View", parent);
        view->AddComponent<KivoGUI::ViewModel>();
        auto& later = view->AddComponent<TransitionOutLater>();
        later.delaySeconds = 2.0f;
        later.raiseMessageOnOut = "IntroClosed";
    }
    // Placed on the parent and not on the view, so the message is received only if it travels
    // upwards.
    auto& receiver = parent->AddComponent<ClosedReceiver>();
    int outs = 0;
    auto on = view->GetComponent<KivoGUI::ViewModel>()->WillTransitionOut.Connect([&] { ++outs; });
    // 114 frames, just under the delay of 2 s. The next 12 bring it to 2.1 s, when the view closes
    // once and sends its message once.
    StepSeconds(1.9f);
    EXPECT_EQ(receiver.count, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(receiver.count, 1);

    // Inactive when the delay would end: not closed, nothing sent.
    view->SetActive(true);
    // Switched off after 1 s of the 2 s, then left for 3 s. A delay that kept running on an
    // inactive view would have ended in that time and raised the count to 2.
    StepSeconds(1.0f);
    view->SetActive(false);
    StepSeconds(3.0f);
    EXPECT_EQ(receiver.count, 1);
    // These objects hang outside the board's root, which this test never builds, so the fixture's
    // destructor would not destroy them one by one.
    world.DestroyImmediate(*parent);
}

}  // namespace
