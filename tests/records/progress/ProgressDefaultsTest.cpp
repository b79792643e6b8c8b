// Every record of the progress family (achievements, statistics and albums)
// starts with the empty value of each field unless its declaration names a
// default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(ProgressRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"AchievementGetResponse.Achievements", "[]"},
        {"AchievementProgressResponse.Progress", "[]"},
        {"StatsResponse.Behaviors", "[]"},
        {"StatsResponse.Stats", "[]"},
        {"PlayerStateBase.Awards", "[]"},
        {"PlayerStateBase.Scores", "[]"},
        {"PlayerStateBase.CustomStatistics", "[]"},
        {"UserDailyStats.Date", "*"},  // today 8 hours behind UTC: the day-boundary test checks it
    });
    check.All(Duvevoze::Common::ProgressRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(ProgressRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::ProgressRecordTypes{}); }

TEST(ProgressRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::ProgressEnumTypes{});
}

}  // namespace
