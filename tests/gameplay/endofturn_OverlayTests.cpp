// The end-of-turn overlay: when it comes in after a turn (0.35 s later, once,
// with the promotions or the other games), what closes it, what keeps it
// away, and its two list layouts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEntityEvents.h"
#include "engine/World.h"
#include "gameplay/board/AvatarData.h"
#include "gameplay/board/GameboardEvents.h"
#include "records/game/PlayerDto.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using namespace GameplayTest;
using namespace Zidavo::Client;

// Stands in for the device's screen. Tests flip the orientation while the overlay exists, and the
// overlay's next decision has to follow it.
class Screen final : public IGameplayScreen {
public:
    bool landscape = false;
    bool IsLandscape() const override { return landscape; }
    bool IsLargeScreen() const override { return false; }
};

// The principal screens' registry with a main menu the test chooses.
class TestViews final : public KivoGUI::Views {
    ENGINE_CLASS(TestViews, KivoGUI::Views)
public:
    KivoGUI::ViewModel* mainMenu = nullptr;
    KivoGUI::ViewModel* MainMenu() const override { return mainMenu; }
};

// A view model without content, used as a root view so that the stack has something to push and
// pop.
class TestScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(TestScreen, KivoGUI::ViewModel)
};

// The avatar view of the overlay's slot: the players it was handed.
class RecordingAvatar final : public KivoGUI::ViewModel, public IAvatarView {
    ENGINE_CLASS(RecordingAvatar, KivoGUI::ViewModel)
public:
    // Keeps every call, a null player included, so tests can check how often the overlay handed a
    // player over as well as which one.
    void ShowPlayer(const RecordModel::Ptr<PlayerDto>& player) override { shownPlayers.push_back(player); }
    std::vector<RecordModel::Ptr<PlayerDto>> shownPlayers;
};

class EndOfTurnOverlayTest : public ::testing::Test {
protected:
    // The screen service, the views and a stack with the board above the lobby are in place before
    // the overlay is built. The steps at the end let the first frames pass, so each test begins
    // with an overlay that has started but is not shown.
    EndOfTurnOverlayTest()
    {
        CommonServiceFactory::Register<IGameplayScreen>(screen);
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        views = &world->CreateObject("Views").AddComponent<TestViews>();
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        lobby = &world->CreateObject("Lobby").AddComponent<TestScreen>();
        board = &world->CreateObject("Board").AddComponent<TestScreen>();
        stack->PushWithoutTransition(lobby);
        stack->PushWithoutTransition(board);
        // The builder leaves the avatar's slot to its caller and passes the slot object to this
        // callback. Here it gets the recording view instead of a real avatar.
        auto& root = BuildEndOfTurnOverlay(*world, nullptr, [this](Engine::GameObject& slot) {
            avatar = &slot.AddComponent<RecordingAvatar>();
        });
        overlay = root.GetComponentInChildren<EndOfTurnOverlayPvpViewModel>(true);
        dark = root.GetComponentInChildren<EndOfTurnDarkOverlayViewModel>(true);
        _onShown = DomainEvents::Subscribe<EndOfTurnoverlayShownEvent>(
            [this](const EndOfTurnoverlayShownEvent& e) { shown.push_back(e); });
        Step(0.1f);
    }
    // The subscription goes first, so nothing raised during the teardown is recorded. The world
    // goes next, while the screen service is still registered for the components being destroyed.
    ~EndOfTurnOverlayTest() override
    {
        _onShown = {};
        world.reset();
        CommonServiceFactory::Unregister<IGameplayScreen>();
    }

