/*
 * Answers whether a named feature is on from four inputs: a client support test, the rolled-out
 * set, a table of minimum versions and the client version. The set is loaded through the ports at
 * construction and replaced by a refresh reply, while the table is merged in by
 * SetFeatureVersions. Everything outside the service, such as cache, request and device version,
 * is reached through ports copied when the service is made, so SetPorts has to come first. State
 * is updated before the matching event is raised, so a handler that asks again gets the new
 * answer.
 */
#include "services/features/FeatureService.h"

#include <algorithm>
#include <exception>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"

namespace Duvevoze::Client::Services {

using Common::ClientVersion;
using Common::CommonServiceFactory;
using Common::LoggerExtensions;

namespace {

std::shared_ptr<Common::ILogger> FeatureLog() { return Common::LogManager::GetLogger("FeatureService"); }

// The version the device reports: "Version.Override" when set, else the
// installed app's version (the engine's), else the app's own.
std::string EngineVersionText() {
    if (Engine::World* world = Engine::World::Current()) {
        // An empty stored text counts as no override.
        std::string overridden = world->GetPrefs().GetString(::Zidavo::Client::AppConfig::OverriddenVersionPrefsKey, "");
        return overridden.empty() ? world->GetApplication().Version() : overridden;
    }
    return ::Zidavo::Client::AppConfig::AppVersion().VersionString();
}

// One process-wide value, made on the first call, so it is ready whatever the order in which other
// statics are initialised.
FeatureService::Ports& Configured() {
    static FeatureService::Ports ports;  // empty members: the defaults, made at creation
    return ports;
}

}  // namespace

// The three version lambdas share one string, so text written by SetDeviceVersion is what
// VersionText and ClientVersion return next. Each call of this function makes a separate string.
FeatureService::Ports FeatureService::DefaultPorts() {
    // Like the device information, the version is read once, when the service
    // is made: a stored override takes effect at the next start.
    auto held = std::make_shared<std::string>(EngineVersionText());
    Ports ports;
    ports.LoadCachedManifest = [] { return std::optional<Manifest>(); };
    ports.StoreManifest = [](const Manifest&) {};
    ports.RemoveCachedManifest = [] {};
    // The callback is not kept or called, so with this port HasRefreshed stays false.
    ports.RequestManifest = [](std::function<void(const RefreshReply&)>) {
        LoggerExtensions::Warn(*FeatureLog(), "Feature refresh is not available: the request factory has no manifest endpoint yet");
    };
    ports.VersionText = [held] { return *held; };
    ports.ClientVersion = [held] {
        // Text that ClientVersion rejects with an exception falls back to the app version, so
        // HasFeature can still compare. VersionText goes on returning the held text as it is.
        try {
            return ClientVersion(*held);
        } catch (const std::exception&) {
            return ::Zidavo::Client::AppConfig::AppVersion();
        }
    };
    ports.SetDeviceVersion = [held](const std::string& text) { *held = text; };
    return ports;
}

// A service that already exists keeps the ports it copied in its constructor.
void FeatureService::SetPorts(Ports ports) { Configured() = std::move(ports); }

namespace {
// Fills the gaps so that the service can call each port without checking it; calling an empty
// std::function would throw.
FeatureService::Ports WithDefaults(FeatureService::Ports ports) {
    FeatureService::Ports defaults = FeatureService::DefaultPorts();
    if (!ports.LoadCachedManifest) ports.LoadCachedManifest = defaults.LoadCachedManifest;
    if (!ports.StoreManifest) ports.StoreManifest = defaults.StoreManifest;
    if (!ports.RemoveCachedManifest) ports.RemoveCachedManifest = defaults.RemoveCachedManifest;
    if (!ports.RequestManifest) ports.RequestManifest = defaults.RequestManifest;
    // The three version ports go together: they share the held version.
    if (!ports.ClientVersion || !ports.VersionText || !ports.SetDeviceVersion) {
        // One missing port replaces all three, even those that were given. A supplied VersionText
        // paired with the default SetDeviceVersion would never show the text just set.
        ports.ClientVersion = defaults.ClientVersion;
        ports.VersionText = defaults.VersionText;
        ports.SetDeviceVersion = defaults.SetDeviceVersion;
    }
    return ports;
}
}  // namespace

FeatureService::FeatureService() : _ports(WithDefaults(Configured())) {
    try {
        // No cached manifest leaves the set empty, which turns every feature off.
        if (auto cached = _ports.LoadCachedManifest()) _featureRollout = std::move(*cached);
    } catch (const std::exception& e) {
        // An unreadable cache leaves every gated feature off until the first refresh.
        LoggerExtensions::Warn(*FeatureLog(), "Cached feature manifest not readable: {0}", std::string(e.what()));
    }
    _canClientSupportFeature = [](const std::string&) { return true; };
    // Registered last, when the state is ready to be queried. The registration refers to this
    // object, so the destructor has to withdraw it.
    CommonServiceFactory::Register<IFeatureGate>(static_cast<IFeatureGate&>(*this));
}

FeatureService::~FeatureService() { CommonServiceFactory::Unregister<IFeatureGate>(*this); }

// The checks run from support test to rollout to version, and the first refusal decides. The
// minimum is inclusive: a client exactly at the minimum has the feature.
bool FeatureService::HasFeature(const std::string& feature) const {
    // An empty test refuses nothing.
    if (_canClientSupportFeature && !_canClientSupportFeature(feature)) return false;
    if (!_featureRollout.contains(feature)) return false;
    const auto it = std::find_if(_features.begin(), _features.end(), [&](const auto& e) { return e.first == feature; });
    if (it == _features.end()) return true;
    return it->second <= _ports.ClientVersion();
}

// The second pass must follow the first, as it overwrites it. With A and B rolled out, and a table
// holding B with a minimum above the client version and C, the result is A true, B false, C false.
std::map<std::string, bool> FeatureService::FeatureStatus() const {
    std::map<std::string, bool> status;
    for (const auto& name : _featureRollout) status[name] = true;
    for (const auto& [name, version] : _features) status[name] = HasFeature(name);
    return status;
}

// Merges rather than replaces: a known name keeps its place and takes the new version, a new name
// goes to the end, and names not mentioned stay.
void FeatureService::SetFeatureVersions(const FeatureVersionTable& featureVersions) {
    for (const auto& [name, version] : featureVersions) {
        // The init-capture gives the lambda an ordinary reference, because capturing a structured
        // binding directly is not allowed before C++20.
        auto it = std::find_if(_features.begin(), _features.end(), [&, &name = name](const auto& e) { return e.first == name; });
        if (it == _features.end()) _features.emplace_back(name, version);
        else it->second = version;
    }
}

void FeatureService::RefreshFeatures() {
    // The callback holds a plain this, so the service has to outlive a pending request.
    _ports.RequestManifest([this](const RefreshReply& reply) { HandleRefreshReply(reply); });
}

// No reply changes nothing, whereas an empty manifest is a real answer that turns everything off.
// With A rolled out, a reply of A and B is stored, replaces the set and raises the event; the same
// reply again is only stored.
void FeatureService::HandleRefreshReply(const RefreshReply& reply) {
    if (!reply) return;
    const Manifest& manifest = *reply;
    if (!manifest.empty()) {
        _ports.StoreManifest(manifest);
        if (manifest != _featureRollout) {
            _featureRollout = manifest;
            DomainEvents::Raise(FeaturesUpdatedEvent{});
        }
    } else if (!_featureRollout.empty()) {
        _featureRollout.clear();
        _ports.RemoveCachedManifest();
        DomainEvents::Raise(FeaturesUpdatedEvent{});
    } else {
        _ports.RemoveCachedManifest();  // nothing rolled out: nothing stays cached
    }
    _hasRefreshed = true;
}

// Valid means equal, as text, to the minimum version of some feature in the table, so an empty
// table accepts nothing.
bool FeatureService::IsValidVersion(const std::string& version) const {
    return std::any_of(_features.begin(), _features.end(),
                       [&](const auto& e) { return e.second.VersionString() == version; });
}

// Follows the table's order and keeps repeats: two features with the same minimum list it twice.
std::vector<std::string> FeatureService::Versions() const {
    std::vector<std::string> out;
    for (const auto& [name, version] : _features) out.push_back(version.VersionString());
    return out;
}

void FeatureService::SetVersion(const std::string& version) {
    if (!IsValidVersion(version) || _ports.VersionText() == version) return;
    // Written before the events, so that handlers calling HasFeature are answered for the new
    // version.
    _ports.SetDeviceVersion(version);
    DomainEvents::Raise(VersionUpdatedEvent{});
    // The version decides which features are on: what waits for a feature
    // (its scenes, its singletons) is told as after a new manifest.
    // [dc:version-change-updates-features]
    DomainEvents::Raise(FeaturesUpdatedEvent{});
}

// Looks in the version table, not the rollout: a rolled-out feature without a minimum is not valid
// here.
bool FeatureService::IsValidFeature(const std::string& feature) const {
    return std::any_of(_features.begin(), _features.end(), [&](const auto& e) { return e.first == feature; });
}

void FeatureService::SetFeature(const std::string& feature) {
    if (!IsValidFeature(feature)) return;
    // Changes memory only. The cached manifest is untouched, and the next successful refresh that
    // differs replaces the whole set, this name included.
    _featureRollout.insert(feature);
    DomainEvents::Raise(VersionUpdatedEvent{});
}

void FeatureService::SetCanClientSupportFeature(std::function<bool(const std::string&)> test) {
    _canClientSupportFeature = std::move(test);
}

}  // namespace Duvevoze::Client::Services
