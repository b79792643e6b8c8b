// The tutorial flow over turns built here: steps, step events, the end of the
// game and who won it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/events/LessonEvents.h"
#include "records/game/PlayerDto.h"
#include "tutorial/scripted/TutorialFlow.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::FtueEvent;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::PlayerDto;

// Builds a game whose device player is Player1, with ids -1 and -2. The preset winner 7 matches
// neither, so a winner the flow wrote can be told from one it left alone.
std::shared_ptr<Game> TwoPlayerGame(int deviceScore, int opponentScore)
{
    auto game = std::make_shared<Game>();
    game->Player1 = std::make_shared<PlayerDto>();
    game->Player1->UserId = -1;
    game->Player1->Score = deviceScore;
    game->Player2 = std::make_shared<PlayerDto>();
    game->Player2->UserId = -2;
    game->Player2->Score = opponentScore;
    game->WinningPlayerId = 7;
    game->SetDevicePlayer(game->Player1);
    return game;
}

// Records what the flow raises. The handlers capture this, so a recorder must stay where it was
// built. The subscriptions are declared after the vectors and so are destroyed before them, and no
// handler can write to a dead vector.
struct Recorder {
    std::vector<std::pair<int, int>> steps;
    std::vector<std::string> order;
    DomainEventSubscription onStep = DomainEvents::Subscribe<FtueEvent>([this](const FtueEvent& e) {
        EXPECT_EQ(e.FtueType, "Tutorial");
        steps.emplace_back(e.Step, e.SubStep);
    });
    DomainEventSubscription onCompleted = DomainEvents::Subscribe<GameboardEvents::TutorialCompletedEvent>(
        [this](const auto& e) { order.push_back(e.Skipped ? "skipped" : "completed"); });
    DomainEventSubscription onOver =
        DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([this](const auto&) { order.push_back("over"); });
};

// Turns of `counts` steps; each step's Execute counts how often it ran.
TutorialTurns MakeTurns(const std::vector<int>& counts, std::vector<int>& executed, TutorialFlow*& flow)
{
    TutorialTurns turns;
    for (size_t t = 0; t < counts.size(); ++t) {
        // The end callback captures a reference to the caller's pointer, which is still null at
        // this point because the flow's constructor needs the turns first. The caller must point
        // it at the flow before a turn ends, and keep it alive as long as the turns.
        auto turn = std::make_shared<TutorialTurn>([&flow] { flow->NextTurn(); });
        turn->SetTurnIndex(static_cast<int>(t));
        std::vector<TutorialStep> steps(static_cast<size_t>(counts[t]));
        for (auto& step : steps) step.Execute = [&executed] { executed.push_back(1); };
        turn->AddSteps(std::move(steps));
        turns.push_back(turn);
    }
    return turns;
}

TEST(TutorialFlowTest, StepEventsCountEachTurnsStepsAndEnteringATurnRaisesNone)
{
    Recorder recorder;
    std::vector<int> executed;
    TutorialFlow* flowPtr = nullptr;
    TutorialFlow flow(MakeTurns({6, 2}, executed, flowPtr), TwoPlayerGame(0, 0));
    flowPtr = &flow;
    flow.Begin();
    // Begin shows the first step without raising a step event or counting as a start.
    EXPECT_TRUE(recorder.steps.empty());
    EXPECT_FALSE(flow.TutorialStarted());
    for (int i = 0; i < 6; ++i) flow.Turns()[0]->NextStep();
    // Events count turns and steps from one, while CurrentTurnIndex counts from zero. Leaving the
    // first step of turn index 0 is therefore {1, 1}.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
    EXPECT_EQ(recorder.steps, expected);
    // The sixth NextStep ended turn 1 and entered turn 2 in the same call, silently.
    EXPECT_EQ(flow.CurrentTurnIndex(), 1);
    // Begin runs one step, the first five calls run steps two to six, and the sixth call runs the
    // first step of the next turn: 1 + 5 + 1 = 7.
    EXPECT_EQ(executed.size(), 7u);
    EXPECT_TRUE(flow.TutorialStarted());
    EXPECT_EQ(flow.Turns()[1]->CurrentStepIndex(), 0);
}

