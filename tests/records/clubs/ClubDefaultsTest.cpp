// Every record of the club family (clubs, club chat and the newsfeed) starts
// with the empty value of each field unless its declaration names a default,
// and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(ClubRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"ClubDto.Inventory", "new"},
        {"ClubInventoryDto.Images", "[]"},
    });
    check.All(Duvevoze::Common::ClubRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(ClubRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::ClubRecordTypes{}); }

TEST(ClubRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::ClubEnumTypes{});
}

}  // namespace
