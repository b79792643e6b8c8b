// The rivalries of the developer server: nothing after one game with a
// player, a rivalry from the second (two nodes of the five-node track
// completed, the remote setting's rewards on them, the win streak), the one
// rival's record asked for by id (without a rivalry for a player who is none),
// the head-to-head document's details of the pair's games, and the rivalry
// group of a finished game's end-of-game rewards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "records/game/EndGameRewards.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
using namespace Duvevoze::Zidavo::Common::Rivalry;

constexpr int HouseBot = GameServerFake::HouseBotId;

void PlayAGame(ScriptedTurnPlayer& player) {
    player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
}

class RivalriesServerFakeTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    void SetUp() override { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
};

TEST_F(RivalriesServerFakeTest, ARivalryFromTheSecondGameWithANodePerGame) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const auto none = DataOf<RivalsResponse>(player.Send("GET", "me/rivalries", {}, false));
    // No rivals: an empty list, absent on the wire.
    ASSERT_TRUE(none);
    EXPECT_TRUE(!none->Rivals || none->Rivals->empty());

    PlayAGame(player);
    const auto afterOne = DataOf<RivalsResponse>(player.Send("GET", "me/rivalries", {}, false));
    ASSERT_TRUE(afterOne);
    EXPECT_TRUE(!afterOne->Rivals || afterOne->Rivals->empty());
    const auto notYet = DataOf<RivalUserDto>(player.Send("GET", "me/rivalries/" + std::to_string(HouseBot), {}, false));
    ASSERT_TRUE(notYet && notYet->User);
    EXPECT_EQ(notYet->User->Name, std::optional<std::string>("HouseBot"));
    EXPECT_FALSE(notYet->Rivalry) << "one game is no rivalry";

    PlayAGame(player);
    const auto list = DataOf<RivalsResponse>(player.Send("GET", "me/rivalries", {}, false));
    ASSERT_TRUE(list && list->Rivals);
    ASSERT_EQ(list->Rivals->size(), 1u);
    const auto& rival = list->Rivals->front();
    ASSERT_TRUE(rival->Rivalry && rival->Rivalry->Track);
    EXPECT_EQ(rival->User->UserId, HouseBot);
    EXPECT_EQ(rival->Rivalry->RivalUserId, HouseBot);
    EXPECT_EQ(rival->Rivalry->Level, 0);
    ASSERT_EQ(rival->Rivalry->Track->size(), 5u);
    std::vector<bool> completed;
    for (const auto& node : *rival->Rivalry->Track) completed.push_back(node->Completed);
    EXPECT_EQ(completed, (std::vector<bool>{true, true, false, false, false}));
    ASSERT_TRUE(rival->Rivalry->Track->at(1)->Reward);
    EXPECT_EQ(rival->Rivalry->Track->at(1)->Reward->CommodityKey(), std::optional<std::string>("Stars"));
    EXPECT_EQ(rival->Rivalry->Track->at(1)->Reward->Quantity(), 25);
    // The first track's completion bonus: the remote settings' first-time bonus.
    ASSERT_TRUE(rival->Rivalry->CompletionBonus);
    ASSERT_EQ(rival->Rivalry->CompletionBonus->size(), 1u);
    EXPECT_EQ(rival->Rivalry->CompletionBonus->front()->CommodityKey(), std::optional<std::string>("BonusRoll"));
    EXPECT_EQ(rival->Rivalry->CompletionBonus->front()->Quantity(), 2);
    EXPECT_GE(rival->Rivalry->WinStreak, 0);
    EXPECT_LE(rival->Rivalry->WinStreak, 2);

    // One rival by id; a word that is no id is refused.
    const auto one = DataOf<RivalUserDto>(player.Send("GET", "me/rivalries/" + std::to_string(HouseBot), {}, false));
    ASSERT_TRUE(one && one->Rivalry);
    EXPECT_EQ(one->Rivalry->WinStreak, rival->Rivalry->WinStreak);
    int error = 0;
    EXPECT_FALSE(DataOf<RivalUserDto>(player.Send("GET", "me/rivalries/nobody", {}, false), &error));
    EXPECT_NE(error, 0);
}

