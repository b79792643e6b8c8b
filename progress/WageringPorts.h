#pragma once
// What the stats pages read of wagering, which a layer above owns: whether
// wagering is on for the player (the header's wagering stats cell shows only
// then), and the entry to its lobby. The wagering manager registers it while it lives; without it
// wagering reads off.
#include <cstdint>
#include <optional>

namespace Zidavo::Client {

class IProgressWagering {
public:
    virtual ~IProgressWagering() = default;
    virtual bool IsWageringEnabled() const = 0;
    // The player enters the wagering lobby from the stats pages.
    virtual void OnWageringLobbyOpen() = 0;
    // The level the first wagering tier asks of an opponent; none without tiers.
    virtual std::optional<int32_t> FirstTierRequiredLevel() const = 0;
};

}  // namespace Zidavo::Client
