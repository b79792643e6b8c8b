#pragma once
// `dice-client online`: the client woken against a game server and driven by
// lines typed in the terminal (OnlineTerminal.h), while the frame loop keeps
// running. A reader thread reads the lines and hands each to the main thread
// (World::PostToMainThread); commands run there, between frames. The areas
// the terminal has are the assembly's (OnlineCommandAreas.cpp).
#include <functional>
#include <ostream>

namespace Engine {
class World;
}

namespace Zidavo::Client {

// Wakes the client, signs in, and runs the terminal on `inputFd` until
// "quit", the end of input or `stop`. Returns the exit status.
int RunOnlineSession(Engine::World& world, int inputFd, std::ostream& out, std::function<bool()> stop);

}  // namespace Zidavo::Client
