// Every record of the settings family (remote settings, help-desk data,
// property groups and the games-list request) starts with the empty value of
// each field unless its declaration names a default, and prints through the
// generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(SettingsRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"SettingGetResponse.Settings", "[]"},
        {"HelpShiftUserMetadata.Tags", "[]"},
        {"HelpShiftUserMetadata.Metadata", "[]"},
        {"GameListRequest.ExistingGames", "[]"},
    });
    check.All(Duvevoze::Common::SettingsRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(SettingsRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::SettingsRecordTypes{}); }

}  // namespace
