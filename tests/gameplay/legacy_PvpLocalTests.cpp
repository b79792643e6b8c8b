// A local pass-and-play game on the legacy PvP board, in its scene built in code.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "tests/gameplay/legacy_BoardFixture.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Plays local turns through the PvP view model and checks the shared Game object, the logged
// events and the games manager's list of local games afterwards. A test prepares a record, may
// give the seats known dice with Deal, and passes it to Open, which sets scene, pvp and game.
// PlayTurn and the direct presses dereference pvp, so Open has to come first. Effects are checked
// after stepping the world, because a submitted local turn is finished by a short delayed step and
// not inside the press itself.
class PvpLocalTest : public LegacyBoardTest {
protected:
    ~PvpLocalTest() override
    {
        // The pointer is null if a test never got as far as Open. The derived destructor runs
        // before the base fixture's, so the board is destroyed while the fixture beneath it still
        // exists.
        if (scene) world.DestroyImmediate(*scene);
        // Unregistering is conditional, so it works whether or not the registration outlived the
        // scene.
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>())
            CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
    }
    PVPGameBoardViewModel& Open(Ptr<GameDto> record)
    {
        // This overwrites the only pointer to the scene. A test that opens several games must
        // destroy the previous scene first, since the destructor only destroys the last one.
        scene = &BuildLegacyGameboard(world);
        pvp = scene->GetComponent<PVPGameBoardViewModel>();
        // One step runs between building the scene and preparing the game, so the board has had a
        // frame before it receives any data.
        Step();
        game = std::make_shared<Game>(record.get(), nullptr, nullptr);
        pvp->PrepareLocalGame(game);
        return *pvp;
    }
    // Rolls, waits out the gate and plays the dice in `category`, then lets the local finish run.
    void PlayTurn(RollCategory category, int rolls = 1)
    {
        for (int i = 0; i < rolls; ++i) {
            pvp->Roll();
            // The wait follows each roll, the last one included, so neither the next roll nor
            // PlayDice arrives while the gate is still closed.
            StepSeconds(0.25f);
        }
        pvp->PlayDice(category);
        pvp->SubmitTurn();
        // SubmitTurn only starts the local finish. Without this step the seat change and the game
        // over checks would look at a turn still waiting to be finished.
        StepSeconds(0.3f);
    }
    // Replaces the seat's dice with a new array. Rolls take them from the front, so the first five
    // faces are the first roll.
    static void Deal(const Ptr<PlayerDto>& player, std::vector<int> faces)
    {
        player->RolledDice = RecordModel::MakeArray<int32_t>();
        player->RolledDice->assign(faces.begin(), faces.end());
    }
    Engine::GameObject* scene = nullptr;
    PVPGameBoardViewModel* pvp = nullptr;
    std::shared_ptr<Game> game;
};

