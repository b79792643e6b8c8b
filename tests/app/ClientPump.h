#pragma once
// Helpers of the assembled client's tests that talk to a loopback server:
// frames stepped in real time (the server answers on its own thread) and a
// look through the console.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/World.h"

namespace DiceTests {

// Steps frames until `done`, for at most `seconds` of real time.
inline bool PumpInRealTime(Engine::World& world, const std::function<bool()>& done, int seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whether any console line (any channel) holds `text`.
inline bool ConsoleHolds(Engine::World& world, const std::string& text) {
    for (const auto& line : world.GetConsole().Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace DiceTests
