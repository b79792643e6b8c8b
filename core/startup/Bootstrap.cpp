/*
 * Runs the client's wake-up: OnCreated hands each step of the wake-up sequence to RunStep, which
 * does the core's own part in RunCorePart and then calls the providers registered for that step.
 * Steps pass results on through members of the component and through AppConfig, the log manager
 * and the feature gate, so their order matters: the experiments step, for example, reads the
 * server configuration that another step has set. Marked singletons whose gate is off are put
 * aside, and a features-updated event tries them again. The developer commands act on the running
 * client, and a version set by command is also kept in the preferences, where AppVersionText finds
 * it.
 */
#include "core/startup/Bootstrap.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>

#include "core/config/AppConfig.h"
#include "core/config/ServerUrls.h"
#include "core/events/DomainEvents.h"
#include "core/logging/EngineConsoleSink.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/random/EngineRandomImpl.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Assert.h"
#include "engine/World.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Client::Services::FeaturesUpdatedEvent;
using Duvevoze::Common::ClientVersion;
using Duvevoze::Common::CommandArgs;
using Duvevoze::Common::CommandHandlerAttribute;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::LogManager;

namespace {

// Asks LogManager for the logger at each use instead of keeping one, so InitialiseClass must have
// seen to a factory before the first call.
std::shared_ptr<Duvevoze::Common::ILogger> BootstrapLog() { return LogManager::GetLogger("Bootstrap"); }

// A fresh GUID's 32 hexadecimal digits, so each test run uses new cache files.
std::string FreshGuidDigits() {
    // Seeded once and then shared by later calls, so two calls in one process continue the same
    // sequence instead of starting again.
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Each digit carries 4 bits, so 32 digits give the 128 bits of a GUID. 16 divides the
    // generator's 64-bit range evenly, so the remainder favours no digit.
    for (int i = 0; i < 32; ++i) out.push_back(digits[generator() % 16]);
    return out;
}

bool IsViewModel(const Engine::TypeInfo& type) {
    // Climbs from the type itself through its bases, so a class several levels below "ViewModel"
    // also counts. The match is on the class name alone, which spares the core a dependency on the
    // view-model framework.
    for (const Engine::TypeInfo* t = &type; t; t = t->Base())
        if (t->Name() == "ViewModel") return true;
    return false;
}

}  // namespace

void Bootstrap::Describe(Engine::ClassBuilder<Bootstrap>& c) {
    c.Namespace("Zidavo.Client")
        .Field("_preferBots", &Bootstrap::_preferBots)
        .Field("_unitTests", &Bootstrap::_unitTests)
        .Field("_loadAssetBundlesFromStreamingAssets", &Bootstrap::_loadAssetBundlesFromStreamingAssets)
        .Field("_monitorHttpRequests", &Bootstrap::_monitorHttpRequests)
        .Field("_writeHttpMonitorToLogFile", &Bootstrap::_writeHttpMonitorToLogFile);
}

const std::vector<std::string>& Bootstrap::LogLevelNames() {
    static const std::vector<std::string> names{"trace", "debug", "info", "warn", "error", "fatal"};
    return names;
}

const Duvevoze::Client::Services::FeatureVersionTable& Bootstrap::FeatureVersions() {
    static const Duvevoze::Client::Services::FeatureVersionTable table{
        {"nativeparity", ClientVersion(4, 22, 0)},      {"presence", ClientVersion(4, 24, 0)},
        {"RecurringChallenges", ClientVersion(4, 25, 0)}, {"DiceUXV5", ClientVersion(5, 0, 0)},
        {"PvPWagering", ClientVersion(4, 27, 1)},       {"TreeClimb", ClientVersion(4, 25, 0)},
        {"ScratchersV2", ClientVersion(4, 32, 0)},      {"EndOfGameOverlay", ClientVersion(4, 33, 0)},
        {"Maze", ClientVersion(4, 30, 0)},              {"TreeClimbV2", ClientVersion(4, 30, 1)},
        {"Rivalries", ClientVersion(4, 33, 5)},
    };
    return table;
}

void Bootstrap::InitialiseClass() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a second start-up component in the same process leaves the assertion
    // mode and logger factory as they are. ResetForTests does not clear this flag.
    done = true;
    Engine::Assert::SetRaiseExceptions(true);
    // The host may have installed the engine logger (or a test its own) already.
    if (!LogManager::Instance().Factory())
        LogManager::Instance().SetFactory(std::make_shared<EngineLoggerFactory>());
}

