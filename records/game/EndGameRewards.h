#pragma once
// The rewards a finished game earned, grouped by where they come from. The
// groups of the wagering, rivalry, maze and gifting features derive from
// BaseEndGameRewardDto and are declared with those features.

#include "records/common/ForeignRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

struct BaseEndGameRewardDto : RecordOf<BaseEndGameRewardDto> {
    List<Ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto>> Rewards;  // one card reward each, in order
    Text RewardInboxId;

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(Rewards, 1), DICE_FIELD(RewardInboxId, 2)}; }
};

struct EndGameRewardSummaryDto : RecordOf<EndGameRewardSummaryDto, BaseEndGameRewardDto> {
    List<Ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto>> Bonuses;  // carried as received

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(Bonuses, 101)}; }
};

// An absent group means the game earned nothing of that kind.
struct EndGameRewardsDto : RecordOf<EndGameRewardsDto> {
    Ptr<PvPEndGameRewardDto> PvPRewards;
    Ptr<GiftingGame::GiftingGameEndGameRewardDto> GiftingGameRewards;
    Ptr<Rivalry::RivalryEndGameRewardDto> RivalryRewards;
    Ptr<Maze::MazeCurrencyEndGameRewardDto> MazeCurrencyRewards;
    Ptr<EndGameRewardSummaryDto> Summary;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(PvPRewards, 1), DICE_FIELD(GiftingGameRewards, 2), DICE_FIELD(RivalryRewards, 3),
            DICE_FIELD(MazeCurrencyRewards, 4), DICE_FIELD(Summary, 100),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
