// The installed stand-ins of the outside services' clients.
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/ExperimentsSdk.h"
#include "platform/sdk/HelpDeskSdk.h"

namespace Talvion::Sdk {

namespace {
// Each client type instantiates its own copy of this function and so its own static slot;
// installing one client never touches another.
template <class Sdk>
std::shared_ptr<Sdk>& Slot() {
    // Empty until Install runs, so Installed() answers null before that. Installed() hands out a
    // copy of the pointer, so a caller still holding a replaced client keeps it alive.
    static std::shared_ptr<Sdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<ExperimentsSdk> ExperimentsSdk::Installed() { return Slot<ExperimentsSdk>(); }
void ExperimentsSdk::Install(std::shared_ptr<ExperimentsSdk> sdk) { Slot<ExperimentsSdk>() = std::move(sdk); }
std::shared_ptr<AttributionSdk> AttributionSdk::Installed() { return Slot<AttributionSdk>(); }
void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) { Slot<AttributionSdk>() = std::move(sdk); }
std::shared_ptr<HelpDeskSdk> HelpDeskSdk::Installed() { return Slot<HelpDeskSdk>(); }
void HelpDeskSdk::Install(std::shared_ptr<HelpDeskSdk> sdk) { Slot<HelpDeskSdk>() = std::move(sdk); }
std::shared_ptr<CrashSdk> CrashSdk::Installed() { return Slot<CrashSdk>(); }
void CrashSdk::Install(std::shared_ptr<CrashSdk> sdk) { Slot<CrashSdk>() = std::move(sdk); }

}  // namespace Talvion::Sdk
