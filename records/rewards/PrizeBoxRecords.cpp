#include "records/rewards/PrizeBoxRecords.h"

#include <cstdlib>
#include <limits>

namespace Duvevoze::Common::PrizeBoxes {

Decimal PrizeBoxLootDto::Chance() const {
    const int64_t hundredths = chanceHundredths_.Get();
    return Decimal::FromParts(static_cast<uint64_t>(std::llabs(hundredths)), 0, 2, hundredths < 0);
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
