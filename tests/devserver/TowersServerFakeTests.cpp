// The towers fake over loopback HTTP: the two towers, each change charged in
// the economy (a shortage refused and nothing changed), the rewarded video's
// waiver granted only with developer credits, a game's one triple replay,
// and the standing kept across a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/TowersServerFake.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/UserRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
using namespace Duvevoze::Zidavo::Common;

class TowersFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        dev.reset();
        Start();
    }
    static std::vector<std::uint8_t> Reset(bool keep) {
        auto body = std::make_shared<ResetExpirationRequest>();
        body->MaintainPosition = keep;
        const auto bytes = FakeCodec().Serialize(body);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(TowersFake, ChangesAreChargedAndTheVideoWaiverNeedsDeveloperCredits) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    const auto towers = DataOf<TowersResponse>(player.Send("GET", "towers", {}, false));
    ASSERT_TRUE(towers && towers->Towers && towers->Towers->size() == 2u);
    EXPECT_EQ((*towers->Towers)[0]->Tower->Id, std::optional<std::string>("1"));
    ASSERT_EQ((*towers->Towers)[0]->Tower->Tiers->size(), 3u);
    EXPECT_EQ((*towers->Towers)[0]->Tower->Tiers->back()->MasterChallenges->size(), 5u);
    EXPECT_EQ((*towers->Towers)[1]->Status->MasterChallengeStatus, MasterChallengeStatus::Expired);

    dev->economy.SetHolding(user, "BonusRoll", 3);
    const auto game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game);
    EXPECT_EQ(game->Game->RewindCost, std::optional<int32_t>(1));
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 2);

    // Without developer credits a claimed video pays nothing: the price is taken.
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 0);
    dev->economy.AllowDeveloperCredits(true);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 0);

    // Short of the price: refused, and the game stays.
    const int before = dev->towers.StandingOf(user, "1").GameNumber;
    int error = 0;
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/2/reset", Reset(true), false), &error));
    EXPECT_EQ(error, 15011);
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false), &error));
    EXPECT_EQ(dev->towers.StandingOf(user, "1").GameNumber, before);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/2/reset", Reset(false), false)));

    Restart();
    EXPECT_EQ(dev->towers.StandingOf(user, "1").GameNumber, before) << "kept in the database";
}

// One turn to the tower: five sixes thrown once, scored in `category`.
// With `throws`, five sixes thrown that many times.
std::vector<std::uint8_t> TowerTurn(const std::string& gameId, int32_t turnNumber, int32_t category, int throws = 1) {
    auto body = std::make_shared<PlayTurnRequest>();
    body->GameId = gameId;
    body->TurnNumber = turnNumber;
    body->CategoryId = category;
    body->Rolls = RecordModel::MakeArray<RecordModel::Array<Ptr<Roll>>>({});
    for (int t = 0; t < throws; ++t) {
        auto roll = RecordModel::MakeArray<Ptr<Roll>>({});
        for (int i = 0; i < 5; ++i) {
            auto die = std::make_shared<Roll>();
            die->Die = 6;
            roll->push_back(die);
        }
        body->Rolls->push_back(roll);
    }
    const auto bytes = FakeCodec().Serialize(body);
    return {bytes.begin(), bytes.end()};
}

TEST_F(TowersFake, AGamePlayedTurnByTurnAgainstTheMasterThenTheNextPaidAhead) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    dev->economy.SetHolding(user, "BonusRoll", 0);
    const auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(open && open->Game && open->TowerStatus && open->TowerStatus->GameId);
    const std::string gameId = *open->TowerStatus->GameId;
    int error = 0;
    EXPECT_FALSE(DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/turns", TowerTurn(gameId, 0, 5), false), &error))
        << "a turn in the clear";
    EXPECT_EQ(error, -22);
    // Every category with five sixes: 30 in the sixes, 30 three and four of a kind, the rest as they score.
    std::shared_ptr<PlayTurnResponse> reply;
    for (int turn = 0; turn < 13; ++turn) {
        reply = DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/turns", TowerTurn(gameId, turn, turn), true), &error);
        ASSERT_TRUE(reply && reply->States) << "turn " << turn << " error " << error;
        ASSERT_EQ(reply->States->size(), turn < 12 ? 2u : 3u) << "turn " << turn;
        const auto& after = (*reply->States)[1]->Game;
        EXPECT_EQ(after->Player1->State->TurnCount, turn + 1);
        EXPECT_GE(after->Player2->State->GameBoard->at(static_cast<size_t>(turn)), 0) << "the master answered";
        ASSERT_TRUE(reply->States->back()->TowerStatus);
    }
    // The same turn twice is refused.
    EXPECT_FALSE(DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/turns", TowerTurn(gameId, 12, 12), true), &error));
    const auto& ended = (*reply->States)[1]->Game;
    // The master's total lies in its range (100..150 for the first); the
    // player's is the server's scoring: 30 sixes, 30 and 30 of a kind, 50 and 30 chance.
    EXPECT_GE(ended->Player2->Score, 100);
    EXPECT_LE(ended->Player2->Score, 150);
    EXPECT_EQ(ended->Player1->Score, 170);
    EXPECT_EQ(ended->Status, PvEGameStatus::Won);
    const auto& status = reply->States->back()->TowerStatus;
    EXPECT_EQ(status->MasterChallengeIndex(), 1);
    EXPECT_EQ(status->StreakCount, 1);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), TowersServerFake::MasterReward);
    // The next entry opens in ten minutes; paying ahead opens it now.
    ASSERT_TRUE(status->EntryStartTime && status->PayAheadCost);
    const auto paid = DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/pay-ahead", {}, false), &error);
    ASSERT_TRUE(paid && paid->TowerStatus) << error;
    EXPECT_FALSE(paid->TowerStatus->EntryStartTime);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), TowersServerFake::MasterReward - TowersServerFake::PayAheadCost);
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/pay-ahead", {}, false), &error));
    EXPECT_EQ(error, 52001) << "nothing to skip";

    // The season counts the master beaten.
    const auto seasons = DataOf<DmsSeasonsResponse>(player.Send("GET", "dms/me/seasons", {}, false));
    ASSERT_TRUE(seasons && seasons->ActiveSeasons && seasons->ActiveSeasons->size() == 1u);
    EXPECT_EQ(seasons->ActiveSeasons->front()->Player->TotalMastersDefeated, 1);
    Restart();
    EXPECT_EQ(dev->towers.StandingOf(user, "1").Streak, 1) << "kept in the database";
}

