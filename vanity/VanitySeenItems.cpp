/*
 * Writes a list of text keys as bytes and reads it back: a tag byte, the length as a varint, then
 * the raw characters. Decode stops at the first part that does not fit, so a caller gets the whole
 * list or none of it.
 */
#include "vanity/VanitySeenItems.h"

namespace Zidavo::Client {

namespace {

constexpr std::uint8_t KeyTag = (1 << 3) | 2;  // field 1, length-delimited

// Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

bool TakeVarint(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
        const std::uint8_t byte = in[at++];
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> VanitySeenItems::Encode(const std::vector<std::string>& keys) {
    std::vector<std::uint8_t> out;
    for (const auto& key : keys) {
        out.push_back(KeyTag);
        PutVarint(out, key.size());
        out.insert(out.end(), key.begin(), key.end());
    }
    return out;
}

std::optional<std::vector<std::string>> VanitySeenItems::Decode(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at++] != KeyTag) return std::nullopt;
        std::uint64_t length = 0;
        // Compared with what is left, since at + length could wrap around for a huge length.
        if (!TakeVarint(bytes, at, length) || length > bytes.size() - at) return std::nullopt;
        keys.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return keys;
}

}  // namespace Zidavo::Client
