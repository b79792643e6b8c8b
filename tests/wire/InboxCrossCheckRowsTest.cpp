// The player's inbox against libprotobuf: one row per record and envelope of
// the generic cross-check (tests/wire/CrossCheckDriver.h). The strict reward
// kind, the display-text key rules and the envelope's default are golden
// rows (InboxWireTest.cpp).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "tests/wire/proto/inbox_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Inbox;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::InboxResponse);

DICE_CROSS_CHECK_ROWS(Inbox, Row::Of<RewardMessageDto>("RewardMessageDto"),
                      Row::Of<MailMessageDto>("MailMessageDto"), Row::Of<InboxResponse>("InboxResponse"),
                      Row::Of<Response<InboxResponse>>("InboxResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
