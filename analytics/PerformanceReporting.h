#pragma once
// Install time, start-up timing and frame rate reported as analytics system
// events. Times are the engine's real time since start-up; time spent in the
// background is left out of the install and start-up timings. Components of
// the platform object's persistent object. Main thread only.
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/Component.h"

namespace Talvion {

class TPRemoteConfig;

// Where the reports go (the client installs the analytics service's calls).
struct PerformancePorts {
    std::function<void(float duration)> TrackInstallTime;
    std::function<void(const std::string& phase, float phaseTime, float totalTime, bool firstOpen)> TrackStartupTiming;
    // "sys.framerate", a game event; its rates and deviation stay 32-bit floats on the wire.
    std::function<void(const TrackArgs& parameters)> TrackFramerate;
    std::function<void(const std::string& line)> LogWarning;
    static PerformancePorts& Current();
};

class FPSRecorder : public Engine::Component {
    ENGINE_CLASS(FPSRecorder, Engine::Component)
public:
    void Init(float samplingPeriod);
    void Reset();
    // One frame's sample; Update() takes it from the engine's last frame time.
    void Sample(float frameTime, float now, const std::string& sceneName);
    void RecordAndReset(const std::string& sceneName);
    int Samples() const { return m_n; }
    float PeriodLength() const { return m_periodLength; }

protected:
    void OnFrame() override;

private:
    float m_periodLength = 60;
    int m_n = 0;
    float m_high = 0;
    float m_low = std::numeric_limits<float>::max();
    float m_oldM = 0, m_newM = 0, m_oldS = 0, m_newS = 0;
    float m_periodEnd = std::numeric_limits<float>::max();
};

class PerformanceReportingManager : public Engine::Component {
    ENGINE_CLASS(PerformanceReportingManager, Engine::Component)
public:
    static constexpr const char* INSTALL_TIME_KEY = "TP.Performance.InstallTime";

    virtual void Init(TPRemoteConfig* config);
    void StartInstallTimer(bool forceReset);
    void StopInstallTimer();
    void StartStartupTimer();
    void TrackStartupEvent(const std::string& label);
    void StopStartupTimer();
    FPSRecorder* Recorder() const { return fpsRecorder; }

protected:
    void OnAppPaused(bool paused) override;

private:
    float Now() const;
    void Warn(const std::string& line) const;
    void SendStartup(const std::string& phase, float phaseTime, float totalTime) const;

    std::optional<float> phaseTimeStopwatch, totalTimeStopwatch, installTimeStopwatch;
    float startupTimePaused = 0, phaseTimePaused = 0, installTimePaused = 0, pauseStartTime = 0;
    Engine::Ref<TPRemoteConfig> remoteConfig;  // the configuration last loaded
    FPSRecorder* fpsRecorder = nullptr;
    bool _isInstall = false;
};

}  // namespace Talvion
