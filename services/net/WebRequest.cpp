#include "services/net/WebRequest.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <linux/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace Duvevoze::Client::Services {

namespace {

// One multi handle for the process; transfers register themselves by their
// easy handle so PumpAll can tell them they are done.
struct Multi {
    CURLM* handle = nullptr;
    std::map<CURL*, WebRequest*> live;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        curl_multi_cleanup(handle);
        curl_global_cleanup();
    }
};

// Never destroyed: transfers owned by other statics may end after main.
Multi& TheMulti() {
    static Multi* multi = new Multi;
    return *multi;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// 127.0.0.0/8 written as an address (a name such as "127.example.com" is not
// loopback), "localhost" and its sub-names (libcurl resolves "*.localhost"
// to the loopback address itself, never through DNS) or the IPv6 loopback.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    static constexpr std::string_view subName = ".localhost";
    if (host.size() > subName.size() && host.compare(host.size() - subName.size(), subName.size(), subName) == 0)
        return true;
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

int SocketOpened(void* self, curl_socket_t socket, curlsocktype purpose) {
    return WebRequest::OnSocketOpened(self, static_cast<long long>(socket), static_cast<int>(purpose));
}
int SocketClosed(void* self, curl_socket_t socket) {
    return WebRequest::OnSocketClosed(self, static_cast<long long>(socket));
}

}  // namespace

bool WebRequest::IsUrlAllowed(const std::string& url) {
    CURLU* u = curl_url();
    bool allowed = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string s(scheme);
            if (s == "https") allowed = true;
            else if (s == "http") allowed = AllowPlainHttp || IsLoopbackHost(host);
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return allowed;
}

bool WebRequest::IsSendableAsWritten(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '#') return false;
    return !url.empty();
}

WebRequest::WebRequest(std::string url, std::string verb, HeaderList headers, std::vector<std::uint8_t> body,
                       IDownloadSink* sink)
    : _url(std::move(url)), _verb(std::move(verb)), _headers(std::move(headers)), _body(std::move(body)),
      _sink(sink) {}

WebRequest::~WebRequest() {
    if (_easy) {
        auto* easy = static_cast<CURL*>(_easy);
        Multi& m = TheMulti();
        if (m.live.erase(easy) > 0) curl_multi_remove_handle(m.handle, easy);
        curl_easy_cleanup(easy);
    }
    if (_headerList) curl_slist_free_all(static_cast<curl_slist*>(_headerList));
}

void WebRequest::Send() {
    if (_sent) return;
    _sent = true;
    if (!IsSendableAsWritten(_url)) {
        _errorText = "URL refused: it holds a character that must be escaped";
        _refused = _done = true;
        return;
    }
    if (!IsUrlAllowed(_url)) {
        _errorText = "URL refused: only https, or http to a loopback or test server";
        _refused = _done = true;
        return;
    }
    CURL* easy = curl_easy_init();
    _easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The path goes out exactly as it was signed: curl would otherwise
    // remove "." and ".." segments.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    // Every attempt on a connection of its own, closed afterwards. When a
    // reused connection turns out to be closed, curl sends the request again
    // by itself; the road has its own retries (which the server must see as
    // separate attempts, with the same nonce), so curl must never add one.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &SocketOpened);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &SocketClosed);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    std::string verb = _verb;
    for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (verb == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str());
    }
    if (!_body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(_body.data()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
        if (verb == "GET" || verb == "HEAD") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str());
    } else if (verb != "GET" && verb != "HEAD") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }

    // Our headers in the given order. curl's own Accept and Expect are
    // switched off so that only the headers we chose go out.
    curl_slist* list = nullptr;
    bool hasAccept = false;
    bool hasContentType = false;
    for (const auto& [name, value] : _headers) {
        if (EqualsIgnoreCase(name, "Accept")) hasAccept = true;
        if (EqualsIgnoreCase(name, "Content-Type")) hasContentType = true;
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    if (!hasAccept) list = curl_slist_append(list, "Accept:");
    if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
    list = curl_slist_append(list, "Expect:");
    _headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    Multi& m = TheMulti();
    m.live[easy] = this;
    curl_multi_add_handle(m.handle, easy);
}

