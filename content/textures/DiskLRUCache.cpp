/*
 * Keeps downloaded bytes in one file per URL and, in a shared map, the size and last access of
 * each; a manifest carries the map from run to run. Start loads the manifest and purges in the
 * background, and until Ready is set Get and Put answer none. Put changes the map at once and
 * leaves the file to a background task. Get, Put and Evict mark the manifest dirty, and
 * SaveChanges writes it only then.
 */
#include "content/textures/DiskLRUCache.h"

#include <algorithm>
#include <filesystem>

#include "content/ContentSupport.h"
#include "core/values/DateTime.h"
#include "engine/DurableFile.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::LocalStorage;
using LocalDtos::DiskLRUCacheCollection;
using LocalDtos::DiskLRUCacheEntry;

namespace {

// Access times come from the network service's estimate of server time, cut to whole milliseconds.
Duvevoze::Common::DateTime ServerNow() {
    const auto now = Duvevoze::Client::Services::NetworkService::ApproximateServerTime();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return Duvevoze::Common::DateTime::FromUnixMilliseconds(ms);
}

std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

}  // namespace

// The two paths are built from the members initialized before them. Members initialize in
// declaration order, so the class must declare them in this order.
DiskLRUCache::DiskLRUCache(std::string cacheName)
    : _cacheName(std::move(cacheName)),
      _persistentDataPath(Duvevoze::Client::Services::IOUtility::PersistentDataPath()),
      _cacheDirectory(Join(_persistentDataPath, FolderPrefix + _cacheName)),
      _manifestFilename(Join(_persistentDataPath, ManifestPrefix + _cacheName)) {}

void DiskLRUCache::Start() {
    // Both callbacks hold the shared state and copies of the paths, not the cache object, so
    // start-up can finish even if the cache is destroyed meanwhile.
    auto shared = _shared;
    ContentSupport::RunInBackground(
        [shared, dir = _cacheDirectory, manifest = _manifestFilename, max = MaxSize] {
            StartUp(*shared, dir, manifest, max);
        },
        [shared] { shared->Ready = true; });
}

// Only lowers the flag: entries, files and tasks already started are left alone.
void DiskLRUCache::Stop() { _shared->Ready = false; }
bool DiskLRUCache::IsReady() const { return _shared->Ready; }

void DiskLRUCache::StartUp(Shared& shared, const std::string& directory, const std::string& manifest,
                           uint64_t maxSize) {
    std::error_code error;
    if (!fs::exists(directory, error)) {
        fs::create_directories(directory, error);
        if (error)
            ContentSupport::Error("Failed to initialize cache directory; won't be able to locally cache content:" +
                                  error.message());
    }
    // Filled without holding the lock. Null entries are dropped, because Purge and SaveManifest
    // dereference each one.
    Entries loaded;
    if (fs::exists(manifest, error)) {
        try {
            auto stored = LocalStorage::GetObject<DiskLRUCacheCollection>(manifest);
            if (stored && stored->Entries)
                for (const auto& [path, entry] : *stored->Entries)
                    if (entry) loaded[path] = entry;
        } catch (const std::exception& e) {
            ContentSupport::Error(std::string("Failed to read cache manifest, will continue without it: ") + e.what());
        }
    }
    {
        // The inner scope releases the lock before Purge, which takes the same non-recursive mutex
        // and would otherwise deadlock.
        std::lock_guard<std::mutex> guard(shared.Lock);
        shared.CacheEntries = std::move(loaded);
    }
    Purge(shared, manifest, maxSize);
}

// Does nothing up to and including maxSize; above it, entries go in the comparer's order until
// half of maxSize is left. With a limit of 100 and sizes 40, 30 and 50 in that order, the total of
// 120 drops to 80, then to 50, and the last entry stays. Going down to half leaves room before the
// next purge.
void DiskLRUCache::Purge(Shared& shared, const std::string& manifest, uint64_t maxSize) {
    std::lock_guard<std::mutex> guard(shared.Lock);
    uint64_t total = 0;
    for (const auto& [path, entry] : shared.CacheEntries) total += entry->Size;
    if (total <= maxSize) return;
    const uint64_t target = maxSize / 2;
    // Shares ownership of the entries, so each one outlives its removal from the map during the
    // loop.
    std::vector<std::shared_ptr<DiskLRUCacheEntry>> byAge;
    for (const auto& [path, entry] : shared.CacheEntries) byAge.push_back(entry);
    std::stable_sort(byAge.begin(), byAge.end(),
                     [](const auto& x, const auto& y) { return DiskLRUCacheEntryComparer::Compare(*x, *y) < 0; });
    for (const auto& entry : byAge) {
        if (total <= target) break;
        const std::string path = entry->Filename.value_or("");
        std::error_code error;
        // A file already gone gives no error, so its size counts as freed. After a failed delete
        // the total stays as it was, and the loop goes on to further entries.
        fs::remove(path, error);
        if (error)
            ContentSupport::Error("Failed to purge expired cache content file " + path + ": " + error.message());
        else
            total -= std::min(total, entry->Size);
        shared.CacheEntries.erase(path);
    }
    // Saved directly, as this static method has no dirty flag to set.
    SaveManifest(shared.CacheEntries, manifest);
}

