/*
 * Looks up and adds up a card's rewards by commodity key, and builds cards from the reward records
 * of a finished game. The factory picks the record that belongs to the card's source, or the tower
 * for DmsEarnings, and flattens its lines into one reward list. Scratcher lines from the non-tower
 * records also become special rewards. Missing records lead to a card with empty lists, not to a
 * missing card.
 */
#include "gameplay/endofgame/RewardCardData.h"

#include "gameplay/support/LocalizedText.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/rewards/RewardRecords.h"

namespace Zidavo::Client {

using Source = RewardCardData::RewardSource;
namespace Common = Duvevoze::Zidavo::Common;

// Returns the first match, or -1 when the key is absent or there is no list. An index of 0 or more
// thus also proves that the list exists, which the two methods below rely on.
int RewardCardData::GetRewardIndex(const std::string& commodityKey) const
{
    if (!_rewards) return -1;
    for (std::size_t i = 0; i < _rewards->size(); ++i)
        if ((*_rewards)[i].commodityKey == commodityKey) return static_cast<int>(i);
    return -1;
}

int32_t RewardCardData::GetRewardAmount(const std::string& commodityKey) const
{
    int index = GetRewardIndex(commodityKey);
    return index < 0 ? 0 : (*_rewards)[static_cast<std::size_t>(index)].amount;
}

// Adds to an existing entry instead of replacing it: a key at 5 set with 3 ends at 8. The list is
// held by shared pointer, so other holders of it see the change.
void RewardCardData::SetReward(const std::string& commodityKey, int32_t amount)
{
    int index = GetRewardIndex(commodityKey);
    if (index >= 0) {
        (*_rewards)[static_cast<std::size_t>(index)].amount += amount;
        return;
    }
    if (!_rewards) _rewards = std::make_shared<std::vector<RewardData>>();
    _rewards->emplace_back(commodityKey, amount);
}

namespace {

// The result points into the given record and must not outlive it. Sources without a part here,
// DmsEarnings among them, give null, which the caller turns into an empty reward list.
const Common::BaseEndGameRewardDto* PartOf(Source source, const Common::EndGameRewardsDto& data)
{
    switch (source) {
    case Source::PvpEarnings: return data.PvPRewards.get();
    case Source::Rivalries: return data.RivalryRewards.get();
    case Source::GiftingGame: return data.GiftingGameRewards.get();
    case Source::MazeCurrency: return data.MazeCurrencyRewards.get();
    case Source::Summary: return data.Summary.get();
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<RewardCardData> EndOfGameRewardFactory::CreateRewardCardData(
    Source source, const Common::EndGameRewardsDto* data, const Common::TowerInfoModel* tower) const
{
    // Created up front because the tower branch does not fill it; such a card still gets an empty
    // list and not a null one.
    auto specialRewards = std::make_shared<std::vector<RewardCardData::SpecialRewardData>>();
    std::string inboxId;
    RewardCardData::Rewards rewards;
    if (source == Source::DmsEarnings) {
        rewards = tower ? CreateRewardsData(*tower) : std::make_shared<std::vector<RewardData>>();
    } else {
        const Common::BaseEndGameRewardDto* part = data ? PartOf(source, *data) : nullptr;
        // The id stays empty for tower cards and for parts that carry none.
        if (part && part->RewardInboxId) inboxId = *part->RewardInboxId;
        rewards = CreateRewardsData(source, part, specialRewards);
    }
    auto card = std::make_shared<RewardCardData>(source, std::move(inboxId), std::move(rewards), nullptr);
    card->SetSpecialRewards(std::move(specialRewards));
    return card;
}

RewardCardData::Rewards EndOfGameRewardFactory::CreateRewardsData(Source, const Common::BaseEndGameRewardDto* rewardDto,
                                                                  RewardCardData::SpecialRewardList& specialRewards) const
{
    // Replaces whatever list the caller passed in, so earlier entries are not carried over. The
    // source argument is not used.
    specialRewards = std::make_shared<std::vector<RewardCardData::SpecialRewardData>>();
    auto rewards = std::make_shared<std::vector<RewardData>>();
    if (!rewardDto || !rewardDto->Rewards) return rewards;
    for (const auto& line : *rewardDto->Rewards) {
        if (!line) continue;
        // A line without a key is kept under an empty one. Lines of null, 50 of one commodity and
        // 1 of "GoldScratcher" give two rewards and one special reward; the match is
        // case-sensitive and may fall anywhere in the key.
        rewards->emplace_back(line->CommodityKey().value_or(""), line->Quantity());
        // A won scratcher is also the card's special reward: its toaster, its
        // place on the reward shelf and its claim.
        if (line->CommodityKey().value_or("").find("Scratcher") != std::string::npos)
            specialRewards->push_back(CreateScratcherData(*line));
    }
    return rewards;
}

RewardCardData::Rewards EndOfGameRewardFactory::CreateRewardsData(const Common::TowerInfoModel& towerInfoModel) const
{
    auto rewards = std::make_shared<std::vector<RewardData>>();
    if (!towerInfoModel.Tower || !towerInfoModel.Tower->TowerRewards) return rewards;
    // Rewards of all steps go into one list in step order, and equal keys are not merged. Two
    // steps with two rewards and one reward give three entries.
    for (const auto& step : *towerInfoModel.Tower->TowerRewards) {
        if (!step || !step->Rewards) continue;
        for (const auto& reward : *step->Rewards)
            if (reward) rewards->emplace_back(reward->CommodityKey().value_or(""), reward->Quantity());
    }
    return rewards;
}

RewardCardData::SpecialRewardData EndOfGameRewardFactory::CreateScratcherData(
    const Duvevoze::Common::GrantedLineItemAdjustmentDto& scratcherReward) const
{
    // Key and quantity come from the same line as the plain reward entry, so the two agree. The
    // toaster text is localized now, when the card is built, not when it is shown.
    RewardCardData::SpecialRewardData special;
    special.ShowCommodityIcon = true;
    special.CommodityKey = scratcherReward.CommodityKey().value_or("");
    special.ToasterText = GetLocalizedString(
        "EogScratcherEarned", "Scratcher Earned",
        "Text shown at the bottom of the reward cards in the end of game overlay if the player has won scratchers");
    special.Quantity = scratcherReward.Quantity();
    return special;
}

}  // namespace Zidavo::Client
