// The value-object enumerations on the wire: the ledger entry type (its three
// values), the event category and the reward-inbox item type (their internal
// value alone). Each is a nested message whose read always makes a new
// instance (RecordCodec.h, ReadsAsNewInstance): a named instance is shared by
// every record that holds it and is never filled from a message.
#include "records/platform/EventCategory.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/RewardInboxItemType.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterValueObjectTypes(KeyRegistry& registry) {
    AddRecord<LedgerEntryType>(registry, 120);
    AddRecord<DuvevozeEventCategory>(registry, 160);
    AddRecord<RewardInboxItemTypeV2>(registry, 192);
}

}  // namespace Zidavo::Client::Wire
