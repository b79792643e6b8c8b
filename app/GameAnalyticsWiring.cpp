/*
 * Joins the game's analytics, the experiment switches, the performance reports and the platform
 * steps to the platform object, by filling tables of callbacks. RegisterGameAnalytics runs first:
 * it registers the component types, fills the switch and performance tables and provides the
 * platform steps. The DiceAnalytics component builds its own table in Ports() when it is created,
 * then drives the analytics object it owns from its frame and pause methods until teardown
 * unregisters it. Callbacks that need the platform object look it up at the moment of the call, so
 * the tables can be filled before it exists; a call that comes too early does nothing or gives an
 * empty answer.
 */
#include "app/GameAnalyticsWiring.h"

#include <memory>
#include <optional>

#include "accounts/PlayerReadiness.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/AttributionWrapper.h"
#include "analytics/DiceAnalytics.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "analytics/FeatureActivation.h"
#include "analytics/HeartbeatManager.h"
#include "analytics/PerformanceReporting.h"
#include "analytics/PlatformCalls.h"
#include "analytics/UserAttributeStore.h"
#include "core/commands/CommandRegistry.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkManager.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/ports/EconomyPorts.h"
#include "services/DuvevozeServices.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/features/FeatureService.h"
#include "services/net/NetworkService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Talvion::AnyValue;
using Talvion::TalvionPlatform;

namespace {

// Looked up afresh on each call and not cached, so a callback installed early begins to work once
// the platform object exists. Null means there is nothing to send to, and callers test for it.
Talvion::PlatformCalls* Calls() {
    TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform ? Talvion::PlatformCalls::Of(*platform) : nullptr;
}
// Null both when there is no platform object and when that object has no experiments service yet.
Talvion::ExperimentService* Experiments() {
    TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform ? Talvion::ExperimentsOf(*platform) : nullptr;
}
// Narrows a JSON value to the kinds a tracking argument takes here: true stays a boolean, 42
// becomes a 32-bit integer and text is copied.
Talvion::TrackArg ToTrackArg(const AnyValue& value) {
    if (value.is_boolean()) return value.get<bool>();
    // The argument holds 32 bits, so an integer has to fit int32_t to arrive unchanged.
    if (value.is_number_integer()) return static_cast<int32_t>(value.get<int64_t>());
    if (value.is_string()) return value.get<std::string>();
    // Null, fractional numbers, arrays and objects all end here, as a default-made argument.
    return {};
}

}  // namespace

namespace Singleton {

// The game-analytics singleton, created by its name: the event table runs in
// Zidavo::Client::DiceAnalytics, fed by the platform object's calls; this
// component gives it frames, pauses and its developer command.
class DiceAnalytics : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(DiceAnalytics, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<DiceAnalytics>& c) {
        c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
    }
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        // The command dereferences _analytics without a test. That holds because the handler is
        // registered after the object is built and unregistered at the start of teardown.
        return {{"flushevents", "Immediately flush all Varnex events",
                 [this](Duvevoze::Common::CommandHandlerAttribute::Args) { _analytics->FlushEvents(); }}};
    }

protected:
    // The order matters: the analytics object has to exist before the registry is given a
    // reference to it, and before the command can reach it.
    void OnCreated() override {
        Component::OnCreated();
        // Built in place inside the member and not replaced afterwards, so the reference
        // registered on the next line keeps pointing at the live object.
        _analytics.emplace(Ports());
        CommonServiceFactory::Register<Client::DiceAnalytics>(*_analytics);
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    }
    void OnFirstFrame() override {
        // Tried before Start so that, if the experiments service is already there, its attribute
        // store is in place before the analytics begin.
        InstallAttributeStore();
        _analytics->Start();
    }
    void OnFrame() override {
        // Tried again on each frame because the service may appear only after the first one. Once
        // the store is installed this returns at its first test.
        InstallAttributeStore();
        _analytics->Update();
    }
    // One engine callback carries both directions: true means the application is pausing, false
    // that it is coming back.
    void OnAppPaused(bool paused) override {
        if (paused) _analytics->OnApplicationPause();
        else _analytics->OnApplicationResume(true);
    }
    // Undoes OnCreated in reverse: the command goes first, then the registry entry, then the base
    // class. The analytics object itself lives on until the component is destroyed.
    void OnTeardown() override {
        Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
        CommonServiceFactory::Unregister<Client::DiceAnalytics>(*_analytics);
        Component::OnTeardown();
    }

