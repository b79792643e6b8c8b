// The installed stand-ins of the help-desk and crash-report clients.
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/HelpDeskSdk.h"

namespace Talvion::Sdk {

namespace {
template <class Sdk>
std::shared_ptr<Sdk>& Slot() {
    static std::shared_ptr<Sdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<HelpDeskSdk> HelpDeskSdk::Installed() { return Slot<HelpDeskSdk>(); }
void HelpDeskSdk::Install(std::shared_ptr<HelpDeskSdk> sdk) { Slot<HelpDeskSdk>() = std::move(sdk); }
std::shared_ptr<CrashSdk> CrashSdk::Installed() { return Slot<CrashSdk>(); }
void CrashSdk::Install(std::shared_ptr<CrashSdk> sdk) { Slot<CrashSdk>() = std::move(sdk); }

}  // namespace Talvion::Sdk
