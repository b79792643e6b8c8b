#pragma once
// When an opponent may be nudged: a day after the last nudge of the game and
// a day after the opponent's last move, both on the server's clock. A game
// without a last-move date cannot be nudged (nothing says the opponent has
// been waited for).
#include <optional>

#include "core/values/DateTime.h"

namespace Zidavo::Client {

struct NudgeTime {
    static constexpr double WaitDays = 1.0;

    static bool HasElapsed(const std::optional<Duvevoze::Common::DateTime>& lastMoveDate,
                           const std::optional<Duvevoze::Common::DateTime>& lastNudgedTime,
                           Duvevoze::Common::DateTime now) {
        if (lastNudgedTime && (now - *lastNudgedTime).TotalDays() < WaitDays) return false;
        return lastMoveDate && (now - *lastMoveDate).TotalDays() >= WaitDays;
    }
};

}  // namespace Zidavo::Client
