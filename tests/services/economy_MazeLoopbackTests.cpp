// The maze fake's routes through the request factory and the real codec, in
// front of the economy fake: the list, the account's own maze, an
// exploration answering its changed cells, the reward unlocked for its coins,
// the acknowledgement, and the refusals.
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
#include "devserver/MazeServerFake.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;
namespace Common = Duvevoze::Common;
namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Runs maze calls the whole way from the factory to a reply. Send queues a factory request on
// NetworkService, the loopback server hands it to the fakes, and the answer comes back through the
// registered serializer into an Answer. SetUp logs an account in first, because the fakes keep
// coins and holdings under userId. That state lasts for the length of one test, so the calls
// inside a test build on each other and their order matters.
class MazeLoopbackTest : public LoopbackTest {
protected:
    // Members are built in the order they are declared. The economy fake takes the accounts fake
    // and the maze fake takes both, so these three lines can't be reordered.
    Dice::Testing::AccountServerFake accounts{server};
    Dice::Testing::EconomyServerFake economy{server, accounts};
    Dice::Testing::MazeServerFake maze{accounts, economy};
    DiceNetworkRequestFactory factory;
    int userId = 0;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        // DefaultHeaders belongs to the service and not to this fixture, so a value left by an
        // earlier test would otherwise go out with these requests.
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        // A switch for the whole process. It is set before the account is created below, and
        // TearDown turns it on again.
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        economy.UseDeveloperDefaults();
        // The maze fake sees each request first. An empty result means the request isn't one of
        // its own, and the economy fake answers it instead. The handler is in place before the
        // account is created, so that exchange goes through it too.
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = maze.Handle(request)) return *reply;
            return economy.Handle(request);
        });
        int calls = 0;
        // The callback's error is ignored here, since the login check below decides. If either
        // assertion fails, GoogleTest skips the test body, so no test runs with userId still 0.
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        ASSERT_TRUE(UserService::Instance().IsLoggedIn());
        userId = UserService::Instance().User()->Id;
    }
    void TearDown() override {
        LoopbackTest::TearDown();
        // The serializer stays registered until the base fixture has finished its own teardown.
        CommonServiceFactory::Unregister<Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = true;
    }

    template <class T>
    struct Answer {
        // Stays 0 when no reply came, which tells silence apart from a reply without an error.
        int Calls = 0;
        ErrorPtr Error;
        std::shared_ptr<Common::Response<T>> Envelope;
        // Null covers both a missing envelope and an envelope that carries no data.
        std::shared_ptr<T> Data() const { return Envelope ? Envelope->Data : nullptr; }
    };
    // Runs the request an operation makes with a callback that keeps the answer.
    template <class T, class Make>
    Answer<T> Send(Make make) {
        // The callback writes into this local by reference, so the function has to pump until the
        // reply is in before it returns.
        Answer<T> answer;
        auto request = make([&answer](const ErrorPtr& e, const std::shared_ptr<Common::Response<T>>& r) {
            ++answer.Calls;
            answer.Error = e;
            answer.Envelope = r;
        });
        NetworkService::QueueNetworkRequest(request);
        // Waiting for Idle as well as for the first call leaves time for a repeated callback,
        // which the count below would then show.
        EXPECT_TRUE(Pump([&] { return answer.Calls > 0 && Idle(); }));
        EXPECT_EQ(answer.Calls, 1);
        return answer;
    }
    Answer<Maze::MazeEventResponse> Get(const std::string& id) {
        return Send<Maze::MazeEventResponse>([&](auto reply) { return factory.GetMaze(id, std::move(reply)); });
    }
    Answer<Maze::MazeEventResponse> Explore(int32_t x, int32_t y) {
        return Send<Maze::MazeEventResponse>(
            [&](auto reply) { return factory.ExploreMaze(Id, x, y, std::move(reply)); });
    }
    Answer<Maze::MazeEventResponse> Unlock(const std::optional<std::string>& rewardId) {
        return Send<Maze::MazeEventResponse>(
            [&](auto reply) { return factory.MazeReward(Id, rewardId, std::move(reply)); });
    }
    Answer<Maze::MazeAcknowledgeResponse> Acknowledge() {
        return Send<Maze::MazeAcknowledgeResponse>(
            [&](auto reply) { return factory.AcknowledgeCoins(Id, std::move(reply)); });
    }
    // Gives 0 for a call without an error, so a call that wrongly succeeds fails the comparison
    // with a refusal code instead of dereferencing null.
    static int ErrorCode(const ErrorPtr& error) { return error ? error->ErrorCode : 0; }
    static constexpr const char* Id = Dice::Testing::MazeServerFake::MazeId;
};

