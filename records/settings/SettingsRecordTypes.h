#pragma once
// Every record of remote settings, help-desk data, property groups and the games-list request.

#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using SettingsRecordTypes = RecordModel::TypeList<
    HelpShiftUserMetadata, SettingGetResponse, PropertyGroupApiModel, GameListRequest, HistoryResponse,
    GameVersionDto>;

}  // namespace Duvevoze::Common
