// The legacy board's bus events, showing and presenting, and its dice rows'
// opponent side and per-die helpers.
#include <gtest/gtest.h>

#include "core/config/FeatureGate.h"
#include "core/events/DomainEntityEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/IInviteSentPopup.h"
#include "records/social/FriendRecords.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Counts the board's "OnGameChanged" broadcast.
class GameChangedProbe final : public Engine::Component {
    ENGINE_CLASS(GameChangedProbe, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<GameChangedProbe>& c)
    {
        // The broadcast reaches the probe through this name, so the string has to match the
        // broadcast's own.
        c.Method("OnGameChanged", [](GameChangedProbe& p) { ++p.count; });
    }
    int count = 0;
};

// The flag can be flipped after registration, so one test can check the board both with and
// without a running tutorial.
class LifeCycleTutorial final : public ITutorialState {
public:
    bool IsTutorial() const override { return running; }
    bool running = false;
};

class InvitePopup final : public IInviteSentPopup {
public:
    void Show(const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invited) override { shown.push_back(invited); }
    // Keeps the shared pointers themselves, so a test can check that the popup got the very object
    // given to the board.
    std::vector<std::shared_ptr<Duvevoze::Common::InvitableFriendDto>> shown;
};

// Counts the chat-bubble checks the opponent's row asks for.
class BubbleBoard final : public PVPGameBoardViewModel {
    ENGINE_CLASS(BubbleBoard, PVPGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<BubbleBoard>&) {}
    // Records the argument instead of running the base class's check, so bubbles lists the
    // requests in order.
    void CheckForBubble(bool shown) override { bubbles.push_back(shown); }
    std::vector<bool> bubbles;
};

// Notifications of one view model: "*" for all properties.
struct Notifications {
    // The callback captures this, so an instance must stay where it was built; a copy would still
    // report to the original. Since names is declared before sub, it exists before the
    // subscription starts and is destroyed after it ends.
    explicit Notifications(KivoGUI::ViewModel& vm)
        : sub(vm.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
              // A notification without a property name means that everything may have changed and
              // is stored as "*".
              names.push_back(name ? std::string(*name) : "*");
          }))
    {
    }
    // Matches the stored text exactly, so a "*" entry does not count towards any named property.
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
    Engine::Subscription sub;
};

class LegacyLifeCycleTest : public LegacyBoardTest {
protected:
    ~LegacyLifeCycleTest() override
    {
        // The three instantiations share one function type, so their addresses can be walked in a
        // loop. This clears whatever a test left behind, including the PvP board's registration.
        for (auto* unregister : {&Unregister<ITutorialState>, &Unregister<IInviteSentPopup>,
                                 &Unregister<PVPGameBoardViewModel>})
            unregister();
    }
    template <class T>
    static void Unregister()
    {
        // A test may never have registered the service, or may have unregistered it itself, so its
        // presence is checked first.
        if (CommonServiceFactory::ServiceExists<T>()) CommonServiceFactory::Unregister<T>();
    }
    // A received copy of a game: same record fields, a new object.
    std::shared_ptr<Game> Received(const std::string& id)
    {
        auto copy = MakeGame(Cycle(20), std::vector<int>(13, -1), id);
        return copy;
    }
    // Delivers the game as an entity change. The tests look at the board directly afterwards
    // without stepping a frame, so the board reacts within this call.
    void Receive(std::shared_ptr<Game> game) { Entities<Game>::RaiseEntityChanged(std::move(game)); }
};

