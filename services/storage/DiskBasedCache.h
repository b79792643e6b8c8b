#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "services/storage/CacheKey.h"
#include "services/storage/LocalStorage.h"

namespace Duvevoze::Client::Services {

// The in-memory layer: records by key, with an optional expiry. Any thread.
// It holds the caller's object itself (not a copy).
class LocalCache {
public:
    using Clock = std::chrono::system_clock;

    template <class T>
    static void Set(const CacheKey& key, std::shared_ptr<T> obj,
                    std::optional<std::chrono::duration<double>> validFor = std::nullopt) {
        if (!obj) return Remove(key);
        SetAny(key, std::any(std::move(obj)), validFor);
    }
    // The entry whatever its type, or an empty value (none or expired).
    static std::any Get(const CacheKey& key) { return GetAny(key); }
    // T's entry, or null; an entry of another type throws std::bad_cast.
    template <class T>
    static std::shared_ptr<T> Get(const CacheKey& key) {
        std::any value = GetAny(key);
        if (!value.has_value()) return nullptr;
        if (auto* typed = std::any_cast<std::shared_ptr<T>>(&value)) return *typed;
        throw std::bad_cast();
    }
    template <class T>
    static std::shared_ptr<T> GetOrCreate(const CacheKey& key, const std::function<std::shared_ptr<T>()>& creator,
                                          std::optional<std::chrono::duration<double>> validFor = std::nullopt) {
        if (!creator) throw std::invalid_argument("Value cannot be null. (Parameter 'creator')");
        if (auto found = Get<T>(key)) return found;
        auto created = creator();
        Set(key, created, validFor);
        return created;
    }
    static void Remove(const CacheKey& key);
    static bool Exists(const CacheKey& key);
    static void Flush();
    static void OnDidReceiveMemoryWarning() { Flush(); }
    static std::function<Clock::time_point()> Now;  // tests pin the clock

private:
    static void SetAny(const CacheKey& key, std::any value, std::optional<std::chrono::duration<double>> validFor);
    static std::any GetAny(const CacheKey& key);
};

// Keyed, versioned records in memory in front of one scrambled file per key
// under "<data folder>/DiskBasedCacheDirectory/<key><suffix>.dat". Main thread.
class DiskBasedCache {
public:
    static constexpr const char* CacheDirectory = "DiskBasedCacheDirectory";
    static std::string CacheVersionSuffix;

    template <class T>
    static void Set(const CacheKey& key, std::shared_ptr<T> obj) {
        if (!obj) return Remove(key);
        LocalCache::Set(key, obj);
        if (LocalStorage::IsFilePersistenceEnabled) LocalStorage::SaveObjectAsync(FilePath(key), obj);
    }
    template <class T>
    static std::shared_ptr<T> Get(const CacheKey& key) {
        if (auto r = LocalCache::Get<T>(key)) return r;
        if (!LocalStorage::IsFilePersistenceEnabled) return nullptr;
        auto r = LocalStorage::GetObject<T>(FilePath(key));
        if (r) LocalCache::Set(key, r);
        return r;
    }
    template <class T>
    static void GetAsync(const CacheKey& key, std::function<void(std::shared_ptr<T>)> callback) {
        if (!callback) throw std::invalid_argument("Value cannot be null. (Parameter 'callback')");
        if (auto r = LocalCache::Get<T>(key)) return callback(r);
        if (!LocalStorage::IsFilePersistenceEnabled) return callback(nullptr);
        LocalStorage::GetObjectAsync<T>(FilePath(key), [key, callback](std::shared_ptr<T> r) {
            if (r) LocalCache::Set(key, r);
            callback(r);
        });
    }
    template <class T>
    static std::shared_ptr<T> GetOrCreate(const CacheKey& key, const std::function<std::shared_ptr<T>()>& creator) {
        if (!creator) throw std::invalid_argument("Value cannot be null. (Parameter 'creator')");
        auto r = Get<T>(key);
        if (!r) {
            r = creator();
            Set(key, r);
        }
        return r;
    }
    template <class T>
    static void GetOrCreateAsync(const CacheKey& key, std::function<std::shared_ptr<T>()> creator,
                                 std::function<void(std::shared_ptr<T>)> callback) {
        if (!creator) throw std::invalid_argument("Value cannot be null. (Parameter 'creator')");
        if (!callback) throw std::invalid_argument("Value cannot be null. (Parameter 'callback')");
        GetAsync<T>(key, [key, creator, callback](std::shared_ptr<T> r) {
            if (!r) {
                r = creator();
                Set(key, r);
            }
            callback(r);
        });
    }
    static void Remove(const CacheKey& key);
    static bool Exists(const CacheKey& key);
    // Empties memory and the cache folder. Writes queued before it are
    // finished first, so none can bring a signed-out user's file back
    // afterwards; folder errors are logged, not thrown, so the sign-out that
    // flushes still completes. [dc:cache-flush-waits]
    static void Flush();
    static void OnDidReceiveMemoryWarning() { LocalCache::Flush(); }
    static std::string FilePath(const CacheKey& key);
    static std::string DirectoryPath();
    // Forgets remembered file paths (tests; a new data folder).
    static void ResetForTests();
};

}  // namespace Duvevoze::Client::Services
