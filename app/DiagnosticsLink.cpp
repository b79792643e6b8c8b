/*
 * Binds a non-blocking UDP socket to the loopback address on the first Open and keeps it until
 * destruction. The descriptor doubles as the open flag.
 */
#include "app/DiagnosticsLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Zidavo::Client {

DiagnosticsLink::~DiagnosticsLink() {
    if (_socket >= 0) ::close(_socket);
}

std::string DiagnosticsLink::Open() {
    if (_socket >= 0) return _address;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error(std::string("no socket: ") + std::strerror(errno));
    // The loopback only: the link answers whoever reaches it, so nothing off
    // the device may. [dc:diagnostics-link-loopback]
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved first, because close may overwrite errno before the message is built.
        const int error = errno;
        ::close(fd);
        throw std::runtime_error("UDP port " + std::to_string(_port) + ": " + std::strerror(error));
    }
    socklen_t length = sizeof address;
    // With port 0 the system picks one at bind, so the real number is read back for Port().
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) _port = ntohs(address.sin_port);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    // Set last: a failure above throws with _socket still -1, so Open can be tried again.
    _socket = fd;
    _address = text;
    return _address;
}

}  // namespace Zidavo::Client