TEST(TutorialFlowTest, StartedOnlyAfterTheFirstStepAndAgainFalseAfterRestart)
{
    std::vector<int> executed;
    TutorialFlow* flowPtr = nullptr;
    TutorialFlow flow(MakeTurns({2, 1}, executed, flowPtr), TwoPlayerGame(0, 0));
    flowPtr = &flow;
    EXPECT_FALSE(flow.TutorialStarted());
    flow.Turns()[0]->NextStep();
    EXPECT_TRUE(flow.TutorialStarted());
    // Restart keeps the turns but takes a new game, and goes back to a state in which no step has
    // been finished.
    flow.Restart(TwoPlayerGame(1, 1));
    EXPECT_FALSE(flow.TutorialStarted());
    EXPECT_NE(flow.CurrentStep(), nullptr);
}

// Final scores with the status and winner expected from them; the tie expects the preset 7.
struct Outcome {
    int device;
    int opponent;
    GameStatus status;
    int winner;
};

TEST(TutorialFlowTest, TheEndRaisesCompletionThenDecidesTheWinnerThenRaisesGameOver)
{
    const Outcome cases[] = {
        {250, 240, GameStatus::Won, -1},
        {240, 250, GameStatus::Won, -2},
        {245, 245, GameStatus::Tied, 7},  // the winner is left as it was
    };
    for (const Outcome& c : cases) {
        // A fresh recorder for each case, so the order list starts empty.
        Recorder recorder;
        std::vector<int> executed;
        TutorialFlow* flowPtr = nullptr;
        auto game = TwoPlayerGame(c.device, c.opponent);
        std::shared_ptr<Game> seen;
        DomainEventSubscription onOver = DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>(
            [&](const auto& e) { seen = std::static_pointer_cast<Game>(e.Game); });
        TutorialFlow flow(MakeTurns({1}, executed, flowPtr), game);
        flowPtr = &flow;
        flow.Begin();
        // The only step of the only turn, so this one call ends the turn and with it the tutorial.
        flow.Turns()[0]->NextStep();
        EXPECT_EQ(recorder.order, (std::vector<std::string>{"completed", "over"})) << c.device;
        EXPECT_EQ(game->Status, c.status) << c.device;
        // A missing winner reads as 0, which no case expects, so it fails the check.
        EXPECT_EQ(game->WinningPlayerId.value_or(0), c.winner) << c.device;
        EXPECT_EQ(seen, game);
        EXPECT_EQ(flow.CurrentStep(), nullptr);
        // A further NextTurn would end it again.
        flow.NextTurn();
        // The flow keeps no guard against ending twice: the extra call adds another "completed"
        // and "over", 2 + 2 = 4.
        EXPECT_EQ(recorder.order.size(), 4u);
    }
}

TEST(TutorialFlowTest, WithoutAGameOnlyTheCompletionIsRaised)
{
    Recorder recorder;
    std::vector<int> executed;
    TutorialFlow* flowPtr = nullptr;
    TutorialFlow flow(MakeTurns({1}, executed, flowPtr), nullptr);
    flowPtr = &flow;
    // Called directly, without playing a turn. With a null game there are no scores to compare, so
    // the flow stops after the completion event.
    flow.TutorialFinished();
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"completed"}));
}

TEST(TutorialFlowTest, EmptyHandlersAreSkipped)
{
    auto turn = std::make_shared<TutorialTurn>();
    // Both steps have an empty Execute. The first NextStep moves to the second step and the next
    // one runs past the end, where the current step is null until Reset.
    turn->AddSteps({TutorialStep{}, TutorialStep{}});
    turn->NextStep();
    turn->NextStep();  // past the end, no end callback: nothing happens
    EXPECT_EQ(turn->CurrentStep(), nullptr);
    turn->Reset();
    EXPECT_NE(turn->CurrentStep(), nullptr);
}

}  // namespace
