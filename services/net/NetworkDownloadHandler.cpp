#include "services/net/NetworkDownloadHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "services/ServicesLog.h"

namespace Duvevoze::Client::Services {

namespace {
std::vector<std::unique_ptr<NetworkDownloadHandler::Buffer>>& Pool() {
    // Last in, first out. Never destroyed: a handler may be released after main.
    static auto* pool = new std::vector<std::unique_ptr<NetworkDownloadHandler::Buffer>>();
    return *pool;
}
std::size_t GrownSize(std::size_t needed) {
    return static_cast<std::size_t>(std::ceil(static_cast<float>(needed) * 1.5f));
}
}  // namespace

void NetworkDownloadHandler::Init(std::size_t count) {
    auto& pool = Pool();
    if (pool.size() > count) pool.resize(count);
    while (pool.size() < count) pool.push_back(std::make_unique<Buffer>());
}

std::unique_ptr<NetworkDownloadHandler> NetworkDownloadHandler::CheckoutHandler() {
    auto& pool = Pool();
    if (pool.empty()) throw std::runtime_error("No network receive buffer is available");
    auto buffer = std::move(pool.back());
    pool.pop_back();
    return std::unique_ptr<NetworkDownloadHandler>(new NetworkDownloadHandler(std::move(buffer)));
}

std::size_t NetworkDownloadHandler::AvailableBuffers() { return Pool().size(); }

NetworkDownloadHandler::~NetworkDownloadHandler() {
    if (!_buffer) return;
    // One outsized reply must not keep its memory for the rest of the run.
    if (_buffer->ReceivedContent.size() > UpfrontReserveLimit)
        _buffer->ReceivedContent = std::vector<std::uint8_t>(InitialBufferSize);
    Pool().push_back(std::move(_buffer));
}

// Outside input never chooses the client's memory. [dc:reply-size-bound]
void NetworkDownloadHandler::ReceiveContentLength(std::uint64_t contentLength) {
    if (contentLength > MaxReplyBytes) {
        _refused = true;  // the transfer stops at its first data
        return;
    }
    // Nothing has arrived yet, so nothing needs copying.
    const std::size_t wanted = std::min(GrownSize(static_cast<std::size_t>(contentLength)), UpfrontReserveLimit);
    if (_buffer->ReceivedContent.size() < contentLength && _buffer->ReceivedContent.size() < wanted)
        _buffer->ReceivedContent = std::vector<std::uint8_t>(wanted);
}

bool NetworkDownloadHandler::ReceiveData(const std::uint8_t* data, std::size_t dataLength) {
    if (data == nullptr || dataLength == 0) return false;
    if (_refused || dataLength > MaxReplyBytes - _receivedLength) {
        _refused = true;
        return false;
    }
    auto& content = _buffer->ReceivedContent;
    const std::size_t needed = dataLength + _receivedLength;
    if (needed >= content.size()) {
        ServicesLog::Warn("Expanding network receive buffer due to large message; consider larger default");
        // Never past the longest reply taken, yet always room for this chunk.
        std::vector<std::uint8_t> grown(std::max(needed + 1, std::min(GrownSize(needed), MaxReplyBytes)));
        std::copy(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(_receivedLength), grown.begin());
        content.swap(grown);
    }
    std::copy(data, data + dataLength, content.begin() + static_cast<std::ptrdiff_t>(_receivedLength));
    _receivedLength += dataLength;
    return true;
}

}  // namespace Duvevoze::Client::Services
