#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Duvevoze::Client::Services {

// Where a web request writes the reply body as it arrives (the pooled
// receive handler). Called on the main thread, from WebRequest::PumpAll.
class IDownloadSink {
public:
    virtual ~IDownloadSink() = default;
    // A sink that will not take a reply this long says so at its first data.
    virtual void ReceiveContentLength(std::uint64_t contentLength) = 0;
    // false refuses the reply and stops the transfer.
    virtual bool ReceiveData(const std::uint8_t* data, std::size_t dataLength) = 0;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One HTTP attempt over libcurl's multi interface. Nothing here blocks: the
// frame loop calls PumpAll() once per frame, which moves every transfer on as
// far as the sockets allow and marks finished ones done.
//
// TLS peers and host names are always verified. Plain http:// is accepted only
// for loopback hosts, or when AllowPlainHttp is set for a test or
// development server configuration.
class WebRequest {
public:
    static inline bool AllowPlainHttp = false;

    // verb: the HttpMethod name ("Get", "Post", ...); sent upper-cased.
    // body: uploaded as a raw body when not empty (the bytes are copied).
    WebRequest(std::string url, std::string verb, HeaderList headers, std::vector<std::uint8_t> body,
               IDownloadSink* sink);
    ~WebRequest();  // removes the transfer; the sink is not touched afterwards
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    void Send();

    // Drives every live transfer; main thread, once per frame.
    static void PumpAll();

    bool IsDone() const { return _done; }
    // The URL was refused before anything was sent (not allowed by this
    // client's rules, or not a URL that can go out as it stands): retrying
    // it cannot help.
    bool IsRefused() const { return _refused; }
    long ResponseCode() const { return _status; }  // 0 when no reply came
    // A failure below HTTP (refused, reset, protocol not allowed...), a reply
    // that ended before its head did or before its announced length (whatever
    // curl made of it), or a reply the sink refused. A reply that did not
    // arrive whole has no status (ResponseCode() is 0): it is no reply.
    bool HasTransportError() const { return !_errorText.empty(); }
    // The sink refused the reply (too long for this client): asking again
    // brings the same reply.
    bool IsReplyRefused() const { return _replyRefused; }
    const std::string& ErrorText() const { return _errorText; }
    std::uint64_t UploadedBytes() const { return _uploaded; }
    std::uint64_t DownloadedBytes() const { return _downloaded; }
    // Every byte that arrived for this transfer, the reply's head included,
    // as far as the socket reports it: what an inactivity limit watches.
    std::uint64_t ReceivedBytes() const { return _downloaded + _headBytes + _socketBytes; }
    const std::string& Url() const { return _url; }
    // First reply header of that name (case-insensitive), when there is one.
    std::optional<std::string> ResponseHeader(const std::string& name) const;

    // Whether the URL may be fetched by this client's rules (scheme and host).
    static bool IsUrlAllowed(const std::string& url);
    // Whether the URL can go out exactly as it stands: no blank, control or
    // non-ASCII byte (those must arrive percent-escaped) and no "#" (which
    // would end the URL there and drop the rest of the query).
    static bool IsSendableAsWritten(const std::string& url);

private:
    struct Impl;
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);
    void Finish(int curlCode);
    bool IsBodyComplete() const;
    void SampleSocket();

public:
    // curl's socket hooks (internal).
    static int OnSocketOpened(void* self, long long socket, int purpose);
    static int OnSocketClosed(void* self, long long socket);

private:

    std::string _url;
    std::string _verb;
    HeaderList _headers;
    std::vector<std::uint8_t> _body;
    IDownloadSink* _sink;
    void* _easy = nullptr;
    void* _headerList = nullptr;
    bool _sent = false;
    bool _done = false;
    bool _aborted = false;
    bool _refused = false;
    bool _replyRefused = false;
    long _status = 0;
    // The reply's head as it arrives: a status line resets it (an interim
    // 1xx reply has a head of its own), the blank line ends it.
    bool _headComplete = false;
    bool _chunked = false;
    std::optional<std::uint64_t> _announcedLength;
    std::string _errorText;
    std::uint64_t _uploaded = 0;
    std::uint64_t _downloaded = 0;
    std::uint64_t _headBytes = 0;
    std::uint64_t _socketBytes = 0;  // bytes the current socket has received, sampled each pump
    long long _socket = -1;
    HeaderList _responseHeaders;
};

}  // namespace Duvevoze::Client::Services
