// The tree-climb legacy board: the opponent's side waiting and the prize
// hidden for the whole game, a turn sent through the games manager (a refusal
// alerts and clears the pending score; a good one refreshes the inventory,
// whose failure alerts while the turn stands), the last turn's reply ending
// the game in Finalizing, the board's own legacy-board slot, and the autoplay
// command playing the game on it turn by turn.
#include "events/treeclimb/TreeClimbAutoplay.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "records/game/GameReplies.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace GameplayTest {
namespace {

// Adds the tree-climb board to the legacy fixture and records the alerts, finished games and
// played turns it raises. A test submits a turn and then plays the server by calling
// games.pendingTurn with an error or a reply.
class TreeClimbBoardTest : public LegacyBoardTest {
protected:
    // The card has 13 cells and -1 marks an open one, so the default is a fresh game. Mode and key
    // are set before OnLoaded, which must already see a tree-climb game.
    TreeClimbGameBoardViewModel& Open(std::vector<int> card = std::vector<int>(13, -1)) {
        climb = &BuildBoard<TreeClimbGameBoardViewModel>(Cycle(40), std::move(card), "g-tc");
        climb->GetGame()->GameMode = Duvevoze::Common::GameMode::TreeClimb;
        climb->GetGame()->TreeClimbKey = std::string("k1");
        climb->OnLoaded();
        return *climb;
    }
    // Takes a whole turn up to the submission. The quarter second after the roll comes before the
    // dice are played, and the answer is still pending when this returns.
    void PlayChance() {
        climb->Roll();
        StepSeconds(0.25f);
        climb->PlayDice(RollCategory::Chance);
        climb->SubmitTurn();
    }
    // The server's reply to the turn: the game as it stands after it, in `status`.
    Ptr<Duvevoze::Zidavo::Common::GameGetResponse> ReplyIn(GameStatus status) const {
        // The reply gets a game record of its own, filled from the board's. The status is set
        // after the copy, which would otherwise overwrite it.
        auto reply = std::make_shared<Duvevoze::Zidavo::Common::GameGetResponse>();
        reply->Game = RecordModel::Make<GameDto>();
        Game::CopyRecordFields(*climb->GetGame(), *reply->Game);
        reply->Game->Status = status;
        return reply;
    }
    TreeClimbGameBoardViewModel* climb = nullptr;
    std::vector<KivoGUI::AlertEvent> alerts;
    std::vector<GameOverEvent> overs;
    int played = 0;
    // The subscriptions are declared after the lists and the counter they write to. Members are
    // destroyed in reverse order, so the handlers go before their targets.
    Duvevoze::Client::Services::DomainEventSubscription onAlert =
        DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
    Duvevoze::Client::Services::DomainEventSubscription onOver =
        DomainEvents::Subscribe<GameOverEvent>([this](const GameOverEvent& e) { overs.push_back(e); });
    Duvevoze::Client::Services::DomainEventSubscription onPlayed =
        DomainEvents::Subscribe<PlayedTurnEvent>([this](const PlayedTurnEvent&) { ++played; });
};

// One board goes through three states, and the waiting text taken at the start must stay the same
// in each.
TEST_F(TreeClimbBoardTest, TheOpponentWaitsAndThePrizeStaysHiddenThroughTheGame) {
    Open();
    const std::string waiting = climb->OpponentScoreText();
    ASSERT_GT(waiting.size(), 1u);
    EXPECT_EQ(waiting.front(), ' ') << "a blank before the waiting text";
    for (const char* when : {"before a turn", "after a turn", "finalizing"}) {
        if (std::string(when) == "after a turn") {
            PlayChance();
            ASSERT_TRUE(games.pendingTurn);
            // Neither an error nor a reply: the turn finishes without a game to take over.
            games.pendingTurn(nullptr, nullptr);
        }
        if (std::string(when) == "finalizing") climb->GetGame()->Status = GameStatus::Finalizing;
        EXPECT_EQ(climb->PrizeScore(), "???") << when;
        EXPECT_EQ(climb->OpponentScoreText(), waiting) << when;
    }
}

TEST_F(TreeClimbBoardTest, ARefusedTurnAlertsAndLeavesTheBoardToChooseAgain) {
    Open();
    PlayChance();
    ASSERT_EQ(games.submits.size(), 1u);
    EXPECT_FALSE(games.submits[0].declined);
    EXPECT_FALSE(games.submits[0].resigned);
    ASSERT_TRUE(games.pendingTurn);
    // The first argument is the error and the second the reply, so a refusal carries no game.
    games.pendingTurn(std::make_shared<Duvevoze::Common::Error>(500, std::string("Server error"), Duvevoze::Common::HttpStatusCode{500}), nullptr);
    EXPECT_FALSE(climb->IsSubmittingTurn());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Unable to Submit Turn");
    EXPECT_EQ(alerts[0].Message, "We ran into an error while submitting your turn. Please try again in a moment.");
    // With the pending score gone from the cells, the player can choose again. The turn is not
    // counted as played and the inventory is not refreshed.
    for (GameBoardCellViewModel* cell : cells) EXPECT_FALSE(cell->HasPendingScore());
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(overs.empty());
    EXPECT_EQ(inventory.updates, 0);
}

TEST_F(TreeClimbBoardTest, AGoodTurnRefreshesTheInventoryAndStandsWhenThatFails) {
    for (bool refreshed : {true, false}) {
        // The fixture's members outlive a round, so the board is rebuilt and the alerts and
        // counters are reset by hand before the failing refresh is tried.
        Rebuild();
        alerts.clear();
        played = 0;
        inventory.updates = 0;
        inventory.updateSucceeds = refreshed;
        LoadInventory(0);
        Open();
        PlayChance();
        ASSERT_TRUE(games.pendingTurn);
        games.pendingTurn(nullptr, ReplyIn(GameStatus::Playing));
        EXPECT_EQ(inventory.updates, 1) << refreshed;
        EXPECT_EQ(played, 1) << refreshed << ": the turn stands";
        EXPECT_FALSE(climb->IsSubmittingTurn()) << refreshed;
        EXPECT_TRUE(overs.empty()) << refreshed << ": a game still playing goes on";
        if (refreshed) {
            EXPECT_TRUE(alerts.empty());
        } else {
            // This alert belongs to the refresh alone; the turn was already counted as played.
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].Title, "Sorry!");
        }
        // Taken out at the end of each round, so the next one does not start with this round's
        // inventory registered.
        CommonServiceFactory::Unregister<IGameplayInventory>();
    }
}

