// The generic cross-check, run once per row of every area's table (the
// tables live beside their area's tests; this file holds the test itself and
// the envelope's rows).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Error.h"
#include "records/envelope/Response.h"

namespace WireCheck {

TEST_P(CrossCheckRows, Record) { GetParam().Run(GetParam().Message); }

using namespace Duvevoze::Common;

DICE_CROSS_CHECK_ROWS(Envelope, CrossCheckRow::Of<Error>("Error"), CrossCheckRow::Of<Response<>>("Response"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
