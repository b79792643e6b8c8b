/*
 * Reading starts itself again after each message until the socket has ended, and writing drains
 * _outbox one message at a time. WriteNext hands over to StartClose when a close was asked for
 * while messages were still queued. Whichever side closes, the read loop meets it as an error, and
 * Ended reports it to the core once.
 */
#pragma once
// The traffic of an open realtime socket (see ConnectionSocket.h): reads,
// writes, the closing handshake and the end of the read loop.
#include <string>

#include "services/realtime/ConnectionSocket.h"

namespace Duvevoze::Client::Services::Realtime::ConnectionDetail {

template <class Stream>
void SocketOf<Stream>::ReadNext() {
    auto self = Self();
    _ws->async_read(_buffer, [self](const beast::error_code& ec, std::size_t) {
        if (ec) return self->Ended(ec);
        self->_core->OnFrame(self.get());
        const std::string text = beast::buffers_to_string(self->_buffer.data());
        self->_buffer.consume(self->_buffer.size());
        self->_core->OnMessage(self.get(), text);
        if (!self->_closed) self->ReadNext();
    });
}

template <class Stream>
void SocketOf<Stream>::WriteNext() {
    auto self = Self();
    // The buffer points into the front message, so that message stays queued until its write has
    // ended; Beast allows one write at a time.
    _ws->async_write(asio::buffer(_outbox.front()), [self](const beast::error_code& ec, std::size_t) {
        if (!self->_outbox.empty()) self->_outbox.pop_front();
        if (ec) {
            self->_core->RaiseError("Sending to the realtime service failed: " + ec.message(), ErrorCode::Unkown);
            return self->Abort();
        }
        if (!self->_outbox.empty()) return self->WriteNext();
        if (self->_closing && !self->_closeSent) self->StartClose();
    });
}

template <class Stream>
void SocketOf<Stream>::StartClose() {
    if (_closeSent) return;
    _closeSent = true;
    auto self = Self();
    _ws->async_close(websocket::close_code::normal, [self](const beast::error_code& ec) {
        if (ec) self->Abort();
    });
}

template <class Stream>
void SocketOf<Stream>::Ended(const beast::error_code& ec) {
    if (_closed) return;
    _closed = true;
    int code = 0;
    std::string reason;
    // A completed closing handshake carries a code: 4001 ends the reconnection, while a lost
    // connection reports 0.
    if (ec == websocket::error::closed) {
        code = static_cast<int>(_ws->reason().code);
        reason = std::string(_ws->reason().reason.c_str());
    }
    _core->OnClosed(this, code, reason);
}

}  // namespace Duvevoze::Client::Services::Realtime::ConnectionDetail
