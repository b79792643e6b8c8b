#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/masking/ObfuscatorUtility.h"

namespace Duvevoze::Common {
namespace {

TEST(ObfuscatorUtility, ScramblingTwiceRestores) {
    std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0x80};
    const auto original = bytes;
    ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 1, 3);
    EXPECT_EQ(bytes[0], original[0]);
    EXPECT_EQ(bytes[4], original[4]);
    EXPECT_NE(bytes[1], original[1]);
    ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 1, 3);
    EXPECT_EQ(bytes, original);
    ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 0, 0);
    ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 0, -5);
    EXPECT_EQ(bytes, original);
    EXPECT_THROW(ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 3, 3), std::out_of_range);
    EXPECT_EQ(bytes, original);
    EXPECT_EQ(ObfuscatorUtility::Obfuscate(ObfuscatorUtility::Obfuscate(uint8_t{7})), 7);
}

TEST(ObfuscatorUtility, MaskingRoundTrips) {
    for (int32_t v : {0, 1, -1, 0x5A, -0x5A, INT32_MAX, INT32_MIN, 12345, -98765}) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(ObfuscatorUtility::UnobfuscateValue(ObfuscatorUtility::ObfuscateValue(v)), v) << v;
    }
    // A source at the edge of [0, 1) still round-trips.
    ObfuscatorUtility::SetFractionSource([] { return 0.9999999999; });
    EXPECT_EQ(ObfuscatorUtility::UnobfuscateValue(ObfuscatorUtility::ObfuscateValue(-1)), -1);
    ObfuscatorUtility::SetFractionSource(nullptr);
    MaskedInt32 m = 42;
    EXPECT_EQ(m.Get(), 42);
    m = -7;
    EXPECT_EQ(static_cast<int32_t>(m), -7);
}

// Pinned fractions at both ends of what a generator can give: 0 and the
// largest double below 1, where x + f used to round up to the next whole
// number (0 came back as 1; INT32_MAX came back wrong now and then).
TEST(ObfuscatorUtility, MaskingIsExactForEveryFractionAtTheExtremes) {
    struct Reset {
        ~Reset() { ObfuscatorUtility::SetFractionSource(nullptr); }
    } reset;
    const double largestBelowOne = std::nextafter(1.0, 0.0);
    for (double fraction : {0.0, largestBelowOne, 0.5, std::nextafter(largestBelowOne, 0.0)}) {
        ObfuscatorUtility::SetFractionSource([fraction] { return fraction; });
        for (int32_t v : {0, 1, -1, 2, 0x5A, -0x5A, 0xFF, 0x100, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1,
                          (1 << 24) + 1, -(1 << 24) - 1}) {
            const double masked = ObfuscatorUtility::ObfuscateValue(v);
            EXPECT_EQ(ObfuscatorUtility::UnobfuscateValue(masked), v) << v << " with fraction " << fraction;
            // Still the masked form: never the plain number in memory.
            EXPECT_NE(masked, static_cast<double>(v) + 0.5) << v;
        }
    }
}

}  // namespace
}  // namespace Duvevoze::Common
