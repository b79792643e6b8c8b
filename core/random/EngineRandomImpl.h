#pragma once

#include <cstdint>

#include "core/random/IRandom.h"

namespace Zidavo::Client {

// The random source: one generator, seeded once when the source is made, so
// that reads close together never repeat a sequence. Tests pass a seed.
class EngineRandomImpl : public Duvevoze::Common::IRandom {
public:
    // Seeded from the device's entropy source.
    EngineRandomImpl();
    explicit EngineRandomImpl(std::uint32_t seed) : _generator(seed) {}

    Duvevoze::Common::RandomGenerator& Random() override { return _generator; }

private:
    Duvevoze::Common::RandomGenerator _generator;
};

}  // namespace Zidavo::Client
