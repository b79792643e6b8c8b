// The game model: which player the device plays, when a game is over, tower
// games, the scratch cards of a game's end, and the copy of the record.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GamePorts.h"
#include "records/competition/TowerRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameReplies.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/model/Dump.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"
#include "tests/core/LogCapture.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameExtensions;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::PvEGameStatus;

// Services are created on first use and reused by later calls within a test, so a second call
// changes the user on the same UserService, which is how the tests switch accounts halfway
// through. An empty optional signs the user out.
void SignIn(std::optional<int> userId)
{
    if (!CommonServiceFactory::ServiceExists<UserService>())
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
    // The user service keeps its user in the disk cache, which encodes it.
    if (!CommonServiceFactory::ServiceExists<Duvevoze::Common::ISerializer>())
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(std::make_shared<Duvevoze::Common::ProtobufSerializer>(
            std::make_shared<const Zidavo::Client::Serializers>()));
    // The test is on the optional, not on the number, so SignIn(0) would sign in a user with id 0.
    // Both services are already registered here, since clearing the user also goes through
    // UserService.
    if (!userId) {
        CommonServiceFactory::GetService<UserService>().SetUser(nullptr);
        return;
    }
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = *userId;
    user->Name = "me";
    user->DisplayName = "Me";
    user->PlayerType = Duvevoze::Common::PlayerType{2};
    CommonServiceFactory::GetService<UserService>().SetUser(user);
}

// Sets just the user id; whatever else a test needs from the player it must fill in itself.
Ptr<PlayerDto> Seat(int userId)
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = userId;
    return player;
}

// The current player is not checked against the seats, and Status stays at its default. The caller
// holds the returned record; several tests pass it straight to a Game and drop it at the end of
// that statement, then go on reading the game's own seats.
Ptr<GameDto> Record(const std::string& id, int player1, int player2, int current)
{
    auto dto = RecordModel::Make<GameDto>();
    dto->GameId = id;
    dto->Player1 = Seat(player1);
    dto->Player2 = Seat(player2);
    dto->CurrentPlayerId = current;
    return dto;
}

// Records what the game model hands to the known-players cache.
struct KnownPlayers final : IKnownPlayers {
    // Ids in call order with duplicates kept, so comparing the list with {3, 7} checks the order
    // and also that neither seat was added twice.
    std::vector<int> cached;
    Ptr<PlayerDto> latest, opponent;
    // Counts the calls, because the two pointers alone cannot tell a skipped call from one that
    // handed over the same players again.
    int latestSets = 0;
    void AddPlayerToCache(const Ptr<PlayerDto>& player) override { cached.push_back(player->UserId); }
    void SetLatestPlayers(Ptr<PlayerDto> l, Ptr<PlayerDto> o) override
    {
        latest = std::move(l);
        opponent = std::move(o);
        ++latestSets;
    }
};

// Starts as running, so registering an instance is enough to put the game model into the tutorial.
struct ModelTutorial final : ITutorialState {
    bool running = true;
    bool IsTutorial() const override { return running; }
};

// The service registry and the storage flag are process-wide and outlive a test, so the fixture
// sets them before the test body and undoes them afterwards. The user service, the serializer and
// the tutorial state are registered by the tests that need them, but removed here for all.
class GameModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        // Must be in place before a test builds its first Game, since the constructor is what
        // reports players to this port.
        CommonServiceFactory::Register<IKnownPlayers>(known);
    }
    // Runs the same removals whichever services the test registered; BothGameOverRules, for one,
    // never signs anyone in. A service added to SignIn or to a test needs its removal here, or its
    // state reaches the next test. The storage flag is set to true, not to a saved earlier value.
    void TearDown() override
    {
        CommonServiceFactory::Unregister<IKnownPlayers>();
        CommonServiceFactory::Unregister<ITutorialState>();
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
    }
    // The fixture keeps its own reference, so a test can read what was recorded without asking the
    // registry.
    std::shared_ptr<KnownPlayers> known = std::make_shared<KnownPlayers>();
};

