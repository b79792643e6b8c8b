#pragma once
// The one rule for an address given on a command line: the client's --server
// and --realtime URLs and the developer server's --port. What it refuses is
// refused at the start, not met later as a peer that never answers.

#include <cstdint>
#include <optional>
#include <string_view>

struct NetworkAddress {
    // A port as written: digits only, from 1 to 65535 (0 picks no port a
    // peer could be told of).
    static std::optional<std::uint16_t> Port(std::string_view text);
    // The part of a URL between its scheme and its path: a name or an IPv4
    // address (letters, digits, '-', '.', '_'), or an IPv6 address in
    // brackets; then at most ":" and a Port. No user part.
    static bool IsHostAndPort(std::string_view authority);
};
