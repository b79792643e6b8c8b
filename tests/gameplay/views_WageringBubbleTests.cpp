// The wagering bubbles' shared swipe and countdown, and the new board's
// bubble: its texts with the turn limit's hours, the countdown over the same
// limit on a fixed clock, when it comes and goes, and a quick upward swipe
// through the engine's touches.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/views/NewGameBoardPvpWageringBubbleViewModel.h"
#include "gameplay/views/WageringBubbleSupport.h"

namespace GameplayTest {
namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

// A swipe is judged by its upward distance and its duration together. Each refusing row breaks one
// condition: 0.6 s is too slow for the 60 that passes in 0.4 s, exactly 50 is not past the
// distance, and 200 sideways in 0.1 s counts for nothing because its upward part is 0.
TEST(WageringBubbleSwipe, OnlyAQuickUpwardSwipePastTheDistanceDismisses)
{
    const struct Case {
        const char* name;
        Engine::Vec2 to;
        double seconds;
        bool dismisses;
    } cases[] = {
        {"60 up in 0.4 s", {0, 60}, 0.4, true},
        {"60 up in 0.6 s", {0, 60}, 0.6, false},
        {"60 down in 0.4 s", {0, -60}, 0.4, false},
        {"50 up in 0.4 s (not past the distance)", {0, 50}, 0.4, false},
        {"sideways 200 in 0.1 s", {200, 0}, 0.1, false},
    };
    for (const Case& c : cases) {
        WageringBubbleSwipe swipe;
        // The start is away from the origin and from time zero, so the result has to come from
        // differences. The 50 row ends at y = 150, which would pass if the end point were read as
        // the distance.
        swipe.BeginSwipe({10, 100}, 3.0);
        EXPECT_TRUE(swipe.IsSwipe());
        EXPECT_EQ(swipe.EndSwipe({10 + c.to.x, 100 + c.to.y}, 3.0 + c.seconds), c.dismisses) << c.name;
        EXPECT_FALSE(swipe.IsSwipe()) << c.name;
        // The vector is kept after EndSwipe, for refused swipes as well as accepted ones.
        EXPECT_FLOAT_EQ(swipe.SwipeVec().y, c.to.y) << c.name;
    }
}

TEST(WageringBubbleTimeLeft, FromTheLastMoveElseTheCreation)
{
    const DateTime now = DateTime::ParseIso("2026-12-28T10:00:00Z").value();
    const DateTime created = now.AddHours(-20);
    // The 24 hour limit less the 10 hours since the last move is 14 hours, and one second less
    // gives 13:59:59. Counting from the creation 20 hours ago would give 3:59:59, the value the
    // next case expects when there is no last move.
    EXPECT_EQ(WageringBubbleTimeLeft(now.AddHours(-10), created, WageringBubbleOneDay, now),
              TimeSpan::FromHours(13) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59));
    EXPECT_EQ(WageringBubbleTimeLeft(std::nullopt, created, WageringBubbleOneDay, now),
              TimeSpan::FromHours(3) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59));
    // 30 hours into a 24 hour limit the result is negative and not clamped to zero, so callers can
    // tell that the time has run out.
    EXPECT_LT(WageringBubbleTimeLeft(now.AddHours(-30), created, WageringBubbleOneDay, now), TimeSpan::Zero());
}

// Time stands still here unless a test changes `now`. A countdown that falls while the engine
// steps is therefore driven by the steps and not by rereading this clock.
class FixedBubbleClock final : public IServerClock {
public:
    DateTime ApproximateServerTime() const override { return now; }
    DateTime now = DateTime::ParseIso("2026-12-28T10:00:00Z").value();
};

class BubbleUser final : public ISignedInUser {
public:
    // The id matches the CurrentPlayerId of 1 that Bubble() sets for the player's own turn; 2 is
    // the opponent.
    std::optional<int> SignedInUserId() const override { return 1; }
};

class NewBoardBubbleTest : public BoardScreenTest {
protected:
    NewBoardBubbleTest()
    {
        // Both services are in place before Bubble() builds a screen, and the destructor takes
        // them out again so that later tests do not find them.
        CommonServiceFactory::Register<IServerClock>(clock);
        CommonServiceFactory::Register<ISignedInUser>(user);
    }
    ~NewBoardBubbleTest() override
    {
        CommonServiceFactory::Unregister<IServerClock>();
        CommonServiceFactory::Unregister<ISignedInUser>();
    }
    // A wagering board whose last move was 10 hours ago, the opponent "P2".
    NewGameBoardPvpWageringBubbleViewModel& Bubble(std::optional<int> limitMinutes, bool accepted, bool playersTurn)
    {
        // The order matters: MakeBoard provides `data`, the fields are filled in, and then
        // BuildScreen builds the bubble over them.
        MakeBoard(GameType::PvPWagering, Dealt);
        data->TurnTimeLimitMinutes = limitMinutes;
        data->IsAccepted = accepted;
        data->LastMoveDate = clock->now.AddHours(-10);
        // The creation lies two hours before the last move, so a countdown taken from the wrong
        // date would be two hours short.
        data->CreatedDate = clock->now.AddHours(-12);
        data->CurrentPlayerId = playersTurn ? 1 : 2;
        BuildScreen();
        return Find<NewGameBoardPvpWageringBubbleViewModel>();
    }

