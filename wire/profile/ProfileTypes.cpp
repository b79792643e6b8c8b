// The player's profile on the wire, beside the profile reply and update of
// the platform area: the picture upload and the envelope of the new picture,
// the picture event, the games-service identity, the remote settings with the
// help desk's data about the user (also the root of the device's settings
// file), the equipped vanity items' envelope, the older profile reply with
// the inventory, the demographic data and the vanity-equip body.
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/settings/SettingsRecords.h"
#include "records/user/UserRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterProfileTypes(KeyRegistry& registry) {
    AddRecord<GameCenterUpdateRequest>(registry, 282);
    AddRecord<HelpShiftUserMetadata>(registry, 283);
    AddRecord<ImageUpload>(registry, 284);
    AddRecord<SettingGetResponse>(registry, 287);
    AddRecord<Response<SettingGetResponse>>(registry, 288);
    AddRecord<DemographicInfo>(registry, 290);
    AddRecord<V3UserGetResponse>(registry, 293);
    AddRecord<Response<UserPicture>>(registry, 295);
    AddRecord<UserPictureUpdatedEvent>(registry, 296);
    AddRecord<Response<EquippedVanityItems>>(registry, 301);
    AddRecord<EquipVanityItemRequest>(registry, 302);
    AddRecord<Response<EquipVanityItemRequest>>(registry, 303);
}

}  // namespace Zidavo::Client::Wire
