/*
 * Reduces a cache entry's identity to one dotted string, fixed at construction, such as "Store.1".
 * Equality, ordering and hashing all use that string, so a key behaves alike in ordered and
 * unordered maps. The static accessors hand out shared keys by reference.
 */
#pragma once

#include <functional>
#include <string>

namespace Duvevoze::Client::Services {

// The name-and-version key of a disk-cache entry; its text names the file.
class CacheKey {
public:
    static constexpr const char* AppNamespace = "Duvevoze.Services";

    // The version is part of the identity: raising it from 1 to 2 gives a different key, and
    // entries stored under the old one are no longer found.
    CacheKey(const std::string& name, int version) : _key(name + "." + std::to_string(version)) {}
    // Only the joined text counts, so ("A", "B", 1) equals ("A.B", 1).
    CacheKey(const std::string& ns, const std::string& name, int version)
        : _key(ns + "." + name + "." + std::to_string(version)) {}

    const std::string& Key() const { return _key; }
    const std::string& ToString() const { return _key; }
    bool operator==(const CacheKey& other) const { return _key == other._key; }
    // Text order, not numeric: "Store.10" sorts before "Store.2".
    bool operator<(const CacheKey& other) const { return _key < other._key; }

    static const CacheKey& UserKey();     // Duvevoze.Services.User.0
    static const CacheKey& AppDataId();   // Duvevoze.Services.AppDataId.0

private:
    std::string _key;
};

// The platform's well-known keys.
struct CacheKeys {
    static const CacheKey& UserKey();                      // User.1
    static const CacheKey& InventoryKey();                 // Inventory.1
    static const CacheKey& AchievementKey();               // Achievement.1
    static const CacheKey& Store();                        // Store.1
    static const CacheKey& Messages();                     // Messages.1
    static const CacheKey& FacebookAccessToken();          // FacebookAccessToken.1
    static const CacheKey& CommodityManifestKey();         // CommodityManifest.2
    static const CacheKey& CommodityManifestVersionKey();  // CommodityManifestVersion.1
    static const CacheKey& FeatureManifestResponseKey();   // FeatureManifestResponse.1
};

}  // namespace Duvevoze::Client::Services

template <>
struct std::hash<Duvevoze::Client::Services::CacheKey> {
    // Must hash the same text that operator== compares, or equal keys could land in different
    // buckets.
    std::size_t operator()(const Duvevoze::Client::Services::CacheKey& k) const noexcept {
        return std::hash<std::string>()(k.Key());
    }
};