TEST_F(TreeClimbBoardTest, TheLastTurnEndsTheGameInFinalizingOnce) {
    // Chance is the only open cell, so the turn played below fills the card.
    std::vector<int> card(13, 5);
    card[static_cast<int>(RollCategory::Chance)] = -1;
    Open(card);
    PlayChance();
    ASSERT_TRUE(games.pendingTurn);
    games.pendingTurn(nullptr, ReplyIn(GameStatus::Finalizing));
    ASSERT_EQ(overs.size(), 1u);
    ASSERT_TRUE(overs[0].GameDto);
    EXPECT_EQ(overs[0].GameDto->Status, GameStatus::Finalizing);
    EXPECT_EQ(overs[0].GameDto->GameMode, Duvevoze::Common::GameMode::TreeClimb);
    EXPECT_TRUE(climb->IsGameOver()) << "Finalizing counts as over";
    EXPECT_EQ(played, 1);
    // A direct second call stands for any later path that tries to end the same game again.
    climb->RaiseGameOverEvent();
    EXPECT_EQ(overs.size(), 1u) << "raised once";
}

TEST_F(TreeClimbBoardTest, TheBoardHoldsItsOwnSlotUntilItGoes) {
    Open();
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::TreeClimb), climb);
    // The slots are separate for each kind, so the climb board is not found as a tournament board.
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::Tournament), nullptr);
    world.DestroyImmediate(*root);
    // The pointer would otherwise refer to an object that has just been destroyed.
    root = nullptr;
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::TreeClimb), nullptr);
}


// Autoplay needs both the legacy board mode and an open tree-climb board, so it is refused twice
// before it may start. Two open cells then give two turns, Ones first and Chance last.
TEST_F(TreeClimbBoardTest, AutoplayPlaysEachOpenCellOneTurnAtATimeToTheEnd) {
    auto& autoplay = world.CreateObject("Autoplay").AddComponent<TreeClimbAutoplay>();
    EXPECT_FALSE(autoplay.AutoplayTreeClimbGame()) << "no board showing a tree-climb game";
    games.boardMode = IGamesManager::BoardMode::Legacy;
    EXPECT_FALSE(autoplay.AutoplayTreeClimbGame()) << "no tree-climb board yet";

    std::vector<int> card(13, 5);
    card[static_cast<int>(RollCategory::Ones)] = -1;
    card[static_cast<int>(RollCategory::Chance)] = -1;
    Open(card);
    ASSERT_TRUE(autoplay.AutoplayTreeClimbGame());
    StepSeconds(1.0f);
    ASSERT_EQ(games.submits.size(), 1u) << "the first open cell";
    EXPECT_TRUE(autoplay.IsWaitingForTurnFinish());
    // Two more seconds pass without an answer, long enough to show that time alone does not start
    // the next turn.
    StepSeconds(2.0f);
    EXPECT_EQ(games.submits.size(), 1u) << "one turn at a time: the next waits for the played turn";
    auto first = ReplyIn(GameStatus::Playing);
    // The reply starts as a copy of the board's game, so Ones is written as played here, which
    // leaves Chance as the open cell for the next turn.
    first->Game->Player1->State->SetCell(static_cast<int>(RollCategory::Ones), 1);
    games.pendingTurn(nullptr, first);
    EXPECT_FALSE(autoplay.IsWaitingForTurnFinish());
    StepSeconds(1.0f);
    ASSERT_EQ(games.submits.size(), 2u) << "then the last open cell";
    // The finalizing reply ends the game, and after it autoplay stops with no third submission.
    games.pendingTurn(nullptr, ReplyIn(GameStatus::Finalizing));
    StepSeconds(1.0f);
    EXPECT_FALSE(autoplay.IsAutoplaying()) << "every cell played";
    EXPECT_EQ(games.submits.size(), 2u);
    EXPECT_EQ(overs.size(), 1u);
}

}  // namespace
}  // namespace GameplayTest
