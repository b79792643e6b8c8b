// Prize boxes and the recurring (weekly) challenge on the wire: the box
// lists, the box types with their loot tables, the challenges with their
// milestones and featured prize, the buddies' progress, the two challenge
// server events, and the reply envelopes of all of them. The challenge list
// is also the root of the device's "WeeklyChallenges.dat".
//
// The scratcher-redeem reply Response<PrizeBoxDto> (338) and the list
// envelope (337) are registered here with the other prize-box envelopes;
// the box and its contents themselves are the game record area's.
#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::PrizeBoxes;
using namespace Duvevoze::Common::RecurringChallenges;

void RegisterPrizeBoxAndChallengeTypes(KeyRegistry& registry) {
    AddRecord<RecurringChallengeBuddiesResponse>(registry, 323);
    AddRecord<Response<RecurringChallengeBuddiesResponse>>(registry, 324);
    AddRecord<RecurringChallengeBuddyDto>(registry, 325);
    AddRecord<RecurringChallengeDto>(registry, 326);
    AddRecord<RecurringChallengeFeaturedItemDto>(registry, 327);
    AddRecord<RecurringChallengeMilestoneDto>(registry, 328);
    AddRecord<RecurringChallengeProgressEvent>(registry, 329);
    AddRecord<RecurringChallengeResponse>(registry, 330);
    AddRecord<Response<RecurringChallengeResponse>>(registry, 331);
    AddRecord<RecurringChallengeRewardClaimed>(registry, 332);
    AddRecord<RecurringChallengesResponse>(registry, 333);
    AddRecord<Response<RecurringChallengesResponse>>(registry, 334);
    AddRecord<Response<ListOf<Ptr<PrizeBoxDto>>>>(registry, 337);
    AddRecord<Response<PrizeBoxDto>>(registry, 338);
    AddRecord<PrizeBoxesResponse>(registry, 339);
    AddRecord<Response<PrizeBoxesResponse>>(registry, 340);
    AddRecord<PrizeBoxLootDto>(registry, 341);
    AddRecord<PrizeBoxTypeDto>(registry, 342);
    AddRecord<Response<PrizeBoxTypeDto>>(registry, 343);
    AddRecord<PrizeBoxTypeResponse>(registry, 344);
    AddRecord<Response<PrizeBoxTypeResponse>>(registry, 345);
    AddRecord<PrizeBoxTypesResponse>(registry, 346);
    AddRecord<Response<PrizeBoxTypesResponse>>(registry, 347);
}

}  // namespace Zidavo::Client::Wire
