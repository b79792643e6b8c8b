#pragma once
// The attribution client of a host without the outside service: the recording
// client (AttributionSdk) that also writes its start and every tracked event
// to the client's log, where a developer sees what the service would be told.
// The tokens are deployment settings and stay out of the log: an event is
// named by the configured token it was made from ("login", "level-up", …),
// and the device's identifiers among its callback parameters show as hidden.
// [dc:attribution-host-client-logs]
//
//   Talvion::Sdk::AttributionSdk::Install(std::make_shared<Talvion::Sdk::LoggedAttributionSdk>());
//
// Main thread only.
#include <string>

#include "platform/sdk/AttributionSdk.h"

namespace Talvion::Sdk {

class LoggedAttributionSdk final : public AttributionSdk {
public:
    void Start(StartConfig config) override;
    void TrackEvent(AttributionEvent event) override;

    // The log line of an event; `name` says which configured event it is.
    static std::string EventLine(const std::string& name, const AttributionEvent& event);
};

}  // namespace Talvion::Sdk
