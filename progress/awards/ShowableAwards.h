#pragma once
// The showable list of the awards screens, computed apart from the manager so
// that the background job works on a snapshot of one reply and hands back a
// result the main thread publishes whole: the active goals (daily goals that
// are still valid, then default goals up to three, each metric once), then
// one achievement per metric (neither goal nor level).
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

struct ShowableAwards {
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;

    std::vector<RecordPtr> ActiveGoals;
    // One per metric without prefix, in the order the metrics were first met.
    std::vector<RecordPtr> PerMetric;

    static constexpr int ActiveGoalsAmount = 3;

    // Reads the reply only; any thread.
    static ShowableAwards Compute(const Duvevoze::Common::AchievementGetResponse* reply,
                                  Duvevoze::Common::DateTime serverNow);
    static std::vector<RecordPtr> ActiveGoalsOf(const Duvevoze::Common::AchievementGetResponse* reply,
                                                Duvevoze::Common::DateTime serverNow);
    // A daily goal counts while its ValidTo lies ahead (always without one).
    static bool PassesDailyTimeTest(const Duvevoze::Common::AchievementWithProgress& goal,
                                    Duvevoze::Common::DateTime serverNow);

    // The published list: the active goals, then the per-metric entries,
    // refilled into `list` (the screens keep that object).
    void PublishInto(std::vector<RecordPtr>& list) const;
};

}  // namespace Zidavo::Client
