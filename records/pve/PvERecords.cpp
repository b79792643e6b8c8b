/*
 * Builds the empty achievement array that each of two PvE replies falls back on: created on the
 * first call, then shared by every record of that class.
 */
#include "records/pve/PvERecords.h"

namespace Duvevoze::Zidavo::Common {

const PvEMutateGameResponse::Achievements& PvEMutateGameResponse::EmptyAchievements() {
    static const Achievements empty = RecordModel::MakeArray<Ptr<Duvevoze::Common::AchievementWithProgress>>();
    return empty;
}

const PvEPlayTurnResponse::Achievements& PvEPlayTurnResponse::EmptyAchievements() {
    static const Achievements empty = RecordModel::MakeArray<Ptr<Duvevoze::Common::AchievementWithProgress>>();
    return empty;
}

}  // namespace Duvevoze::Zidavo::Common
