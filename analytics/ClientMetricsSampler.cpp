/*
 * Measures frame rates in windows of WindowSeconds and reports each sampled window as one
 * analytics event and one log line. Frame takes each frame's duration; the call that fills the
 * window closes it and, if sampling, runs Finish. Unsampled windows run their full length too, so
 * the service is asked once per window.
 */
#include "analytics/ClientMetricsSampler.h"

#include <cmath>
#include <cstdio>

#include "analytics/AnalyticsService.h"
#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace {

// A number with group separators and `decimals` digits after the point,
// halves rounded away from zero.
std::string Grouped(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    char buffer[64];
    // Rounded first because printf takes exact ties to even: 2.5 with no decimals gives "3" here,
    // not "2".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::round(std::fabs(value) * scale) / scale);
    std::string text = buffer;
    const size_t point = text.find('.');
    // Works leftwards from the point: 1234567 gets commas at 4 and then 1, giving "1,234,567".
    // Stopping at 0 keeps "123" free of a leading comma.
    for (int at = static_cast<int>(point == std::string::npos ? text.size() : point) - 3; at > 0; at -= 3)
        text.insert(static_cast<size_t>(at), ",");
    // A value that rounds to zero loses its sign: -0.04 with one decimal is "0.0".
    const bool negative = value < 0 && text.find_first_not_of("0.,") != std::string::npos;
    return negative ? "-" + text : text;
}

}  // namespace

ClientMetricsSampler::ClientMetricsSampler(AnalyticsService& service, std::function<Scene()> activeScene)
    : _service(service), _activeScene(std::move(activeScene)) {
    _fpsSamples.reserve(2400);
}

std::string ClientMetricsSampler::SummaryLine(float average, float minimum, float maximum, float deviation) {
    const double cv = average != 0 ? static_cast<double>(deviation) / average * 100.0 : 0.0;
    return "FPS: Avg " + Grouped(average, 0) + ", Min " + Grouped(minimum, 0) + ", Max " + Grouped(maximum, 0) +
           ", StdDev " + Grouped(deviation, 1) + ", CV " + Grouped(cv, 1) + "%";
}

void ClientMetricsSampler::Frame(float deltaSeconds) {
    if (!_inWindow) {
        // A window starts: the draw decides whether it collects; its first
        // frame counts either way.
        _inWindow = true;
        _elapsed = 0;
        _sampling = _service.ShouldTrackEvent("sys.client_metrics");
        if (_sampling) {
            _min = std::numeric_limits<float>::max();
            _max = 0;
            _sum = 0;
            _fpsSamples.clear();
        }
    }
    _elapsed += deltaSeconds;
    // A zero duration has no rate, but the window's time still advances.
    if (_sampling && deltaSeconds > 0) {
        const float fps = 1.0f / deltaSeconds;
        _fpsSamples.push_back(fps);
        if (fps < _min) _min = fps;
        if (fps > _max) _max = fps;
        _sum += fps;
    }
    if (_elapsed < WindowSeconds) return;
    _inWindow = false;
    if (_sampling) Finish();
}

void ClientMetricsSampler::Finish() {
    // Without samples the divisions below would be by zero.
    if (_fpsSamples.empty()) return;
    // The mean of per-frame rates, not frames over time: frames of 0.01 and 0.03 seconds give
    // about 66.7, not 50.
    const float average = _sum / static_cast<float>(_fpsSamples.size());
    double squares = 0;
    for (float fps : _fpsSamples) squares += (fps - average) * (fps - average);
    const float deviation = static_cast<float>(std::sqrt(squares / static_cast<double>(_fpsSamples.size())));
    const Scene scene = _activeScene ? _activeScene() : Scene{};
    _service.TrackEvent(AnalyticsEventType::Game, std::string("sys.client_metrics"), AnalyticsEventPriority::Low,
                        TrackArgs{"min_fps", _min, "max_fps", _max, "avg_fps", average, "standard_deviation", deviation,
                                  "scene", scene.Name, "time_in_scene", scene.TimeInScene});
    TPLogger::Log(SummaryLine(average, _min, _max, deviation));
}

}  // namespace Talvion
