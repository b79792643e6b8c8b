// The realtime socket of a "wss" URL: TLS under the WebSocket, the peer's
// certificate checked against the system's trust anchors and the options' own.
// Its traffic compiles in TlsConnectionTraffic.cpp.
#include "services/realtime/ConnectionSocket.h"

namespace Duvevoze::Client::Services::Realtime::ConnectionDetail {

std::shared_ptr<Socket> MakeTlsSocket(std::shared_ptr<Connection::Core> core, ParsedUrl url) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
    tls->set_default_verify_paths();
    tls->set_verify_mode(ssl::verify_peer);
    if (!core->options.TrustedCertificatesPem.empty()) {
        beast::error_code ec;
        tls->add_certificate_authority(asio::buffer(core->options.TrustedCertificatesPem), ec);
        if (ec) ServicesLog::Warn("Extra realtime trust anchors were not accepted: " + ec.message());
    }
    auto ws = std::make_unique<TlsWebSocket>(core->io, *tls);
    return std::make_shared<SocketOf<TlsWebSocket>>(std::move(core), std::move(url), std::move(ws), tls);
}

}  // namespace Duvevoze::Client::Services::Realtime::ConnectionDetail
