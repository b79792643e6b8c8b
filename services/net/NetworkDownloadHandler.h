#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/net/WebRequest.h"

namespace Duvevoze::Client::Services {

// The streaming receive handler of one attempt, over a buffer taken from a
// small pool (one buffer per request slot). Buffers start at 2 MiB, grow by
// half again when a reply does not fit, and stay grown for later requests.
//
// The length a reply announces is the server's word, not a reason to take
// memory: at most UpfrontReserveLimit is made ready before the bytes arrive,
// the buffer grows as they do, and a reply longer than MaxReplyBytes (told by
// its length or as it arrives) is refused. A buffer grown past the up-front
// limit goes back to the pool at its first size.
//
// A handler gives its buffer back to the pool when it is destroyed, so an
// attempt that ends by an exception cannot drain the pool. Main thread only.
class NetworkDownloadHandler final : public IDownloadSink {
public:
    static constexpr std::size_t InitialBufferSize = 2 * 1024 * 1024;
    static constexpr std::size_t UpfrontReserveLimit = 16 * 1024 * 1024;
    // The longest reply this client takes (tests lower it).
    static inline std::size_t MaxReplyBytes = 64 * 1024 * 1024;

    // No chunk area of its own: libcurl hands every chunk in its buffer. [dc:receive-no-chunk-area]
    struct Buffer {
        std::vector<std::uint8_t> ReceivedContent = std::vector<std::uint8_t>(InitialBufferSize);
    };

    // Fills the pool with `count` buffers (kept buffers beyond that are dropped).
    static void Init(std::size_t count);
    // A handler over a pooled buffer; throws std::runtime_error when the pool is empty.
    static std::unique_ptr<NetworkDownloadHandler> CheckoutHandler();
    static std::size_t AvailableBuffers();

    ~NetworkDownloadHandler() override;

    void ReceiveContentLength(std::uint64_t contentLength) override;
    bool ReceiveData(const std::uint8_t* data, std::size_t dataLength) override;

    const std::uint8_t* ReceivedContent() const { return _buffer->ReceivedContent.data(); }
    std::size_t ReceivedLength() const { return _receivedLength; }
    std::size_t Capacity() const { return _buffer->ReceivedContent.size(); }
    // The reply was longer than MaxReplyBytes; its bytes are not kept.
    bool Refused() const { return _refused; }

private:
    explicit NetworkDownloadHandler(std::unique_ptr<Buffer> buffer) : _buffer(std::move(buffer)) {}
    std::unique_ptr<Buffer> _buffer;
    std::size_t _receivedLength = 0;
    bool _refused = false;
};

}  // namespace Duvevoze::Client::Services
