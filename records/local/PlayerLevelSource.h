#pragma once
// The device player's level as the awards manager knows it. The awards
// manager registers itself under this interface in the service registry
// (CommonServiceFactory::Register<IPlayerLevelSource>(*this)); the player
// conversions read it through the registry, and a component torn down is
// treated as absent.

#include <cstdint>

namespace Zidavo::Client::LocalDtos {

class IPlayerLevelSource {
public:
    virtual ~IPlayerLevelSource() = default;
    virtual int32_t Level() const = 0;
};

}  // namespace Zidavo::Client::LocalDtos
