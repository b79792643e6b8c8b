#pragma once

#include "records/local/ClientTournamentDto.h"
#include "records/local/DiskCacheRecords.h"
#include "records/local/GameNudgeStatus.h"
#include "records/local/LocalRecords.h"
#include "records/model/TypeList.h"

namespace Zidavo::Client::LocalDtos {

using LocalRecordTypes = RecordModel::TypeList<LocalGameData, GameRollData, UserAttributes, XP, TestDto, StatsBarDto,
                                               DiskLRUCacheEntry, DiskLRUCacheCollection,
                                               ::Zidavo::Client::GameNudgeStatus, ::ClientTournamentDto>;

}  // namespace Zidavo::Client::LocalDtos
