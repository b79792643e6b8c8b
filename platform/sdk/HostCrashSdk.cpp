#include "platform/sdk/HostCrashSdk.h"

#include "platform/talvion/TPLogger.h"

namespace Talvion::Sdk {

void HostCrashSdk::Init(const std::string& apiKey) {
    CrashSdk::Init(apiKey);
    TPLogger::Log(std::string("Crash reporter: started; ") + NoService);
}

// Breadcrumbs and tab values are kept here, not in the call record: a session
// leaves a breadcrumb at every step, and the service keeps only the latest.
void HostCrashSdk::SetBreadcrumbCapacity(int capacity) {
    CrashSdk::SetBreadcrumbCapacity(capacity);
    _capacity = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    while (_breadcrumbs.size() > _capacity) _breadcrumbs.pop_front();
}

void HostCrashSdk::LeaveBreadcrumb(const std::string& message) {
    if (_capacity == 0) return;
    if (_breadcrumbs.size() == _capacity) _breadcrumbs.pop_front();
    _breadcrumbs.push_back(message);
}

void HostCrashSdk::AddToTab(const std::string& tab, const std::string& key, const std::string& value) {
    _tabs[{tab, key}] = value;
}

void HostCrashSdk::Notify(const std::string& errorType, const std::string& message) {
    CrashSdk::Notify(errorType, message);
    TPLogger::Log("Crash reporter: reported " + errorType + ": " + message + " (with " +
                  std::to_string(_breadcrumbs.size()) + " breadcrumbs; " + NoService + ")");
}

}  // namespace Talvion::Sdk
