/*
 * Tests the service that opens boards from a server reply. A request can end in a new board, a
 * refreshed one, a question to a challenged player, or a refusal; the tests tell these apart by
 * the return value, the cache's current board, the fake view and the events caught by EventLog.
 * Confirmed games are remembered in the world's prefs, which is why the fixture brings a world of
 * its own.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/IGameboardView.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace GameplayTest;
using Duvevoze::Common::GameMode;
using Duvevoze::Zidavo::Common::GameGetResponse;

// Plays the screen that shows the board; a test sets the flags to steer what the service meets.
class FakeBoardView final : public IGameboardView {
public:
    FakeBoardView() { CommonServiceFactory::Register<IGameboardView>(*this); }
    ~FakeBoardView() override { CommonServiceFactory::Unregister<IGameboardView>(*this); }
    bool IsTransitioningToNewGame() const override { return transitioning; }
    // Refused calls count too, so shows is the number of attempts.
    bool Show() override { ++shows; return takesBoard; }
    bool IsCurrentRootView() const override { return onTop; }
    bool transitioning = false;
    bool onTop = true;
    bool takesBoard = true;
    int shows = 0;
};

// Members are built from top to bottom and destroyed in reverse, so the world, the user, the games
// manager and the view are there before the service is made and outlive it.
struct ServiceFixture {
    Engine::World world{DiceTests::QuietWorld()};
    SignedInUser user{2};
    RegisteredGamesManager games;
    FakeBoardView view;
    std::shared_ptr<GameboardCache> cache = std::make_shared<GameboardCache>(std::make_shared<GameboardFactory>());
    GameboardService service{cache};

    // User 2 holds the second seat, so player 1 is the one who challenges; the dealt dice are
    // enough for three full rolls.
    static Ptr<GameGetResponse> Reply(const std::string& id, GameStatus status = GameStatus::Playing)
    {
        auto reply = RecordModel::Make<GameGetResponse>();
        reply->Game = Record(id, GameMode::PvP, Player(1, {}), Player(2, Repeat({1, 2, 3, 4, 5}, 3)));
        reply->Game->Status = status;
        return reply;
    }
};

TEST(GameboardService, OpensRefreshesAndRefusesWhileBusy)
{
    ServiceFixture f;
    EventLog log;
    EXPECT_TRUE(f.service.RequestGameboard(ServiceFixture::Reply("g1")));
    Gameboard* first = f.cache->CurrentGameboard();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GameType(), GameType::PvP);
    EXPECT_EQ(f.view.shows, 1);

    // The same game again refreshes the board instead of building another.
    EXPECT_TRUE(f.service.RequestGameboard(ServiceFixture::Reply("g1")));
    EXPECT_EQ(f.cache->CurrentGameboard(), first);
    // Exactly one update: the first opening raised none, the second request raised the refresh.
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::GameDataRefresh});

    f.view.transitioning = true;
    EXPECT_FALSE(f.service.RequestGameboard(ServiceFixture::Reply("g2")));
    EXPECT_EQ(f.cache->CurrentGameboard(), first);

    // A finished game is announced and still opened.
    f.view.transitioning = false;
    auto done = ServiceFixture::Reply("g3");
    done->Game->Outcome = GameOutcome::Won;
    EXPECT_TRUE(f.service.RequestGameboard(done));
    EXPECT_EQ(log.gameOvers.size(), 1u);
    EXPECT_EQ(f.cache->CurrentGameboard()->GameId(), "g3");

    // A new opponent turn that ends the game is announced only while the board is on top.
    f.view.onTop = false;
    // The same finished reply is used twice, so only onTop decides whether it is announced.
    f.service.CheckGameOutcomeOnCurrentGameboard(done);
    EXPECT_EQ(log.gameOvers.size(), 1u);
    f.view.onTop = true;
    f.service.CheckGameOutcomeOnCurrentGameboard(done);
    EXPECT_EQ(log.gameOvers.size(), 2u);

    // Null is a valid argument here: the service still comes up with a local board.
    EXPECT_TRUE(f.service.RequestLocalGameboard(nullptr));
    EXPECT_EQ(f.cache->CurrentGameboard()->GameType(), GameType::Local);

    // A board the screen stack refuses is not reported opened, but a finished
    // game is: it opens on its game-over screen, which the board does not go over.
    f.view.takesBoard = false;
    EXPECT_FALSE(f.service.RequestGameboard(ServiceFixture::Reply("g4")));
    EXPECT_FALSE(f.service.RequestLocalGameboard(nullptr));
    EXPECT_TRUE(f.service.RequestGameboard(done));
    EXPECT_EQ(log.gameOvers.size(), 3u);
}

TEST(GameboardService, ChallengedPlayerConfirmsOncePerGame)
{
    ServiceFixture f;
    EventLog log;
    auto request = ServiceFixture::Reply("challenge", GameStatus::Requested);
    // The request counts as handled although only the question was shown; the board waits for
    // OnAccept.
    EXPECT_TRUE(f.service.RequestGameboard(request));
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_TRUE(log.alerts[0].IsConfirm);
    EXPECT_EQ(log.alerts[0].Message, "P1 has challenged you to a game. Do you accept?");
    EXPECT_EQ(f.cache->CurrentGameboard(), nullptr);
    log.alerts[0].OnAccept();
    // Accepting writes to the very record of the request, so whoever holds that reply sees the
    // change.
    EXPECT_TRUE(request->Game->IsGameAccepted);
    EXPECT_EQ(request->Game->Status, GameStatus::Playing);
    EXPECT_EQ(f.cache->CurrentGameboard()->GameId(), "challenge");
    EXPECT_TRUE(f.service.HasSeenConfirmationForGame("challenge"));

    // The status asks for a confirmation again, so only the remembered id can be the reason for
    // not asking.
    request->Game->Status = GameStatus::Requested;
    EXPECT_FALSE(f.service.GameNeedsConfirmation(*request->Game));
    // The creator of the game is never asked.
    auto own = ServiceFixture::Reply("own", GameStatus::Requested);
    // Swapping puts user 2 in the first seat, the one of the player who made the game.
    std::swap(own->Game->Player1, own->Game->Player2);
    EXPECT_FALSE(f.service.GameNeedsConfirmation(*own->Game));
}

// Declining a challenge remembers the game whatever the server answers, so
// the question is not asked again; a refused or empty answer shows the
// decline error, a declined game is announced as over. No board opens.
TEST(GameboardService, DecliningAChallengeRemembersItAndReportsTheAnswer)
{
    struct Row {
        const char* name;
        bool error;
        bool withGame;
        const char* alertTitle;  // the alert after the answer, or "" for none
        int gameOvers;
    };
    for (const Row& r : {Row{"refused", true, false, "Unable to Decline Game", 0},
                         Row{"empty answer", false, false, "Unable to Decline Game", 0},
                         Row{"declined", false, true, "", 1}}) {
        ServiceFixture f;
        EventLog log;
        const std::string id = std::string("challenge ") + r.name;
        ASSERT_TRUE(f.service.RequestGameboard(ServiceFixture::Reply(id, GameStatus::Requested))) << r.name;
        ASSERT_EQ(log.alerts.size(), 1u) << r.name;
        ASSERT_TRUE(log.alerts[0].OnDismiss) << r.name;
        // Dismissing the question is the way to decline.
        log.alerts[0].OnDismiss();
        // Checked before the answer is delivered: the game is remembered at the moment of
        // declining, not when the server agrees.
        EXPECT_TRUE(f.service.HasSeenConfirmationForGame(id)) << r.name;
        ASSERT_EQ(f.games->declinedGames, std::vector<std::string>{id}) << r.name;
        auto answer = r.withGame ? ServiceFixture::Reply(id, GameStatus::Rejected) : nullptr;
        // The fake holds the callback until here; neither an error nor a game makes the empty
        // answer.
        f.games->pendingDecline(r.error ? ServerError(500) : nullptr, answer);
        if (*r.alertTitle) {
            ASSERT_EQ(log.alerts.size(), 2u) << r.name;
            EXPECT_EQ(log.alerts[1].Title, r.alertTitle) << r.name;
            EXPECT_EQ(log.alerts[1].Message,
                      "We ran into an error while declining the game. Please try again in a moment.")
                << r.name;
        } else {
            EXPECT_EQ(log.alerts.size(), 1u) << r.name;
        }
        EXPECT_EQ(static_cast<int>(log.gameOvers.size()), r.gameOvers) << r.name;
        EXPECT_EQ(f.cache->CurrentGameboard(), nullptr) << r.name;
    }
}

TEST(GameboardService, RemembersTheTenNewestConfirmedGames)
{
    ServiceFixture f;
    f.service.MarkGameShownConfirmation("a");
    // Each id is stored with a comma in front, the first one included.
    EXPECT_EQ(f.world.GetPrefs().GetString(GameboardService::gameIdsShownConfirmationKey), ",a");
    for (int i = 1; i <= 10; ++i) f.service.MarkGameShownConfirmation("g" + std::to_string(i));
    // Eleven ids have been marked and ten are kept, so the oldest, a, drops out while g1 to g10
    // stay.
    EXPECT_FALSE(f.service.HasSeenConfirmationForGame("a"));
    EXPECT_TRUE(f.service.HasSeenConfirmationForGame("g1"));
    f.service.MarkGameShownConfirmation("g11");
    // g10 and g11 are still stored and both begin with g1, so the lookup has to match whole ids,
    // not a part of the text.
    EXPECT_FALSE(f.service.HasSeenConfirmationForGame("g1"));
    EXPECT_TRUE(f.service.HasSeenConfirmationForGame("g2"));
    EXPECT_TRUE(f.service.HasSeenConfirmationForGame("g11"));
}

}  // namespace
