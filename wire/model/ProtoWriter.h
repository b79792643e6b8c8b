#pragma once
// The protocol-buffer writer of the model: a growable byte buffer with the
// primitive steps (field headers, varints, fixed-width numbers, length-
// delimited bytes). A nested message's length is written after its body
// (BeginNested/EndNested): it reserves one length byte and, only when its
// body reaches 128 bytes, moves the body up. Nesting is limited as on read
// (MaxDepth). Bytes that outgrew the inline
// buffer live in the writer's own string, which Release() hands out
// without a copy, or in the caller's byte vector given at construction,
// which Finish() leaves holding exactly the bytes written.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace Zidavo::Client::Wire {

enum class WireType : uint32_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

class ProtoWriter {
public:
    ProtoWriter() = default;
    // Writes into `target` (what it held is replaced) instead of a string of
    // its own; call Finish() once the message is written.
    explicit ProtoWriter(std::vector<uint8_t>& target) : _target(&target) {}
    ProtoWriter(const ProtoWriter&) = delete;
    ProtoWriter& operator=(const ProtoWriter&) = delete;
    ~ProtoWriter() = default;

    // The longest field header and varint: a field number takes at most
    // five bytes with its wire type, a varint ten.
    static constexpr size_t MaxTagSize = 5;
    static constexpr size_t MaxVarintSize = 10;

