#pragma once
// The two orderings of the awards: the progress ordering of achievements with
// progress (what the screens show first) and the definition ordering of the
// manifest. Each applies its comparisons in turn and takes the first that is
// not 0; negative puts x first.
//
// Both are strict weak orderings, so std::sort may use them: entries without
// group metadata come after those with one, and Order is compared, never
// subtracted.
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client::AwardOrderings {

using Duvevoze::Common::Achievement;
using Duvevoze::Common::AchievementWithProgress;

int TypeCompare(const Achievement& x, const Achievement& y);
int ScopeCompare(const Achievement& x, const Achievement& y);
int StatusCompare(const AchievementWithProgress& x, const AchievementWithProgress& y);
int GroupCompare(const Achievement& x, const Achievement& y);
int OrderCompare(const Achievement& x, const Achievement& y);
int ShowProgressCompare(const Achievement& x, const Achievement& y);
int ProgressCompare(const AchievementWithProgress& x, const AchievementWithProgress& y);

// Type, scope, status, group, order, show-progress, progress.
int CompareTo(const AchievementWithProgress& x, const AchievementWithProgress& y);
// Type, scope, group, order, show-progress.
int CompareTo(const Achievement& x, const Achievement& y);

// For std::sort of shared records (null last).
struct ProgressLess {
    bool operator()(const RecordModel::Ptr<AchievementWithProgress>& x,
                    const RecordModel::Ptr<AchievementWithProgress>& y) const;
};
struct DefinitionLess {
    bool operator()(const RecordModel::Ptr<Achievement>& x, const RecordModel::Ptr<Achievement>& y) const;
};

}  // namespace Zidavo::Client::AwardOrderings