TEST_F(GameModelTest, DeviceAndOpponentPlayers)
{
    // A local game follows the player to move on every read.
    SignIn(7);
    Game local(Record("-3", 7, -1, -1).get(), nullptr, nullptr);
    local.SetLocalStatus(true);
    // User 7 is signed in and sits in Player1, yet the current player id is -1, which is Player2's
    // id. The turn decides here, not the account.
    EXPECT_EQ(local.DevicePlayer(), local.Player2);
    EXPECT_EQ(local.OpponentPlayer(), local.Player1);
    // Changing the field on the same object is enough to swap both answers, which shows that a
    // local game stores neither of them.
    local.CurrentPlayerId = 7;
    EXPECT_EQ(local.DevicePlayer(), local.Player1);
    EXPECT_EQ(local.OpponentPlayer(), local.Player2);

    // A server game read before any sign-in has no device player, and keeps
    // none cached: after the sign-in the user's own entry answers.
    SignIn(std::nullopt);
    Game server(Record("55", 3, 7, 3).get(), nullptr, nullptr);
    EXPECT_EQ(server.DevicePlayer(), nullptr);
    SignIn(7);
    // The current player is 3, but a server game goes by the signed-in user: 7 matches Player2.
    // The null answer read before the sign-in was not kept.
    EXPECT_EQ(server.DevicePlayer(), server.Player2);
    EXPECT_EQ(server.OpponentPlayer(), server.Player1);
    SignIn(3);
    EXPECT_EQ(server.DevicePlayer(), server.Player2) << "cached on the first answer";

    // A user who is neither player: the game has no device player, while the
    // record's rule (by Player1 alone) answers Player2.
    SignIn(99);
    const auto record = Record("56", 3, 4, 3);
    Game neither(record.get(), nullptr, nullptr);
    // User 99 matches neither 3 nor 4. The opponent is still answered, as Player1, so code holding
    // an opponent may not assume that a device player exists.
    EXPECT_EQ(neither.DevicePlayer(), nullptr);
    EXPECT_EQ(neither.OpponentPlayer(), neither.Player1);
    EXPECT_EQ(GameExtensions::GetDevicePlayer(record.get()), record->Player2);
    EXPECT_EQ(GameExtensions::GetOpponentPlayer(record.get()), record->Player1);
    // The record's rule stores nothing: the same record answered Player2 for user 99 and answers
    // Player1 as soon as user 3 signs in.
    SignIn(3);
    EXPECT_EQ(GameExtensions::GetDevicePlayer(record.get()), record->Player1);
    EXPECT_EQ(GameExtensions::GetDevicePlayer(nullptr), nullptr);

    // Setting the device player makes the other seat the opponent.
    Game chosen(Record("57", 1, 2, 1).get(), nullptr, nullptr);
    // User 3 is still signed in and holds neither seat of this game, so the answer can come from
    // the setter alone. The opponent is derived from it and needs no call of its own.
    chosen.SetDevicePlayer(chosen.Player1);
    EXPECT_EQ(chosen.OpponentPlayer(), chosen.Player2);
}

TEST_F(GameModelTest, BuildingAGameCachesBothPlayersAndTheLatestOnes)
{
    // The sign-in has to come before the Game is built, because the constructor works out the
    // device player to report the latest pair. User 7 sits in Player2, so that seat is expected as
    // latest and Player1 as opponent.
    SignIn(7);
    const auto record = Record("60", 3, 7, 3);
    Game game(record.get(), nullptr, nullptr);
    EXPECT_EQ(known->cached, (std::vector<int>{3, 7}));
    EXPECT_EQ(known->latest, record->Player2);
    EXPECT_EQ(known->opponent, record->Player1);

    auto tutorial = std::make_shared<ModelTutorial>();
    // Registered after the first game on purpose: that game brought the count to 1, and the one
    // built next must leave it there.
    CommonServiceFactory::Register<ITutorialState>(tutorial);
    Game inTutorial(record.get(), nullptr, nullptr);
    EXPECT_EQ(known->latestSets, 1) << "the tutorial's games are not the player's";

    // The cast gives the null its record type. A game without a record must still build, and it
    // has no device player even though user 7 is signed in.
    Game empty(static_cast<const GameDto*>(nullptr), nullptr, nullptr);
    EXPECT_FALSE(empty.IsLocalGame());
    EXPECT_EQ(empty.DevicePlayer(), nullptr);
}

TEST_F(GameModelTest, BothGameOverRules)
{
    // Status: 1 Requested, 2 Rejected, 3 Playing, 4 Won, 5 Tied, 6 Resigned,
    // 7 Expired, 8 Searching, 9 Finalizing, 42 unnamed.
    const struct {
        // The two rules part at 7 and 42. The game's rule is true just for 2, 4, 5, 6 and 9, so an
        // unnamed status counts as still running; the summary's is false just for 1, 3 and 8, so
        // an unnamed status counts as over.
        int status;
        bool gameOver;
        bool summaryOver;
    } rows[] = {{1, false, false}, {2, true, true},   {3, false, false}, {4, true, true},
                {5, true, true},   {6, true, true},   {7, false, true},  {8, false, false},
                {9, true, true},   {42, false, true}};
    for (const auto& row : rows) {
        Game game;
        // The cast lets the table reach 42, a value without an enumerator.
        game.Status = static_cast<GameStatus>(row.status);
        GameInfoDto summary;
        summary.Status = static_cast<GameStatus>(row.status);
        EXPECT_EQ(game.IsGameOver(), row.gameOver) << row.status;
        EXPECT_EQ(GameExtensions::IsGameOver(&game), row.gameOver) << row.status;
        EXPECT_EQ(summary.IsGameOver(), row.summaryOver) << row.status;
    }
}