TEST_F(LegacyLifeCycleTest, AReceivedGameReplacesTheShownGameOnlyWhenItIsTheSameAndTheBoardIsOnScreen)
{
    Build(Cycle(20));
    const auto shown = board->GetGame();
    struct Case {
        const char* name;
        std::string id;
        bool visible;
        bool transitioningOut;
        bool replaced;
    } cases[] = {
        {"another game", "g2", true, false, false},
        {"hidden board", "g1", false, false, false},
        {"leaving board", "g1", true, true, false},
        {"the shown game", "g1", true, false, true},
    };
    // Three rows each break one condition, a different id, a hidden board or a board on its way
    // out, and the last row breaks none.
    for (const Case& c : cases) {
        // Puts the original object back so that each row starts from the same game.
        board->SetGame(shown);
        board->SetIsVisible(c.visible);
        // The third row leaves the board transitioning out. Without the call in the else branch,
        // the last row would still be refused for that reason.
        if (c.transitioningOut) board->OnWillTransitionOut();
        else board->OnWillTransitionIn();
        auto received = Received(c.id);
        Receive(received);
        // Compares object identity, not ids: the received game is a new object even when its id is
        // also "g1", so a replacement is visible.
        EXPECT_EQ(board->GetGame() == received, c.replaced) << c.name;
        EXPECT_EQ(board->GetGame() == shown, !c.replaced) << c.name;
    }
}

TEST_F(LegacyLifeCycleTest, AReceivedFinishedGameIsAnnounced)
{
    Build(Cycle(20));
    EventLog log;
    auto received = Received("g1");
    // The status is set before the game is raised, because the board reads it while handling the
    // event.
    received->Status = GameStatus::Won;
    Receive(received);
    EXPECT_EQ(log.Count("GameOver"), 1);
    Receive(received);  // once per presentation
    EXPECT_EQ(log.Count("GameOver"), 1);
}

TEST_F(LegacyLifeCycleTest, OnlyAnotherGameBroadcastsOnGameChanged)
{
    Build(Cycle(20));
    // The probe hangs below root, the same object that other tests use to deactivate the board.
    auto& probe = world.CreateObject("Probe", root).AddComponent<GameChangedProbe>();
    board->SetGame(board->GetGame());
    EXPECT_EQ(probe.count, 0) << "the same game again";
    board->SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), "g2"));
    EXPECT_EQ(probe.count, 1);
    // The count stays at 1, so clearing the game sends no broadcast.
    board->SetGame(nullptr);
    EXPECT_EQ(probe.count, 1) << "no game is not another game";
}

TEST_F(LegacyLifeCycleTest, TheBackKeyNeedsTheBoardOnTopAndNoTutorial)
{
    LifeCycleTutorial tutorial;
    CommonServiceFactory::Register<ITutorialState>(tutorial);
    Build(Cycle(20));
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    auto& other = world.CreateObject("Other").AddComponent<TestLegacyBoard>();
    stack.PushWithoutTransition(board);

    // The board is on top of the stack here, so the running tutorial is the one thing that stops
    // the back key.
    tutorial.running = true;
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_EQ(board->navigatedBack, 0) << "the scripted tutorial runs";

    tutorial.running = false;
    // The tutorial is off now and the board is covered, which isolates the second condition.
    stack.PushWithoutTransition(&other);
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_EQ(board->navigatedBack, 0) << "another screen is on top";

    stack.Pop(nullptr);
    // Confirms that the pop has taken effect immediately; otherwise a failure below could come
    // from the stack instead of the key.
    ASSERT_EQ(stack.Current(), board);
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    // A total of exactly 1 also shows that the two earlier key presses were dropped and not saved
    // up for later.
    EXPECT_EQ(board->navigatedBack, 1);
    world.DestroyImmediate(stackObject);
}

TEST_F(LegacyLifeCycleTest, ShowPushesTheBoardOnTheRootViewStack)
{
    Build(Cycle(20));
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    auto& bottom = world.CreateObject("Bottom").AddComponent<TestLegacyBoard>();
    stack.PushWithoutTransition(&bottom);
    // Hidden beforehand, so the visibility checked below has to come from Show.
    board->SetIsVisible(false);
    board->Show(true);
    EXPECT_TRUE(stack.IsViewInStack(board));
    EXPECT_TRUE(board->IsVisible());
    world.DestroyImmediate(stackObject);
}

TEST_F(LegacyLifeCycleTest, AdvertsAndVersionsNotifyTheBoard)
{
    Build(Cycle(20));
    // Starts listening after Build, so notifications from the setup are not counted.
    Notifications seen(*board);
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
    // A change in advert availability refreshes all properties, while a version update names just
    // the one property checked below.
    EXPECT_EQ(seen.Count("*"), 1);
    DomainEvents::Raise(Duvevoze::Client::Services::VersionUpdatedEvent());
    EXPECT_EQ(seen.Count("OpponentNameWithPresence"), 1);

    // The count stays at 1 after this, so an inactive board lets the event pass.
    root->SetActive(false);
    DomainEvents::Raise(AdsAvailabilityChangedEvent());
    EXPECT_EQ(seen.Count("*"), 1) << "an inactive board is not on top";
}

