#pragma once
// What the stats pages read of wagering, which a layer above owns: whether
// wagering is on for the player (the header's wagering stats cell shows only
// then). The wagering manager registers it while it lives; without it
// wagering reads off.
namespace Zidavo::Client {

class IProgressWagering {
public:
    virtual ~IProgressWagering() = default;
    virtual bool IsWageringEnabled() const = 0;
};

}  // namespace Zidavo::Client
