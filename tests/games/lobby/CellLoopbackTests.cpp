// The cell's requests that go out through the games manager (nudge, hide,
// rematch) against the loopback game server.
#include <fstream>

#include "games/lobby/GameCellViewModel.h"
#include "gameplay/support/AlertEvent.h"
#include "tests/games/GamesOnlineFixture.h"
#include "tests/games/lobby/CellFakes.h"

namespace GamesTests {
namespace {

using Duvevoze::Common::GameStatus;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Zidavo::Client::GameCellViewModel;
using ErrorPtr = Zidavo::Client::IGamesManager::ErrorPtr;

// Works with a real games manager whose requests are answered over the loopback, so each answer
// has to be waited for with Pump. A test calls Ready first; after that NewGame, Submit and CellFor
// build the game and the cell it needs.
class CellLoopbackTest : public GamesOnlineTest {
public:
    std::vector<KivoGUI::AlertEvent> alerts;
    // Its handler writes to alerts. Members are destroyed in reverse order, so declaring it after
    // alerts ends the subscription while the vector still exists.
    Duvevoze::Client::Services::DomainEventSubscription onAlert;

    GamesManager& Ready() {
        SignInGuest();
        // Subscribed before the manager is started and synced, so an alert raised during the first
        // sync is recorded too.
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        return StartedAndSynced();
    }
    // A game against a new account, created by the device player.
    std::string NewGame(GamesManager& games) {
        // The counter gives each game its own opponent account, Bob1 and then Bob2, so a test can
        // create several games without reusing an address.
        const std::string name = "Bob" + std::to_string(++_opponents);
        const int bob = accounts.AddAccount(name + "@example.com", "pw", name);
        // Two levels: the optional says that the callback has run, the pointer inside says whether
        // it brought a reply. Pump waits for the first only.
        std::optional<Ptr<GameGetResponse>> reply;
        games.CreateGame(bob, StartContext::Friend, [&](ErrorPtr, Ptr<GameGetResponse> r) { reply = r; }, "Bob");
        EXPECT_TRUE(Pump([&] { return reply.has_value(); }));
        // A missing answer, an empty reply and a reply without a game all give an empty id.
        // Nothing here stops the test, so callers check the id before they use it.
        return reply && *reply && (*reply)->Game ? *(*reply)->Game->GameId : std::string();
    }
    // Resigns the game, or plays the first open category for 3 points.
    void Submit(GamesManager& games, const std::string& id, bool resign) {
        // An ASSERT that fails in here leaves only this helper; the calling test is marked as
        // failed but runs on.
        std::optional<Ptr<GameGetResponse>> fetched;
        games.DownloadGame(id, [&](ErrorPtr, Ptr<GameGetResponse> r) { fetched = r; });
        ASSERT_TRUE(Pump([&] { return fetched.has_value(); }));
        ASSERT_TRUE(*fetched && (*fetched)->Game);
        // The game is built from a raw pointer, and fetched keeps the response alive until the
        // method returns.
        auto game = std::make_shared<Zidavo::Client::Game>(fetched->get());
        if (!resign) {
            using Duvevoze::Zidavo::Common::ClientGameState;
            auto device = game->DevicePlayer();
            // A game nobody has played yet may come without a state or a board, so both are filled
            // in before a cell is set.
            if (!device->State) device->State = std::make_shared<ClientGameState>();
            if (!device->State->GameBoard) device->State->GameBoard = ClientGameState::CreateEmptyGameboard();
            device->State->SetCell(0, 3);
            // The score and the turn count change together to make up one finished turn.
            device->State->TurnCount += 1;
        }
        std::optional<ErrorPtr> sent;
        games.SubmitTurn(game, false, resign, false, false, [&](ErrorPtr e, std::shared_ptr<Zidavo::Client::Game>) { sent = e; });
        ASSERT_TRUE(Pump([&] { return sent.has_value(); }));
        // The optional shows that the answer came; a null error inside it means success.
        ASSERT_FALSE(*sent);
    }
    void Resign(GamesManager& games, const std::string& id) { Submit(games, id, true); }
    int _opponents = 0;
    GameCellViewModel& CellFor(const Ptr<Duvevoze::Zidavo::Common::GameInfoDto>& summary) {
        auto& cell = world.CreateObject("Cell").AddComponent<GameCellViewModel>();
        // The cell is given the summary pointer itself, and each call makes a new object in the
        // world.
        cell.SetData(Engine::Value::BoxShared(summary));
        return cell;
    }
};

TEST_F(CellLoopbackTest, AFailedNudgeAlertsAndGivesTheButtonBackToTheRules) {
    GamesManager& games = Ready();
    const std::string id = NewGame(games);
    ASSERT_FALSE(id.empty());
    GameCellViewModel& cell = CellFor(games.FindGameSummary(id));
    std::vector<bool> shown;
    auto listen = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& v) {
        if (name && *name == "ShowNudge") shown.push_back(v.As<bool>());
    });
    cell.NudgeUser();  // refused: it is the player's turn
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts[0].Title, "Nudge Failed");
    ASSERT_EQ(shown.size(), 2u);
    // The first change comes from the tap, before any answer; the second comes after the server
    // has refused.
    EXPECT_FALSE(shown[0]);  // at once
    // Compared with the manager's own rule instead of a fixed value, so the check is that the cell
    // asks the rules again and does not simply switch the button back on.
    EXPECT_EQ(shown[1], games.HasNudgeTimeElapsed(*games.FindGameSummary(id)));  // what the rules give

    // A nudge that goes through keeps the button hidden for its cell.
    const std::string other = NewGame(games);
    // Playing a turn hands the move to the opponent, which is what lets the server accept this
    // nudge.
    Submit(games, other, false);
    GameCellViewModel& second = CellFor(games.FindGameSummary(other));
    auto listenSecond = second.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& v) {
        if (name && *name == "ShowNudge") shown.push_back(v.As<bool>());
    });
    shown.clear();
    second.NudgeUser();
    ASSERT_TRUE(Pump([&] { return shown.size() >= 3; }));
    // The whole sequence is compared, so a single true on the way, which would make the button
    // flash, fails the test.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false}));
    // The local reference hides the fixture's member of the same name, hence this->. The refused
    // nudge of the first game is not in the list.
    EXPECT_EQ(this->games.Nudges(), std::vector<std::string>{other});
    EXPECT_FALSE(second.ShowNudge());
}