// Clears the class-wide values that the TestMode, AssetBundleSource and ServerConfiguration steps
// write. What the steps put into AppConfig, LogManager or the feature gate stays.
void Bootstrap::ResetForTests() {
    _isRunningTests = false;
    _loadAssetBundlesFromStreamingAssets_ = false;
    _environmentUrl.clear();
}

std::string Bootstrap::AppVersionText() {
    Engine::World& world = *Engine::World::Current();
    // Being static, this has no component to ask for its world and needs a current one. An absent
    // or empty override counts as none: with "5.0.0" stored the result is "5.0.0", otherwise the
    // application's own version.
    std::string overridden = world.GetPrefs().GetString(AppConfig::OverriddenVersionPrefsKey, "");
    return overridden.empty() ? world.GetApplication().Version() : overridden;
}

// --- Wake-up ---------------------------------------------------------------

void Bootstrap::OnCreated() {
    Component::OnCreated();
    // Must come before the steps, since RunStep and RunCorePart log through the factory that this
    // makes sure of.
    InitialiseClass();
    for (const WakeUpStepInfo& step : WakeUpSequence()) RunStep(step);
}

void Bootstrap::RunStep(const WakeUpStepInfo& step) {
    const int number = static_cast<int>(step.Step);
    try {
        // The core part runs first because providers read what it works out, such as the cache
        // suffix. When it returns false, the step ends here, without its providers and without the
        // "waiting for" message.
        if (step.HasCorePart && !RunCorePart(step.Step)) return;
        const auto& providers = WakeUpProviders::For(step.Step);
        if (!step.Subsystem.empty() && providers.empty() && BootstrapLog()->IsEnabled(LogLevel::Debug)) {
            LoggerExtensions::Debug(*BootstrapLog(), "Wake-up step " + std::to_string(number) + " (" + std::string(step.Name) +
                                                ") skipped: waiting for " + std::string(step.Subsystem));
        }
        // An exception from one provider also skips the remaining providers of this step, but not
        // the steps after it.
        for (const auto& provide : providers) provide(*this);
        // Checked only after the providers, because the core part has just emptied the model and a
        // provider has to fill it. A missing model is logged as an error and the wake-up
        // continues.
        if (step.Step == WakeUpStep::ProtoBufModel && !ProtoBufModel.has_value())
            LoggerExtensions::Error(*BootstrapLog(),
                                    "Could not create the protocol-buffer model Zidavo.Client.Serializers: the model "
                                    "library Zidavo.Client.Serializers must be generated, rebuilt and included in the "
                                    "build. Going on without it.");
    } catch (const std::exception& e) {
        LoggerExtensions::Error(*BootstrapLog(), "Wake-up step " + std::to_string(number) + " (" + std::string(step.Name) +
                                            ") failed - " + e.what());
    }
}

