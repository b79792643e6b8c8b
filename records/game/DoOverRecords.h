#pragma once
// Triple replay ("do-over"): a player's allowance in a game, its requests, and
// the server's own configuration and bookkeeping (carried as received).

#include <cstdint>

#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

struct DoOverStatusModel : RecordOf<DoOverStatusModel> {
    Text CostCommodityCategoryKey;
    Text CostCommodityKey;  // e.g. BonusRoll
    int32_t Cost = 0;       // 0 means free
    int32_t NumberAvailable = 0;
    int32_t FreeNumberAvailable = 0;
    int32_t NumberRemainingInGame = 0;
    bool HasGlobalFreeDoOver = false;

    // Offered only in a game that is not local, once the turn's rolls have gone
    // past the rules' maximum, while both counts allow one.
    bool IsOffered(bool isLocalGame, int rollsMade, int maxRolls) const {
        return !isLocalGame && rollsMade > maxRolls && NumberRemainingInGame > 0 && NumberAvailable > 0;
    }
    bool IsFree() const { return Cost == 0 || HasGlobalFreeDoOver || FreeNumberAvailable > 0; }
    // What an activation takes from the inventory (of CostCommodityKey) and
    // sends as BonusRollsSpent: Cost unless a free do-over pays for it.
    int32_t QuantityToSpend() const { return FreeNumberAvailable == 0 && !HasGlobalFreeDoOver ? Cost : 0; }

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(CostCommodityCategoryKey, 1), DICE_FIELD(CostCommodityKey, 2), DICE_FIELD(Cost, 3),
            DICE_FIELD(NumberAvailable, 4), DICE_FIELD(FreeNumberAvailable, 5),
            DICE_FIELD(NumberRemainingInGame, 6), DICE_FIELD(HasGlobalFreeDoOver, 7),
        };
    }
};

// POST "games/{0}/do-over".
struct DoOverRequest : RecordOf<DoOverRequest, Duvevoze::Common::Request> {
    int32_t BonusRollsSpent = 0;

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(BonusRollsSpent, 1)}; }
};

struct DoOverCost : RecordOf<DoOverCost> {
    Text CostCommodityKey;
    int32_t Cost = 0;

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(CostCommodityKey, 1), DICE_FIELD(Cost, 2)}; }
};

struct DoOverConfig : RecordOf<DoOverConfig> {
    int32_t GameLimit = 0;
    int32_t TurnLimit = 0;
    int32_t FreeLimit = 0;
    Array<Ptr<DoOverCost>> CostByTurn;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(GameLimit, 1), DICE_FIELD(TurnLimit, 2), DICE_FIELD(FreeLimit, 3), DICE_FIELD(CostByTurn, 4),
        };
    }
};

struct DoOverState : RecordOf<DoOverState> {
    int32_t GameLimit = 0;
    int32_t TurnLimit = 0;
    int32_t FreeLimit = 0;
    Array<int32_t> PaidUsedByTurn;
    Array<int32_t> FreeUsedByTurn;
    Array<int32_t> BonusRollsUsedByTurn;
    Array<int32_t> BonusRollsSpentByTurn;
    int32_t GlobalFreeUsed = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(GameLimit, 1), DICE_FIELD(TurnLimit, 2), DICE_FIELD(FreeLimit, 3),
            DICE_FIELD(PaidUsedByTurn, 4), DICE_FIELD(FreeUsedByTurn, 5), DICE_FIELD(BonusRollsUsedByTurn, 6),
            DICE_FIELD(BonusRollsSpentByTurn, 7), DICE_FIELD(GlobalFreeUsed, 8),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
