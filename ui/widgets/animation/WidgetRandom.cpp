/*
 * Draws floats and integers from one generator, which is looked up at each draw, so a service
 * registered later takes over from the fallback.
 */
#include "ui/widgets/animation/WidgetRandom.h"

#include <random>

#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client::WidgetRandom {

namespace {
Duvevoze::Common::RandomGenerator& Generator() {
    using Duvevoze::Common::CommonServiceFactory;
    using Duvevoze::Common::IRandom;
    if (CommonServiceFactory::ServiceExists<IRandom>()) return CommonServiceFactory::GetService<IRandom>().Random();
    static Duvevoze::Common::RandomGenerator fallback;
    return fallback;
}
}  // namespace

float Range(float min, float max) {
    // Written as a negation so that a NaN bound also ends here. No number is drawn, so a seeded
    // sequence does not advance.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

int RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: RangeInt(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

}  // namespace Zidavo::Client::WidgetRandom
