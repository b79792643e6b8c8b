// Sit-and-go (fast play) on the wire: the tiers on offer with their fixed data
// and rank rewards (also the root of the device's "FastPlay-v2.dat"), the
// user's entries in rooms with their status, score and rewards, the room, the
// two reply envelopes and the entry status as a root value.
#include "records/competition/SitAndGoRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterSitAndGoTypes(KeyRegistry& registry) {
    AddRecord<SitAndGoListModel>(registry, 199);
    AddRecord<Response<SitAndGoListModel>>(registry, 200);
    AddRecord<SitAndGoPlayerEntriesModel>(registry, 201);
    AddRecord<Response<SitAndGoPlayerEntriesModel>>(registry, 202);
    AddRecord<SitAndGoPlayerModel>(registry, 203);
    AddRecord<SitAndGoRankReward>(registry, 204);
    AddRecord<SitAndGoReward>(registry, 205);
    AddRecord<SitAndGoRoom>(registry, 206);
    AddEnum<SitAndGoStatus>(registry, 207);
    AddRecord<SitAndGoTierMetadataModel>(registry, 208);
    AddRecord<SitAndGoTierModel>(registry, 209);
}

}  // namespace Zidavo::Client::Wire
