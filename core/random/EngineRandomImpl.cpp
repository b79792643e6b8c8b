#include "core/random/EngineRandomImpl.h"

#include <chrono>

namespace Zidavo::Client {

namespace {
std::uint32_t FreshSeed() {
    std::random_device device;
    // Mixed with the clock in case the entropy source is deterministic.
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32);
}
}  // namespace

EngineRandomImpl::EngineRandomImpl() : _generator(FreshSeed()) {}

}  // namespace Zidavo::Client
