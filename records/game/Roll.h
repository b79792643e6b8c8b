#pragma once

#include <cstdint>

#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// One die of one roll.
struct Roll : RecordOf<Roll> {
    int32_t Die = 0;     // the face, 1 to 6
    bool Kept = false;   // held, not rolled again

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Die, 1),
            DICE_FIELD(Kept, 2),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