private:
    // Builds the table by value for the analytics object. The callbacks hold no pointer to the
    // platform or to a service; only Now and Log capture anything, a Ref to this component.
    GameAnalyticsPorts Ports() {
        GameAnalyticsPorts p;
        p.TrackCustomEvent = [](const std::string& name, const AnyValue& parameters, bool marketing) {
            if (auto* calls = Calls()) calls->TrackCustomEvent(name, parameters, marketing);
        };
        p.TrackFteFlow = [](int step, bool complete, bool skipped, int duration, const std::string& key,
                            const std::string& value) {
            // The key and its value travel as two successive entries of the argument list, key
            // first.
            if (auto* calls = Calls()) calls->TrackFteFlow(step, complete, skipped, duration, Talvion::TrackArgs{key, value});
        };
        p.SetProfileCustomProperty = [](const std::string& name, const AnyValue& value, bool marketing) {
            // ToTrackArg narrows the value here, so 2.5 or null is sent as a default-made
            // argument, whereas the custom event above passes its JSON on whole.
            if (auto* calls = Calls()) calls->SetProfileCustomProperty(name, ToTrackArg(value), marketing);
        };
        p.SetProfileUserId = [](const std::string& id) {
            if (auto* calls = Calls()) calls->SetProfileUserId(id, false);
        };
        p.SetProfileStore = [](const std::string& store) {
            if (auto* calls = Calls()) calls->SetProfileStore(store);
        };
        p.TrackAppOpen = [] {
            if (auto* calls = Calls()) calls->TrackAppOpen(std::nullopt);
        };
        p.TrackPayment = [](const PaymentReport& r) {
            if (auto* calls = Calls()) {
                Talvion::Extras extras;
                // Only a report that has extras is flattened; otherwise the default-made Extras
                // goes out.
                if (!r.Extras.empty()) extras = Talvion::Flatten(r.Extras);
                // The arguments are positional. The three std::nullopt ones are values this
                // callback does not take from the report, so a new field must go into its own
                // place and not be appended.
                calls->TrackPayment(r.Success, r.Error, r.AmountLocal, r.AmountUs, std::nullopt, r.Special, std::nullopt,
                                    r.StoreSku, r.GameSku, std::nullopt, r.Context, extras);
            }
        };
        p.TrackGameTransactionItem = [](const std::string& type, const std::string& description,
                                        const std::optional<std::string>& item, int quantity,
                                        const std::vector<std::string>& extras) {
            Talvion::TrackArgs args;
            // The extras keep their order, one argument for each, so two strings give two entries.
            for (const std::string& extra : extras) args.push_back(extra);
            if (auto* calls = Calls()) calls->TrackGameTransaction(type, description, "", item, quantity, args);
        };
        p.LeaveBreadcrumb = [](const std::string& m) {
            if (auto* calls = Calls()) calls->LeaveErrorReportingBreadcrumb(m);
        };
        p.SetCrashUser = [](const std::string& id, const std::string& name, const std::string& email) {
            if (auto* calls = Calls()) {
                // All three fields are sent on each call, empty ones included.
                calls->SetErrorReportingCustomData("user", "id", id);
                calls->SetErrorReportingCustomData("user", "name", name);
                calls->SetErrorReportingCustomData("user", "email", email);
            }
        };
        p.SetExperimentAttribute = [](const std::string& name, const AnyValue& value) {
            if (auto* e = Experiments()) e->SetProfileCustom(name, value);
        };
        // The null test comes first, so a missing service reads as inactive. Active and started
        // are separate questions, answered by the service itself.
        p.ExperimentsActive = [] { return Experiments() && Experiments()->IsActive(); };
        p.ExperimentsStarted = [] { return Experiments() && Experiments()->IsStarted(); };
        p.RefreshExperimentContent = [] {
            if (auto* e = Experiments()) e->ForceContentUpdate();
        };
        p.FlushAnalytics = [] {
            // The flush goes straight to the Android analytics service, which has its own instance
            // and its own null test, and not through the platform's calls.
            if (auto* a = Talvion::AnalyticsServiceAndroid::Instance()) a->Service().Flush();
        };
        p.DeviceToken = [] {
            TalvionPlatform* platform = TalvionPlatform::Existing();
            // An empty string stands for having no platform object to ask.
            return platform ? platform->DeviceToken() : std::string();
        };
        p.SetServicesToken = [](const std::string& token) { Duvevoze::Client::Services::DuvevozeServices::SetVarnexToken(token); };
        p.IsSignedIn = ServicesUpAndPlayerReady;
        p.MyUserId = []() -> std::optional<int32_t> {
            const auto& user = UserService::Instance().User();
            // std::nullopt says that there is no user, which keeps that case apart from every
            // possible id, 0 included.
            return user ? std::optional<int32_t>(user->Id) : std::nullopt;
        };
        p.MyDisplayName = [] {
            const auto& user = UserService::Instance().User();
            // The user and the name on the record can each be absent. Both cases give an empty
            // string, so the caller cannot tell them apart.
            return user && user->GetDisplayName() ? *user->GetDisplayName() : std::string();
        };
        p.MyEmail = [] {
            const auto& user = UserService::Instance().User();
            return user && user->Email ? *user->Email : std::string();
        };
        // The social network's stand-in ("settings photo" connects it).
        p.IsSocialConnected = [] {
            // Existence is asked before the service is fetched; while none is registered the
            // player counts as not connected.
            return CommonServiceFactory::ServiceExists<ISocialConnection>() &&
                   CommonServiceFactory::GetService<ISocialConnection>().IsConnected();
        };
        p.IsNewGameboardMode = []() -> std::optional<bool> {
            // Gives three answers: no value while the games manager is not registered, otherwise
            // true or false for the selected board mode. A caller must not read the missing value
            // as the old board.
            if (!CommonServiceFactory::ServiceExists<GamesManager>()) return std::nullopt;
            return CommonServiceFactory::GetService<GamesManager>().SelectedGameBoardMode() ==
                   GamesManager::GameboardMode::newGameboard;
        };
        // This changes a flag on the shared wrapper, so it affects every user of that wrapper, and
        // no callback in this table turns it back on.
        p.DisableAttributionRevenue = [] { Talvion::AttributionWrapper::Instance().TrackIapWithAdjust = false; };
        p.InventoryQuantity = [](const std::string& key) -> std::optional<int32_t> {
            const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
            // A missing inventory gives no value, which is not the same as owning 0 of the item.
            return inventory ? std::optional<int32_t>(inventory->GetQuantity(key)) : std::nullopt;
        };
        p.StorefrontDisplayValue = []() -> std::optional<std::string> {
            if (!CommonServiceFactory::ServiceExists<StorefrontsManager>()) return std::nullopt;
            return CommonServiceFactory::GetService<StorefrontsManager>().StorefrontDisplayVariableValue();
        };
        // A Ref is captured in place of a bare this, and both callbacks below test it before use:
        // with the component gone, the clock answers 0.0 and the log line is dropped.
        Engine::Ref<DiceAnalytics> self(this);
        p.Now = [self] { return self ? self->GetWorld().GetTime().RealtimeSinceStartup() : 0.0; };
        p.Log = [self](const std::string& line) {
            if (self) self->GetWorld().GetConsole().Log(line, self.Get());
        };
        return p;
    }

    // The experiments service keeps its user attributes in "UserAttributes-v1.dat"; installed once, as soon
    // as the platform object has the service (before it is asked to start).
    void InstallAttributeStore() {
        if (_attributeStoreInstalled) return;
        if (Talvion::ExperimentService* experiments = Experiments()) {
            Talvion::InstallUserAttributeStore(*experiments);
            // Set only after a real installation. While the service is missing the flag stays
            // false, and the next frame tries again.
            _attributeStoreInstalled = true;
        }
    }

    // Empty until OnCreated fills it. The frame, pause and command methods use it without a test,
    // so they rely on creation having come first.
    std::optional<Client::DiceAnalytics> _analytics;
    bool _attributeStoreInstalled = false;
};

}  // namespace Singleton

