/*
 * Reads quantities out of a tier's inventory adjustments, either for one commodity or as a map of
 * them all. Stakes and winner's payouts come straight from the tier, while a finished game first
 * has its adjustment chosen by outcome and then goes through the same two readers. Those accept
 * null, so the callers pass on a missing adjustment unchecked.
 */
#include "competition/wagering/PvpWageringGameRewards.h"

#include "gameplay/game/Game.h"

namespace Zidavo::Client {

using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::InventoryAdjustmentDto;
using Duvevoze::Zidavo::Common::PvPWageringTierDto;

int32_t PvpWageringGameRewards::QuantityOf(const InventoryAdjustmentDto* adjustment, const std::string& commodity) {
    if (!adjustment || !adjustment->Adjustments) return 0;
    // Lines are not added up: BonusRoll 50 followed by BonusRoll 20 gives 50.
    for (const auto& line : *adjustment->Adjustments)
        if (line && line->CommodityKey() && *line->CommodityKey() == commodity) return line->Quantity();
    return 0;
}

std::map<std::string, int32_t> PvpWageringGameRewards::QuantitiesOf(const InventoryAdjustmentDto* adjustment) {
    std::map<std::string, int32_t> quantities;
    if (!adjustment || !adjustment->Adjustments) return quantities;
    // emplace leaves an existing key alone, which keeps the map in agreement with QuantityOf when
    // a commodity is repeated.
    for (const auto& line : *adjustment->Adjustments)
        if (line && line->CommodityKey()) quantities.emplace(*line->CommodityKey(), line->Quantity());
    return quantities;
}

int32_t PvpWageringGameRewards::GetWager(const PvPWageringTierDto& tier, const std::string& commodity) {
    return QuantityOf(tier.Wager.get(), commodity);
}

int32_t PvpWageringGameRewards::GetWinnerReward(const PvPWageringTierDto& tier, const std::string& commodity) {
    return QuantityOf(tier.WinnerRewards.get(), commodity);
}

std::map<std::string, int32_t> PvpWageringGameRewards::GetWagers(const PvPWageringTierDto& tier) {
    return QuantitiesOf(tier.Wager.get());
}

const InventoryAdjustmentDto* PvpWageringGameRewards::GameOverAdjustment(const Game& game) {
    // The pointer returned below belongs to the game's tier, so it is only good while that tier
    // lives.
    if (!game.PvPWageringTier || !game.IsGameOver()) return nullptr;
    const auto& tier = *game.PvPWageringTier;
    switch (game.Outcome) {
        case GameOutcome::Won:
        case GameOutcome::OpponentResigned: return tier.WinnerRewards.get();
        case GameOutcome::Lost:
        case GameOutcome::Resigned: return tier.LoserRewards.get();
        // Any outcome not named above lands here, so a newly added one would be paid as a tie
        // until it gets its own case.
        default: return tier.TieRewards.get();
    }
}

int32_t PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverReward(const Game& game, const std::string& commodity) {
    return QuantityOf(GameOverAdjustment(game), commodity);
}

std::map<std::string, int32_t> PvpWageringGameRewards::GetPvPWageringCurrentPlayerGameOverRewards(const Game& game) {
    return QuantitiesOf(GameOverAdjustment(game));
}

}  // namespace Zidavo::Client
