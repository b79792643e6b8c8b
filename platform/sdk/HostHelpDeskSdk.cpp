/*
 * Adds log lines to the recorded help-desk calls: each override first calls the base method, which
 * makes the record, and most then describe the call in the client's log. The unread count logs
 * nothing and instead answers the platform object with "0" through the main-thread queue.
 */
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

// "Help desk: metadata sent; tags: a, b; key=value, ...": the tag list
// first, then every other value in the order it was set; the device token stays out of
// the log.
void HostHelpDeskSdk::UpdateMetaData(const AnyValue& metadata) {
    HelpDeskSdk::UpdateMetaData(metadata);
    const auto textOf = [](const AnyValue& value) { return value.is_string() ? value.get<std::string>() : value.dump(); };
    std::string tags;
    // Metadata that is not an object yields neither tags nor values and logs as "tags: none; no
    // values".
    if (metadata.contains("hs-tags") && metadata["hs-tags"].is_array())
        for (const AnyValue& tag : metadata["hs-tags"]) tags += (tags.empty() ? "" : ", ") + textOf(tag);
    std::string values;
    if (metadata.is_object())
        for (const auto& [key, value] : metadata.items()) {
            // The tags already have their own part of the line.
            if (key == "hs-tags") continue;
            values += (values.empty() ? "" : ", ") + key + "=" + (key == "device_token" ? std::string("(hidden)") : textOf(value));
        }
    // For example, {"hs-tags": ["a", "b"], "device_token": "x", "level": 7} ends as "tags: a, b;
    // device_token=(hidden), level=7".
    TPLogger::Log("Help desk: metadata sent; tags: " + (tags.empty() ? std::string("none") : tags) + "; " +
                  (values.empty() ? std::string("no values") : values));
}

void HostHelpDeskSdk::RequestUnreadMessagesCount() {
    HelpDeskSdk::RequestUnreadMessagesCount();
    Engine::World* world = Engine::World::Current();
    // Without a world there is no queue to post to, so the request is recorded but gets no answer.
    if (!world) return;
    // Asked from a frame's work: answered after it, as the service's answer arrives.
    world->PostToMainThread([] {
        // Looks the world up again instead of capturing it, since the one that queued this work
        // may be gone when it runs.
        Engine::World* now = Engine::World::Current();
        if (now && TalvionPlatform::Existing())
            now->GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, "didReceiveNotificationCount", "0");
    });
}

}  // namespace Talvion::Sdk