namespace {

// Fills the shared table in place through a reference, so whoever asks for Current() afterwards
// sees these functions. A second call merely assigns them again.
void InstallSwitchPorts() {
    Talvion::ExperimentSwitchPorts& p = Talvion::ExperimentSwitchPorts::Current();
    p.DefineVariable = [](const std::string& name, const AnyValue& value) {
        if (auto* e = Experiments()) e->AddVariableOfKind(name, value);
    };
    // Without the service the answer is a null value, which PlatformExperimentVariables::Value
    // turns into std::nullopt.
    p.VariableValue = [](const std::string& name) { return Experiments() ? Experiments()->VariableValue(name) : AnyValue(); };
    p.AreVariablesLoaded = [] { return Experiments() && Experiments()->AreVariablesLoaded(); };
    p.ExperimentsActive = [] { return Experiments() && Experiments()->IsActive(); };
    p.AddVariablesLoadedListener = [](std::function<void()> listener) {
        // With no service the listener is dropped and not kept for later, so it has to be added
        // once the service exists.
        if (auto* e = Experiments()) e->OnVariablesLoaded.Add(std::move(listener));
    };
    p.FeaturesRefreshed = [] { return Duvevoze::Client::Services::FeatureService::Instance().HasRefreshed(); };
    p.HasFeature = [](const std::string& f) { return Duvevoze::Client::Services::FeatureService::Instance().HasFeature(f); };
    p.IsProductionServer = [] { return AppConfig::CurrentServiceConfig() == ServerConfig::Production; };
    p.IsLoggedIn = [] { return UserService::Instance().IsLoggedIn(); };
    p.RefreshVariables = [](std::function<void(bool, std::optional<std::string>)> done) {
        using Modules::Networking::DiceNetworkRequestFactory;
        // Without a request factory this returns and done is not called, so a caller must not wait
        // on the answer.
        if (!CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()) return;
        auto request = CommonServiceFactory::GetService<DiceNetworkRequestFactory>().RefreshVariables(
            [done = std::move(done)](const auto& error, const auto& response) {
                // The first argument tells whether an answer came, be it an error or a response;
                // the second is set only for an error. An error with code 404 and no message gives
                // true and "404", a response gives true and no text, and neither of them gives
                // false.
                if (error) done(true, error->Message ? *error->Message : std::to_string(error->ErrorCode));
                else done(response != nullptr, std::nullopt);
            });
        Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(request);
    };
    p.SetProfileCustomProperty = [](const std::string& name, const AnyValue& value) {
        // The last argument is the marketing flag, fixed to false for properties set through the
        // switches.
        if (auto* calls = Calls()) calls->SetProfileCustomProperty(name, ToTrackArg(value), false);
    };
    p.LogWarning = [](const std::string& line) {
        Engine::LogToConsole(line, Engine::LogChannel::Warning);
    };
}

// Install and startup times go to the Android analytics service, while the frame rate goes out as
// a custom event through the platform's calls. Each path has its own null test, so one can work
// while the other is absent.
void InstallPerformancePorts() {
    Talvion::PerformancePorts& p = Talvion::PerformancePorts::Current();
    p.TrackInstallTime = [](float duration) {
        if (auto* a = Talvion::AnalyticsServiceAndroid::Instance()) a->Service().TrackInstallTime(duration);
    };
    p.TrackStartupTiming = [](const std::string& phase, float phaseTime, float totalTime, bool firstOpen) {
        if (auto* a = Talvion::AnalyticsServiceAndroid::Instance())
            a->Service().TrackStartupTimingEvent(phase, phaseTime, totalTime, firstOpen);
    };
    p.TrackFramerate = [](const Talvion::TrackArgs& parameters) {
        if (auto* calls = Calls()) calls->TrackCustomEvent("sys.framerate", Talvion::Extras(parameters));
    };
    p.LogWarning = [](const std::string& line) { Talvion::TPLogger::LogWarning(line); };
}

// The games manager's view of the experiments (the board style override),
// through the same switch ports as every other variable: a text variable as it
// stands and any other as its JSON text.
class PlatformExperimentVariables final : public IExperimentVariables {
public:
    bool AreVariablesLoaded() const override {
        const Talvion::ExperimentSwitchPorts& p = Talvion::ExperimentSwitchPorts::Current();
        // The port itself is tested first, since calling an empty std::function throws. Before
        // InstallSwitchPorts has run, the variables simply count as not loaded.
        return p.AreVariablesLoaded && p.AreVariablesLoaded();
    }
    void DefineVariable(const std::string& name, const std::string& defaultValue) override {
        const Talvion::ExperimentSwitchPorts& p = Talvion::ExperimentSwitchPorts::Current();
        // Wrapping the default as a JSON string makes the variable a text one.
        if (p.DefineVariable) p.DefineVariable(name, AnyValue(defaultValue));
    }
    std::optional<std::string> Value(const std::string& name) const override {
        const Talvion::ExperimentSwitchPorts& p = Talvion::ExperimentSwitchPorts::Current();
        const AnyValue value = p.VariableValue ? p.VariableValue(name) : AnyValue();
        if (value.is_null()) return std::nullopt;
        // Text has to leave before dump(), which would keep the JSON quotation marks around it. A
        // number 3 comes out of dump() as "3" and a boolean as "true".
        if (value.is_string()) return value.get<std::string>();
        return value.dump();
    }
};

}  // namespace

