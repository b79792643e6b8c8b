// Scratchers, the redeem replies' prize-box envelope, the gacha claim and the
// gifting game against libprotobuf: one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h). The scratcher types and the
// gacha offers hold masked loot and are golden rows (ScratcherWireTest.cpp,
// GachaWireTest.cpp).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/wire/proto/gifting_check.pb.h"
#include "tests/wire/proto/scratcher_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using namespace Duvevoze::Zidavo::Common::Gacha;
using namespace Duvevoze::Zidavo::Common::GiftingGame;
using Duvevoze::Common::Response;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::ScratcherDto);
[[maybe_unused]] static const ::google::protobuf::Descriptor* const GiftingSchemaAnchor =
    dice::wirecheck::SuggestedGiftingGameUserDto::descriptor();

DICE_CROSS_CHECK_ROWS(
    Scratchers, Row::Of<LegacyScratcherCountResponse>("LegacyScratcherCountResponse"),
    Row::Of<Response<LegacyScratcherCountResponse>>("LegacyScratcherCountResponseEnvelope"),
    Row::Of<RedeemScratchersRequest>("RedeemScratchersRequest"), Row::Of<ScratcherDto>("ScratcherDto"),
    Row::Of<Response<ScratcherDto>>("ScratcherDtoEnvelope"), Row::Of<ScratcherObtainedEvent>("ScratcherObtainedEvent"),
    Row::Of<ScratchersResponse>("ScratchersResponse"),
    Row::Of<Response<ScratchersResponse>>("ScratchersResponseEnvelope"),
    Row::Of<Response<PrizeBoxDto>>("RedeemedPrizeBoxEnvelope"));

DICE_CROSS_CHECK_ROWS(Gacha, Row::Of<GachaClaimedResponse>("GachaClaimedResponse"),
                      Row::Of<Response<GachaClaimedResponse>>("GachaClaimedResponseEnvelope"));

DICE_CROSS_CHECK_ROWS(
    Gifting, Row::Of<GiftingGameAvailableEvent>("GiftingGameAvailableEvent"),
    Row::Of<SuggestedGiftingGameUserDto>("SuggestedGiftingGameUserDto"),
    Row::Of<SuggestedGiftingGameUsersResponse>("SuggestedGiftingGameUsersResponse"),
    Row::Of<Response<SuggestedGiftingGameUsersResponse>>("SuggestedGiftingGameUsersResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
