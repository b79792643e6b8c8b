// Every record of the platform, social, progress, economy, event, reward,
// settings, competition and club families starts with the empty value of each
// field unless its declaration names a default: one table of named defaults,
// checked against every field of every listed record.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "records/clubs/ClubRecordTypes.h"
#include "records/competition/CompetitionRecordTypes.h"
#include "records/economy/EconomyRecordTypes.h"
#include "records/events/EventRecordTypes.h"
#include "records/platform/PlatformRecordTypes.h"
#include "records/progress/ProgressRecordTypes.h"
#include "records/rewards/RewardRecordTypes.h"
#include "records/settings/SettingsRecordTypes.h"
#include "records/social/SocialRecordTypes.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;
using Duvevoze::Common::DateTimeKind;

// The table row for LastRefreshed and the installed clock both use this one value, so they agree
// however the date is written out.
const DateTime FixedServerTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc);

// Each key is a record and a field joined by a dot, and each value is the text expected for that
// field in a new record. Text defaults keep their quotes, as CommodityKey shows, and "*" leaves
// the value unchecked because it moves with the date. A field without a row must be empty, so
// giving a record a new default means adding a row here.
std::map<std::string, std::string> NamedDefaults() {
    return {
        // social
        {"FriendListResponse.Friends", "[]"},
        {"SuggestedUsersResponse.SuggestedUsers", "[]"},
        {"SuggestedUsersCache.SuggestedUsers", "[]"},
        {"SuggestedUsersCache.LastRefreshed", FixedServerTime.ToIsoString()},  // the installed clock
        // achievements, statistics
        {"AchievementGetResponse.Achievements", "[]"},
        {"AchievementProgressResponse.Progress", "[]"},
        {"StatsResponse.Behaviors", "[]"},
        {"StatsResponse.Stats", "[]"},
        {"PlayerStateBase.Awards", "[]"},
        {"PlayerStateBase.Scores", "[]"},
        {"PlayerStateBase.CustomStatistics", "[]"},
        {"UserDailyStats.Date", "*"},  // today 8 hours behind UTC: the day-boundary test checks it
        // economy
        {"InventoryResponse.OwnedItems", "[]"},
        {"InventoryGetResponse.Items", "[]"},
        {"StoreListingSkuDto.ExtraCredit", "[]"},
        // rewards
        {"EndGameRewardContext.Threshold", "50"},
        {"EndGameRewardContext.Multiplier", "1"},
        {"EndGameRewardContext.CommodityKey", "\"ZizizevEdud\""},
        {"EndGameRewardContext.RewardAmount", "10"},
        // settings
        {"SettingGetResponse.Settings", "[]"},
        {"HelpShiftUserMetadata.Tags", "[]"},
        {"HelpShiftUserMetadata.Metadata", "[]"},
        {"GameListRequest.ExistingGames", "[]"},
        // clubs
        {"ClubDto.Inventory", "new"},
        {"ClubInventoryDto.Images", "[]"},
        // towers: the shared empty reward arrays
        {"MasterChallengeModel.Rewards", "[]"},
        {"TierModel.TierRewards", "[]"},
        // maze, tree climb, gifting
        {"MazeEventDetailsResponse.MazeEvents", "[]"},
        {"TreeClimbResponse.Trees", "[]"},
        {"SuggestedGiftingGameUsersResponse.SuggestedUsers", "[]"},
    };
}

// The steps depend on their order: install the clock, run the families through one check, ask for
// unseen names, then remove the clock.
TEST(Records2Defaults, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    // The clock has to be in place before the social records are created, because a new
    // SuggestedUsersCache takes LastRefreshed from it during construction.
    Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource([] { return FixedServerTime; });
    // The table is a named local declared before the check, so it outlives the check that is built
    // from it.
    const auto named = NamedDefaults();
    RecordDefaultsCheck check(named);
    // One check object takes all nine families so that the names it meets add up across them. With
    // a check for each family, the rows belonging to the other eight would count as unseen.
    check.All(Duvevoze::Common::PlatformRecordTypes{});
    check.All(Duvevoze::Common::SocialRecordTypes{});
    check.All(Duvevoze::Common::ProgressRecordTypes{});
    check.All(Duvevoze::Common::EconomyRecordTypes{});
    check.All(Duvevoze::Common::EventRecordTypes{});
    check.All(Duvevoze::Common::RewardRecordTypes{});
    check.All(Duvevoze::Common::SettingsRecordTypes{});
    check.All(Duvevoze::Common::CompetitionRecordTypes{});
    check.All(Duvevoze::Common::ClubRecordTypes{});
    // This must follow the last family. It catches a row whose record or field was renamed or
    // removed, which would otherwise stay in the table without testing anything.
    check.ExpectEveryNamedDefaultSeen();
    // The source is shared by the whole test program, so it is cleared here to keep the fixed time
    // out of later tests.
    Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource(nullptr);
}

// Guards the family lists themselves: a record listed twice, in one family or in two, fails here,
// and so do two types with the same dotted name.
TEST(Records2Defaults, ListedRecordsHaveDistinctDottedNames) {
    std::map<std::string, int> names;
    // The TypeList argument serves only to deduce T. The fold then runs once for each type, and
    // the map starts a new name at 0, so a name met once ends at 1 and a repeated one at 2.
    auto count = [&]<class... T>(TypeList<T...>) { (++names[TypeNameOf<T>()], ...); };
    count(Duvevoze::Common::PlatformRecordTypes{});
    count(Duvevoze::Common::SocialRecordTypes{});
    count(Duvevoze::Common::ProgressRecordTypes{});
    count(Duvevoze::Common::EconomyRecordTypes{});
    count(Duvevoze::Common::EventRecordTypes{});
    count(Duvevoze::Common::RewardRecordTypes{});
    count(Duvevoze::Common::SettingsRecordTypes{});
    count(Duvevoze::Common::CompetitionRecordTypes{});
    count(Duvevoze::Common::ClubRecordTypes{});
    for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name << " listed twice";
    // These samples pin how namespaces become dotted names. They also fail if a list loses one of
    // these records, which the loop above would not notice, since it looks just at names that were
    // counted.
    EXPECT_EQ(names.count("Duvevoze.Common.LedgerEntryType"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Common.Modules.ClubChat.ClubChatDto"), 1u);
    EXPECT_EQ(names.count("Zidavo.Client.LocalDtos.SuggestedUsersCache"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.Maze.UserMazeCellDto"), 1u);
}

// An enumeration is covered through its family's list, so a new one has to be added there to be
// checked. The reward and settings families have no call here.
TEST(Records2Defaults, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::PlatformEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::SocialEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::ProgressEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::EconomyEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::EventEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::CompetitionEnumTypes{});
    ExpectEnumTablesConsistent(Duvevoze::Common::ClubEnumTypes{});
}

}  // namespace
