// Prize boxes, the recurring challenge, tournament seasons, subscriptions,
// the club notices and the deep-link message against libprotobuf: one row
// per record and envelope of the generic cross-check
// (tests/wire/CrossCheckDriver.h). A loot entry keeps its chance as whole
// hundredths within the 32-bit range, and some of the driver's decimals go
// past it: the loot, the box type and the two type replies are golden rows
// (RewardsAndSeasonsWireTest.cpp), as are the strict enumerations and the
// map key rules. The two envelopes of box types stay here, since the
// decimals the driver gives them fit.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/clubs/ClubRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/proto/rewards_seasons_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::PrizeBoxes;
using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::TournamentSeasons;
using namespace Duvevoze::Common::Subscriptions;
using namespace Duvevoze::Common::Clubs::PusherEvents;
using namespace Duvevoze::Common::Modules::Inbox;
using RecordModel::ListOf;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::RecurringChallengesResponse);

DICE_CROSS_CHECK_ROWS(
    RewardsAndSeasons, Row::Of<PrizeBoxesResponse>("PrizeBoxesResponse"),
    Row::Of<Response<ListOf<Ptr<PrizeBoxDto>>>>("PrizeBoxListEnvelope"),
    Row::Of<Response<PrizeBoxDto>>("PrizeBoxEnvelope"),
    Row::Of<Response<PrizeBoxesResponse>>("PrizeBoxesResponseEnvelope"),
    Row::Of<Response<PrizeBoxTypeDto>>("PrizeBoxTypeEnvelope"),
    Row::Of<Response<PrizeBoxTypesResponse>>("PrizeBoxTypesResponseEnvelope"),
    Row::Of<RecurringChallengeFeaturedItemDto>("RecurringChallengeFeaturedItemDto"),
    Row::Of<RecurringChallengeMilestoneDto>("RecurringChallengeMilestoneDto"),
    Row::Of<RecurringChallengeDto>("RecurringChallengeDto"),
    Row::Of<RecurringChallengesResponse>("RecurringChallengesResponse"),
    Row::Of<RecurringChallengeResponse>("RecurringChallengeResponse"),
    Row::Of<RecurringChallengeBuddyDto>("RecurringChallengeBuddyDto"),
    Row::Of<RecurringChallengeBuddiesResponse>("RecurringChallengeBuddiesResponse"),
    Row::Of<RecurringChallengeProgressEvent>("RecurringChallengeProgressEvent"),
    Row::Of<RecurringChallengeRewardClaimed>("RecurringChallengeRewardClaimed"),
    Row::Of<Response<RecurringChallengesResponse>>("RecurringChallengesEnvelope"),
    Row::Of<Response<RecurringChallengeResponse>>("RecurringChallengeEnvelope"),
    Row::Of<Response<RecurringChallengeBuddiesResponse>>("RecurringChallengeBuddiesEnvelope"),
    Row::Of<TournamentSeasonInfoDto>("TournamentSeasonInfoDto"),
    Row::Of<TournamentSeasonPlayerDto>("TournamentSeasonPlayerDto"),
    Row::Of<TournamentSeasonCommunityDto>("TournamentSeasonCommunityDto"),
    Row::Of<TournamentSeasonDto>("TournamentSeasonDto"),
    Row::Of<TournamentSeasonsResponse>("TournamentSeasonsResponse"),
    Row::Of<Response<TournamentSeasonsResponse>>("TournamentSeasonsEnvelope"),
    Row::Of<SubscriptionGrantDto>("SubscriptionGrantDto"), Row::Of<SubscriptionDto>("SubscriptionDto"),
    Row::Of<SubscriptionsManifest>("SubscriptionsManifest"), Row::Of<UserSubscriptionDto>("UserSubscriptionDto"),
    Row::Of<UserSubscriptionsDto>("UserSubscriptionsDto"),
    Row::Of<GrantSubscriptionResultDto>("GrantSubscriptionResultDto"),
    Row::Of<Response<GrantSubscriptionResultDto>>("GrantSubscriptionResultEnvelope"),
    Row::Of<Response<SubscriptionsManifest>>("SubscriptionsManifestEnvelope"),
    Row::Of<Response<ListOf<Ptr<UserSubscriptionDto>>>>("UserSubscriptionListEnvelope"),
    Row::Of<Response<UserSubscriptionsDto>>("UserSubscriptionsEnvelope"), Row::Of<ClubInfoUpdated>("ClubInfoUpdated"),
    Row::Of<ClubLeveledUp>("ClubLeveledUp"), Row::Of<ClubMembershipUpdated>("ClubMembershipUpdated"),
    Row::Of<CallToActionDto>("CallToActionDto"), Row::Of<DeeplinkMessageDto>("DeeplinkMessageDto"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
