// Buffs against libprotobuf: one row per record and envelope of the generic
// cross-check (tests/wire/CrossCheckDriver.h). The map key rules, the
// optional duration and expiry and the ledger entry type's fresh instance
// are golden rows (BuffWireTest.cpp).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "tests/wire/proto/buffs_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Buffs;
using RecordModel::ListOf;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::BuffsManifest);

DICE_CROSS_CHECK_ROWS(Buffs, Row::Of<BuffDto>("BuffDto"), Row::Of<BuffsManifest>("BuffsManifest"),
                      Row::Of<UserBuffDto>("UserBuffDto"), Row::Of<UserBuffResponse>("UserBuffResponse"),
                      Row::Of<Response<BuffDto>>("BuffDtoEnvelope"),
                      Row::Of<Response<BuffsManifest>>("BuffsManifestEnvelope"),
                      Row::Of<Response<ListOf<Ptr<UserBuffDto>>>>("UserBuffListEnvelope"),
                      Row::Of<Response<UserBuffDto>>("UserBuffDtoEnvelope"),
                      Row::Of<Response<UserBuffResponse>>("UserBuffResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
