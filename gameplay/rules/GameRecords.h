#pragma once
// The shared game records the gameplay code reads and writes, in one place.

#include "records/game/GameDto.h"
#include "records/game/GameEnums.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/RollCategoryExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::GameMode;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::LastRollDto;
using Duvevoze::Zidavo::Common::PlayerDto;
using Duvevoze::Zidavo::Common::RollCategory;
using Duvevoze::Zidavo::Common::RollCategoryExtensions;
using RecordModel::Ptr;

}  // namespace Zidavo::Client
