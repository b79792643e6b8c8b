#pragma once
// The analytics service joins the platform object's start-up at its
// analytics step and tracks the start-up's install, advertising-id failure
// and completion: the client calls this once before the platform starts.
#include <string>

namespace Talvion {

void RegisterAnalyticsPlatformSteps();

// An online run against a local server ("http://localhost:PORT/"): the
// collector hosts become "localhost:PORT" for this run, so the key's label
// still leads ("{key}.localhost:PORT", which resolves to the loopback
// address). Any other server leaves the built-in hosts.
void PointAnalyticsAtServerForThisRun(const std::string& serverUrl);
// The hosts this run uses: the override, else the build settings.
std::string AnalyticsEventHostForThisRun();
std::string AnalyticsRegistrationHostForThisRun();
// The platform's remote configuration (the heartbeat's pace among it) comes
// from the same local server: "http://localhost:PORT", else the build setting.
std::string SdkConfigRootForThisRun();
// The user-segment service's base address: the build's, or the run's local server.
std::string SegmentUrlRootForThisRun();
void ResetAnalyticsHostsForTests();

}  // namespace Talvion
