/*
 * Percent-encodes and decodes text byte by byte, fills route templates and splits queries.
 * FormatRoute passes each value through EscapePathSegment, which relies on EscapeDataString, while
 * the template's own text is copied unescaped. GetQueryParameters goes the other way: it cuts the
 * raw query first and decodes the pieces afterwards. No state is shared between calls.
 */
#include "services/net/UriEscaping.h"

#include <cctype>

namespace Duvevoze::Client::Services {

std::string EscapeDataString(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The unsigned type keeps bytes above 7F valid for isalnum and as table indexes. "%" is
    // escaped too, so text must be escaped once only: "%20" would become "%2520".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string UnescapeDataString(std::string_view value) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            int hi = hex(value[i + 1]), lo = hex(value[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Skipping both digits means a decoded "%" is not read again: "%2541" gives "%41",
                // not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

std::string EscapePathSegment(std::string_view value) {
    // "." and ".." are dot segments: a server (or a library on the way)
    // resolves them, so the path would differ from the one signed.
    if (value == ".") return "%2E";
    if (value == "..") return "%2E%2E";
    return EscapeDataString(value);
}

std::string FormatRoute(std::string_view routeTemplate, const std::vector<std::string>& segments) {
    std::string out;
    for (std::size_t i = 0; i < routeTemplate.size(); ++i) {
        if (routeTemplate[i] == '{') {
            std::size_t close = routeTemplate.find('}', i);
            // Rules out "{}", which has no digits to disprove and would otherwise count as index
            // 0.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (!std::isdigit(static_cast<unsigned char>(routeTemplate[k]))) digits = false;
                    else index = index * 10 + static_cast<std::size_t>(routeTemplate[k] - '0');
                }
                // A placeholder without a matching value stays as text: with two values, "{2}" is
                // copied as it stands.
                if (digits && index < segments.size()) {
                    out += EscapePathSegment(segments[index]);
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(routeTemplate[i]);
    }
    return out;
}

std::vector<std::pair<std::string, std::optional<std::string>>> UriExtensions::GetQueryParameters(std::string_view uri) {
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    std::size_t q = uri.find('?');
    if (q == std::string_view::npos) return out;
    std::string_view query = uri.substr(q);
    std::size_t hash = query.find('#');
    if (hash != std::string_view::npos) query = query.substr(0, hash);
    std::size_t start = 0;
    while (start < query.size()) {
        // "?" separates pieces just as "&" does, so the leading "?" only yields an empty piece,
        // skipped below. "?a=1&&b#x" gives (a, "1") and (b, none).
        std::size_t end = query.find_first_of("?&", start);
        if (end == std::string_view::npos) end = query.size();
        std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // Only the first "=" splits, and before decoding, so "k=a=b" gives "a=b" and an escaped
        // "%3D" or "%26" stays inside its value. "k=" has an empty value, not none.
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) out.emplace_back(UnescapeDataString(piece), std::nullopt);
        else out.emplace_back(UnescapeDataString(piece.substr(0, eq)), UnescapeDataString(piece.substr(eq + 1)));
    }
    return out;
}

}  // namespace Duvevoze::Client::Services
