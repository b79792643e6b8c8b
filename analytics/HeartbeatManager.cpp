/*
 * Sends a heartbeat at a steady interval through one routine, and fills in the beats missed during
 * a short pause. Init stores the configuration and starts or stops the routine; pausing stops it
 * and notes the time, and resuming sends the back-fill before starting it again. The stored
 * routine handle is what tells whether beats are running, so it is cleared at each stop. Beats go
 * out through the platform's calls, and are dropped when there is no platform or it has none.
 */
#include "analytics/HeartbeatManager.h"

#include <chrono>
#include <cmath>

#include "analytics/PlatformCalls.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

int64_t HeartbeatManager::ToFileTimeUtc(double unixSeconds) {
    constexpr int64_t FileTimeOfUnixEpoch = 116444736000000000;  // 100 ns ticks from 1601-01-01 to 1970-01-01
    // One second is 10,000,000 ticks, so 1.5 seconds after 1970 gives 116444736015000000. Rounding
    // keeps a fraction that a double holds slightly low from losing a tick.
    return FileTimeOfUnixEpoch + static_cast<int64_t>(std::llround(unixSeconds * 1e7));
}

const char* HeartbeatManager::BackfillContext(bool incentivizedShowing, bool interstitialShowing,
                                              bool offerWallShowing) {
    if (incentivizedShowing) return "backfill_incentivized";
    if (interstitialShowing) return "backfill_interstitial";
    if (offerWallShowing) return "backfill_offerwall";
    return "backfill_generic";
}

double HeartbeatManager::Now() {
    if (UtcNowSeconds) return UtcNowSeconds();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void HeartbeatManager::OnCreated() {
    Component::OnCreated();
    // Gives a resume that comes before any pause a real starting time; from 0 the gap would span
    // the decades since 1970.
    pauseTime = Now();
}

bool HeartbeatManager::Enabled() const { return remoteConfig && remoteConfig->heartbeatPulseEnabled; }

void HeartbeatManager::Init(TPRemoteConfig* config) {
    if (!config) return;
    remoteConfig = config;
    // A later configuration that turns heartbeats off must silence them [dc:heartbeat-off-stops].
    if (!config->heartbeatPulseEnabled) {
        if (heartbeatRoutine) StopRoutine(*heartbeatRoutine);
        heartbeatRoutine.reset();
        return;
    }
    StartHeartbeat();
}

void HeartbeatManager::StartHeartbeat() {
    // A held handle means a routine is already running, so repeated calls never double the beats.
    if (!Enabled() || heartbeatRoutine) return;
    // The interval is copied into the routine, so a changed one takes effect at the next start
    // after a stop, such as a pause and resume.
    heartbeatRoutine = StartRoutine(Heartbeat(remoteConfig->heartbeatPulseInterval));
}

void HeartbeatManager::StopHeartbeat() {
    if (!remoteConfig || !heartbeatRoutine) return;
    StopRoutine(*heartbeatRoutine);
    heartbeatRoutine.reset();
}

Engine::Routine HeartbeatManager::Heartbeat(float pulseSeconds) {
    for (;;) {
        SendNormalHeartbeat();
        co_await Engine::WaitSeconds(pulseSeconds);
    }
}

void HeartbeatManager::OnAppPaused(bool paused) {
    if (!Enabled()) return;
    if (paused) {
        StopHeartbeat();
        pauseTime = Now();
        return;
    }
    const double gap = Now() - pauseTime;
    // A longer gap counts as time away and gets no back-fill; beats still restart below.
    if (gap <= remoteConfig->heartbeatBackfillThreshold) {
        const TalvionAds::AdsManager* ads = TalvionPlatform::Existing() ? TalvionPlatform::Existing()->AdsManager() : nullptr;
        const char* context = ads ? BackfillContext(ads->IsIncentivizedShowing(), ads->IsInterstitialShowing(),
                                                    ads->IsOfferWallShowing())
                                  : BackfillContext(false, false, false);
        GenerateHeartbeatBackfill(pauseTime, static_cast<int>(gap), context);
    }
    StartHeartbeat();
}

// Sends one beat for each whole interval in the gap, the first stamped with the start itself. A
// gap of 100 seconds at an interval of 30 gives 3 beats, at 0, 30 and 60 seconds after the start.
void HeartbeatManager::GenerateHeartbeatBackfill(double startUnixSeconds, int timeGapSeconds,
                                                 const std::string& backfillContext) {
    const float interval = remoteConfig ? remoteConfig->heartbeatPulseInterval : 0.0f;
    if (interval <= 0.0f) return;  // no interval, no beats to stand in for
    const int step = static_cast<int>(interval);
    const int count = static_cast<int>(static_cast<float>(timeGapSeconds) / interval);
    for (int i = 0; i < count; ++i) SendBackfillHeartbeat(ToFileTimeUtc(startUnixSeconds + double(i) * step), backfillContext);
}

void HeartbeatManager::SendNormalHeartbeat() {
    TalvionPlatform* platform = TalvionPlatform::Existing();
    if (PlatformCalls* calls = platform ? PlatformCalls::Of(*platform) : nullptr) calls->TrackHeartbeat(TrackArgs{});
}

void HeartbeatManager::SendBackfillHeartbeat(int64_t fileTimeUtc, const std::string& backfillContext) {
    TalvionPlatform* platform = TalvionPlatform::Existing();
    // The arguments alternate names and values; time_override carries the moment the beat stands
    // for, as it is sent only after the pause.
    if (PlatformCalls* calls = platform ? PlatformCalls::Of(*platform) : nullptr)
        calls->TrackHeartbeat(TrackArgs{"time_override", fileTimeUtc, "heartbeat_context", backfillContext});
}

}  // namespace Talvion
