// The PvP board's wagering bubble: its texts (always 24 hours), the countdown
// on a fixed clock from the last move or the creation, nothing announced once
// the time is over, and the timed dismissal.
#include <gtest/gtest.h>

#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"
#include "gameplay/ports/ServerClock.h"
#include "records/competition/WageringRecords.h"
#include "tests/gameplay/legacy_BoardFixture.h"

namespace GameplayTest {
namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

// Opens a wagering game on the PvP board and checks the chat bubble that SetGame brings up. The
// clock below stands still, so the starting time is exact, while the countdown and the dismissal
// advance with the stepped frames. The fixture registers the clock before a scene is built, and
// Board prepares a game waiting for the opponent, lets the test alter it, and only then assigns
// it. Tests read the bubble's properties or count its TimerText notifications.
class LegacyBubbleClock final : public IServerClock {
public:
    DateTime ApproximateServerTime() const override { return now; }
    DateTime now = DateTime::ParseIso("2026-12-28T10:00:00Z").value();
};

// Owns the clock registration and the scene. References to a bubble die with their scene, so a
// test that destroys one has to take the bubble of the next.
class LegacyBubbleTest : public LegacyBoardTest {
protected:
    LegacyBubbleTest() { CommonServiceFactory::Register<IServerClock>(clock); }
    ~LegacyBubbleTest() override
    {
        // The scene goes before the clock is unregistered, so the board and its bubble have their
        // clock for as long as they exist.
        if (scene) world.DestroyImmediate(*scene);
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>()) CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
        CommonServiceFactory::Unregister<IServerClock>();
    }
    // The board with a wagering game of Player1 (the device player) against Player2 ("Ann"), waiting for Ann.
    PvpWageringBubbleViewModel& Board(std::function<void(Game&)> shape)
    {
        scene = &BuildLegacyGameboard(world);
        pvp = scene->GetComponent<PVPGameBoardViewModel>();
        pvp->OnLoaded();
        pvp->SetIsVisible(true);
        Step();
        auto game = MakeGame({1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, std::vector<int>(13, -1), "w1");
        game->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        game->Player2->DisplayName = std::string("Ann");
        // One turn played by the device player and the opponent as current player make this a game
        // in which Ann is to move.
        game->Player1->State->TurnCount = 1;
        game->CurrentPlayerId = 2;
        game->IsGameAccepted = true;
        game->CreatedDate = clock->now.AddHours(-12);
        game->LastMoveDate = clock->now.AddHours(-10);
        // Runs after the defaults and before SetGame, so a test can override any of them and the
        // bubble sees only the final values.
        if (shape) shape(*game);
        pvp->SetGame(game);
        return *pvp->chatBubble;
    }
    // Hides the base fixture's Step within this class and takes a number of frames.
    void Step(int frames = 1) { DiceTests::StepFrames(world, frames); }

    std::shared_ptr<LegacyBubbleClock> clock = std::make_shared<LegacyBubbleClock>();
    Engine::GameObject* scene = nullptr;
    PVPGameBoardViewModel* pvp = nullptr;
};

TEST_F(LegacyBubbleTest, TheTextsSayTwentyFourHoursWhateverTheTurnLimit)
{
    // 2880 minutes are 48 hours, yet the text for a game not yet accepted still speaks of 24.
    auto& waiting = Board([](Game& g) { g.TurnTimeLimitMinutes = 2880; });
    EXPECT_TRUE(waiting.IsBubbleActive());
    EXPECT_EQ(waiting.PvpWageringBubbleText(), "Waiting for Ann to play their turn, check back soon!");
    world.DestroyImmediate(*scene);
    auto& started = Board([](Game& g) { g.IsGameAccepted = false; g.TurnTimeLimitMinutes = 2880; });
    EXPECT_EQ(started.PvpWageringBubbleText(), "Game on! Ann has 24 hours to call your bet.");
}

TEST_F(LegacyBubbleTest, TheCountdownStartsOneSecondBelowADayAfterTheLastMove)
{
    auto& bubble = Board(nullptr);
    ASSERT_TRUE(bubble.IsBubbleActive());
    // The last move was 10 hours ago, which leaves 14 of the 24 hours. The first time shown is two
    // seconds below that, 13:59:58.
    EXPECT_EQ(bubble.TimeLeft(), TimeSpan::FromHours(13) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(58));
    EXPECT_EQ(bubble.TimerText(), "13h 59m 58s");
    // 66 frames take the countdown past one second, and the 30 after them take the bubble past its
    // 1.5 seconds.
    Step(66);
    EXPECT_EQ(bubble.TimerText(), "13h 59m 57s");
    Step(30);
    EXPECT_FALSE(bubble.IsBubbleActive()) << "hidden after its 1.5 s";
}

TEST_F(LegacyBubbleTest, WithoutALastMoveTheCreationCountsAndAnOverTimeAnnouncesNothing)
{
    auto& fresh = Board([this](Game& g) { g.LastMoveDate = std::nullopt; g.CreatedDate = clock->now.AddHours(-2); });
    // Without a last move the creation date counts: 24 - 2 = 22 hours, again less two seconds.
    EXPECT_EQ(fresh.TimeLeft(), TimeSpan::FromHours(21) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(58));
    world.DestroyImmediate(*scene);

    // Written out instead of calling Board, because the listener has to be attached before
    // SetGame; Board returns the bubble only after that, when a notification might already have
    // passed.
    scene = &BuildLegacyGameboard(world);
    pvp = scene->GetComponent<PVPGameBoardViewModel>();
    pvp->OnLoaded();
    pvp->SetIsVisible(true);
    int timers = 0;
    auto listening = pvp->chatBubble->ListenOnPropertyChanged([&](auto name, const Engine::Value&) {
        if (name && *name == "TimerText") ++timers;
    });
    auto game = MakeGame({1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, std::vector<int>(13, -1), "w2");
    game->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    game->Player1->State->TurnCount = 1;
    game->CurrentPlayerId = 2;
    game->IsGameAccepted = true;
    // 30 hours are more than the 24 allowed, so no time is left. The bubble still appears, but
    // without a single TimerText notification.
    game->LastMoveDate = clock->now.AddHours(-30);
    pvp->SetGame(game);
    ASSERT_TRUE(pvp->chatBubble->IsBubbleActive());
    Step(30);
    EXPECT_EQ(timers, 0);
}

TEST_F(LegacyBubbleTest, ABubbleTheBoardHidesCountsDownNoMore)
{
    auto& bubble = Board(nullptr);
    ASSERT_TRUE(bubble.IsBubbleActive());
    // Keeps the timed dismissal out of the way, so DiscardBubble is what hides the bubble.
    bubble.swipe.chatBubbleTime = 100.0f;
    int timers = 0;
    auto listening = bubble.ListenOnPropertyChanged([&](auto name, const Engine::Value&) {
        if (name && *name == "TimerText") ++timers;
    });
    Step(66);
    ASSERT_EQ(timers, 1) << "a second of the countdown while shown";
    pvp->DiscardBubble();
    EXPECT_FALSE(bubble.IsBubbleActive());
    const auto left = bubble.TimeLeft();
    // Long enough for several more ticks, had the countdown gone on while hidden.
    Step(200);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(bubble.TimeLeft(), left);

    // Shown again, it counts from the game's time anew.
    bubble.Show();
    EXPECT_TRUE(bubble.IsBubbleActive());
    // Show announces the time at once, without a frame being stepped.
    EXPECT_EQ(timers, 2);
}

}  // namespace
}  // namespace GameplayTest
