/*
 * Builds protocol-buffer messages field by field and splits encoded bytes back into a flat list of
 * fields. Each writer call appends a tag and then its value to one buffer, so fields stand in call
 * order and calls can be chained. The reader walks the bytes once and goes one level deep: a
 * nested message stays raw bytes until it is passed to the reader again. The envelope helpers at
 * the end use the writer to wrap a payload or an error.
 */
#pragma once

// A tiny, independent protocol-buffer writer and reader for the tests and the
// loopback server, so that what the client encodes is checked against bytes
// made without the client's own code.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Dice::Testing {

using Bytes = std::vector<std::uint8_t>;

// Zero, false and empty values are written like any other, so leaving a field out is up to the
// caller. The Bytes method hides the alias of the same name in here, hence the qualified type.
class ProtoWriter {
public:
    ProtoWriter& Varint(std::uint32_t field, std::uint64_t value) {
        Tag(field, 0);
        Raw(value);
        return *this;
    }
    ProtoWriter& Bool(std::uint32_t field, bool value) { return Varint(field, value ? 1 : 0); }
    ProtoWriter& Int32(std::uint32_t field, std::int32_t value) {
        // Widening through int64 keeps the sign, so -1 becomes 64 set bits and takes ten varint
        // bytes.
        return Varint(field, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    ProtoWriter& Bytes(std::uint32_t field, const Dice::Testing::Bytes& value) {
        Tag(field, 2);
        Raw(value.size());
        _out.insert(_out.end(), value.begin(), value.end());
        return *this;
    }
    ProtoWriter& String(std::uint32_t field, std::string_view value) {
        return Bytes(field, Dice::Testing::Bytes(value.begin(), value.end()));
    }
    ProtoWriter& Message(std::uint32_t field, const ProtoWriter& nested) { return Bytes(field, nested._out); }
    const Dice::Testing::Bytes& Data() const { return _out; }

private:
    // Field 101 with wire type 2 gives 810, written as AA 06.
    void Tag(std::uint32_t field, std::uint32_t wireType) { Raw((static_cast<std::uint64_t>(field) << 3) | wireType); }
    void Raw(std::uint64_t v) {
        while (v >= 0x80) {
            // Low seven bits go first, with the top bit meaning that more follow: 300 becomes AC
            // 02.
            _out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        _out.push_back(static_cast<std::uint8_t>(v));
    }
    Dice::Testing::Bytes _out;
};

// One field as read: its number, wire type, varint value or bytes.
struct ProtoField {
    std::uint32_t Number = 0;
    std::uint32_t WireType = 0;
    std::uint64_t Value = 0;
    // Filled only for wire type 2; a varint field leaves it empty.
    Bytes Data;
    std::string Text() const { return std::string(Data.begin(), Data.end()); }
};

inline std::vector<ProtoField> ReadProtoFields(const std::uint8_t* p, std::size_t n) {
    std::vector<ProtoField> fields;
    std::size_t i = 0;
    auto varint = [&]() {
        std::uint64_t v = 0;
        // Ten bytes at most, enough for 64 bits.
        for (int shift = 0; shift < 64; shift += 7) {
            if (i >= n) throw std::runtime_error("truncated varint");
            std::uint8_t b = p[i++];
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw std::runtime_error("varint too long");
    };
    while (i < n) {
        ProtoField f;
        std::uint64_t tag = varint();
        f.Number = static_cast<std::uint32_t>(tag >> 3);
        f.WireType = static_cast<std::uint32_t>(tag & 7);
        if (f.WireType == 0) {
            f.Value = varint();
        } else if (f.WireType == 2) {
            std::uint64_t len = varint();
            // Since i never exceeds n, the subtraction cannot wrap, whereas i + len could for a
            // huge length.
            if (len > n - i) throw std::runtime_error("truncated field");
            f.Data.assign(p + i, p + i + len);
            i += len;
        } else {
            throw std::runtime_error("unexpected wire type");
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

inline std::vector<ProtoField> ReadProtoFields(const Bytes& b) { return ReadProtoFields(b.data(), b.size()); }

// Envelopes as the server writes them.
inline Bytes ErrorMessage(std::int32_t code, std::int32_t status, std::string_view message) {
    ProtoWriter e;
    e.Int32(1, code).Int32(2, status);
    if (!message.empty()) e.String(3, message);
    return e.Data();
}
inline Bytes SuccessEnvelope() { return ProtoWriter().Bool(2, true).Data(); }
// The return value is copied from the temporary writer's buffer before that writer is destroyed.
inline Bytes DataEnvelope(const Bytes& data) { return ProtoWriter().Bool(2, true).Bytes(101, data).Data(); }
inline Bytes ErrorEnvelope(std::int32_t code, std::int32_t status, std::string_view message) {
    ProtoWriter env;
    env.Bytes(1, ErrorMessage(code, status, message)).Bool(2, false);
    return env.Data();
}

}  // namespace Dice::Testing
