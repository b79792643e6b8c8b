#pragma once
// An in-memory byte stream that scrambles what is written and unscrambles
// what is read, for scrambled request bodies, their replies and the local
// files. Made empty, it grows with what is written; made over a range of an
// existing array, it reads and writes within that range only (reading never
// changes the array). Length, position, seeking and ToArray see the stored,
// scrambled bytes, as a plain memory stream would.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Duvevoze::Common {

class ObfuscatedStream {
public:
    ObfuscatedStream() = default;
    // Over bytes[index .. index+count-1]; the array must outlive the stream.
    // A range past the end throws std::out_of_range.
    ObfuscatedStream(std::vector<uint8_t>& bytes, size_t index, size_t count);

    // Scrambles buffer[offset .. offset+count-1] in place, then stores it: the
    // caller's bytes stay scrambled. Writing past a fixed range throws.
    void Write(uint8_t* buffer, size_t bufferSize, size_t offset, size_t count);
    void WriteByte(uint8_t value);

    // Reads up to count bytes into buffer[offset..] and unscrambles exactly
    // those; returns how many were read (0 at the end).
    size_t Read(uint8_t* buffer, size_t bufferSize, size_t offset, size_t count);
    // The next byte unscrambled (0 to 255), or -1 at the end.
    int ReadByte();

    size_t Length() const;
    size_t Position() const { return _position; }
    void SetPosition(size_t position) { _position = position; }
    // The stored (scrambled) content.
    std::vector<uint8_t> ToArray() const;

private:
    uint8_t* Data();
    const uint8_t* Data() const;
    void EnsureRoom(size_t end);

    std::vector<uint8_t> _owned;
    std::vector<uint8_t>* _external = nullptr;
    size_t _origin = 0;
    size_t _capacity = 0;  // fixed range length when external
    size_t _length = 0;
    size_t _position = 0;
};

}  // namespace Duvevoze::Common
