// The maze routes of the economy fake through the request factory and the
// real codec: the account's own maze, explored for its coins, its shard
// reward unlocked, its coins acknowledged, and the refusals.
#include "tests/services/NetTestSupport.h"

#include "core/registry/CommonServiceFactory.h"
#include "records/events/MazeRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "devserver/AccountServerFake.h"
#include "devserver/EconomyServerFake.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;
namespace Common = Duvevoze::Common;
namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

class MazeLoopbackTest : public LoopbackTest {
protected:
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::EconomyServerFake economy{server, accounts};
    DiceNetworkRequestFactory factory;
    int userId = 0;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        economy.UseDeveloperDefaults();
        int calls = 0;
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        ASSERT_TRUE(UserService::Instance().IsLoggedIn());
        userId = UserService::Instance().User()->Id;
    }
    void TearDown() override {
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = true;
    }

    template <class T>
    struct Answer {
        int Calls = 0;
        ErrorPtr Error;
        std::shared_ptr<Common::Response<T>> Envelope;
        std::shared_ptr<T> Data() const { return Envelope ? Envelope->Data : nullptr; }
    };
    // Runs the request an operation makes with a callback that keeps the answer.
    template <class T, class Make>
    Answer<T> Send(Make make) {
        Answer<T> answer;
        auto request = make([&answer](const ErrorPtr& e, const std::shared_ptr<Common::Response<T>>& r) {
            ++answer.Calls;
            answer.Error = e;
            answer.Envelope = r;
        });
        NetworkService::QueueNetworkRequest(request);
        EXPECT_TRUE(Pump([&] { return answer.Calls > 0 && Idle(); }));
        EXPECT_EQ(answer.Calls, 1);
        return answer;
    }
    Answer<Maze::MazeEventResponse> Get(const std::string& id) {
        return Send<Maze::MazeEventResponse>([&](auto reply) { return factory.GetMaze(id, std::move(reply)); });
    }
    Answer<Maze::MazeEventResponse> Explore(int32_t x, int32_t y) {
        return Send<Maze::MazeEventResponse>(
            [&](auto reply) { return factory.ExploreMaze("m 1", x, y, std::move(reply)); });
    }
    Answer<Maze::MazeEventResponse> Unlock(const std::optional<std::string>& rewardId) {
        return Send<Maze::MazeEventResponse>(
            [&](auto reply) { return factory.MazeReward("m 1", rewardId, std::move(reply)); });
    }
    Answer<Maze::MazeAcknowledgeResponse> Acknowledge() {
        return Send<Maze::MazeAcknowledgeResponse>(
            [&](auto reply) { return factory.AcknowledgeCoins("m 1", std::move(reply)); });
    }
    static int ErrorCode(const ErrorPtr& error) { return error ? error->ErrorCode : 0; }
};

TEST_F(MazeLoopbackTest, TheAccountsOwnMazeIsAnsweredUnderItsId) {
    const auto first = Get("m 1");
    ASSERT_EQ(first.Error, nullptr);
    ASSERT_NE(first.Data(), nullptr);
    const auto& maze = first.Data()->MazeEvent;
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->Id, "m 1");
    EXPECT_EQ(maze->Currency, 10);
    EXPECT_EQ(maze->StartingCellKey, "0,0");
    EXPECT_EQ(maze->ExploreCostPerHiddenCell, 2);
    ASSERT_NE(maze->Map, nullptr);
    EXPECT_EQ(maze->Map->size(), 9u);
    EXPECT_EQ(maze->Map->at("0,0")->Status, Maze::MazeCellStatus::Explored);
    EXPECT_EQ(maze->Map->at("1,0")->Status, Maze::MazeCellStatus::Explorable);
    EXPECT_EQ(maze->Map->at("2,2")->Status, Maze::MazeCellStatus::Hidden);
    ASSERT_NE(maze->RewardProgress, nullptr);
    EXPECT_EQ(maze->RewardProgress->count("golden-die"), 1u);
    EXPECT_EQ(maze->EarnedRewards, nullptr);
    EXPECT_LT(maze->StartDate, maze->WarningDate);
    EXPECT_LT(maze->WarningDate, maze->EndDate);
    // Another id is another maze, with its own coins.
    EXPECT_EQ(Explore(1, 0).Data()->MazeEvent->Currency, 8);
    EXPECT_EQ(Get("m 2").Data()->MazeEvent->Currency, 10);
    EXPECT_EQ(Get("m 1").Data()->MazeEvent->Currency, 8);
}

