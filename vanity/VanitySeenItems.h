#pragma once
// The seen vanity items' file: the commodity keys in the serializer's root
// list form, one field 1 (length-delimited text) per key, in order; a key may
// appear more than once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zidavo::Client {

struct VanitySeenItems {
    static std::vector<std::uint8_t> Encode(const std::vector<std::string>& keys);
    // None for bytes that are not such a list.
    static std::optional<std::vector<std::string>> Decode(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Zidavo::Client