    // Runs whole frames until the time is reached, so a call may overshoot by about one frame. The
    // tests therefore check at some distance from the 0.35 s limit, such as at 0.3 and 0.4, and
    // not on it.
    void Step(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60) world->Step(1.0f / 60);
    }
    // A game update of `gameId` between Ann (7, on the device) and Bob (9), with `mover` to play.
    void Update(const std::string& gameId, int mover, GameOutcome outcome = GameOutcome::Unknown)
    {
        auto record = Record(gameId, Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {}));
        record->Player1->Name = "Ann";
        record->CurrentPlayerId = mover;
        record->Outcome = outcome;
        GameDataUpdateEvent update;
        update.GameData = Data(record, GameType::PvP);
        // The outcome is set on the event's game data as well as on the record, so both agree
        // whichever of them is read.
        update.GameData->GameOutcome = outcome;
        DomainEvents::Raise(update);
    }
    // The same update as a game received from the server.
    void Receive(const std::string& gameId, int mover, GameOutcome outcome = GameOutcome::Unknown)
    {
        // Goes through an entity event with a Game built from the record. There is no separate
        // game data here, so the outcome can come from the record alone.
        auto record = Record(gameId, Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {}));
        record->Player1->Name = "Ann";
        record->CurrentPlayerId = mover;
        record->Outcome = outcome;
        Entities<Game>::RaiseEntityChanged(std::make_shared<Game>(record.get(), nullptr, nullptr));
    }
    // Reads the object's active flag, which stays set while the overlay is on its way out. Tests
    // that expect it to be gone after a close call Settle first.
    bool Shown() const { return overlay->GetGameObject().ActiveSelf(); }
    // Steps until the overlay's and the background's passages have ended (at most 5 s of game time).
    void Settle()
    {
        for (int frame = 0; frame < 300 && (overlay->IsTransitioning() || dark->IsTransitioning()); ++frame)
            world->Step(1.0f / 60);
    }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    // As a member it exists before the constructor body builds the world, and it is still there
    // when the destructor resets the world.
    RegisteredGamesManager games;
    std::unique_ptr<Engine::World> world;
    TestViews* views = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    TestScreen* lobby = nullptr;
    TestScreen* board = nullptr;
    EndOfTurnOverlayPvpViewModel* overlay = nullptr;
    EndOfTurnDarkOverlayViewModel* dark = nullptr;
    RecordingAvatar* avatar = nullptr;
    std::vector<EndOfTurnoverlayShownEvent> shown;
    Duvevoze::Client::Services::DomainEventSubscription _onShown;
};

TEST_F(EndOfTurnOverlayTest, ComesInAfterTheTurnWithPromotionsAndOneShownEvent)
{
    // The overlay can be found as a service, and it is the very component the builder made.
    EXPECT_EQ(&CommonServiceFactory::GetService<EndOfTurnOverlayPvpViewModel>(), overlay);
    Update("g1", 9);
    // The event is already there before any frame has run: it is raised with the update, not when
    // the overlay becomes visible 0.35 s later.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Action, EndOfTurnAction::PlayPvpTurn);
    // No game is on the player's turn list in this test, so the count is 0.
    EXPECT_EQ(shown[0].NumTurnsWaitingOnMe, 0);
    Step(0.3f);
    EXPECT_FALSE(Shown()) << "0.35 s after the turn";
    Step(0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(dark->GetGameObject().ActiveSelf());
    EXPECT_TRUE(overlay->ShowPromos());
    EXPECT_FALSE(overlay->HasOtherGames());
    EXPECT_EQ(overlay->DevicePlayerName().value_or(""), "Ann");
    // A further second with the overlay showing must not raise the event again.
    Step(1.0f);
    EXPECT_EQ(shown.size(), 1u);
}

// The avatar in the overlay's slot shows the device player of the game just played.
TEST_F(EndOfTurnOverlayTest, TheAvatarShowsTheDevicePlayerEachTimeTheOverlayComesIn)
{
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->shownPlayers.empty()) << "nobody to show before a game";
    Update("g1", 9);
    Step(0.5f);
    Settle();
    ASSERT_TRUE(Shown());
    ASSERT_EQ(avatar->shownPlayers.size(), 1u);
    ASSERT_TRUE(avatar->shownPlayers[0]);
    EXPECT_EQ(avatar->shownPlayers[0]->UserId, 7);
    EXPECT_EQ(avatar->shownPlayers[0]->Name.value_or(""), "Ann");

    Update("g1", 7);  // the device player's turn again: the overlay goes
    Settle();
    ASSERT_FALSE(Shown());
    // A different game, but the device player is again Ann. The avatar is handed her a second time
    // all the same, because it is filled on each appearance and not on a change of player.
    Update("g2", 9);
    Step(0.5f);
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(avatar->shownPlayers.size(), 2u) << "handed again when it comes back";
}

// The cases with g1 just played: an empty list has no other game, g1 alone is the game itself, g2
// alone is another one, and g1 with g2 also counts. Promotions show exactly when there is no other
// game.
TEST_F(EndOfTurnOverlayTest, OneYourTurnGameIsAnotherGameUnlessItIsTheOneJustPlayed)
{
    Update("g1", 9);
    struct Case { std::vector<std::string> games; bool other; };
    for (const Case& c : std::vector<Case>{{{}, false}, {{"g1"}, false}, {{"g2"}, true}, {{"g1", "g2"}, true}}) {
        SCOPED_TRACE(c.games.size());
        // The list changes without a new update, so the overlay has to look at it again on each
        // call and not keep an answer from the time of the turn.
        games->yourTurnGames = c.games;
        EXPECT_EQ(overlay->HasOtherGames(), c.other);
        EXPECT_EQ(overlay->ShowPromos(), !c.other);
        std::vector<std::string> ids;
        for (const auto& game : overlay->YourTurnGames()) ids.push_back(game->GameId.value_or(""));
        EXPECT_EQ(ids, c.games) << "the games list's summaries";
        // Reads the same list by its property name through the type information. It arrives as
        // boxed values, each of which must hold a game summary, in the same order as the ids.
        const auto published =
            overlay->GetType().FindProperty("YourTurnGames")->Get(*overlay).As<std::vector<Engine::Value>>();
        // Checked before the loop, which indexes the published list by the expected count.
        ASSERT_EQ(published.size(), c.games.size());
        for (std::size_t i = 0; i < c.games.size(); ++i)
            EXPECT_EQ(published[i].As<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>()->GameId, c.games[i]);
    }
}

