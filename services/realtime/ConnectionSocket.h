#pragma once
// One realtime socket over a Beast WebSocket stream, with or without TLS
// below it (see ConnectionCore.h): included by the unit of each kind.
// <utility> first: Asio's awaitable.hpp uses std::exchange without it.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <memory>
#include <string>
#include <type_traits>

#include "services/realtime/ConnectionCore.h"

namespace Duvevoze::Client::Services::Realtime::ConnectionDetail {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

using TlsWebSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
using PlainWebSocket = websocket::stream<beast::tcp_stream>;

// The reads, writes and the close (the traffic of an open socket) are
// defined in ConnectionSocketTraffic.h: the TLS socket compiles them in a
// unit of their own (TlsConnectionTraffic.cpp).
template <class Stream>
class SocketOf final : public Socket {
public:
    SocketOf(std::shared_ptr<Connection::Core> core, ParsedUrl url, std::unique_ptr<Stream> ws,
             std::shared_ptr<ssl::context> tls)
        : _core(std::move(core)), _url(std::move(url)), _tls(std::move(tls)), _ws(std::move(ws)),
          _resolver(_core->io) {}

    void Start() override {
        auto self = Self();
        _resolver.async_resolve(_url.Host, _url.Port, [self](const beast::error_code& ec, tcp::resolver::results_type results) {
            if (ec || self->_closing) return self->Failed("Cannot resolve the realtime host: " + ec.message());
            auto& layer = beast::get_lowest_layer(*self->_ws);
            layer.expires_after(self->_core->options.HandshakeTimeout);
            layer.async_connect(results, [self](const beast::error_code& ec2, const tcp::endpoint&) {
                if (ec2 || self->_closing) return self->Failed("Cannot connect to the realtime service: " + ec2.message());
                self->AfterTcp();
            });
        });
    }

    void Write(std::string text) override {
        _outbox.push_back(std::move(text));
        if (_outbox.size() == 1 && _open) WriteNext();
    }

    void Close() override {
        if (_closing) return;
        _closing = true;
        if (!_open) return Abort();
        if (_outbox.empty()) StartClose();
    }

    void Abort() override {
        _closing = true;
        // Before the socket is open an abort also ends the resolve, so a
        // stopped or replaced socket never connects afterwards.
        _resolver.cancel();
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(*_ws).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    bool IsClosingOrClosed() const override { return _closing || _closed; }

private:
    std::shared_ptr<SocketOf> Self() { return std::static_pointer_cast<SocketOf>(shared_from_this()); }

    // The opening ends: a failure is reported, a stop asked for (closed or
    // aborted before the socket was open) just closes.
    void Failed(const std::string& message) {
        if (_closed) return;
        _closed = true;
        if (_closing) _core->OnClosed(this, 0, {});
        else _core->OnOpenFailed(this, message);
    }

    void AfterTcp() {
        auto self = Self();
        if constexpr (std::is_same_v<Stream, TlsWebSocket>) {
            auto& tls = _ws->next_layer();
            if (!SSL_set_tlsext_host_name(tls.native_handle(), _url.Host.c_str()))
                return Failed("Cannot set the TLS server name");
            tls.set_verify_callback(ssl::host_name_verification(_url.Host));
            tls.async_handshake(ssl::stream_base::client, [self](const beast::error_code& ec) {
                if (ec || self->_closing) return self->Failed("TLS handshake with the realtime service failed: " + ec.message());
                self->Upgrade();
            });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        auto self = Self();
        beast::get_lowest_layer(*_ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = _core->options.HandshakeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws->set_option(timeouts);
        _ws->read_message_max(Connection::MaxMessageBytes);
        // Called only inside this socket's reads, which hold it alive (a
        // captured shared pointer here would keep the socket alive for ever).
        _ws->control_callback([this](websocket::frame_type, beast::string_view) { _core->OnFrame(this); });
        const std::string host = _url.Host.find(':') != std::string::npos ? "[" + _url.Host + "]:" + _url.Port
                                                                         : _url.Host + ":" + _url.Port;
        _ws->async_handshake(host, _url.Target, [self](const beast::error_code& ec) {
            if (ec) return self->Failed("WebSocket handshake with the realtime service failed: " + ec.message());
            self->_open = true;
            self->_ws->text(true);
            if (self->_closing) {
                self->StartClose();
            } else if (!self->_outbox.empty()) {
                self->WriteNext();
            }
            self->ReadNext();
        });
    }

    void ReadNext();

    void WriteNext();

    void StartClose();

    void Ended(const beast::error_code& ec);

    std::shared_ptr<Connection::Core> _core;
    ParsedUrl _url;
    std::shared_ptr<ssl::context> _tls;  // outlives the stream that uses it
    std::unique_ptr<Stream> _ws;
    tcp::resolver _resolver;
    // One message at most (read_message_max refuses a larger one from its
    // frame headers); freed with the socket.
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _closing = false;
    bool _closeSent = false;
    bool _closed = false;
};

}  // namespace Duvevoze::Client::Services::Realtime::ConnectionDetail