TEST_F(CellLoopbackTest, HidingWithTheFeatureOffLeavesTheSeenGiftingFileAloneAndOnRemovesTheGame) {
    GamesManager& games = Ready();
    const std::string path = GameCellViewModel::SeenGiftingGamesDataPath();
    // Off has to come first: the gate registered in the second pass is not taken out again within
    // the test.
    for (bool featureOn : {false, true}) {
        SCOPED_TRACE(featureOn ? "on" : "off");
        if (featureOn) {
            auto gate = std::make_shared<GameCellTests::FakeFeatures>();
            gate->on.insert("RecurringChallenges");
            CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(
                std::static_pointer_cast<Duvevoze::Client::Services::IFeatureGate>(gate));
        }
        const std::string id = NewGame(games);
        ASSERT_FALSE(id.empty());
        // Seen ids as the gift screen would have written them.
        std::optional<bool> saved;
        // One id per line. Hiding the game should take out its own line and keep the other, so
        // "other\n" is what remains with the feature on.
        const std::string seen = "other\n" + id + "\n";
        LocalStorage::SaveDataAsync(path, std::vector<std::uint8_t>(seen.begin(), seen.end()), [&] { saved = true; });
        ASSERT_TRUE(Pump([&] { return saved.has_value(); }));
        Resign(games, id);  // the server hides finished games only
        GameCellViewModel& cell = CellFor(games.FindGameSummary(id));
        cell.HideGame();
        EXPECT_FALSE(games.FindGameSummary(id)) << "the list drops the game at once";
        ASSERT_TRUE(Pump([&] { return !server.RequestsTo("games/" + id).empty(); }));
        const auto read = [&]() -> std::string {
            std::optional<std::vector<std::uint8_t>> now;
            LocalStorage::GetDataAsync(path, [&](std::optional<std::vector<std::uint8_t>> bytes) { now = bytes.value_or(std::vector<std::uint8_t>{}); });
            // A file that is not there reads as an empty string and a read that never ends as "(no
            // read)"; neither equals an expected content, so both fail the comparison below.
            return Pump([&] { return now.has_value(); }) ? std::string(now->begin(), now->end()) : std::string("(no read)");
        };
        // The answer and its write come some time after the request: with the
        // feature on, read until the change shows (a busy machine is slow);
        // off, give the answer the same time to change nothing.
        std::string content = read();
        // At most 50 rounds of 0.2 seconds, about ten seconds plus the reads. The loop ends as
        // soon as the content is right, and does not run at all with the feature off.
        for (int attempt = 0; featureOn && content != "other\n" && attempt < 50; ++attempt) {
            PumpFor(0.2);
            content = read();
        }
        if (!featureOn) {
            PumpFor(1.0);
            content = read();
        }
        EXPECT_EQ(content, featureOn ? "other\n" : seen);
        // Both passes share one world, so the first cell is removed before the second pass makes
        // its own.
        cell.GetGameObject().Destroy();
    }
}

TEST_F(CellLoopbackTest, ARematchOfAFinishedGameCreatesAndFetchesTheNewGame) {
    GamesManager& games = Ready();
    const std::string id = NewGame(games);
    ASSERT_FALSE(id.empty());
    Resign(games, id);
    auto summary = games.FindGameSummary(id);
    ASSERT_TRUE(summary && summary->IsGameOver());
    GameCellViewModel& cell = CellFor(summary);
    // Counted after the resignation and before the tap. The finished game stays in the list, so
    // the rematch adds exactly one.
    const std::size_t before = games.GameSummaries().size();
    cell.Rematch();
    // Checked before the wait, because the wait ends when loading is false and would pass at once
    // for a rematch that never began.
    EXPECT_TRUE(cell.IsLoading());
    ASSERT_TRUE(Pump([&] { return !cell.IsLoading(); }));
    EXPECT_EQ(games.GameSummaries().size(), before + 1);
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 2u);  // the first game and its rematch
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
}  // namespace GamesTests
