#pragma once
// The help-desk service's client, as the game uses it. No outside SDK is
// linked on this machine: this is the project's own stand-in, recording every
// operation (install, identity, the three FAQ views, the unread count,
// metadata, campaign properties). With nothing installed the help desk does
// nothing. Main thread only.
#include <memory>
#include <string>

#include "platform/sdk/SdkCallLog.h"

namespace Talvion::Sdk {

class HelpDeskSdk : public SdkCallLog {
public:
    virtual ~HelpDeskSdk() = default;

    static std::shared_ptr<HelpDeskSdk> Installed();
    static void Install(std::shared_ptr<HelpDeskSdk> sdk);

    virtual void InstallSdk(const std::string& apiKey, const std::string& domain, const std::string& appId,
                    const AnyValue& options) {
        Record("Install", {apiKey, domain, appId, options});
    }
    void SetUserIdentifier(const std::string& id) { Record("SetUserIdentifier", {id}); }
    void RegisterCallbacks() { Record("RegisterCallbacks"); }
    void SetNameAndEmail(const std::string& name, const std::string& email) { Record("SetNameAndEmail", {name, email}); }
    // Options absent: the list without options.
    virtual void ShowFAQs(const AnyValue& options = AnyValue()) { Record("ShowFAQs", AnyValue::array({options})); }
    virtual void ShowSingleFAQ(const std::string& faqId, const AnyValue& options) { Record("ShowSingleFAQ", {faqId, options}); }
    virtual void ShowFAQSection(const std::string& sectionId) { Record("ShowFAQSection", {sectionId}); }
    virtual void RequestUnreadMessagesCount() { Record("RequestUnreadMessagesCount"); }
    virtual void UpdateMetaData(const AnyValue& metadata) { Record("UpdateMetaData", AnyValue::array({metadata})); }
    void SetCampaignProperty(const std::string& key, const AnyValue& value) {
        Record("SetCampaignProperty", {key, value});
    }
};

}  // namespace Talvion::Sdk
