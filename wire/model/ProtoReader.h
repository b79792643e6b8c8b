#pragma once
// The protocol-buffer reader of the model, over one array of bytes held by
// the caller. Every step checks what the bytes claim against what is left
// (lengths, nesting depth), so any input ends in a value or a
// ProtoException: never a read past the data, an allocation larger than the
// input, or unbounded recursion.
//
// The cursor is a pointer and the current message's end another: a nested
// message moves the end in and back out, and the common steps (a header, a
// one- or two-byte varint, a length) are a few compares inline, with the
// longer forms out of line. It reads what libprotobuf's own stream reads,
// the same way: varints of up to ten bytes (the bits past 64 dropped),
// headers cut to 32 bits, groups skipped to their end up to MaxDepth deep;
// only a value past its field's integer range is refused (Narrow).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "wire/model/ProtoWriter.h"  // WireType
#include "wire/model/ReadArena.h"

namespace Zidavo::Client::Wire {

class ProtoReader {
public:
    // Nested messages deeper than this fail the read (and the write).
    static constexpr int MaxDepth = ProtoWriter::MaxDepth;

    ProtoReader(const void* data, size_t size);
    ProtoReader(const ProtoReader&) = delete;
    ProtoReader& operator=(const ProtoReader&) = delete;

    // Moves to the next field of the current message and returns its number,
    // or 0 at the end of the message. A malformed header fails. Inline at
    // every field, as gcc makes it by itself: clang left it a call of its
    // own, an eighth of a turn's read.
    [[gnu::always_inline]] uint32_t ReadFieldHeader() {
        if (Remaining() == 0) {
            _field = 0;
            return 0;  // the end of the current message
        }
        uint32_t tag = _p[0];
        if (tag < 0x80) {
            ++_p;
        } else if (_end - _p >= 2 && _p[1] < 0x80) {
            tag = (tag & 0x7F) | (static_cast<uint32_t>(_p[1]) << 7);
            _p += 2;
        } else {
            tag = ReadTagSlow();  // 0 when malformed
        }
        const uint32_t type = tag & 7;
        _field = tag >> 3;
        if (_field == 0 || type > 5) [[unlikely]]
            FailFieldHeader();
        _wireType = static_cast<WireType>(type);
        _lastTag = tag;
        return _field;
    }
    // Reads the next header only when it carries `field` with wire type
    // `type`; used to take a run of one repeated field at once (the caller
    // names both as they were before the run's first value: reading a nested
    // message in between moves the current ones).
    [[gnu::always_inline]] bool TryReadFieldHeader(uint32_t field, WireType type) {
        const uint32_t tag = (field << 3) | static_cast<uint32_t>(type);
        if (ExpectTag(tag)) {  // false for tags beyond two bytes: the caller then reads the header itself
            _field = field;
            _wireType = type;
            _lastTag = tag;
            return true;
        }
        return false;
    }

    // How many fields of the current number and wire type stand back to
    // back from the current value on, this one included: the size of a run
    // of one repeated field, to make room for it at once. Looks ahead only;
    // a malformed value ends the count (the read itself then fails).
    size_t CountRun();

    uint32_t FieldNumber() const { return _field; }
    WireType CurrentWireType() const { return _wireType; }

    // Values of the current field. Each checks the wire type first.
    uint64_t ReadVarint() {
        Expect(WireType::Varint);
        return RawVarint();
    }
    int32_t ReadInt32() { return Narrow<int32_t>(ReadVarint()); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadVarint()); }
    uint64_t ReadUInt64() { return ReadVarint(); }
    uint32_t ReadUInt32() { return Narrow<uint32_t>(ReadVarint()); }
    // A varint as the integer of the field that holds it. A value past that
    // type's range fails the read, where libprotobuf keeps its low bits: a
    // count of 2^32 read as 0 would be shown and spent as one. Signed types
    // take their negatives sign-extended to 64 bits, as they are written.
    // [dc:wire-count-range]
    template <class V>
    [[gnu::always_inline]] V Narrow(uint64_t raw) const {
        static_assert(std::is_integral_v<V>);
        if constexpr (sizeof(V) < sizeof(uint64_t)) {
            if constexpr (std::is_signed_v<V>) {
                const auto value = static_cast<int64_t>(raw);
                if (value < std::numeric_limits<V>::min() || value > std::numeric_limits<V>::max()) [[unlikely]]
                    FailRange(raw, true, sizeof(V));
            } else if (raw > std::numeric_limits<V>::max()) [[unlikely]] {
                FailRange(raw, false, sizeof(V));
            }
        }
        return static_cast<V>(raw);
    }
    bool ReadBool() {  // 0 or 1 only
        const uint64_t value = ReadVarint();
        if (value > 1) FailBool(value);
        return value == 1;
    }
    int64_t ReadSInt64() {
        const uint64_t value = ReadVarint();
        return static_cast<int64_t>((value >> 1) ^ (~(value & 1) + 1));
    }
    double ReadDouble();
    uint64_t ReadFixed64();
    float ReadFloat();
    std::string ReadString() {
        const int length = ReadLength();
        std::string value(reinterpret_cast<const char*>(_p), static_cast<size_t>(length));
        _p += length;
        return value;
    }
    // The same text straight into `to`, which keeps its storage: no
    // temporary string per field. `to` is changed only once the length holds.
    void ReadStringInto(std::string& to) {
        const int length = ReadLength();
        to.assign(reinterpret_cast<const char*>(_p), static_cast<size_t>(length));
        _p += length;
    }
    void ReadStringInto(std::optional<std::string>& to) {
        const int length = ReadLength();
        const auto* data = reinterpret_cast<const char*>(_p);
        if (to) to->assign(data, static_cast<size_t>(length));
        else to.emplace(data, static_cast<size_t>(length));
        _p += length;
    }
    void AppendBytes(std::vector<uint8_t>& to);
    void SkipField();

