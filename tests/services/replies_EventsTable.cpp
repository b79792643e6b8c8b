// The replies of the event operations of the request factory, end to end:
// the loopback server answers each request with a sample record in a success
// envelope written by the model, and the callback's record equals the sample
// field by field (the reward inbox, the reward claim, the event lobby, the
// community events and the first-time-user lessons).
#include "tests/services/ReplyTable.h"

#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/model/Dump.h"
#include "records/rewards/RewardRecords.h"
#include "devserver/FakeCodec.h"

namespace EndpointTables {
namespace {

using Duvevoze::Client::Services::ErrorPtr;
using RecordModel::MakeList;
using RecordModel::Ptr;
using Common::DateTime;
using Common::TimeSpan;

// Counts whole days from the Unix epoch: Day(0) is 1 January 1970 and Day(4) is 5 January 1970.
// Fixed dates keep the samples independent of the clock.
DateTime Day(int days) { return DateTime(DateTime::UnixEpochTicks + days * TimeSpan::TicksPerDay); }

// The category is the same for every key, BonusRoll included; only the key and the quantity tell
// one sample reward from another.
Ptr<Common::RewardModel> Reward(const std::string& key, int32_t quantity) {
    auto reward = std::make_shared<Common::RewardModel>();
    reward->SetCommodityKey(key);
    reward->SetQuantity(quantity);
    reward->CategoryKey = "Currency";
    return reward;
}

using EventRepliesTest = ReplyTableTest;

// Each block builds one sample and hands it to ExpectReply with the route and a lambda that makes
// the request. The lambdas take the callback as auto, so ExpectReply decides its type.
TEST_F(EventRepliesTest, EveryEventReplyArrivesAsTheServerSentIt) {
    // The lambdas below capture this factory by reference, so it is declared ahead of them all and
    // lives to the end of the test.
    DiceNetworkRequestFactory f;

    auto inbox = std::make_shared<Common::UnclaimedRewardsResponse>();
    // The request below passes "v2", so a "v3" in the callback's record can only come from the
    // reply and not from the argument.
    inbox->Version = "v3";
    auto entry = std::make_shared<Common::RewardInboxEntryModel>();
    entry->RewardId = "rw-1";
    entry->Title = "Tournament prize";
    // JSON carried as plain text: its quotes must come back unchanged inside the string field.
    entry->Metadata = R"({"gameId":"g-1"})";
    entry->ItemType = Common::RewardInboxItemType::RankedPlayTierPrize;
    entry->Rewards = MakeList<Ptr<Common::RewardModel>>({Reward("Coins", 250)});
    entry->Created = Day(4);
    inbox->UnclaimedRewards = MakeList<Ptr<Common::RewardInboxEntryModel>>({entry});
    ExpectReply<Common::UnclaimedRewardsResponse>("reward-inbox", inbox,
                                                  [&](auto callback) { return f.GetUnclaimedRewards("v2", callback); });

    auto claim = std::make_shared<Common::ClaimRewardResponse>();
    // The same id is the argument of ClaimReward and the middle segment of the route, so the
    // request must put it into the path.
    claim->RewardId = "rw-1";
    auto granted = std::make_shared<Common::GrantedRewardDto>();
    granted->SetCommodityKey("DiceSkin");
    granted->SetQuantity(1);
    granted->ItemType = Common::CommodityItemType::Giftable;
    // Two ids, so that the order within the list counts too. They do not have to agree with the
    // quantity of 1, as the record is only compared and not interpreted.
    granted->CommodityInstanceIds = MakeList<std::string>({"i-1", "i-2"});
    claim->RewardsReceived = MakeList<Ptr<Common::GrantedRewardDto>>({granted});
    ExpectReply<Common::ClaimRewardResponse>("reward-inbox/rw-1/claim", claim,
                                             [&](auto callback) { return f.ClaimReward("rw-1", callback); });

    auto lobby = std::make_shared<Common::EventsResponse>();
    // Again one step ahead of the "40" that the request sends.
    lobby->Version = "41";
    auto event = std::make_shared<Common::EventModel>();
    // The section further down lists this id in its EventIds. The link is plain data here; nothing
    // in the test resolves it.
    event->Id = 9;
    event->Order = 2;
    event->StartTime = Day(1);
    event->EndTime = Day(8);
    event->Category = Common::EventCategory::ArenaPromotions;
    event->Title = "Arena";
    event->DetailsPageDescription = "Play three games";
    event->Rewards = MakeList<Ptr<Common::RewardModel>>({Reward("BonusRoll", 3)});
    // The event must arrive even though it is marked hidden, because the test compares the raw
    // record and expects no filtering on the way.
    event->HideFromEventLobby = true;
    event->DlcKey = "arena";
    auto marquee = std::make_shared<Common::MarqueeModel>();
    marquee->Id = 1;
    marquee->EndTime = Day(2);
    marquee->BannerBackground = "banner-1";
    // A different category from the event's, so the two enum fields cannot be confused in the
    // dump.
    marquee->Category = Common::EventCategory::MainLobbyLockedEventLobby;
    auto section = std::make_shared<Common::SectionModel>();
    section->Title = "Now";
    // The content record has to exist before its EventIds can be set through the pointer.
    section->Content = std::make_shared<Common::SectionContentModel>();
    section->Content->EventIds = MakeList<int32_t>({9});
    lobby->Events = MakeList<Ptr<Common::EventModel>>({event});
    lobby->Marquees = MakeList<Ptr<Common::MarqueeModel>>({marquee});
    lobby->Sections = MakeList<Ptr<Common::SectionModel>>({section});
    lobby->UpcomingDlcKeys = MakeList<std::string>({"next"});
    ExpectReply<Common::EventsResponse>("event-lobby", lobby, [&](auto callback) { return f.GetEvents("40", callback); });

    auto community = std::make_shared<Common::CommunityEventsListModel>();
    auto communityEvent = std::make_shared<Common::CommunityEventModel>();
    communityEvent->Key = "spring";
    communityEvent->StartDate = Day(0);
    communityEvent->EndDate = Day(14);
    // Lies above the 100000 of the only tier, as in an event whose goal has been reached.
    communityEvent->CommunityEventCurrency = 123456;
    // Created empty at this point; its Tiers are filled in once the tier below is complete.
    communityEvent->CommunityGoalConfig = std::make_shared<Common::CommunityGoalModel>();
    auto tier = std::make_shared<Common::CommunityTierModel>();
    tier->EventCurrencyQuantity = 100000;
    tier->Title = "Gold";
    // A quarter has an exact binary form, so no rounding can make the two dumps differ.
    tier->DonationAmount = 0.25;
    tier->Rewards = MakeList<Ptr<Common::RewardModel>>({Reward("Coins", 10)});
    communityEvent->CommunityGoalConfig->Tiers = MakeList<Ptr<Common::CommunityTierModel>>({tier});
    communityEvent->PropertyGroup = std::make_shared<Common::PropertyGroupApiModel>();
    // A text of two characters, so the field is present and not empty although the JSON object has
    // no members.
    communityEvent->PropertyGroup->PropertiesJson = "{}";
    community->Events = MakeList<Ptr<Common::CommunityEventModel>>({communityEvent});
    ExpectReply<Common::CommunityEventsListModel>("community-events", community,
                                                  [&](auto callback) { return f.GetCommunityEvents(callback); });

    auto lessons = std::make_shared<Common::FtueLessonsResponse>();
    auto lesson = std::make_shared<Common::FtueLessonModel>();
    lesson->Id = "dms-1";
    lesson->Name = "Towers";
    // Lesson and slide sit at different depths but both have an Id, so they get different ones
    // ("dms-1" and "s-1") to keep the levels apart.
    lesson->ScreenTrigger = Common::ScreenTrigger::DMSLobby;
    lesson->MinPlayerLevel = 5;
    lesson->MaxDaysSinceInstall = 30;
    auto slide = std::make_shared<Common::FtueLessonSlideModel>();
    slide->Id = "s-1";
    slide->Sequence = 1;
    slide->ActionUrl = "dice://dms";
    lesson->Slides = MakeList<Ptr<Common::FtueLessonSlideModel>>({slide});
    lessons->Lessons = MakeList<Ptr<Common::FtueLessonModel>>({lesson});
    // Like the community events, this request takes nothing but the callback, so the route alone
    // selects the reply.
    ExpectReply<Common::FtueLessonsResponse>("ftue-lessons", lessons,
                                             [&](auto callback) { return f.GetFtueLessons(callback); });
}

}  // namespace
}  // namespace EndpointTables
