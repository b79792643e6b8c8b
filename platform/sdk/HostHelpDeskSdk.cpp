#include "platform/sdk/HostHelpDeskSdk.h"

#include "engine/World.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion::Sdk {

void HostHelpDeskSdk::InstallSdk(const std::string& apiKey, const std::string& domain, const std::string& appId,
                                 const AnyValue& options) {
    HelpDeskSdk::InstallSdk(apiKey, domain, appId, options);
    TPLogger::Log(std::string("Help desk: installed; ") + NoContent);
}

void HostHelpDeskSdk::ShowFAQs(const AnyValue& options) {
    HelpDeskSdk::ShowFAQs(options);
    TPLogger::Log(std::string("Help desk: the FAQ list opened; ") + NoContent);
}

void HostHelpDeskSdk::ShowSingleFAQ(const std::string& faqId, const AnyValue& options) {
    HelpDeskSdk::ShowSingleFAQ(faqId, options);
    TPLogger::Log("Help desk: the FAQ " + faqId + " opened; " + NoContent);
}

void HostHelpDeskSdk::ShowFAQSection(const std::string& sectionId) {
    HelpDeskSdk::ShowFAQSection(sectionId);
    TPLogger::Log("Help desk: the FAQ section " + sectionId + " opened; " + NoContent);
}

void HostHelpDeskSdk::RequestUnreadMessagesCount() {
    HelpDeskSdk::RequestUnreadMessagesCount();
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    // Asked from a frame's work: answered after it, as the service's answer arrives.
    world->PostToMainThread([] {
        Engine::World* now = Engine::World::Current();
        if (now && TalvionPlatform::Existing())
            now->GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, "didReceiveNotificationCount", "0");
    });
}

}  // namespace Talvion::Sdk
