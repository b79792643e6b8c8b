// Player-versus-player wagering against libprotobuf: one row per record of
// the generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "tests/wire/proto/wagering_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

// The message class named here has to be known to the compiler, so this line and the rows stand
// inside the DICE_WIRE_PROTO block with the generated header.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::PvPWageringConfigResponse);

// A row ties a record type to a name given as text, so renaming the type does not rename the text.
// The three responses appear twice, bare and inside Response, the latter under a name ending in
// Envelope.
DICE_CROSS_CHECK_ROWS(
    Wagering, Row::Of<PvPWageringBuddy>("PvPWageringBuddy"),
    Row::Of<PvPWageringBuddiesListResponse>("PvPWageringBuddiesListResponse"),
    Row::Of<PvPWageringBuddyStatusResponse>("PvPWageringBuddyStatusResponse"),
    Row::Of<PvPWageringConfigDto>("PvPWageringConfigDto"), Row::Of<PvPWageringConfigResponse>("PvPWageringConfigResponse"),
    Row::Of<Response<PvPWageringConfigResponse>>("PvPWageringConfigResponseEnvelope"),
    Row::Of<Response<PvPWageringBuddiesListResponse>>("PvPWageringBuddiesListResponseEnvelope"),
    Row::Of<Response<PvPWageringBuddyStatusResponse>>("PvPWageringBuddyStatusResponseEnvelope"));

}  // namespace WireCheck

#endif