TEST_F(LegacyLifeCycleTest, AFinishedVideoRefreshesTheBoard)
{
    Build(Cycle(20));
    Notifications seen(*board);
    board->WatchVideo();
    EXPECT_EQ(seen.Count("*"), 0) << "no video available: nothing is shown";
    // With a video available, the refresh has already arrived when WatchVideo returns; no step is
    // needed here.
    ads.video = true;
    board->WatchVideo();
    EXPECT_EQ(seen.Count("*"), 1);
}

TEST_F(LegacyLifeCycleTest, APlayedTurnOfAPhantomGameShowsTheInviteSentPopup)
{
    InvitePopup popup;
    CommonServiceFactory::Register<IInviteSentPopup>(popup);
    LifeCycleTutorial tutorial;
    CommonServiceFactory::Register<ITutorialState>(tutorial);
    Build(Cycle(20));
    Me()->State = RecordModel::Make<ClientGameState>();
    auto invited = RecordModel::Make<Duvevoze::Common::InvitableFriendDto>();
    invited->Name = std::string("Ana");

    DomainEvents::Raise(PlayedTurnEvent());
    EXPECT_TRUE(popup.shown.empty()) << "not a phantom game";

    // The field is an optional, so the cast goes to its value type. This gives the game a phantom
    // type without naming one.
    board->GetGame()->PhantomUserType = static_cast<decltype(board->GetGame()->PhantomUserType)::value_type>(1);
    board->GetGame()->PhantomUserId = std::string("fb-1");
    DomainEvents::Raise(PlayedTurnEvent());
    EXPECT_TRUE(popup.shown.empty()) << "nobody was invited";

    // Adverts come with a delay, so time is stepped before counting. The two turns played so far
    // account for two requests, popup or not.
    StepSeconds(2.0f);
    EXPECT_EQ(ads.asked.size(), 2u) << "an advert after each turn";
    // Emptied so that the next advert check concerns the third turn alone.
    ads.asked.clear();

    board->SetInvitableFriend(invited);
    // The running tutorial holds back the advert but not the popup, so both effects can be told
    // apart on a single turn.
    tutorial.running = true;
    DomainEvents::Raise(PlayedTurnEvent());
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0], invited);
    StepSeconds(2.0f);
    EXPECT_TRUE(ads.asked.empty()) << "no advert while the tutorial runs";
}

TEST_F(LegacyLifeCycleTest, ThePanelFollowsTwoTenthsAfterTheDiceAreShown)
{
    Build(Cycle(20));
    // Starts the panel in the other state, so the move to "RollFull" is visible.
    panel->SetState("PlayFull", false);
    board->UpdatePlayerDice();
    // The steps straddle the delay: after 0.1 seconds the panel is unchanged, after 0.25 seconds
    // in total it has followed.
    StepSeconds(0.1f);
    EXPECT_EQ(panel->CurrentState(), "PlayFull");
    StepSeconds(0.15f);
    EXPECT_EQ(panel->CurrentState(), "RollFull");
}

// ---- the opponent's row ----

class OpponentRowTest : public LegacyLifeCycleTest {
protected:
    PlayerRollsViewModel& AddOpponentRow(bool activateOnRolled)
    {
        auto& object = world.CreateObject("OpponentDice", root);
        // Both flags are set while the build scope is still open; it closes when the function
        // returns. A row with _activateOnRolled set is already inactive right after this helper.
        Engine::World::BuildScope scope(world);
        auto& opponentRow = object.AddComponent<PlayerRollsViewModel>();
        opponentRow._isDevicePlayer = false;
        opponentRow._activateOnRolled = activateOnRolled;
        return opponentRow;
    }
    // The board is loaded and stepped before it gets its game. The opponent's row finds it through
    // CommonServiceFactory, which is why unregistering the service changes the row's answers.
    BubbleBoard& AddPvpBoard(const std::string& shownId)
    {
        auto& pvp = world.CreateObject("Pvp").AddComponent<BubbleBoard>();
        pvp.OnLoaded();
        Step();
        pvp.SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), shownId));
        return pvp;
    }
    PlayerRolledEvent OpponentRoll(const std::string& id, std::array<int, 5> faces = {6, 5, 4, 3, 2})
    {
        PlayerRolledEvent e;
        e.IsDevicePlayer = false;
        // A new game object that shares just its id with the one on the board, so the row has to
        // compare ids.
        e.Game = MakeGame({}, std::vector<int>(13, -1), id);
        e.Rolls = faces;
        return e;
    }
};

