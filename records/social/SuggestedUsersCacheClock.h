#pragma once
// Where a new suggestion cache takes its refresh time from. The refresh time is
// the server's clock as the request layer estimates it, which lives above the
// records; the start-up installs that source once (before any cache is made),
// and until then the device's UTC clock stands in.

#include <functional>

#include "core/values/DateTime.h"

namespace Zidavo::Client::LocalDtos {

class SuggestedUsersCacheClock {
public:
    using Source = std::function<Duvevoze::Common::DateTime()>;

    // The current time of the installed source.
    static Duvevoze::Common::DateTime Now();
    // Installs the source (an empty one restores the device clock). Not for use
    // while caches are being made on other threads.
    static void SetSource(Source source);
    // Whether a source is installed (the assembled client's seam check).
    static bool HasSource();
};

}  // namespace Zidavo::Client::LocalDtos
