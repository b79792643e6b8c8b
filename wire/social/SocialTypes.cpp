// The block list, the buddy list and the suggested opponents on the wire: the
// blocked and buddy entries, their list replies and envelopes, the block
// request body, the suggested users with their statistics and kind, the
// tutorial bots, the device's cache of the suggestions and the
// social-network friends with their request and reply.
#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common;
using LocalDtos::SuggestedUsersCache;

void RegisterSocialTypes(KeyRegistry& registry) {
    AddRecord<BlockListItem>(registry, 268);
    AddRecord<Response<ListOf<Ptr<BlockListItem>>>>(registry, 269);
    AddRecord<Response<BlockListItem>>(registry, 270);
    AddRecord<BlockListItemsResponse>(registry, 271);
    AddRecord<Response<BlockListItemsResponse>>(registry, 272);
    AddRecord<BlockListRequest>(registry, 273);
    AddRecord<BuddyListItem>(registry, 274);
    AddRecord<BuddyListItemsResponse>(registry, 275);
    AddRecord<Response<BuddyListItemsResponse>>(registry, 276);
    AddRecord<SuggestedUsersCache>(registry, 414);
    AddRecord<SuggestedTutorialBotsResponse>(registry, 627);
    AddRecord<Response<SuggestedTutorialBotsResponse>>(registry, 628);
    AddRecord<SuggestedUser>(registry, 629);
    AddRecord<SuggestedUserStatsDto>(registry, 630);
    AddEnum<SuggestedUserType>(registry, 631);
    AddRecord<SuggestedUsersResponse>(registry, 632);
    AddRecord<Response<SuggestedUsersResponse>>(registry, 633);
    // The social-network friends, their request and reply.
    AddRecord<FriendDto>(registry, 278);
    AddRecord<FriendListRequest>(registry, 279);
    AddRecord<FriendListResponse>(registry, 280);
    AddRecord<Response<FriendListResponse>>(registry, 281);
}

}  // namespace Zidavo::Client::Wire
