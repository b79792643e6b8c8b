// Every record of the platform family (value-object enumerations and device
// vocabularies) starts with the empty value of each field unless its
// declaration names a default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(PlatformRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({});
    check.All(Duvevoze::Common::PlatformRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(PlatformRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::PlatformRecordTypes{}); }

TEST(PlatformRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::PlatformEnumTypes{});
}

}  // namespace
