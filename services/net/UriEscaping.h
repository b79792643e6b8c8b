#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Duvevoze::Client::Services {

// RFC 3986 percent-encoding of a data string: every byte outside the
// unreserved set (letters, digits, "-", ".", "_", "~") becomes %XX.
std::string EscapeDataString(std::string_view value);

// Percent-decoding; "+" stays "+", a malformed escape is kept as it stands.
std::string UnescapeDataString(std::string_view value);

// One value as a path segment: EscapeDataString, and "." or ".." fully
// escaped so that they stay a name instead of moving up a level.
std::string EscapePathSegment(std::string_view value);

// Fills "{0}", "{1}"... of a route template with the values, each escaped as
// one path segment, so an id taken from server data or a deep link can never
// add a path level, a query or a fragment ("a/b" becomes "a%2Fb").
std::string FormatRoute(std::string_view routeTemplate, const std::vector<std::string>& segments);

template <class... Args>
std::string FormatRoute(std::string_view routeTemplate, const Args&... segments) {
    return FormatRoute(routeTemplate, std::vector<std::string>{std::string(segments)...});
}

class UriExtensions {
public:
    // The (key, value) pairs of a URI's query, in order; value none when the
    // piece has no "=". A URI without a query gives nothing.
    static std::vector<std::pair<std::string, std::optional<std::string>>> GetQueryParameters(std::string_view uri);
};

}  // namespace Duvevoze::Client::Services