// A throw past the regular three is the turn's bonus roll: charged one
// "BonusRoll" on the server, as a game turn's is; without one the turn is
// refused and the game stays where it was; a second bonus throw is refused.
TEST_F(TowersFake, ATurnsBonusRollIsChargedOnTheServer) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    const auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(open && open->TowerStatus && open->TowerStatus->GameId);
    const std::string gameId = *open->TowerStatus->GameId;
    struct Row {
        int throws, held, error, heldAfter;
    };
    const Row rows[] = {
        {1, 1, 0, 1},      // one throw: nothing to pay
        {3, 1, 0, 1},      // the regular three
        {4, 2, 0, 1},      // the bonus roll: one taken
        {4, 0, 6002, 0},   // none held: refused
        {5, 5, -14, 5},    // two bonus throws
    };
    int turn = 0;
    for (const Row& row : rows) {
        dev->economy.SetHolding(user, "BonusRoll", row.held);
        int error = 0;
        const auto reply = DataOf<PlayTurnResponse>(
            player.Send("POST", "me/towers/1/turns", TowerTurn(gameId, turn, turn, row.throws), true), &error);
        EXPECT_EQ(error, row.error) << row.throws << " throws";
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), row.heldAfter) << row.throws << " throws";
        EXPECT_EQ(reply != nullptr, row.error == 0) << row.throws << " throws";
        if (reply) ++turn;
        EXPECT_EQ(dev->towers.StandingOf(user, "1").Turns, turn) << "a refused turn scores nothing";
    }
}

// The player's side of a tower game wears what the account wears, as a
// game's seats do; nothing worn (or no source) leaves it bare.
TEST_F(TowersFake, ThePlayersSideWearsTheAccountsItems) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    auto game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game && game->Game->Player1);
    EXPECT_FALSE(game->Game->Player1->EquippedVanityItems) << "no source";
    std::map<int, std::map<std::string, std::string>> worn;
    dev->towers.SetEquippedVanityItems([&worn](int userId) -> std::shared_ptr<Duvevoze::Common::EquippedVanityItems> {
        const auto found = worn.find(userId);
        if (found == worn.end()) return nullptr;
        auto items = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
        for (const auto& [domain, key] : found->second) (*items->Items)[domain] = key;
        return items;
    });
    game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game && game->Game->Player1);
    EXPECT_FALSE(game->Game->Player1->EquippedVanityItems) << "nothing worn";
    worn[user] = {{"VanityDice", "Paws.VanityDice"}, {"VanityFrames", "Legendary.VF.1"}};
    game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game && game->Game->Player1 && game->Game->Player1->EquippedVanityItems);
    ASSERT_TRUE(game->Game->Player1->EquippedVanityItems->Items);
    const std::map<std::string, std::string>& sent = *game->Game->Player1->EquippedVanityItems->Items;
    EXPECT_EQ(sent, worn[user]);
    EXPECT_FALSE(game->Game->Player2->EquippedVanityItems) << "the master wears nothing of the account's";
}