TEST_F(MazeLoopbackTest, TheListAndTheAccountsOwnMazeAreAnswered) {
    const auto list = Send<Maze::MazeEventDetailsResponse>([&](auto reply) { return factory.GetMazes(std::move(reply)); });
    ASSERT_EQ(list.Error, nullptr);
    ASSERT_TRUE(list.Data() && list.Data()->MazeEvents && list.Data()->MazeEvents->size() == 1);
    EXPECT_EQ(list.Data()->MazeEvents->front()->Id, Id);
    EXPECT_TRUE(list.Data()->MazeEvents->front()->ShowMainMenuEntry);

    const auto first = Get(Id);
    ASSERT_EQ(first.Error, nullptr);
    const auto& record = first.Data()->MazeEvent;
    ASSERT_NE(record, nullptr);
    // The 40 coins every fresh account starts with here; the unlock test counts on them being too
    // few for a reward that costs 50.
    EXPECT_EQ(record->Currency, 40);
    EXPECT_EQ(record->StartingCellKey, "0,0");
    ASSERT_NE(record->Map, nullptr);
    EXPECT_EQ(record->Map->size(), 30u);
    // at throws for a missing key, so null here means the key did arrive, only without a cell
    // record.
    EXPECT_EQ(record->Map->at("0,0"), nullptr) << "explored cells travel as bare keys";
    EXPECT_EQ(record->Map->at("1,0")->Status, Maze::MazeCellStatus::Explorable);
    EXPECT_EQ(record->Map->at("2,2")->Status, Maze::MazeCellStatus::Hidden);
    // Only the order of the three dates is checked, not their values.
    EXPECT_LT(record->StartDate, record->WarningDate);
    EXPECT_LT(record->WarningDate, record->EndDate);
    EXPECT_EQ(ErrorCode(Get("another").Error), -3) << "one maze runs";
}

TEST_F(MazeLoopbackTest, ExploringAnswersTheChangedCellsAndGrantsTheReward) {
    // Uses up cell 1,0 and opens its neighbours, which the refusals further down depend on.
    auto explored = Explore(1, 0);
    ASSERT_EQ(explored.Error, nullptr);
    const auto record = explored.Data()->MazeEvent;
    ASSERT_NE(record->Map, nullptr);
    EXPECT_EQ(record->Map->size(), 3u) << "the cell and the two it opened";
    EXPECT_EQ(record->Map->at("1,0"), nullptr);
    EXPECT_EQ(record->Map->at("2,0")->Status, Maze::MazeCellStatus::Explorable);
    ASSERT_TRUE(record->EarnedRewards && record->EarnedRewards->size() == 1);
    EXPECT_EQ((*record->EarnedRewards)[0]->CommodityKey(), "BonusRoll");
    EXPECT_EQ(economy.Holding(userId, "BonusRoll"), 6) << "the starting three and the cell's three";
    EXPECT_EQ(Get(Id).Data()->MazeEvent->EarnedRewards, nullptr) << "the next fetch carries none";

    // An explored cell and one that isn't open yet both answer -2, while coordinates outside the
    // maze answer -3.
    EXPECT_EQ(ErrorCode(Explore(1, 0).Error), -2);
    EXPECT_EQ(ErrorCode(Explore(5, 4).Error), -2);
    EXPECT_EQ(ErrorCode(Explore(9, 9).Error), -3);
    // One coin is too few for a step, so the cell 0,1 is refused for its price with 15011, the
    // code the unlock test also gets when coins are short.
    maze.SetCoins(userId, 1);
    EXPECT_EQ(ErrorCode(Explore(0, 1).Error), 15011);
}

TEST_F(MazeLoopbackTest, TheRewardIsUnlockedOnceAndTheCoinsAcknowledged) {
    EXPECT_EQ(ErrorCode(Unlock("no-such-reward").Error), -3);
    EXPECT_EQ(ErrorCode(Unlock("paws-die").Error), 15011) << "50 coins, 40 held";
    maze.SetCoins(userId, 55);
    const auto bought = Unlock("paws-die");
    ASSERT_EQ(bought.Error, nullptr);
    // 55 coins less the price of 50 leaves 5.
    EXPECT_EQ(bought.Data()->MazeEvent->Currency, 5);
    EXPECT_TRUE(bought.Data()->MazeEvent->RewardProgress->at("paws-die")->Claimed);
    // The reward id and the commodity key differ: unlocking paws-die must add one Paws.VanityDice
    // to the account's holdings in the economy fake.
    EXPECT_EQ(economy.Holding(userId, "Paws.VanityDice"), 1);
    // With 5 coins left the price can't be met either, yet the answer is -2 and not 15011, so a
    // claimed reward is refused before the coins are looked at.
    EXPECT_EQ(ErrorCode(Unlock("paws-die").Error), -2);

    const auto first = Acknowledge();
    ASSERT_EQ(first.Error, nullptr);
    // Neither the coins given by SetCoins nor those spent count as earned.
    EXPECT_EQ(first.Data()->CurrencyEarnedSinceLastAcknowledged, 0) << "no game finished yet";
}

}  // namespace
