#pragma once
// The value-object enumerations and the platform enumerations.

#include "records/platform/DeviceEnums.h"
#include "records/platform/EventCategory.h"
#include "records/platform/AppDataId.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using PlatformRecordTypes = RecordModel::TypeList<
    LedgerEntryType, LedgerEntryTypeDto, ReferenceType, RewardInboxItemTypeV2, DuvevozeEventCategory,
    ::Duvevoze::Client::Services::AppDataId>;

using PlatformEnumTypes = RecordModel::TypeList<
    ReferenceAction, RewardInboxItemType, EventCategory, HttpMethod, Platform, BuildType, PlatformStore,
    FormFactor, FidelityType>;

}  // namespace Duvevoze::Common
