#include "progress/awards/AwardOrderings.h"

#include "progress/records/AchievementMetadata.h"

namespace Zidavo::Client::AwardOrderings {

using namespace Duvevoze::Common;

namespace {

// -1 when only x has the mark, +1 when only y has it, else 0.
int FirstWith(bool x, bool y) {
    if (x == y) return 0;
    return x ? -1 : 1;
}

template <class T>
int Ascending(const T& x, const T& y) {
    if (x < y) return -1;
    return y < x ? 1 : 0;
}

// 15 first, then 1, then 0, then every other status alike.
int StatusRank(AchievementStatus status) {
    switch (status) {
        case AchievementStatus::ClientMarkedReadyForCompletion: return 0;
        case AchievementStatus::ReadyForCompletion: return 1;
        case AchievementStatus::Incomplete: return 2;
        default: return 3;
    }
}

int64_t Quotient(const AchievementWithProgress& a) {
    // A target of 0 has no quotient: counted as none done.  [dc:award-progress-zero-quantity]
    if (a.MetricQuantity() == 0) return 0;
    return a.MetricProgress / static_cast<int64_t>(a.MetricQuantity());
}

}  // namespace

int TypeCompare(const Achievement& x, const Achievement& y) {
    if (x.Type() == y.Type()) return 0;
    return FirstWith(x.Type() == AchievementType::Goal, y.Type() == AchievementType::Goal);
}

int ScopeCompare(const Achievement& x, const Achievement& y) {
    if (x.Scope() == y.Scope()) return 0;
    return FirstWith(x.Scope() == AchievementScope::Daily, y.Scope() == AchievementScope::Daily);
}

int StatusCompare(const AchievementWithProgress& x, const AchievementWithProgress& y) {
    if (x.Status == y.Status) return 0;
    return Ascending(StatusRank(x.Status), StatusRank(y.Status));
}

int GroupCompare(const Achievement& x, const Achievement& y) {
    // With a group before without one, so that the ordering stays transitive
    // (0 here between the two would let two groups be ordered through an
    // entry without one).  [dc:award-group-order]
    const auto gx = AchievementExtensions::GetAchievementGroupMetaData(x);
    const auto gy = AchievementExtensions::GetAchievementGroupMetaData(y);
    if (!gx || !gy) return FirstWith(gx.has_value(), gy.has_value());
    return Ascending(gx->GroupSortOrder, gy->GroupSortOrder);
}

int OrderCompare(const Achievement& x, const Achievement& y) {
    // Compared, not subtracted: the server's values may be extreme.  [dc:award-order-compare]
    return Ascending(x.Order(), y.Order());
}

int ShowProgressCompare(const Achievement& x, const Achievement& y) {
    return FirstWith(x.ShowProgress(), y.ShowProgress());
}

int ProgressCompare(const AchievementWithProgress& x, const AchievementWithProgress& y) {
    if (!x.ShowProgress() || !y.ShowProgress()) return 0;
    // The larger share done first.
    return Ascending(Quotient(y), Quotient(x));
}

int CompareTo(const AchievementWithProgress& x, const AchievementWithProgress& y) {
    if (int result = TypeCompare(x, y)) return result;
    if (int result = ScopeCompare(x, y)) return result;
    if (int result = StatusCompare(x, y)) return result;
    if (int result = GroupCompare(x, y)) return result;
    if (int result = OrderCompare(x, y)) return result;
    if (int result = ShowProgressCompare(x, y)) return result;
    return ProgressCompare(x, y);
}

int CompareTo(const Achievement& x, const Achievement& y) {
    if (int result = TypeCompare(x, y)) return result;
    if (int result = ScopeCompare(x, y)) return result;
    if (int result = GroupCompare(x, y)) return result;
    if (int result = OrderCompare(x, y)) return result;
    return ShowProgressCompare(x, y);
}

bool ProgressLess::operator()(const RecordModel::Ptr<AchievementWithProgress>& x,
                              const RecordModel::Ptr<AchievementWithProgress>& y) const {
    if (!x || !y) return x && !y;
    return CompareTo(*x, *y) < 0;
}

bool DefinitionLess::operator()(const RecordModel::Ptr<Achievement>& x, const RecordModel::Ptr<Achievement>& y) const {
    if (!x || !y) return x && !y;
    return CompareTo(*x, *y) < 0;
}

}  // namespace Zidavo::Client::AwardOrderings
