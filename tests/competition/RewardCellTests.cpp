// The unclaimed reward's cell: its prize line, one claim per tap while a claim
// is out, the cell leaving once the claim went through, and a failed claim
// clearing the flag so that the cell can claim again.
#include "CompetitionFixture.h"

#include <functional>

#include "competition/RewardClaims.h"
#include "competition/tournaments/TournamentCells.h"
#include "records/rewards/RewardRecords.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::RewardCellViewModel;

// Stands in for the claims port and leaves the claims unanswered. Ids and Pending grow together,
// so Pending[i] is the answer to the claim for Ids[i], and a test decides when it comes and
// whether it is true or false.
class RecordingClaims final : public Zidavo::Client::IRewardClaims {
public:
    void ClaimReward(const std::string& rewardId, std::function<void(bool)> onDone) override {
        Ids.push_back(rewardId);
        Pending.push_back(std::move(onDone));
    }
    std::vector<std::string> Ids;
    std::vector<std::function<void(bool)>> Pending;
};

// Without the list, Rewards stays unset, which is not the same as a list of no rewards: the cell
// has no prize line at all then.
Ptr<RewardInboxEntryModel> Entry(std::vector<std::pair<std::string, int32_t>> rewards, bool withList = true) {
    auto entry = std::make_shared<RewardInboxEntryModel>();
    entry->RewardId = std::string("r-1");
    entry->Title = std::string("Daily Dice prize");
    entry->ItemType = RewardInboxItemType::RegularTournament;
    if (withList) {
        entry->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({});
        for (const auto& [key, quantity] : rewards) {
            auto reward = std::make_shared<RewardModel>();
            reward->SetCommodityKey(key);
            reward->SetQuantity(quantity);
            entry->Rewards->push_back(reward);
        }
    }
    return entry;
}

class RewardCellTest : public CompetitionTest {
protected:
    // Shared with the registry, so the test can still read Ids after the port has been
    // unregistered.
    std::shared_ptr<RecordingClaims> claims = std::make_shared<RecordingClaims>();
    RewardCellViewModel* cell = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        // Registered before the cell is made, so that the port is there whenever the cell looks
        // for it.
        CommonServiceFactory::Register<Zidavo::Client::IRewardClaims>(claims);
        cell = &world->CreateObject("RewardCell").AddComponent<RewardCellViewModel>();
    }
    void TearDown() override {
        // The registration is not tied to the fixture object; left in place it would carry this
        // test's claims into the next one.
        CommonServiceFactory::Unregister<Zidavo::Client::IRewardClaims>();
        CompetitionTest::TearDown();
    }
};

TEST_F(RewardCellTest, ThePrizeLineJoinsEveryRewardAndIsNoneWithoutAList) {
    cell->SetData(Engine::Value::BoxShared(Entry({{"BonusRoll", 3}, {"Coins", 1500}})));
    EXPECT_EQ(cell->Title(), "Daily Dice prize");
    const auto line = cell->PrizeLine();
    ASSERT_TRUE(line);
    // rfind from position 0 can match only at the start, so this checks a prefix: the first
    // reward's quantity follows the words directly.
    EXPECT_EQ(line->rfind("You Won: 3", 0), 0u) << *line;
    EXPECT_NE(line->find(" + 1500"), std::string::npos) << "a plain integer, not thousands-formatted: " << *line;
    cell->SetData(Engine::Value::BoxShared(Entry({}, /*withList=*/false)));
    EXPECT_EQ(cell->PrizeLine(), std::nullopt);
}

TEST_F(RewardCellTest, ATapClaimsOnceWhileTheClaimIsOut) {
    cell->SetData(Engine::Value::BoxShared(Entry({{"BonusRoll", 3}})));
    cell->OnClickReward();
    cell->OnClickReward();
    EXPECT_EQ(claims->Ids, std::vector<std::string>{"r-1"});
    EXPECT_TRUE(cell->ClaimingReward());
    // A good answer leaves the flag set, which is what drops the third tap below.
    claims->Pending.front()(true);
    EXPECT_TRUE(cell->ClaimingReward()) << "a claimed reward stays claimed";
    cell->OnClickReward();
    EXPECT_EQ(claims->Ids.size(), 1u);
}

TEST_F(RewardCellTest, AFailedClaimClearsTheFlagAndTheCellCanClaimAgain) {
    cell->SetData(Engine::Value::BoxShared(Entry({{"BonusRoll", 3}})));
    cell->OnClickReward();
    claims->Pending.front()(false);
    EXPECT_FALSE(cell->ClaimingReward());
    cell->OnClickReward();
    EXPECT_EQ(claims->Ids, (std::vector<std::string>{"r-1", "r-1"}));
}

TEST_F(RewardCellTest, AnAnswerAfterTheCellWentOrTookAnotherRecordChangesNothing) {
    cell->SetData(Engine::Value::BoxShared(Entry({{"BonusRoll", 3}})));
    cell->OnClickReward();
    // The second record arrives while r-1's claim is still out. It must start with a clear flag,
    // or its own tap would be swallowed by the first record's claim.
    auto other = Entry({{"Coins", 5}});
    other->RewardId = std::string("r-2");
    cell->SetData(Engine::Value::BoxShared(other));
    cell->OnClickReward();
    EXPECT_EQ(claims->Ids, (std::vector<std::string>{"r-1", "r-2"}));
    claims->Pending.front()(false);  // r-1's answer: not this record's
    EXPECT_TRUE(cell->ClaimingReward()) << "r-2 is still on its way";
    // The callback outlives the cell because claims holds it, so the late answer below really runs
    // after the object is gone.
    cell->GetGameObject().Destroy();
    Step();
    claims->Pending.back()(true);  // the cell is gone: nothing to reach
}

TEST_F(RewardCellTest, WithoutTheClaimsPortATapSendsNothing) {
    // SetUp has already registered the port, so it is taken away here, before the record and the
    // tap. The flag must stay clear, since no answer would ever come to reset it.
    CommonServiceFactory::Unregister<Zidavo::Client::IRewardClaims>();
    cell->SetData(Engine::Value::BoxShared(Entry({{"BonusRoll", 3}})));
    cell->OnClickReward();
    EXPECT_FALSE(cell->ClaimingReward());
    EXPECT_TRUE(claims->Ids.empty());
}

}  // namespace
}  // namespace CompetitionTests
