// Clubs, their chat and newsfeed against libprotobuf: one row per record and
// envelope of the generic cross-check (tests/wire/CrossCheckDriver.h). What
// proto2 cannot follow (the strict enumerations, the pre-filled inventory,
// the level map's key rules, null map values) is in ClubWireTest.cpp and
// ClubChatWireTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/clubs/ClubRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/proto/clubs_check.pb.h"

namespace WireCheck {

using Duvevoze::Common::Response;
using namespace Duvevoze::Common::Modules::Clubs;
using Duvevoze::Common::Modules::ClubChat::ClubChatDto;
using Duvevoze::Common::Modules::ClubChat::PusherEvents::ClubChatEvent;
using Duvevoze::Common::Modules::ClubNewsfeed::ClubNewsfeedItemDto;
using RecordModel::ListOf;
using RecordModel::Ptr;
using Row = CrossCheckRow;

// The rows below give their names as text, so this ClubDto is the one generated type of
// clubs_check.pb.h that this file mentions.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::ClubDto);

// Each row pairs a C++ type with a name given as text. The compiler cannot tell whether the two
// belong together, so a renamed record needs its string looked at by hand, and an added one is
// compared here once it has a row. Envelopes have rows apart from their payloads because each is a
// type of its own: ClubDto stands here plain, as ClubEnvelope, and through ListOf<Ptr<ClubDto>> as
// ClubListEnvelope.
DICE_CROSS_CHECK_ROWS(
    Clubs, Row::Of<ClubConfigsDto>("ClubConfigsDto"), Row::Of<ClubInventoryDto>("ClubInventoryDto"),
    Row::Of<ClubMemberDto>("ClubMemberDto"), Row::Of<ClubDto>("ClubDto"), Row::Of<ClubPerkDto>("ClubPerkDto"),
    Row::Of<ClubLevelDto>("ClubLevelDto"), Row::Of<ClubsPerksDto>("ClubsPerksDto"),
    Row::Of<ClubProfileDto>("ClubProfileDto"), Row::Of<ClubRequestDto>("ClubRequestDto"),
    Row::Of<ClubSetResponse>("ClubSetResponse"), Row::Of<UserClubResponse>("UserClubResponse"),
    Row::Of<CreateClubRequest>("CreateClubRequest"), Row::Of<UpdateClubRequest>("UpdateClubRequest"),
    Row::Of<SearchClubsRequest>("SearchClubsRequest"),
    Row::Of<UpdateClubMembershipRequest>("UpdateClubMembershipRequest"),
    Row::Of<Response<ClubConfigsDto>>("ClubConfigsEnvelope"),
    Row::Of<Response<ListOf<Ptr<ClubDto>>>>("ClubListEnvelope"), Row::Of<Response<ClubDto>>("ClubEnvelope"),
    Row::Of<Response<ListOf<Ptr<ClubMemberDto>>>>("ClubMemberListEnvelope"),
    Row::Of<Response<ClubMemberDto>>("ClubMemberEnvelope"),
    Row::Of<Response<ListOf<Ptr<ClubRequestDto>>>>("ClubRequestListEnvelope"),
    Row::Of<Response<ClubRequestDto>>("ClubRequestEnvelope"),
    Row::Of<Response<ClubSetResponse>>("ClubSetResponseEnvelope"),
    Row::Of<Response<ClubsPerksDto>>("ClubsPerksEnvelope"),
    Row::Of<Response<UserClubResponse>>("UserClubResponseEnvelope"));

// The three records come from three namespaces, hence the separate using lines above. ClubChatDto
// is the one that also has an envelope row; the newsfeed item and the event are compared plain.
DICE_CROSS_CHECK_ROWS(ClubChat, Row::Of<ClubNewsfeedItemDto>("ClubNewsfeedItemDto"),
                      Row::Of<ClubChatDto>("ClubChatDto"), Row::Of<ClubChatEvent>("ClubChatEvent"),
                      Row::Of<Response<ClubChatDto>>("ClubChatEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
