#pragma once

#include "records/local/LocalRecords.h"
#include "records/model/TypeList.h"

namespace Zidavo::Client::LocalDtos {

using LocalRecordTypes = RecordModel::TypeList<LocalGameData, GameRollData, UserAttributes, XP, StatsBarDto>;

}  // namespace Zidavo::Client::LocalDtos