void DiskLRUCache::SaveManifest(const Entries& entries, const std::string& manifest) {
    auto collection = std::make_shared<DiskLRUCacheCollection>();
    // An empty map leaves the collection's Entries null, which StartUp checks for when it reads
    // the manifest.
    if (!entries.empty()) {
        collection->Entries = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiskLRUCacheEntry>>();
        // Copies: later changes of the map's entries must not reach this save.
        for (const auto& [path, entry] : entries)
            (*collection->Entries)[path] = std::make_shared<DiskLRUCacheEntry>(*entry);
    }
    LocalStorage::SaveObjectAsync(manifest, collection);
}

std::string DiskLRUCache::UrlToFilename(const std::string& url) const {
    // A hex digest has none of the characters a URL may hold but a file name may not, and its
    // length is fixed. The resulting full path is also the key of the map.
    return Join(_cacheDirectory, ContentSupport::Sha256Hex(url));
}

std::optional<std::string> DiskLRUCache::Get(const std::string& url) {
    if (!IsReady()) return std::nullopt;
    auto found = _shared->CacheEntries.find(UrlToFilename(url));
    if (found == _shared->CacheEntries.end()) return std::nullopt;
    // Even a lookup changes the entry, so it marks the manifest dirty. The answer comes from the
    // map alone, without a look at the disk.
    found->second->LastAccessed = ServerNow();
    _isManifestDirty = true;
    return found->second->Filename;
}

std::optional<std::string> DiskLRUCache::Put(const std::string& url, std::vector<uint8_t> data, const std::string&) {
    if (url.empty() || data.empty()) {
        ContentSupport::Warning("Ignoring attempt to put empty cache entry");
        return std::nullopt;
    }
    if (!IsReady()) return std::nullopt;
    const std::string path = UrlToFilename(url);
    // For a new path the map inserts a null pointer, which has to be filled right away since other
    // methods dereference the entries.
    auto& entry = _shared->CacheEntries[path];
    if (!entry) {
        entry = std::make_shared<DiskLRUCacheEntry>();
        entry->Filename = path;
    }
    // The size of what the file now holds, also for an entry already present.
    // [dc:disk-cache-put-size]
    entry->Size = data.size();
    entry->LastAccessed = ServerNow();
    _isManifestDirty = true;
    // The size is read above because the bytes are moved away here. The task owns its path and
    // bytes and does not need the cache object.
    ContentSupport::RunInBackground([path, bytes = std::move(data)] {
        try {
            // The folder may have gone while the cache runs (clearing the
            // app's data deletes it): made again, the picture is still kept.
            // [dc:disk-cache-folder-remade]
            std::error_code missing;
            // An error here is not examined; the write below reports its own failure.
            fs::create_directories(fs::path(path).parent_path(), missing);
            Engine::ReplaceFileDurably(path, bytes);
        } catch (const std::system_error& e) {
            // Told to the player (a full disk is theirs to fix), not kept: the
            // picture is downloaded again when it is asked for.
            ContentSupport::Error("Failed to write cached content " + path + ": " + e.what());
            Engine::ReportFailedWrite(path, e, "downloaded pictures");
        } catch (const std::exception& e) {
            // Takes failures that are not system errors. It must stay after the system_error
            // handler: that type derives from std::exception, and the player would not be told if
            // this one came first.
            ContentSupport::Error("Failed to write cached content " + path + ": " + e.what());
        }
    });
    // Returned without waiting for the write, so the file may not be there yet.
    return path;
}

void DiskLRUCache::Evict(const std::string& url) {
    const std::string path = UrlToFilename(url);
    std::error_code error;
    if (fs::exists(path, error)) {
        fs::remove(path, error);
        if (error)
            ContentSupport::Warning("Failed to delete cached content during evict for " + path + ": " + error.message());
    }
    // The entry goes even when the delete failed, so Get stops answering with this path.
    _shared->CacheEntries.erase(path);
    _isManifestDirty = true;
}

void DiskLRUCache::SaveChanges() {
    if (!_isManifestDirty) return;
    SaveManifest(_shared->CacheEntries, _manifestFilename);
    _isManifestDirty = false;
}

void DiskLRUCache::DeleteAll() {
    std::error_code error;
    // A missing manifest or folder is simply skipped. Only regular files directly in the folder
    // are deleted; the folder itself and its subfolders stay.
    if (fs::exists(_manifestFilename, error)) fs::remove(_manifestFilename);
    if (fs::is_directory(_cacheDirectory, error))
        for (const auto& file : fs::directory_iterator(_cacheDirectory))
            if (file.is_regular_file()) fs::remove(file.path());
    std::lock_guard<std::mutex> guard(_shared->Lock);
    _shared->CacheEntries.clear();
}

std::size_t DiskLRUCache::EntryCount() const { return _shared->CacheEntries.size(); }

// Takes the full path, not the URL, and gives null when it is unknown. The result shares the live
// entry: later changes by Get or Put show in it, and it remains valid after an eviction.
std::shared_ptr<const DiskLRUCacheEntry> DiskLRUCache::Entry(const std::string& path) const {
    auto found = _shared->CacheEntries.find(path);
    return found == _shared->CacheEntries.end() ? nullptr : found->second;
}

}  // namespace Zidavo::Client
