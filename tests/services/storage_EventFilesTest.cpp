// The device's copies of the event lobby ("Events-v3.dat"), the community
// events ("CommunityEvents-v2.dat"), the reward inbox ("UnclaimedRewards-v3.dat")
// and the first-time-user lessons ("FtueLessons-v3.dat"), each one record as
// the root, through LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/model/Dump.h"
#include "records/rewards/RewardRecords.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;

namespace {

using Dice::Testing::FileBytes;
using Dice::Testing::ProtoWriter;
using RecordModel::MakeList;
using RecordModel::Ptr;

// The epoch as the file keeps it: the date message carries no kind.
DateTime Epoch() { return DateTime(DateTime::UnixEpochTicks); }
// A date a whole number of days after the epoch: 3 gives the epoch plus 3 * TicksPerDay, with no
// time of day left over.
DateTime EventFilesDay(int days) { return DateTime(DateTime::UnixEpochTicks + days * TimeSpan::TicksPerDay); }

Ptr<RewardModel> EventFilesReward(const std::string& key, int32_t quantity) {
    auto reward = std::make_shared<RewardModel>();
    reward->SetCommodityKey(key);
    reward->SetQuantity(quantity);
    reward->CategoryKey = "Currency";
    return reward;
}

// T must name its file in StorageFileName, since RoundTrip takes the path from there. A second
// call for the same type writes over the first file, which the lobby test uses to put a smaller
// record on disk.
class EventFilesTest : public Dice::Testing::ModelStorageTestBase {
protected:
    // Writes `record` to its file and reads it back.
    template <class T>
    Ptr<T> RoundTrip(const Ptr<T>& record) {
        const auto path = PathOf(T::StorageFileName);
        bool saved = false;
        // The save finishes later and reports through the callback, which holds a reference to the
        // local flag. The wait must come before the read and before this function returns;
        // otherwise the read could find no file or an old one, and the callback would write to a
        // dead variable.
        LocalStorage::SaveObjectAsync(path, record, [&] { saved = true; });
        WaitFor(saved);
        return LocalStorage::GetObject<T>(path);
    }
};

}  // namespace

// The names are spelled out because RoundTrip takes its path from the same constants: with a
// changed constant the other tests here would still write and read one file and pass.
TEST_F(EventFilesTest, TheFileNamesAreTheRootRecords) {
    EXPECT_EQ(EventsResponse::StorageFileName, "Events-v3.dat");
    EXPECT_EQ(CommunityEventsListModel::StorageFileName, "CommunityEvents-v2.dat");
    EXPECT_EQ(UnclaimedRewardsResponse::StorageFileName, "UnclaimedRewards-v3.dat");
    EXPECT_EQ(FtueLessonsResponse::StorageFileName, "FtueLessons-v3.dat");
}

TEST_F(EventFilesTest, TheEventLobbyIsWrittenScrambledAndReadBackEqual) {
    auto lobby = std::make_shared<EventsResponse>();
    lobby->Version = "12";
    auto section = std::make_shared<SectionModel>();
    section->Title = "Today";
    section->Order = 1;
    section->Content = std::make_shared<SectionContentModel>();
    // Not in ascending order, so a list that was sorted on the way would fail the check for {7, 3}
    // below.
    section->Content->EventIds = MakeList<int32_t>({7, 3});
    auto element = std::make_shared<GameElementModel>();
    element->Key = "TreeClimb";
    section->Content->GameElements = MakeList<Ptr<GameElementModel>>({element});
    lobby->Sections = MakeList<Ptr<SectionModel>>({section});
    auto event = std::make_shared<EventModel>();
    event->Id = 7;
    event->StartTime = Epoch();
    event->EndTime = EventFilesDay(3);
    event->Category = EventCategory::MainLobby;
    event->Title = "Double coins";
    event->Rewards = MakeList<Ptr<RewardModel>>({EventFilesReward("Coins", 50)});
    event->ShowInSuggestedCell = true;
    event->DlcKey = "pack-7";
    auto marquee = std::make_shared<MarqueeModel>();
    marquee->Id = 2;
    marquee->StartTime = Epoch();
    marquee->EndTime = EventFilesDay(1);
    marquee->DurationSeconds = 5;
    marquee->Category = EventCategory::DMC;
    lobby->Events = MakeList<Ptr<EventModel>>({event});
    lobby->Marquees = MakeList<Ptr<MarqueeModel>>({marquee});
    // The empty key has to come back as an element of its own: a list of two, not of one.
    lobby->UpcomingDlcKeys = MakeList<std::string>({"pack-8", ""});

    const auto back = RoundTrip(lobby);
    // A null result must end the test here, since the lines below dereference it. The two checks
    // after the dumps look at values directly, so they do not depend on what Dump prints.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*lobby));
    EXPECT_EQ((*back->Events)[0]->Category, EventCategory::MainLobby);
    EXPECT_EQ(*(*back->Sections)[0]->Content->EventIds, (std::vector<int32_t>{7, 3}));

    // The marquee written field by field outside the model, scrambled on disk.
    auto small = std::make_shared<EventsResponse>();
    // With nothing but the marquees set, the file begins with them, so its bytes can be written by
    // hand. The result of the round trip is dropped; the call is made for the file it leaves.
    small->Marquees = lobby->Marquees;
    RoundTrip(small);
    // Plain values are written even when they are zero: fields 2 and 5 were not set above and
    // still go out as 0 and false. StartTime is the epoch, an empty message in field 3. EndTime is
    // one day later, and its 1 is zigzag coded as 2 in field 4.
    const auto bare = ProtoWriter()
                          .Int32(1, 2)
                          .Int32(2, 0)
                          .Message(3, ProtoWriter())
                          .Message(4, ProtoWriter().Varint(1, 2))
                          .Bool(5, false)
                          .Int32(6, 5)
                          .Int32(9, 5);
    const auto expected = ProtoWriter().Message(2, bare).Data();
    const auto onDisk = FileBytes(PathOf(EventsResponse::StorageFileName));
    ASSERT_GE(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], ObfuscatorUtility::Obfuscate(expected[i])) << i;
}

