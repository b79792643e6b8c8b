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

// One generator for the source's life, not a new one per read: two reads in
// one clock tick would otherwise draw the same sequence. [dc:one-random-generator]
EngineRandomImpl::EngineRandomImpl() : _generator(FreshSeed()) {}

}  // namespace Zidavo::Client
