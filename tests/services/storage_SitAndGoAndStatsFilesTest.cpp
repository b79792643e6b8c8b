// The device's sit-and-go tiers ("FastPlay-v2.dat"), the player's recent
// sit-and-go entries ("RecentPlayerEntries-v2.dat") and one user's statistics
// ("UserStats" + id + "-v4.dat"), each one record as the root, through
// LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include "records/competition/SitAndGoRecords.h"
#include "records/model/Dump.h"
#include "records/progress/StatisticsRecords.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;

namespace {

using RecordModel::Ptr;

// The tests here save a record, read it back through SaveAndReadBack and compare dumps; they do
// not look at the bytes on disk.
class SitAndGoAndStatsFilesTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(SitAndGoAndStatsFilesTest, TheTiersOnOfferReadBackEqual) {
    // The name is pinned as text because it decides which file is looked up: under a changed name,
    // a copy already on the device would no longer be found.
    EXPECT_EQ(SitAndGoListModel::StorageFileName, "FastPlay-v2.dat");
    auto reward = std::make_shared<SitAndGoReward>();
    reward->CommodityKey = "ZizizevEdud";
    reward->Quantity = 250;
    auto rank = std::make_shared<SitAndGoRankReward>();
    // The record is built from the inside out: reward, rank, tier metadata, tier, list. Each level
    // is filled before the next one points to it.
    rank->Rewards = RecordModel::MakeList<Ptr<SitAndGoReward>>({reward});
    rank->RankThreshold = 10;
    rank->RankMethod = LeaderboardRankMethod::Percentage;
    auto metadata = std::make_shared<SitAndGoTierMetadataModel>();
    metadata->TierId = 3;
    metadata->TierName = "Bronze";
    metadata->EntryCommodityKey = "Ticket";
    metadata->EntryCommodityQuantity = 1;
    metadata->MaxPlayers = 50;
    metadata->MaxDurationMinutes = 1440;
    metadata->RankRewards = RecordModel::MakeList<Ptr<SitAndGoRankReward>>({rank});
    auto tier = std::make_shared<SitAndGoTierModel>();
    tier->TierMetadata = metadata;
    tier->AverageScore = 212;
    tier->NumUserEntriesToday = 2;
    tier->NextEntryCommodityKey = "Ticket";
    auto tiers = std::make_shared<SitAndGoListModel>();
    // The second tier is left as its constructor makes it. It checks that an element with nothing
    // set still takes its place in the list.
    tiers->ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({tier, std::make_shared<SitAndGoTierModel>()});

    const auto back = SaveAndReadBack(PathOf(SitAndGoListModel::StorageFileName), tiers);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*tiers));
    // The size is asserted before the elements are indexed, since operator[] on a vector does not
    // check its range.
    ASSERT_EQ(back->ActiveTiers->size(), 2u);
    // Metadata that was never set must come back as null, not as an empty object, so that a reader
    // can still tell that it is missing.
    EXPECT_EQ((*back->ActiveTiers)[1]->TierMetadata, nullptr);
}

TEST_F(SitAndGoAndStatsFilesTest, TheRecentEntriesReadBackEqual) {
    EXPECT_EQ(SitAndGoPlayerEntriesModel::StorageFileName, "RecentPlayerEntries-v2.dat");
    auto entry = std::make_shared<SitAndGoPlayerModel>();
    entry->RoomId = "room-7";
    auto entries = std::make_shared<SitAndGoPlayerEntriesModel>();
    // The filled entry comes first and a default one second, which tests both the values and the
    // count of the list.
    entries->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({entry, std::make_shared<SitAndGoPlayerModel>()});
    entries->Version = "v-12";

    const auto back = SaveAndReadBack(PathOf(SitAndGoPlayerEntriesModel::StorageFileName), entries);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*entries));
    ASSERT_EQ(back->Entries->size(), 2u);
    // The dumps already cover the room id and the version. These direct checks still hold if a
    // dump should leave a field out.
    EXPECT_EQ((*back->Entries)[0]->RoomId, entry->RoomId);
    EXPECT_EQ(back->Version, entries->Version);
}

TEST_F(SitAndGoAndStatsFilesTest, OneUsersStatisticsReadBackEqual) {
    // The name is a function of the user id, so that each user's statistics have a file of their
    // own: 4021 gives "UserStats4021-v4.dat".
    EXPECT_EQ(StatsResponse::StorageFileName(4021), "UserStats4021-v4.dat");
    auto behavior = std::make_shared<UserBehaviorDto>();
    behavior->Behavior = "Bold";
    behavior->Weight = 3;
    auto stats = std::make_shared<StatsResponse>();
    // Behaviors is appended to without being assigned, so the constructor must supply the list.
    // StatsStrings is replaced by a new map instead.
    stats->Behaviors->push_back(behavior);
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>({{"GamesWon", "12"}, {"Yahtzees", "3"}});

    const auto back = SaveAndReadBack(PathOf(StatsResponse::StorageFileName(4021)), stats);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*stats));
    // Looks the value up through the record's own accessor, which shows that the map works after a
    // read. The number stays text: "12", not 12.
    EXPECT_EQ(back->GetStringStat("GamesWon"), "12");
}
