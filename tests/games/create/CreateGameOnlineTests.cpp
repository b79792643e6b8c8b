// The create-game and user-name search screens' requests against the
// loopback game server: the random game's body before and after the
// find-a-buddy step, double taps, errors and their alerts.
#include "games/lobby/GameCellServices.h"
#include "records/game/GameCreateRequests.h"
#include "tests/games/create/NewGameOnlineFixture.h"

namespace NewGameTests {
namespace {

using Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest;
using Duvevoze::Zidavo::Common::DiceCreateRandomGameRequest;

// The tap itself completes the step, and the request it sends carries both the tutorial mark and
// the bot wish.
TEST_F(NewGameOnlineTest, TheFirstRandomGameIsTheTutorialsAndCompletesTheFindABuddyStepAtOnce) {
    Ready();
    // False installs the experience with the find-a-buddy step still open; true, as in the next
    // test, installs it as already done.
    auto nux = InstallNewUserExperience(false);
    create->PlayWithNewBuddy();
    EXPECT_TRUE(create->IsSearching());
    EXPECT_EQ(nux->completed, 1);  // before any reply
    ASSERT_TRUE(Pump([&] { return !create->IsSearching(); }));
    const auto bodies = Bodies<DiceCreateRandomGameRequest>("games/random");
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_TRUE(bodies[0]);
    // Comparing with a filled optional demands that the field was sent: an absent FembotLust fails
    // here just as a false one does.
    EXPECT_EQ(bodies[0]->FembotLust, std::optional<bool>(true));
    EXPECT_EQ(bodies[0]->IsTutorialGame, std::optional<bool>(true));
}

// The same tap is made once for each preference, and the two recorded bodies are then compared by
// position: the first was sent with bots preferred, the second without.
TEST_F(NewGameOnlineTest, AfterTheFindABuddyStepTheBotWishFollowsThePreference) {
    Ready();
    auto nux = InstallNewUserExperience(true);
    const bool before = AppConfig::PreferBots();
    for (bool preferBots : {true, false}) {
        AppConfig::SetPreferBots(preferBots);
        create->PlayWithNewBuddy();
        // Each round waits for its reply, because a tap made while a search is under way sends
        // nothing and the second preference would never reach the server.
        ASSERT_TRUE(Pump([&] { return !create->IsSearching(); }));
    }
    // Put back before the size check below, so that a failure there cannot leave the preference
    // changed.
    AppConfig::SetPreferBots(before);
    const auto bodies = Bodies<DiceCreateRandomGameRequest>("games/random");
    ASSERT_EQ(bodies.size(), 2u);
    // Here value_or treats an absent field as false, so a request may leave FembotLust out when
    // bots are not preferred.
    EXPECT_EQ(bodies[0]->FembotLust.value_or(false), true);
    EXPECT_EQ(bodies[1]->FembotLust.value_or(false), false);
    for (const auto& body : bodies) EXPECT_FALSE(body->IsTutorialGame.value_or(false));
    // The step was already done, so neither tap completes it again.
    EXPECT_EQ(nux->completed, 0);
}

TEST_F(NewGameOnlineTest, ADoubleTapSendsOneRandomGameRequest) {
    Ready();
    create->PlayWithNewBuddy();
    create->PlayWithNewBuddy();
    ASSERT_TRUE(Pump([&] { return !create->IsSearching(); }));
    // The first reply ends the search, but a wrongly sent second request could still be on its
    // way; the extra time lets it arrive before the count is read.
    PumpFor(0.3);
    EXPECT_EQ(RequestsTo("games/random"), 1u);
}

TEST_F(NewGameOnlineTest, ASecondTapAfterTheReplyOpensItsOwnPopupAndSendsItsOwnRequest) {
    Ready();
    create->PlayWithNewBuddy();
    // The count goes up in the tap itself, with no pump in between, and is back at 0 once the
    // reply has been handled.
    EXPECT_EQ(busy, 1);
    create->PlayWithNewBuddy();  // while the first is under way: no second popup either
    EXPECT_EQ(busy, 1);
    // Waiting for Idle() as well lets the work that follows the reply end before the popup count
    // is read.
    ASSERT_TRUE(Pump([&] { return !create->IsSearching() && Idle(); }));
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(RequestsTo("games/random"), 1u);

    create->PlayWithNewBuddy();
    EXPECT_TRUE(create->IsSearching());
    EXPECT_EQ(busy, 1);
    ASSERT_TRUE(Pump([&] { return !create->IsSearching() && Idle(); }));
    EXPECT_EQ(busy, 0);
    // The server's count runs over the whole test, so 2 means one request for each accepted tap
    // and none for the ignored one.
    EXPECT_EQ(RequestsTo("games/random"), 2u);
}

// The order matters: the error raises the alert first, and the popup and the searching state stay
// until the player has dismissed it.
TEST_F(NewGameOnlineTest, AServerErrorClosesThePopupAndClearsSearchingOnceTheAlertIsDismissed) {
    Ready();
    games.FailNext("games/random", 500);
    create->PlayWithNewBuddy();
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    EXPECT_TRUE(create->IsSearching());
    EXPECT_EQ(busy, 1);
    // Nothing is pumped after the dismissal, so the state and the popup have to be cleared within
    // the dismissal itself.
    Dismiss(0);
    EXPECT_FALSE(create->IsSearching());
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(create->CreatedGame(), nullptr);
}

TEST_F(NewGameOnlineTest, ACreatedGameNoBoardTakesIsKeptAndThePlayerIsTold) {
    Ready();  // no board service in this world
    create->PlayWithNewBuddy();
    ASSERT_TRUE(Pump([&] { return !create->IsSearching(); }));
    ASSERT_NE(create->CreatedGame(), nullptr);
    // No pump runs between the end of the search and this check, so the alert must already be up
    // when searching clears.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Could not open the game");
}

// On the legacy board the game is taken only where the PvP board's screen is:
// with the boards' port alone the game is kept and the player told.
TEST_F(NewGameOnlineTest, OnTheLegacyBoardWithoutItsScreenTheCreatedGameIsKept) {
    struct PortOnly final : ICellLegacyBoards {
        void ShowGame(Board, std::shared_ptr<Game>) override { ++shown; }
        void ShowLocalGame(std::shared_ptr<Game>) override {}
        int shown = 0;
    };
    GamesManager& games = Ready();
    // Set before the tap, so that the created game is offered to the legacy board and not to the
    // default one.
    games.SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);
    auto boards = std::make_shared<PortOnly>();
    // The cast registers the port under its interface type, the type by which the Unregister call
    // below removes it.
    CommonServiceFactory::Register<ICellLegacyBoards>(std::static_pointer_cast<ICellLegacyBoards>(boards));
    create->PlayWithNewBuddy();
    ASSERT_TRUE(Pump([&] { return !create->IsSearching(); }));
    EXPECT_NE(create->CreatedGame(), nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Could not open the game");
    CommonServiceFactory::Unregister<ICellLegacyBoards>();
}

// ---- the user-name search ----

TEST_F(NewGameOnlineTest, UserNameSearchRefusalsAlertAndKeepTheScreenWithTheName) {
    Ready();
    accounts.AddAccount("blocker@example.com", "pw", "Blocker");
    // One row for each refusal. An empty title means that only the alert's arrival is checked, not
    // its wording.
    struct Case {
        std::string name;
        std::optional<int> failure;  // a refusal the server is told to give
        std::string title;
    };
    // The refusals come about in different ways: the player's own name and an unknown name are
    // refused without help, while Blocker has an account and needs the scripted code 5103.
    const std::vector<Case> cases = {
        {*UserService::Instance().User()->Name, std::nullopt, "Unable to Start Game"},
        {"Blocker", 5103, ""},  // the blocked alert names the player
        {"nobody", std::nullopt, "User Not Found"},
    };
    OpenSearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the wait below would end at once on the previous round's alert, and
        // alerts[0] would be the wrong one.
        alerts.clear();
        if (c.failure) games.FailNext("games/pvp", *c.failure);
        search->SetUsernameToSearchFor(c.name);
        search->SearchForBuddy();
        ASSERT_TRUE(search->IsSearching());
        ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
        if (!c.title.empty()) {
            EXPECT_EQ(alerts[0].Title, c.title);
        }
        // Unlike the random game, where searching lasts until the alert is dismissed, the search
        // is over while its alert is still showing.
        EXPECT_FALSE(search->IsSearching());  // any alert clears it
        Dismiss(0);
        // Gives a wrongly started pop of the screen time to show before the stack is checked.
        PumpFor(0.1);
        EXPECT_EQ(stack->Current(), search);
        EXPECT_EQ(search->UsernameToSearchFor(), c.name);
        EXPECT_EQ(search->CreatedGame(), nullptr);
    }
}

// A name of three spaces counts as typed and reaches the server untrimmed; refusing it is left to
// the server's reply.
TEST_F(NewGameOnlineTest, ANameOfBlanksIsSentAsTypedAndADoubleTapSendsOnce) {
    Ready();
    search->SetUsernameToSearchFor("   ");
    EXPECT_TRUE(search->HasUsernameToSearchFor());
    search->SearchForBuddy();
    // This goes through the other entry point, so the single body below shows that both calls
    // share one guard.
    search->CreateGame();  // a second tap while the first is under way
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    const auto bodies = Bodies<DiceCreatePvPGameRequest>("games/pvp");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->OpponentName, std::optional<std::string>("   "));
}