    std::shared_ptr<FixedBubbleClock> clock = std::make_shared<FixedBubbleClock>();
    std::shared_ptr<BubbleUser> user = std::make_shared<BubbleUser>();
};

TEST_F(NewBoardBubbleTest, TheTextsNameTheTurnLimitsHours)
{
    // Minutes become whole hours rounded down: 2880 / 60 is 48, and 90 / 60 is 1.5 and shows as 1.
    // Without a limit the text falls back to 24.
    const struct Case {
        std::optional<int> limit;
        const char* hours;
    } cases[] = {{2880, "48"}, {90, "1"}, {std::nullopt, "24"}};
    for (const Case& c : cases) {
        auto& bubble = Bubble(c.limit, /*accepted=*/true, /*playersTurn=*/true);
        EXPECT_EQ(bubble.PvpWageringBubbleText(),
                  std::string("It\u2019s your turn to roll! You have ") + c.hours + " hours to play your turn.");
        // Every Bubble() call builds a new screen, so the old one is destroyed at once and its
        // pointer cleared before the next call. `bubble` dangles from here on.
        world.DestroyImmediate(*root);
        root = nullptr;
    }
    auto& waiting = Bubble(90, true, false);
    EXPECT_EQ(waiting.PvpWageringBubbleText(), "Waiting for P2 to play their turn, check back soon!");
}

TEST_F(NewBoardBubbleTest, AGameNotYetAcceptedSaysTheBetOnlyOnTheOpponentsMove)
{
    auto& bubble = Bubble(2880, /*accepted=*/false, /*playersTurn=*/true);
    EXPECT_EQ(bubble.PvpWageringBubbleText(), "") << "the player's own move";
    // The data changes without a refresh, so the text must be worked out when it is asked for.
    data->CurrentPlayerId = 2;
    data->DevicePlayer->State->TurnCount = 1;
    EXPECT_EQ(bubble.PvpWageringBubbleText(), "Game on! P2 has 48 hours to call your bet.");
}

// With no limit, 24 hours less 10 is 14; the one second held back gives 13:59:59, and the first
// reading after the refresh is one second lower, 13:59:58. With 2880 minutes the same steps lead
// from 38 hours to 37:59:58.
TEST_F(NewBoardBubbleTest, TheCountdownRunsOverTheTurnLimitOneSecondShort)
{
    const struct Case {
        std::optional<int> limit;
        TimeSpan first;
    } cases[] = {
        {std::nullopt, TimeSpan::FromHours(13) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(58)},
        {2880, TimeSpan::FromHours(37) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(58)},
    };
    for (const Case& c : cases) {
        auto& bubble = Bubble(c.limit, true, false);
        Refresh(GameDataUpdateContext::NewOpponentTurn);
        EXPECT_TRUE(bubble.IsBubbleActive());
        EXPECT_EQ(bubble.TimeLeft(), c.first);
        // 1.1 s passes one whole-second tick with a margin and stays well short of the second.
        StepSeconds(1.1f);
        EXPECT_EQ(bubble.TimeLeft(), c.first - TimeSpan::FromSeconds(1)) << "one second a second";
        world.DestroyImmediate(*root);
        root = nullptr;
    }
}

TEST_F(NewBoardBubbleTest, ARefreshShowsItOnTheOpponentsMoveItHidesItselfAndTheBoardHidesItOnThePlayers)
{
    auto& bubble = Bubble(std::nullopt, true, false);
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_TRUE(bubble.IsBubbleActive());
    // Nothing but time passes here: the bubble must hide without a refresh or a touch. The refresh
    // that follows shows that this hiding does not keep it from coming back.
    StepSeconds(1.7f);
    EXPECT_FALSE(bubble.IsBubbleActive()) << "gone after its time";

    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_TRUE(bubble.IsBubbleActive());
    data->CurrentPlayerId = 1;
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_FALSE(bubble.IsBubbleActive());
    EXPECT_FALSE(bubble.GetGameObject().ActiveSelf());
}

TEST_F(NewBoardBubbleTest, AQuickUpwardSwipeOfTheScreenSendsItAway)
{
    auto& bubble = Bubble(std::nullopt, true, false);
    // The long showing time keeps the bubble from hiding by itself during the steps below, so the
    // swipe must be what removes it.
    bubble.swipe.chatBubbleTime = 100.0f;
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    ASSERT_TRUE(bubble.IsBubbleActive());
    auto& input = world.GetInput();
    // The finger goes from y = 400 to y = 470, which is 70 up and past the distance of 50. The
    // touches are cleared after the first step so that Began is not seen again, and the ten steps
    // are the swipe's duration, which has to stay quick.
    input.SetTouches({{0, {300, 400}, Engine::TouchPhase::Began}});
    Step();
    input.ClearTouches();
    Step(10);
    input.SetTouches({{0, {300, 470}, Engine::TouchPhase::Ended}});
    Step();
    input.ClearTouches();
    Step();
    EXPECT_FALSE(bubble.IsBubbleActive());
}

}  // namespace
}  // namespace GameplayTest
