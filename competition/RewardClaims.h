#pragma once
// The reward inbox's claim as the competition cells use it (an unclaimed
// tournament or fast-play prize): the event manager, a layer above, owns the
// inbox; the app registers it under this port. Without it a reward cell sends
// nothing.
#include <functional>
#include <string>

namespace Zidavo::Client {

class IRewardClaims {
public:
    virtual ~IRewardClaims() = default;
    // Claims the reward; `onDone(claimed)` runs exactly once, on the main
    // thread, false when the claim was refused or could not be sent.
    virtual void ClaimReward(const std::string& rewardId, std::function<void(bool claimed)> onDone) = 0;
};

}  // namespace Zidavo::Client
