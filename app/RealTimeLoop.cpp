/*
 * Paces the world's steps against a steady clock, which changes to the system time do not disturb.
 */
#include "app/RealTimeLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/World.h"

namespace Zidavo::Client {

long long StepInRealTime(Engine::World& world, const std::function<bool()>& stop) {
    using Clock = std::chrono::steady_clock;
    long long frame = 0;
    auto last = Clock::now();
    auto next = last;
    while (!stop() && !world.QuitRequested()) {
        // Read anew each turn, so a changed target rate applies from the next frame.
        const int fps = world.GetApplication().TargetFrameRate() > 0 ? world.GetApplication().TargetFrameRate() : 60;
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        world.Step(dt);
        ++frame;
        // Counted from the previous deadline, not from now, so small oversleeps do not add up. A
        // deadline already past moves up to now, or the loop would run a burst of steps without
        // sleeping.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
    return frame;
}

}  // namespace Zidavo::Client
