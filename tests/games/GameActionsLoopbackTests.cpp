// The player's actions on server games over the loopback server: turns,
// creations with their alerts, rematch and download, hiding, nudging, both
// triple replays and forfeits (a local game's on this device), with the
// recorded requests, and the daily achievements' toasts.
#include "tests/games/GamesOnlineFixture.h"
#include <set>

#include "games/events/GameActionEvents.h"
#include "games/events/GameEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"
#include "records/game/DoOverRecords.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/competition/WageringRecords.h"
#include "services/serialization/Errors.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/progress/AchievementRecords.h"
#include "records/rewards/RewardRecords.h"
#include "devserver/FakeCodec.h"

namespace GamesTests {
namespace {

using Duvevoze::Common::Errors;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Zidavo::Client::Game;
using ErrorPtr = Zidavo::Client::IGamesManager::ErrorPtr;

// Shared helpers for driving the games manager against the loopback server: Ready() signs in and
// starts recording events, Create() and PlayTurn() turn callback calls into return values by
// pumping until they answer. Alerts are recorded rather than shown, so a test answers them by
// calling their OnAccept or OnDismiss.
class GameActionsTest : public GamesOnlineTest {
public:
    // In order of arrival, so back() is the latest alert.
    std::vector<KivoGUI::AlertEvent> alerts;
    // Held as a member because its handler writes to this fixture through `this`.
    Duvevoze::Client::Services::DomainEventSubscription onAlert;
    int started = 0;
    Duvevoze::Client::Services::DomainEventSubscription onStarted;

    // Call this first in a test. The handlers are subscribed before the manager starts and syncs,
    // so events raised during the start are recorded too; compare counts with a value taken
    // beforehand instead of assuming zero.
    GamesManager& Ready() {
        SignInGuest();
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        onStarted = DomainEvents::Subscribe<Zidavo::Client::PvPGameStartedEvent>(
            [this](const Zidavo::Client::PvPGameStartedEvent&) { ++started; });
        return StartedAndSynced();
    }

    // Runs a create form and returns what reached onComplete.
    std::pair<ErrorPtr, Ptr<GameGetResponse>> Create(const std::function<void(Zidavo::Client::IGamesManager::TurnReplyHandler)>& form,
                                                     bool dismissAlert = true) {
        // Stays empty until onComplete runs, which tells "not answered" from "answered with a null
        // error".
        std::optional<std::pair<ErrorPtr, Ptr<GameGetResponse>>> result;
        const std::size_t alertsBefore = alerts.size();
        form([&](ErrorPtr e, Ptr<GameGetResponse> r) { result.emplace(e, r); });
        // A refused creation may raise its alert and hold back onComplete until the alert is
        // dismissed, so either one ends the wait. Comparing with the earlier count keeps an old
        // alert from ending it too soon.
        EXPECT_TRUE(Pump([&] { return result || alerts.size() > alertsBefore; }));
        // Dismissing the alert is what lets the error through, and `result` is read straight
        // after, so onComplete has to run inside OnDismiss.
        if (!result && dismissAlert && alerts.size() > alertsBefore && alerts.back().OnDismiss) alerts.back().OnDismiss();
        return result.value_or(std::pair<ErrorPtr, Ptr<GameGetResponse>>{});
    }

    std::shared_ptr<Game> NewRandomGame(GamesManager& games) {
        auto [error, reply] = Create([&](auto done) { games.CreateRandomGame(StartContext::Random, false, false, done); });
        EXPECT_FALSE(error);
        // Null when the creation failed or the reply held no game; callers assert on it before
        // using the game.
        return reply && reply->Game ? std::make_shared<Game>(reply.get()) : nullptr;
    }

