#pragma once
// A started platform object with the platform's own services registered, a
// recording tracking port, and the help-desk and crash clients' stand-ins.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlatformServiceSteps.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "tests/platform/TalvionFixture.h"

namespace Talvion::Testing {

// What the platform's services tracked, in order.
class RecordingTracking final : public IPlatformTracking {
public:
    struct Tracked {
        std::string Name;
        AnyValue Args;
    };
    std::vector<Tracked> Events;
    void TrackCustomEvent(const std::string& eventName, const AnyValue& extras) override {
        Events.push_back({eventName, extras});
    }
    void TrackOsDialogueInteraction(const std::string& type, const std::string& event, const std::string& context) override {
        // The arguments are kept by position under a fixed event name, so a test compares a whole
        // array, such as {"permission", "display", "CAMERA"}.
        Events.push_back({"os_dialogue", {type, event, context}});
    }
    void TrackNotificationOpen(const std::string& type, const std::string& payload) override {
        Events.push_back({"notification_open", {type, payload}});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Events) names.push_back(e.Name);
        return names;
    }
};

class PlatformServicesTest : public TalvionFixture {
protected:
    PlatformServicesTest() {
        ResetPlatformServicesForTests();
        Sdk::HelpDeskSdk::Install(helpDesk);
    }
    ~PlatformServicesTest() override {
        ResetPlatformServicesForTests();
        Sdk::HelpDeskSdk::Install(nullptr);
        Sdk::CrashSdk::Install(nullptr);
    }
    TalvionPlatform& Start(const std::string& config = FullConfigString(), bool productionMode = false) {
        PackConfig(config, productionMode);
        RegisterPlatformServiceSteps();
        TalvionPlatform& platform = TalvionPlatform::Instance();
        // Events holds only what is tracked from here on.
        platform.SetTracking(tracking);
        return platform;
    }
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
    // Member initializers run before the constructor body, so this object already exists when the
    // constructor installs it.
    std::shared_ptr<Sdk::HelpDeskSdk> helpDesk = std::make_shared<Sdk::HelpDeskSdk>();
};

}  // namespace Talvion::Testing
