// The only source file that reads the scramble byte from the build settings.
#include "core/masking/ObfuscatorUtility.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <stdexcept>

#include "dice/BuildSettings.h"

namespace Duvevoze::Common {

namespace {

constexpr uint8_t ScrambleByte = Dice::BuildSettings::ScrambleByte;

double DefaultFraction() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The top 53 bits of one draw over 2^53: every double of [0, 1) a step
    // of 2^-53 can give, without the long-double steps of generate_canonical
    // (a record's reads mask a quantity per line item).
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

// Whether a source was set: every masking asks, so while none is (the
// default) it takes the thread's generator without the lock and the copy.
std::atomic<bool>& HasSource() {
    static std::atomic<bool> set{false};
    return set;
}

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

ObfuscatorUtility::FractionSource& Source() {
    static ObfuscatorUtility::FractionSource source;
    return source;
}

double NextFraction() {
    if (!HasSource().load(std::memory_order_acquire)) return DefaultFraction();
    ObfuscatorUtility::FractionSource source;
    {
        std::lock_guard lock(SourceMutex());
        source = Source();
    }
    const double f = source ? source() : DefaultFraction();
    // A source outside [0, 1) would change the masked value's whole part.
    return (f >= 0.0 && f < 1.0) ? f : 0.0;
}

}  // namespace

void ObfuscatorUtility::Obfuscate(uint8_t* bytes, size_t size, int offset, int count) {
    if (count <= 0) return;
    if (offset < 0 || static_cast<size_t>(offset) > size || static_cast<size_t>(count) > size - offset)
        throw std::out_of_range("Index was outside the bounds of the array.");
    for (uint8_t* p = bytes + offset, *end = p + count; p != end; ++p) *p ^= ScrambleByte;
}

uint8_t ObfuscatorUtility::Obfuscate(uint8_t value) { return value ^ ScrambleByte; }

double ObfuscatorUtility::ObfuscateValue(int32_t value) {
    const int32_t x = value ^ ScrambleByte;  // only the low byte changes, so the sign stays
    const double f = NextFraction();
    const double masked = value >= 0 ? static_cast<double>(x) + f : static_cast<double>(x) - f;
    if (std::trunc(masked) == static_cast<double>(x)) return masked;
    // A fraction close enough to 1 rounds the sum to the next whole number,
    // which would unmask as another value: take the largest fraction that
    // still keeps the whole part (the double next to x +/- 1, toward x).
    const double next = value >= 0 ? static_cast<double>(x) + 1.0 : static_cast<double>(x) - 1.0;
    return std::nextafter(next, static_cast<double>(x));
}

int32_t ObfuscatorUtility::UnobfuscateValue(double value) {
    const double whole = std::trunc(value);
    // Anything outside the 32-bit range cannot be a masked quantity; clamp
    // rather than convert out of range (undefined behaviour).
    int32_t x;
    if (!(whole >= -2147483648.0)) x = INT32_MIN;
    else if (whole > 2147483647.0) x = INT32_MAX;
    else x = static_cast<int32_t>(whole);
    return x ^ ScrambleByte;
}

void ObfuscatorUtility::SetFractionSource(FractionSource source) {
    std::lock_guard lock(SourceMutex());
    Source() = std::move(source);
    HasSource().store(static_cast<bool>(Source()), std::memory_order_release);
}

}  // namespace Duvevoze::Common
