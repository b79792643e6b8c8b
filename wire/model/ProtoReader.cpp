#include "wire/model/ProtoReader.h"

#include <bit>
#include <climits>
#include <cstring>

#include <google/protobuf/wire_format_lite.h>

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

ProtoReader::ProtoReader(const void* data, size_t size) : _in(CheckedData(data, size), static_cast<int>(size)) {
    // Group skipping inside libprotobuf counts against this budget as well.
    _in.SetRecursionLimit(MaxDepth);
    // A root limit makes BytesUntilLimit meaningful everywhere.
    _in.PushLimit(static_cast<int>(size));
}

void ProtoReader::Fail(const std::string& what) const {
    throw ProtoException(what + " (field " + std::to_string(_field) + ", position " +
                         std::to_string(_in.CurrentPosition()) + ")");
}

void ProtoReader::FailBool(uint64_t value) const { Fail("A boolean must be 0 or 1, not " + std::to_string(value)); }

void ProtoReader::FailWireType() const {
    Fail("Field " + std::to_string(_field) + " arrived with wire type " +
         std::to_string(static_cast<uint32_t>(_wireType)) + ", which its kind cannot take");
}

int64_t ProtoReader::ReadSInt64() {
    const uint64_t value = ReadVarint();
    return static_cast<int64_t>((value >> 1) ^ (~(value & 1) + 1));
}

uint64_t ProtoReader::RawFixed64() {
    uint64_t bits;
    if (!_in.ReadLittleEndian64(&bits)) Fail("Truncated 64-bit value");
    return bits;
}

uint32_t ProtoReader::RawFixed32() {
    uint32_t bits;
    if (!_in.ReadLittleEndian32(&bits)) Fail("Truncated 32-bit value");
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
    const auto length = static_cast<size_t>(ReadLength());
    const size_t old = to.size();
    to.resize(old + length);
    if (length > 0 && !_in.ReadRaw(to.data() + old, static_cast<int>(length))) Fail("Truncated bytes");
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
    if (!google::protobuf::internal::WireFormatLite::SkipField(&_in, _lastTag)) Fail("Cannot skip malformed field");
}

ProtoReader::NestedMark ProtoReader::BeginPacked() { return NestedMark{_in.PushLimit(ReadLength())}; }

void ProtoReader::EndPacked(NestedMark mark) {
    if (Remaining() != 0) Fail("Packed run does not end at its length");
    _in.PopLimit(mark.Limit);
}

void ProtoReader::ExpectEnd() {
    if (Remaining() != 0) Fail("Data continues after the end of the message");
}

}  // namespace Zidavo::Client::Wire
