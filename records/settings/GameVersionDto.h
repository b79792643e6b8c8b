#pragma once
// A game that the client already holds, with the version of its summary; the
// games-list request sends one per known online game. Declared with the
// records because the games-list request holds it.

#include <cstdint>

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

struct GameVersionDto : RecordOf<GameVersionDto> {
    Text GameId;
    uint64_t Version = 0;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(GameId, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

}  // namespace Duvevoze::Common