// In the switch, "break" lets the step's providers run and "return false" holds them back. A step
// without a case of its own falls to the default and goes on to its providers.
bool Bootstrap::RunCorePart(WakeUpStep step) {
    Engine::World& world = GetWorld();
    switch (step) {
        case WakeUpStep::TestMode:
            _isRunningTests = _unitTests;
            break;
        case WakeUpStep::AssetBundleSource:
            // Only ever switches the class-wide flag on: a later component with the setting off
            // does not clear it.
            if (_loadAssetBundlesFromStreamingAssets) _loadAssetBundlesFromStreamingAssets_ = true;
            break;
        case WakeUpStep::DisableMultitouch:
            DisableMultitouch();
            break;
        case WakeUpStep::CertificatePolicy:
            break;  // the platform's own certificate checks apply; nothing to install here
        case WakeUpStep::LogLevel:
            // On a build agent the level is Info whatever the component's _logLevel says.
            LogManager::Instance().SetLogLevel(AppConfig::IsRunningOnBuildAgent() ? LogLevel::Info : _logLevel);
            break;
        case WakeUpStep::DeviceInfoSettings:
            break;  // DeviceInfoBundle and DeviceInfoBuildType are fixed for this app
        case WakeUpStep::PreferBots:
            AppConfig::SetPreferBots(_preferBots);
            break;
        case WakeUpStep::DiskCacheSuffix:
            _cacheVersionSuffix = _unitTests ? FreshGuidDigits() : "v4";
            break;
        case WakeUpStep::ProtoBufModel:
            ProtoBufModel.reset();  // the wire's provider sets it; RunStep checks afterwards
            break;
        case WakeUpStep::Localization:
            break;  // the content layer's provider reads _language (LanguageCode)
        case WakeUpStep::ServerConfiguration: {
            auto& prefs = world.GetPrefs();
            // Stays empty when the key is absent, so ServerUrls::Choose can tell "no override"
            // from an override that equals the component's own setting.
            std::optional<int> stored;
            if (prefs.HasKey("ServerOverride")) stored = prefs.GetInt("ServerOverride", static_cast<int>(_serverConfig));
            const auto choice = ServerUrls::Choose(stored, _serverConfig, _policy.ReleaseBuild);
            if (!choice.Refused.empty()) LoggerExtensions::Warn(*BootstrapLog(), "Server override ignored: " + choice.Refused);
            // The component's setting follows the override only if the stored number is a known
            // configuration and was not refused. The configuration in force is choice.Config in
            // either case, so read AppConfig rather than _serverConfig to learn which server is
            // used.
            if (stored && ServerConfigFromInt(*stored) && choice.Refused.empty()) _serverConfig = static_cast<ServerConfig>(*stored);
            AppConfig::SetCurrentServiceConfig(choice.Config);
            _environmentUrl = choice.Url;
            break;
        }
        case WakeUpStep::ExperimentsPreviewSettings: {
            // Emptied first, so that each early return below leaves no settings behind.
            _experimentsSettings.reset();
            const ServerConfig config = AppConfig::CurrentServiceConfig();
            // Relies on the ServerConfiguration step having set the current configuration. For a
            // server other than the two preview ones, the providers of this step do not run.
            if (config != ServerConfig::Preview && config != ServerConfig::PreviewNoSsl) return false;
            if (_policy.ExperimentsAppId.empty() || _policy.ExperimentsKeys.empty()) {
                LoggerExtensions::Debug(*BootstrapLog(), "No experiments preview settings in this build; keeping the platform's");
                return false;
            }
            // Splits at the first comma: "a,b" gives development key "a" and production key "b",
            // while "a,b,c" gives "a" and "b,c". Spaces around the comma would stay part of the
            // keys.
            const auto comma = _policy.ExperimentsKeys.find(',');
            if (comma == std::string::npos) {
                LoggerExtensions::Warn(*BootstrapLog(), "Experiments keys must be \"<development key>,<production key>\"; ignored");
                return false;
            }
            _experimentsSettings = ExperimentsPreviewSettings{_policy.ExperimentsAppId,
                                                              _policy.ExperimentsKeys.substr(0, comma),
                                                              _policy.ExperimentsKeys.substr(comma + 1)};
            break;
        }
        case WakeUpStep::Impersonation:
            if (!ImpersonationAllowed()) {
                LoggerExtensions::Debug(*BootstrapLog(), "Developer impersonation is not honoured in a release build");
                return false;
            }
            break;
        case WakeUpStep::RealtimeChannel:
            // Cleared before the comparison because ClientVersion throws on text it cannot parse.
            // RunStep then logs the failure and the channel stays off. Otherwise 4.24.0 itself
            // turns it on and 4.23.9 does not.
            _pusherEnabled = false;
            _pusherEnabled = ClientVersion(AppVersionText()) >= ClientVersion(4, 24, 0);
            break;
        case WakeUpStep::ServicesLibrary:
            // Only a warning: the providers still start the library, and they must cope with an
            // empty model.
            if (!ProtoBufModel.has_value())
                LoggerExtensions::Warn(*BootstrapLog(), "The services library starts without a protocol-buffer model");
            break;
        case WakeUpStep::AutomaticEventHandlers: {
            // No class of the game implements the automatic-handler interface:
            // every handler is registered by the code that owns it.
            const Duvevoze::Client::Services::AutoHandlerLibrary game("Zidavo.Client");
            const Duvevoze::Client::Services::AutoHandlerLibrary* libraries[] = {&game};
            DomainEvents::RegisterDomainEventHandlers(libraries);
            break;
        }
        case WakeUpStep::FeatureVersions: {
            auto* gate = FeatureGate::Current();
            if (!gate) {
                LoggerExtensions::Warn(*BootstrapLog(), "No feature service: every gated feature stays off");
                // Leaves the switch instead of returning false, so this step's providers run even
                // without a feature service.
                break;
            }
            gate->SetFeatureVersions(FeatureVersions());
            break;
        }
        case WakeUpStep::Singletons:
            CreateSingletons();
            break;
        case WakeUpStep::CommandRegistration:
            // Developer commands are compiled out of release builds' behaviour.
            if (_policy.ReleaseBuild) return false;
            CommandRegistry::Instance().RegisterCommandHandler(this);
            break;
        case WakeUpStep::HttpMonitor:
            // The setting alone decides whether the providers of this step run.
            return _monitorHttpRequests;
        default:
            break;
    }
    return true;
}

