#pragma once
// What the awards screen's header and the stats page's XP panel wait for
// before they show the player's level: the vanity items loaded (the frame and
// the level badge come from them), then the awards manager holding the
// player's standing.
#include <functional>

#include "engine/Routine.h"

namespace Zidavo::Client {

// Ends once both are in, or as soon as `alive` answers false (the waiting
// view gone): its caller tests `alive` again before it goes on.
Engine::Routine WaitForPlayerStanding(std::function<bool()> alive);

}  // namespace Zidavo::Client