    // Room for `count` more bytes, returned as a cursor: the caller writes
    // through it (PutVarint, PutTag) and hands the end back to Commit. A run
    // of steps through one cursor keeps the position in a register instead
    // of storing it after every byte.
    [[gnu::always_inline]] uint8_t* Claim(size_t count) {
        Ensure(count);
        return _data + _size;
    }
    [[gnu::always_inline]] void Commit(uint8_t* end) { _size = static_cast<size_t>(end - _data); }
    // The end of the room a cursor from Claim may fill without claiming
    // again (until the next call that takes the writer).
    [[gnu::always_inline]] uint8_t* Limit() const { return _data + _capacity; }
    // The first two bytes outside the loop: most varints (headers, lengths,
    // small numbers) take one or two, and the loop's test per byte cost
    // clang eight instructions a byte (gcc six).
    [[gnu::always_inline]] static uint8_t* PutVarint(uint8_t* p, uint64_t value) {
        if (value < 0x80) {
            *p = static_cast<uint8_t>(value);
            return p + 1;
        }
        p[0] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
        if (value < 0x80) {
            p[1] = static_cast<uint8_t>(value);
            return p + 2;
        }
        p[1] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
        p += 2;
        while (value >= 0x80) {
            *p++ = static_cast<uint8_t>(value | 0x80);
            value >>= 7;
        }
        *p++ = static_cast<uint8_t>(value);
        return p;
    }
    [[gnu::always_inline]] static uint8_t* PutTag(uint8_t* p, uint32_t field, WireType type) {
        return PutVarint(p, (static_cast<uint64_t>(field) << 3) | static_cast<uint32_t>(type));
    }
    [[gnu::always_inline]] static uint8_t* PutBytes(uint8_t* p, const void* data, size_t size) {
        // Short texts (most of a record's) without a library call: two
        // fixed-size copies that overlap in the middle cover 4 to 32 bytes.
        const auto* from = static_cast<const uint8_t*>(data);
        if (size > 16 && size <= 32) {
            std::memcpy(p, from, 16);
            std::memcpy(p + size - 16, from + size - 16, 16);
        } else if (size >= 8 && size <= 16) {
            std::memcpy(p, from, 8);
            std::memcpy(p + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(p, from, 4);
            std::memcpy(p + size - 4, from + size - 4, 4);
        } else if (size > 0 && size < 4) {
            p[0] = from[0];
            p[size / 2] = from[size / 2];
            p[size - 1] = from[size - 1];
        } else if (size > 32) {
            std::memcpy(p, from, size);
        }
        return p + size;
    }
    [[gnu::always_inline]] static uint8_t* PutFixed64(uint8_t* p, uint64_t value) {
        // One store on a little-endian machine: inside a long loop clang kept
        // the bytes' loop as eight loads and stores through the stack.
        if constexpr (std::endian::native == std::endian::little) std::memcpy(p, &value, 8);
        else for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
        return p + 8;
    }

    [[gnu::always_inline]] void WriteTag(uint32_t field, WireType type) { WriteVarint((static_cast<uint64_t>(field) << 3) | static_cast<uint32_t>(type)); }

    [[gnu::always_inline]] void WriteVarint(uint64_t value) { Commit(PutVarint(Claim(MaxVarintSize), value)); }
    // int32 is sign-extended to 64 bits: a negative value takes ten bytes.
    void WriteInt32(int32_t value) { WriteVarint(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void WriteInt64(int64_t value) { WriteVarint(static_cast<uint64_t>(value)); }
    void WriteSInt64(int64_t value) {
        WriteVarint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void WriteFixed64(uint64_t value) { Commit(PutFixed64(Claim(8), value)); }
    void WriteFixed32(uint32_t value) {
        Ensure(4);
        for (int i = 0; i < 4; ++i) _data[_size++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void WriteDouble(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        WriteFixed64(bits);
    }
    void WriteFloat(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        WriteFixed32(bits);
    }
    [[gnu::always_inline]] void WriteLengthDelimited(const void* data, size_t size) {
        if (size >= AppendedRun && Room() < MaxVarintSize + size) {
            AppendLengthOf(data, size);
            return;
        }
        uint8_t* p = Claim(MaxVarintSize + size);
        Commit(PutBytes(PutVarint(p, size), data, size));
    }
    void WriteLengthDelimited(std::string_view bytes) { WriteLengthDelimited(bytes.data(), bytes.size()); }

    // The deepest nesting written, the reader's limit: what is written can be
    // read back, and a record that holds itself fails instead of recursing
    // until the stack runs out. [dc:writer-depth]
    static constexpr int MaxDepth = 64;

    // Opens a nested message: call after its field header; returns the mark
    // that EndNested needs. Past MaxDepth it fails (ProtoException).
    [[gnu::always_inline]] size_t BeginNested() {
        if (++_depth > MaxDepth) FailTooDeep();
        Ensure(1);
        _data[_size++] = 0;
        return _size;
    }
    [[gnu::always_inline]] void EndNested(size_t mark) {
        --_depth;
        const size_t length = _size - mark;
        if (length < 0x80) {
            _data[mark - 1] = static_cast<uint8_t>(length);
            return;
        }
        MoveForLength(mark, 1, length);
    }
    // The same with `lengthBytes` (1 to 5) bytes kept for the length: a
    // guess from the size of the last message of its kind, so that a run of
    // alike messages of 128 bytes or more writes each length in place
    // instead of moving each body up. Returns the bytes the length took, the
    // guess for the next one; the bytes written are the same whatever the guess.
    [[gnu::always_inline]] size_t BeginNested(size_t lengthBytes) {
        if (++_depth > MaxDepth) FailTooDeep();
        Ensure(lengthBytes);
        _size += lengthBytes;
        return _size;
    }
    [[gnu::always_inline]] size_t EndNested(size_t mark, size_t lengthBytes) {
        --_depth;
        const size_t length = _size - mark;
        if (length < 0x80 && lengthBytes == 1) {
            _data[mark - 1] = static_cast<uint8_t>(length);
            return 1;
        }
        // A guess of two bytes that holds (128 bytes to 16 KB: a leaderboard
        // row and its player) is written in place too, without the call.
        if (lengthBytes == 2 && length >= 0x80 && length < 0x4000) {
            _data[mark - 2] = static_cast<uint8_t>(length | 0x80);
            _data[mark - 1] = static_cast<uint8_t>(length >> 7);
            return 2;
        }
        return MoveForLength(mark, lengthBytes, length);
    }

    std::string_view Buffer() const { return {reinterpret_cast<const char*>(_data), _size}; }
    // The bytes written so far; the writer starts again empty. Bytes held in
    // the writer's own string (anything past the inline buffer) move out uncopied.
    std::string Release();
    // A writer over the caller's vector: leaves the vector holding exactly
    // the bytes written (bytes past the inline buffer were written in it
    // already, so nothing is copied then); the writer starts again empty.
    void Finish();
    size_t Size() const { return _size; }
    int Depth() const { return _depth; }
    // Where the writer stands, and the way back there: a write that failed
    // half-way drops what it wrote and the nesting it had opened.
    struct Position {
        size_t Size;
        int Depth;
    };
    Position Here() const { return {_size, _depth}; }
    void Rewind(Position at) {
        if (at.Size < _size) _size = at.Size;
        _depth = at.Depth;
    }
    // Room for `capacity` bytes in all, in the string that Release() hands out.
    void Reserve(size_t capacity) {
        if (capacity > _capacity || _data == _inline) Grow(capacity > _capacity ? capacity : _capacity, true);
    }
    // Room for `extra` more bytes, taken uncleared (as ReserveUncleared) when
    // short. Inline: gcc kept it a call at every list of records.
    [[gnu::always_inline]] void ReserveMore(size_t extra) {
        if (_capacity - _size < extra && !ReserveUncleared(_size + extra)) Grow(_size + extra, true);
    }
    // Room for about `capacity` bytes in all, in the string that Release()
    // hands out, taken without clearing it (the writer's string never
    // clears the room it grows by: only the bytes written are handed out).
    // For an empty writer before a root of a known size. False
    // for a writer over the caller's vector, whose growth clears.
    bool ReserveUncleared(size_t capacity);
    // The bytes a cursor may still write without the writer growing.
    size_t Room() const { return _capacity - _size; }
    // Byte runs from this long on are appended to a writer without room for
    // them, rather than written into room made first.
    static constexpr size_t AppendedRun = 256;
    // A length-delimited field (header, length, bytes) appended: for a long
    // run the writer has no room for.
    void AppendLengthDelimited(uint32_t field, const void* data, size_t size);

    // Appends `size` bytes copied from `data`. When the buffer is short it
    // grows (from the inline buffer to exactly the bytes written, later
    // geometrically), and nothing is cleared first (a root's bytes land in
    // the caller's writer this way, copied once).
    void AppendCopy(const void* data, size_t size) {
        if (size == 0) return;
        if (_capacity - _size >= size) {
            std::memcpy(_data + _size, data, size);
            _size += size;
            return;
        }
        GrowWith(data, size);
    }
    // `count` bytes at the end of the buffer, to be filled by the caller.
    uint8_t* Append(size_t count) {
        Ensure(count);
        uint8_t* at = _data + _size;
        _size += count;
        return at;
    }

private:
    [[gnu::always_inline]] void Ensure(size_t extra) {
        if (_capacity - _size < extra) Grow(_size + extra, false);
    }
    // Room for at least `needed` bytes in all (exactly that many when
    // `exact`, else doubling).
    void Grow(size_t needed, bool exact);
    // The writer's own string with room for at least `capacity` bytes, the
    // bytes so far in it, the rest of its room uncleared.
    void HeapRoom(size_t capacity);
    // The length and the bytes, appended.
    void AppendLengthOf(const void* data, size_t size);
    // The bytes so far and `size` more from `data`, in storage of exactly that size.
    void GrowWith(const void* data, size_t size);
    // Writes the length before the body at `mark`, where `kept` bytes were
    // kept for it, moving the body when the length takes another number of
    // bytes; returns that number.
    size_t MoveForLength(size_t mark, size_t kept, size_t length);
    [[noreturn]] void FailTooDeep();

    // Scratch messages (measured value bodies, small hand-written messages)
    // never touch the heap while being written.
    static constexpr size_t InlineCapacity = 512;
    uint8_t _inline[InlineCapacity];
    std::string _heap;
    std::vector<uint8_t>* _target = nullptr;  // the caller's vector, in place of _heap
    uint8_t* _data = _inline;
    size_t _size = 0;
    size_t _capacity = InlineCapacity;
    int _depth = 0;  // nested messages open
};

}  // namespace Zidavo::Client::Wire
