// The record families of the platform, social, progress, economy, event,
// reward, settings, competition and club folders name each record once.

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

namespace {

using namespace RecordModel;

// Counts how often each full type name occurs over nine type lists, using one map for all of them,
// so a record listed twice is caught whether the repeat is in one family or across two. Four names
// are then looked up literally, which also pins how nested namespaces are written.
TEST(RecordFamilies, ListedRecordsHaveDistinctDottedNames) {
    std::map<std::string, int> names;
    // The lambda deduces the record types from the TypeList argument and folds over them.
    // operator[] starts a new name at 0, so one listing ends at 1 and a second makes it 2.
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
    EXPECT_EQ(names.count("Duvevoze.Common.LedgerEntryType"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Common.Modules.ClubChat.ClubChatDto"), 1u);
    EXPECT_EQ(names.count("Zidavo.Client.LocalDtos.SuggestedUsersCache"), 1u);
    EXPECT_EQ(names.count("Duvevoze.Zidavo.Common.Maze.UserMazeCellDto"), 1u);
}

}  // namespace