void Bootstrap::OnFirstFrame() {
    Component::OnFirstFrame();
    // Runs after the whole wake-up, so it shows the configuration chosen by the
    // ServerConfiguration step, override included.
    EngineConsoleSink::Log("Running against service [" + std::string(ToString(AppConfig::CurrentServiceConfig())) +
                           "] with app build [" + AppConfig::BuildInfo() + "]");
}

void Bootstrap::OnTeardown() {
    Component::OnTeardown();
    // The handlers from Commands hold a bare pointer to this component, so the registry has to let
    // go of them before it is destroyed. The call is also made when the command step registered
    // nothing.
    CommandRegistry::Instance().UnregisterCommandHandler(this);
}

// --- Singletons --------------------------------------------------------------

bool Bootstrap::ShouldInstantiateSingleton(const Engine::TypeInfo& candidate) {
    const RegisteredSingleton* mark = candidate.GetMark<RegisteredSingleton>(false);
    if (!mark) return false;
    // The gate is asked at the time of the call, so a type turned down during the wake-up can pass
    // after a features-updated event.
    return FeatureGate::IsOn(mark->featureGate);
}

void Bootstrap::CreateSingletons() {
    const auto& registry = Engine::TypeRegistry::Instance();
    std::vector<const Engine::TypeInfo*> creation;
    for (const std::string& name : RegisteredSingletonClasses()) {
        const Engine::TypeInfo* type = registry.Find(SingletonLibrary, name);
        if (!type) continue;  // its subsystem is not built (or not registered) yet
        // Types are sorted into two lists before any is added, and the first keeps the order of
        // RegisteredSingletonClasses. The second also takes types that are not components or carry
        // no mark, and HandleFeaturesUpdated passes over those each time.
        if (type->IsComponent() && ShouldInstantiateSingleton(*type)) creation.push_back(type);
        else _skippedFeatureGatedSingletonTypes.push_back(type);
    }

    Engine::GameObject& holder = GetWorld().CreateObject(SingletonsObjectName);
    // Keeps the holder, and with it the singletons, alive when a scene load replaces the scenes.
    GetWorld().DontDestroyOnLoad(holder);
    _singletons = Engine::Ref<Engine::GameObject>(&holder);
    for (const Engine::TypeInfo* type : creation) type->AddTo(holder);

    // Plain services of the core; the layers above add theirs as providers of this step.
    CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>());

    // Torn down, the start-up is no longer called (it ends the subscription when it goes).
    _onFeaturesUpdated = DomainEvents::Subscribe<FeaturesUpdatedEvent>(
        [self = Engine::Ref<Bootstrap>(this)](const FeaturesUpdatedEvent&) {
            if (self) self->HandleFeaturesUpdated();
        });
}

// Works in one direction only: a feature that comes on adds its singleton, but one that goes off
// removes nothing.
void Bootstrap::HandleFeaturesUpdated() {
    Engine::GameObject* holder = _singletons.Get();
    // Without the holder object there is nowhere to put a new singleton, so the event is ignored.
    if (!holder) return;
    const auto candidates = _skippedFeatureGatedSingletonTypes;  // a copy: the set shrinks meanwhile
    for (const Engine::TypeInfo* type : candidates) {
        if (!type->IsComponent() || !ShouldInstantiateSingleton(*type)) continue;
        Engine::Component* created = type->AddTo(*holder);
        // Singletons made this late register their commands here, under the same release-build
        // rule as the command step. View models are left out.
        if (auto* handler = dynamic_cast<Duvevoze::Common::ICommandHandler*>(created);
            handler && !IsViewModel(*type) && !_policy.ReleaseBuild)
            CommandRegistry::Instance().RegisterCommandHandler(handler);
        // Taking the type off the list keeps the next features-updated event from adding a second
        // instance.
        std::erase(_skippedFeatureGatedSingletonTypes, type);
    }
}

// --- Developer commands --------------------------------------------------------

