// Community events, the event lobby, the reward inbox, the lessons and the
// value-object enumerations against libprotobuf: one row per record of the
// generic cross-check (tests/wire/CrossCheckDriver.h). Strict enumerations,
// the category and item-type forms of the two generations and the reads over
// named instances are golden rows (EventsWireTest.cpp).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/platform/EventCategory.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/proto/events_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::EventsResponse);

DICE_CROSS_CHECK_ROWS(
    Events, Row::Of<LedgerEntryType>("LedgerEntryType"), Row::Of<DuvevozeEventCategory>("DuvevozeEventCategory"),
    Row::Of<RewardInboxItemTypeV2>("RewardInboxItemTypeV2"),
    // Community events and the reward claim.
    Row::Of<PersonalGoalModel>("PersonalGoalModel"), Row::Of<CommunityTierModel>("CommunityTierModel"),
    Row::Of<CommunityGoalModel>("CommunityGoalModel"), Row::Of<CommunityEventModel>("CommunityEventModel"),
    Row::Of<CommunityEventsListModel>("CommunityEventsListModel"),
    Row::Of<Response<CommunityEventsListModel>>("CommunityEventsListModelEnvelope"),
    Row::Of<CommunityEventRewardInfoModel>("CommunityEventRewardInfoModel"),
    Row::Of<ClaimRewardResponse>("ClaimRewardResponse"),
    Row::Of<Response<ClaimRewardResponse>>("ClaimRewardResponseEnvelope"),
    // The event lobby.
    Row::Of<GameElementModel>("GameElementModel"), Row::Of<SectionContentModel>("SectionContentModel"),
    Row::Of<SectionModel>("SectionModel"), Row::Of<EventModel>("EventModel"), Row::Of<EventDto>("EventDto"),
    Row::Of<MarqueeModel>("MarqueeModel"), Row::Of<MarqueeDto>("MarqueeDto"),
    Row::Of<EventsResponse>("EventsResponse"), Row::Of<Response<EventsResponse>>("EventsResponseEnvelope"),
    Row::Of<GetEventsResponse>("GetEventsResponse"),
    Row::Of<Response<GetEventsResponse>>("GetEventsResponseEnvelope"),
    // The reward inbox.
    Row::Of<RewardInboxEntryModel>("RewardInboxEntryModel"),
    Row::Of<Response<RewardInboxEntryModel>>("RewardInboxEntryModelEnvelope"),
    Row::Of<UnclaimedRewardsResponse>("UnclaimedRewardsResponse"),
    Row::Of<Response<UnclaimedRewardsResponse>>("UnclaimedRewardsResponseEnvelope"),
    Row::Of<RewardInboxEntryDto>("RewardInboxEntryDto"),
    Row::Of<Response<RewardInboxEntryDto>>("RewardInboxEntryDtoEnvelope"),
    Row::Of<RewardInboxResponse>("RewardInboxResponse"),
    Row::Of<Response<RewardInboxResponse>>("RewardInboxResponseEnvelope"),
    // First-time-user lessons.
    Row::Of<FtueLessonSlideModel>("FtueLessonSlideModel"), Row::Of<FtueLessonModel>("FtueLessonModel"),
    Row::Of<FtueLessonsResponse>("FtueLessonsResponse"),
    Row::Of<Response<FtueLessonsResponse>>("FtueLessonsResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