TEST_F(OpponentRowTest, ARollOfAnotherGameThanThePvpBoardShowsHidesTheRow)
{
    Build(Cycle(20));
    AddPvpBoard("g1");
    auto& opponent = AddOpponentRow(false);
    // The first die is 1 here and 6 in the default roll, so a later look at Rolls shows which roll
    // the row holds.
    opponent.PlayerRolled(OpponentRoll("g1", {1, 2, 3, 4, 5}));
    EXPECT_TRUE(opponent.GetGameObject().ActiveSelf());

    opponent.PlayerRolled(OpponentRoll("g9"));
    EXPECT_FALSE(opponent.GetGameObject().ActiveSelf());
    // The roll for "g9" begins with 6. A remaining 1 shows that the row was hidden before it took
    // over the foreign dice.
    EXPECT_EQ(opponent.Rolls()[0], 1) << "nothing else changes";
}

TEST_F(OpponentRowTest, RowsOfOtherKindsAskTheirOwnBoard)
{
    Build(Cycle(20));
    AddPvpBoard("g1");
    auto& tournament = world.CreateObject("Tournament").AddComponent<TestLegacyBoard>();
    // Takes the tournament slot by hand, so a roll of a tournament game finds this board instead
    // of the PvP one.
    RegisterLegacyBoard(LegacyBoardKind::Tournament, tournament);
    Step();
    tournament.SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), "t1"));
    auto& opponent = AddOpponentRow(false);

    auto roll = OpponentRoll("t1");
    // The tournament id decides which board is asked. The PvP board shows "g1", so asking it about
    // "t1" would have given the opposite answer.
    roll.Game->TournamentId = std::string("cup");
    EXPECT_FALSE(opponent.CheckIsDifferentGame(roll)) << "the tournament board shows it";
    roll.Game->GameId = std::string("t2");
    EXPECT_TRUE(opponent.CheckIsDifferentGame(roll));
    // CheckIsDifferentGame is more than a query: when it answers true it also hides the row.
    EXPECT_FALSE(opponent.GetGameObject().ActiveSelf());

    // Other games go to the PvP board; without one the answer is "not different".
    opponent.GetGameObject().SetActive(true);
    EXPECT_FALSE(opponent.CheckIsDifferentGame(OpponentRoll("g1")));
    Unregister<PVPGameBoardViewModel>();
    EXPECT_FALSE(opponent.CheckIsDifferentGame(OpponentRoll("g9")));
    EXPECT_TRUE(opponent.GetGameObject().ActiveSelf());
    world.DestroyImmediate(tournament.GetGameObject());
    // Destroying the board must empty its slot, or a later lookup would return a board that no
    // longer exists.
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::Tournament), nullptr) << "the slot ends with the board";
}

TEST_F(OpponentRowTest, AHiddenRowComesInOnTheFirstRollAndAsksForTheBubbleFourSecondsLater)
{
    Build(Cycle(20));
    auto& pvp = AddPvpBoard("g1");
    EXPECT_EQ(pvp.bubbles, std::vector<bool>{false}) << "each assignment checks the bubble";
    // Drops the entry made by SetGame, so the list shows just what the row asks for.
    pvp.bubbles.clear();
    auto& opponent = AddOpponentRow(true);
    EXPECT_FALSE(opponent.GetGameObject().ActiveSelf()) << "hidden until the first roll";

    opponent.PlayerRolled(OpponentRoll("g1"));
    StepSeconds(0.1f);
    EXPECT_TRUE(opponent.GetGameObject().ActiveSelf());
    EXPECT_EQ(opponent.Rolls()[0], 6);
    // The steps add up to 3.8 seconds, still short of four; the next one reaches 4.2 seconds and
    // the request has been made.
    StepSeconds(3.7f);
    EXPECT_TRUE(pvp.bubbles.empty());
    StepSeconds(0.4f);
    EXPECT_EQ(pvp.bubbles, std::vector<bool>{true});
}

