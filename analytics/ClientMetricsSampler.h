#pragma once
// The frame-rate sampler of a sampled device: fed one frame duration at a
// time, it spends 20 s windows either skipping (when the window's draw says
// no) or collecting frames per second, and ends each collecting window with
// one "sys.client_metrics" event and one log line.
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Talvion {

class AnalyticsService;

class ClientMetricsSampler {
public:
    static constexpr float WindowSeconds = 20.0f;

    struct Scene {
        std::string Name;
        float TimeInScene = 0;  // seconds since it was loaded
    };

    ClientMetricsSampler(AnalyticsService& service, std::function<Scene()> activeScene);

    // One frame of the engine's clock.
    void Frame(float deltaSeconds);

    const std::vector<float>& Samples() const { return _fpsSamples; }
    // "FPS: Avg 60, Min 30, Max 61, StdDev 1.5, CV 2.5%"
    static std::string SummaryLine(float average, float minimum, float maximum, float deviation);

private:
    void Finish();

    AnalyticsService& _service;
    std::function<Scene()> _activeScene;
    bool _inWindow = false;
    bool _sampling = false;
    float _elapsed = 0;
    float _min = std::numeric_limits<float>::max(), _max = 0, _sum = 0;
    std::vector<float> _fpsSamples;
};

}  // namespace Talvion