    // Scores `points` in the first open cell of the device player's state and submits.
    std::pair<ErrorPtr, std::shared_ptr<Game>> PlayTurn(GamesManager& games, const std::shared_ptr<Game>& game, int points) {
        auto device = game->DevicePlayer();
        // A player who has not moved yet may have no state or no board, so both are made before
        // scoring.
        if (!device->State) device->State = std::make_shared<ClientGameState>();
        ClientGameState& state = *device->State;
        if (!state.GameBoard) state.GameBoard = ClientGameState::CreateEmptyGameboard();
        // Open cells read as negative, so a new board takes the score in cell 0 and the next turn
        // uses cell 1. At least one cell must be open, since the search has no upper bound.
        int cell = 0;
        while (state.Cell(cell) >= 0) ++cell;
        state.SetCell(cell, points);
        // One turn fills one cell, so the count moves together with the score. The summary's
        // TurnCount of 1 after the first turn depends on it.
        state.TurnCount += 1;
        std::optional<std::pair<ErrorPtr, std::shared_ptr<Game>>> result;
        // All four flags are off: a plain turn, neither resigned nor paid with a bonus roll.
        games.SubmitTurn(game, false, false, false, false, [&](ErrorPtr e, std::shared_ptr<Game> g) { result.emplace(e, g); });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(std::pair<ErrorPtr, std::shared_ptr<Game>>{});
    }
};

TEST_F(GameActionsTest, ATurnCarriesItsStateVersionAsTextAndItsReplyUpdatesTheSummaryAndFile) {
    GamesManager& games = Ready();
    auto game = NewRandomGame(games);
    ASSERT_TRUE(game);
    const std::string id = *game->GameId;
    // Counted from after the creation, so the one announcement expected below belongs to the
    // turn's reply.
    int announced = 0;
    auto onGame = DomainEvents::Subscribe<Zidavo::Client::DomainEntityReceivedEvent<Game>>(
        [&](const Zidavo::Client::DomainEntityReceivedEvent<Game>&) { ++announced; });

    auto [error, updated] = PlayTurn(games, game, 4);
    // The message is evaluated on failure alone, when `error` is not null, so the dereference
    // holds.
    ASSERT_FALSE(error) << error->ToString();
    ASSERT_TRUE(updated);
    auto turns = server.RequestsTo("games/turn");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0].Encrypted);
    auto body = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::TurnCreateRequest>(turns[0]);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GameId, id);
    // The version travels as text, hence "0" and not the number 0. The second turn must send "1".
    EXPECT_EQ(body->StateVersion, "0");
    EXPECT_TRUE(body->Accepted);
    EXPECT_EQ(announced, 1);

    // The house bot answered at once: the turn is back, the summary says what it did.
    const Ptr<GameInfoDto> summary = games.FindGameSummary(id);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->IsYourTurn);
    ASSERT_TRUE(summary->LastMove);
    EXPECT_NE(summary->LastMove->find(Dice::Testing::GameServerFake::HouseBotName), std::string::npos);
    EXPECT_EQ(summary->Player1->TurnCount, 1);

    // The next turn sends the version the server gave.
    auto [again, second] = PlayTurn(games, updated, 10);
    ASSERT_FALSE(again);
    turns = server.RequestsTo("games/turn");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::TurnCreateRequest>(turns[1])->StateVersion, "1");

    // Cache writes finish in the background, so reading the file without this wait could find old
    // content or none.
    LocalStorage::WaitForAllPendingWrites();
    const auto file = LocalStorage::GetList<GameInfoDto>(GamesManager::CacheFilePath(GamesManager::GameSummariesFileName));
    // One game was created and played twice, so the file must hold one summary, replaced and not
    // appended.
    ASSERT_TRUE(file && file->size() == 1u);
    EXPECT_EQ((*file)[0]->LastMove, summary->LastMove);
}