void RegisterGameAnalytics() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<Singleton::DiceAnalytics>(Bootstrap::SingletonLibrary);
    types.Register<Talvion::DeepLinkManager>(Bootstrap::SingletonLibrary);
    types.Register<Talvion::PvPWageringActivation>(Bootstrap::SingletonLibrary);
    types.Register<Talvion::ScratchersV2Activation>(Bootstrap::SingletonLibrary);
    types.Register<Talvion::VariableSynchronizer>(Bootstrap::SingletonLibrary);
    InstallSwitchPorts();
    // Registered right after the switch ports that this object reads. It holds no state and looks
    // the ports up on each call.
    CommonServiceFactory::Register<IExperimentVariables>(std::make_shared<PlatformExperimentVariables>());
    // The system's URL opener is the device's browser: the page goes to the
    // application's opener, which the terminal shows as the browser would; the
    // log names the link without its query.
    Talvion::DeepLinkManager::OpenUrl = [](const std::string& url) {
        // With no current world there is neither a console nor an application to use, so the
        // request is dropped.
        if (Engine::World* world = Engine::World::Current()) {
            auto uri = Talvion::DeepLinkUri::Parse(url);
            // A link that does not parse is logged with an empty name but is still opened below.
            world->GetConsole().Log("Opening outside the game: " + (uri ? Talvion::DeepLinkManager::ForLog(*uri) : std::string()));
            world->GetApplication().OpenURL(url);
        }
    };
    // The provider is stored now and receives the platform object when the step runs. The
    // GetComponent test keeps a repeated step from adding a second heartbeat.
    Talvion::PlatformStepProviders::Provide(Talvion::PlatformStep::Heartbeat, [](TalvionPlatform& platform) {
        if (!platform.GetComponent<Talvion::HeartbeatManager>())
            platform.GetGameObject().AddComponent<Talvion::HeartbeatManager>();
    });
    Talvion::PlatformStepProviders::Provide(Talvion::PlatformStep::PerformanceReporting, [](TalvionPlatform& platform) {
        if (!platform.GetComponent<Talvion::PerformanceReportingManager>())
            platform.GetGameObject().AddComponent<Talvion::PerformanceReportingManager>();
    });
    // Init is kept apart from creation because it needs the remote configuration. The two
    // components are tested separately, so the absence of one does not stop the other from being
    // set up.
    Talvion::PlatformStepProviders::Provide(Talvion::PlatformStep::RemoteConfigLoaded, [](TalvionPlatform& platform) {
        if (auto* heartbeat = platform.GetComponent<Talvion::HeartbeatManager>()) heartbeat->Init(platform.RemoteConfig());
        if (auto* performance = platform.GetComponent<Talvion::PerformanceReportingManager>())
            performance->Init(platform.RemoteConfig());
    });
    InstallPerformancePorts();
}

}  // namespace Zidavo::Client
