#pragma once
// Whether a player is around, carried inside the user and player summaries.

#include <cstdint>
#include <optional>

#include "records/model/Model.h"

namespace Duvevoze::Common::Presence {
using namespace RecordModel::Aliases;

// A player's presence. While the feature "presence" is on, Yellow and Green
// each show their own marker next to the player's name; Unknown and None show
// none.
DICE_ENUM(PresenceStatus, int32_t, (Unknown, 0), (None, 1), (Yellow, 2), (Green, 3))

struct PresenceDto : RecordOf<PresenceDto> {
    // When the player was last active.
    std::optional<DateTime> LastActivity;
    // The player's presence.
    PresenceStatus Status{};

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(LastActivity, 1),
            DICE_FIELD(Status, 2),
        };
    }
};

// The marker to show next to a player's name: the status itself for Yellow and
// Green, nothing for any other status or an absent presence (the caller tests
// the "presence" feature first).
inline std::optional<PresenceStatus> PresenceMarker(const Ptr<PresenceDto>& presence) {
    if (!presence) return std::nullopt;
    if (presence->Status == PresenceStatus::Yellow || presence->Status == PresenceStatus::Green)
        return presence->Status;
    return std::nullopt;
}

}  // namespace Duvevoze::Common::Presence