    // Nested messages: BeginNested enters the current length-delimited field;
    // EndNested checks that its content was read to the end exactly.
    struct NestedMark {
        const uint8_t* OuterEnd;  // the enclosing message's end
    };
    // Inline at every nested read (a record, a map entry, a value message),
    // their failures out of line.
    [[gnu::always_inline]] NestedMark BeginNested() {
        if (_wireType != WireType::LengthDelimited) FailWireType();
        const uint64_t length = RawVarint();
        if (length > static_cast<uint64_t>(Remaining())) FailLength();
        if (++_depth > MaxDepth) FailTooDeep();
        const NestedMark mark{_end};
        _end = _p + length;
        return mark;
    }
    [[gnu::always_inline]] void EndNested(NestedMark mark) {
        if (Remaining() != 0) FailNestedEnd();
        _end = mark.OuterEnd;
        --_depth;
    }

    // Packed runs: the current length-delimited field holds values back to
    // back; HasMorePacked says whether another value follows.
    NestedMark BeginPacked();
    bool HasMorePacked() { return Remaining() > 0; }
    uint64_t ReadPackedVarint() { return RawVarint(); }
    double ReadPackedDouble();
    float ReadPackedFloat();
    void EndPacked(NestedMark mark);

    // At the root: the data must have been read to its end.
    void ExpectEnd();

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailWireType() const;
    [[noreturn]] void FailFieldHeader() const;

    // The room this read makes its records and their holders in.
    ReadArena& Arena() { return _arena; }

private:
    void Expect(WireType type) const {
        if (_wireType != type) FailWireType();
    }
    // Inline at every value (a field's header check is in the caller):
    // one and two bytes here, longer ones out of line.
    [[gnu::always_inline]] uint64_t RawVarint() {
        if (_p < _end) {
            const uint64_t first = _p[0];
            if (first < 0x80) {
                ++_p;
                return first;
            }
            if (_end - _p >= 2 && _p[1] < 0x80) {
                const uint64_t value = (first & 0x7F) | (static_cast<uint64_t>(_p[1]) << 7);
                _p += 2;
                return value;
            }
        }
        return RawVarintSlow();
    }
    uint64_t RawVarintSlow();
    uint32_t ReadTagSlow();
    [[gnu::always_inline]] bool ExpectTag(uint32_t tag) {
        if (tag < 0x80) {
            if (_p < _end && _p[0] == tag) {
                ++_p;
                return true;
            }
            return false;
        }
        if (tag < (1u << 14)) {
            if (_end - _p >= 2 && _p[0] == static_cast<uint8_t>(tag | 0x80) && _p[1] == static_cast<uint8_t>(tag >> 7)) {
                _p += 2;
                return true;
            }
        }
        return false;
    }
    // Skips one field of header `tag` (groups to their end); false when malformed.
    bool SkipTagged(uint32_t tag, int groupDepth);
    // The length of the current length-delimited field, checked against what
    // is left of the message.
    int ReadLength() {
        Expect(WireType::LengthDelimited);
        const uint64_t length = RawVarint();
        if (length > static_cast<uint64_t>(Remaining())) FailLength();
        return static_cast<int>(length);
    }
    // The whole input is one array, so the stream's buffer always reaches
    // the current limit: what is left of it is what is left of the message.
    int Remaining() const { return static_cast<int>(_end - _p); }
    const uint8_t* Current() const { return _p; }
    [[noreturn]] void FailBool(uint64_t value) const;
    [[noreturn]] void FailRange(uint64_t raw, bool isSigned, size_t bytes) const;
    [[noreturn]] void FailLength() const;
    [[noreturn]] void FailTooDeep() const;
    [[noreturn]] void FailNestedEnd() const;
    uint64_t RawFixed64();
    uint32_t RawFixed32();

    const uint8_t* _begin;
    const uint8_t* _dataEnd;  // the end of all of the data, past every nested message's
    const uint8_t* _p;
    const uint8_t* _end;
    uint32_t _field = 0;
    WireType _wireType = WireType::Varint;
    uint32_t _lastTag = 0;
    int _depth = 0;
    ReadArena _arena;
};

}  // namespace Zidavo::Client::Wire
