/*
 * Turns a reward's owned and needed piece counts into the fill and text of its bar, both now and
 * one piece earlier.
 */
#include "events/maze/MazeRewardProgress.h"

#include "core/text/CompositeFormat.h"

namespace Zidavo::Client {

float MazeRewardProgress::Ratio(float owned, float needed) {
    // A reward of no pieces is complete: owned / 0 is no fill at all.
    // [dc:maze-reward-needs-no-pieces]
    if (needed <= 0.0f) return 1.0f;
    return owned / needed;
}

std::string MazeRewardProgress::Text(int owned, int needed) {
    return Duvevoze::Common::Format("{0} / {1}", owned, needed);
}

MazeRewardProgress MazeRewardProgress::Of(const Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto& reward) {
    MazeRewardProgress progress;
    const int owned = reward.UnlockCostOwned;
    const int needed = reward.UnlockCost ? reward.UnlockCost->Quantity() : 0;
    progress.Owned = static_cast<float>(owned);
    progress.Needed = static_cast<float>(needed);
    progress.RatioAfter = Ratio(progress.Owned, progress.Needed);
    // The earlier state is one piece back: 4 of 10 owned gives 0.3 and "3 / 10". With none owned
    // it stays at 0, as going back to -1 would give a negative fill.
    progress.RatioBefore = owned != 0 ? Ratio(progress.Owned - 1, progress.Needed) : 0.0f;
    progress.TextAfter = Text(owned, needed);
    progress.TextBefore =
        owned != 0 ? Text(owned - 1, needed) : Duvevoze::Common::Format("0 / {0}", needed);
    return progress;
}

}  // namespace Zidavo::Client