// The turn goals a tower game's turns complete, each reported with its turn:
// five sixes in each category in order make 170 points, 30 of them a three of a kind.
TEST_F(TowersFake, EachTurnReportsTheAchievementsItCompleted) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(open && open->TowerStatus && open->TowerStatus->GameId);
    const std::map<int, std::vector<int32_t>> expected{
        {0, {101}},   // "First Turn", a standing goal completed at once
        {2, {201}},   // the day's three turns, ready for its claim
        {6, {901}},   // a scored three of a kind
        {12, {102}},  // 150 points: 30 + 30 + 30 + 50 + 30 over the game
    };
    for (int turn = 0; turn < 13; ++turn) {
        int error = 0;
        const auto reply = DataOf<PlayTurnResponse>(
            player.Send("POST", "me/towers/1/turns", TowerTurn(*open->TowerStatus->GameId, turn, turn), true), &error);
        ASSERT_TRUE(reply) << "turn " << turn << " error " << error;
        std::vector<int32_t> completed;
        for (const auto& achievement : *reply->CompletedAchievements()) completed.push_back(achievement->Id());
        const auto row = expected.find(turn);
        EXPECT_EQ(completed, row == expected.end() ? std::vector<int32_t>{} : row->second) << "turn " << turn;
        if (turn == 0)
            EXPECT_EQ(reply->CompletedAchievements()->front()->Status, Duvevoze::Common::AchievementStatus::Complete);
        if (turn == 2)
            EXPECT_EQ(reply->CompletedAchievements()->front()->Status, Duvevoze::Common::AchievementStatus::ReadyForCompletion);
    }
    EXPECT_EQ(dev->progress.Stars(player.UserId()), 100 + 50) << "the two standing goals' stars, none for the points";
}

TEST_F(TowersFake, AutoplayBeforeTheFirstTurnOnlyAndALostStreakComesBackWithAResurrection) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    dev->economy.SetHolding(user, "BonusRoll", 0);
    auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    auto won = DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false));
    ASSERT_TRUE(won && won->States && won->States->size() == 3u);
    EXPECT_EQ(won->States->back()->TowerStatus->StreakCount, 1);
    // The win's prize is reported as granted; the first master of a tier brings no tier or tower prize.
    ASSERT_EQ(won->RewardsGranted()->size(), 1u);
    EXPECT_EQ(won->RewardsGranted()->front()->CommodityKey(), std::optional<std::string>(TowersServerFake::CostKey));
    EXPECT_EQ(won->RewardsGranted()->front()->Quantity(), TowersServerFake::MasterReward);
    EXPECT_TRUE(won->TierRewardsGranted()->empty());
    EXPECT_TRUE(won->TowerRewardsGranted()->empty());
    // The season brings its tracked commodity, its prize table and the average of the game just ended.
    const auto seasons = DataOf<DmsSeasonsResponse>(player.Send("GET", "dms/me/seasons", {}, false));
    ASSERT_TRUE(seasons && seasons->ActiveSeasons && seasons->ActiveSeasons->size() == 1u);
    const auto& season = seasons->ActiveSeasons->front();
    ASSERT_TRUE(season->Season && season->Player && won->States->back()->Game && won->States->back()->Game->Player1);
    EXPECT_EQ(season->Season->TrackedCommodityKey, std::optional<std::string>("BonusRoll"));
    ASSERT_TRUE(season->Season->RankRewards && season->Season->RankRewards->size() == 3u);
    EXPECT_EQ(season->Season->RankRewards->front()->RankThreshold, 1);
    ASSERT_TRUE(season->Season->RankRewards->front()->Rewards && season->Season->RankRewards->front()->Rewards->size() == 1u);
    EXPECT_EQ(season->Season->RankRewards->front()->Rewards->front()->Quantity(), 50);
    EXPECT_GT(season->Player->AverageScore, 0.0);
    EXPECT_DOUBLE_EQ(season->Player->AverageScore, won->States->back()->Game->Player1->Score);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/pay-ahead", {}, false)));
    open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(open && open->TowerStatus);
    int error = 0;
    ASSERT_TRUE(DataOf<PlayTurnResponse>(
        player.Send("POST", "me/towers/1/turns", TowerTurn(*open->TowerStatus->GameId, 0, 0), true), &error)) << error;
    EXPECT_FALSE(DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false), &error));
    EXPECT_EQ(error, 52008);

    // A lost game ends the streak; the one video of the loss brings it back for nothing.
    dev->economy.SetHolding(user, "BonusRoll", 2);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false)));
    const auto lost = DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=False", {}, false));
    ASSERT_TRUE(lost && lost->States && lost->States->size() == 3u);
    EXPECT_TRUE(lost->RewardsGranted()->empty()) << "a loss grants nothing";
    EXPECT_EQ((*lost->States)[1]->Game->Status, PvEGameStatus::Lost);
    EXPECT_EQ(lost->States->back()->TowerStatus->StreakCount, 0);
    const int held = dev->economy.Holding(user, "BonusRoll");
    const auto back = DataOf<MutateGameResponse>(
        player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false));
    ASSERT_TRUE(back && back->TowerStatus);
    EXPECT_EQ(back->TowerStatus->StreakCount, 1);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), held);
    // A second video of the same loss pays nothing.
    dev->economy.SetHolding(user, "BonusRoll", 0);
    EXPECT_FALSE(DataOf<MutateGameResponse>(
        player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false), &error));
    EXPECT_EQ(error, 15011);

    // FailNext refuses the next turn with its code.
    dev->towers.FailNext(52006);
    EXPECT_FALSE(DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false), &error));
    EXPECT_EQ(error, 52006);
}

