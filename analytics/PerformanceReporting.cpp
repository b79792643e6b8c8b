/*
 * Gathers frame-rate statistics over sampling periods and measures install and start-up durations,
 * handing each result to a shared set of optional callbacks. Samples flow from OnFrame to Sample,
 * which closes a period through RecordAndReset. Each timer keeps its start time in an optional,
 * where empty means not running; a call made in the wrong state changes nothing and asks for a
 * warning. OnAppPaused adds background time to separate totals, which are subtracted when a timing
 * is reported.
 */
#include "analytics/PerformanceReporting.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/World.h"
#include "platform/NativeInfo.h"
#include "platform/talvion/TPRemoteConfig.h"

namespace Talvion {

// One shared, writable instance, built on first use. A callback left empty is skipped by the
// callers, so reports are dropped until it is set.
PerformancePorts& PerformancePorts::Current() {
    static PerformancePorts ports;
    return ports;
}

// ---- FPSRecorder ----

void FPSRecorder::Init(float samplingPeriod) {
    m_periodLength = samplingPeriod;
    Reset();
}

// Leaves m_periodLength alone, so it carries over to the next period. With m_low at the largest
// float the first sample becomes the low, and with m_periodEnd there no period can end before a
// sample has set it.
void FPSRecorder::Reset() {
    m_n = 0;
    m_high = 0;
    m_oldM = m_newM = m_oldS = m_newS = 0;
    m_low = std::numeric_limits<float>::max();
    m_periodEnd = std::numeric_limits<float>::max();
}

void FPSRecorder::OnFrame() {
    Engine::World& world = GetWorld();
    Sample(world.GetTime().DeltaTime(), static_cast<float>(world.GetTime().RealtimeSinceStartup()),
           world.ActiveScene().Name());
}

void FPSRecorder::Sample(float frameTime, float now, const std::string& sceneName) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(frameTime > 0)) return;
    const float fps = 1.0f / frameTime;
    const bool first = m_n == 0;
    ++m_n;
    if (fps > m_high) m_high = fps;
    if (fps < m_low) m_low = fps;
    if (first) {
        m_oldM = m_newM = fps;
        m_oldS = 0;
        // The period runs from its first sample, not from Reset, so an idle gap before it does not
        // count.
        m_periodEnd = now + m_periodLength;
    } else {
        // Welford's running mean and sum of squares: constant state, nothing stored per frame.
        const float d = fps - m_oldM;
        // Rates of 60 and then 30 give d = -30, a mean of 45 and a sum of squares of (30 - 45) *
        // -30 = 450, so the deviation is sqrt(450 / 1), about 21.2.
        m_newM = m_oldM + d / static_cast<float>(m_n);
        m_newS = m_oldS + (fps - m_newM) * d;
        m_oldM = m_newM;
        m_oldS = m_newS;
    }
    if (now > m_periodEnd) RecordAndReset(sceneName);
}

void FPSRecorder::RecordAndReset(const std::string& sceneName) {
    // One sample would make the divisor below zero samples minus one, that is 0.
    if (m_n < 2) return;  // the period goes on until a second sample
    const float deviation = std::sqrt(m_newS / static_cast<float>(m_n - 1));
    // Key, value ... as the analytics call takes them, so the floats stay 32-bit ones.
    const TrackArgs parameters{
        "scene",         sceneName,
        "fps_average",   m_newM,
        "fps_low",       m_low,
        "fps_high",      m_high,
        "fps_samples",   int32_t{m_n},
        "fps_stddev",    deviation,
        "battery_level", Zidavo::Client::NativeInfo::GetBatteryLevel(GetWorld()),
    };
    if (const auto& track = PerformancePorts::Current().TrackFramerate) track(parameters);
    Reset();
}

// ---- PerformanceReportingManager ----

float PerformanceReportingManager::Now() const { return static_cast<float>(GetWorld().GetTime().RealtimeSinceStartup()); }

void PerformanceReportingManager::Warn(const std::string& line) const {
    if (const auto& warn = PerformancePorts::Current().LogWarning) warn(line);
}