TEST_F(GameActionsTest, EachCreationSendsItsRouteAndAnnouncesTheGame) {
    GamesManager& games = Ready();
    // The account must exist on the server before the rows run, because the by-name and by-id
    // forms both look it up.
    const int bob = accounts.AddAccount("bob@example.com", "pw", "Bob");
    // Used by the last row, where the player invites their own id.
    const int self = DeviceUserId();
    struct Row {
        const char* label;
        // Each row wraps a different create call behind one signature, so the loop can pass its
        // own completion handler to all of them.
        std::function<void(GamesManager&, Zidavo::Client::IGamesManager::TurnReplyHandler)> form;
        const char* route;
        int errorCode;  // what onComplete gets; 0: a game
        const char* alertTitle;
    };
    // The first four rows succeed and the last two are refused by the server after the request has
    // gone out, so the request count rises for refusals as well.
    const std::vector<Row> rows = {
        {"random", [](GamesManager& g, auto done) { g.CreateRandomGame(StartContext::Random, true, false, done); },
         "games/random", 0, nullptr},
        {"by name", [](GamesManager& g, auto done) { g.CreateGame("Bob", done); }, "games/pvp", 0, nullptr},
        {"by id", [bob](GamesManager& g, auto done) { g.CreateGame(bob, StartContext::PostGameRematch, done, "Bob"); },
         "games/pvp", 0, nullptr},
        {"match of the day",
         [bob](GamesManager& g, auto done) { g.CreateMatchOfTheDayGame(bob, StartContext::MatchOfTheDay, done, "Bob"); },
         "games/motd", 0, nullptr},
        {"unknown name", [](GamesManager& g, auto done) { g.CreateGame("Nobody", done); }, "games/pvp", 5101,
         "User Not Found"},
        {"own name", [self](GamesManager& g, auto done) { g.CreateGame(self, StartContext::Friend, done, "me"); },
         "games/pvp", 5102, "Sorry!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Rows share routes and the fixture keeps everything recorded, so each check is a
        // difference. "games/pvp" is used by four rows, and its total alone would say nothing
        // about the current one.
        const std::size_t before = RequestsTo(row.route);
        const int startedBefore = started;
        const std::size_t alertsBefore = alerts.size();
        auto [error, reply] = Create([&](auto done) { row.form(games, done); });
        EXPECT_EQ(RequestsTo(row.route), before + 1);
        EXPECT_TRUE(server.RequestsTo(row.route).back().Encrypted);
        if (row.errorCode == 0) {
            ASSERT_FALSE(error) << error->ToString();
            ASSERT_TRUE(reply && reply->Game);
            // The new game must already be in the manager's list when onComplete has run, with no
            // extra sync.
            EXPECT_TRUE(games.FindGameSummary(*reply->Game->GameId));
            EXPECT_EQ(started, startedBefore + 1);
            EXPECT_EQ(alerts.size(), alertsBefore);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->ErrorCode, row.errorCode);
            EXPECT_EQ(started, startedBefore);
            // An assertion that stops the test, because back() on an empty list would be
            // undefined.
            ASSERT_EQ(alerts.size(), alertsBefore + 1);
            EXPECT_EQ(alerts.back().Title, row.alertTitle);
        }
    }
    // The match of the day names its opponent by id alone: the name given is the alerts'.
    auto motd = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>(
        server.RequestsTo("games/motd").back());
    ASSERT_TRUE(motd);
    EXPECT_EQ(motd->OpponentUserId, bob);
    EXPECT_EQ(motd->StartContext, static_cast<int>(StartContext::MatchOfTheDay));
    // The name is dereferenced in the failure message alone, which is evaluated just when the
    // value is present.
    EXPECT_FALSE(motd->OpponentName.has_value()) << *motd->OpponentName;
}

