/*
 * Builds the callbacks that connect the feature service to the disk cache, the network queue and
 * the device information. The port lambdas capture nothing and look up their targets when called,
 * so a device published later is picked up by the next call. The three cache ports share one key
 * and convert between the service's plain set and the stored record.
 */
#include "services/features/LibraryFeaturePorts.h"

#include "services/net/NetworkService.h"
#include "core/config/AppConfig.h"
#include "services/DeviceInfo.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/storage/CacheKey.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

using Manifest = FeatureService::Manifest;

FeatureService::Ports LibraryFeaturePorts() {
    FeatureService::Ports ports;
    ports.LoadCachedManifest = []() -> std::optional<Manifest> {
        auto cached = DiskBasedCache::Get<Common::FeatureManifestResponse>(CacheKeys::FeatureManifestResponseKey());
        // No entry gives none, while an entry without a set gives an empty manifest.
        if (!cached) return std::nullopt;
        return cached->Manifest ? Manifest(cached->Manifest->begin(), cached->Manifest->end()) : Manifest{};
    };
    ports.StoreManifest = [](const Manifest& manifest) {
        auto record = std::make_shared<Common::FeatureManifestResponse>();
        record->Manifest = std::make_shared<RecordModel::SetOf<std::string>>();
        record->Manifest->insert(manifest.begin(), manifest.end());
        DiskBasedCache::Set(CacheKeys::FeatureManifestResponseKey(), record);
    };
    ports.RemoveCachedManifest = [] { DiskBasedCache::Remove(CacheKeys::FeatureManifestResponseKey()); };
    ports.RequestManifest = [](std::function<void(const FeatureService::RefreshReply&)> done) {
        // A failed refresh (transport or server) answers none: the rolled-out
        // set stays as it is. A success without data is an empty manifest.
        NetworkService::QueueNetworkRequest(NetworkRequestFactory::RefreshFeatures(
            [done = std::move(done)](const ErrorPtr& error,
                                     const std::shared_ptr<Common::Response<Common::FeatureManifestResponse>>& reply) {
                if (error || !reply || !reply->IsSuccess) return done(std::nullopt);
                Manifest manifest;
                if (reply->Data && reply->Data->Manifest)
                    manifest.insert(reply->Data->Manifest->begin(), reply->Data->Manifest->end());
                done(manifest);
            }));
    };
    // Uses the same condition as VersionText, so the parsed version and the text come from the
    // same source. A device without a version counts as no device.
    ports.ClientVersion = [] {
        auto device = DeviceInfo::Instance();
        return device && device->Version() ? device->ClientVersion() : ::Zidavo::Client::AppConfig::AppVersion();
    };
    ports.VersionText = [] {
        auto device = DeviceInfo::Instance();
        return device && device->Version() ? *device->Version() : ::Zidavo::Client::AppConfig::AppVersion().VersionString();
    };
    // Without a device the new version is dropped and the readers keep returning the app version.
    ports.SetDeviceVersion = [](const std::string& text) {
        auto device = DeviceInfo::Instance();
        if (!device) return;
        // The version has to be set before the default query string is rebuilt, or the string
        // would still carry the old one.
        device->SetVersion(text);
        NetworkService::UpdateDefaultQueryString();
    };
    return ports;
}

}  // namespace Duvevoze::Client::Services