TEST_F(MazeLoopbackTest, ExploringSpendsCoinsOpensNeighboursAndGrantsRewards) {
    auto explored = Explore(1, 0);
    ASSERT_EQ(explored.Error, nullptr);
    auto maze = explored.Data()->MazeEvent;
    EXPECT_EQ(maze->Map->at("1,0")->Status, Maze::MazeCellStatus::Explored);
    EXPECT_EQ(maze->Map->at("1,1")->Status, Maze::MazeCellStatus::Explorable);
    EXPECT_EQ(maze->Map->at("2,0")->Status, Maze::MazeCellStatus::Explorable);
    EXPECT_EQ(maze->EarnedRewards, nullptr) << "a cell without a reward grants nothing (an empty list travels as none)";

    // The cell (2, 2) reached through (1, 1) and (2, 1): its two bonus rolls join the inventory.
    const int32_t rolls = economy.Holding(userId, "BonusRoll");
    ASSERT_EQ(ErrorCode(Explore(1, 1).Error), 0);
    ASSERT_EQ(ErrorCode(Explore(2, 1).Error), 0);
    explored = Explore(2, 2);
    ASSERT_EQ(explored.Error, nullptr);
    maze = explored.Data()->MazeEvent;
    ASSERT_EQ(maze->EarnedRewards->size(), 1u);
    EXPECT_EQ((*maze->EarnedRewards)[0]->CommodityKey(), "BonusRoll");
    EXPECT_EQ((*maze->EarnedRewards)[0]->Quantity(), 2);
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), rolls + 2);
    EXPECT_EQ(maze->Currency, 2);
    // The shards of (1, 1) went to the shard reward, not the inventory.
    EXPECT_EQ(maze->RewardProgress->at("golden-die")->UnlockCostOwned, 2);
    EXPECT_EQ(economy.Holding(userId, "Maze.Shard"), 0);
    // The next fetch carries no earned rewards.
    EXPECT_EQ(Get("m 1").Data()->MazeEvent->EarnedRewards, nullptr);

    // Refusals: a cell explored already, one out of reach, none at all, too few coins.
    EXPECT_EQ(ErrorCode(Explore(1, 0).Error), -2);
    EXPECT_EQ(ErrorCode(Explore(0, 2).Error), -2);
    EXPECT_EQ(ErrorCode(Explore(5, 5).Error), -3);
    EXPECT_EQ(ErrorCode(Explore(2, 0).Error), 15011) << "four coins needed, two held";
    EXPECT_EQ(Get("m 1").Data()->MazeEvent->Currency, 2);
}

TEST_F(MazeLoopbackTest, TheShardRewardIsUnlockedOnceWithCoinsOrShards) {
    EXPECT_EQ(ErrorCode(Unlock("no-such-reward").Error), -3);
    EXPECT_EQ(ErrorCode(Unlock(std::nullopt).Error), -3);
    const auto bought = Unlock("golden-die");
    ASSERT_EQ(bought.Error, nullptr);
    const auto maze = bought.Data()->MazeEvent;
    EXPECT_EQ(maze->Currency, 2) << "no shards held: eight coins paid";
    EXPECT_TRUE(maze->RewardProgress->at("golden-die")->Claimed);
    ASSERT_EQ(maze->EarnedRewards->size(), 1u);
    EXPECT_EQ((*maze->EarnedRewards)[0]->CommodityKey(), "Paws.VanityDice");
    EXPECT_EQ(economy.Holding(userId, "Paws.VanityDice"), 1);
    EXPECT_EQ(ErrorCode(Unlock("golden-die").Error), -2) << "claimed before";
}

TEST_F(MazeLoopbackTest, TheAcknowledgementAnswersTheCoinsGainedSinceTheLastOne) {
    const auto first = Acknowledge();
    ASSERT_EQ(first.Error, nullptr);
    ASSERT_NE(first.Data(), nullptr);
    EXPECT_EQ(first.Data()->CurrencyEarnedSinceLastAcknowledged, 10);
    EXPECT_EQ(Acknowledge().Data()->CurrencyEarnedSinceLastAcknowledged, 0);
    EXPECT_EQ(server.RequestsTo("me/maze-event/m%201/acknowledge").size(), 2u);
}

}  // namespace
