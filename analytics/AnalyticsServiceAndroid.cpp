#include "analytics/AnalyticsServiceAndroid.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <chrono>
#include <map>
#include <thread>

#include <unistd.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SystemInfo.h"
#include "platform/NativeInfo.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/BackgroundWork.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TPRemoteJsonLoader.h"
#include "platform/talvion/TalvionPlatform.h"
#include "services/net/RequestRoutine.h"
#include "services/net/WebRequest.h"

namespace Talvion {

namespace {

Engine::Ref<AnalyticsServiceAndroid>& TheInstance() {
    static Engine::Ref<AnalyticsServiceAndroid> instance;
    return instance;
}

class KeepingSink : public Duvevoze::Client::Services::IDownloadSink {
public:
    void ReceiveContentLength(std::uint64_t) override {}
    bool ReceiveData(const std::uint8_t* data, std::size_t size) override {
        // A collector's answer is small; anything past a generous bound is not kept.
        if (Body.size() + size > 1 << 20) return false;
        Body.insert(Body.end(), data, data + size);
        return true;
    }
    std::vector<uint8_t> Body;
};

// The service's preferences in the engine's PlayerPrefs, saved as they change.
class EnginePreferences : public IAnalyticsPreferences {
public:
    explicit EnginePreferences(Engine::PlayerPrefs& prefs) : _prefs(prefs) {}
    std::optional<std::string> GetString(const std::string& key) override {
        if (!_prefs.HasKey(key)) return std::nullopt;
        return _prefs.GetString(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        _prefs.SetString(key, value);
        _prefs.Save();
    }
    int GetInt(const std::string& key, int fallback) override { return _prefs.GetInt(key, fallback); }
    void SetInt(const std::string& key, int value) override {
        _prefs.SetInt(key, value);
        _prefs.Save();
    }
    void DeleteKey(const std::string& key) override {
        _prefs.DeleteKey(key);
        _prefs.Save();
    }

private:
    Engine::PlayerPrefs& _prefs;
};

int32_t SystemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int32_t>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// The host's processor frequency: the kernel's highest frequency of the first
// processor where it reports one (kHz), else the processor's own report.
int32_t HostProcessorFrequencyMhz() {
    std::ifstream maxFrequency("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kHz = 0;
    if (maxFrequency >> kHz && kHz > 0) return static_cast<int32_t>(kHz / 1000);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::ostringstream text;
    text << cpuinfo.rdbuf();
    return AnalyticsServiceAndroid::ProcessorFrequencyMhz(text.str());
}

// The error text of an error status, as the engine's web facility words it.
std::string StatusText(long code) {
    static const std::map<long, const char*> reasons = {
        {400, "Bad Request"},           {401, "Unauthorized"},        {403, "Forbidden"},
        {404, "Not Found"},             {408, "Request Timeout"},     {413, "Request Entity Too Large"},
        {429, "Too Many Requests"},     {500, "Internal Server Error"}, {502, "Bad Gateway"},
        {503, "Service Unavailable"},   {504, "Gateway Timeout"},
    };
    auto it = reasons.find(code);
    return std::to_string(code) + (it != reasons.end() ? std::string(" ") + it->second : std::string());
}

}  // namespace

AnalyticsServiceAndroid& AnalyticsServiceAndroid::Instantiate(Engine::GameObject& host) {
    auto& service = host.AddComponent<AnalyticsServiceAndroid>();
    TheInstance() = Engine::Ref<AnalyticsServiceAndroid>(&service);
    service.StartRoutine(service.StartUp());
    return service;
}

AnalyticsServiceAndroid* AnalyticsServiceAndroid::Instance() { return TheInstance().Get(); }

PlatformEvent<const std::string&>& AnalyticsServiceAndroid::OnDeviceTokenReceived() {
    static PlatformEvent<const std::string&> event;
    return event;
}

void AnalyticsServiceAndroid::ResetForTests() {
    TheInstance() = {};
    OnDeviceTokenReceived().Clear();
}

std::string AnalyticsServiceAndroid::CollectorUrl(const std::string& host, const char* path) const {
    // The key is the host's first label: without it there is no collector to reach.
    if (host.empty() || ApiKey.empty()) return {};
    // Plain http only for the loopback collector of tests and the dev server.
    const bool loopback = host.rfind("localhost", 0) == 0;
    return std::string(loopback ? "http://" : "https://") + ApiKey + "." + host + path;
}

std::string AnalyticsServiceAndroid::EventUrl() const {
    return CollectorUrl(EventCollectorHost, AnalyticsService::baseEventsUri);
}

std::string AnalyticsServiceAndroid::RegistrationUrl() const {
    return CollectorUrl(RegistrationHost, AnalyticsService::baseRegistrarUri);
}

int32_t AnalyticsServiceAndroid::ProcessorFrequencyMhz(std::string_view cpuinfo) {
    for (std::size_t start = 0; start < cpuinfo.size();) {
        std::size_t end = cpuinfo.find('\n', start);
        if (end == std::string_view::npos) end = cpuinfo.size();
        const std::string_view line = cpuinfo.substr(start, end - start);
        start = end + 1;
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return 0;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        int32_t mhz = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), mhz);
        if (error != std::errc() || mhz < 0 || (rest != value.data() + value.size() && *rest != '.')) return 0;
        return mhz;
    }
    return 0;
}

AnalyticsDeviceFacts AnalyticsServiceAndroid::DeviceFacts() {
    using Zidavo::Client::NativeInfo;
    Engine::World& world = GetWorld();
    AnalyticsDeviceFacts facts;
    facts.PackageName = NativeInfo::GetPackageName(world, false);
    facts.AppVersion = NativeInfo::GetAppVersion(world, false);
    facts.OSVersion = NativeInfo::GetOSVersion(world, false);
    facts.Model = NativeInfo::GetDeviceModel(world, false);
    facts.Locale = NativeInfo::GetLocale(world, false);
    facts.GpuName = Engine::SystemInfo::graphicsDeviceVendor + " " + Engine::SystemInfo::graphicsDeviceName;
    facts.GraphicsMemoryMb = Engine::SystemInfo::graphicsMemorySize;
    // Processor count, frequency and memory are the host's.
    facts.ProcessorCount = static_cast<int32_t>(std::thread::hardware_concurrency());
    facts.SystemMemoryMb = SystemMemoryMb();
    facts.ProcessorFrequencyMhz = HostProcessorFrequencyMhz();
    facts.PushEnabled = NativeInfo::GetPushNotificationsEnabled();
    TalvionPlatform* platform = TalvionPlatform::Existing();
    if (TalvionAds::AdsManager* ads = platform ? platform->AdsManager() : nullptr)
        facts.AdsSdkVersion = ads->GetAdsSDKVersion();
    return facts;
}

AndroidDeviceFacts AnalyticsServiceAndroid::AndroidFacts() {
    using Zidavo::Client::NativeInfo;
    Engine::World& world = GetWorld();
    return {NativeInfo::GetIMEI(world, false), NativeInfo::GetSerialNumber(world, false),
            NativeInfo::GetAndroidID(world, false), NativeInfo::GetMacAddress(world, false),
            NativeInfo::GetAppBuildNumber(world, false)};
}

void AnalyticsServiceAndroid::OnCreated() {
    Component::OnCreated();
    Engine::Ref<AnalyticsServiceAndroid> self(this);
    AnalyticsPorts ports;
    ports.NowUnixMilliseconds = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    ports.ScheduleBackgroundWork = [](std::function<void()> job) {
        TalvionPlatform* platform = TalvionPlatform::Existing();
        if (BackgroundWork* worker = platform ? platform->GetBackgroundWork() : nullptr)
            worker->ScheduleBackgroundWork(std::move(job));
        else
            job();  // no worker (a test without the platform object): at once
    };
    ports.ExecuteInMainThread = [](std::function<void()> step) {
        TalvionPlatform* platform = TalvionPlatform::Existing();
        if (BackgroundWork* worker = platform ? platform->GetBackgroundWork() : nullptr)
            worker->ExecuteInMainThread(std::move(step));
        else
            step();
    };
    ports.WorkerLog = [](bool warning, const std::string& line) {
        TalvionPlatform* platform = TalvionPlatform::Existing();
        BackgroundWork* worker = platform ? platform->GetBackgroundWork() : nullptr;
        if (worker && warning) worker->LogWarning(line);
        else if (worker) worker->Log(line);
        else if (warning) TPLogger::LogWarning(line);
        else TPLogger::Log(line);
    };
    ports.After = [self](double seconds, std::function<void()> fn) {
        if (self) self->StartRoutine(self->Later(seconds, std::move(fn)));
    };
    ports.InternetReachable = [self] {
        return self && self->GetWorld().GetApplication().InternetReachability() != Engine::NetworkReachability::NotReachable;
    };
    ports.PostEvents = [self](const std::vector<uint8_t>& body, const std::map<std::string, std::string>& headers,
                              std::function<void(const PostReply&)> done) {
        if (!self) return;
        self->StartRoutine(self->Post(self->EventUrl(), body, headers, [done](const RegisterReply& reply) {
            done(PostReply{reply.ErrorText, reply.Status ? "HTTP/1.1 " + std::to_string(reply.Status) : std::string()});
        }));
    };
    ports.PostRegistration = [self](const std::vector<uint8_t>& body, const std::map<std::string, std::string>& headers,
                                    std::function<void(const RegisterReply&)> done) {
        if (self) self->StartRoutine(self->Post(self->RegistrationUrl(), body, headers, std::move(done)));
    };
    ports.PopulateRegistrationProperties = [self](RegistrationProperties& properties, std::function<void()> done) {
        if (self) self->StartRoutine(self->WaitForAdvertisingId(properties, std::move(done)));
    };
    ports.Preferences = std::make_shared<EnginePreferences>(GetWorld().GetPrefs());
    ports.ShouldTrackInstall = [] { return TalvionPlatform::ShouldTrackInstall; };
    remoteConfig = GetComponent<TPRemoteConfig>();
    if (!remoteConfig) remoteConfig = &GetGameObject().AddComponent<TPRemoteConfig>();
    ports.ClientMetrics = [self] {
        const TPRemoteConfig* config = self ? self->remoteConfig.Get() : nullptr;
        if (!config) return ClientMetricsSwitches{};
        return ClientMetricsSwitches{config->reportClientMetricsEnabled, config->clientMetricsSamplingDevicePercentage,
                                     config->clientMetricsSamplingEventPercentage};
    };
    ports.RandomInt = [this](int from, int toExclusive) {
        return std::uniform_int_distribution<int>(from, toExclusive - 1)(_random);
    };
    ports.DeviceFacts = [this] { return DeviceFacts(); };
    // No repository yet: start-up makes it.
    _service = std::make_unique<AnalyticsService>(std::move(ports), nullptr, ApiKey, BuildType, IsStrictMode);
    _service->OnDeviceTokenReceived = [](const std::string& token) { OnDeviceTokenReceived().Raise(token); };
}

void AnalyticsServiceAndroid::OnAppPaused(bool paused) { _service->HandleApplicationPaused(paused); }

void AnalyticsServiceAndroid::CreateBatchRepository() {
    _service->SetBatchRepository(
        std::make_shared<AndroidEventBatchRepository>(GetWorld().GetApplication().PersistentDataPath()));
}

Engine::Routine AnalyticsServiceAndroid::StartUp() {
    CreateBatchRepository();
    // Until the device-token step has a token, flushes keep the events pending.
    _service->GetDeviceToken([this] { _deviceTokenStepEnded = true; });
    while (!_deviceTokenStepEnded) co_await Engine::WaitFrame();
    if (_service->IsVerbose) TPLogger::Log("Analytics device-token step ended");
    _service->TrackStandardProperties(DeviceFacts());
    _service->TrackAndroidProperties(AndroidFacts());
    StartRoutine(WatchConnectivity());
    _service->FlushPersistedBatches();
    if (_service->ShouldReportClientMetrics()) StartRoutine(SampleClientMetrics());
    for (;;) {
        co_await Engine::WaitRealSeconds(flushPeriodSeconds);
        _service->Flush();
    }
}

Engine::Routine AnalyticsServiceAndroid::WatchConnectivity() {
    for (;;) {
        const Engine::NetworkReachability reachability = GetWorld().GetApplication().InternetReachability();
        _service->ReportReachability(
            reachability == Engine::NetworkReachability::ReachableViaCarrierDataNetwork ? AnalyticsNetworkState::ViaCarrierData
            : reachability == Engine::NetworkReachability::ReachableViaLocalAreaNetwork ? AnalyticsNetworkState::ViaLocalNetwork
                                                                                         : AnalyticsNetworkState::NotReachable);
        co_await Engine::WaitRealSeconds(connectivityPollSeconds);
    }
}

Engine::Routine AnalyticsServiceAndroid::WaitForAdvertisingId(RegistrationProperties& properties,
                                                              std::function<void()> done) {
    auto adId = [] {
        TalvionPlatform* platform = TalvionPlatform::Existing();
        return platform ? platform->GooglePlayAdId() : std::string();
    };
    const double started = GetWorld().GetTime().UnscaledTime();
    while (adId().empty()) {
        if (GetWorld().GetTime().UnscaledTime() - started > advertisingIdWaitSeconds) {
            TPLogger::LogWarning("Timeout waiting for Google Play Ad Id");
            break;
        }
        co_await Engine::WaitFrame();
    }
    AnalyticsService::AddAndroidRegistrationProperties(properties, AndroidFacts(), adId());
    done();
}

void AnalyticsServiceAndroid::OnFrame() {
    Component::OnFrame();
    // Each loaded scene's first frame, kept while it stays loaded.
    Engine::World& world = GetWorld();
    const std::vector<Engine::Scene*> scenes = world.LoadedScenes();
    const bool unchanged = scenes.size() == _scenesLoadedAt.size() &&
                           std::all_of(scenes.begin(), scenes.end(), [this](const Engine::Scene* scene) {
                               return _scenesLoadedAt.count(scene->Handle()) != 0;
                           });
    if (unchanged) return;
    const double now = world.GetTime().UnscaledTime();
    std::map<int, double> loaded;
    for (const Engine::Scene* scene : scenes) {
        auto seen = _scenesLoadedAt.find(scene->Handle());
        loaded[scene->Handle()] = seen != _scenesLoadedAt.end() ? seen->second : now;
    }
    _scenesLoadedAt = std::move(loaded);
}

ClientMetricsSampler::Scene AnalyticsServiceAndroid::MetricsScene() const {
    Engine::World& world = GetWorld();
    const Engine::Scene& active = world.ActiveScene();
    auto seen = _scenesLoadedAt.find(active.Handle());
    // A scene loaded since this frame's watch counts from now.
    if (seen == _scenesLoadedAt.end()) return {active.Name(), 0.0f};
    return {active.Name(), static_cast<float>(world.GetTime().UnscaledTime() - seen->second)};
}

Engine::Routine AnalyticsServiceAndroid::SampleClientMetrics() {
    _sampler = std::make_unique<ClientMetricsSampler>(*_service, [this] { return MetricsScene(); });
    for (;;) {
        _sampler->Frame(GetWorld().GetTime().UnscaledDeltaTime());
        co_await Engine::WaitFrame();
    }
}

Engine::Routine AnalyticsServiceAndroid::Later(double seconds, std::function<void()> fn) {
    co_await Engine::WaitRealSeconds(seconds);
    fn();
}

Engine::Routine AnalyticsServiceAndroid::Post(std::string url, std::vector<uint8_t> body,
                                              std::map<std::string, std::string> headers,
                                              std::function<void(const RegisterReply&)> done) {
    using namespace Duvevoze::Client::Services;
    if (url.empty()) {
        done(RegisterReply{"no collector host", 0, {}});
        co_return;
    }
    HeaderList list(headers.begin(), headers.end());
    KeepingSink sink;
    WebRequest web(url, "Post", std::move(list), std::move(body), &sink);
    web.Send();
    TimeOutWait wait(web, GetWorld().GetTime().UnscaledTime(), CollectorInactivityTimeoutSeconds);
    for (;;) {
        WebRequest::PumpAll();
        if (web.IsDone() || !wait.KeepWaiting(GetWorld().GetTime().UnscaledTime())) break;
        co_await Engine::WaitFrame();
    }
    RegisterReply reply;
    reply.Status = web.ResponseCode();
    if (!web.IsDone()) reply.ErrorText = "Request timeout";
    else if (web.HasTransportError()) reply.ErrorText = web.ErrorText();
    else if (web.ResponseCode() >= 400) reply.ErrorText = StatusText(web.ResponseCode());
    reply.Body = std::move(sink.Body);
    done(reply);
}

}  // namespace Talvion
