// The card albums against libprotobuf: one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/AlbumRecords.h"
#include "tests/wire/proto/album_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

// This file includes one generated header, and the macro names one message from it. The same
// message has a row below, so a rename has to touch both.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::DiceMasterAlbumsResponse);

// Identifiers, cards, sets, albums and the user's side of them get rows as bare records; the four
// replies get a second row inside Response, named after the payload plus "Envelope". A reply added
// later needs both rows, or its envelope goes unchecked. The names are plain text that the
// compiler can't compare with the types.
DICE_CROSS_CHECK_ROWS(
    Albums, Row::Of<CardIdentifierDto>("CardIdentifierDto"), Row::Of<CardSetIdentifierDto>("CardSetIdentifierDto"),
    Row::Of<CardDto>("CardDto"), Row::Of<CardSetDto>("CardSetDto"), Row::Of<AlbumDto>("AlbumDto"),
    Row::Of<UserCardDto>("UserCardDto"), Row::Of<UserSetProgressDto>("UserSetProgressDto"),
    Row::Of<UserCardSetDto>("UserCardSetDto"), Row::Of<UserAlbumProgressDto>("UserAlbumProgressDto"),
    Row::Of<UserAlbumDto>("UserAlbumDto"), Row::Of<DiceMasterAlbumsResponse>("DiceMasterAlbumsResponse"),
    Row::Of<DiceMasterUserAlbumsResponse>("DiceMasterUserAlbumsResponse"),
    Row::Of<ClaimedAlbumResponse>("ClaimedAlbumResponse"), Row::Of<ClaimedSetResponse>("ClaimedSetResponse"),
    Row::Of<Response<DiceMasterAlbumsResponse>>("DiceMasterAlbumsResponseEnvelope"),
    Row::Of<Response<DiceMasterUserAlbumsResponse>>("DiceMasterUserAlbumsResponseEnvelope"),
    Row::Of<Response<ClaimedAlbumResponse>>("ClaimedAlbumResponseEnvelope"),
    Row::Of<Response<ClaimedSetResponse>>("ClaimedSetResponseEnvelope"));

}  // namespace WireCheck

#endif
