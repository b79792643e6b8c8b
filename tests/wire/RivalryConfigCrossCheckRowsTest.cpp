// The rivalry badge manifest and configurations, the card-unlock events with
// the developer album bodies, and the reply to a turn against a boss against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h). The manifest's key rules are golden rows
// (RivalryConfigWireTest.cpp).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/pve/PvERecords.h"
#include "tests/wire/proto/album_events_check.pb.h"
#include "tests/wire/proto/boss_turn_check.pb.h"
#include "tests/wire/proto/rivalry_config_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common::Rivalry;
using namespace Duvevoze::Zidavo::Common::Events;
using namespace Duvevoze::Zidavo::Common::Debug;
using Duvevoze::Common::Response;
using Duvevoze::Zidavo::Common::Modules::BossChallengeTurnResponse;
using Row = CrossCheckRow;

// Declares the schema these rows are checked against, named by one of its messages. The two
// anchors below bring in the schemas of the other two row groups.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::RivalryBadgeManifest);
// Calling descriptor() during static initialisation makes this file refer to the generated album
// event code, so a linker cannot drop it as unused. The variable itself is never read, hence the
// maybe_unused.
[[maybe_unused]] static const ::google::protobuf::Descriptor* const AlbumEventSchemaAnchor =
    dice::wirecheck::AggregateUnlockedCardEvent::descriptor();
// The same for the boss turn schema, which is generated from a file of its own.
[[maybe_unused]] static const ::google::protobuf::Descriptor* const BossTurnSchemaAnchor =
    dice::wirecheck::BossChallengeTurnResponse::descriptor();

// Each row pairs a record type with a name given as text, so the compiler cannot catch a misspelt
// one. Records that also travel as a reply get a second row under the name with Envelope added.
DICE_CROSS_CHECK_ROWS(
    RivalryConfig, Row::Of<RivalryBadgeDto>("RivalryBadgeDto"), Row::Of<RivalryBadgeManifest>("RivalryBadgeManifest"),
    Row::Of<Response<RivalryBadgeManifest>>("RivalryBadgeManifestEnvelope"),
    Row::Of<RivalryConfigDto>("RivalryConfigDto"), Row::Of<Response<RivalryConfigDto>>("RivalryConfigDtoEnvelope"),
    Row::Of<RivalryTrackConfigDto>("RivalryTrackConfigDto"),
    Row::Of<Response<RivalryTrackConfigDto>>("RivalryTrackConfigDtoEnvelope"));

// These events and request bodies are checked bare, without an envelope row.
DICE_CROSS_CHECK_ROWS(
    AlbumEvents, Row::Of<UnlockedCardEvent>("UnlockedCardEvent"), Row::Of<UnlockedAlbumEvent>("UnlockedAlbumEvent"),
    Row::Of<IncrementedUserPointsEvent>("IncrementedUserPointsEvent"),
    Row::Of<AggregateUnlockedCardEvent>("AggregateUnlockedCardEvent"), Row::Of<GrantCardRequest>("GrantCardRequest"),
    Row::Of<UnlockAlbumRequest>("UnlockAlbumRequest"), Row::Of<UserPointsRequest>("UserPointsRequest"));

// The turn reply is checked both alone and as the data of an envelope.
DICE_CROSS_CHECK_ROWS(BossTurn, Row::Of<BossChallengeTurnResponse>("BossChallengeTurnResponse"),
                      Row::Of<Response<BossChallengeTurnResponse>>("BossChallengeTurnResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
