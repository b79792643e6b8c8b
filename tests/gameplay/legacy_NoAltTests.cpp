// The no-alternate-turns board: shown in place in landscape, its own-turn
// banner, the roll button spending a pending triple replay, and the turn
// written into the device player's state (the deriving board sends it).
#include <gtest/gtest.h>

#include "gameplay/legacy/NoAlternateTurnsGameBoardViewModel.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameplayTest {
namespace {

// These tests drive one board through show, roll, cell choice and submit, and then read the result
// from the device player's record and the services of the fixture. Open builds the board and keeps
// the pointer that Device and Submit dereference, so it has to come first. A table-driven test
// calls Rebuild and then Open for each case, because a board from the previous case would carry
// over its rolls and its written turn.
class NoAltTest : public LegacyBoardTest {
protected:
    // Dealt 1 2 3 4 5 6 repeating: no five of a kind holds itself.
    NoAlternateTurnsGameBoardViewModel& Open(std::vector<int> card = std::vector<int>(13, -1))
    {
        noAlt = &BuildBoard<NoAlternateTurnsGameBoardViewModel>(Cycle(20), std::move(card));
        return *noAlt;
    }
    Ptr<PlayerDto> Device() const { return noAlt->GetGame()->DevicePlayer(); }
    // Plays one whole turn: the quarter second lets the roll settle before a cell is chosen, and
    // SubmitTurn needs that chosen cell to write anything.
    void Submit(RollCategory category)
    {
        noAlt->Roll();
        StepSeconds(0.25f);
        noAlt->PlayDice(category);
        noAlt->SubmitTurn();
    }
    // Not owned; null until Open, and replaced by each later Open.
    NoAlternateTurnsGameBoardViewModel* noAlt = nullptr;
};

TEST_F(NoAltTest, LandscapeShowsTheBoardInPlaceAndPortraitPushesIt)
{
    struct Landscape final : IGameplayScreen {
        bool IsLandscape() const override { return landscape; }
        bool IsLargeScreen() const override { return true; }
        bool landscape = true;
    } screen;
    // The registry refers to this local object, so switching its landscape flag below changes what
    // the board sees. It must be unregistered before the test returns.
    CommonServiceFactory::Register<IGameplayScreen>(screen);
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    Open();
    // Hidden first, so that the active root below can only come from Show.
    root->SetActive(false);
    int presented = 0;
    auto onPresented = DomainEvents::Subscribe<GameboardPresentedEvent>([&](const auto&) { ++presented; });
    noAlt->Show(false);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(noAlt->IsVisible());
    EXPECT_EQ(presented, 1) << "presented at once";
    EXPECT_EQ(stack.Current(), nullptr) << "the stack is left alone";

    screen.landscape = false;
    noAlt->Show(false);
    // The push takes some frames, so the stack is read only after sixty steps.
    Step(60);
    EXPECT_EQ(stack.Current(), noAlt);
    CommonServiceFactory::Unregister<IGameplayScreen>();
    world.DestroyImmediate(stackObject);
}

TEST_F(NoAltTest, TheBannerTellsThePlayersOwnLastTurn)
{
    Open();
    Device()->DisplayName = std::string("Ann");
    EXPECT_EQ(noAlt->LastTurnPlayed(), "No turns have been made");
    auto last = RecordModel::Make<LastRollDto>();
    last->Category = RollCategory::FullHouse;
    last->Points = 25;
    Device()->LastRoll = last;
    // A game-wide last move that must not reach the banner, which is built from the device
    // player's LastRoll.
    noAlt->GetGame()->LastMove = std::string("anything");
    noAlt->GetGame()->CurrentPlayerId = 2;  // whoever moves, the banner is the player's own
    EXPECT_EQ(noAlt->LastTurnPlayed(), "Ann played 25 on Full House");
}

TEST_F(NoAltTest, TheRollButtonAsksForAPendingTripleReplay)
{
    const struct Case {
        const char* name;
        int remainingInGame;
        int tripleReplays;
    } cases[] = {{"remaining", 1, 1}, {"none remaining", 0, 0}};
    for (const Case& c : cases) {
        Rebuild();
        games.tripleReplays = 0;
        // The previous case may have left an inventory registered, and LoadInventory brings in a
        // new one.
        if (CommonServiceFactory::ServiceExists<IGameplayInventory>()) CommonServiceFactory::Unregister<IGameplayInventory>();
        LoadInventory(1);
        Open();
        Device()->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
        Device()->DoOverStatus->HasGlobalFreeDoOver = true;
        Device()->DoOverStatus->NumberAvailable = 1;
        // NumberAvailable is 1 in both cases, so only the remainder for this game decides. With 1
        // the fifth Roll asks for a replay and leaves the roll sequence alone; with 0 no request
        // is made.
        Device()->DoOverStatus->NumberRemainingInGame = c.remainingInGame;
        // The rolls and the bonus roll are spent; the button then offers the triple replay.
        for (int i = 0; i < 4; ++i) {
            noAlt->Roll();
            StepSeconds(0.25f);
        }
        EXPECT_EQ(noAlt->ShowTripleReplayButton(), c.remainingInGame > 0) << c.name;
        const int rolled = noAlt->RollSequence();
        noAlt->Roll();
        EXPECT_EQ(games.tripleReplays, c.tripleReplays) << c.name;
        if (c.tripleReplays) {
            EXPECT_EQ(noAlt->RollSequence(), rolled) << c.name << ": nothing rolled";
        }
    }
}

TEST_F(NoAltTest, TheTurnIsWrittenAndTheSubmissionStaysOpen)
{
    // An open cell holds -1 and must not lower the total. In the second case 3+8+9+12+15+16 is 63,
    // which earns 35, and Chance adds 15, giving 113. In the third the upper cells make 127, so
    // 35, the 50 already on the card and 15 give 227.
    const struct Case {
        const char* name;
        std::vector<int> card;
        int total;
    } cases[] = {
        // Chance is played now with 1 2 3 4 5 (15 points).
        {"first turn", std::vector<int>(13, -1), 15},
        {"63 adds 35", {3, 8, 9, 12, 15, 16, -1, -1, -1, -1, -1, -1, -1}, 63 + 35 + 15},
        {"a bonus in Sixes", {3, 8, 9, 12, 15, 80, -1, -1, -1, -1, -1, 50, -1}, 127 + 35 + 50 + 15},
    };
    for (const Case& c : cases) {
        Rebuild();
        Open(c.card);
        Submit(RollCategory::Chance);
        EXPECT_TRUE(noAlt->IsSubmittingTurn()) << c.name << ": the deriving board sends it";
        // The turn is only written into the state here; the board stays in its submitting state
        // with nothing handed to the games manager.
        EXPECT_TRUE(games.submits.empty()) << c.name;
        const auto& state = *Device()->State;
        EXPECT_EQ(state.Cell(12), 15) << c.name;
        EXPECT_EQ(state.TurnCount, 1) << c.name;
        EXPECT_TRUE(state.NeedsToPlay && state.TurnOver) << c.name;
        ASSERT_TRUE(state.Timestamp) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(state.Timestamp->begin(), state.Timestamp->end()),
                  (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}))
            << c.name;
        EXPECT_EQ(Device()->Score, c.total) << c.name;
        ASSERT_TRUE(state.CurrentTurn) << c.name;
        // Nothing was held, so the turn is the first five dice of the cycle, which also make the
        // 15 in Chance.
        EXPECT_EQ(std::vector<int>(state.CurrentTurn->begin(), state.CurrentTurn->end()), (std::vector<int>{1, 2, 3, 4, 5}))
            << c.name;
        EXPECT_TRUE(noAlt->GetGame()->LastMoveDate.has_value()) << c.name;
    }
}

// A roll alone is not a turn: submitting raises one alert and leaves the turn count, the timestamp
// and the submitting flag as they were.
TEST_F(NoAltTest, WithoutAChosenCellNothingIsWritten)
{
    Open();
    EventLog log;
    noAlt->Roll();
    StepSeconds(0.25f);
    noAlt->SubmitTurn();
    EXPECT_FALSE(noAlt->IsSubmittingTurn());
    EXPECT_EQ(Device()->State->TurnCount, 0);
    EXPECT_FALSE(Device()->State->Timestamp);
    EXPECT_EQ(log.alerts.size(), 1u);
}

}  // namespace
}  // namespace GameplayTest