TEST_F(NewGameOnlineTest, ASearchAnsweredWithoutAGameCanBeSentAgain) {
    Ready();
    // Both players exist, so only the scripted empty reply can make the first search end without a
    // game.
    accounts.AddAccount("rival@example.com", "pw", "Rival");
    accounts.AddAccount("second@example.com", "pw", "Second");
    OpenSearch();
    // A success without data: an error for the screen, and no alert.
    server.PushReply("games/pvp", Dice::Testing::ScriptedReply{});
    search->SetUsernameToSearchFor("Rival");
    search->SearchForBuddy();
    search->SearchForBuddy();  // under way: nothing
    ASSERT_TRUE(Pump([&] { return !search->IsSearching() && Idle(); }));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(RequestsTo("games/pvp"), 1u);
    EXPECT_EQ(stack->Current(), search) << "kept for another try";
    EXPECT_EQ(search->UsernameToSearchFor(), "Rival");

    // The second search is the name typed now, not the first one again.
    search->SetUsernameToSearchFor("Second");
    search->SearchForBuddy();
    // The empty reply must have released the guard against double taps, or this second search
    // would be ignored.
    EXPECT_TRUE(search->IsSearching());
    ASSERT_TRUE(Pump([&] { return !search->IsSearching() && Idle(); }));
    EXPECT_EQ(RequestsTo("games/pvp"), 2u);
    const auto bodies = Bodies<DiceCreatePvPGameRequest>("games/pvp");
    // Bodies are listed from the start of the test, so index 0 is still the first search and index
    // 1 the second.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->OpponentName, std::optional<std::string>("Rival"));
    EXPECT_EQ(bodies[1]->OpponentName, std::optional<std::string>("Second"));
    ASSERT_NE(search->CreatedGame(), nullptr) << "the second search found the player";
}

TEST_F(NewGameOnlineTest, AFoundPlayerPopsTheSearchScreenBeforeTheBoardOpens) {
    Ready();
    accounts.AddAccount("rival@example.com", "pw", "Rival");
    OpenSearch();
    search->SetUsernameToSearchFor("Rival");
    search->SearchForBuddy();
    ASSERT_TRUE(Pump([&] { return !search->IsSearching(); }));
    // The end of the search is not the end of the work: the extra time lets the screen change and
    // the attempt to open the board finish.
    PumpFor(0.5);
    // The create screen lies beneath the search screen, so being current again means that the
    // search screen was popped.
    EXPECT_EQ(stack->Current(), create);
    // No board here: the game stays with the screen and the player is told.
    ASSERT_NE(search->CreatedGame(), nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Could not open the game");
}

}  // namespace
}  // namespace NewGameTests
