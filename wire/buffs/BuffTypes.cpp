// Buffs on the wire: a buff's description, the manifest of every buff with
// its map entry, the buffs a user holds with their ledger entry type and
// expiry, the grant reply, and their five envelopes.
#include "records/envelope/Response.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::Modules::Buffs;

void RegisterBuffTypes(KeyRegistry& registry) {
    AddRecord<BuffDto>(registry, 388);
    AddRecord<Response<BuffDto>>(registry, 389);
    AddRecord<BuffsManifest>(registry, 390);
    AddRecord<Response<BuffsManifest>>(registry, 391);
    AddRecord<UserBuffDto>(registry, 392);
    AddRecord<Response<ListOf<Ptr<UserBuffDto>>>>(registry, 393);
    AddRecord<Response<UserBuffDto>>(registry, 394);
    AddRecord<UserBuffResponse>(registry, 395);
    AddRecord<Response<UserBuffResponse>>(registry, 396);
    AddPair<std::string, Ptr<BuffDto>>(registry, 741);
}

}  // namespace Zidavo::Client::Wire
