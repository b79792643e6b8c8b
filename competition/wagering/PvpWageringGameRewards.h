#pragma once
// PvpWageringGameRewards: the quantities of a wagering tier's inventory
// adjustments: the stake, the winner's payout, and what the device player got
// for a finished game. Nothing here changes anything.
//
//   const int wager = PvpWageringGameRewards::GetWager(*tier, "BonusRoll");   // 0 when none
//
// A line of the asked commodity that is missing reads 0; callers take 0 as
// "nothing". In the maps a repeated commodity keeps its first line, as the
// single lookups do.
#include <cstdint>
#include <map>
#include <string>

#include "records/competition/WageringRecords.h"

namespace Zidavo::Client {

class Game;

class PvpWageringGameRewards {
public:
    static constexpr const char* WagerCommodity = "BonusRoll";

    static int32_t GetWager(const Duvevoze::Zidavo::Common::PvPWageringTierDto& tier, const std::string& commodity);
    static int32_t GetWinnerReward(const Duvevoze::Zidavo::Common::PvPWageringTierDto& tier, const std::string& commodity);
    static std::map<std::string, int32_t> GetWagers(const Duvevoze::Zidavo::Common::PvPWageringTierDto& tier);
    // The device player's payout of a finished wagering game: the winner's for
    // a win (the opponent's resignation included), the loser's for a loss or
    // a resignation, the tie's for every other ending. 0 for a game without a
    // tier or not over.
    static int32_t GetPvPWageringCurrentPlayerGameOverReward(const Game& game, const std::string& commodity);
    static std::map<std::string, int32_t> GetPvPWageringCurrentPlayerGameOverRewards(const Game& game);

    // The first line of the commodity in an adjustment, 0 without one.
    static int32_t QuantityOf(const Duvevoze::Common::InventoryAdjustmentDto* adjustment, const std::string& commodity);
    static std::map<std::string, int32_t> QuantitiesOf(const Duvevoze::Common::InventoryAdjustmentDto* adjustment);
    // The adjustment that pays the device player for the game's outcome; null
    // when the game has no tier or is not over.
    static const Duvevoze::Common::InventoryAdjustmentDto* GameOverAdjustment(const Game& game);
};

}  // namespace Zidavo::Client
