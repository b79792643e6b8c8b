#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Duvevoze::Client::Services {

// A file stream that scrambles on write and unscrambles on read, with the
// library's one-byte scrambler: the local file form.
class ObfuscatedFileStream {
public:
    // Creates or truncates the file for writing.
    static std::unique_ptr<ObfuscatedFileStream> Write(const std::string& path);
    // Opens an existing file for reading; throws std::runtime_error when it cannot.
    static std::unique_ptr<ObfuscatedFileStream> Read(const std::string& path);

    // Scrambles the caller's range in place, then writes it.
    void Write(std::uint8_t* buffer, std::size_t offset, std::size_t count);
    void WriteByte(std::uint8_t value);
    // Reads up to count bytes and unscrambles exactly those; returns how many.
    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count);
    // The next byte unscrambled, or -1 at the end of the file.
    int ReadByte();
    std::uint64_t Length();
    // Flushes and closes; throws when the data could not be written.
    void Close();

private:
    explicit ObfuscatedFileStream(std::fstream stream) : _stream(std::move(stream)) {}
    std::fstream _stream;
};

}  // namespace Duvevoze::Client::Services