// Five sixes in the ones score nothing: after the first turn the master
// leads and the game's record offers a fresh start, once a game; the game
// begun again offers it again. With a picture host the open tower's skin
// names three help pictures, served here (and nothing else under them).
TEST_F(TowersFake, TheFreshStartOfferedOnceAGameWhenTheMasterLeadsAndTheHelpPicturesServed) {
    Start();
    dev->towers.SetPictureHost("http://127.0.0.1:" + std::to_string(dev->Port()));
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    dev->economy.SetHolding(player.UserId(), "BonusRoll", 5);
    int error = 0;
    const auto offered = [&](int32_t turn, int32_t category) {
        const auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
        EXPECT_TRUE(open && open->TowerStatus && open->TowerStatus->GameId);
        if (!open || !open->TowerStatus || !open->TowerStatus->GameId) return false;
        const auto reply = DataOf<PlayTurnResponse>(
            player.Send("POST", "me/towers/1/turns", TowerTurn(*open->TowerStatus->GameId, turn, category), true), &error);
        EXPECT_TRUE(reply && reply->States && reply->States->size() == 2u) << "turn " << turn << " error " << error;
        if (!reply || !reply->States || reply->States->size() != 2u) return false;
        EXPECT_FALSE((*reply->States)[0]->Game->ShowRewindPrompt) << "the player's half of the turn";
        return (*reply->States)[1]->Game->ShowRewindPrompt;
    };
    EXPECT_TRUE(offered(0, 0)) << "0 against the master's first box";
    EXPECT_FALSE(offered(1, 1)) << "still behind, but offered once";
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false), &error)) << error;
    EXPECT_TRUE(offered(0, 0)) << "the game begun again";

    const auto towers = DataOf<TowersResponse>(player.Send("GET", "towers", {}, false));
    ASSERT_TRUE(towers && towers->Towers && !towers->Towers->empty());
    const auto& skin = towers->Towers->front()->Tower->Skin;
    ASSERT_TRUE(skin && skin->PropertiesJson);
    for (int page = 1; page <= 3; ++page) {
        const std::string route = "towers/1/ftue_" + std::to_string(page) + ".png";
        EXPECT_NE(skin->PropertiesJson->find("\"FtueV2Page" + std::to_string(page) + "ImagePath\":\"http://127.0.0.1:" +
                                              std::to_string(dev->Port()) + "/" + route + "\""),
                  std::string::npos)
            << *skin->PropertiesJson;
        const auto picture = player.Send("GET", route, {}, false);
        EXPECT_EQ(picture.Status, 200) << route;
        ASSERT_GE(picture.Body.size(), 8u);
        EXPECT_EQ(std::string(picture.Body.begin() + 1, picture.Body.begin() + 4), "PNG");
    }
    EXPECT_EQ(player.Send("GET", "towers/1/button.png", {}, false).Status, 200) << "the main menu's button";
    EXPECT_EQ(player.Send("GET", "towers/1/ftue_4.png", {}, false).Status, 404);
    // The master's emoticon, named by the game and served here.
    const auto game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game && game->Game->Player2);
    EXPECT_EQ(game->Game->Player2->EmojiImagePath,
              std::optional<std::string>("http://127.0.0.1:" + std::to_string(dev->Port()) + "/towers/1/emoticon.png"));
    EXPECT_EQ(player.Send("GET", "towers/1/emoticon.png", {}, false).Status, 200);
}

