// Clubs on the wire: the club with its members and inventory, the club
// rules, the levels with their perks (an int-keyed map: an entry without its
// key is level 0), a player's view of a club, membership requests, a page of
// clubs, the player's own club, the four request bodies and the ten reply
// envelopes. The profile view travels only as a root record.
#include "records/clubs/ClubRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using Duvevoze::Common::Response;
using namespace Duvevoze::Common::Modules::Clubs;
using RecordModel::ListOf;
using RecordModel::Ptr;

void RegisterClubTypes(KeyRegistry& registry) {
    AddRecord<ClubConfigsDto>(registry, 359);
    AddRecord<Response<ClubConfigsDto>>(registry, 360);
    AddRecord<ClubDto>(registry, 361);
    AddRecord<Response<ListOf<Ptr<ClubDto>>>>(registry, 362);
    AddRecord<Response<ClubDto>>(registry, 363);
    AddRecord<ClubInventoryDto>(registry, 364);
    AddRecord<ClubLevelDto>(registry, 365);
    AddRecord<ClubMemberDto>(registry, 366);
    AddRecord<Response<ListOf<Ptr<ClubMemberDto>>>>(registry, 367);
    AddRecord<Response<ClubMemberDto>>(registry, 368);
    AddRecord<ClubPerkDto>(registry, 369);
    AddRecord<ClubProfileDto>(registry, 370);
    AddRecord<ClubRequestDto>(registry, 371);
    AddRecord<Response<ListOf<Ptr<ClubRequestDto>>>>(registry, 372);
    AddRecord<Response<ClubRequestDto>>(registry, 373);
    AddRecord<ClubSetResponse>(registry, 374);
    AddRecord<Response<ClubSetResponse>>(registry, 375);
    AddRecord<ClubsPerksDto>(registry, 376);
    AddRecord<Response<ClubsPerksDto>>(registry, 377);
    AddRecord<CreateClubRequest>(registry, 378);
    AddRecord<SearchClubsRequest>(registry, 379);
    AddRecord<UpdateClubMembershipRequest>(registry, 380);
    AddRecord<UpdateClubRequest>(registry, 381);
    AddRecord<UserClubResponse>(registry, 382);
    AddRecord<Response<UserClubResponse>>(registry, 383);
    AddPair<int32_t, Ptr<ClubLevelDto>>(registry, 740);
}

}  // namespace Zidavo::Client::Wire
