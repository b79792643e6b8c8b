#pragma once
// Zip packages for the content tests and the developer server, written by
// libzip (not by the client's reader), and the byte patches that make the
// hostile ones: a flipped data byte (bad CRC), a smaller declared size.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Dice::Testing {

struct ZipEntry {
    std::string Name;
    std::string Data;
    bool Deflate = true;
    // Unix mode with its type bits (S_IFLNK | 0777 for a link); none: not set.
    std::optional<uint32_t> UnixMode = std::nullopt;
};

std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries);

// The first local header's and the central directory's uncompressed size of
// the first entry set to `size` (an entry that holds more than it declares).
void PatchFirstUncompressedSize(std::vector<uint8_t>& zip, uint32_t size);
// Flips one byte of `data` where it first occurs in the zip (a stored entry's
// bytes): its CRC no longer matches.
void FlipFirstByteOf(std::vector<uint8_t>& zip, const std::string& data);

}  // namespace Dice::Testing
