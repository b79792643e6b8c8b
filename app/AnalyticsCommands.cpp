/*
 * Registers two console commands whose handlers keep no state of their own. Each run looks its
 * service up afresh, so a command typed before the service exists prints a warning instead of
 * dereferencing null. A handler then tries its argument forms one after another, returns at the
 * first that fits, and ends in a usage warning for the rest. What the commands show or change
 * lives in the services, and their answers go to the console log.
 */
#include "app/AnalyticsCommands.h"

#include <string>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "core/commands/CommandRegistry.h"
#include "engine/World.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Zidavo::Client {

namespace {

using Args = Duvevoze::Common::CommandHandlerAttribute::Args;

void SayLine(const std::string& line) { Engine::LogToConsole(line); }
void WarnLine(const std::string& line) { Engine::LogToConsole(line, Engine::LogChannel::Warning); }
std::string YesOrNo(bool b) { return b ? "yes" : "no"; }

// Looked up on every call rather than cached, so the pointer is used only within the command run
// that asked for it. Null means the component has no instance.
Talvion::AnalyticsService* TheAnalyticsService() {
    Talvion::AnalyticsServiceAndroid* component = Talvion::AnalyticsServiceAndroid::Instance();
    return component ? &component->Service() : nullptr;
}

void ShowAnalytics(Talvion::AnalyticsService& service) {
    // Listing the stored batches is safe beside the worker: every repository
    // takes calls from both threads.
    const auto& repository = service.BatchRepository();
    // The service can be there while its repository pointer is still null; that case prints as
    // text, so that it is not mistaken for a count of 0.
    const std::string stored =
        repository ? std::to_string(repository->PersistedBatches().size()) : std::string("no repository yet");
    SayLine("Analytics events pending: " + std::to_string(service.NumPendingEvents()) +
            ", flushed: " + std::to_string(service.NumEventsFlushed()) +
            ", batches posted: " + std::to_string(service.NumBatchesPosted()) + ", stored: " + stored);
    SayLine("Analytics device token: " + YesOrNo(service.DeviceToken().has_value()) +
            ", flushing stored batches: " + YesOrNo(service.IsFlushing()) +
            ", posting: " + YesOrNo(service.IsPosting()));
    SayLine("Analytics offline: " + YesOrNo(service.ForceOffline) + ", verbose: " + YesOrNo(service.IsVerbose));
}

const char* const AnalyticsUsage = "Usage: analytics [offline on|off | clearproperties]";

class AnalyticsCommand final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"analytics", "Read the analytics service's batches, or keep it offline (analytics offline on|off)",
                 [](Args args) {
                     Talvion::AnalyticsService* service = TheAnalyticsService();
                     if (!service) return WarnLine("No analytics service yet");
                     // args[0] is read only when there is one. Without arguments the verb stays
                     // empty, which selects the report.
                     const std::string verb = args.empty() ? std::string() : args[0];
                     if (verb.empty()) return ShowAnalytics(*service);
                     // The count is tested before args[1] is read. "analytics offline" alone (one
                     // argument) or "analytics offline on now" (three) does not match and falls
                     // through to the usage line.
                     if (verb == "offline" && args.size() == 2 && (args[1] == "on" || args[1] == "off")) {
                         // The test above lets only "on" and "off" through, so a failed comparison
                         // with "on" can only mean "off".
                         service->ForceOffline = args[1] == "on";
                         return SayLine(service->ForceOffline
                                            ? "Analytics is offline: flushed batches stay stored on the device"
                                            : "Analytics posts again; stored batches go at the next resume or start");
                     }
                     if (verb == "clearproperties" && args.size() == 1) {
                         service->ClearDeviceProperties();
                         return SayLine("Analytics clears the device's properties with the next batch");
                     }
                     WarnLine(AnalyticsUsage);
                 }}};
    }
};

void ShowExperiments(Talvion::ExperimentService& service) {
    SayLine("Experiments service active: " + YesOrNo(service.IsActive()) +
            ", start requested: " + YesOrNo(service.IsStartRequested()) + ", running: " + YesOrNo(service.IsStarted()));
    SayLine("Experiments variables loaded: " + YesOrNo(service.AreVariablesLoaded()) +
            ", content downloaded: " + YesOrNo(service.IsContentDownloaded()));
    SayLine("Experiments events held: " + std::to_string(service.NumPendingEvents()) +
            ", purchases held: " + std::to_string(service.NumPendingPurchases()) +
            ", user attributes: " + std::to_string(service.UserAttributes().size()));
}

class ExperimentsCommand final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"experiments", "Read the experiments service, or change a variable here (experiments update NAME TEXT)",
                 [](Args args) {
                     // Either the platform or its experiments service may be absent, and both
                     // cases end in the same warning.
                     Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
                     Talvion::ExperimentService* service = platform ? Talvion::ExperimentsOf(*platform) : nullptr;
                     if (!service) return WarnLine("No experiments service yet");
                     if (args.empty()) return ShowExperiments(*service);
                     // Three arguments are the least: the verb, the name and one word of text.
                     // "experiments update NAME" without a text gets the usage line and changes
                     // nothing.
                     if (args[0] == "update" && args.size() >= 3) {
                         // The text arrives split into words and is joined again with single
                         // spaces: "experiments update Title Big Win" gives args[2] "Big" and
                         // args[3] "Win", so Title becomes "Big Win".
                         std::string text = args[2];
                         for (std::size_t i = 3; i < args.size(); ++i) text += " " + args[i];
                         service->UpdateVariable(args[1], text);
                         // The read back says whether the name was defined (a warning when not).
                         const Talvion::AnyValue value = service->VariableValue(args[1]);
                         return SayLine("Experiments variable " + args[1] + ": " +
                                        (value.is_null() ? std::string("none") : value.dump()));
                     }
                     WarnLine("Usage: experiments [update NAME TEXT]");
                 }}};
    }
};

}  // namespace

void RegisterAnalyticsCommands() {
    // Static because the registry is handed their addresses: the handlers have to outlive this
    // call.
    static AnalyticsCommand analytics;
    static ExperimentsCommand experiments;
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    // Taking each handler out before adding it keeps a repeated call of this function from
    // registering it twice.
    registry.UnregisterCommandHandler(&analytics);
    registry.RegisterCommandHandler(&analytics);
    registry.UnregisterCommandHandler(&experiments);
    registry.RegisterCommandHandler(&experiments);
}

}  // namespace Zidavo::Client
