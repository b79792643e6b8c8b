// The tower game's record: the status table (a loss reads status Won, outcome
// Lost, winner 0), the id taken from the tower status, both players built
// with empty states when the game has none, the tower's status written by an
// update, and the general game record it converts to.
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/DmsGameData.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace DmsGameDataTests {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Zidavo::Client::DmsGameData;

// Each master's avatar path spells its position, so a picture tells which challenge was looked up:
// tier 1, master 1 gives "avatar-1-1". The tower has two tiers of two masters, so both indexes
// have to be 0 or 1 to name a master that exists.
Ptr<TowerInfoModel> TowerAt(int32_t tier, int32_t master, const std::string& statusGameId) {
    auto info = RecordModel::Make<TowerInfoModel>();
    info->Tower = RecordModel::Make<TowerModel>();
    info->Tower->Id = "7";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    for (int t = 0; t < 2; ++t) {
        auto row = RecordModel::Make<TierModel>();
        row->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        for (int m = 0; m < 2; ++m) {
            auto challenge = RecordModel::Make<MasterChallengeModel>();
            challenge->Master = RecordModel::Make<MasterModel>();
            challenge->Master->AvatarPathLarge = "avatar-" + std::to_string(t) + "-" + std::to_string(m);
            row->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(row);
    }
    info->Status = RecordModel::Make<TowerStatusModel>();
    info->Status->SetTierIndex(tier);
    info->Status->SetMasterChallengeIndex(master);
    info->Status->GameId = statusGameId;
    return info;
}

// The record's own id differs from any tower status id used here, so a read of GameId shows which
// of the two was taken. Winner 55 is neither the signed-in user (31) nor 0, so a winner that was
// passed through can be told from one that was set by the status.
GameModel GameOf(int32_t status) {
    GameModel game;
    game.Id = "the-game's-own-id";
    game.SetStatusOrdinal(status);
    game.WinningPlayerId = 55;
    return game;
}

class DmsGameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static flag, switched off before SetUser so the signed-in user is not written to disk.
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(std::make_shared<Duvevoze::Common::ProtobufSerializer>(
            std::make_shared<const Zidavo::Client::Serializers>()));
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 31;
        user->Name = "climber";
        user->DisplayName = "Climber";
        // User 31 becomes the device player; the tests expect that id as winner of a won game and
        // as Player1.
        CommonServiceFactory::GetService<UserService>().SetUser(user);
    }
    // The registry and the persistence flag outlive the fixture, so whatever SetUp changed is put
    // back for the tests that run after it.
    void TearDown() override {
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
    }
};

TEST_F(DmsGameDataTest, TheStatusTable) {
    struct Case {
        int32_t Status;
        GameStatus General;
        GameOutcome Outcome;
        std::optional<int> Winner;
    };
    // Every record comes in with winner 55. Statuses 0, 3 and 5 keep it, 4 replaces it with the
    // device user's 31, and 9 replaces it with 0.
    const Case cases[] = {
        {0, GameStatus::Requested, GameOutcome::Unknown, 55}, {3, GameStatus::Playing, GameOutcome::Unknown, 55},
        {4, GameStatus::Won, GameOutcome::Won, 31},           {5, GameStatus::Tied, GameOutcome::Tied, 55},
        {9, GameStatus::Won, GameOutcome::Lost, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because a status left over from the row before could hide one
        // that was not applied.
        const DmsGameData data(GameOf(c.Status), TowerAt(0, 0, "g"));
        EXPECT_EQ(data.GameStatus, c.General) << c.Status;
        EXPECT_EQ(data.GameOutcome, c.Outcome) << c.Status;
        EXPECT_EQ(data.WinningPlayerId, c.Winner) << c.Status;
        EXPECT_EQ(data.GameType, Zidavo::Client::GameType::DMS);
    }
    // An unknown status leaves status and outcome as they stood; the rest still applies.
    DmsGameData data(GameOf(4), TowerAt(0, 0, "g"));
    GameModel odd = GameOf(7);
    odd.CurrentPlayerId = 31;
    // No tower status comes with this update. The winner is 31 after the construction with status
    // 4; status 7 has no rule of its own for it, so the record's 55 is taken over.
    data.UpdateGameData(odd, nullptr);
    EXPECT_EQ(data.GameOutcome, GameOutcome::Won);
    EXPECT_EQ(data.GameStatus, GameStatus::Won);
    EXPECT_EQ(data.CurrentPlayerId, 31);
    EXPECT_EQ(data.WinningPlayerId, 55);
}

TEST_F(DmsGameDataTest, TheIdIsTheTowerStatusesAndEveryUpdateWritesTheStatusIntoTheTower) {
    // The test keeps its own pointer to the tower, which lets it see what the update writes into
    // the shared object.
    const auto tower = TowerAt(1, 1, "status-game");
    DmsGameData data(GameOf(3), tower);
    EXPECT_EQ(data.GameId, "status-game");
    EXPECT_EQ(data.TowerId, "7");
    auto next = RecordModel::Make<TowerStatusModel>();
    next->GameId = "next-game";
    next->SetTierIndex(1);
    // The position stays at tier 1, master 1, so the opponent's picture is still expected to be
    // "avatar-1-1" after the update.
    next->SetMasterChallengeIndex(1);
    data.UpdateGameData(GameOf(3), next);
    EXPECT_EQ(data.GameId, "next-game");
    // This compares pointers: the tower has to hold the very status object that was passed in.
    EXPECT_EQ(tower->Status, next);
    // The master is the one at the position; its pictures are its large avatar.
    EXPECT_EQ(data.OpponentPlayer->PictureUrlLarge, std::optional<std::string>("avatar-1-1"));
}

TEST_F(DmsGameDataTest, AGameWithoutPlayersStillHasBothWithEmptyBoardsAndLastRolls) {
    GameModel game = GameOf(3);
    // With no rewind cost in the record, FreshStartCost is expected to be empty further down.
    game.RewindCost.reset();
    const DmsGameData data(game, TowerAt(0, 0, "g"));
    // An assertion that ends the test, since both players are dereferenced from here on.
    ASSERT_TRUE(data.Player1 && data.Player2);
    EXPECT_EQ(data.DevicePlayer, data.Player1);
    EXPECT_EQ(data.OpponentPlayer, data.Player2);
    EXPECT_EQ(data.Player1->UserId, 31);
    ASSERT_TRUE(data.Player1->State && data.Player1->State->GameBoard);
    ASSERT_EQ(data.Player1->State->GameBoard->size(), 13u);
    // An empty cell is -1, so a board merely filled with zeros would fail here.
    for (int32_t cell : *data.Player1->State->GameBoard) EXPECT_EQ(cell, -1);
    ASSERT_TRUE(data.Player2->State && data.Player2->LastRoll);
    ASSERT_TRUE(data.LastRoll);
    EXPECT_EQ(data.LastRoll->Points, 0);
    EXPECT_FALSE(data.FreshStartCost.has_value());
    const auto dto = data.ConvertToGameDto();
    EXPECT_EQ(dto->GameId, std::optional<std::string>("g"));
    // The converted record shares the player object with the game data, so a change to one is seen
    // through the other.
    EXPECT_EQ(dto->Player1, data.Player1);
}

}  // namespace
}  // namespace DmsGameDataTests
