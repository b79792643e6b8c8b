#include <memory>

#include "services/ServicesLog.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestRoutine.h"
#include "services/net/WebRequest.h"

namespace Duvevoze::Client::Services {

namespace {

// The whole body, as it arrives, up to a limit; no pooled buffer.
struct BodySink final : IDownloadSink {
    explicit BodySink(std::size_t maxBytes) : MaxBytes(maxBytes) {}
    std::size_t MaxBytes;
    bool TooLarge = false;
    std::vector<std::uint8_t> Body;
    void ReceiveContentLength(std::uint64_t n) override {
        if (n > MaxBytes) TooLarge = true;
        else Body.reserve(static_cast<std::size_t>(n));
    }
    bool ReceiveData(const std::uint8_t* d, std::size_t n) override {
        if (TooLarge || n > MaxBytes - Body.size()) {
            TooLarge = true;
            return false;  // stops the transfer
        }
        Body.insert(Body.end(), d, d + n);
        return true;
    }
};

// Logs name a download by its address without the query (a signed link's
// query is its key). [dc:raw-download-checked]
std::string LoggableAddress(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

Engine::Routine NetworkService::DownloadRawContent(std::string url, RawContentHandler handler, std::size_t maxBytes) {
    const std::string name = LoggableAddress(url);
    for (;;) {
        auto sink = std::make_unique<BodySink>(maxBytes);
        auto web = std::make_unique<WebRequest>(url, "Get", HeaderList{}, std::vector<std::uint8_t>{}, sink.get());
        web->Send();
        TimeOutWait wait(*web, Now(), NetworkTimeoutSeconds);
        auto transfer = Engine::WaitWhile([&wait] { return wait.KeepWaiting(Now()); });
        co_await transfer;

        if (sink->TooLarge) {
            ServicesLog::Warn("Download from " + name + " is larger than " + std::to_string(maxBytes) + " bytes");
            web.reset();
            if (handler) handler(std::nullopt);
            co_return;
        }
        ErrorPtr error;
        if (ShouldReconnect(*web, name, error)) {
            ServicesLog::Warn("We appear to be offline; reconnecting...");
            web.reset();
            ReconnectLoop reconnect;
            auto reconnected = Engine::WaitUntil([&reconnect] { return reconnect.Step(Now()); });
            co_await reconnected;
            ServicesLog::Warn("Reconnected, will try request again...");
            continue;
        }
        // Only a successful reply is content: an error page is not the file. [dc:raw-download-checked]
        const long status = web->ResponseCode();
        std::optional<std::vector<std::uint8_t>> content;
        if (!error && status >= 200 && status < 300) content = std::move(sink->Body);
        web.reset();
        if (handler) handler(std::move(content));
        co_return;
    }
}

}  // namespace Duvevoze::Client::Services
