// The events around the game on the wire: the community events with their
// personal and community goals and the reward claim reply, the event lobby
// in both generations (events, marquees, sections; "Events-v3.dat" is one
// EventsResponse as the root), its category numbering as a root, and the
// first-time-user lessons with the screens that start them.
#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/rewards/RewardRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterEventTypes(KeyRegistry& registry) {
    // Community events and the reward claim.
    AddRecord<ClaimRewardResponse>(registry, 131);
    AddRecord<Response<ClaimRewardResponse>>(registry, 132);
    AddRecord<CommunityEventModel>(registry, 133);
    AddRecord<CommunityEventRewardInfoModel>(registry, 134);
    AddRecord<CommunityEventsListModel>(registry, 135);
    AddRecord<Response<CommunityEventsListModel>>(registry, 136);
    AddRecord<CommunityGoalModel>(registry, 137);
    AddRecord<CommunityTierModel>(registry, 138);
    AddRecord<PersonalGoalModel>(registry, 149);
    // The event lobby: the models in use, the transfer records, the shared sections.
    AddEnum<EventCategory>(registry, 139);
    AddRecord<EventDto>(registry, 140);
    AddRecord<EventModel>(registry, 141);
    AddRecord<EventsResponse>(registry, 142);
    AddRecord<Response<EventsResponse>>(registry, 143);
    AddRecord<GameElementModel>(registry, 144);
    AddRecord<GetEventsResponse>(registry, 145);
    AddRecord<Response<GetEventsResponse>>(registry, 146);
    AddRecord<MarqueeDto>(registry, 147);
    AddRecord<MarqueeModel>(registry, 148);
    AddRecord<SectionContentModel>(registry, 154);
    AddRecord<SectionModel>(registry, 155);
    // First-time-user lessons.
    AddRecord<FtueLessonModel>(registry, 161);
    AddRecord<FtueLessonSlideModel>(registry, 162);
    AddRecord<FtueLessonsResponse>(registry, 163);
    AddRecord<Response<FtueLessonsResponse>>(registry, 164);
    AddEnum<ScreenTrigger>(registry, 165);
}

}  // namespace Zidavo::Client::Wire
