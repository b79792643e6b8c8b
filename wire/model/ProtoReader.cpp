#include "wire/model/ProtoReader.h"

#include <bit>
#include <climits>
#include <cstring>

#include "wire/model/WireErrors.h"

namespace Zidavo::Client::Wire {

namespace {
constexpr size_t MaxInput = static_cast<size_t>(INT_MAX);

const uint8_t* CheckedData(const void* data, size_t size) {
    if (size > MaxInput) throw ProtoException("The data is too large to read");
    static const uint8_t empty = 0;
    return data != nullptr ? static_cast<const uint8_t*>(data) : &empty;
}
}  // namespace

ProtoReader::ProtoReader(const void* data, size_t size)
    : _begin(CheckedData(data, size)), _dataEnd(_begin + size), _p(_begin), _end(_dataEnd) {}

void ProtoReader::Fail(const std::string& what) const {
    throw ProtoException(what + " (field " + std::to_string(_field) + ", position " + std::to_string(_p - _begin) +
                         ")");
}

namespace {
constexpr int MaxVarintBytes = 10;

// The varint at `p` (before `end`, in the data that ends at `dataEnd`): up
// to ten bytes, the bits past 64 dropped; false when it runs past `end` or
// past ten bytes.
[[gnu::always_inline]] inline bool ParseVarint(const uint8_t*& p, const uint8_t* end, const uint8_t* dataEnd,
                                               uint64_t& value) {
    if (dataEnd - p >= MaxVarintBytes) {
        // Room for the longest form in the data: no end to watch byte by
        // byte. Each byte is added with its continuation bit less one, which
        // cancels the bit the byte before left in the sum (what libprotobuf's
        // parser does): a few instructions a byte, unrolled. The data goes on
        // past a nested message's end, so that a number among the last ten
        // bytes of a small message (a list's element of two fields) is read
        // this way too, not byte by byte, where clang's loop took half as
        // many instructions again as gcc's; its end is checked once.
        uint64_t result = p[0];
        if (result < 0x80) {
            if (end <= p) return false;
            p += 1;
            value = result;
            return true;
        }
        for (int count = 1; count < MaxVarintBytes; ++count) {
            const uint64_t b = p[count];
            result += (b - 1) << (7 * count);
            if (b < 0x80) {
                if (end - p <= count) return false;  // past the message's end
                p += count + 1;
                value = result;
                return true;
            }
        }
        return false;
    }
    uint64_t result = 0;
    const uint8_t* at = p;
    for (int count = 0; count < MaxVarintBytes; ++count) {
        if (at == end) return false;
        const uint8_t b = *at++;
        result |= static_cast<uint64_t>(b & 0x7F) << (7 * count);
        if ((b & 0x80) == 0) {
            p = at;
            value = result;
            return true;
        }
    }
    return false;
}
}  // namespace

uint64_t ProtoReader::RawVarintSlow() {
    uint64_t value = 0;
    if (!ParseVarint(_p, _end, _dataEnd, value)) Fail("Truncated or malformed varint");
    return value;
}

uint32_t ProtoReader::ReadTagSlow() {
    uint64_t value = 0;
    if (!ParseVarint(_p, _end, _dataEnd, value)) return 0;
    // A header is 32 bits: the rest of a longer varint is dropped.
    return static_cast<uint32_t>(value);
}

void ProtoReader::FailFieldHeader() const { Fail("Invalid field header"); }
void ProtoReader::FailBool(uint64_t value) const { Fail("A boolean must be 0 or 1, not " + std::to_string(value)); }
void ProtoReader::FailRange(uint64_t raw, bool isSigned, size_t bytes) const {
    const std::string value = isSigned ? std::to_string(static_cast<int64_t>(raw)) : std::to_string(raw);
    Fail("Field " + std::to_string(_field) + " holds " + value + ", past the range of its " +
         (isSigned ? "" : "unsigned ") + std::to_string(bytes * 8) + "-bit integer");
}
void ProtoReader::FailLength() const { Fail("Length runs past the end of the message"); }
void ProtoReader::FailTooDeep() const { Fail("Messages are nested too deeply"); }
void ProtoReader::FailNestedEnd() const { Fail("Nested message does not end at its length"); }

void ProtoReader::FailWireType() const {
    Fail("Field " + std::to_string(_field) + " arrived with wire type " +
         std::to_string(static_cast<uint32_t>(_wireType)) + ", which its kind cannot take");
}

uint64_t ProtoReader::RawFixed64() {
    if (_end - _p < 8) Fail("Truncated 64-bit value");
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | _p[i];
    _p += 8;
    return bits;
}

uint32_t ProtoReader::RawFixed32() {
    if (_end - _p < 4) Fail("Truncated 32-bit value");
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | _p[i];
    _p += 4;
    return bits;
}

uint64_t ProtoReader::ReadFixed64() {
    Expect(WireType::Fixed64);
    return RawFixed64();
}

double ProtoReader::ReadDouble() { return std::bit_cast<double>(ReadFixed64()); }

float ProtoReader::ReadFloat() {
    Expect(WireType::Fixed32);
    return std::bit_cast<float>(RawFixed32());
}

double ProtoReader::ReadPackedDouble() { return std::bit_cast<double>(RawFixed64()); }

float ProtoReader::ReadPackedFloat() { return std::bit_cast<float>(RawFixed32()); }

void ProtoReader::AppendBytes(std::vector<uint8_t>& to) {
    // The length was checked against what is left: the bytes are copied
    // once, into room made for them (no zeroing first).
    const auto length = static_cast<size_t>(ReadLength());
    // A new array (the usual case) takes the bytes by assignment, which
    // skips the insertion's handling of what would follow them.
    if (to.empty()) to.assign(_p, _p + length);
    else to.insert(to.end(), _p, _p + length);
    _p += length;
}

namespace {
// The end of the varint at `p`, or nullptr when it runs past `end` or past ten bytes.
const uint8_t* SkipVarint(const uint8_t* p, const uint8_t* end) {
    const uint8_t* last = end - p > 10 ? p + 10 : end;
    while (p < last)
        if ((*p++ & 0x80) == 0) return p;
    return nullptr;
}
}  // namespace

size_t ProtoReader::CountRun() {
    const uint8_t* p = Current();
    const uint8_t* const end = p + Remaining();
    uint8_t tag[5];
    size_t tagSize = 0;
    for (uint32_t value = _lastTag;; value >>= 7) {
        tag[tagSize++] = static_cast<uint8_t>(value < 0x80 ? value : (value & 0x7F) | 0x80);
        if (value < 0x80) break;
    }
    size_t count = 0;
    if (_wireType == WireType::Varint && tagSize == 1) {
        // The common run (numbers, flags, enumerations under a one-byte
        // header): each value's end found byte by byte, then the header.
        const uint8_t header = tag[0];
        while (true) {
            ++count;
            const uint8_t* last = end - p > 10 ? p + 10 : end;
            while (p < last && (*p & 0x80) != 0) ++p;
            if (p == last) return count;  // malformed or at the end: the read itself tells
            ++p;
            if (p == end || *p != header) return count;
            ++p;
        }
    }
    if (_wireType == WireType::LengthDelimited && tagSize <= 2) {
        // Nested messages, texts and bytes under a header of a byte or two
        // (fields up to 2047: a batch reply's members are field 101): each
        // length read (a byte or two mostly) and stepped over, then the header.
        while (true) {
            ++count;
            uint64_t length;
            if (p < end && *p < 0x80) {
                length = *p++;
            } else if (end - p >= 2 && p[1] < 0x80) {
                // Two bytes (128 bytes to 16 KB: a batch reply's members, a
                // large nested record) without the general varint's loops.
                length = static_cast<uint64_t>(p[0] & 0x7F) | static_cast<uint64_t>(p[1]) << 7;
                p += 2;
            } else {
                const uint8_t* at = p;
                p = SkipVarint(p, end);
                if (!p) return count;
                length = 0;
                for (int shift = 0; at < p && shift < 64; ++at, shift += 7)
                    length |= static_cast<uint64_t>(*at & 0x7F) << shift;
            }
            // Nothing after it, or less than a header: no header follows.
            const auto left = static_cast<uint64_t>(end - p);
            if (left < tagSize || length > left - tagSize) return count;
            p += length;
            if (p[0] != tag[0] || (tagSize == 2 && p[1] != tag[1])) return count;
            p += tagSize;
        }
    }
    while (true) {
        ++count;
        switch (_wireType) {
            case WireType::Varint:
                p = SkipVarint(p, end);
                break;
            case WireType::Fixed64:
                p = end - p >= 8 ? p + 8 : nullptr;
                break;
            case WireType::Fixed32:
                p = end - p >= 4 ? p + 4 : nullptr;
                break;
            case WireType::LengthDelimited: {
                const uint8_t* at = p;
                p = SkipVarint(p, end);
                if (!p) break;
                uint64_t length = 0;
                for (int shift = 0; at < p && shift < 64; ++at, shift += 7)
                    length |= static_cast<uint64_t>(*at & 0x7F) << shift;
                p = length <= static_cast<uint64_t>(end - p) ? p + length : nullptr;
                break;
            }
            default:
                return count;
        }
        if (!p || static_cast<size_t>(end - p) < tagSize) return count;
        // Headers are a byte or two: compared here rather than by a library call.
        for (size_t i = 0; i < tagSize; ++i)
            if (p[i] != tag[i]) return count;
        p += tagSize;
    }
}

void ProtoReader::SkipField() {
    if (_wireType == WireType::EndGroup) Fail("Unexpected end of group");
    if (!SkipTagged(_lastTag, 0)) Fail("Cannot skip malformed field");
}

// As libprotobuf's skipping does it: a group's fields are skipped up to its
// own end-group header, groups nest at most MaxDepth deep, and the end of
// the message inside a group is malformed.
bool ProtoReader::SkipTagged(uint32_t tag, int groupDepth) {
    uint64_t value = 0;
    switch (static_cast<WireType>(tag & 7)) {
        case WireType::Varint:
            return ParseVarint(_p, _end, _dataEnd, value);
        case WireType::Fixed64:
            if (_end - _p < 8) return false;
            _p += 8;
            return true;
        case WireType::LengthDelimited: {
            if (!ParseVarint(_p, _end, _dataEnd, value)) return false;
            const auto length = static_cast<uint32_t>(value);  // a length is 32 bits
            if (length > static_cast<uint32_t>(_end - _p)) return false;
            _p += length;
            return true;
        }
        case WireType::StartGroup: {
            if (groupDepth + 1 > MaxDepth) return false;
            while (true) {
                if (_p == _end) return false;  // the message ended inside the group
                uint64_t inner = 0;
                if (!ParseVarint(_p, _end, _dataEnd, inner)) return false;
                const auto innerTag = static_cast<uint32_t>(inner);
                if (innerTag == 0) return false;
                if (static_cast<WireType>(innerTag & 7) == WireType::EndGroup)
                    return (innerTag >> 3) == (tag >> 3);  // its own end, not another group's
                if (!SkipTagged(innerTag, groupDepth + 1)) return false;
            }
        }
        case WireType::Fixed32:
            if (_end - _p < 4) return false;
            _p += 4;
            return true;
        default:
            return false;
    }
}

ProtoReader::NestedMark ProtoReader::BeginPacked() {
    const int length = ReadLength();
    const NestedMark mark{_end};
    _end = _p + length;
    return mark;
}

void ProtoReader::EndPacked(NestedMark mark) {
    if (Remaining() != 0) Fail("Packed run does not end at its length");
    _end = mark.OuterEnd;
}

void ProtoReader::ExpectEnd() {
    if (Remaining() != 0) Fail("Data continues after the end of the message");
}

}  // namespace Zidavo::Client::Wire
