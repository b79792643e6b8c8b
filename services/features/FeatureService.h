#pragma once
// FeatureService: whether a named feature is on. A feature is on when the
// client supports it, the server's feature manifest rolls it out, and the
// client version is at least the feature's minimum (when it has one). The
// rolled-out set starts from the disk cache and changes only through a
// successful refresh (or a developer's SetFeature); changes are announced as
// FeaturesUpdatedEvent / VersionUpdatedEvent.
//
//   FeatureService::Instance().HasFeature("Maze");
//
// Created on first use through the registry; it registers itself as the
// core's IFeatureGate for as long as it lives. Main thread only.
//
// The manifest's cache entry, the refresh request and the device's client
// version reach the service through FeatureService::Ports, which the services
// library wires to DiskBasedCache, NetworkRequestFactory::RefreshFeatures and
// DeviceInfo once those exist; until then the defaults keep no cache, cannot
// refresh, and read the app version from the engine (with "Version.Override").
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/ClientVersion.h"
#include "core/config/FeatureGate.h"
#include "core/registry/Singleton.h"

namespace Duvevoze::Client::Services {

class FeatureService : public Common::Singleton<FeatureService>, public IFeatureGate {
public:
    using Manifest = std::set<std::string>;
    // The reply of a refresh: none when there was no reply or it was not a
    // success; otherwise the manifest (an empty set for a missing one).
    using RefreshReply = std::optional<Manifest>;

    struct Ports {
        std::function<std::optional<Manifest>()> LoadCachedManifest;
        std::function<void(const Manifest&)> StoreManifest;
        std::function<void()> RemoveCachedManifest;
        std::function<void(std::function<void(const RefreshReply&)>)> RequestManifest;
        std::function<Common::ClientVersion()> ClientVersion;
        std::function<std::string()> VersionText;
        std::function<void(const std::string&)> SetDeviceVersion;
    };
    // The ports of services created from now on (missing ones: the defaults).
    static void SetPorts(Ports ports);
    static Ports DefaultPorts();

    FeatureService();
    ~FeatureService() override;
    FeatureService(const FeatureService&) = delete;
    FeatureService& operator=(const FeatureService&) = delete;

    bool HasFeature(const std::string& feature) const override;
    std::map<std::string, bool> FeatureStatus() const;
    void SetFeatureVersions(const FeatureVersionTable& featureVersions) override;
    bool HasRefreshed() const override { return _hasRefreshed; }
    void RefreshFeatures();
    // The refresh callback's work (also what tests drive).
    void HandleRefreshReply(const RefreshReply& reply);
    bool IsValidVersion(const std::string& version) const override;
    std::vector<std::string> Versions() const;
    void SetVersion(const std::string& version) override;
    void SetFeature(const std::string& feature);
    bool IsValidFeature(const std::string& feature) const;

    void SetCanClientSupportFeature(std::function<bool(const std::string&)> test) override;
    const std::function<bool(const std::string&)>& CanClientSupportFeature() const { return _canClientSupportFeature; }

private:
    Ports _ports;
    FeatureVersionTable _features;  // name -> minimum version, in the order first given
    Manifest _featureRollout;
    bool _hasRefreshed = false;
    std::function<bool(const std::string&)> _canClientSupportFeature;
};

}  // namespace Duvevoze::Client::Services
