// The records the device caches one to a file, through LocalStorage and the
// protocol-buffer serializer: a tournament ("TournamentDto" + id + ".dat"),
// a user's XP ("UserXP" + id + "-v4.dat"), the developer tests' record
// ("Eraseme.dat") and the user attributes ("UserAttributes-v1.dat"), each
// read back equal; and a tournament whose id would climb out of the data
// folder, kept inside it.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/competition/TournamentRecords.h"
#include "records/local/ClientTournamentDto.h"
#include "records/local/LocalRecords.h"
#include "records/model/Dump.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;
using namespace Zidavo::Client::LocalDtos;

namespace {

using RecordModel::Ptr;

class LocalCacheFilesTest : public Dice::Testing::ModelStorageTestBase {};

Ptr<ClientTournamentDto> LocalCacheFilesTournament(const std::string& id) {
    auto tournament = std::make_shared<ClientTournamentDto>();
    tournament->TournamentMetadata = std::make_shared<TournamentMetadataModel>();
    tournament->TournamentMetadata->Id = id;
    tournament->LeaderboardId = "lb-" + id;
    auto tier = std::make_shared<TournamentRankStanding>();
    tier->RankThreshold = 10;
    tier->RankScore = 12500;
    tournament->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({tier});
    tournament->PlayerData = std::make_shared<ActiveTournamentV4PlayerModel>();
    tournament->BuddiesLeaderboardId = "buddies-" + id;
    tournament->LastUpdated = DateTime(DateTime::UnixEpochTicks + 1'700'000'000LL * TimeSpan::TicksPerSecond);
    tournament->GrandPrizeStrings = RecordModel::MakeList<std::string>({"1,000 Zizizev", "", "a trophy"});
    return tournament;
}

}  // namespace

TEST_F(LocalCacheFilesTest, ACachedTournamentReadsBackEqual) {
    EXPECT_EQ(ClientTournamentDto::StorageFileName("t-42_a"), "TournamentDtot-42_a.dat");
    const auto tournament = LocalCacheFilesTournament("t-42_a");
    const auto back = SaveAndReadBack(PathOf(ClientTournamentDto::StorageFileName("t-42_a")), tournament);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsExactly<ClientTournamentDto>());
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*tournament));
    EXPECT_EQ(*back->GrandPrizeStrings, *tournament->GrandPrizeStrings);
}

// The id is the server's text; whatever it holds, the file lies directly in the data folder.
TEST_F(LocalCacheFilesTest, ATournamentIdNeverNamesAFileOutsideTheDataFolder) {
    for (const std::string id : {"../x", "..", "a/b", "/etc/passwd", "..\\x", "%2E%2E"}) {
        SCOPED_TRACE(id);
        const std::string name = ClientTournamentDto::StorageFileName(id);
        const std::filesystem::path path = std::filesystem::path(PathOf(name)).lexically_normal();
        EXPECT_EQ(path.parent_path(), dir.lexically_normal());
        EXPECT_EQ(path.filename().string(), name);
        const auto back = SaveAndReadBack(path.string(), LocalCacheFilesTournament(id));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back->TournamentMetadata->Id, id);
    }
    EXPECT_EQ(ClientTournamentDto::StorageFileName("../x"), "TournamentDto%2E%2E%2Fx.dat");
    // Nothing was written beside the data folder, and each id has a file of its own.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "x.dat"));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 6u);
}

TEST_F(LocalCacheFilesTest, AUsersXpTheTestRecordAndTheUserAttributesReadBackEqual) {
    EXPECT_EQ(XP::StorageFileName(4021), "UserXP4021-v4.dat");
    auto xp = std::make_shared<XP>(1337);
    xp->LastFetched = DateTime(DateTime::UnixEpochTicks + 90 * TimeSpan::TicksPerMinute);
    const auto xpBack = SaveAndReadBack(PathOf(XP::StorageFileName(4021)), xp);
    ASSERT_NE(xpBack, nullptr);
    EXPECT_EQ(RecordModel::Dump(*xpBack), RecordModel::Dump(*xp));

    EXPECT_EQ(TestDto::StorageFileName, "Eraseme.dat");
    auto test = std::make_shared<TestDto>();
    test->Name = "TestObject1";
    test->Size = 1024;
    const auto testBack = SaveAndReadBack(PathOf(TestDto::StorageFileName), test);
    ASSERT_NE(testBack, nullptr);
    EXPECT_EQ(testBack->Name, test->Name);
    EXPECT_EQ(testBack->Size, test->Size);

    // The file the analytics start-up's saver writes.
    UserAttributes::AnyMap values;
    values["level"] = int32_t{12};
    values["ratio"] = 0.75f;
    values["store"] = std::string("google");
    const auto attributes = std::make_shared<UserAttributes>(&values);
    const auto attributesBack = SaveAndReadBack(PathOf("UserAttributes-v1.dat"), attributes);
    ASSERT_NE(attributesBack, nullptr);
    EXPECT_EQ(RecordModel::Dump(*attributesBack), RecordModel::Dump(*attributes));
    EXPECT_EQ(attributesBack->FloatAttributes->at("ratio"), 0.75f);
}
