/*
 * Offers the network service's estimate of the server time through the IServerClock interface.
 */
#include "services/net/NetworkService.h"
#include "app/NetworkServerClock.h"

#include <chrono>

namespace Zidavo::Client {

namespace {

class NetworkServerClock final : public IServerClock {
public:
    Duvevoze::Common::DateTime ApproximateServerTime() const override {
        using namespace std::chrono;
        const auto now = Duvevoze::Client::Services::NetworkService::ApproximateServerTime();
        // Counted from the clock's epoch, with fractions of a millisecond cut off, not rounded:
        // 1999.6 ms becomes 1999.
        return Duvevoze::Common::DateTime::FromUnixMilliseconds(
            duration_cast<milliseconds>(now.time_since_epoch()).count());
    }
};

}  // namespace

std::shared_ptr<IServerClock> MakeNetworkServerClock() { return std::make_shared<NetworkServerClock>(); }

}  // namespace Zidavo::Client