TEST_F(OpponentRowTest, EnablingTheRowAgainRechecksTheLastOpponentRoll)
{
    Build(Cycle(20));
    auto& pvp = AddPvpBoard("g1");
    auto& opponent = AddOpponentRow(false);
    opponent.PlayerRolled(OpponentRoll("g1"));
    // The row is inactive while the board changes its game, so the mismatch can be noticed only
    // when the row is enabled again.
    opponent.GetGameObject().SetActive(false);
    pvp.SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), "g2"));
    // Enabling compares the remembered roll of "g1" with the board's "g2", and the row switches
    // itself off again within this call.
    opponent.GetGameObject().SetActive(true);
    EXPECT_FALSE(opponent.GetGameObject().ActiveSelf()) << "the board now shows another game";
}

// ---- per-die helpers ----

TEST_F(LegacyLifeCycleTest, TheDieHelpersFollowTheSkipAnimationEvent)
{
    Build(Cycle(20));
    auto& dieObject = world.CreateObject("Die2", root);
    auto& child = world.CreateObject("Face", &dieObject);
    world.CreateObject("Shadow", &dieObject);
    PlayerRollsActivateChildrenWithDelay* stagger = nullptr;
    PlayerRolledReanimateOnEnable* reanimate = nullptr;
    {
        // The die index and the delay are set before this scope closes, so both helpers are
        // configured by then.
        Engine::World::BuildScope scope(world);
        stagger = &dieObject.AddComponent<PlayerRollsActivateChildrenWithDelay>();
        stagger->_dieIndex = 2;
        stagger->delaySeconds = 0.5f;
        reanimate = &dieObject.AddComponent<PlayerRolledReanimateOnEnable>();
    }
    // Longer than the half-second delay, so the first staggered activation is finished before the
    // events begin.
    StepSeconds(0.6f);
    ASSERT_TRUE(child.ActiveSelf());

    PlayerRollsSkipAnimEvent skip;
    skip.GameID = "g1";
    // One entry per die: 0 means the die is free, a face value means it is held. The helper under
    // test looks at index 2, its own die.
    skip.HeldDice = {0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::string gameId;
        int heldFace;
        bool restarts;
    } cases[] = {{"another game", "g9", 0, false}, {"held die", "g1", 4, false}, {"free die of the game", "g1", 0, true}};
    // A restart needs both the right game and a free die; the first two rows each miss one of
    // these.
    for (const Case& c : cases) {
        skip.GameID = c.gameId;
        skip.HeldDice[2] = c.heldFace;
        DomainEvents::Raise(skip);
        // Checked before time is stepped: a restart switches the child off at once, and the delay
        // brings it back below.
        EXPECT_EQ(!child.ActiveSelf(), c.restarts) << c.name;
        StepSeconds(0.6f);
        EXPECT_TRUE(child.ActiveSelf()) << c.name;
    }

    // Game id and held dice still come from the last row, which did restart, so this flag alone
    // makes the difference.
    skip.SkipRollAnimation = true;
    DomainEvents::Raise(skip);
    EXPECT_TRUE(child.ActiveSelf()) << "skipped: no stagger";
    // The event also switches both helpers off, and that state is still in force at the next
    // enable.
    EXPECT_FALSE(stagger->StaggeredActivationEnabled());
    EXPECT_FALSE(reanimate->AnimationEnabled());
    // Off and on again goes through the enabling path. With the stagger disabled the child is
    // active immediately, without the half-second wait.
    dieObject.SetActive(false);
    dieObject.SetActive(true);
    EXPECT_TRUE(child.ActiveSelf()) << "enabled while skipping: all children at once";
}

}  // namespace
}  // namespace GameplayTest