void WebRequest::PumpAll() {
    Multi& m = TheMulti();
    if (m.live.empty()) return;
    int running = 0;
    curl_multi_perform(m.handle, &running);
    for (auto& [easy, request] : m.live) request->SampleSocket();
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = m.live.find(msg->easy_handle);
        if (it == m.live.end()) continue;
        WebRequest* request = it->second;
        int code = msg->data.result;
        m.live.erase(it);
        curl_multi_remove_handle(m.handle, msg->easy_handle);
        request->Finish(code);
    }
}

// The socket's own count of received bytes: a reply head that trickles in
// reaches no callback until a whole line is there, yet it is activity.
void WebRequest::SampleSocket() {
    if (_socket < 0) return;
    tcp_info info{};
    socklen_t size = sizeof(info);
    if (getsockopt(static_cast<int>(_socket), IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return;
    _socketBytes = info.tcpi_bytes_received;
}

int WebRequest::OnSocketOpened(void* self, long long socket, int purpose) {
    auto* r = static_cast<WebRequest*>(self);
    if (purpose == CURLSOCKTYPE_IPCXN) {
        r->_socket = socket;
        r->_headBytes += r->_socketBytes + 1;  // a new connection is activity; its count starts over
        r->_socketBytes = 0;
    }
    return CURL_SOCKOPT_OK;
}

int WebRequest::OnSocketClosed(void* self, long long socket) {
    auto* r = static_cast<WebRequest*>(self);
    if (socket == r->_socket) r->_socket = -1;
    return ::close(static_cast<int>(socket));
}

void WebRequest::Finish(int curlCode) {
    auto* easy = static_cast<CURL*>(_easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _status = status;
    if (_aborted) {
        _errorText = "reply refused: longer than this client accepts";
        _replyRefused = true;
    } else if (curlCode != CURLE_OK) {
        _errorText = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (!_headComplete) {
        // curl takes a connection closed inside the head for a finished
        // reply of no body; the server's answer never arrived. [dc:cut-reply-retried]
        _errorText = "reply cut short inside its head";
    } else if (!IsBodyComplete()) {
        _errorText = "reply shorter than its Content-Length";
    }
    // Whatever status line came first, a reply that did not arrive whole is
    // no reply: the request is tried again rather than judged by half an answer.
    if (!_errorText.empty()) _status = 0;
    _done = true;
}

bool WebRequest::IsBodyComplete() const {
    if (!_announcedLength || _chunked) return true;  // curl checks a chunked body's end itself
    // No body follows the head of these, whatever length it announces.
    if (EqualsIgnoreCase(_verb, "HEAD") || _status == 204 || _status == 304) return true;
    return _downloaded >= *_announcedLength;
}

std::optional<std::string> WebRequest::ResponseHeader(const std::string& name) const {
    for (const auto& [n, v] : _responseHeaders)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

std::size_t WebRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    r->_downloaded += n;
    // curl may hand over an empty chunk for an empty body: nothing to keep.
    if (!r->_sink || n == 0) return n;
    if (!r->_sink->ReceiveData(reinterpret_cast<const std::uint8_t*>(data), n)) {
        r->_aborted = true;
        return 0;  // stops the transfer
    }
    return n;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    r->_headBytes += n;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after 100 Continue): a new head.
        r->_responseHeaders.clear();
        r->_headComplete = false;
        r->_chunked = false;
        r->_announcedLength.reset();
        return n;
    }
    if (line == "\r\n" || line == "\n") {
        r->_headComplete = true;
        return n;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (EqualsIgnoreCase(name, "Transfer-Encoding") && value.find("chunked") != std::string::npos) r->_chunked = true;
    if (EqualsIgnoreCase(name, "Content-Length")) {
        try {
            r->_announcedLength = std::stoull(value);
        } catch (...) {
        }
        if (r->_announcedLength && r->_sink) r->_sink->ReceiveContentLength(*r->_announcedLength);
    }
    r->_responseHeaders.emplace_back(std::move(name), std::move(value));
    return n;
}

int WebRequest::OnProgress(void* self, long long, long long dlNow, long long, long long ulNow) {
    auto* r = static_cast<WebRequest*>(self);
    r->_uploaded = static_cast<std::uint64_t>(ulNow);
    if (static_cast<std::uint64_t>(dlNow) > r->_downloaded) r->_downloaded = static_cast<std::uint64_t>(dlNow);
    return 0;
}

}  // namespace Duvevoze::Client::Services
