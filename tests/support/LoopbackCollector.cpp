/*
 * Accepts HTTP requests on a loopback port, keeps what each one carried and answers with a status
 * the test has queued, or 200 when none is queued. One background thread runs the accept loop and
 * serves a connection from reading to shutdown before it accepts the next. The test's thread
 * queues statuses and copies the batches out, so both lists are shared under one lock.
 */
#include "tests/support/LoopbackCollector.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <thread>

namespace Dice::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// `lock` guards `statuses` and `batches`; the acceptor is driven by the handlers on `thread` once
// that runs.
struct LoopbackCollector::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    mutable std::mutex lock;
    std::deque<int> statuses;
    std::vector<CollectedBatch> batches;

    void Serve(tcp::socket socket) {
        beast::error_code ec;
        beast::flat_buffer buffer;
        http::request<http::vector_body<uint8_t>> request;
        http::read(socket, buffer, request, ec);
        if (ec) return;
        int status = 200;
        {
            // The batch is stored before the answer goes out, so a client that has its response
            // can already find the batch.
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
        if (status == 0) return;  // the socket closes unanswered
        http::response<http::string_body> response{static_cast<http::status>(status), request.version()};
        response.keep_alive(false);
        response.prepare_payload();
        http::write(socket, response, ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }

    // Accepts again only after Serve returns, which keeps the batches in the order the connections
    // were served.
    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            Serve(std::move(socket));
            Accept();
        });
    }
};

LoopbackCollector::LoopbackCollector() : _impl(std::make_unique<Impl>()) {
    // Port 0 lets the system pick a free port, read back below once bound.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    _port = _impl->acceptor.local_endpoint().port();
    // Must come before the thread starts: `run` returns at once when no work is pending.
    _impl->Accept();
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

LoopbackCollector::~LoopbackCollector() {
    asio::post(_impl->io, [impl = _impl.get()] {
        beast::error_code ec;
        impl->acceptor.close(ec);
    });
    _impl->io.stop();
    // The thread uses `_impl` through a raw pointer, so it has to end before `_impl` is destroyed.
    if (_impl->thread.joinable()) _impl->thread.join();
}

void LoopbackCollector::PushStatus(int status) {
    std::lock_guard guard(_impl->lock);
    _impl->statuses.push_back(status);
}

std::vector<CollectedBatch> LoopbackCollector::Batches() const {
    std::lock_guard guard(_impl->lock);
    return _impl->batches;
}

}  // namespace Dice::Testing
