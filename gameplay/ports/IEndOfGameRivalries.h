#pragma once
// What the end-of-game overlay asks of the rivalries (a layer above it):
// whether the opponent is a cached rival, and the name of the rivalry track's
// template once the rivalry assets are in. Registered by the app while the
// client has rivalries; without one the overlay shows no rivalry.
#include <optional>
#include <string>

namespace Zidavo::Client {

class IEndOfGameRivalries {
public:
    virtual ~IEndOfGameRivalries() = default;
    // The user id in decimal, as the rivalries' cache keys it.
    virtual bool HasRivalry(const std::string& userId) const = 0;
    virtual std::optional<std::string> RivalryTrackTemplate() const = 0;
};

}  // namespace Zidavo::Client