// The season's history: empty before a win, then the master beaten with its
// reward; another season's key is an empty page, and the page size is kept.
TEST_F(TowersFake, TheSeasonsHistoryListsTheMastersBeatenWithTheirRewards) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const std::string route = "me/dms/history/dms-season-1?seasonId=dms-season-1&pageSize=10&before=";
    // An empty list crosses the wire as none.
    const auto none = [](const auto& reply) { return reply && (!reply->DefeatedMasters || reply->DefeatedMasters->empty()); };
    auto page = DataOf<DefeatedMastersResponse>(player.Send("GET", route, {}, false));
    EXPECT_TRUE(none(page)) << "nothing beaten yet";
    ASSERT_TRUE(DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false)));
    const auto played = DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false));
    ASSERT_TRUE(played && played->States && !played->States->empty() && played->States->front()->Game);
    const auto& ended = *played->States->front()->Game;
    page = DataOf<DefeatedMastersResponse>(player.Send("GET", route, {}, false));
    ASSERT_TRUE(page && page->DefeatedMasters && page->DefeatedMasters->size() == 1u);
    const auto& beaten = *page->DefeatedMasters->front();
    EXPECT_EQ(beaten.Master->Name, std::optional<std::string>("Aveno"));
    // The game as it ended, not the master's score range.
    EXPECT_EQ(beaten.PlayerScore, ended.Player1->Score);
    EXPECT_EQ(beaten.MasterScore, ended.Player2->Score);
    EXPECT_GT(beaten.PlayerScore, beaten.MasterScore);
    EXPECT_LE(std::abs((beaten.Date - Duvevoze::Common::DateTime::UtcNow()).TotalMinutes()), 5.0) << "won just now";
    ASSERT_TRUE(beaten.Rewards && beaten.Rewards->size() == 1u);
    EXPECT_EQ(beaten.Rewards->front()->CommodityKey(), std::optional<std::string>("BonusRoll"));
    EXPECT_EQ(beaten.Rewards->front()->Quantity(), TowersServerFake::MasterReward);
    page = DataOf<DefeatedMastersResponse>(player.Send("GET", "me/dms/history/other?seasonId=other&pageSize=10", {}, false));
    EXPECT_TRUE(none(page)) << "another season";
    page = DataOf<DefeatedMastersResponse>(player.Send("GET", "me/dms/history/dms-season-1?seasonId=dms-season-1&pageSize=0", {}, false));
    EXPECT_TRUE(none(page)) << "a page of none";

    // Kept across a restart, the two scores with it.
    const int32_t mine = ended.Player1->Score, theirs = ended.Player2->Score;
    Restart();
    player.Reconnect(dev->Port());
    page = DataOf<DefeatedMastersResponse>(player.Send("GET", route, {}, false));
    ASSERT_TRUE(page && page->DefeatedMasters && page->DefeatedMasters->size() == 1u);
    EXPECT_EQ(page->DefeatedMasters->front()->PlayerScore, mine);
    EXPECT_EQ(page->DefeatedMasters->front()->MasterScore, theirs);
}

// The season's board: the climbers by masters beaten, the house's three
// among them; a page from "start" or around a player; another season's is
// empty; the buddies' board is the player and its buddies, the house bot by name.
TEST_F(TowersFake, TheSeasonsBoardRanksTheClimbersByMastersBeaten) {
    using Board = Duvevoze::Common::LeaderboardResponse<DiceUserInfo>;
    using BuddiesBoard = Duvevoze::Common::BuddiesLeaderboardResponse<DiceUserInfo>;
    Start();
    ScriptedTurnPlayer winner(dev->Port());
    ScriptedTurnPlayer climber(dev->Port());
    winner.SignUp();
    climber.SignUp();
    ASSERT_TRUE(DataOf<GameResponse>(winner.Send("GET", "me/towers/1", {}, false)));
    ASSERT_TRUE(DataOf<PlayTurnResponse>(winner.Send("POST", "me/towers/1/autoplay?win=True", {}, false)));
    ASSERT_TRUE(DataOf<GameResponse>(climber.Send("GET", "me/towers/1", {}, false)));
    const auto rows = [](const auto& board) {
        std::string text;
        if (board && board->Leaderboard)
            for (const auto& row : *board->Leaderboard)
                text += "#" + std::to_string(row->Rank) + " " + row->Player->Name.value_or("?") + " " + std::to_string(row->Score) + "; ";
        return text;
    };
    const auto nameOf = [this](const ScriptedTurnPlayer& player) {
        const auto account = dev->accounts.Find(player.UserId());
        return account ? account->Name : std::string("?");
    };
    const std::string w = nameOf(winner), c = nameOf(climber);
    const std::string board = "dms/seasons/dms-season-1/leaderboard?seasonKey=dms-season-1";
    struct Case {
        const char* What;
        std::string Query;
        std::string Rows;
        int64_t Total;
    };
    for (const Case& page : std::vector<Case>{
             {"the first page", "&start=&aroundUser=&pageSize=20",
              "#1 House Climber 1 9; #2 House Climber 2 6; #3 House Climber 3 3; #4 " + w + " 1; #5 " + c + " 0; ", 5},
             {"a page from a start", "&start=2&aroundUser=&pageSize=2", "#2 House Climber 2 6; #3 House Climber 3 3; ", 5},
             {"the page around a player", "&start=&aroundUser=" + std::to_string(climber.UserId()) + "&pageSize=2",
              "#4 " + w + " 1; #5 " + c + " 0; ", 5},
         }) {
        const auto reply = DataOf<Board>(winner.Send("GET", board + page.Query, {}, false));
        ASSERT_TRUE(reply) << page.What;
        EXPECT_EQ(rows(reply), page.Rows) << page.What;
        EXPECT_EQ(reply->TotalEntries, page.Total) << page.What;
    }
    int error = 0;
    EXPECT_FALSE(DataOf<Board>(winner.Send("GET", board + "&start=-1&aroundUser=&pageSize=5", {}, false), &error));
    EXPECT_EQ(error, -2) << "a start before the first place";
    const auto other = DataOf<Board>(winner.Send("GET", "dms/seasons/other/leaderboard?seasonKey=other&start=1&pageSize=5", {}, false));
    EXPECT_TRUE(!other || (rows(other).empty() && other->TotalEntries == 0)) << "another season";

    const std::string buddies = "dms/seasons/dms-season-1/buddies/leaderboard?seasonKey=dms-season-1";
    EXPECT_EQ(rows(DataOf<BuddiesBoard>(climber.Send("GET", buddies, {}, false))), "#1 " + c + " 0; ") << "no buddies set: the player alone";
    dev->towers.SetBuddies([&](int) { return std::vector<int>{GameServerFake::HouseBotId, winner.UserId()}; });
    EXPECT_EQ(rows(DataOf<BuddiesBoard>(climber.Send("GET", buddies, {}, false))),
              "#1 " + w + " 1; #2 " + c + " 0; #3 HouseBot 0; ");
}