TEST_F(PvpLocalTest, ATurnPassesToTheOtherSeatWithFreshDiceAndTheLastRoll)
{
    auto record = PrepareLocalGame("Ana", "Ben");
    // The first roll is 1 1 1 4 5, so Ones scores 1 + 1 + 1 = 3. That 3 is expected in cell 0, in
    // the score, in the last roll's points and in the last move text.
    Deal(record->Player1, {1, 1, 1, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    Open(record);
    // Both ids are read before the turn because DevicePlayer() changes seats with it, while
    // Player1 and Player2 stay where they are.
    const int ana = game->Player1->UserId;
    const int ben = game->Player2->UserId;
    ASSERT_EQ(game->CurrentPlayerId, ana);
    EventLog log;
    PlayTurn(RollCategory::Ones);

    EXPECT_EQ(log.Count("PlayedTurn"), 1);
    EXPECT_EQ(game->CurrentPlayerId, ben);
    EXPECT_EQ(game->DevicePlayer()->UserId, ben) << "the other seat is the device player now";
    const auto& played = game->Player1;
    EXPECT_EQ(played->State->Cell(0), 3);
    EXPECT_EQ(played->State->TurnCount, 1);
    EXPECT_EQ(played->Score, 3);
    ASSERT_TRUE(played->LastRoll);
    EXPECT_EQ(played->LastRoll->Points, 3);
    EXPECT_EQ(std::vector<int>(played->LastRoll->Varo->begin(), played->LastRoll->Varo->end()),
              (std::vector<int>{1, 1, 1, 4, 5}));
    EXPECT_EQ(game->LastRoll, played->LastRoll);
    ASSERT_TRUE(game->LastMove);
    EXPECT_NE(game->LastMove->find('3'), std::string::npos) << *game->LastMove;
    EXPECT_EQ(played->RolledDice->size(), 20u);
    EXPECT_TRUE(std::all_of(played->RolledDice->begin(), played->RolledDice->end(), [](int f) { return f >= 1 && f <= 6; }));
    EXPECT_EQ(game->Player2->GameBonusRollCount, 1);
    // -1 is the value before a turn's first roll.
    EXPECT_EQ(pvp->RollSequence(), -1) << "the next seat starts a fresh turn";
    EXPECT_TRUE(pvp->CanRoll());
    ASSERT_EQ(games.localGames.size(), 1u);
    EXPECT_EQ(games.localGames[0], game);
    EXPECT_EQ(pvp->LocalTurnCount(), 1);
    EXPECT_EQ(pvp->PlayerName(), game->Player2->Name) << "the seat to move";
}

TEST_F(PvpLocalTest, ALocalTurnHasThreeRollsAndNoBonusRoll)
{
    auto record = PrepareLocalGame();
    // The count is set on the record before Open, so the HaveBonusRolls checks show that a local
    // game ignores a bonus roll the player does own.
    record->Player1->GameBonusRollCount = 1;
    Open(record);
    EXPECT_FALSE(pvp->HaveBonusRolls());
    for (int i = 0; i < 3; ++i) {
        pvp->Roll();
        StepSeconds(0.25f);
    }
    EXPECT_EQ(pvp->RollSequence(), 3);
    // After the third roll the bonus roll reads as used although none was available, and the panel
    // offers only playing.
    EXPECT_TRUE(pvp->UsedBonusRoll());
    EXPECT_EQ(pvp->PanelState(), "PlayFull");
    const auto values = pvp->CurrentValues();
    pvp->Roll();
    // The wait after the fourth press gives an unwanted roll time to change the values before they
    // are compared.
    StepSeconds(0.25f);
    EXPECT_EQ(pvp->CurrentValues(), values) << "no fourth roll";
    EXPECT_FALSE(pvp->HaveBonusRolls());
}

TEST_F(PvpLocalTest, TurnsRemainingCountsBothSeats)
{
    // Each expected value is 13 minus Player 1's turn count, as Player 1 moves first and takes the
    // odd turn. With 3 turns played the seats hold 2 and 1, which leaves 13 - 2 = 11; with 25 they
    // hold 13 and 12, which leaves 0 although Player 2 still has a turn to play.
    const std::pair<int, int> table[] = {{0, 13}, {1, 12}, {2, 12}, {3, 11}, {4, 11}, {25, 0}, {26, 0}};
    for (const auto& [played, remaining] : table) {
        auto record = PrepareLocalGame();
        record->Player1->State = RecordModel::Make<ClientGameState>();
        record->Player2->State = RecordModel::Make<ClientGameState>();
        record->Player1->State->TurnCount = (played + 1) / 2;
        record->Player2->State->TurnCount = played / 2;
        if (scene) world.DestroyImmediate(*scene);
        Open(record);
        EXPECT_EQ(pvp->TurnsRemaining(), remaining) << played;
    }
}

// Both seats full but for Chance, with equal cards; Chance decides.
TEST_F(PvpLocalTest, TheLastTurnsEndTheGameWonOrTied)
{
    enum class Winner { None, Player1, Player2 };
    const struct Case {
        const char* name;
        int player1Fifth, player2Fifth;  // the fifth die of each seat's roll 1 2 3 4 x
        // Chance adds up the dice: 1 + 2 + 3 + 4 + 5 = 15, and 16 with a six as the fifth die. The
        // other cells hold 0, so the pairs 15:15, 16:15 and 15:16 decide the result.
        Winner winner;
    } cases[] = {{"tie", 5, 5, Winner::None}, {"Player 1 wins", 6, 5, Winner::Player1}, {"Player 2 wins", 5, 6, Winner::Player2}};
    for (const Case& c : cases) {
        auto record = PrepareLocalGame("Ana", "Ben");
        for (const auto& seat : {record->Player1, record->Player2}) {
            seat->State = RecordModel::Make<ClientGameState>();
            seat->State->GameBoard = ClientGameState::CreateEmptyGameboard();
            // A 0 marks a cell as played without points, unlike the -1 of an empty cell. Cells 0
            // to 11 are filled and only cell 12, Chance, stays open; TurnCount has to agree with
            // that, hence 12.
            for (int i = 0; i < 12; ++i) seat->State->SetCell(i, 0);
            seat->State->TurnCount = 12;
        }
        // Fifteen more dice bring each seat to twenty. They don't affect the scores, because each
        // seat rolls once.
        std::vector<int> rest(15, 1);
        std::vector<int> one = {1, 2, 3, 4, c.player1Fifth}, two = {1, 2, 3, 4, c.player2Fifth};
        one.insert(one.end(), rest.begin(), rest.end());
        two.insert(two.end(), rest.begin(), rest.end());
        Deal(record->Player1, one);
        Deal(record->Player2, two);
        if (scene) world.DestroyImmediate(*scene);
        Open(record);
        EventLog log;
        PlayTurn(RollCategory::Chance);
        EXPECT_EQ(log.Count("GameOver"), 0) << c.name << ": Ben has a turn to play";
        PlayTurn(RollCategory::Chance);
        EXPECT_EQ(log.Count("GameOver"), 1) << c.name;
        EXPECT_TRUE(game->GameOverDate.has_value()) << c.name;
        EXPECT_TRUE(game->Player1->State->GameOver && game->Player2->State->GameOver) << c.name;
        EXPECT_EQ(pvp->TurnsRemaining(), 0) << c.name;
        switch (c.winner) {
        case Winner::None:
            EXPECT_EQ(game->Status, GameStatus::Tied);
            EXPECT_FALSE(game->WinningPlayerId.has_value()) << "a tie has no winner";
            EXPECT_EQ(game->Outcome, GameOutcome::Tied);
            break;
        case Winner::Player1:
            EXPECT_EQ(game->Status, GameStatus::Won);
            EXPECT_EQ(game->WinningPlayerId, game->Player1->UserId);
            EXPECT_EQ(game->Outcome, GameOutcome::Won) << "told from Player 1's side";
            break;
        case Winner::Player2:
            EXPECT_EQ(game->Status, GameStatus::Won);
            EXPECT_EQ(game->WinningPlayerId, game->Player2->UserId);
            EXPECT_EQ(game->Outcome, GameOutcome::Lost) << "told from Player 1's side";
            break;
        }
    }
}

// SubmitTurn is pressed a second time between the first press and its delayed finish. The turn
// count is read after the first press, so the comparison isolates what the second one does, and
// the final count of 1 shows that the turn was finished once.
TEST_F(PvpLocalTest, APressDuringTheLocalFinishEditsNothing)
{
    Open(PrepareLocalGame());
    pvp->Roll();
    StepSeconds(0.25f);
    pvp->PlayDice(RollCategory::Chance);
    pvp->SubmitTurn();
    ASSERT_TRUE(pvp->IsWaitingForLocalGameSubmitTurn());
    EXPECT_FALSE(pvp->CanSubmit());
    const int turns = game->Player1->State->TurnCount;
    pvp->SubmitTurn();
    EXPECT_EQ(game->Player1->State->TurnCount, turns);
    EXPECT_FALSE(pvp->IsSubmittingTurn()) << "the press leaves the board unlocked";
    StepSeconds(0.3f);
    EXPECT_EQ(pvp->LocalTurnCount(), 1);
}

}  // namespace
}  // namespace GameplayTest
