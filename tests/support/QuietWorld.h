#pragma once
// The world options and the frame stepping that most tests share: a world
// whose console keeps its lines without echoing them, driven by the fake clock.
// Header-only, so test executables that do not link test_support can use it.
#include "engine/World.h"

namespace DiceTests {

// Options of a fresh world with a quiet console (lines still reach the
// world's console, where tests read them, but not stderr).
inline Engine::WorldOptions QuietWorld() {
    Engine::WorldOptions options;
    options.echoConsole = false;
    return options;
}

// Steps `frames` frames of `dt` seconds each (60 frames a second by default).
inline void StepFrames(Engine::World& world, int frames = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
}

}  // namespace DiceTests
