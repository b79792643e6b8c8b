// Reward cards: what each source of the end-of-game rewards record becomes,
// the look-ups on a card, a tower's rewards and a won scratcher.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/endofgame/RewardCardData.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/rewards/RewardRecords.h"

namespace {

using namespace Zidavo::Client;
namespace Common = Duvevoze::Zidavo::Common;
using Source = RewardCardData::RewardSource;
using namespace RecordModel::Aliases;
using Lines = std::vector<std::pair<std::string, int>>;

// Builds one line item as a rewards record holds it. RewardCardMakePart puts these into a part's
// list, and the scratcher test hands one over alone.
Ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto> Line(const std::string& key, int quantity)
{
    auto line = std::make_shared<Duvevoze::Common::GrantedLineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// Works for any record type with a RewardInboxId and a shared Rewards list, so one helper fills
// all the parts the tests need. Lines go in as given: order and repeated keys are kept, because
// the tests check both.
template <class Part>
Ptr<Part> RewardCardMakePart(const std::string& inboxId, const Lines& lines)
{
    auto part = std::make_shared<Part>();
    part->RewardInboxId = inboxId;
    // The list type is read off the member itself, so the helper needs no second template
    // argument. The list has to be created here, since a newly made part holds no list to push
    // into.
    part->Rewards = std::make_shared<typename decltype(part->Rewards)::element_type>();
    for (const auto& [key, quantity] : lines) part->Rewards->push_back(Line(key, quantity));
    return part;
}

// Turns a card into plain key and amount pairs that can be compared in one go. Two entries with
// the same key stay two pairs, so a card that merged them would differ. The reward list is
// dereferenced, so the card must have one.
Lines Of(const RewardCardData& card)
{
    Lines out;
    for (const auto& r : *card.GetRewards()) out.emplace_back(r.commodityKey, r.amount);
    return out;
}

// All five parts are filled at the same time and with different inbox ids, so a card that read the
// wrong part would show another id or other lines.
TEST(RewardCardTest, EachSourceTakesItsOwnPartInServerOrderWithNothingMerged)
{
    Common::EndGameRewardsDto data;
    data.PvPRewards = RewardCardMakePart<Common::PvPEndGameRewardDto>("inbox-pvp", {{"ZizizevEdud", 5}, {"xp", 100}});
    // The same key twice with 1 and 3: a factory that merged them would give a single line of 4.
    data.RivalryRewards = RewardCardMakePart<Common::Rivalry::RivalryEndGameRewardDto>("inbox-riv", {{"BonusRoll", 1}, {"BonusRoll", 3}});
    data.MazeCurrencyRewards = RewardCardMakePart<Common::Maze::MazeCurrencyEndGameRewardDto>("inbox-maze", {{"MazeKey", 7}});
    data.GiftingGameRewards = RewardCardMakePart<Common::GiftingGame::GiftingGameEndGameRewardDto>("inbox-gift", {{"Gift", 2}});
    // Holds the same two lines as the PvP part but in reverse order, so sorting the lines by key
    // or amount would break one of the two cases.
    data.Summary = RewardCardMakePart<Common::EndGameRewardSummaryDto>("inbox-sum", {{"xp", 100}, {"ZizizevEdud", 5}});

    struct Case { Source source; std::string inbox; Lines lines; };
    const std::vector<Case> cases = {
        {Source::PvpEarnings, "inbox-pvp", {{"ZizizevEdud", 5}, {"xp", 100}}},
        {Source::Rivalries, "inbox-riv", {{"BonusRoll", 1}, {"BonusRoll", 3}}},
        {Source::MazeCurrency, "inbox-maze", {{"MazeKey", 7}}},
        {Source::GiftingGame, "inbox-gift", {{"Gift", 2}}},
        {Source::Summary, "inbox-sum", {{"xp", 100}, {"ZizizevEdud", 5}}},
    };
    EndOfGameRewardFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        // These sources take their lines from the rewards record alone, so the tower argument may
        // be null.
        auto card = factory.CreateRewardCardData(c.source, &data, nullptr);
        EXPECT_EQ(card->source, c.source);
        EXPECT_EQ(card->RewardInboxId(), c.inbox);
        EXPECT_EQ(Of(*card), c.lines);
        // An ordinary card has a special rewards list that is empty, not missing. The pointer is
        // asserted first because the next check dereferences it.
        ASSERT_TRUE(card->SpecialRewards());
        EXPECT_TRUE(card->SpecialRewards()->empty());
    }
}

TEST(RewardCardTest, APartWithoutLineItemsGivesAnEmptyCard)
{
    Common::EndGameRewardsDto data;
    data.PvPRewards = std::make_shared<Common::PvPEndGameRewardDto>();  // no list, no inbox id
    auto card = EndOfGameRewardFactory{}.CreateRewardCardData(Source::PvpEarnings, &data, nullptr);
    EXPECT_TRUE(card->GetRewards()->empty());
    EXPECT_EQ(card->RewardInboxId(), "");
    EXPECT_EQ(card->GetRewardIndex("xp"), -1);
}

TEST(RewardCardTest, LookUpsFindTheFirstRewardOfAKeyAndSetRewardAddsToItOrAppends)
{
    Common::EndGameRewardsDto data;
    // BonusRoll stands at index 1 with 1 and at index 2 with 4. A look-up must therefore answer 1
    // and 1, not the last amount 4 or the sum 5.
    data.PvPRewards = RewardCardMakePart<Common::PvPEndGameRewardDto>("i", {{"xp", 10}, {"BonusRoll", 1}, {"BonusRoll", 4}});
    auto card = EndOfGameRewardFactory{}.CreateRewardCardData(Source::PvpEarnings, &data, nullptr);

    EXPECT_EQ(card->GetRewardIndex("BonusRoll"), 1);
    EXPECT_EQ(card->GetRewardAmount("BonusRoll"), 1);
    EXPECT_EQ(card->GetRewardIndex("bonusroll"), -1);  // exact comparison
    // A missing key gives index -1 but amount 0, so the amount alone can't tell a missing reward
    // from one of zero.
    EXPECT_EQ(card->GetRewardIndex("Stars"), -1);
    EXPECT_EQ(card->GetRewardAmount("Stars"), 0);

    // The amount is added to the first match, 1 + 2 = 3, and the second BonusRoll keeps its 4.
    // Stars has no entry yet, so it goes to the end with 6.
    card->SetReward("BonusRoll", 2);
    card->SetReward("Stars", 6);
    EXPECT_EQ(Of(*card), (Lines{{"xp", 10}, {"BonusRoll", 3}, {"BonusRoll", 4}, {"Stars", 6}}));

    RewardCardData bare(Source::Other, "", nullptr, nullptr);  // no reward list at all
    EXPECT_EQ(bare.GetRewardIndex("xp"), -1);
    EXPECT_EQ(bare.GetRewardAmount("xp"), 0);
    // With a null list the look-ups answer as for a missing key, and the first SetReward has to
    // create the list before it can append.
    bare.SetReward("xp", 1);
    EXPECT_EQ(Of(bare), (Lines{{"xp", 1}}));
}

TEST(RewardCardTest, ATowerCardListsEveryRewardStepFlattenedWithoutAnInboxId)
{
    auto reward = [](const std::string& key, int quantity) {
        auto r = std::make_shared<Duvevoze::Common::RewardModel>();
        r->SetCommodityKey(key);
        r->SetQuantity(quantity);
        return r;
    };
    auto step = [](std::vector<Ptr<Duvevoze::Common::RewardModel>> rewards) {
        auto s = std::make_shared<Common::TowerRewardModel>();
        s->Rewards = std::make_shared<ArrayOf<Ptr<Duvevoze::Common::RewardModel>>>(rewards.begin(), rewards.end());
        return s;
    };
    Common::TowerInfoModel tower;
    tower.Tower = std::make_shared<Common::TowerModel>();
    tower.Tower->TowerRewards = std::make_shared<ArrayOf<Ptr<Common::TowerRewardModel>>>();
    tower.Tower->TowerRewards->push_back(step({reward("ZizizevEdud", 50), reward("BonusRoll", 2)}));
    // Its Rewards pointer is null. The step must add nothing and must not end the walk: the 200 of
    // the step after it is still expected on the card.
    tower.Tower->TowerRewards->push_back(std::make_shared<Common::TowerRewardModel>());  // a step without rewards
    tower.Tower->TowerRewards->push_back(step({reward("ZizizevEdud", 200)}));

    EndOfGameRewardFactory factory;
    Common::EndGameRewardsDto ignored;
    // A filled PvP part goes in beside the tower, so the checks below would show its xp line or
    // its inbox id if either reached the tower card.
    ignored.PvPRewards = RewardCardMakePart<Common::PvPEndGameRewardDto>("pvp", {{"xp", 1}});
    auto card = factory.CreateRewardCardData(Source::DmsEarnings, &ignored, &tower);
    EXPECT_EQ(card->source, Source::DmsEarnings);
    EXPECT_EQ(card->RewardInboxId(), "");
    // The two ZizizevEdud lines come from different steps and stay apart as 50 and 200, rather
    // than becoming one line of 250.
    EXPECT_EQ(Of(*card), (Lines{{"ZizizevEdud", 50}, {"BonusRoll", 2}, {"ZizizevEdud", 200}}));
    EXPECT_TRUE(card->SpecialRewards()->empty());

    // Tower is null here, and the result is still a list that can be dereferenced.
    Common::TowerInfoModel empty;
    EXPECT_TRUE(factory.CreateRewardsData(empty)->empty());
}

TEST(RewardCardTest, AWonScratcherIsASpecialRewardWithItsToaster)
{
    auto special = EndOfGameRewardFactory{}.CreateScratcherData(*Line("GoldScratcher", 2));
    EXPECT_TRUE(special.ShowCommodityIcon);
    EXPECT_EQ(special.CommodityKey, "GoldScratcher");
    EXPECT_EQ(special.Quantity, 2);
    EXPECT_EQ(special.ToasterText, "Scratcher Earned");
}

}  // namespace
