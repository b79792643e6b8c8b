/*
 * Builds a zip archive in memory with libzip, then lets a caller damage the finished bytes.
 * BuildZip adds the entries to an archive backed by a growable buffer, closes it and reads the
 * buffer back. The two patch functions search those bytes and overwrite them in place, so the
 * vector keeps its length and every offset stays valid.
 */
#include "devserver/ZipFixtures.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Dice::Testing {

std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) throw std::runtime_error("zip source");
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip open");
    // Closing the archive drops its reference to the source; this extra one keeps the buffer alive
    // to be read back below.
    zip_source_keep(source);
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        if (!entry.Name.empty() && entry.Name.back() == '/' && entry.Data.empty()) {
            index = zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip frees the copy with the source (an empty one needs none).
            char* copy = nullptr;
            if (!entry.Data.empty()) {
                copy = static_cast<char*>(std::malloc(entry.Data.size()));
                std::memcpy(copy, entry.Data.data(), entry.Data.size());
            }
            zip_source_t* data = zip_source_buffer(archive, copy, entry.Data.size(), copy ? 1 : 0);
            index = zip_file_add(archive, entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
            // The archive owns the data source only once the add succeeds, so a failed add leaves
            // it to be freed here.
            if (index < 0) zip_source_free(data);
        }
        if (index < 0) throw std::runtime_error(std::string("zip add: ") + zip_strerror(archive));
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 0);
        // Unix keeps the mode in the upper 16 bits: a link's 0120777 is 0xA1FF, stored as
        // 0xA1FF0000.
        if (entry.UnixMode)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             *entry.UnixMode << 16);
    }
    // The entries are compressed and written into the buffer only now, so it can't be read
    // earlier.
    if (zip_close(archive) != 0) throw std::runtime_error("zip close");
    std::vector<uint8_t> bytes;
    if (zip_source_open(source) == 0) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(size));
        zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
    }
    zip_source_free(source);
    return bytes;
}

namespace {

std::size_t Find(const std::vector<uint8_t>& zip, const std::string& pattern) {
    auto it = std::search(zip.begin(), zip.end(), pattern.begin(), pattern.end());
    if (it == zip.end()) throw std::runtime_error("pattern not in the zip");
    return static_cast<std::size_t>(it - zip.begin());
}

void Put32(std::vector<uint8_t>& zip, std::size_t at, uint32_t v) {
    // Lowest byte first, as zip stores its numbers: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void PatchFirstUncompressedSize(std::vector<uint8_t>& zip, uint32_t size) {
    // The uncompressed size is 22 bytes into a local header but 24 into a central one, which has
    // an extra two-byte version field.
    Put32(zip, Find(zip, std::string("PK\x03\x04", 4)) + 22, size);
    Put32(zip, Find(zip, std::string("PK\x01\x02", 4)) + 24, size);
}

void FlipFirstByteOf(std::vector<uint8_t>& zip, const std::string& data) { zip[Find(zip, data)] ^= 0xFF; }

}  // namespace Dice::Testing
