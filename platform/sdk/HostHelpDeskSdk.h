#pragma once
// The help-desk client of a host without the outside service: the recording
// client (HelpDeskSdk) that also does what this host can. Installing it is
// noted in the client's log; each FAQ view writes one log line saying which
// one opened and that this host has no FAQ content to show; each metadata
// update writes one line of its tags and values, the device token hidden; the unread count
// is answered on a later pass, as the service answers, with 0 (no
// conversations live here) through the platform object's native callback
// "didReceiveNotificationCount". The keys given at installation stay out of
// the log. [dc:help-desk-host-client]
//
//   Talvion::Sdk::HelpDeskSdk::Install(std::make_shared<Talvion::Sdk::HostHelpDeskSdk>());
//
// Main thread only.
#include <string>

#include "platform/sdk/HelpDeskSdk.h"

namespace Talvion::Sdk {

class HostHelpDeskSdk final : public HelpDeskSdk {
public:
    void InstallSdk(const std::string& apiKey, const std::string& domain, const std::string& appId,
                    const AnyValue& options) override;
    void ShowFAQs(const AnyValue& options = AnyValue()) override;
    void ShowSingleFAQ(const std::string& faqId, const AnyValue& options) override;
    void ShowFAQSection(const std::string& sectionId) override;
    void RequestUnreadMessagesCount() override;
    void UpdateMetaData(const AnyValue& metadata) override;

    static constexpr const char* NoContent = "this host has no help-desk content";
};

}  // namespace Talvion::Sdk
