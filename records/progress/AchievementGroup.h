#pragma once
// The group an achievement's metadata names, in the server's numbers: the
// awards' orderings and sections sort by it, the shared pictures pick an
// achievement's art by it. Declared here, below both.
#include <cstdint>

namespace Zidavo::Client {

enum class AchievementGroup : int32_t {
    DailyAchievement = 1,
    Claim = 2,
    VavaRarudaZizovazi = 3,
    AtLeastXPoints = 4,
    BasicMastery = 5,
    ExactlyXPoints = 6,
    FourKind = 7,
    LowerSection = 8,
    ThreeKind = 9,
    Tournament = 10,
    TrickPlay = 11,
    UpperSection = 12,
    Winning = 13,
    VanityFrames = 14,
    VanityDice = 15,
    Levels = 16,
    unknown = 17,
    WeeklyChallenge = 18,
    PvPWagering = 19,
    Maze = 20,
    ScratchersV2 = 21,
    SpecialEvents = 22,
};

}  // namespace Zidavo::Client
