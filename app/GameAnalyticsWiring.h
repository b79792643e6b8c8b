#pragma once
// The client's wiring of the game's own analytics and of what hangs off the
// experiments service: the game-analytics singleton (the domain events'
// analytics vocabulary, "flushevents"), the feature switches and the
// variable synchronizer, the heartbeat on the platform object, and the
// deep-link manager (":deeplink URI" outside release builds).
#include <string>

namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterGameAnalytics();

}  // namespace Zidavo::Client
