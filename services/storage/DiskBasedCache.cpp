/*
 * Holds cached objects in one process-wide map behind a mutex, and maps their keys to files in a
 * cache folder. An expiry time, where given, is tested when an entry is read. The disk side
 * creates the folder on first path lookup and leaves file deletion and pending writes to
 * LocalStorage. Remove and Flush clear memory first, then disk, and stop after memory when file
 * persistence is off.
 */
#include "services/storage/DiskBasedCache.h"

#include <filesystem>
#include <map>

#include "services/ServicesLog.h"

namespace Duvevoze::Client::Services {

namespace fs = std::filesystem;

// Built on the first call, which avoids depending on the initialization order of other files'
// statics; the reference stays valid until static destruction at exit.
const CacheKey& CacheKey::UserKey() {
    static const CacheKey k(AppNamespace, "User", 0);
    return k;
}
const CacheKey& CacheKey::AppDataId() {
    static const CacheKey k(AppNamespace, "AppDataId", 0);
    return k;
}

#define DICE_CACHE_KEY(Name, Text, Version)  \
    const CacheKey& CacheKeys::Name() {      \
        static const CacheKey k(Text, Version); \
        return k;                            \
    }
DICE_CACHE_KEY(UserKey, "User", 1)
DICE_CACHE_KEY(InventoryKey, "Inventory", 1)
DICE_CACHE_KEY(AchievementKey, "Achievement", 1)
DICE_CACHE_KEY(Store, "Store", 1)
DICE_CACHE_KEY(Messages, "Messages", 1)
DICE_CACHE_KEY(FacebookAccessToken, "FacebookAccessToken", 1)
DICE_CACHE_KEY(CommodityManifestKey, "CommodityManifest", 2)
DICE_CACHE_KEY(CommodityManifestVersionKey, "CommodityManifestVersion", 1)
DICE_CACHE_KEY(FeatureManifestResponseKey, "FeatureManifestResponse", 1)
#undef DICE_CACHE_KEY

// ---- LocalCache ------------------------------------------------------------------

namespace {
struct Entry {
    std::any Object;
    // Empty means the entry does not expire.
    std::optional<LocalCache::Clock::time_point> ValidUntil;
};
std::mutex& CacheLock() {
    static std::mutex m;
    return m;
}
// Hold CacheLock for every access, including use of an iterator into the map.
std::unordered_map<CacheKey, Entry>& Cache() {
    static std::unordered_map<CacheKey, Entry> cache;
    return cache;
}
// An empty Now falls back to the real clock; setting it replaces the time for both storing and
// reading.
LocalCache::Clock::time_point CurrentTime() { return LocalCache::Now ? LocalCache::Now() : LocalCache::Clock::now(); }
}  // namespace

std::function<LocalCache::Clock::time_point()> LocalCache::Now;

void LocalCache::SetAny(const CacheKey& key, std::any value, std::optional<std::chrono::duration<double>> validFor) {
    Entry entry{std::move(value), std::nullopt};
    if (validFor) entry.ValidUntil = CurrentTime() + std::chrono::duration_cast<Clock::duration>(*validFor);
    std::lock_guard<std::mutex> g(CacheLock());
    // Replaces the whole entry, expiry included: storing again without validFor makes a formerly
    // expiring key permanent.
    Cache()[key] = std::move(entry);
}

std::any LocalCache::GetAny(const CacheKey& key) {
    Entry entry;
    {
        std::lock_guard<std::mutex> g(CacheLock());
        auto it = Cache().find(key);
        if (it == Cache().end()) return {};
        // Copied so that the lock can be released before Remove, which takes the same
        // non-recursive mutex and would deadlock inside this block.
        entry = it->second;
    }
    // The limit itself still counts as valid: stored at second 100 for 30 seconds, the value is
    // returned at 130 and dropped after it. Expired and missing keys both give an empty any.
    if (entry.ValidUntil && CurrentTime() > *entry.ValidUntil) {
        Remove(key);
        return {};
    }
    return entry.Object;
}

void LocalCache::Remove(const CacheKey& key) {
    std::lock_guard<std::mutex> g(CacheLock());
    Cache().erase(key);
}

bool LocalCache::Exists(const CacheKey& key) {
    std::lock_guard<std::mutex> g(CacheLock());
    return Cache().count(key) > 0;
}

void LocalCache::Flush() {
    std::lock_guard<std::mutex> g(CacheLock());
    Cache().clear();
}

// ---- DiskBasedCache ----------------------------------------------------------------

std::string DiskBasedCache::CacheVersionSuffix;

namespace {
std::map<CacheKey, std::string>& FilePaths() {
    static std::map<CacheKey, std::string> paths;
    return paths;
}
bool& DirectoryReady() {
    static bool ready = false;
    return ready;
}
// The cache holds the signed-in user with its session secret: the folder is
// the user's alone.
void OwnerOnly(const std::string& dir) { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace); }
void EnsureDirectory() {
    if (DirectoryReady() || !LocalStorage::IsFilePersistenceEnabled) return;
    // Set before the attempt, so a failure is logged once instead of at every path lookup.
    DirectoryReady() = true;
    try {
        fs::create_directories(DiskBasedCache::DirectoryPath());
        OwnerOnly(DiskBasedCache::DirectoryPath());
    } catch (const std::exception& e) {
        ServicesLog::Error(std::string("Failed to initialize storage location for DiskBasedCache: ") + e.what());
    }
}
}  // namespace

