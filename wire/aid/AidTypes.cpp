// Aid between social-network friends on the wire: the inbox and its entries,
// the recorded social-network requests, the send and accept bodies, the
// accept results by request id, the aid sent and the suggestions.
#include "records/aid/AidRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::InvitableFriendDto;
using Duvevoze::Common::Response;

void RegisterAidTypes(KeyRegistry& registry) {
    AddRecord<InvitableFriendDto>(registry, 285);
    AddRecord<AcceptAidRequest>(registry, 469);
    AddRecord<AcceptAidResult>(registry, 470);
    AddRecord<AcceptAidResults>(registry, 471);
    AddRecord<Response<AcceptAidResults>>(registry, 472);
    AddRecord<BaseAidInboxEntry>(registry, 473);
    AddRecord<AidInboxEntry>(registry, 474);
    AddRecord<InvitableAidInboxEntry>(registry, 475);
    AddRecord<AidInboxResponse>(registry, 476);
    AddRecord<Response<AidInboxResponse>>(registry, 477);
    AddRecord<AidSentResponse>(registry, 478);
    AddRecord<Response<AidSentResponse>>(registry, 479);
    AddRecord<AidRequestCreatedRequest>(registry, 480);
    AddRecord<AidSuggestionsResponse>(registry, 481);
    AddRecord<Response<AidSuggestionsResponse>>(registry, 482);
    AddRecord<FacebookClientRequest>(registry, 483);
    AddRecord<FacebookClientRequestsResponse>(registry, 484);
    AddRecord<Response<FacebookClientRequestsResponse>>(registry, 485);
    AddEnum<FacebookRequestType>(registry, 486);
    AddPair<std::string, Ptr<AcceptAidResult>>(registry, 747);
}

}  // namespace Zidavo::Client::Wire
