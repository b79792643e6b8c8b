#pragma once
// The one-byte scrambler of request bodies, replies and local files, and the
// masking of a few whole-number quantities while they sit in memory, so that
// neither appears as plain data. The scramble byte is a build setting shared
// with the server; it must not change between versions or stored files
// become unreadable.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Duvevoze::Common {

class ObfuscatorUtility {
public:
    // Exclusive-or of bytes[offset .. offset+count-1] with the scramble byte,
    // in place; its own inverse. A count of 0 or less changes nothing. The
    // range is checked against `size` first: a range past the end throws
    // std::out_of_range and changes nothing.
    static void Obfuscate(uint8_t* bytes, size_t size, int offset, int count);
    static void Obfuscate(std::vector<uint8_t>& bytes, int offset, int count) {
        Obfuscate(bytes.data(), bytes.size(), offset, count);
    }
    static uint8_t Obfuscate(uint8_t value);

    // The masked form of a quantity: (value ^ byte) plus (or, for a negative
    // value, minus) a fresh fraction in [0, 1). UnobfuscateValue drops the
    // fraction toward zero and undoes the exclusive-or, so every 32-bit value
    // comes back unchanged.
    static double ObfuscateValue(int32_t value);
    static int32_t UnobfuscateValue(double value);

    // Where the fractions come from: by default a generator of this thread
    // seeded from the device; the start-up may route it to the registered
    // random service. The source must return values in [0, 1).
    using FractionSource = std::function<double()>;
    static void SetFractionSource(FractionSource source);
};

// A 32-bit quantity kept masked in memory: records hold it in place of an
// int, and their accessors read and write it as a plain number. On the wire
// it is an ordinary int32.
class MaskedInt32 {
public:
    MaskedInt32() : MaskedInt32(0) {}
    MaskedInt32(int32_t value) : masked_(ObfuscatorUtility::ObfuscateValue(value)) {}  // NOLINT: a drop-in for int
    MaskedInt32& operator=(int32_t value) {
        masked_ = ObfuscatorUtility::ObfuscateValue(value);
        return *this;
    }
    int32_t Get() const { return ObfuscatorUtility::UnobfuscateValue(masked_); }
    operator int32_t() const { return Get(); }  // NOLINT
    friend bool operator==(const MaskedInt32& a, const MaskedInt32& b) { return a.Get() == b.Get(); }

private:
    double masked_;
};

}  // namespace Duvevoze::Common
