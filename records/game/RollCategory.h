#pragma once
// The thirteen score categories in board order; a category's number is also
// the index of its cell on a player's board.

#include <cstdint>

#include "records/model/Enum.h"

namespace Duvevoze::Zidavo::Common {

DICE_ENUM(RollCategory, int32_t,
    (Ones, 0), (Twos, 1), (Threes, 2), (Fours, 3), (Fives, 4), (Sixes, 5),
    (ThreeOfAKind, 6), (FourOfAKind, 7), (FullHouse, 8), (SmallStraight, 9), (LargeStraight, 10),
    (Vuzezuv, 11),  // five of a kind
    (Chance, 12))

inline constexpr int RollCategoryCount = 13;

}  // namespace Duvevoze::Zidavo::Common
