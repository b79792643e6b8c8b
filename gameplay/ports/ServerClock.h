#pragma once

#include "core/values/DateTime.h"

namespace Zidavo::Client {

// The server's current time as the device estimates it. The network service
// registers itself under this interface; without one the device clock (UTC)
// stands in, which is what a device that never reached the server knows.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual Duvevoze::Common::DateTime ApproximateServerTime() const = 0;
};

Duvevoze::Common::DateTime ApproximateServerTime();

}  // namespace Zidavo::Client
