#pragma once

#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/model/TypeList.h"

namespace RecordModel {

// The client game state and the stored forms of the turn in progress.
using GameStateRecordTypes =
    TypeList<Duvevoze::Zidavo::Common::ClientGameState, Zidavo::Client::LocalDtos::DieDto,
             Zidavo::Client::LocalDtos::RollDataDto, Zidavo::Client::LocalDtos::TurnDataDto,
             Zidavo::Client::LocalDtos::GameTurnDto>;

}  // namespace RecordModel
