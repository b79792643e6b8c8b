/*
 * Runs a small HTTP server on a loopback port, keeps what clients send and answers with scripted
 * statuses. The constructor binds the port and starts one thread, on which Accept hands each
 * connection to Serve and then waits for the next. Serve files a request as a registration or a
 * batch and takes the next status from the matching queue, or 200 when that queue is empty. Tests
 * fill the queues and copy out the records from their own threads, under the lock Serve uses. The
 * free functions read and write the MessagePack bodies and need no server.
 */
#include "devserver/LoopbackCollector.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <msgpack.hpp>

#include <thread>

namespace Dice::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Gives the map's pairs in wire order, duplicates included, with each value turned into text: 7
// becomes "7", true becomes "true", and nil, floats or nested values become "<other>". A body that
// is not a map gives an empty list.
std::vector<std::pair<std::string, std::string>> DecodeRegistrationMap(const std::vector<uint8_t>& body) {
    std::vector<std::pair<std::string, std::string>> entries;
    try {
        auto handle = msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
        const msgpack::object& root = handle.get();
        if (root.type != msgpack::type::MAP) return entries;
        for (uint32_t i = 0; i < root.via.map.size; ++i) {
            const auto& kv = root.via.map.ptr[i];
            std::string value;
            switch (kv.val.type) {
                case msgpack::type::STR: value = kv.val.as<std::string>(); break;
                case msgpack::type::POSITIVE_INTEGER: value = std::to_string(kv.val.as<uint64_t>()); break;
                case msgpack::type::NEGATIVE_INTEGER: value = std::to_string(kv.val.as<int64_t>()); break;
                case msgpack::type::BOOLEAN: value = kv.val.as<bool>() ? "true" : "false"; break;
                default: value = "<other>";
            }
            // A key that is not a string throws here, and the catch below then drops the pairs
            // already read, so the result is never a partial map.
            entries.emplace_back(kv.key.as<std::string>(), value);
        }
    } catch (const std::exception&) {
        entries.clear();
    }
    return entries;
}

// The two outcomes differ in shape: 200 gives a map of four named fields, while any other status
// gives an array of false and a message. The count passed to pack_map or pack_array must match
// what is packed after it, or the body no longer parses.
std::string RegistrationAnswer(int status, const std::string& deviceToken) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    if (status == 200) {
        packer.pack_map(4);
        packer.pack(std::string("Success"));
        packer.pack(true);
        packer.pack(std::string("ErrorMessage"));
        packer.pack_nil();
        packer.pack(std::string("DeviceToken"));
        packer.pack(deviceToken);
        packer.pack(std::string("IdSource"));
        packer.pack(std::string("client_generated_id"));
    } else {
        packer.pack_array(2);
        packer.pack(false);
        packer.pack(std::string("scripted failure ") + std::to_string(status));
    }
    return std::string(buffer.data(), buffer.size());
}