std::vector<CommandHandlerAttribute> Bootstrap::Commands() {
    using Args = CommandHandlerAttribute::Args;
    // Each handler captures this component, so the list may be used only while the component
    // exists; OnTeardown withdraws it from the registry.
    return {
        {"targetframerate", "Set the target frames per second", [this](Args a) { SetTargetFps(CommandArgs::Int(a, 0)); }},
        {"log", "Change the log level", [this](Args a) { SetLogLevel(CommandArgs::At(a, 0)); }},
        {"setversion", "Change the version", [this](Args a) { SetVersion(CommandArgs::At(a, 0)); }},
        {"resetversion", "Reset the version", [this](Args) { ResetVersion(); }},
        {"timescale", "Set the global time scale", [this](Args a) { SetTimeScale(CommandArgs::Float(a, 0)); }},
        {"disablemultitouch", "Disable multi-touch", [this](Args) { DisableMultitouch(); }},
        {"pusher", "Log if the pusher is enabled.", [this](Args) { CheckPusherStatus(); }},
    };
}

void Bootstrap::SetTargetFps(int fps) {
    auto& app = GetWorld().GetApplication();
    app.SetTargetFrameRate(fps);
    // With vertical sync on, the display's refresh would set the pace instead of the requested
    // rate.
    app.SetVSyncCount(0);
}

void Bootstrap::SetLogLevel(const std::string& newLevel) {
    const auto& names = LogLevelNames();
    // The match is exact and in lower case: "debug" passes, "Debug" is turned away. An empty name
    // fails here too, so name[0] below exists.
    if (std::find(names.begin(), names.end(), newLevel) == names.end()) {
        LoggerExtensions::Info(*BootstrapLog(), "Invalid log level - ignoring");
        return;
    }
    std::string name = newLevel;
    // ParseLogLevel is given a capitalised name, so "debug" becomes "Debug". The cast to unsigned
    // char is needed because toupper is undefined for negative values.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const auto level = Duvevoze::Common::ParseLogLevel(name);
    if (!level) return;
    LogManager::Instance().SetLogLevel(*level);
    LoggerExtensions::Info(*BootstrapLog(), "Logging now set to {0}", std::string(Duvevoze::Common::ToString(*level)));
}

void Bootstrap::SetVersion(const std::string& newVersion) {
    ClientVersion version;
    try {
        // Parsed before anything is changed, so malformed text leaves both the stored override and
        // the feature gate untouched.
        version = ClientVersion(newVersion);
    } catch (const std::exception& e) {
        LoggerExtensions::Warn(*BootstrapLog(),
                               "Invalid version format: {0}, please enter a version in the format x.y.z.\nOriginal exception: {1}",
                               newVersion, std::string(e.what()));
        return;
    }
    const std::string text = version.VersionString();
    LoggerExtensions::Info(*BootstrapLog(), "Setting new version to {0}", text);
    auto* gate = FeatureGate::Current();
    // Only a notice: a version that the gate does not know, or a missing gate, does not stop the
    // override.
    if (!gate || !gate->IsValidVersion(text))
        LoggerExtensions::Info(*BootstrapLog(), "Warning: Version {0} has no feature directly associated with it.", text);
    // Stores the parsed version's own text rather than the raw input. The gate follows at once,
    // but _pusherEnabled keeps the value from the RealtimeChannel step until that step runs again.
    GetWorld().GetPrefs().SetString(AppConfig::OverriddenVersionPrefsKey, text);
    if (gate) gate->SetVersion(text);
}

void Bootstrap::ResetVersion() {
    const std::string text = AppConfig::AppVersion().VersionString();
    LoggerExtensions::Info(*BootstrapLog(), "Resetting version to {0}", text);
    // With the key gone, AppVersionText falls back to the application's own version.
    GetWorld().GetPrefs().DeleteKey(AppConfig::OverriddenVersionPrefsKey);
    if (auto* gate = FeatureGate::Current()) gate->SetVersion(text);
}

void Bootstrap::SetTimeScale(float timeScale) { GetWorld().GetTime().SetTimeScale(timeScale); }

// Serves both the wake-up step and the developer command; no command here turns multi-touch back
// on.
void Bootstrap::DisableMultitouch() { GetWorld().GetInput().SetMultiTouchEnabled(false); }

void Bootstrap::CheckPusherStatus() {
    // Reports what the RealtimeChannel step worked out, not a fresh comparison with the current
    // version.
    LoggerExtensions::Info(*BootstrapLog(), "Pusher enabled: {0}", _pusherEnabled);
}

}  // namespace Zidavo::Client
