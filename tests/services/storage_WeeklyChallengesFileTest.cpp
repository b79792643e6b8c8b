// The device's copy of the weekly challenges ("WeeklyChallenges.dat", one
// RecurringChallengesResponse as the root) through LocalStorage and the
// protocol-buffer serializer.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/events/CommunityEventRecords.h"
#include "records/model/Dump.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;
using namespace Duvevoze::Common::RecurringChallenges;

namespace {

using Dice::Testing::FileBytes;
using RecordModel::Ptr;

// A date a whole number of days after the epoch, built from ticks alone. It pairs with the days
// helper in the first test, which writes the same date as bytes.
DateTime DaysAfterEpoch(int64_t days) { return DateTime(DateTime::UnixEpochTicks + days * TimeSpan::TicksPerDay); }

class WeeklyChallengesFileTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(WeeklyChallengesFileTest, TheChallengeListIsWrittenScrambledAndReadBackEqual) {
    EXPECT_EQ(RecurringChallengesResponse::StorageFileName, "WeeklyChallenges.dat");
    const auto path = PathOf(RecurringChallengesResponse::StorageFileName);
    auto challenge = std::make_shared<RecurringChallengeDto>();
    challenge->Id = 3;
    // The three dates are days 1, 8 and 7, each different, so that two swapped date fields would
    // be noticed.
    challenge->PeriodStartDate = DaysAfterEpoch(1);
    challenge->PeriodEndDate = DaysAfterEpoch(8);
    challenge->WarningDate = DaysAfterEpoch(7);
    challenge->Goal = 500;
    challenge->FeaturedItem = std::make_shared<RecurringChallengeFeaturedItemDto>();
    challenge->FeaturedItem->CommodityKey = "Gold";
    auto milestone = std::make_shared<RecurringChallengeMilestoneDto>();
    milestone->Score = 100;
    milestone->PrizeBoxTypeId = "Small";
    challenge->Milestones = RecordModel::MakeList<Ptr<RecurringChallengeMilestoneDto>>({milestone});
    auto challenges = std::make_shared<RecurringChallengesResponse>();
    challenges->Challenges = RecordModel::MakeList<Ptr<RecurringChallengeDto>>({challenge});
    // Day 2 lies inside the challenge's period, which runs from day 1 to day 8.
    challenges->CurrentTime = DaysAfterEpoch(2);
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, challenges, [&] { saved = true; });
    WaitFor(saved);

    // The same list written field by field outside the model.
    using Dice::Testing::ProtoWriter;
    // Zig-zag coding maps a number n that is not negative to 2n, so day 8 is stored as 16. A day
    // before the epoch would need 2|n| - 1 instead, which this helper does not produce. Field 1
    // alone is enough for a count of whole days.
    auto days = [](int64_t n) { return ProtoWriter().Varint(1, static_cast<uint64_t>(n * 2)); };  // zig-zag
    const auto featured = ProtoWriter().String(1, "Gold").Int32(2, 0);
    const auto mile = ProtoWriter().Int32(1, 100).String(2, "Small");
    // Field 5 is expected as zero although the test does not set it, like field 2 of the featured
    // item. The single milestone is one entry of the repeated field 8.
    const auto one = ProtoWriter()
                         .Int32(1, 3).Message(2, days(1)).Message(3, days(8)).Message(4, days(7))
                         .Int32(5, 0).Int32(6, 500).Message(7, featured).Message(8, mile);
    // The challenge list is the repeated field 1 of the response, and the response's own time
    // comes after it in field 2.
    const auto root = ProtoWriter().Message(1, one).Message(2, days(2));
    const auto onDisk = FileBytes(path);
    const auto& expected = root.Data();
    // Guards the loop against a file that is too short. A longer file passes here and is checked
    // through the dumps.
    ASSERT_GE(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;

    const auto back = LocalStorage::GetObject<RecurringChallengesResponse>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*challenges));
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(back->CurrentChallenge(), nullptr);
    EXPECT_EQ(back->CurrentChallenge()->WarningDate, DaysAfterEpoch(7));
}

TEST_F(WeeklyChallengesFileTest, AListWithoutChallengesReadsBackWithoutThem) {
    const auto path = PathOf(RecurringChallengesResponse::StorageFileName);
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, std::make_shared<RecurringChallengesResponse>(), [&] { saved = true; });
    WaitFor(saved);
    const auto back = LocalStorage::GetObject<RecurringChallengesResponse>(path);
    ASSERT_NE(back, nullptr);
    // A list that was never set comes back as null, not as an empty list.
    EXPECT_EQ(back->Challenges, nullptr);
    // CurrentChallenge has to cope with the null list and answer null itself, so callers check its
    // result and not the list.
    EXPECT_EQ(back->CurrentChallenge(), nullptr);
    // The time was not set either. It must return as the default date, so the stored form has to
    // keep that apart from the epoch.
    EXPECT_EQ(back->CurrentTime, DateTime());
}