std::optional<BatchSummary> SummarizeBatch(const std::vector<uint8_t>& body) {
    try {
        auto handle = msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
        const msgpack::object& root = handle.get();
        // The batch is an array of exactly six elements, of which the third is read as a number
        // and the fifth as the list of events.
        if (root.type != msgpack::type::ARRAY || root.via.array.size != 6) return std::nullopt;
        const msgpack::object& events = root.via.array.ptr[4];
        if (events.type != msgpack::type::ARRAY) return std::nullopt;
        BatchSummary summary{root.via.array.ptr[2].as<int64_t>(), events.via.array.size, {}};
        // An event is [Time, Priority, EventType, Name, DupeIndex, Parameters];
        // a repetition has no name and points at an earlier event.
        for (uint32_t i = 0; i < events.via.array.size; ++i) {
            const msgpack::object& event = events.via.array.ptr[i];
            // Five elements are enough because the index of the earlier event, the fifth, is the
            // last one read here.
            if (event.type != msgpack::type::ARRAY || event.via.array.size < 5) return std::nullopt;
            const msgpack::object& name = event.via.array.ptr[3];
            if (name.type == msgpack::type::STR) {
                summary.Names.push_back(name.as<std::string>());
                continue;
            }
            const int64_t earlier = event.via.array.ptr[4].as<int64_t>();
            // The index must point before the current event, so the name is already in the list,
            // even if that event was itself a repetition. With names A, B and a third event
            // pointing at 1, the third becomes B; pointing at 2, itself, it refuses the batch.
            if (earlier < 0 || earlier >= static_cast<int64_t>(i)) return std::nullopt;
            summary.Names.push_back(summary.Names[static_cast<size_t>(earlier)]);
        }
        return summary;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The acceptor is built from the io context, so the context has to stay declared before it. The
// lock guards the queues, the records and the device token.
struct LoopbackCollector::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    mutable std::mutex lock;
    std::deque<int> statuses;
    std::vector<CollectedBatch> batches;
    std::deque<int> registerStatuses;
    std::string deviceToken = "loopback-device-token-0001";
    std::vector<CollectedRegistration> registrations;

    // Reads one request and answers it with blocking calls on the server's thread, so connections
    // are served one after another. A request that cannot be read is neither recorded nor
    // answered, and takes no scripted status.
    void Serve(tcp::socket socket) {
        beast::error_code ec;
        beast::flat_buffer buffer;
        http::request<http::vector_body<uint8_t>> request;
        http::read(socket, buffer, request, ec);
        if (ec) return;
        int status = 200;
        std::string answer;
        if (request.target() == "/register") {
            std::lock_guard guard(lock);
            registrations.push_back({std::string(request[http::field::host]),
                                     std::string(request["x-talvion-varnex-auth"]), DecodeRegistrationMap(request.body())});
            if (!registerStatuses.empty()) {
                status = registerStatuses.front();
                registerStatuses.pop_front();
            }
            // Built while the lock is still held, as SetDeviceToken may replace the token from
            // another thread.
            answer = RegistrationAnswer(status, deviceToken);
        } else if (request.method() != http::verb::post) {
            // These requests are not recorded and leave the scripted statuses for the batches.
            status = 404;  // a file the client fetches from its server (its remote configuration): none here
        } else {
            std::lock_guard guard(lock);
            CollectedBatch b;
            b.Host = std::string(request[http::field::host]);
            b.Path = std::string(request.target());
            b.Auth = std::string(request["x-talvion-varnex-auth"]);
            b.ContentType = std::string(request[http::field::content_type]);
            b.Body = request.body();
            batches.push_back(std::move(b));
            if (!statuses.empty()) {
                status = statuses.front();
                statuses.pop_front();
            }
        }
        // A scripted 0 stands for a lost connection: the request has been recorded and the status
        // used up, but the client gets no response.
        if (status == 0) return;  // the socket closes unanswered
        http::response<http::string_body> response{static_cast<http::status>(status), request.version()};
        response.body() = std::move(answer);
        if (!response.body().empty()) response.set(http::field::content_type, "application/x-msgpack");
        // Serve reads a single request per connection, so the client is told not to reuse it.
        response.keep_alive(false);
        response.prepare_payload();
        http::write(socket, response, ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }

    // Each accept queues the next after serving its connection. An error, such as the acceptor
    // being closed, ends the chain.
    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            Serve(std::move(socket));
            Accept();
        });
    }
};

LoopbackCollector::LoopbackCollector() : _impl(std::make_unique<Impl>()) {
    // Port 0 lets the system pick a free port, which is read back after the bind, so several
    // collectors can run at once.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    _port = _impl->acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts, because run returns at once when the
    // context has no work.
    _impl->Accept();
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

LoopbackCollector::~LoopbackCollector() {
    asio::post(_impl->io, [impl = _impl.get()] {
        beast::error_code ec;
        impl->acceptor.close(ec);
    });
    _impl->io.stop();
    // The thread uses Impl through a plain pointer, so it must have ended before the members are
    // destroyed. A request being served is finished first.
    if (_impl->thread.joinable()) _impl->thread.join();
}

// Statuses are used in the order pushed, one for each batch: after 500 and 0, the first batch gets
// a 500, the second no answer, and later ones 200.
void LoopbackCollector::PushStatus(int status) {
    std::lock_guard guard(_impl->lock);
    _impl->statuses.push_back(status);
}

std::vector<CollectedBatch> LoopbackCollector::Batches() const {
    std::lock_guard guard(_impl->lock);
    return _impl->batches;
}

}  // namespace Dice::Testing

namespace Dice::Testing {

// Registrations have a queue of their own, so a status scripted here is never used up by a batch.
void LoopbackCollector::PushRegisterStatus(int status) {
    std::lock_guard guard(_impl->lock);
    _impl->registerStatuses.push_back(status);
}

void LoopbackCollector::SetDeviceToken(std::string token) {
    std::lock_guard guard(_impl->lock);
    _impl->deviceToken = std::move(token);
}

std::vector<CollectedRegistration> LoopbackCollector::Registrations() const {
    std::lock_guard guard(_impl->lock);
    return _impl->registrations;
}

}  // namespace Dice::Testing
