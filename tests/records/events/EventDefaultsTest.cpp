// Every record of the event family (lobby events, content, lessons, community
// events, maze, tree climb and gifting) starts with the empty value of each
// field unless its declaration names a default, and prints through the generic
// dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(EventRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"MazeEventDetailsResponse.MazeEvents", "[]"},
        {"TreeClimbResponse.Trees", "[]"},
        {"SuggestedGiftingGameUsersResponse.SuggestedUsers", "[]"},
    });
    check.All(Duvevoze::Common::EventRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(EventRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::EventRecordTypes{}); }

TEST(EventRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::EventEnumTypes{});
}

}  // namespace