// "towers expire 1": the challenge reads expired at 20 rolls until the
// account's reset, which is charged 20 once; short of it nothing changes.
TEST_F(TowersFake, AnExpiringTowerIsSavedForTwentyRollsOnce) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    EXPECT_NE(dev->towers.Command("expire 9").find("usage"), std::string::npos);
    EXPECT_EQ(dev->towers.Command("expire 1"), "towers: tower 1's challenge has expired for every player");
    const auto status = [&] {
        const auto towers = DataOf<TowersResponse>(player.Send("GET", "towers", {}, false));
        return towers && towers->Towers ? (*towers->Towers)[0]->Status : nullptr;
    };
    ASSERT_TRUE(status());
    EXPECT_EQ(status()->MasterChallengeStatus, MasterChallengeStatus::Expired);
    EXPECT_EQ(status()->ExpirationCost, TowersServerFake::ExpiringCost);
    EXPECT_EQ(status()->ExpirationCostKey, std::optional<std::string>("BonusRoll"));
    dev->economy.SetHolding(user, "BonusRoll", 19);
    int error = 0;
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/reset", Reset(true), false), &error));
    EXPECT_EQ(error, 15011);
    EXPECT_EQ(status()->MasterChallengeStatus, MasterChallengeStatus::Expired) << "a refused save changes nothing";
    dev->economy.SetHolding(user, "BonusRoll", 25);
    const auto saved = DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/reset", Reset(true), false));
    ASSERT_TRUE(saved && saved->TowerStatus);
    EXPECT_EQ(saved->TowerStatus->MasterChallengeStatus, MasterChallengeStatus::InProgress);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 5);
    EXPECT_EQ(status()->ExpirationCost, TowersServerFake::ExpirationCost) << "the tower's own price again";
}