TEST_F(RivalriesServerFakeTest, TheHeadToHeadDocumentCarriesThePairsGames) {
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();
    PlayAGame(player);
    PlayAGame(player);
    const auto doc = DataOf<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>(player.Send(
        "GET", "stats/pvp?userId=" + std::to_string(id) + "&opponentId=" + std::to_string(HouseBot), {}, false));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->TotalPlayed, 2);
    ASSERT_TRUE(doc->CloseGames && doc->ClosestGame && doc->BiggestBlowout);
    EXPECT_LE(doc->CloseGames->Count, 2);
    EXPECT_LE(std::abs(doc->ClosestGame->Score - doc->ClosestGame->OpponentScore),
              std::abs(doc->BiggestBlowout->Score - doc->BiggestBlowout->OpponentScore));
    EXPECT_TRUE(doc->ClosestGame->CreationDate.has_value());
    EXPECT_GE(doc->HighScore, doc->ClosestGame->Score);
    ASSERT_TRUE(doc->RollCategories && doc->OpponentRollCategories);
    EXPECT_EQ(doc->RollCategories->TotalPlayed, 2);
    EXPECT_EQ(doc->OpponentRollCategories->TotalPlayed, 2);
    // Each category counted once a game at most (a map without entries is absent on the wire).
    for (const auto* side : {doc->RollCategories.get(), doc->OpponentRollCategories.get()})
        if (side->Statistics)
            for (const auto& [key, stat] : *side->Statistics) {
                EXPECT_GE(stat->TimesPlayed, 1) << key;
                EXPECT_LE(stat->TimesPlayed, 2) << key;
                // The points the category brought: at least one a game it was scored in,
                // exactly 35 a game for the upper section's bonus.
                EXPECT_GE(stat->TotalPoints, stat->TimesPlayed) << key;
                if (key == "UpperBonuses") EXPECT_EQ(stat->TotalPoints, 35 * stat->TimesPlayed);
            }
    EXPECT_GT(doc->RivalsSince.Year(), 2000);
}

// The reply to the turn that ends a game carries the rivalry group only once
// the pair are rivals (from their second game), with the rivalry after the
// game: the card animates the node the game completed.
TEST_F(RivalriesServerFakeTest, TheLastTurnsReplyCarriesTheRivalryOnceThePairAreRivals) {
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    PlayAGame(player);
    ASSERT_TRUE(player.LastTurnReply());
    const auto& first = player.LastTurnReply()->EndGameRewards;
    EXPECT_FALSE(first && first->RivalryRewards) << "one game is no rivalry";

    for (const int games : {2, 3}) {
        PlayAGame(player);
        const auto reply = player.LastTurnReply();
        ASSERT_TRUE(reply && reply->EndGameRewards && reply->EndGameRewards->RivalryRewards) << games;
        const auto& rewards = *reply->EndGameRewards->RivalryRewards;
        ASSERT_TRUE(rewards.Rivalry && rewards.Rivalry->Track) << games;
        EXPECT_EQ(rewards.Rivalry->RivalUserId, HouseBot);
        EXPECT_EQ(rewards.Rivalry->Level, 0);
        int completed = 0;
        for (const auto& node : *rewards.Rivalry->Track) completed += node->Completed ? 1 : 0;
        EXPECT_EQ(completed, games);
        EXPECT_TRUE(!rewards.Rewards || rewards.Rewards->empty()) << "nothing granted for a node";
        // The same rivalry "me/rivalries/{id}" gives now.
        const auto one = DataOf<RivalUserDto>(player.Send("GET", "me/rivalries/" + std::to_string(HouseBot), {}, false));
        ASSERT_TRUE(one && one->Rivalry);
        EXPECT_EQ(one->Rivalry->WinStreak, rewards.Rivalry->WinStreak);
        // The PvP group stays beside it.
        EXPECT_TRUE(reply->EndGameRewards->PvPRewards);
    }
}

}  // namespace
