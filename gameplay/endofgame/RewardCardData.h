#pragma once
// The reward cards of the end-of-game overlay: one card per kind of reward a
// finished game earned, and the factory that builds a card from the server's
// end-of-game rewards record or from a tower.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/model/Enum.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
struct GrantedLineItemAdjustmentDto;
}
namespace Duvevoze::Zidavo::Common {
struct BaseEndGameRewardDto;
struct EndGameRewardsDto;
struct TowerInfoModel;
}  // namespace Duvevoze::Zidavo::Common

namespace Zidavo::Client {

// One reward of a card.
struct RewardData {
    RewardData(std::string commodityKey, int32_t amount) : commodityKey(std::move(commodityKey)), amount(amount) {}
    std::string commodityKey;  // "BonusRoll", "xp", ...
    int32_t amount = 0;
};

class RewardCardData {
public:
    DICE_ENUM(RewardSource, int32_t,
              (PvpEarnings, 0), (Rivalries, 1), (GiftingGame, 2), (TournamentEarnings, 3),
              (TournamentRewardsPreview, 4), (DmsEarnings, 5), (MazeCurrency, 6), (Summary, 7), (Other, 8))

    // A reward shown with a toaster and openable from the reward shelf (a scratcher).
    struct SpecialRewardData {
        bool ShowCommodityIcon = false;
        std::string CommodityKey;
        std::string ToasterText;
        int32_t Quantity = 0;
    };

    using Rewards = std::shared_ptr<std::vector<RewardData>>;
    using SpecialRewardList = std::shared_ptr<std::vector<SpecialRewardData>>;

    // Stores the lists as given (shared, not copied).
    RewardCardData(RewardSource source, std::string rewardInboxId, Rewards rewards, SpecialRewardList specialRewards)
        : source(source), _rewardInboxId(std::move(rewardInboxId)), _rewards(std::move(rewards)),
          _specialRewards(std::move(specialRewards))
    {
    }

    RewardSource source;

    const std::string& RewardInboxId() const { return _rewardInboxId; }
    const Rewards& GetRewards() const { return _rewards; }
    const SpecialRewardList& SpecialRewards() const { return _specialRewards; }
    void SetSpecialRewards(SpecialRewardList list) { _specialRewards = std::move(list); }

    // The first reward of that key (exact comparison); -1 when none or when
    // the card has no reward list.
    int GetRewardIndex(const std::string& commodityKey) const;
    // The first such reward's amount, 0 when none.
    int32_t GetRewardAmount(const std::string& commodityKey) const;
    // Adds to the first reward of that key, or appends a new one.
    void SetReward(const std::string& commodityKey, int32_t amount);

private:
    std::string _rewardInboxId;  // empty for tower cards
    Rewards _rewards;
    SpecialRewardList _specialRewards;
};

// Stateless; registered in the service registry at start-up and found there
// by the end-of-game manager.
class EndOfGameRewardFactory {
public:
    // The card of one source. `data` serves every source but DmsEarnings,
    // `tower` only DmsEarnings. The caller passes a source only when its part
    // of the record (or the tower) is present; a missing one gives an empty card.
    std::shared_ptr<RewardCardData> CreateRewardCardData(RewardCardData::RewardSource source,
                                                         const Duvevoze::Zidavo::Common::EndGameRewardsDto* data,
                                                         const Duvevoze::Zidavo::Common::TowerInfoModel* tower) const;

    // One reward per granted line item, in the record's order, nothing merged.
    RewardCardData::Rewards CreateRewardsData(RewardCardData::RewardSource source,
                                              const Duvevoze::Zidavo::Common::BaseEndGameRewardDto* rewardDto,
                                              RewardCardData::SpecialRewardList& specialRewards) const;
    // Every reward the tower offers, its reward steps flattened in order.
    RewardCardData::Rewards CreateRewardsData(const Duvevoze::Zidavo::Common::TowerInfoModel& towerInfoModel) const;
    RewardCardData::SpecialRewardData CreateScratcherData(
        const Duvevoze::Common::GrantedLineItemAdjustmentDto& scratcherReward) const;
};

}  // namespace Zidavo::Client
