#pragma once
// The crash-report client of a host without the outside service: it keeps
// what the service would hold of a report (the last breadcrumbs, up to the
// capacity the reporter sets, and the value of each tab entry) and writes its
// start and every reported error to the client's log, with how many
// breadcrumbs the report would carry. The API key and the tab values (the
// device token among them) stay out of the log. [dc:crash-host-client]
//
//   Talvion::Sdk::CrashSdk::Install(std::make_shared<Talvion::Sdk::HostCrashSdk>());
//
// Main thread only.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/sdk/CrashSdk.h"

namespace Talvion::Sdk {

class HostCrashSdk final : public CrashSdk {
public:
    void Init(const std::string& apiKey) override;
    void SetBreadcrumbCapacity(int capacity) override;
    void LeaveBreadcrumb(const std::string& message) override;
    void AddToTab(const std::string& tab, const std::string& key, const std::string& value) override;
    void Notify(const std::string& errorType, const std::string& message) override;

    // The breadcrumbs a report would carry now, oldest first.
    const std::deque<std::string>& Breadcrumbs() const { return _breadcrumbs; }
    // Tab and key to value, the latest of each.
    const std::map<std::pair<std::string, std::string>, std::string>& Tabs() const { return _tabs; }

    static constexpr const char* NoService = "this host sends no reports";

private:
    std::size_t _capacity = 0;
    std::deque<std::string> _breadcrumbs;
    std::map<std::pair<std::string, std::string>, std::string> _tabs;
};

}  // namespace Talvion::Sdk
