/*
 * Builds path text in fresh strings: one function joins parts exactly as given, the other makes
 * arbitrary text fit to be one such part. Combine does no escaping, so outside text has to be
 * escaped before it is joined.
 */
#include "core/text/PathExtensions.h"

// Each path in its own text: no shared buffer. [dc:lean-format-own-buffer]
std::string PathExtensions::Combine(std::initializer_list<std::string_view> parts) {
    std::string path;
    bool first = true;
    for (std::string_view part : parts) {
        // Tracked by a flag, not by path.empty(), so an empty first part still counts: "", "a"
        // gives "/a".
        if (!first) path += DirectorySeparator;
        path += part;
        first = false;
    }
    return path;
}

std::string PathExtensions::EscapeFileNamePart(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string part;
    part.reserve(text.size());
    // Unsigned, so c >> 4 stays within 0..15 for bytes from 0x80 up. '%' is itself escaped, which
    // keeps results distinct.
    for (const unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        if (kept) {
            part.push_back(static_cast<char>(c));
        } else {
            part.push_back('%');
            part.push_back(Hex[c >> 4]);
            part.push_back(Hex[c & 0x0F]);
        }
    }
    return part;
}
