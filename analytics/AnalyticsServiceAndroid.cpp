#include "analytics/AnalyticsServiceAndroid.h"

#include <chrono>
#include <map>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/talvion/BackgroundWork.h"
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

class DiscardSink : public Duvevoze::Client::Services::IDownloadSink {
public:
    void ReceiveContentLength(std::uint64_t) override {}
    bool ReceiveData(const std::uint8_t*, std::size_t) override { return true; }
};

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

void AnalyticsServiceAndroid::ResetForTests() { TheInstance() = {}; }

std::string AnalyticsServiceAndroid::EventUrl() const {
    if (EventCollectorHost.empty()) return {};
    const bool loopback = EventCollectorHost.rfind("localhost", 0) == 0;
    return std::string(loopback ? "http://" : "https://") + ApiKey + "." + EventCollectorHost + "/event";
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
    ports.After = [self](double seconds, std::function<void()> fn) {
        if (self) self->StartRoutine(self->Later(seconds, std::move(fn)));
    };
    ports.InternetReachable = [self] {
        return self && self->GetWorld().GetApplication().InternetReachability() != Engine::NetworkReachability::NotReachable;
    };
    ports.PostEvents = [self](const std::vector<uint8_t>& body, const std::map<std::string, std::string>& headers,
                              std::function<void(const PostReply&)> done) {
        if (self) self->StartRoutine(self->PostBatch(body, headers, std::move(done)));
    };
    _service = std::make_unique<AnalyticsService>(
        std::move(ports),
        std::make_shared<AndroidEventBatchRepository>(GetWorld().GetApplication().PersistentDataPath()), ApiKey,
        BuildType);
}

void AnalyticsServiceAndroid::OnAppPaused(bool paused) { _service->HandleApplicationPaused(paused); }

Engine::Routine AnalyticsServiceAndroid::StartUp() {
    // The device-token step is the registration's; until it has a token,
    // flushes keep the events pending.
    StartRoutine(WatchConnectivity());
    _service->FlushPersistedBatches();
    for (;;) {
        co_await Engine::WaitRealSeconds(flushPeriodSeconds);
        _service->Flush();
    }
}

Engine::Routine AnalyticsServiceAndroid::WatchConnectivity() {
    for (;;) {
        _service->ReportReachability(GetWorld().GetApplication().InternetReachability() !=
                                     Engine::NetworkReachability::NotReachable);
        co_await Engine::WaitRealSeconds(connectivityPollSeconds);
    }
}

Engine::Routine AnalyticsServiceAndroid::Later(double seconds, std::function<void()> fn) {
    co_await Engine::WaitRealSeconds(seconds);
    fn();
}

Engine::Routine AnalyticsServiceAndroid::PostBatch(std::vector<uint8_t> body, std::map<std::string, std::string> headers,
                                                   std::function<void(const PostReply&)> done) {
    using namespace Duvevoze::Client::Services;
    const std::string url = EventUrl();
    if (url.empty()) {
        done(PostReply{"no event collector host", ""});
        co_return;
    }
    HeaderList list(headers.begin(), headers.end());
    DiscardSink sink;
    WebRequest web(url, "Post", std::move(list), std::move(body), &sink);
    web.Send();
    TimeOutWait wait(web, GetWorld().GetTime().UnscaledTime(), CollectorInactivityTimeoutSeconds);
    for (;;) {
        WebRequest::PumpAll();
        if (web.IsDone() || !wait.KeepWaiting(GetWorld().GetTime().UnscaledTime())) break;
        co_await Engine::WaitFrame();
    }
    PostReply reply;
    if (!web.IsDone()) reply.ErrorText = "Request timeout";
    else if (web.HasTransportError()) reply.ErrorText = web.ErrorText();
    else if (web.ResponseCode() >= 400) reply.ErrorText = StatusText(web.ResponseCode());
    reply.StatusLine = "HTTP/1.1 " + std::to_string(web.ResponseCode());
    done(reply);
}

}  // namespace Talvion