// The definition lists what the server pays, and the status carries its
// times: each master's prize is the MasterReward a win credits, each tier's
// the TierReward its last master's win adds, the tower's the CompletionReward
// of the top master (counted in the status); the status has the game's
// creation, its last move and (in progress) its end, the fresh start's two
// times, and the expired tower the end of its entries. With a picture host
// the tiers' headers and the masters' avatars are pictures served here.
TEST_F(TowersFake, TheDefinitionListsThePrizesTheServerPaysAndTheStatusCarriesItsTimes) {
    Start();
    const std::string host = "http://127.0.0.1:" + std::to_string(dev->Port());
    dev->towers.SetPictureHost(host);
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    dev->economy.SetHolding(user, "BonusRoll", 0);

    const auto towers = DataOf<TowersResponse>(player.Send("GET", "towers", {}, false));
    ASSERT_TRUE(towers && towers->Towers && towers->Towers->size() == 2u);
    const auto& open = *(*towers->Towers)[0];
    ASSERT_TRUE(open.Tower->TowerRewards && open.Tower->TowerRewards->size() == 1u);
    EXPECT_EQ(open.Tower->TowerRewards->front()->CompletionCount, 1);
    EXPECT_EQ(open.Tower->TowerRewards->front()->Rewards->front()->Quantity(), TowersServerFake::CompletionReward);
    int32_t masters = 0;
    for (const auto& tier : *open.Tower->Tiers) {
        ASSERT_EQ(tier->TierRewards()->size(), 1u);
        EXPECT_EQ(tier->TierRewards()->front()->Quantity(), TowersServerFake::TierReward);
        EXPECT_EQ(tier->TierRewards()->front()->CommodityKey(), std::optional<std::string>("BonusRoll"));
        ASSERT_TRUE(tier->HeaderPathLarge);
        EXPECT_EQ(tier->Theme, std::optional<std::string>("cliff"));
        for (const auto& challenge : *tier->MasterChallenges) {
            ++masters;
            ASSERT_EQ(challenge->Rewards()->size(), 1u);
            EXPECT_EQ(challenge->Rewards()->front()->Quantity(), TowersServerFake::MasterReward);
            EXPECT_EQ(challenge->Master->Size, challenge == tier->MasterChallenges->back() ? AvatarSize::Large : AvatarSize::Normal);
            for (const auto* path : {&challenge->Master->AvatarPath, &challenge->Master->AvatarPathLarge,
                                     &challenge->Master->LockedAvatarPath, &challenge->Master->LockedAvatarPathLarge}) {
                ASSERT_TRUE(*path && path->value().rfind(host + "/", 0) == 0);
                const auto picture = player.Send("GET", path->value().substr(host.size() + 1), {}, false);
                EXPECT_EQ(picture.Status, 200) << path->value();
            }
        }
        const auto header = player.Send("GET", tier->HeaderPathLarge->substr(host.size() + 1), {}, false);
        EXPECT_EQ(header.Status, 200) << *tier->HeaderPathLarge;
        // The skin names the background behind the tier's masters, served here too.
        ASSERT_TRUE(tier->Skin && tier->Skin->PropertiesJson);
        const std::string background = *tier->HeaderPath;
        const std::string backgroundRoute =
            background.substr(host.size() + 1, background.size() - host.size() - 1 - 4) + "_background.png";
        EXPECT_NE(tier->Skin->PropertiesJson->find("\"MasterTowerBackgroundImagePath\":\"" + host + "/" + backgroundRoute + "\""),
                  std::string::npos)
            << *tier->Skin->PropertiesJson;
        EXPECT_EQ(player.Send("GET", backgroundRoute, {}, false).Status, 200) << backgroundRoute;
    }
    EXPECT_EQ(player.Send("GET", "towers/1/masters/master-99.png", {}, false).Status, 404) << "only the masters named";
    const auto& expired = *(*towers->Towers)[1];
    ASSERT_TRUE(expired.Tower->RecurringSetting);
    EXPECT_EQ(expired.Tower->RecurringSetting->ScheduledMinutes, 24 * 60);
    // Its streak chests: a past schedule, then an open-ended one, a chest per streak of 1 to 3.
    ASSERT_TRUE(expired.Tower->DynamicChestRewards && expired.Tower->DynamicChestRewards->size() == 2u);
    EXPECT_TRUE(expired.Tower->DynamicChestRewards->front()->ValidUntil.has_value());
    EXPECT_FALSE(expired.Tower->DynamicChestRewards->back()->ValidUntil.has_value());
    const auto& chests = *expired.Tower->DynamicChestRewards->back()->StreakRewards;
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[2]->StreakCount, 3);
    EXPECT_EQ(chests[2]->ChestRank, 3);
    EXPECT_EQ(chests[2]->Rewards->front()->Quantity(), 6);
    EXPECT_FALSE(open.Tower->DynamicChestRewards) << "the open tower has none";
    ASSERT_TRUE(expired.Status->EntryEndTime && expired.Tower->EndDate);
    // Its entries closed at its end (both made as the reply was).
    EXPECT_GT(*expired.Status->EntryEndTime, expired.Tower->EndDate->AddMinutes(-1));
    EXPECT_LT(*expired.Status->EntryEndTime, expired.Tower->EndDate->AddMinutes(1));
    EXPECT_FALSE(open.Status->EntryEndTime.has_value());
    EXPECT_TRUE(open.Status->ResurrectionOption->EntryEndTime && open.Status->ResurrectionOption->GameEndTime);
    EXPECT_EQ(open.Status->TowerCompletionCount, 0);

    // A game opened and played into: made then, moved, in progress until GameDays on.
    const auto game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->TowerStatus && game->TowerStatus->GameId);
    const auto made = game->TowerStatus->GameCreatedDate;
    EXPECT_GT(made, Duvevoze::Common::DateTime::UtcNow().AddMinutes(-5));
    EXPECT_FALSE(game->TowerStatus->GameEndTime.has_value()) << "not started";
    int error = 0;
    const auto turn = DataOf<PlayTurnResponse>(
        player.Send("POST", "me/towers/1/turns", TowerTurn(*game->TowerStatus->GameId, 0, 5), true), &error);
    ASSERT_TRUE(turn && turn->States && turn->States->back()->TowerStatus) << error;
    const auto& playing = *turn->States->back()->TowerStatus;
    EXPECT_EQ(playing.MasterChallengeStatus, MasterChallengeStatus::InProgress);
    EXPECT_EQ(playing.GameCreatedDate.Ticks(), made.Ticks());
    EXPECT_TRUE(playing.LastMoveDate.has_value());
    ASSERT_TRUE(playing.GameEndTime.has_value());
    EXPECT_EQ(playing.GameEndTime->Ticks(), made.AddDays(TowersServerFake::GameDays).Ticks());
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/reset", Reset(false), false), &error)) << error;

    // Every master beaten in turn, each next entry paid ahead: the prizes as listed.
    int expected = 0;
    std::shared_ptr<TowerStatusModel> last;
    for (int32_t beaten = 0; beaten < masters; ++beaten) {
        if (beaten > 0) {
            ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/pay-ahead", {}, false), &error)) << error;
            expected -= TowersServerFake::PayAheadCost;
            ASSERT_TRUE(DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false), &error)) << error;
        }
        const auto won = DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false), &error);
        ASSERT_TRUE(won && won->States && won->States->back()->TowerStatus) << "master " << beaten << " error " << error;
        last = won->States->back()->TowerStatus;
        expected += TowersServerFake::MasterReward;
        if (beaten == 2 || beaten == 6 || beaten == 11) expected += TowersServerFake::TierReward;
        if (beaten == 11) expected += TowersServerFake::CompletionReward;
        EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), expected) << "after master " << beaten;
        EXPECT_EQ(last->TowerCompletionCount, beaten == 11 ? 1 : 0);
    }
    Restart();
    EXPECT_EQ(dev->towers.StandingOf(user, "1").Completions, 1) << "kept in the database";
    EXPECT_GT(dev->towers.StandingOf(user, "1").GameCreated, 0);
}

