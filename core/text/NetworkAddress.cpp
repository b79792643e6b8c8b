/*
 * Checks the address text by characters and shape alone, with no name lookup. The host-and-port
 * check splits the text, tests the host part and hands what follows the colon to the port parser,
 * so both share one port rule.
 */
#include "core/text/NetworkAddress.h"

#include <cctype>

std::optional<std::uint16_t> NetworkAddress::Port(std::string_view text) {
    // Five digits at most keep the sum within 99999, far from overflow; "00080" passes as 80,
    // while "000080" is refused for its length.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned number = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (number < 1 || number > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

bool NetworkAddress::IsHostAndPort(std::string_view authority) {
    std::string_view port;
    bool hasPort = false;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        // A close at index 1 is the empty "[]".
        if (close == std::string_view::npos || close == 1) return false;
        for (const char c : authority.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return false;
        hasPort = !after.empty();
        port = hasPort ? after.substr(1) : after;
    } else {
        std::string_view host = authority;
        // Splitting at the first colon refuses an unbracketed "::1", whose host comes out empty,
        // and "a:1:2", whose port would be "1:2".
        if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (host.empty()) return false;
        for (const char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return false;
    }
    // A bare "host:" sets hasPort with an empty port, which Port refuses.
    return !hasPort || Port(port).has_value();
}
