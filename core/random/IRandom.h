#pragma once

#include <random>

namespace Duvevoze::Common {

// The generator every random pick of the client draws from.
using RandomGenerator = std::mt19937;

// The random source service (registered at start-up). Main thread only: the
// generator is not locked.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual RandomGenerator& Random() = 0;
};

}  // namespace Duvevoze::Common
