#pragma once
// The analytics service as the client creates it: a component on the
// platform object's persistent object, with the service core's ports filled
// from the engine (the platform worker, the frame clock, the device's
// reachability, the web facility) and the batches kept in the persistent
// data folder.

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "analytics/AnalyticsService.h"
#include "analytics/ClientMetricsSampler.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TalvionPlatform.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace Talvion {

// The one variant this client builds: the flush period, repository and
// registration additions of the other platforms' variants have no place in
// it [dc:analytics-android-variant-only].
class AnalyticsServiceAndroid : public Engine::Component {
    ENGINE_CLASS(AnalyticsServiceAndroid, Engine::Component)
public:
    static constexpr int flushPeriodSeconds = 120;
    static constexpr float CollectorInactivityTimeoutSeconds = 40.0f;
    static constexpr double connectivityPollSeconds = 10;
    static constexpr double advertisingIdWaitSeconds = 10;

    // The processor's frequency in MHz from the text of the host's
    // /proc/cpuinfo (its first "cpu MHz" line, whole megahertz); 0 when the
    // text names none.
    static int32_t ProcessorFrequencyMhz(std::string_view cpuinfo);

    // Set before Instantiate (the platform object's configuration).
    static inline std::string ApiKey;
    static inline AnalyticsBuildType BuildType = AnalyticsBuildType::Debug;
    // Sends "X-Varnex-Strict-Mode: true" with every collector request.
    static inline bool IsStrictMode = false;
    // The collector hosts after the key's label ("{ApiKey}.{host}"); empty posts nothing.
    static inline std::string EventCollectorHost;
    static inline std::string RegistrationHost;
    // The device token, to every subscriber (the platform object's handler).
    static PlatformEvent<const std::string&>& OnDeviceTokenReceived();

    static AnalyticsServiceAndroid& Instantiate(Engine::GameObject& host);
    static AnalyticsServiceAndroid* Instance();
    static void ResetForTests();

    AnalyticsService& Service() { return *_service; }
    std::string EventUrl() const;
    std::string RegistrationUrl() const;
    // The device-token step of the start-up has ended.
    bool DeviceTokenStepEnded() const { return _deviceTokenStepEnded; }
    bool SamplingClientMetrics() const { return _sampler != nullptr; }
    // The active scene of the client metrics, with the seconds since it was
    // loaded (the loaded scenes are watched every frame, so a scene loaded in
    // the middle of a sampling window counts from its load, not from the
    // window's end).
    ClientMetricsSampler::Scene MetricsScene() const;

protected:
    // The repository of this platform, made when start-up begins (the batches
    // in the persistent data folder).
    virtual void CreateBatchRepository();
    void OnCreated() override;
    void OnAppPaused(bool paused) override;
    void OnFrame() override;

private:
    Engine::Routine StartUp();
    Engine::Routine WatchConnectivity();
    Engine::Routine Later(double seconds, std::function<void()> fn);
    Engine::Routine Post(std::string url, std::vector<uint8_t> body, std::map<std::string, std::string> headers,
                         std::function<void(const RegisterReply&)> done);
    Engine::Routine WaitForAdvertisingId(RegistrationProperties& properties, std::function<void()> done);
    Engine::Routine SampleClientMetrics();
    AnalyticsDeviceFacts DeviceFacts();
    AndroidDeviceFacts AndroidFacts();
    std::string CollectorUrl(const std::string& host, const char* path) const;

    std::unique_ptr<AnalyticsService> _service;
    std::unique_ptr<ClientMetricsSampler> _sampler;
    // The remote SDK configuration of this object, found or added at creation.
    Engine::Ref<TPRemoteConfig> remoteConfig;
    std::mt19937 _random{std::random_device{}()};
    bool _deviceTokenStepEnded = false;
    std::map<int, double> _scenesLoadedAt;  // scene handle: the first frame it was seen loaded
};

}  // namespace Talvion
