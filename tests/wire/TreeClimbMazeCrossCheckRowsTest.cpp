// The tree climb's and the maze's records against libprotobuf: one row per
// record and envelope of the generic cross-check (tests/wire/CrossCheckDriver.h).
// What proto2 cannot follow (the strict cell status, map key rules, the
// pre-filled lists, optional dates and flags) is in TreeClimbWireTest.cpp and
// MazeWireTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "tests/wire/proto/maze_check.pb.h"
#include "tests/wire/proto/treeclimb_check.pb.h"

namespace WireCheck {

using Duvevoze::Common::Response;
using namespace Duvevoze::Zidavo::Common::TreeClimb;
using namespace Duvevoze::Zidavo::Common::Maze;
using Row = CrossCheckRow;

// The schema macro takes one message type of the tree climb schema. The maze messages come from a
// second generated header, which is why the line below refers to them separately.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::TreeClimbDto);
// Calling descriptor() during static initialization makes this file refer to the maze schema's
// generated code, so a linker that drops unreferenced objects from a static library keeps it.
// Nothing reads the pointer, hence maybe_unused.
[[maybe_unused]] static const ::google::protobuf::Descriptor* const DiceMazeSchemaAnchor =
    dice::wirecheck::MazeEventDto::descriptor();

// Each row ties a C++ record to a message by a plain string, so the compiler can't catch a
// misspelled name. Response<T> has no message name of its own; its rows use the reply's name plus
// "Envelope".
DICE_CROSS_CHECK_ROWS(
    TreeClimb, Row::Of<TreeClimbFixedRewardDto>("TreeClimbFixedRewardDto"),
    Row::Of<TreeClimbTimedRewardDto>("TreeClimbTimedRewardDto"), Row::Of<TreeClimbDto>("TreeClimbDto"),
    Row::Of<TreeClimbResponse>("TreeClimbResponse"),
    Row::Of<TreeClimbAcknowledgeResponse>("TreeClimbAcknowledgeResponse"),
    Row::Of<TreeClimbRewardResponse>("TreeClimbRewardResponse"),
    Row::Of<TreeClimbGameFinalizedEvent>("TreeClimbGameFinalizedEvent"),
    Row::Of<Response<TreeClimbResponse>>("TreeClimbResponseEnvelope"),
    Row::Of<Response<TreeClimbAcknowledgeResponse>>("TreeClimbAcknowledgeResponseEnvelope"),
    Row::Of<Response<TreeClimbRewardResponse>>("TreeClimbRewardResponseEnvelope"));

// Only the three replies get envelope rows. The requests, the currency event and the Dto records
// are checked bare.
DICE_CROSS_CHECK_ROWS(
    Maze, Row::Of<ExploreMazeRequest>("ExploreMazeRequest"),
    Row::Of<PurchaseMazeRewardRequest>("PurchaseMazeRewardRequest"),
    Row::Of<MazeAcknowledgeResponse>("MazeAcknowledgeResponse"),
    Row::Of<MazeCurrencyObtainedEvent>("MazeCurrencyObtainedEvent"),
    Row::Of<MazeEventDetailsDto>("MazeEventDetailsDto"), Row::Of<MazeEventDetailsResponse>("MazeEventDetailsResponse"),
    Row::Of<UserMazeCellDto>("UserMazeCellDto"), Row::Of<UserMazeRewardProgressDto>("UserMazeRewardProgressDto"),
    Row::Of<MazeEventDto>("MazeEventDto"), Row::Of<MazeEventResponse>("MazeEventResponse"),
    Row::Of<Response<MazeAcknowledgeResponse>>("MazeAcknowledgeResponseEnvelope"),
    Row::Of<Response<MazeEventDetailsResponse>>("MazeEventDetailsResponseEnvelope"),
    Row::Of<Response<MazeEventResponse>>("MazeEventResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
