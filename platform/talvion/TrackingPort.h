#pragma once
// The platform object's tracking calls as the services inside platform/ need
// them (the app-rating prompt, permissions, notifications, crash reports).
// The analytics layer installs the implementation when it joins the
// platform's start-up; without it nothing is tracked.
#include <string>

#include "platform/talvion/ExperimentPort.h"

namespace Talvion {

class IPlatformTracking {
public:
    virtual ~IPlatformTracking() = default;
    // A game event of medium priority; extras a JSON object or null.
    virtual void TrackCustomEvent(const std::string& eventName, const AnyValue& extras) = 0;
    virtual void TrackOsDialogueInteraction(const std::string& dialogueType, const std::string& dialogueEvent,
                                            const std::string& context) = 0;
    virtual void TrackNotificationOpen(const std::string& notificationType, const std::string& payload) = 0;
};

}  // namespace Talvion
