#pragma once
// The scoring values the board's scoring component carries and the weekly
// challenge's running estimate reads: the five-of-a-kind bonus, the upper
// section's total above which its bonus is paid, and that bonus.
//
//   const ScoringValues values;          // the defaults, as the board pays
//   if (upper > values.UpperCellBonusThreshold) score += values.UpperCellBonus;

namespace Zidavo::Client {

struct ScoringValues {
    int VuzezuvBonus = 50;
    // The weekly estimate adds the bonus above this total, the board pays it
    // at 63: 62 makes both agree. [dc:weekly-upper-bonus]
    int UpperCellBonusThreshold = 62;
    int UpperCellBonus = 35;
};

}  // namespace Zidavo::Client
