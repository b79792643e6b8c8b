#pragma once
// What the core needs of the feature service (services/features/): whether a
// feature is on, and the start-up's and the developer commands' settings.
// The feature service registers itself under IFeatureGate when it is created;
// core code asks FeatureGate::Current(), which is null until then (every gated
// feature reads as off meanwhile).
//
//   if (auto* gate = FeatureGate::Current(); gate && gate->HasFeature("Maze")) ...
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/config/ClientVersion.h"
#include "core/events/IDomainEvent.h"

namespace Duvevoze::Client::Services {

// The rolled-out set changed after a refresh (gated scenes and singletons appear).
struct FeaturesUpdatedEvent : Common::IDomainEvent {};
// A developer changed the client version or switched a feature on.
struct VersionUpdatedEvent : Common::IDomainEvent {};

// Minimum client versions by feature name, in the order they were given.
using FeatureVersionTable = std::vector<std::pair<std::string, Common::ClientVersion>>;

class IFeatureGate {
public:
    virtual ~IFeatureGate() = default;
    virtual bool HasFeature(const std::string& feature) const = 0;
    // The feature manifest has been fetched at least once.
    virtual bool HasRefreshed() const { return true; }
    virtual void SetCanClientSupportFeature(std::function<bool(const std::string&)> test) = 0;
    virtual void SetFeatureVersions(const FeatureVersionTable& featureVersions) = 0;
    virtual bool IsValidVersion(const std::string& version) const = 0;
    virtual void SetVersion(const std::string& version) = 0;
};

struct FeatureGate {
    // The registered feature service, or null.
    static IFeatureGate* Current();
    // Null or empty gate: on. Otherwise the feature service's answer (off without one).
    static bool IsOn(const std::string& featureGate);
};

}  // namespace Duvevoze::Client::Services