std::string DiskBasedCache::DirectoryPath() {
    return IOUtility::PersistentDataPath() + "/" + CacheDirectory;
}

// For the key "Store.1" and the suffix "_b" the file is "Store.1_b.dat" in the cache folder.
std::string DiskBasedCache::FilePath(const CacheKey& key) {
    if (!LocalStorage::IsFilePersistenceEnabled) return std::string();
    EnsureDirectory();
    auto& paths = FilePaths();
    auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    // Remembered: a later suffix change does not move keys already used.
    std::string path = DirectoryPath() + "/" + key.Key() + CacheVersionSuffix + ".dat";
    paths.emplace(key, path);
    return path;
}

void DiskBasedCache::Remove(const CacheKey& key) {
    LocalCache::Remove(key);
    if (LocalStorage::IsFilePersistenceEnabled) LocalStorage::DeleteObject(FilePath(key));
}

bool DiskBasedCache::Exists(const CacheKey& key) {
    if (LocalCache::Exists(key)) return true;
    if (!LocalStorage::IsFilePersistenceEnabled) return false;
    std::error_code ec;
    // The error_code overload turns a failed file query into false instead of an exception.
    return fs::exists(FilePath(key), ec);
}

void DiskBasedCache::Flush() {
    LocalCache::Flush();
    if (!LocalStorage::IsFilePersistenceEnabled) return;
    // Queued writes (a Set just before sign-out) reach the disk first, so
    // they are removed with the folder rather than recreating files after it.
    LocalStorage::WaitForAllPendingWrites();
    try {
        const std::string dir = DirectoryPath();
        LocalStorage::ForgetFailedWritesIn(dir);
        if (fs::exists(dir)) fs::remove_all(dir);
        // Recreated here because EnsureDirectory does nothing once its flag is set, and later
        // writes need the folder.
        fs::create_directories(dir);
        // The new folder starts with default permissions, so access has to be narrowed again.
        OwnerOnly(dir);
    } catch (const std::exception& e) {
        ServicesLog::Error(std::string("Failed to flush DiskBasedCache: ") + e.what());
    }
}

void DiskBasedCache::ResetForTests() {
    // Forgetting the paths lets the next lookup pick up a changed suffix or data folder; files on
    // disk stay.
    FilePaths().clear();
    DirectoryReady() = false;
    LocalCache::Flush();
}

}  // namespace Duvevoze::Client::Services
