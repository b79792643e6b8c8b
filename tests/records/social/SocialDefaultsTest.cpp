// Every record of the social family (friends, suggested opponents and their
// cache, chat and presence) starts with the empty value of each field unless
// its declaration names a default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "records/social/SuggestedUsersCacheClock.h"
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;
using Duvevoze::Common::DateTimeKind;

const DateTime FixedServerTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc);

// The cache stamps itself with the server clock: a fixed one for the test.
class SocialRecords : public ::testing::Test {
protected:
    void SetUp() override {
        Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource([] { return FixedServerTime; });
    }
    void TearDown() override { Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource(nullptr); }
};

TEST_F(SocialRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"FriendListResponse.Friends", "[]"},
        {"SuggestedUsersResponse.SuggestedUsers", "[]"},
        {"SuggestedUsersCache.SuggestedUsers", "[]"},
        {"SuggestedUsersCache.LastRefreshed", FixedServerTime.ToIsoString()},  // the installed clock
    });
    check.All(Duvevoze::Common::SocialRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST_F(SocialRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::SocialRecordTypes{}); }

TEST_F(SocialRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::SocialEnumTypes{});
}

}  // namespace
