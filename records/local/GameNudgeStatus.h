#pragma once
// When the player last nudged the opponent of one game; the games store keeps
// one per nudged game in "GameNudgeStatuses-v1.dat".
#include "records/model/Model.h"

namespace Zidavo::Client {

struct GameNudgeStatus : RecordModel::RecordOf<GameNudgeStatus> {
    RecordModel::Text GameId;
    RecordModel::DateTime LastNudgedTime;  // UTC, the device's clock

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(GameId, 1), DICE_FIELD(LastNudgedTime, 2)}; }
};

}  // namespace Zidavo::Client
