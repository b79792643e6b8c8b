#pragma once
// Frame time. Only World::Step moves it, so tests drive time exactly:
//   world.Step(0.5f);   // Time() += 0.5 * TimeScale(), UnscaledTime() += 0.5
// Times are in seconds since the world started.
#include <cstdint>

namespace Engine {

class Clock {
public:
    // Game time: follows the time scale.
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    // Real time: ignores the time scale.
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Real seconds since start, also between frames (equals UnscaledTime here:
    // the only clock is the frame step).
    double RealtimeSinceStartup() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    // Negative values are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames started so far (1 during the first Step).
    std::int64_t FrameCount() const { return frameCount_; }

    // Engine: start of a frame of `dt` real seconds.
    void Advance(float dt) {
        if (dt < 0.0f) dt = 0.0f;
        ++frameCount_;
        unscaledDeltaTime_ = dt;
        deltaTime_ = dt * timeScale_;
        unscaledTime_ += dt;
        time_ += static_cast<double>(dt) * timeScale_;
    }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
};

}  // namespace Engine