// A row of the overlay's list of games: the game it was handed.
class RecordingNextGame final : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecordingNextGame, KivoGUI::ViewModel)
public:
    // Data that is null or of another type gives an empty id, so a row filled with the wrong thing
    // shows up as "" in the comparison.
    void SetData(const Engine::Value& data) override
    {
        KivoGUI::ViewModel::SetData(data);
        const auto game = data.TryAs<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>().value_or(nullptr);
        gameId = game ? game->GameId.value_or("") : "";
    }
    std::string gameId;
};

// The games waiting for the player are rows of the overlay's own list (the
// lobby's next-game cells), one per game, and a row's tap that closes the
// overlay reaches it from inside.
TEST_F(EndOfTurnOverlayTest, TheGamesWaitingAreRowsOfTheOverlaysListAndARowClosesIt)
{
    // Registered before the overlay comes in, so that the list finds the template when it makes
    // its rows. The recording cell takes the place of the real one.
    world->RegisterTemplate("NextGameCell", [](Engine::GameObject& row) { row.AddComponent<RecordingNextGame>(); });
    // Both games differ from g1, the one just played, so the overlay chooses the games list over
    // the promotions.
    games->yourTurnGames = {"g2", "g3"};
    Update("g1", 9);
    Step(0.5f);
    Settle();
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(overlay->ShowNextGames());
    // A few more frames for the list to have its rows before they are counted.
    Step(0.1f);
    const Engine::GameObject* list = overlay->GetGameObject().Find(std::string("NextGames/") + EndOfTurnNextGameCellsName);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> ids;
    RecordingNextGame* first = nullptr;
    // Children without the recording cell are passed over, so other objects under the list don't
    // disturb the count or the order.
    for (Engine::GameObject* row : list->Children())
        if (auto* cell = row->GetComponent<RecordingNextGame>()) {
            ids.push_back(cell->gameId);
            if (!first) first = cell;
        }
    EXPECT_EQ(ids, (std::vector<std::string>{"g2", "g3"}));
    ASSERT_NE(first, nullptr);
    // The message climbs from the row through its parents, so the row needs no pointer to the
    // overlay. This works only as long as the list stays below the object that answers CloseEOTO.
    first->GetGameObject().SendMessageUpwards("CloseEOTO", {}, Engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(overlay->IsDismissed());
}

TEST_F(EndOfTurnOverlayTest, ThePlayersOwnTurnTheBackgroundAndTheCloseCommandCloseIt)
{
    // Three ways to close: an update that gives the device player the turn, a tap on the dark
    // background, and the overlay's own command. Each must have the same result.
    const std::vector<std::function<void()>> closers = {
        [&] { Update("g1", 7); },
        [&] { dark->OnClick(); },
        [&] { overlay->CloseEOTO(); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        // The same game opens it again in each round, so a close must not stop the overlay from
        // coming in after the next turn.
        Update("g1", 9);
        Step(0.5f);
        Settle();
        ASSERT_TRUE(Shown());
        closers[i]();
        // Dismissed is true at once, while the objects are switched off only after the passages
        // have ended. That is why Settle stands between this check and the next ones.
        EXPECT_TRUE(overlay->IsDismissed());
        Settle();
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(dark->GetGameObject().ActiveSelf());
    }
}

TEST_F(EndOfTurnOverlayTest, AFinishedGameNeverShowsIt)
{
    // Bob is to move, which would bring the overlay in if the game were still running. Three
    // updates in a row must not leave a single delayed appearance behind.
    for (auto outcome : {GameOutcome::Won, GameOutcome::Lost, GameOutcome::Tied}) Update("g1", 9, outcome);
    Step(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(overlay->IsGameOver());
}

TEST_F(EndOfTurnOverlayTest, AReceivedGameIsReadLikeAGameUpdate)
{
    for (auto outcome : {GameOutcome::Won, GameOutcome::Lost, GameOutcome::Tied}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        Receive("g1", 9, outcome);
        EXPECT_TRUE(overlay->IsGameOver()) << "the game's own outcome";
        Step(0.5f);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(shown.empty());
    }
    // The same game without an outcome clears the game-over state. The one shown event must come
    // from this call, as the three finished games raised none.
    Receive("g1", 9);
    EXPECT_FALSE(overlay->IsGameOver());
    ASSERT_EQ(shown.size(), 1u);
    Step(0.5f);
    Settle();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(overlay->DevicePlayerName().value_or(""), "Ann");
    Receive("g1", 7);  // the device player's turn again
    EXPECT_TRUE(overlay->IsDismissed());
    Settle();
    EXPECT_FALSE(Shown());
}

TEST_F(EndOfTurnOverlayTest, ALocalGamesTurnStaysOnTheDevice)
{
    // The mover and the outcome are those that bring the overlay in for g1 elsewhere. The id alone
    // makes the difference here.
    Update("-17", 9);  // pass and play: the other seat is next, on this device
    Step(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(shown.empty());
}

TEST_F(EndOfTurnOverlayTest, TheMainMenuOnTopKeepsItAwayInPortraitOnly)
{
    // The fixture pushed the board last, so the main menu is now the view on top of the stack.
    views->mainMenu = board;
    Update("g1", 9);
    Step(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(shown.empty());
    // Nothing else changes: the same update with the same view on top now brings the overlay in.
    screen->landscape = true;
    Update("g1", 9);
    Step(0.5f);
    EXPECT_TRUE(Shown());
}

TEST_F(EndOfTurnOverlayTest, ALaterUpdateOfAnotherGameOrNavigationWithinTheDelayDecides)
{
    // The first game's overlay would be due at 0.35 s. The second update at 0.2 s replaces it and
    // is due at 0.55 s, so nothing shows at 0.4 s and the overlay is there at 0.6 s.
    Update("g1", 9);
    Step(0.2f);
    Update("g2", 9);
    Step(0.2f);
    EXPECT_FALSE(Shown()) << "the first game's appearance is dropped";
    Step(0.2f);
    EXPECT_TRUE(Shown()) << "the later game's comes in";
    Settle();
    overlay->CloseEOTO();
    Settle();
    ASSERT_FALSE(Shown());

    // Navigation within the delay cancels; in landscape the overlay stays through it.
    screen->landscape = true;
    Update("g1", 9);
    Step(0.1f);
    // The root view changes 0.1 s into the delay. Landscape protects an overlay that is already
    // showing, but not one that is still waiting to come in.
    stack->PushWithoutTransition(lobby);
    Step(0.5f);
    EXPECT_FALSE(Shown());
}

TEST_F(EndOfTurnOverlayTest, APortraitRootViewChangeHidesItAtOnce)
{
    Update("g1", 9);
    Step(0.5f);
    Settle();
    ASSERT_TRUE(Shown());
    // The checks follow without a single frame in between, so both objects must be switched off
    // inside this call.
    stack->PushWithoutTransition(lobby);
    EXPECT_FALSE(Shown()) << "no transition";
    EXPECT_FALSE(dark->GetGameObject().ActiveSelf());
    // Being hidden by navigation is kept apart from being closed by the player, although neither
    // leaves the overlay visible.
    EXPECT_FALSE(overlay->IsDismissed());

    screen->landscape = true;
    Update("g1", 9);
    Step(0.5f);
    ASSERT_TRUE(Shown());
    // Takes off the lobby pushed above, which makes the board the top view again: a root view
    // change like the one that hid the overlay in portrait.
    stack->Pop(nullptr);
    EXPECT_TRUE(Shown()) << "in landscape it stays";
}

TEST_F(EndOfTurnOverlayTest, TheListLayoutTakesOnlyDefinedVersions)
{
    // With g1 just played, g2 counts as another game, so one of the two list layouts has to be
    // chosen.
    games->yourTurnGames = {"g2"};
    Update("g1", 9);
    EXPECT_TRUE(overlay->ShowNextGames());
    EXPECT_FALSE(overlay->ShowNextGameV2());
    overlay->SetEndOfTurnVersion(1);
    EXPECT_FALSE(overlay->ShowNextGames());
    EXPECT_TRUE(overlay->ShowNextGameV2());
    // There is no layout numbered 7, so the number must not be taken over as it stands, and
    // Version() still answers with a named layout.
    overlay->SetEndOfTurnVersion(7);
    EXPECT_EQ(overlay->Version(), EndOfTurnOverlayPvpViewModel::EndOfTurnOverlayVersion::yux);
    overlay->SetEndOfTurnVersion(0);
    EXPECT_TRUE(overlay->ShowNextGames());
}

}  // namespace
