/*
 * Fetches a text over HTTP one frame at a time and converts the platform's time stamps to and from
 * text. FetchText does the request for both TPRemoteJsonLoader and TPRemoteConfig, filling a
 * shared FetchResult that the awaiting routine reads afterwards.
 */
#include "platform/talvion/TPRemoteJsonLoader.h"

#include <cstdio>
#include <memory>

#include "engine/World.h"
#include "services/net/RequestRoutine.h"
#include "services/net/WebRequest.h"

namespace Talvion {

using Duvevoze::Common::DateTime;

DateTime PlatformClock::Now() { return UtcNow ? UtcNow() : DateTime::UtcNow(); }

std::string PlatformClock::Format(const DateTime& t) {
    char text[32];
    // Month comes first and the fields are zero-padded, as in "03/07/2024 09:05:02"; Parse reads
    // the same order, and fractions of a second are lost.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

std::optional<DateTime> PlatformClock::Parse(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The extra %c catches trailing text: "03/07/2024 09:05:02Z" converts seven items and is
    // refused, as is anything with fewer than six.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    try {
        return DateTime(year, month, day, hour, minute, second, 0, Duvevoze::Common::DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

struct BodySink final : Duvevoze::Client::Services::IDownloadSink {
    static constexpr std::size_t Limit = 4 * 1024 * 1024;  // a configuration or segment answer is small [dc:platform-fetch-bounded]
    std::string Body;
    void ReceiveContentLength(std::uint64_t) override {}
    bool ReceiveData(const std::uint8_t* data, std::size_t n) override {
        // A piece that would pass the limit is refused whole, so Body never exceeds 4194304 bytes.
        if (Body.size() + n > Limit) return false;
        Body.append(reinterpret_cast<const char*>(data), n);
        return true;
    }
};

}  // namespace

void TPRemoteJsonLoader::OnCreated() {
    Component::OnCreated();
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void TPRemoteJsonLoader::LoadRemoteJson(const std::string& url, JsonLoadedCallback callback) {
    // There is one callback slot, so start a new load only after the previous one has reported.
    _jsonLoadedCallback = std::move(callback);
    StartRoutine(LoadJsonFromUrl(url));
}

Engine::Routine FetchText(Engine::Clock& clock, std::string url, std::shared_ptr<FetchResult> result) {
    using namespace Duvevoze::Client::Services;
    // The request holds a raw pointer to the sink; declaring the sink first means it is destroyed
    // last.
    auto sink = std::make_unique<BodySink>();
    auto web = std::make_unique<WebRequest>(url, "Get", HeaderList{}, std::vector<std::uint8_t>{}, sink.get());
    web->Send();
    TimeOutWait wait(*web, clock.UnscaledTime(), FetchInactivityTimeoutSeconds);
    for (;;) {
        // Pumping before the test lets a request that finishes now end the loop without waiting
        // another frame.
        WebRequest::PumpAll();
        if (web->IsDone() || !wait.KeepWaiting(clock.UnscaledTime())) break;
        co_await Engine::WaitFrame();
    }
    // A timeout leaves IsDone false and so fails. Codes 1 to 399 pass, 404 does not. The body is
    // handed over either way, so check Ok first.
    result->Ok = web->IsDone() && !web->HasTransportError() && web->ResponseCode() > 0 && web->ResponseCode() < 400;
    result->Body = std::move(sink->Body);
}

Engine::Routine TPRemoteJsonLoader::LoadJsonFromUrl(std::string url) {
    auto result = std::make_shared<FetchResult>();
    co_await FetchText(GetWorld().GetTime(), std::move(url), result);
    if (_jsonLoadedCallback) {
        JsonLoadedCallback callback = _jsonLoadedCallback;
        callback(result->Ok, result->Body);
    }
}

}  // namespace Talvion
