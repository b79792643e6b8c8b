// The weekly challenges fake over loopback HTTP: the week's challenge from
// Monday to Monday, a game's points added as the board scores them, the
// milestones' boxes credited once and listed, the goal's die, a new week
// starting at 0, and all of it kept across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devserver/ChallengesServerFake.h"
#include "devserver/FakeCodec.h"
#include "records/events/CommunityEventRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;
using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::PrizeBoxes;

// The in-process server with the weekly challenges in front.
struct WeeklyDevServer {
    InProcessDevServer dev;
    ChallengesServerFake challenges{dev.accounts, dev.economy, dev.games, dev.database.get()};

    explicit WeeklyDevServer(std::unique_ptr<DevServerDatabase> database) : dev(std::move(database)) {
        dev.server.SetHandler([this](const RecordedRequest& request) {
            if (auto reply = challenges.Handle(request)) return *reply;
            if (auto reply = dev.events.Handle(request)) return *reply;
            return dev.progress.Handle(request);
        });
    }
};

class ChallengesFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<WeeklyDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        dev.reset();
        Start();
    }
    static std::shared_ptr<RecurringChallengeDto> Current(ScriptedTurnPlayer& player) {
        const auto list = DataOf<RecurringChallengesResponse>(player.Send("GET", "me/challenges", {}, false));
        return list ? list->CurrentChallenge() : nullptr;
    }
};

TEST_F(ChallengesFake, TheWeeksChallengeRunsFromMondayToMonday) {
    Start();
    // Wednesday 2026-12-30 12:00 UTC: the week of Monday the 28th.
    const Common::DateTime wednesday = Common::DateTime::UnixEpoch().AddDays(20817.5);
    dev->challenges.SetClock([wednesday] { return wednesday; });
    ScriptedTurnPlayer player(dev->dev.Port());
    player.SignUp();
    const auto challenge = Current(player);
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->PeriodStartDate, Common::DateTime::UnixEpoch().AddDays(20815));
    EXPECT_EQ(challenge->PeriodEndDate, Common::DateTime::UnixEpoch().AddDays(20822));
    ASSERT_TRUE(challenge->WarningDate);
    EXPECT_EQ(*challenge->WarningDate, Common::DateTime::UnixEpoch().AddDays(20821));
    EXPECT_EQ(challenge->Goal, 400);
    EXPECT_EQ(challenge->CurrentScore, 0);
    ASSERT_TRUE(challenge->Milestones && challenge->Milestones->size() == 3u);
    EXPECT_EQ((*challenge->Milestones)[2]->PrizeBoxTypeId, "Mega");
    ASSERT_TRUE(challenge->FeaturedItem);
    EXPECT_EQ(challenge->FeaturedItem->CommodityKey, "Rainbow.VanityDice");
    // Another id than the week's is refused.
    int error = 0;
    DataOf<RecurringChallengeResponse>(player.Send("GET", "me/challenges/" + std::to_string(challenge->Id + 1), {}, false), &error);
    EXPECT_EQ(error, ChallengesServerFake::NoSuchChallenge);
    const auto types = DataOf<PrizeBoxTypesResponse>(player.Send("GET", "prize-box-types/", {}, false));
    ASSERT_TRUE(types && types->PrizeBoxTypes);
    EXPECT_EQ(types->PrizeBoxTypes->size(), 2u);
}

TEST_F(ChallengesFake, AGamesPointsAreTheWeeksScoreAndItsMilestonesAreCreditedOnce) {
    Start();
    ScriptedTurnPlayer player(dev->dev.Port());
    const int user = player.SignUp();
    const std::string game = player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    const auto record = dev->dev.games.Game(game);
    ASSERT_TRUE(record && record->Player1);
    const int total = record->Player1->UserId == user ? record->Player1->Score : record->Player2->Score;
    EXPECT_EQ(dev->challenges.Score(user), total);
    const auto challenge = Current(player);
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->CurrentScore, total);

    player.Send("GET", "inventory/me/inventory", {}, false);
    const int bonusRolls = dev->dev.economy.Holding(user, "BonusRoll");
    // The console's points take the week past every milestone and the goal.
    EXPECT_NE(dev->challenges.Command(std::to_string(user) + " 600").find("points this week"), std::string::npos);
    const auto boxes = DataOf<PrizeBoxesResponse>(player.Send("GET", "me/prize-boxes", {}, false));
    ASSERT_TRUE(boxes && boxes->PrizeBoxes);
    ASSERT_EQ(boxes->PrizeBoxes->size(), 3u);
    EXPECT_EQ((*boxes->PrizeBoxes)[2]->PrizeBoxTypeId, "Mega");
    int credited = 0;  // the bonus rolls of the milestones the game left to cross
    for (const auto& [score, rolls] : {std::pair{100, 3}, std::pair{300, 5}, std::pair{500, 10}})
        if (total < score) credited += rolls;
    EXPECT_EQ(dev->dev.economy.Holding(user, "BonusRoll"), bonusRolls + credited);
    EXPECT_EQ(dev->dev.economy.Holding(user, "Rainbow.VanityDice"), 1);
    const auto granted = Current(player);
    ASSERT_TRUE(granted && granted->Milestones);
    for (const auto& milestone : *granted->Milestones) EXPECT_TRUE(milestone->PrizeBoxId) << milestone->Score;
    EXPECT_EQ(dev->challenges.Command("nobody 5"), "weekly: no user nobody");
    EXPECT_NE(dev->challenges.Command(std::to_string(user) + " -5").find("usage"), std::string::npos);

    // Kept across a restart; no box is credited twice.
    Restart();
    player.Reconnect(dev->dev.Port());
    EXPECT_EQ(dev->challenges.Score(user), total + 600);
    EXPECT_EQ(dev->challenges.Boxes(user).size(), 3u);
    dev->challenges.AddPoints(user, 10);
    EXPECT_EQ(dev->challenges.Boxes(user).size(), 3u);

    // A new week starts at 0.
    const Common::DateTime nextWeek = Common::DateTime::UtcNow().AddDays(7);
    dev->challenges.SetClock([nextWeek] { return nextWeek; });
    const auto fresh = Current(player);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->CurrentScore, 0);
    EXPECT_EQ(fresh->Id, granted->Id + 1);
}

// A turn reaches this fake from inside the games fake (its turn hook), and
// the buddies route asks the games fake for the player's buddies: the two
// take their locks in one order (the games fake's first), which the
// thread sanitizer's run of this test checks.
TEST_F(ChallengesFake, TheBuddiesOfTheWeekAreListedAfterAGamesTurns) {
    Start();
    ScriptedTurnPlayer player(dev->dev.Port());
    player.SignUp();
    player.NewGame();
    player.PlayTurn();
    const auto challenge = Current(player);
    ASSERT_TRUE(challenge);
    const auto buddies = DataOf<RecurringChallengeBuddiesResponse>(
        player.Send("GET", "me/challenges/" + std::to_string(challenge->Id) + "/buddies", {}, false));
    ASSERT_TRUE(buddies);
    if (buddies->Buddies) {
        for (const auto& buddy : *buddies->Buddies) EXPECT_TRUE(buddy && buddy->User);
    }
    player.PlayTurn();
}

}  // namespace