// A tower game offers its player one triple replay, free: the game's record
// says so (the board offers it from that), "me/towers/{0}/do-over" deals the
// turn's dice again and answers the game and the tower, a second one is
// refused, and the count is kept across a restart and starts again with the
// next game.
TEST_F(TowersFake, OneFreeTripleReplayAGameDealsTheTurnsDiceAgain) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    dev->economy.SetHolding(me, "BonusRoll", 10);
    const auto open = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(open && open->Game && open->Game->Player1 && open->TowerStatus);
    const auto offered = open->Game->Player1->DoOverStatus;
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->NumberRemainingInGame, 1);
    EXPECT_EQ(offered->NumberAvailable, 1);
    EXPECT_TRUE(offered->IsFree());
    EXPECT_EQ(offered->CostCommodityKey, std::optional<std::string>("BonusRoll"));
    EXPECT_FALSE(open->Game->Player2->EmojiImagePath) << "no picture host, no emoticon";
    const auto dealt = *open->Game->Player1->RolledDice;

    const auto doOver = [&](const RecordModel::Text& gameId, int* error) {
        auto body = std::make_shared<DoOverMutateGameRequest>();
        body->GameId = gameId;
        const auto bytes = FakeCodec().Serialize(body);
        return DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/do-over", {bytes.begin(), bytes.end()}, false), error);
    };
    int error = 0;
    EXPECT_FALSE(doOver(std::string("not-this-game"), &error));
    EXPECT_EQ(error, 52001);
    const auto replayed = doOver(open->TowerStatus->GameId, &error);
    ASSERT_TRUE(replayed && replayed->Game && replayed->Game->Player1 && replayed->TowerStatus) << error;
    EXPECT_EQ(replayed->Game->Id, open->Game->Id) << "the same game, at the same turn";
    ASSERT_TRUE(replayed->Game->Player1->RolledDice);
    EXPECT_EQ(replayed->Game->Player1->RolledDice->size(), 15u);
    EXPECT_NE(*replayed->Game->Player1->RolledDice, dealt) << "the dice dealt again";
    ASSERT_NE(replayed->Game->Player1->DoOverStatus, nullptr);
    EXPECT_EQ(replayed->Game->Player1->DoOverStatus->NumberRemainingInGame, 0);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 10) << "the one a game is free";
    EXPECT_FALSE(doOver(open->TowerStatus->GameId, &error));
    EXPECT_EQ(error, 15011) << "one a game";

    Restart();
    player.Reconnect(dev->Port());
    const auto again = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(again && again->Game && again->Game->Player1 && again->Game->Player1->DoOverStatus);
    EXPECT_EQ(again->Game->Player1->DoOverStatus->NumberRemainingInGame, 0) << "kept across a restart";
    EXPECT_EQ(*again->Game->Player1->RolledDice, *replayed->Game->Player1->RolledDice);
    // The next game offers its own.
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false)));
    const auto next = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(next && next->Game && next->Game->Player1 && next->Game->Player1->DoOverStatus);
    EXPECT_EQ(next->Game->Player1->DoOverStatus->NumberRemainingInGame, 1);
    EXPECT_EQ(dev->towers.StandingOf(me, "1").DoOvers, 0) << "kept in the database, per game";
    // The game played out: nothing to replay.
    ASSERT_TRUE(DataOf<PlayTurnResponse>(player.Send("POST", "me/towers/1/autoplay?win=True", {}, false)));
    ASSERT_TRUE(next->TowerStatus);
    EXPECT_FALSE(doOver(next->TowerStatus->GameId, &error));
    EXPECT_EQ(error, 52001);
}

}  // namespace
