// The realtime socket of a "ws" URL (loopback and test servers): the
// WebSocket straight over TCP.
#include "services/realtime/ConnectionSocketTraffic.h"

namespace Duvevoze::Client::Services::Realtime::ConnectionDetail {

std::shared_ptr<Socket> MakePlainSocket(std::shared_ptr<Connection::Core> core, ParsedUrl url) {
    auto ws = std::make_unique<PlainWebSocket>(core->io);
    return std::make_shared<SocketOf<PlainWebSocket>>(std::move(core), std::move(url), std::move(ws), nullptr);
}

}  // namespace Duvevoze::Client::Services::Realtime::ConnectionDetail
