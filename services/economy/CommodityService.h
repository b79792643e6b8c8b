#pragma once
// The server's commodity catalogue: for every commodity key its category,
// display name and presentation details. CommodityManifest<T> is the
// catalogue in memory; CommodityService<T> fetches it from
// "commodities/manifest" only when the server's version differs from the
// cached one, and keeps it in memory and in the disk cache.
//
//   auto& commodities = CommodityService<DiceCommodityDto>::Instance();
//   commodities.UpdateCommodities(nullptr, NetworkRequestPriority::High);  // queued
//   if (auto manifest = commodities.CommodityManifest())
//       for (const auto& die : manifest->GetCommoditiesByCategory("VanityDice")) ...
//
// The cache file "CommodityManifest" (version 2) holds the map alone: one
// field 1 per entry, each entry a key (field 1) and a record (field 2), the
// way the model writes a dictionary; it is stored as a manifest reply whose
// version is unset, which the model writes as exactly those bytes. The
// version lives apart, in "CommodityManifestVersion" (version 1).
//
// Main thread; created by the service registry on first use.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/registry/Singleton.h"
#include "records/economy/CommodityRecords.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "services/ServicesLog.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/serialization/Errors.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

template <class T>
class CommodityManifest {
public:
    using Ptr = std::shared_ptr<T>;
    using MapPtr = RecordModel::Map<std::string, Ptr>;

    CommodityManifest() = default;
    // That very map, not a copy.
    explicit CommodityManifest(MapPtr allCommodities) : _all(std::move(allCommodities)) {}
    // A copy of the reply's map.
    explicit CommodityManifest(const Common::CommodityManifestResponse<T>& response)
        : _all(response.AllCommodities ? std::make_shared<RecordModel::MapOf<std::string, Ptr>>(*response.AllCommodities)
                                       : nullptr) {}

    const MapPtr& AllCommodities() const { return _all; }
    Ptr GetCommodity(const std::string& commodityKey) const {
        if (!_all) return nullptr;
        const auto found = _all->find(commodityKey);
        return found == _all->end() ? nullptr : found->second;
    }
    std::optional<std::string> GetCategoryKey(const std::string& commodityKey) const {
        const auto commodity = GetCommodity(commodityKey);
        return commodity ? commodity->CategoryKey : std::nullopt;
    }
    int Count() const { return _all ? static_cast<int>(_all->size()) : 0; }
    // The records of exactly that category, in the map's order.
    std::vector<Ptr> GetCommoditiesByCategory(const std::string& categoryKey) const {
        std::vector<Ptr> found;
        if (!_all) return found;
        for (const auto& [key, commodity] : *_all)
            if (commodity && commodity->CategoryKey == categoryKey) found.push_back(commodity);
        return found;
    }

private:
    MapPtr _all;
};

template <class T>
class CommodityService : public Common::Singleton<CommodityService<T>> {
public:
    using ManifestPtr = std::shared_ptr<Services::CommodityManifest<T>>;
    using ErrorPtr = std::shared_ptr<const Common::Error>;
    using ErrorCallback = std::function<void(const ErrorPtr&)>;
    using Stored = Common::CommodityManifestResponse<T>;

    // In memory, else the map in the disk cache (kept from then on), else null.
    ManifestPtr CommodityManifest() {
        if (_manifest) return _manifest;
        if (auto stored = DiskBasedCache::Get<Stored>(CacheKeys::CommodityManifestKey()); stored && stored->AllCommodities)
            _manifest = std::make_shared<Services::CommodityManifest<T>>(stored->AllCommodities);
        return _manifest;
    }
    // Keeps the manifest and stores its map.
    void SetCommodityManifest(ManifestPtr manifest) {
        _manifest = std::move(manifest);
        if (!_manifest) return DiskBasedCache::Remove(CacheKeys::CommodityManifestKey());
        auto stored = std::make_shared<Stored>();
        stored->AllCommodities = _manifest->AllCommodities();
        DiskBasedCache::Set(CacheKeys::CommodityManifestKey(), stored);
    }

    // The cached version text, or none.
    static std::optional<std::string> CachedVersion() {
        const auto version = DiskBasedCache::Get<ResponseVersion>(CacheKeys::CommodityManifestVersionKey());
        return version ? version->Value : std::nullopt;
    }

    // Fetches the manifest when it changed; returns the request, queued.
    std::shared_ptr<NetworkRequest> UpdateCommodities(ErrorCallback onComplete, NetworkRequestPriority priority) {
        // A version is named only while a manifest is held: a server that
        // sends no map for a version the client names would otherwise leave
        // a client that lost its manifest with an empty one.
        // [dc:commodity-manifest-version-needs-manifest]
        const std::optional<std::string> cached = CommodityManifest() ? CachedVersion() : std::nullopt;
        auto request = NetworkRequestFactory::CommodityManifest<T>(
            cached,
            [cached, onComplete](const ErrorPtr& error, const std::shared_ptr<Common::Response<Stored>>& reply) {
                if (reply && reply->IsSuccess && !error && reply->Data && Common::CommonServiceFactory::ServiceExists<CommodityService>()) {
                    auto& self = CommodityService::Instance();
                    if (reply->Data->Version != cached || !self.CommodityManifest()) {
                        ServicesLog::Debug("Commodity manifest version difference or existing was null, so setting");
                        self.SetCommodityManifest(std::make_shared<Services::CommodityManifest<T>>(*reply->Data));
                        DiskBasedCache::Set(CacheKeys::CommodityManifestVersionKey(),
                                            std::make_shared<ResponseVersion>(reply->Data->Version));
                    }
                }
                // A reply that never came or did not decode is a failure too:
                // reported as success, the caller would trust a manifest that
                // was not fetched. [dc:commodity-manifest-failure-reported]
                if (onComplete) onComplete(error ? error : reply ? reply->Error : Common::Errors::General::SerializationError());
            },
            priority);
        NetworkService::QueueNetworkRequest(request);
        return request;
    }

private:
    ManifestPtr _manifest;
};

}  // namespace Duvevoze::Client::Services
