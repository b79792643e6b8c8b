#pragma once
// The figures of a maze reward's progress bar: the fill and the "owned /
// needed" text before and after the last piece the player earned. A reward
// that needs no pieces reads as complete (a fill of 1), never as a fill that
// is not a number.

#include <string>

#include "records/events/MazeRecords.h"

namespace Zidavo::Client {

struct MazeRewardProgress {
    float Owned = 0.0f;
    float Needed = 0.0f;
    float RatioBefore = 0.0f;
    float RatioAfter = 0.0f;
    std::string TextBefore;  // "3 / 10"; "0 / 10" also when nothing was owned
    std::string TextAfter;   // "4 / 10"

    static MazeRewardProgress Of(const Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto& reward);
    // owned / needed, 1 when nothing is needed.
    static float Ratio(float owned, float needed);
    // "{0} / {1}" with whole numbers.
    static std::string Text(int owned, int needed);
};

}  // namespace Zidavo::Client
