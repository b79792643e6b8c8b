// The texture disk cache's manifest records against libprotobuf: one row per
// record of the generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/local/DiskCacheRecords.h"
#include "tests/wire/proto/local_cache_check.pb.h"

namespace WireCheck {

using namespace Zidavo::Client::LocalDtos;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::DiskLRUCacheCollection);

DICE_CROSS_CHECK_ROWS(LocalCache, Row::Of<DiskLRUCacheEntry>("DiskLRUCacheEntry"),
                      Row::Of<DiskLRUCacheCollection>("DiskLRUCacheCollection"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
