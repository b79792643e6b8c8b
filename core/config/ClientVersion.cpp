/*
 * Parses, prints, compares and hashes a three-part version. Parsing works on copies of the current
 * parts and stores them after the last one has been read, so a text that throws leaves the value
 * as it was. Equality and ordering in the header both rest on CompareTo, and the hash uses the
 * same three fields, so equal versions hash alike.
 */
#include "core/config/ClientVersion.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

namespace {

// A decimal integer as the server and the developer write it: surrounding
// blanks and one leading sign allowed, nothing else.
int ParsePart(std::string_view part, std::string_view whole) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!part.empty() && blank(part.front())) part.remove_prefix(1);
    while (!part.empty() && blank(part.back())) part.remove_suffix(1);
    // from_chars reads a minus sign but not a plus, so the plus is dropped here.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A number too large for int gets its own exception kind, which a handler for FormatException
    // doesn't catch.
    if (error == std::errc::result_out_of_range)
        throw OverflowException();
    // An empty part is an error, so "4..1" and "4." both throw.
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
        throw FormatException("Input string was not in a correct format: " + std::string(whole));
    return value;
}

}  // namespace

const ClientVersion ClientVersion::MinValue{0, 0, 0};

// The fields start at zero, so parts missing from the text, or an empty text, leave zeros.
ClientVersion::ClientVersion(std::string_view versionString) { SetVersionString(versionString); }

std::string ClientVersion::VersionString() const {
    return std::to_string(_major) + "." + std::to_string(_minor) + "." + std::to_string(_revision);
}

void ClientVersion::SetVersionString(std::string_view text) {
    if (text.empty()) return;
    std::array<int*, 3> targets{&_major, &_minor, &_revision};
    std::array<int, 3> parsed{_major, _minor, _revision};
    std::size_t index = 0;
    std::size_t start = 0;
    // For "4.24" the second part finds no further dot and the loop ends with index 2, leaving the
    // revision alone. For "1.2.3.x" it ends after three parts, so the "x" is never parsed.
    while (index < targets.size()) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        parsed[index++] = ParsePart(part, text);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Assign only once every part parsed, so a bad text leaves the value whole.
    for (std::size_t i = 0; i < index; ++i) *targets[i] = parsed[i];
}

// Parts compare as numbers, not text: 4.9.0 comes before 4.24.0.
int ClientVersion::CompareTo(const ClientVersion& other) const {
    if (_major != other._major) return _major < other._major ? -1 : 1;
    if (_minor != other._minor) return _minor < other._minor ? -1 : 1;
    if (_revision != other._revision) return _revision < other._revision ? -1 : 1;
    return 0;
}

int ClientVersion::GetHashCode() const {
    // Unsigned arithmetic wraps like the 32-bit integers it mirrors.
    std::uint32_t h = static_cast<std::uint32_t>(_major) * 397u;
    // For 1.2.3: 397 ^ 2 is 399, times 397 is 158403, and ^ 3 gives 158400.
    h ^= static_cast<std::uint32_t>(_minor);
    h *= 397u;
    h ^= static_cast<std::uint32_t>(_revision);
    return static_cast<int>(h);
}

}  // namespace Duvevoze::Common
