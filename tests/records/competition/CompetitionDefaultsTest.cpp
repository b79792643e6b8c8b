// Every record of the competition family (tournaments, sit-and-go, ranked play,
// towers, wagering and rivalries) starts with the empty value of each field
// unless its declaration names a default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(CompetitionRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"MasterChallengeModel.Rewards", "[]"},  // the towers' shared empty reward arrays
        {"TierModel.TierRewards", "[]"},
    });
    check.All(Duvevoze::Common::CompetitionRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(CompetitionRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::CompetitionRecordTypes{}); }

TEST(CompetitionRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::CompetitionEnumTypes{});
}

}  // namespace
