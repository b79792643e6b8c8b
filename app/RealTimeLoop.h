#pragma once
// Steps the world in real time at the application's target frame rate (60
// when unset) until `stop` answers true or the world asks to quit. Returns
// the frames stepped. A long stall (debugger, suspended process) counts as a
// quarter second, not a jump; a loop that falls behind does not catch up.
#include <functional>

namespace Engine {
class World;
}

namespace Zidavo::Client {

long long StepInRealTime(Engine::World& world, const std::function<bool()>& stop);

}  // namespace Zidavo::Client
