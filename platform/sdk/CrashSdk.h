#pragma once
// The crash-report service's client (the one driven from the game side), as
// the error reporter uses it. No outside SDK is linked on this machine: this
// is the project's own stand-in, recording init, the notify severity, the
// breadcrumb capacity, breadcrumbs, tab values and notified errors. With
// nothing installed the reporter cannot initialise. Main thread only.
#include <memory>
#include <string>

#include "platform/sdk/SdkCallLog.h"

namespace Talvion::Sdk {

class CrashSdk : public SdkCallLog {
public:
    virtual ~CrashSdk() = default;

    static std::shared_ptr<CrashSdk> Installed();
    static void Install(std::shared_ptr<CrashSdk> sdk);

    void Attach(const std::string& objectName) { Record("Attach", {objectName}); }
    virtual void Init(const std::string& apiKey) { Record("Init", {apiKey}); }
    void SetNotifySeverity(int severity) { Record("SetNotifySeverity", {severity}); }
    virtual void SetBreadcrumbCapacity(int capacity) { Record("SetBreadcrumbCapacity", {capacity}); }
    virtual void LeaveBreadcrumb(const std::string& message) { Record("LeaveBreadcrumb", {message}); }
    virtual void AddToTab(const std::string& tab, const std::string& key, const std::string& value) {
        Record("AddToTab", {tab, key, value});
    }
    virtual void Notify(const std::string& errorType, const std::string& message) {
        Record("Notify", {errorType, message});
    }
};

}  // namespace Talvion::Sdk