void PerformanceReportingManager::SendStartup(const std::string& phase, float phaseTime, float totalTime) const {
    if (const auto& track = PerformancePorts::Current().TrackStartupTiming) track(phase, phaseTime, totalTime, _isInstall);
}

void PerformanceReportingManager::Init(TPRemoteConfig* config) {
    remoteConfig = config;
    if (!config || !config->performanceFPSReportingEnabled) return;
    fpsRecorder = GetGameObject().GetComponent<FPSRecorder>();
    if (!fpsRecorder) fpsRecorder = &GetGameObject().AddComponent<FPSRecorder>();
    fpsRecorder->Init(config->performanceFPSReportingInterval);
}

void PerformanceReportingManager::StartInstallTimer(bool forceReset) {
    if (installTimeStopwatch) {
        Warn("The Install Timer is already running.  Please call StopInstallTimer() before calling StartInstallTimer().");
        return;
    }
    // StopInstallTimer writes this key, so an install whose timer was never stopped can still be
    // timed again.
    if (!forceReset && GetWorld().GetPrefs().HasKey(INSTALL_TIME_KEY)) {
        Warn("The Install time has already been recorded.  Please run StartInstallTimer(true) if you need to record a "
             "new install time.");
        return;
    }
    installTimePaused = 0;
    installTimeStopwatch = Now();
    _isInstall = true;
}

void PerformanceReportingManager::StopInstallTimer() {
    if (!installTimeStopwatch) {
        Warn("The Install Timer is not running, please call StartInstallTimer() before calling StopInstallTimer().");
        return;
    }
    // Started at 10, stopped at 70 with 15 in the background: 45 is reported.
    if (const auto& track = PerformancePorts::Current().TrackInstallTime)
        track(Now() - *installTimeStopwatch - installTimePaused);
    GetWorld().GetPrefs().SetInt(INSTALL_TIME_KEY, 1);
    installTimeStopwatch.reset();
    installTimePaused = 0;
}

void PerformanceReportingManager::StartStartupTimer() {
    if (phaseTimeStopwatch || totalTimeStopwatch) {
        Warn("The Startup Timer is already running.  Please call StopStartupTimer() before calling StartStartupTimer().");
        return;
    }
    phaseTimeStopwatch = totalTimeStopwatch = Now();
    startupTimePaused = phaseTimePaused = 0;
    SendStartup("START", 0, 0);
}

// Restarts the phase but not the total. Started at 5, events at 8 and 12 report phases of 3 and 4
// and totals of 3 and 7.
void PerformanceReportingManager::TrackStartupEvent(const std::string& label) {
    if (!phaseTimeStopwatch || !totalTimeStopwatch) {
        Warn("The Startup Timer is not running.  Please call StartStartupTimer() before calling TrackStartupEvent().");
        return;
    }
    const float now = Now();
    SendStartup(label, now - *phaseTimeStopwatch - phaseTimePaused, now - *totalTimeStopwatch - startupTimePaused);
    phaseTimePaused = 0;
    phaseTimeStopwatch = now;
}

void PerformanceReportingManager::StopStartupTimer() {
    if (!phaseTimeStopwatch || !totalTimeStopwatch) {
        Warn("The Startup Timer is not running.  Please call StartStartupTimer() before calling StopStartupTimer().");
        return;
    }
    const float now = Now();
    SendStartup("END", now - *phaseTimeStopwatch - phaseTimePaused, now - *totalTimeStopwatch - startupTimePaused);
    phaseTimeStopwatch.reset();
    totalTimeStopwatch.reset();
    startupTimePaused = phaseTimePaused = 0;
}

void PerformanceReportingManager::OnAppPaused(bool paused) {
    const float now = Now();
    if (paused) {
        pauseStartTime = now;
        return;
    }
    // Added to all three totals whether or not a timer runs; starting a timer zeroes its own, so
    // earlier pauses do not count.
    const float away = now - pauseStartTime;
    startupTimePaused += away;
    installTimePaused += away;
    phaseTimePaused += away;
}

}  // namespace Talvion
