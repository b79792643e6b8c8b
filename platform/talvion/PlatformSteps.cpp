/*
 * Holds the fixed table of start-up steps and the process-wide lists of actions registered for
 * them. The table is constant and checked at compile time, which lets InfoOf use a step's number
 * as its index. Provide appends to a step's list and For hands that list out for running, so
 * actions keep their registration order.
 */
#include "platform/talvion/PlatformSteps.h"

#include <array>
#include <map>

namespace Talvion {

namespace {

constexpr std::array<PlatformStepInfo, 23> Table{{
    {PlatformStep::HelpManager, "C4 help desk manager", "help desk"},
    {PlatformStep::ErrorReporters, "C5 error reporters", "error reporters"},
    {PlatformStep::PlayerInfo, "C7 player info", "player info"},
    {PlatformStep::Experiments, "C9 experiment service", "experiments"},
    {PlatformStep::Heartbeat, "C11 heartbeat", "heartbeat"},
    {PlatformStep::RegisterMessageTemplate, "C12 register-message template", "message templates"},
    {PlatformStep::PerformanceReporting, "C13 performance reporting", "performance"},
    {PlatformStep::ManifestPermissions, "C14 manifest permissions", "permissions"},
    {PlatformStep::Analytics, "I4 analytics", "analytics"},
    {PlatformStep::HelpDesk, "I5 help desk", "help desk"},
    {PlatformStep::ExperimentsInit, "I11 experiments", "experiments"},
    {PlatformStep::NativeServices, "I14 native services", "native services"},
    {PlatformStep::MessageTemplate, "I16 register template", "message templates"},
    {PlatformStep::DeviceToken, "device token", "experiments"},
    {PlatformStep::RemoteConfigLoaded, "remote configuration loaded", "heartbeat, performance"},
    {PlatformStep::DeferredExperimentToken, "deferred experiment token", "experiments"},
    {PlatformStep::Attribution, "install attribution", "attribution"},
    {PlatformStep::AttributionDeviceToken, "attribution device token", "attribution"},
    {PlatformStep::TrackInstall, "install tracking", "analytics"},
    {PlatformStep::GaidFailure, "gaid_failure tracking", "analytics"},
    {PlatformStep::HelpFromNotification, "help from notification", "help desk"},
    {PlatformStep::SegmentsUpdated, "segments updated", "player info, help desk"},
    {PlatformStep::StartupComplete, "startup_complete tracking", "analytics"},
}};

// InfoOf indexes the table by the step's number.
constexpr bool InEnumOrder() {
    // An entry left out at the end is caught here as well: it would be zero-filled and read as
    // step 0 at a higher index.
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (static_cast<std::size_t>(Table[i].Step) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the table lists the steps in the order of PlatformStep");
// StartupComplete is number 22, and 22 + 1 matches the 23 entries. It has to stay the last step
// for this check to cover the whole enum.
static_assert(static_cast<std::size_t>(PlatformStep::StartupComplete) + 1 == Table.size(), "every step is in the table");

// A local static is built at first use, so registering works even from another file's static
// initialisation.
std::map<PlatformStep, std::vector<PlatformStepAction>>& Providers() {
    static std::map<PlatformStep, std::vector<PlatformStepAction>> providers;
    return providers;
}

}  // namespace

std::span<const PlatformStepInfo> PlatformStepTable() { return Table; }

const PlatformStepInfo& InfoOf(PlatformStep step) { return Table[static_cast<std::size_t>(step)]; }

void PlatformStepProviders::Provide(PlatformStep step, PlatformStepAction action) {
    Providers()[step].push_back(std::move(action));
}

// A step without providers gets an empty list here, so the reference is always valid. Adding to
// other steps leaves it valid, as map entries do not move, but adding to the same step while
// looping over its list can invalidate the iterators.
const std::vector<PlatformStepAction>& PlatformStepProviders::For(PlatformStep step) { return Providers()[step]; }

void PlatformStepProviders::ClearForTests() { Providers().clear(); }

}  // namespace Talvion
