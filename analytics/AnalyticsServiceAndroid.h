#pragma once
// The analytics service as the client creates it: a component on the
// platform object's persistent object, with the service core's ports filled
// from the engine (the platform worker, the frame clock, the device's
// reachability, the web facility) and the batches kept in the persistent
// data folder.

#include <memory>
#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace Talvion {

class AnalyticsServiceAndroid : public Engine::Component {
    ENGINE_CLASS(AnalyticsServiceAndroid, Engine::Component)
public:
    static constexpr int flushPeriodSeconds = 120;
    static constexpr float CollectorInactivityTimeoutSeconds = 40.0f;
    static constexpr double connectivityPollSeconds = 10;

    // Set before Instantiate (the platform object's configuration).
    static inline std::string ApiKey;
    static inline AnalyticsBuildType BuildType = AnalyticsBuildType::Debug;
    // The event collector's host after the key's label ("{ApiKey}.{host}"); empty posts nothing.
    static inline std::string EventCollectorHost;

    static AnalyticsServiceAndroid& Instantiate(Engine::GameObject& host);
    static AnalyticsServiceAndroid* Instance();
    static void ResetForTests();

    AnalyticsService& Service() { return *_service; }
    std::string EventUrl() const;

protected:
    void OnCreated() override;
    void OnAppPaused(bool paused) override;

private:
    Engine::Routine StartUp();
    Engine::Routine WatchConnectivity();
    Engine::Routine Later(double seconds, std::function<void()> fn);
    Engine::Routine PostBatch(std::vector<uint8_t> body, std::map<std::string, std::string> headers,
                              std::function<void(const PostReply&)> done);

    std::unique_ptr<AnalyticsService> _service;
};

}  // namespace Talvion
