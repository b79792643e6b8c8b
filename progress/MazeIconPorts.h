#pragma once
// What the awards screen reads of the maze, which a layer above owns (the
// maze service registers it): the maze coin's icon, for award cells whose
// reward is maze coins. Without it those cells show no reward icon.
#include "engine/Value.h"

namespace Zidavo::Client {

class IProgressMazeIcon {
public:
    virtual ~IProgressMazeIcon() = default;
    // The icon once the maze's shared art has arrived; none before.
    virtual Engine::Value MazeCurrencyIcon() const = 0;
};

}  // namespace Zidavo::Client
