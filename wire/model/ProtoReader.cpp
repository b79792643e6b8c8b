#include "wire/model/ProtoReader.h"

#include <bit>
#include <climits>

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
