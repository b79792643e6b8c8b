// A turn that used the bonus roll costs one "BonusRoll" on the server (the
// economy fake beside the games fake); without one the turn is refused.
#include "tests/games/GamesOnlineFixture.h"

#include "records/gamestate/ClientGameState.h"
#include "devserver/EconomyServerFake.h"

namespace GamesTests {
namespace {

using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::ClientGameState;
using Zidavo::Client::Game;
using ErrorPtr = Zidavo::Client::IGamesManager::ErrorPtr;

// Plays turns over the loopback server with an economy fake attached, so that a test can set a
// holding, submit a turn and read what the turn cost.
class BonusRollTurnTest : public GamesOnlineTest {
protected:
    // It shares the fixture's server and accounts and is handed the games fake, which is how a
    // submitted turn can reach the holdings kept here.
    Dice::Testing::EconomyServerFake economy{server, accounts, &games};

    // Scores 5 in the first open cell, submits the turn and waits for the reply. An empty pair
    // comes back if no reply arrives, so callers check the game as well as the error.
    std::pair<ErrorPtr, std::shared_ptr<Game>> Play(GamesManager& manager, const std::shared_ptr<Game>& game,
                                                    bool usedBonusRoll) {
        auto device = game->DevicePlayer();
        if (!device->State) device->State = std::make_shared<ClientGameState>();
        ClientGameState& state = *device->State;
        if (!state.GameBoard) state.GameBoard = ClientGameState::CreateEmptyGameboard();
        // Open cells read as negative. The search has no upper bound, so the board must still have
        // an open cell.
        int cell = 0;
        while (state.Cell(cell) >= 0) ++cell;
        state.SetCell(cell, 5);
        state.TurnCount += 1;
        std::optional<std::pair<ErrorPtr, std::shared_ptr<Game>>> result;
        manager.SubmitTurn(game, false, false, usedBonusRoll, false,
                           [&](ErrorPtr e, std::shared_ptr<Game> g) { result.emplace(e, g); });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(std::pair<ErrorPtr, std::shared_ptr<Game>>{});
    }
};

TEST_F(BonusRollTurnTest, ATurnWithTheBonusRollDebitsOne) {
    SignInGuest();
    GamesManager& manager = StartedAndSynced();
    std::optional<std::pair<ErrorPtr, Ptr<Duvevoze::Zidavo::Common::GameGetResponse>>> created;
    manager.CreateRandomGame(StartContext::Random, false, false, [&](ErrorPtr e, auto r) { created.emplace(e, r); });
    ASSERT_TRUE(Pump([&] { return created.has_value(); }));
    ASSERT_TRUE(created->second && created->second->Game);
    auto game = std::make_shared<Game>(created->second.get());
    economy.SetHolding(DeviceUserId(), "BonusRoll", 1);

    // Each turn is played on the game returned by the one before, so it starts from the server's
    // latest answer.
    auto [plain, afterPlain] = Play(manager, game, false);
    ASSERT_EQ(plain, nullptr);
    ASSERT_TRUE(afterPlain);
    EXPECT_EQ(economy.Holding(DeviceUserId(), "BonusRoll"), 1) << "a plain turn costs nothing";
    auto [paid, afterPaid] = Play(manager, afterPlain, true);
    ASSERT_EQ(paid, nullptr);
    ASSERT_TRUE(afterPaid);
    EXPECT_EQ(economy.Holding(DeviceUserId(), "BonusRoll"), 0);
    // The holding went from 1 to 0 on the paid turn, so this one has nothing to pay with. It must
    // be refused and leave the holding at 0, not at -1.
    const ErrorPtr refused = Play(manager, afterPaid, true).first;
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ErrorCode, 6002);
    EXPECT_EQ(economy.Holding(DeviceUserId(), "BonusRoll"), 0);
}

}  // namespace
}  // namespace GamesTests
