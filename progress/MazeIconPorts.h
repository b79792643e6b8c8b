#pragma once
// What the awards screen reads of the maze, which a layer above owns (the
// maze service registers it): the maze coin's icon, for award cells whose
// reward is maze coins. Without it those cells show no reward icon.
#include <functional>

#include "engine/Value.h"

namespace Zidavo::Client {

class IProgressMazeIcon {
public:
    virtual ~IProgressMazeIcon() = default;
    // Loads the maze's shared art and answers once with the maze coin's icon
    // (none when the art cannot be loaded); the answer may come on a later
    // frame.
    virtual void GetMazePervasiveAssets(std::function<void(const Engine::Value& mazeCurrencyIcon)> answer) = 0;
};

}  // namespace Zidavo::Client
