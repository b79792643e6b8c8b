#pragma once
// Reports that the app is in use: while in the foreground it sends
// "sys.heartbeat" every configured interval (the first at once), and on the
// return from a pause no longer than the back-fill threshold it sends the
// heartbeats the pause missed, each stamped with the moment it stands for.
// A component of the platform object's persistent object; silent until the
// platform hands it the remote configuration. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Talvion {

class TPRemoteConfig;

class HeartbeatManager : public Engine::Component {
    ENGINE_CLASS(HeartbeatManager, Engine::Component)
public:
    // UTC now as seconds since 1970 (tests install a fake; empty: the system clock).
    static inline std::function<double()> UtcNowSeconds;
    static int64_t ToFileTimeUtc(double unixSeconds);
    // The back-fill context by what the ads library shows, in this order of precedence.
    static const char* BackfillContext(bool incentivizedShowing, bool interstitialShowing, bool offerWallShowing);

    // Called each time the remote configuration has been loaded; null is ignored.
    // A configuration with heartbeats off stops a running routine.
    virtual void Init(TPRemoteConfig* config);
    void StartHeartbeat();
    void StopHeartbeat();
    bool IsBeating() const { return heartbeatRoutine.has_value(); }
    void GenerateHeartbeatBackfill(double startUnixSeconds, int timeGapSeconds, const std::string& backfillContext);

    virtual void SendNormalHeartbeat();
    virtual void SendBackfillHeartbeat(int64_t fileTimeUtc, const std::string& backfillContext);

protected:
    void OnCreated() override;
    void OnAppPaused(bool paused) override;

private:
    static double Now();
    bool Enabled() const;
    Engine::Routine Heartbeat(float pulseSeconds);

    Engine::Ref<TPRemoteConfig> remoteConfig;
    std::optional<Engine::RoutineHandle> heartbeatRoutine;
    double pauseTime = 0;
};

}  // namespace Talvion
