// The traffic of the TLS realtime socket (TlsConnectionSocket.cpp makes it):
// Beast's reads, writes and close over TLS, apart from its opening, so that
// neither unit grows past the memory one compile may take.
#include "services/realtime/ConnectionSocketTraffic.h"

namespace Duvevoze::Client::Services::Realtime::ConnectionDetail {

template void SocketOf<TlsWebSocket>::ReadNext();
template void SocketOf<TlsWebSocket>::WriteNext();
template void SocketOf<TlsWebSocket>::StartClose();
template void SocketOf<TlsWebSocket>::Ended(const beast::error_code& ec);

}  // namespace Duvevoze::Client::Services::Realtime::ConnectionDetail