TEST_F(GameModelTest, FlagsOfTheRecord)
{
    Game game;
    EXPECT_FALSE(game.IsTournament());
    // Presence is what counts, not content: the unset id above gives false, the empty one true.
    game.TournamentId = "";
    EXPECT_TRUE(game.IsTournament()) << "an empty tournament id counts";
    // Zero is a valid tier, so the border lies between -1 and 0; a test for non-zero would get
    // both of these rows wrong.
    for (const auto& [tier, fastPlay] : std::vector<std::pair<std::optional<int>, bool>>{{std::nullopt, false}, {-1, false}, {0, true}, {4, true}}) {
        game.SitAndGoTierId = tier;
        EXPECT_EQ(game.IsFastPlay(), fastPlay);
    }
    for (const auto& [id, local] : std::vector<std::pair<RecordModel::Text, bool>>{
             {std::nullopt, false}, {"", false}, {"-1", true}, {"12", false}, {"1-2", false}}) {
        // The minus sign has to lead: "-1" is local, while "1-2" contains one and is not. Missing
        // and empty ids are both accepted and give false.
        game.GameId = id;
        EXPECT_EQ(game.IsLocalGame(), local) << id.value_or("(none)");
    }
}

TEST_F(GameModelTest, TheGameSharesEveryFieldOfTheRecord)
{
    // The fields are given values that stand out, so that one left behind by the copy shows up in
    // the dump. A new field of the record should be set here too.
    auto record = Record("77", 1, 2, 2);
    record->Status = GameStatus::Tied;
    record->LastMove = "25 on Chance";
    record->LastMoveDate = Duvevoze::Common::DateTime(2026, 12, 1, 10, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    record->LastRoll = RecordModel::Make<LastRollDto>();
    record->Version = 99;
    record->TournamentId = "t";
    record->SitAndGoTierId = 3;
    record->PvPWageringCounterChallengeForGameId = "w";
    record->TreeClimbKey = "tree";
    record->Outcome = GameOutcome::Tied;
    record->IsRanked = true;
    record->ResigningPlayerId = 2;
    auto reply = RecordModel::Make<Duvevoze::Zidavo::Common::GameGetResponse>();
    reply->Game = record;
    reply->EndGameRewardContext = RecordModel::Make<Duvevoze::Common::EndGameRewardContext>();
    reply->EndGameRewards = RecordModel::Make<Duvevoze::Zidavo::Common::EndGameRewardsDto>();

    // Built from the whole reply, which supplies the record and, beside it, the reward context and
    // the rewards read back at the end.
    Game game(reply.get());
    // Field by field, over the whole table: the same values and the same
    // nested records.
    const GameDto& copy = game;
    EXPECT_EQ(RecordModel::Dump(copy), RecordModel::Dump(*record));
    // Compares pointers: a deep copy with equal values would fail here. Changes to a nested player
    // are therefore seen through both the game and the record.
    EXPECT_EQ(game.Player1, record->Player1);
    EXPECT_EQ(game.LastRoll, record->LastRoll);
    EXPECT_EQ(game.EndGameReward(), reply->EndGameRewardContext);
    EXPECT_EQ(game.RewardsDto(), reply->EndGameRewards);
}

TEST_F(GameModelTest, TowerGames)
{
    CoreTests::LogCapture log;
    // The tower model carries no user id for the device's seat in this test, so the signed-in 7 is
    // what must appear as Player1's id, and as the winner in the row for status 4.
    SignIn(7);
    Duvevoze::Zidavo::Common::TowerInfoModel tower;
    tower.Tower = RecordModel::Make<Duvevoze::Zidavo::Common::TowerModel>();
    auto tier = RecordModel::Make<Duvevoze::Zidavo::Common::TierModel>();
    auto challenge = RecordModel::Make<Duvevoze::Zidavo::Common::MasterChallengeModel>();
    challenge->Master = RecordModel::Make<Duvevoze::Zidavo::Common::MasterModel>();
    // The master stands in for the opponent: this large avatar path is expected below as Player2's
    // small picture.
    challenge->Master->AvatarPathLarge = "master-large.png";
    tier->MasterChallenges = RecordModel::MakeArray<Ptr<Duvevoze::Zidavo::Common::MasterChallengeModel>>({challenge});
    tower.Tower->Tiers = RecordModel::MakeArray<Ptr<Duvevoze::Zidavo::Common::TierModel>>({tier});
    tower.Status = RecordModel::Make<Duvevoze::Zidavo::Common::TowerStatusModel>();

    const struct {
        // The winner is kept from the model as 5 except in two rows. Status 4 becomes Won with the
        // device user 7 as winner; status 9 also becomes Won, but with winner 0, so Won alone does
        // not tell who won. Status 6 has no mapping: it leaves the default status, keeps the
        // winner and logs a warning.
        int status;
        GameStatus expected;
        std::optional<int> winner;
        bool warned;
    } rows[] = {{0, GameStatus::Requested, 5, false}, {3, GameStatus::Playing, 5, false},
                {5, GameStatus::Tied, 5, false},      {4, GameStatus::Won, 7, false},
                {9, GameStatus::Won, 0, false},       {6, GameStatus{}, 5, true}};
    for (const auto& row : rows) {
        Duvevoze::Zidavo::Common::GameModel model;
        model.Id = "tower-game";
        // Differs from both 7 and 0, so the table can tell a winner that was kept from one that
        // was overwritten.
        model.WinningPlayerId = 5;
        model.SetStatusOrdinal(row.status);
        model.Player1 = RecordModel::Make<Duvevoze::Zidavo::Common::GameChallengerModel>();
        model.Player1->Score = 120;
        model.Player1->StateVersion = 4;
        model.LastRoll = RecordModel::Make<Duvevoze::Zidavo::Common::TurnModel>();
        // Points and category together become the last-move text: 1250 is grouped with a comma and
        // category 12 is named, giving "1,250 on Chance".
        model.LastRoll->Points = 1250;
        model.LastRoll->Category = Duvevoze::Zidavo::Common::RollCategory{12};
        // The log capture spans all rows, so each row checks the growth of the count and not its
        // total.
        const int warningsBefore = log.CountContaining("Unhandled game status [6]");
        Game game(model, tower);
        EXPECT_EQ(game.Status, row.expected) << row.status;
        EXPECT_EQ(game.WinningPlayerId, row.winner) << row.status;
        EXPECT_EQ(log.CountContaining("Unhandled game status [6]") - warningsBefore, row.warned ? 1 : 0);
        EXPECT_TRUE(game.IsDms());
        EXPECT_FALSE(game.GameId.has_value()) << "a tower game has no game id";
        EXPECT_EQ(game.DevicePlayer(), game.Player1);
        EXPECT_EQ(game.OpponentPlayer(), game.Player2);
        EXPECT_EQ(game.Player1->UserId, 7);
        EXPECT_EQ(game.Player1->Score, 120);
        EXPECT_EQ(game.Player1->StateVersion, 4u);
        EXPECT_EQ(game.Player2->PictureUrlSmall, "master-large.png");
        EXPECT_EQ(game.LastMove, "1,250 on Chance");
    }
}

TEST_F(GameModelTest, ScratchCardsOfAGamesEnd)
{
    using Duvevoze::Common::LineItemAdjustmentDto;
    const auto line = [](const char* key, int quantity) {
        auto item = RecordModel::Make<LineItemAdjustmentDto>();
        item->SetCommodityKey(std::string(key));
        item->SetQuantity(quantity);
        return item;
    };
    const struct {
        const char* name;
        std::vector<Ptr<LineItemAdjustmentDto>> items;
        // A single item skips the key test, so 3 Diamonds give 3. With several, each key is
        // tested: 3 Diamonds are left out beside 2 of Scratcher.Gold, giving 2, and 4 of the
        // lower-case key beside 1 of Scratchers give 1.
        int expected;
    } rows[] = {
        {"one item counts whatever its key", {line("Diamonds", 3)}, 3},
        {"several: only Scratcher keys", {line("Diamonds", 3), line("Scratcher.Gold", 2)}, 2},
        {"the key test is case-sensitive", {line("scratcher", 4), line("Scratchers", 1)}, 1},
        {"no items", {}, 0},
    };
    for (const auto& row : rows) {
        Duvevoze::Common::EndGameRewardContext context;
        context.Scratchers = RecordModel::Make<Duvevoze::Common::InventoryAdjustmentDto>();
        context.Scratchers->Adjustments = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>();
        for (const auto& item : row.items) context.Scratchers->Adjustments->push_back(item);
        EXPECT_EQ(GameExtensions::ComputeScratchersRewardAmount(&context), row.expected) << row.name;
    }
    // A null context and a context without scratchers both count as 0, the same as an empty list,
    // so callers need no check of their own.
    EXPECT_EQ(GameExtensions::ComputeScratchersRewardAmount(nullptr), 0);
    Duvevoze::Common::EndGameRewardContext noScratchers;
    EXPECT_EQ(GameExtensions::ComputeScratchersRewardAmount(&noScratchers), 0);
}

}  // namespace
