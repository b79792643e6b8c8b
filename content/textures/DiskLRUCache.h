#pragma once
// DiskLRUCache: downloaded files kept in a folder of the device, one file per
// URL, with a manifest of each file's size and last use. At start-up (on the
// services worker) it creates the folder, reads the manifest and, when the
// files add up to more than MaxSize, deletes the least recently used until
// half of MaxSize is left. Put never purges; the owner calls SaveChanges now
// and then (the texture manager every 2 s).
//
//   DiskLRUCache cache("v6");   // "RemoteContentCachev6", "CacheManifest-v3.datv6"
//   cache.Start();              // ... wait for IsReady()
//   if (auto path = cache.Get(url)) ...;   // a file path, or none
//   cache.Put(url, bytes, "image/png");
//
// A file is named by the SHA-256 of its URL (lower-case hex), so no URL text
// reaches the path and different URLs never share a file.
// [dc:disk-cache-hashed-names] Main thread only once ready; calls before
// readiness find nothing and store nothing. [dc:disk-cache-ready-guard]
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/local/DiskCacheRecords.h"

namespace Zidavo::Client {

// The purge's order: by last use, on the tick count (negative when x was used
// earlier than y, zero at the same instant, positive when later).
struct DiskLRUCacheEntryComparer {
    static int Compare(const LocalDtos::DiskLRUCacheEntry& x, const LocalDtos::DiskLRUCacheEntry& y) {
        const auto a = x.LastAccessed.Ticks();
        const auto b = y.LastAccessed.Ticks();
        return a < b ? -1 : a > b ? 1 : 0;
    }
};

class DiskLRUCache {
public:
    static constexpr uint64_t DefaultMaxSize = 200ull * 1024 * 1024;
    static constexpr const char* FolderPrefix = "RemoteContentCache";
    static constexpr const char* ManifestPrefix = "CacheManifest-v3.dat";

    explicit DiskLRUCache(std::string cacheName);

    // Schedules the start-up job; IsReady once its completion ran.
    void Start();
    void Stop();
    bool IsReady() const;

    // The path of the URL's file when the manifest has it (stamped as used
    // now); the file itself is not tested.
    std::optional<std::string> Get(const std::string& url);
    // Records the URL's file with the data's size and writes the data on the
    // worker. Nothing for an empty URL or no data.
    std::optional<std::string> Put(const std::string& url, std::vector<uint8_t> data, const std::string& contentType);
    // Deletes the URL's file (now) and forgets its entry.
    void Evict(const std::string& url);
    // Saves the manifest when it changed since the last save.
    void SaveChanges();
    // Deletes the manifest and every file of the folder, and empties the manifest.
    void DeleteAll();

    const std::string& CacheDirectory() const { return _cacheDirectory; }
    const std::string& ManifestFilename() const { return _manifestFilename; }
    std::string UrlToFilename(const std::string& url) const;
    uint64_t MaxSize = DefaultMaxSize;
    bool IsManifestDirty() const { return _isManifestDirty; }
    std::size_t EntryCount() const;
    // The entry of a path, for tests and diagnostics.
    std::shared_ptr<const LocalDtos::DiskLRUCacheEntry> Entry(const std::string& path) const;

private:
    using Entries = std::map<std::string, std::shared_ptr<LocalDtos::DiskLRUCacheEntry>>;
    // What the start-up job shares with the cache: it may outlive the cache.
    struct Shared {
        std::mutex Lock;
        Entries CacheEntries;
        std::atomic<bool> Ready{false};
    };

    static void StartUp(Shared& shared, const std::string& directory, const std::string& manifest, uint64_t maxSize);
    static void Purge(Shared& shared, const std::string& manifest, uint64_t maxSize);
    static void SaveManifest(const Entries& entries, const std::string& manifest);

    std::string _cacheName;
    std::string _persistentDataPath;
    std::string _cacheDirectory;
    std::string _manifestFilename;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    bool _isManifestDirty = false;
};

}  // namespace Zidavo::Client
