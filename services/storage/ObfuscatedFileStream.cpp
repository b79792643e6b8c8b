#include "services/storage/ObfuscatedFileStream.h"

#include <stdexcept>

#include "core/masking/ObfuscatorUtility.h"

namespace Duvevoze::Client::Services {

using Common::ObfuscatorUtility;

std::unique_ptr<ObfuscatedFileStream> ObfuscatedFileStream::Write(const std::string& path) {
    std::fstream f(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot open " + path + " for writing");
    return std::unique_ptr<ObfuscatedFileStream>(new ObfuscatedFileStream(std::move(f)));
}

std::unique_ptr<ObfuscatedFileStream> ObfuscatedFileStream::Read(const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path + " for reading");
    return std::unique_ptr<ObfuscatedFileStream>(new ObfuscatedFileStream(std::move(f)));
}

void ObfuscatedFileStream::Write(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    // The second argument is the end of the range, not the buffer's full size: offset 4 and count
    // 3 pass 7 and touch bytes 4 to 6.
    ObfuscatorUtility::Obfuscate(buffer, offset + count, static_cast<int>(offset), static_cast<int>(count));
    _stream.write(reinterpret_cast<const char*>(buffer + offset), static_cast<std::streamsize>(count));
    if (!_stream) throw std::runtime_error("write failed");
}

void ObfuscatedFileStream::WriteByte(std::uint8_t value) {
    std::uint8_t b = ObfuscatorUtility::Obfuscate(value);
    _stream.put(static_cast<char>(b));
    if (!_stream) throw std::runtime_error("write failed");
}

std::size_t ObfuscatedFileStream::Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    _stream.read(reinterpret_cast<char*>(buffer + offset), static_cast<std::streamsize>(count));
    auto n = static_cast<std::size_t>(_stream.gcount());
    // Uses n, not count, so a short read leaves the rest of the buffer untouched.
    ObfuscatorUtility::Obfuscate(buffer, offset + n, static_cast<int>(offset), static_cast<int>(n));
    return n;
}

int ObfuscatedFileStream::ReadByte() {
    int c = _stream.get();
    // Tested before unscrambling: a stored 0xFF arrives as 255, so it is not mistaken for the end.
    if (c == std::char_traits<char>::eof()) return -1;
    return ObfuscatorUtility::Obfuscate(static_cast<std::uint8_t>(c));
}

std::uint64_t ObfuscatedFileStream::Length() {
    auto here = _stream.tellg();
    _stream.seekg(0, std::ios::end);
    auto end = _stream.tellg();
    // Puts the read position back, so a following Read starts where it would have.
    _stream.seekg(here);
    return static_cast<std::uint64_t>(end);
}

void ObfuscatedFileStream::Close() {
    // Pushes out buffered bytes first, so a late write error is thrown here; the fstream
    // destructor would swallow it.
    _stream.flush();
    bool ok = static_cast<bool>(_stream);
    _stream.close();
    if (!ok || _stream.fail()) throw std::runtime_error("closing the file failed");
}

}  // namespace Duvevoze::Client::Services