TEST_F(GameActionsTest, ARematchByIdThenItsDownloadGoesScrambled) {
    GamesManager& games = Ready();
    const int bob = accounts.AddAccount("bob@example.com", "pw", "Bob");
    auto [error, reply] = Create([&](auto done) { games.CreateGame(bob, StartContext::PostGameRematch, done, "Bob"); });
    ASSERT_TRUE(reply && reply->Game);
    const std::string id = *reply->Game->GameId;
    // The start context goes over the wire as a plain integer, so the enum is cast for the
    // comparison.
    EXPECT_EQ(Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>(server.RequestsTo("games/pvp")[0])
                  ->StartContext,
              static_cast<int>(StartContext::PostGameRematch));

    int announced = 0;
    // Counts announcements of this game alone; the comparison adds 1 when the id matches and 0
    // otherwise.
    auto onGame = DomainEvents::Subscribe<Zidavo::Client::DomainEntityReceivedEvent<Game>>(
        [&](const Zidavo::Client::DomainEntityReceivedEvent<Game>& e) { announced += e.Entity && e.Entity->GameId == id; });
    Ptr<GameGetResponse> downloaded;
    bool done = false;
    games.DownloadGame(id, [&](ErrorPtr, Ptr<GameGetResponse> r) {
        downloaded = r;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(downloaded && downloaded->Game);
    // The invited player has not answered yet, so the downloaded game is still Requested.
    EXPECT_EQ(downloaded->Game->Status, GameStatus::Requested);
    EXPECT_EQ(announced, 1);
    const auto gets = server.RequestsTo("games/" + id);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_TRUE(gets[0].Encrypted);

    // The scrambled routes are exactly these six.
    const std::set<std::string> scrambled = {"games/turn", "games/pvp", "games/motd", "games/random", "games/phantom"};
    // The set holds five fixed routes; the sixth is the download, whose route contains the game's
    // id and so is matched by method and prefix instead.
    for (const auto& request : server.Requests()) {
        const bool getGame = request.Method == "GET" && request.Route().rfind("games/", 0) == 0;
        // This works in both directions: a listed route sent plain fails, and so does any other
        // recorded request, such as those of the sign-in and the sync, sent scrambled.
        EXPECT_EQ(request.Encrypted, scrambled.count(request.Route()) > 0 || getGame) << request.Route();
    }
}

TEST_F(GameActionsTest, AHideLeavesTheListAtOnceAndComesBackWhenRefused) {
    GamesManager& games = Ready();
    auto game = NewRandomGame(games);
    ASSERT_TRUE(game);
    const std::string id = *game->GameId;
    // Kept to compare by pointer: after the refusal the very same summary object must be back, not
    // a copy.
    const Ptr<GameInfoDto> held = games.FindGameSummary(id);

    // The server refuses to hide a game in play: the summary comes back.
    int calls = 0;
    ErrorPtr error;
    games.HideGame(id, [&](const ErrorPtr& e, const auto&) { error = e, ++calls; });
    // Checked before any pumping, so the removal cannot have come from the server's reply.
    EXPECT_FALSE(games.FindGameSummary(id)) << "gone before the reply";
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(games.FindGameSummary(id), held);

    // Finished (resigned), then hidden for good.
    std::optional<ErrorPtr> resigned;
    // The third argument resigns the game. A finished game is one the server agrees to hide, which
    // the second HideGame needs.
    games.SubmitTurn(game, false, true, false, false, [&](ErrorPtr e, std::shared_ptr<Game>) { resigned = e; });
    ASSERT_TRUE(Pump([&] { return resigned.has_value(); }));
    ASSERT_FALSE(*resigned);
    games.HideGame(id, [&](const ErrorPtr& e, const auto&) { error = e, ++calls; });
    // `calls` already stands at 1 from the refused hide, so the wait is for the second callback.
    ASSERT_TRUE(Pump([&] { return calls > 1; }));
    EXPECT_FALSE(error);
    EXPECT_FALSE(games.FindGameSummary(id));
    // A little more pumping gives a repeated callback the chance to show up before the count is
    // checked.
    PumpFor(0.1);
    EXPECT_EQ(calls, 2) << "each callback once";
}

TEST_F(GameActionsTest, ANudgeIsRecordedAtOnceAndBlocksTheNextForADay) {
    GamesManager& games = Ready();
    const int bob = accounts.AddAccount("bob@example.com", "pw", "Bob");
    auto [error, reply] = Create([&](auto done) { games.CreateGame(bob, StartContext::Friend, done, "Bob"); });
    ASSERT_TRUE(reply && reply->Game);
    auto game = std::make_shared<Game>(reply.get());
    // The player has to move first: the nudge is for an opponent whose turn it is.
    auto [turnError, played] = PlayTurn(games, game, 3);
    ASSERT_FALSE(turnError);
    const std::string id = *game->GameId;

    int calls = 0;
    ErrorPtr nudgeError;
    games.NudgeUser(id, [&](const ErrorPtr& e, const auto&) { nudgeError = e, ++calls; });
    // No pumping has happened since the call, so this status was written on this device and not
    // taken from a reply.
    ASSERT_TRUE(games.FindNudgeStatus(id)) << "recorded without waiting for the reply";
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    EXPECT_FALSE(nudgeError);
    // `this->games` is the fixture's server fake, while the local `games` is the client's manager.
    // The fake must have received one nudge, for this game.
    EXPECT_EQ(this->games.Nudges(), std::vector<std::string>{id});
    // The nudge has just been recorded, so the wait has hardly begun.
    EXPECT_FALSE(games.HasNudgeTimeElapsed(*games.FindGameSummary(id)));
    // The game is named in the route, so the request has no body.
    EXPECT_TRUE(server.RequestsTo("games/" + id + "/nudge").at(0).Body.empty());
}

TEST_F(GameActionsTest, TripleReplaysFreeGoesThroughPaidWithoutInventoryIsRefusedBeforeAnyRequest) {
    GamesManager& games = Ready();
    auto game = NewRandomGame(games);
    ASSERT_TRUE(game);
    const std::string id = *game->GameId;
    int used = 0;
    // Raised when a replay is really used, so the count tells a success from a callback that
    // merely ran.
    auto onUsed = DomainEvents::Subscribe<Zidavo::Client::GameboardEvents::TripleReplayUsedEvent>(
        [&](const auto&) { ++used; });

    // Free: nothing spent.
    std::optional<ErrorPtr> result;
    // This callback takes the reply first and the error second, the reverse of SubmitTurn's.
    games.ActivatePvPTripleReplay(game, [&](Ptr<GameGetResponse>, ErrorPtr e) { result = e; });
    ASSERT_TRUE(Pump([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(used, 1);
    const auto replays = server.RequestsTo("games/" + id + "/do-over");
    ASSERT_EQ(replays.size(), 1u);
    // A free replay still sends a request, with zero bonus rolls spent.
    EXPECT_EQ(Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::DoOverRequest>(replays[0])->BonusRollsSpent, 0);

    // Paid, and no inventory to pay from: refused at once.
    auto player = game->DevicePlayer();
    // With no free replay left and a cost of 2, the replay has to be paid for. The change is made
    // on this device alone, so the refusal comes from the client's own check.
    player->DoOverStatus->FreeNumberAvailable = 0;
    player->DoOverStatus->Cost = 2;
    // Cleared before each call, or the previous answer would pass for the new one.
    result.reset();
    games.ActivatePvPTripleReplay(id, player, [&](Ptr<GameGetResponse>, ErrorPtr e) { result = e; });
    // There is no pumping between the call and this check, so the callback must have run inside
    // the call.
    ASSERT_TRUE(result.has_value()) << "answered before any request";
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->ErrorCode, Errors::Economy::InsufficientFunds()->ErrorCode);
    result.reset();
    // The tower form gets no player argument and must find the same unaffordable cost through the
    // game. No tower request may be sent.
    games.ActivateDMSTripleReplay("tower-7", game, "ignored", [&](auto, ErrorPtr e) { result = e; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(RequestsTo("me/towers/tower-7/do-over"), 0u);

    // The tower form shows the busy overlay until its reply, whatever it is
    // (the tower records have no wire numbers yet, so its body cannot be
    // written: the road answers with a serialization error).
    std::vector<Zidavo::Client::IndeterminateOperation::Status> busy;
    // The status is copied at each event because the operation it belongs to goes on changing;
    // keeping the pointer would show the last status for every entry.
    auto onBusy = DomainEvents::Subscribe<Zidavo::Client::IndeterminateOperationChangedEvent>(
        [&](const Zidavo::Client::IndeterminateOperationChangedEvent& e) { busy.push_back(e.Operation->CurrentStatus); });
    // One free replay gets the call past the funds check, so it reaches the overlay and the
    // sending step.
    player->DoOverStatus->FreeNumberAvailable = 1;
    result.reset();
    games.ActivateDMSTripleReplay("tower-7", game, "ignored", [&](auto, ErrorPtr e) { result = e; });
    ASSERT_TRUE(Pump([&] { return result.has_value(); }));
    using Status = Zidavo::Client::IndeterminateOperation::Status;
    // Exactly one start and one end: a missing Complete would mean the overlay stays up after an
    // error.
    EXPECT_EQ(busy, (std::vector<Status>{Status::Underway, Status::Complete}));
    // Still the single request of the free replay at the top, so neither the refused calls nor the
    // tower form used the game's route.
    EXPECT_EQ(RequestsTo("games/" + id + "/do-over"), 1u);
}

TEST_F(GameActionsTest, AFailedForfeitLeavesTheGameAsItWasAndAnAcceptedOneResigns) {
    GamesManager& games = Ready();
    auto game = NewRandomGame(games);
    ASSERT_TRUE(game);
    const std::string id = *game->GameId;

    // Starts a forfeit, accepts its confirmation and waits for the outcome. Null means the forfeit
    // failed; a missing answer is caught by the pump's own check.
    const auto forfeit = [&] {
        // The optional separates "no answer yet" from "answered with a null game", which is how a
        // failed forfeit reports.
        std::optional<std::shared_ptr<Game>> result;
        games.ForfeitGame(game, [&](std::shared_ptr<Game> g) { result = g; }, nullptr);
        EXPECT_TRUE(alerts.back().IsConfirm);
        EXPECT_EQ(alerts.back().Title, "Forfeiting");
        // Nothing is sent until the confirmation is accepted, so this call is what starts the
        // request.
        alerts.back().OnAccept();
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    };
    // Makes the next turn request fail, so the first forfeit is refused and the second one, on the
    // same game object, goes through.
    this->games.FailNext("games/turn", Errors::Turns::GameNotPlayable()->ErrorCode);
    EXPECT_EQ(forfeit(), nullptr);
    // The refusal raises a second alert after the confirmation, with a title of its own for this
    // error.
    EXPECT_EQ(alerts.back().Title, "This game has expired.");
    // Status, winner and resigning player must all be as before, in the game and in the summary. A
    // leftover from the failed attempt would show a live game as over.
    EXPECT_EQ(game->Status, GameStatus::Playing);
    EXPECT_FALSE(game->WinningPlayerId);
    EXPECT_FALSE(game->ResigningPlayerId);
    EXPECT_FALSE(games.FindGameSummary(id)->IsGameOver());

    const auto resigned = forfeit();
    ASSERT_TRUE(resigned);
    // The caller's own `game` object is updated too, not just the one handed to the callback.
    EXPECT_EQ(game->Status, GameStatus::Resigned);
    EXPECT_EQ(game->ResigningPlayerId, DeviceUserId());
    EXPECT_EQ(game->WinningPlayerId, Dice::Testing::GameServerFake::HouseBotId);
    EXPECT_TRUE(games.FindGameSummary(id)->IsGameOver());
    // A forfeit travels as an ordinary turn request with the Resigned flag set.
    EXPECT_TRUE(Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::TurnCreateRequest>(server.RequestsTo("games/turn").back())
                    ->Resigned);
}

TEST_F(GameActionsTest, ARequestedGameCannotBeForfeitedYet) {
    GamesManager& games = Ready();
    const int bob = accounts.AddAccount("bob@example.com", "pw", "Bob");
    auto [error, reply] = Create([&](auto done) { games.CreateGame(bob, StartContext::Friend, done, "Bob"); });
    ASSERT_TRUE(reply && reply->Game);
    auto game = std::make_shared<Game>(reply.get());
    int dismissed = 0;
    // The completion handler may be null here, because a requested game never gets as far as using
    // it.
    games.ForfeitGame(game, nullptr, [&] { ++dismissed; });
    EXPECT_EQ(alerts.back().Title, "Oops...");
    // The dismiss callback has run by the time ForfeitGame returns, although the test never
    // dismissed the alert.
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(RequestsTo("games/turn"), 0u);
}


// A local game's forfeit resigns the player whose turn it is, on this device:
// on the device user's turn the device user resigns and nobody wins; on the
// second seat's turn that seat resigns and the device user wins. Nothing goes
// to the server. A requested game is refused, except through the gift
// recipient's first forfeit dialog, which asks for confirmation.
TEST_F(GameActionsTest, ALocalForfeitResignsThePlayerToMoveAndARequestedGiftGameAsks) {
    GamesManager& games = Ready();
    const int me = DeviceUserId();
    struct Row {
        const char* label;
        bool myTurn;
        int resigning;
        int winner;
    };
    // On the device user's turn the winner is recorded as -1, which in this setup is also the
    // second seat's user id. On the other turn the two ids change places.
    const Row rows[] = {{"the device user's turn", true, me, -1}, {"the second seat's turn", false, -1, me}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Built by hand, without the server: the second seat has the user id -1, and the turn
        // belongs to whichever id CurrentPlayerId holds.
        auto game = std::make_shared<Game>();
        game->GameId = "-1";
        game->Status = GameStatus::Playing;
        game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player1->UserId = me;
        game->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        game->Player2->UserId = -1;
        game->CurrentPlayerId = row.myTurn ? me : -1;
        // Marks the game as local, which sends the forfeit down the path that makes no request.
        game->SetLocalStatus(true);
        std::optional<std::shared_ptr<Game>> result;
        games.ForfeitGame(game, [&](std::shared_ptr<Game> g) { result = g; }, nullptr);
        ASSERT_TRUE(alerts.back().IsConfirm);
        alerts.back().OnAccept();
        // No pumping is needed, since the result is ready as soon as the confirmation is accepted.
        ASSERT_TRUE(result.has_value()) << "answered at once";
        // The same object comes back, changed in place.
        EXPECT_EQ(*result, game);
        EXPECT_EQ(game->Status, GameStatus::Resigned);
        EXPECT_EQ(game->ResigningPlayerId, row.resigning);
        EXPECT_EQ(game->WinningPlayerId, row.winner);
        EXPECT_TRUE(game->GameOverDate.has_value());
    }
    // Checked once after both rows, so it covers the two local forfeits together.
    EXPECT_EQ(RequestsTo("games/turn"), 0u);

    // A requested game: refused, unless it is the gift recipient's first forfeit dialog.
    auto requested = std::make_shared<Game>();
    // The device user sits in the second seat and another player in the first, so here it is the
    // invited player who forfeits.
    requested->GameId = "g-requested";
    requested->Status = GameStatus::Requested;
    requested->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    requested->Player1->UserId = 12;
    requested->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    requested->Player2->UserId = me;
    // The two calls differ in the last flag alone: without it the game is refused with "Oops...",
    // with it the confirmation appears. Neither confirmation is accepted, so the game is left as
    // it is.
    games.ForfeitGame(requested, nullptr, nullptr, /*isGiftRecipientPlayer1stForfeitDialog=*/false);
    EXPECT_EQ(alerts.back().Title, "Oops...");
    games.ForfeitGame(requested, nullptr, nullptr, /*isGiftRecipientPlayer1stForfeitDialog=*/true);
    EXPECT_TRUE(alerts.back().IsConfirm);
    EXPECT_EQ(alerts.back().Title, "Forfeiting");
}


// The daily achievements' toasts: one per award of the day, queued on the
// toaster, and none once the player has seen them today.
TEST_F(GameActionsTest, TheDailyAchievementsToastOncePerAwardUntilSeen) {
    GamesManager& games = Ready();
    // Stands in for the awards service with two empty awards for the day and a `seen` flag that
    // the test switches.
    class Awards final : public Zidavo::Client::IGameAwards {
    public:
        bool seen = false;
        void HandleNewCompletedAchievements(
            const std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>>&,
            const RecordModel::Map<std::string, RecordModel::List<Ptr<Duvevoze::Common::RewardModel>>>&, bool) override {}
        bool HasSeenDailyAchievements() const override { return seen; }
        std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>> DailyAwards() const override {
            return {std::make_shared<Duvevoze::Common::AchievementWithProgress>(),
                    std::make_shared<Duvevoze::Common::AchievementWithProgress>()};
        }
    };
    auto awards = std::make_shared<Awards>();
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IGameAwards>(awards);
    // ShowDailyAchievement needs a toaster in the world to queue on, and the step lets the new
    // component start before it is used.
    auto& toaster = world.CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    world.Step(0.01f);
    // Counts the toast on display together with the queue, because a toast may leave the queue as
    // soon as it is shown. Two awards give 2 either way, as 2 + 0 or 1 + 1.
    const auto toasts = [&toaster] { return toaster.QueuedCount() + (toaster.CurrentToast() ? 1u : 0u); };

    // The seen case runs first, while the toaster is empty, so its expected 0 cannot be hidden by
    // earlier toasts.
    awards->seen = true;
    games.ShowDailyAchievement();
    EXPECT_EQ(toasts(), 0u) << "seen today: nothing queued";
    awards->seen = false;
    games.ShowDailyAchievement();
    EXPECT_EQ(toasts(), 2u) << "one toast per award";
    // Removes the fake so that later tests do not find it. The checks above do not stop the test
    // on failure, so this line is reached.
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IGameAwards>();
}

}  // namespace
}  // namespace GamesTests

namespace GamesTests {
namespace {

// The server's clock as the road learns it from each reply's "Date" header.
class RoadClock final : public Zidavo::Client::IServerClock {
public:
    // Converts the network layer's estimate to the game's own date type through Unix milliseconds.
    Duvevoze::Common::DateTime ApproximateServerTime() const override {
        using namespace std::chrono;
        const auto now = NetworkService::ApproximateServerTime();
        return Duvevoze::Common::DateTime::FromUnixMilliseconds(duration_cast<milliseconds>(now.time_since_epoch()).count());
    }
};

TEST_F(GameActionsTest, TheNudgeWaitIsMeasuredOnTheServersClockFromItsDateHeader) {
    // Registered before the manager starts, so the wait is measured on this clock from the
    // beginning.
    CommonServiceFactory::Register<Zidavo::Client::IServerClock>(std::make_shared<RoadClock>());
    using namespace std::chrono;
    // The server lives three days ahead of this device.
    const auto start = floor<seconds>(system_clock::now()) + hours(72);
    // The start is cut to whole seconds because a "Date" header carries no fractions. Being 72
    // hours ahead makes a mix-up visible: on the device's clock the turn would lie in the future,
    // and the second row would never be allowed.
    this->games.SetNow(start);
    GamesManager& games = Ready();
    const int bob = accounts.AddAccount("bob@example.com", "pw", "Bob");
    auto [error, reply] = Create([&](auto done) { games.CreateGame(bob, StartContext::Friend, done, "Bob"); });
    ASSERT_TRUE(reply && reply->Game);
    auto [turnError, played] = PlayTurn(games, std::make_shared<Game>(reply.get()), 3);
    ASSERT_FALSE(turnError);
    const std::string id = *reply->Game->GameId;
    // Bob's turn since `start`: the wait is a day on the server's clock,
    // whatever the device's clock says.
    struct Row {
        seconds later;
        bool allowed;
    };
    // 30 seconds on each side of the 24 hours leave room for the rounding of the header and the
    // time the test takes, while still pinning the limit to a day.
    for (const Row& row : {Row{hours(24) - seconds(30), false}, Row{hours(24) + seconds(30), true}}) {
        this->games.SetNow(start + row.later);
        bool synced = false;
        // Moving the server's time is not enough by itself: the client learns it from a reply, so
        // each row needs one round trip before the check.
        games.UpdateGameSummaries([&](ErrorPtr, auto) { synced = true; });
        ASSERT_TRUE(Pump([&] { return synced; }));
        EXPECT_EQ(games.HasNudgeTimeElapsed(*games.FindGameSummary(id)), row.allowed) << row.later.count();
    }
    // The clock service is taken out again so that other tests do not measure on it.
    CommonServiceFactory::Unregister<Zidavo::Client::IServerClock>();
}

}  // namespace
}  // namespace GamesTests

namespace GamesTests {
namespace {

// The invited player declines: only the id and the decline flag go out, and
// the summary takes the server's answer. A failed hide of a summary that came
// back meanwhile keeps the one that came back.
TEST_F(GameActionsTest, TheInvitedPlayerDeclinesAndTheSummaryFollows) {
    GamesManager& games = Ready();
    accounts.AddAccount("bob@example.com", "pw", "Bob");
    auto [error, reply] = Create([&](auto done) { games.CreateGame("Bob", done); });
    ASSERT_TRUE(reply && reply->Game);
    const std::string id = *reply->Game->GameId;

    // The same manager goes on to serve the second account, so the steps after the login show the
    // game from the invited player's side.
    UserService::Instance().Logout();
    int calls = 0;
    UserService::Instance().Login("bob@example.com", "pw", [&](const ErrorPtr&) { ++calls; });
    // Both are needed: the callback counts failures too, so the login state is checked as well.
    ASSERT_TRUE(Pump([&] { return calls > 0 && UserService::Instance().IsLoggedIn(); }));
    bool synced = false;
    // The list has to be fetched for the new user before the invitation can be found and declined.
    games.UpdateGameSummaries([&](ErrorPtr, auto) { synced = true; });
    ASSERT_TRUE(Pump([&] { return synced; }));
    ASSERT_TRUE(games.FindGameSummary(id)) << "the invitation reached Bob";
    EXPECT_EQ(games.FindGameSummary(id)->Status, GameStatus::Requested);

    std::optional<ErrorPtr> declined;
    games.DeclineGameRequest(id, [&](ErrorPtr e, Ptr<GameGetResponse>) { declined = e; });
    ASSERT_TRUE(Pump([&] { return declined.has_value(); }));
    EXPECT_FALSE(*declined);
    // A decline uses the turn route as well, told apart by its Declined flag. It sends no State,
    // since the invited player has not played.
    auto body = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::TurnCreateRequest>(server.RequestsTo("games/turn").back());
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->Declined);
    EXPECT_FALSE(body->Resigned);
    EXPECT_FALSE(body->State);
    EXPECT_EQ(games.FindGameSummary(id)->Status, GameStatus::Rejected);

    // A summary that comes back while a refused hide is in flight is kept.
    this->games.FailNext("games/" + id, 6007);
    std::optional<ErrorPtr> hidden;
    games.HideGame(id, [&](const ErrorPtr& e, const auto&) { hidden = e; });
    // A different object with the same id, marked by its LastMove so that the two summaries can be
    // told apart at the end.
    auto cameBack = std::make_shared<GameInfoDto>();
    cameBack->GameId = id;
    cameBack->Status = GameStatus::Rejected;
    cameBack->LastMove = "came back";
    // Arrives after the hide removed the old summary and before any pumping delivers the refusal.
    games.UpdateGameSummary(cameBack);
    ASSERT_TRUE(Pump([&] { return hidden.has_value(); }));
    ASSERT_TRUE(*hidden);
    // When the refusal arrives the list already has an entry for this id. Restoring the old
    // summary over it would lose the newer one, so the text must still be the one set above.
    EXPECT_EQ(games.FindGameSummary(id)->LastMove, "came back");
}

}  // namespace
}  // namespace GamesTests
