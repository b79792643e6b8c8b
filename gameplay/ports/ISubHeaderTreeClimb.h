#pragma once
// The tree-climb event as the board's sub-header shows it: the event's lobby
// header image and the current tree's name. The tree-climb feature registers
// it; without it the sub-header shows neither.

#include <string>

#include "gameplay/ports/BoardScreenPorts.h"

namespace Zidavo::Client {

class ISubHeaderTreeClimb {
public:
    virtual ~ISubHeaderTreeClimb() = default;
    // None while the event has no header image.
    virtual SpritePtr LobbyHeaderImage() const = 0;
    virtual std::string CurrentTreeName() const = 0;
};

}  // namespace Zidavo::Client
