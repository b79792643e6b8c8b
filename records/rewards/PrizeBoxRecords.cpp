#include "records/rewards/PrizeBoxRecords.h"

#include <cstdlib>
#include <limits>

namespace Duvevoze::Common::PrizeBoxes {

Decimal PrizeBoxLootDto::Chance() const {
    // The hundredths divided by 100 with no trailing zeros kept, as the server's own division
    // gives them: 25 hundredths are 0.25, 50 are 0.5 and 0 is a plain 0, which the wire
    // carries as the empty decimal message. [dc:loot-chance-no-trailing-zeros]
    const int64_t hundredths = chanceHundredths_.Get();
    uint64_t mantissa = static_cast<uint64_t>(std::llabs(hundredths));
    uint8_t scale = 2;
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return Decimal::FromParts(mantissa, 0, scale, hundredths < 0);
}

void PrizeBoxLootDto::SetChance(Decimal value) {
    // Exact: mantissa x 100 / 10^scale, cut toward zero. A chance past the 32-bit
    // range of hundredths is clamped rather than wrapped.
    unsigned __int128 hundredths = (static_cast<unsigned __int128>(value.High()) << 64) | value.Low();
    hundredths *= 100;
    for (uint8_t i = 0; i < value.Scale(); ++i) hundredths /= 10;
    constexpr auto limit = static_cast<unsigned __int128>(std::numeric_limits<int32_t>::max());
    const auto magnitude = static_cast<int32_t>(hundredths > limit ? limit : hundredths);
    chanceHundredths_ = value.IsNegative() ? -magnitude : magnitude;
}

}  // namespace Duvevoze::Common::PrizeBoxes
