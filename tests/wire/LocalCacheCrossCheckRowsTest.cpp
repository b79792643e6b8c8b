// The device's own cache records against libprotobuf: one row per record of
// the generic cross-check (tests/wire/CrossCheckDriver.h): the texture disk
// cache's manifest, a user's XP, the developer tests' record, the user
// attributes and a cached tournament, written flat over its base.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/local/ClientTournamentDto.h"
#include "records/local/DiskCacheRecords.h"
#include "records/local/LocalRecords.h"
#include "tests/wire/proto/local_cache_check.pb.h"

namespace WireCheck {

using namespace Zidavo::Client::LocalDtos;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::DiskLRUCacheCollection);

DICE_CROSS_CHECK_ROWS(LocalCache, Row::Of<DiskLRUCacheEntry>("DiskLRUCacheEntry"),
                      Row::Of<DiskLRUCacheCollection>("DiskLRUCacheCollection"), Row::Of<XP>("XP"),
                      Row::Of<TestDto>("TestDto"), Row::Of<UserAttributes>("UserAttributes"),
                      Row::Of<::ClientTournamentDto>("ClientTournamentDto"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