TEST_F(EventFilesTest, CommunityEventsInboxAndLessonsReadBackEqual) {
    auto events = std::make_shared<CommunityEventsListModel>();
    auto event = std::make_shared<CommunityEventModel>();
    event->Key = "spring";
    event->StartDate = Epoch();
    event->EndDate = EventFilesDay(10);
    event->PlayerEventCurrency = 40;
    event->PersonalGoalConfig = std::make_shared<PersonalGoalModel>();
    event->PersonalGoalConfig->ThresholdCount = 3;
    event->PersonalGoalConfig->ThresholdRewards = MakeList<Ptr<RewardModel>>({EventFilesReward("Dice", 1)});
    event->CommunityGoalConfig = std::make_shared<CommunityGoalModel>();
    auto tier = std::make_shared<CommunityTierModel>();
    tier->EventCurrencyQuantity = 1000;
    tier->DonationAmount = 2.5;
    event->CommunityGoalConfig->Tiers = MakeList<Ptr<CommunityTierModel>>({tier});
    event->PropertyGroup = std::make_shared<PropertyGroupApiModel>();
    event->PropertyGroup->GroupId = 4;
    event->PropertyGroup->PropertiesJson = R"({"help":"x"})";
    events->Events = MakeList<Ptr<CommunityEventModel>>({event});
    auto eventsBack = RoundTrip(events);
    ASSERT_NE(eventsBack, nullptr);
    EXPECT_EQ(RecordModel::Dump(*eventsBack), RecordModel::Dump(*events));

    auto inbox = std::make_shared<UnclaimedRewardsResponse>();
    inbox->Version = "v5";
    auto entry = std::make_shared<RewardInboxEntryModel>();
    entry->RewardId = "rw-1";
    // This text is the one place that holds "g-9". GameId() is asked for it after the read, which
    // shows that the JSON came back usable and not just present.
    entry->Metadata = R"({"gameId":"g-9"})";
    entry->ItemType = RewardInboxItemType::EndGameRewardV2;
    entry->Rewards = MakeList<Ptr<RewardModel>>({EventFilesReward("Coins", 5), EventFilesReward("BonusRoll", 1)});
    entry->Created = EventFilesDay(2);
    // The second entry is left at its defaults. It must still count as an element, and its Rewards
    // must stay null rather than turn into an empty list.
    inbox->UnclaimedRewards = MakeList<Ptr<RewardInboxEntryModel>>({entry, std::make_shared<RewardInboxEntryModel>()});
    auto inboxBack = RoundTrip(inbox);
    ASSERT_NE(inboxBack, nullptr);
    EXPECT_EQ(RecordModel::Dump(*inboxBack), RecordModel::Dump(*inbox));
    EXPECT_EQ((*inboxBack->UnclaimedRewards)[0]->GameId(), "g-9");
    EXPECT_EQ((*inboxBack->UnclaimedRewards)[1]->Rewards, nullptr);

    auto lessons = std::make_shared<FtueLessonsResponse>();
    auto lesson = std::make_shared<FtueLessonModel>();
    lesson->Id = "l-1";
    lesson->ScreenTrigger = ScreenTrigger::TournamentLeaderboard;
    lesson->Priority = 2;
    lesson->MinClientVersion = "4.30.0";
    auto slide = std::make_shared<FtueLessonSlideModel>();
    slide->Sequence = 1;
    slide->Body = "Tap to roll";
    lesson->Slides = MakeList<Ptr<FtueLessonSlideModel>>({slide});
    lessons->Lessons = MakeList<Ptr<FtueLessonModel>>({lesson, std::make_shared<FtueLessonModel>()});
    auto lessonsBack = RoundTrip(lessons);
    ASSERT_NE(lessonsBack, nullptr);
    EXPECT_EQ(RecordModel::Dump(*lessonsBack), RecordModel::Dump(*lessons));
    EXPECT_EQ((*lessonsBack->Lessons)[1]->Slides, nullptr);
}

// A root with nothing set is still a record after the read: GetObject returns an object, and its
// lists are null, not empty. Code that walks these lists has to test the pointer first.
TEST_F(EventFilesTest, EmptyRootsReadBackWithoutLists) {
    auto lobby = RoundTrip(std::make_shared<EventsResponse>());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->Events, nullptr);
    EXPECT_EQ(lobby->UpcomingDlcKeys, nullptr);
    auto events = RoundTrip(std::make_shared<CommunityEventsListModel>());
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->Events, nullptr);
    auto inbox = RoundTrip(std::make_shared<UnclaimedRewardsResponse>());
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->UnclaimedRewards, nullptr);
    auto lessons = RoundTrip(std::make_shared<FtueLessonsResponse>());
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->Lessons, nullptr);
}
