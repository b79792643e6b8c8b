// The texture disk cache: its folder and manifest, the purge to half the
// maximum at start-up, puts and gets, eviction and coalesced manifest saves.
#include <filesystem>
#include <string>
#include <vector>

#include "content/textures/DiskLRUCache.h"
#include "engine/DurableFile.h"
#include "tests/content/ContentStorageFixture.h"
#include "tests/support/RecordingFileLayer.h"

namespace ContentTests {
namespace {

using Zidavo::Client::DiskLRUCache;
using Zidavo::Client::LocalDtos::DiskLRUCacheCollection;
using Zidavo::Client::LocalDtos::DiskLRUCacheEntry;
namespace fs = std::filesystem;

constexpr uint64_t MiB = 1024 * 1024;

// Adds helpers that write a manifest before a cache starts and read back what was stored, so tests
// can check the disk as well as the cache's own answers.
class DiskLRUCacheTest : public ContentStorageTest {
protected:
    // Start finishes over later frames, so this pumps until the cache is ready and then drains the
    // worker, letting file jobs queued by the start finish before a test looks at the folder.
    void StartAndWait(DiskLRUCache& cache) {
        cache.Start();
        ASSERT_TRUE(RunUntil([&] { return cache.IsReady(); }));
        Settle();
    }
    // A manifest of entries (oldest first) whose files hold a few bytes each.
    void StoreManifest(const DiskLRUCache& cache, const std::vector<std::pair<std::string, uint64_t>>& entries) {
        auto collection = std::make_shared<DiskLRUCacheCollection>();
        collection->Entries = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiskLRUCacheEntry>>();
        int64_t ticks = Duvevoze::Common::DateTime(2026, 1, 1).Ticks();
        for (const auto& [name, size] : entries) {
            auto entry = std::make_shared<DiskLRUCacheEntry>();
            entry->Filename = (fs::path(cache.CacheDirectory()) / name).string();
            entry->Size = size;
            // A tick is 100 ns, so each entry is last used one second after the one before it, and
            // the order of the list is the order of age.
            entry->LastAccessed = Duvevoze::Common::DateTime(ticks += 10'000'000);
            (*collection->Entries)[*entry->Filename] = entry;
            // The files hold three bytes whatever size is recorded, so the purge has to count the
            // manifest's sizes and not those on disk.
            WriteFile(*entry->Filename, {1, 2, 3});
        }
        bool saved = false;
        LocalStorage::SaveObjectAsync(cache.ManifestFilename(), collection, [&] { saved = true; });
        // The save completes on a later frame; a cache started before then could miss the
        // manifest.
        ASSERT_TRUE(RunUntil([&] { return saved; }));
    }
    // Reads through local storage rather than the cache, so it shows what the next start would
    // load. The names come in the map's order, which is why callers sort them.
    std::vector<std::string> StoredNames(const DiskLRUCache& cache) {
        std::vector<std::string> names;
        auto stored = LocalStorage::GetObject<DiskLRUCacheCollection>(cache.ManifestFilename());
        if (stored && stored->Entries)
            for (const auto& [path, entry] : *stored->Entries) names.push_back(fs::path(path).filename().string());
        return names;
    }
};

TEST_F(DiskLRUCacheTest, AFreshDeviceGetsTheFolderAndNoManifest) {
    DiskLRUCache cache("v6");
    EXPECT_EQ(cache.CacheDirectory(), (dir / "RemoteContentCachev6").string());
    EXPECT_EQ(cache.ManifestFilename(), (dir / "CacheManifest-v3.datv6").string());
    // 200 MiB: 200 * 1,048,576 = 209,715,200 bytes.
    EXPECT_EQ(cache.MaxSize, 209'715'200u);
    EXPECT_FALSE(fs::exists(cache.CacheDirectory())) << "creation touches no file";
    EXPECT_FALSE(cache.IsReady());
    StartAndWait(cache);
    EXPECT_TRUE(fs::is_directory(cache.CacheDirectory()));
    EXPECT_FALSE(fs::exists(cache.ManifestFilename()));
    EXPECT_EQ(cache.EntryCount(), 0u);
}

// A purge starts only above the 200 MiB maximum and then removes the oldest entries until the
// total is no more than 100 MiB. In the last case 270 MiB falls to 180, still too much, and then
// to 90, so only "c" stays.
TEST_F(DiskLRUCacheTest, ThePurgeCutsToHalfTheMaximumOldestFirst) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, uint64_t>> entries;  // oldest first
        std::vector<std::string> left;
        bool manifestRewritten;
    } cases[] = {
        {"220 MiB: the 120 MiB file goes, 100 MiB is not above the target",
         {{"old", 120 * MiB}, {"mid", 60 * MiB}, {"new", 40 * MiB}}, {"mid", "new"}, true},
        {"exactly the maximum: no purge", {{"old", 100 * MiB}, {"new", 100 * MiB}}, {"new", "old"}, false},
        {"far over: the walk goes on until the target", {{"a", 90 * MiB}, {"b", 90 * MiB}, {"c", 90 * MiB}},
         {"c"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty data folder, so files and manifests of the case before
        // cannot count towards it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        DiskLRUCache cache("v6");
        StoreManifest(cache, c.entries);
        // Installed after StoreManifest, so that the test's own manifest write is not taken for
        // one made by the cache.
        auto files = Dice::Testing::RecordingFileLayer::Install();
        StartAndWait(cache);
        std::vector<std::string> onDisk;
        for (const auto& f : fs::directory_iterator(cache.CacheDirectory())) onDisk.push_back(f.path().filename());
        std::sort(onDisk.begin(), onDisk.end());
        auto expected = c.left;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(onDisk, expected);
        EXPECT_EQ(cache.EntryCount(), c.left.size());
        auto stored = StoredNames(cache);
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, expected);
        // A save shows up as a rename step for the manifest. With no purge there must be none, so
        // a start that changes nothing does not rewrite the file.
        bool wroteManifest = false;
        for (const auto& step : files->Steps())
            wroteManifest |= step.rfind("rename CacheManifest-v3.datv6", 0) == 0;
        EXPECT_EQ(wroteManifest, c.manifestRewritten);
    }
}

TEST_F(DiskLRUCacheTest, PutThenGetAndTheRecordedSizeFollowsTheData) {
    DiskLRUCache cache("v6");
    StartAndWait(cache);
    const std::string url = "https://cdn.example.com/a/b.png?x=1&y=2";
    EXPECT_FALSE(cache.Get(url));
    const auto path = cache.Put(url, std::vector<uint8_t>(10, 7), "image/png");
    ASSERT_TRUE(path);
    // Named by the SHA-256 of the URL (openssl dgst -sha256 of the text).
    EXPECT_EQ(fs::path(*path).filename(), "4bf4487c9ca98bffc20b67edc8ca2b39a124f0ab49dc1d46df00ee6c8d557b87");
    EXPECT_EQ(fs::path(*path).parent_path(), fs::path(cache.CacheDirectory()));
    // Asked before the worker is drained: the entry must be known as soon as Put returns, whether
    // or not its file has been written yet. Reading the file itself has to wait for Settle.
    EXPECT_EQ(cache.Get(url), path);
    Settle();
    EXPECT_EQ(ReadFile(*path), std::vector<uint8_t>(10, 7));
    EXPECT_EQ(cache.Entry(*path)->Size, 10u);
    // A second put of the same URL: the file and the recorded size are the new ones.
    cache.Put(url, std::vector<uint8_t>(3, 9), "image/png");
    Settle();
    // Going from ten bytes to three shows that the file is replaced and not written over in part,
    // which would leave old bytes at the end.
    EXPECT_EQ(ReadFile(*path), std::vector<uint8_t>(3, 9));
    EXPECT_EQ(cache.Entry(*path)->Size, 3u);
    // The same address over plain http is another file: 13c906f8... .
    EXPECT_EQ(fs::path(cache.UrlToFilename("http://cdn.example.com/a/b.png?x=1&y=2")).filename(),
              "13c906f85b9ee10747b2b4529542da456d1995b86f69e6337b1826b4afbbe5cb");
    // Climbing text stays a name inside the folder.
    EXPECT_EQ(fs::path(cache.UrlToFilename("../../etc/passwd")).parent_path(), fs::path(cache.CacheDirectory()));
}

TEST_F(DiskLRUCacheTest, EmptyPutsEvictionsAndSavesThatWriteOnce) {
    DiskLRUCache cache("v6");
    StartAndWait(cache);
    // An empty URL and empty data are both refused with a warning, and neither marks the manifest
    // as changed.
    EXPECT_FALSE(cache.Put("", {1}, "image/png"));
    EXPECT_FALSE(cache.Put("https://h/x.png", {}, "image/png"));
    EXPECT_EQ(Warnings("Ignoring attempt to put empty cache entry"), 2u);
    EXPECT_FALSE(cache.IsManifestDirty());

    const auto path = cache.Put("https://h/x.png", {1, 2}, "image/png");
    // The write must finish before the file is removed, or the pending job could bring it back.
    Settle();
    fs::remove(*path);  // gone behind the cache's back
    // Clears the changed mark left by the put, so that the mark seen after Evict can only come
    // from the eviction.
    cache.SaveChanges();
    EXPECT_FALSE(cache.IsManifestDirty());
    cache.Evict("https://h/x.png");
    EXPECT_TRUE(cache.IsManifestDirty()) << "evicting a missing file still changes the manifest";
    EXPECT_EQ(cache.EntryCount(), 0u);
    Settle();

    auto files = Dice::Testing::RecordingFileLayer::Install();
    // The eviction left one change to save. The first call takes it and clears the mark at once,
    // so the second finds nothing new and only one rename follows.
    cache.SaveChanges();
    cache.SaveChanges();
    Settle();
    int saves = 0;
    for (const auto& step : files->Steps()) saves += step.rfind("rename CacheManifest-v3.datv6", 0) == 0;
    EXPECT_EQ(saves, 1);
}

// Clearing the app's data deletes the folder while the cache runs: the next
// put still keeps its picture, and nothing is told as a failed write.
TEST_F(DiskLRUCacheTest, APutAfterTheFolderWasDeletedMakesItAgain) {
    DiskLRUCache cache("v6");
    StartAndWait(cache);
    // Removes the folder after the start has created it, so the put cannot count on the start's
    // work and has to make the folder again.
    fs::remove_all(cache.CacheDirectory());
    const auto path = cache.Put("https://h/after-clear.png", {4, 5, 6}, "image/png");
    ASSERT_TRUE(path);
    Settle();
    EXPECT_EQ(ReadFile(*path), (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_FALSE(Engine::TakeFailedWriteNotice()) << "no write failed";
    EXPECT_EQ(cache.Get("https://h/after-clear.png"), path);
}

TEST_F(DiskLRUCacheTest, AnEntryUsedLaterOutlivesTheOlderOnes) {
    auto clock = std::chrono::system_clock::now();
    // Last uses are taken from this clock, so their order does not depend on how fast the test
    // runs. TearDown removes the hook.
    NetworkService::ClientUtcNow = [&clock] { return clock; };
    {
        // The first cache goes out of scope before the second starts, so the second knows only
        // what was saved to disk.
        DiskLRUCache cache("v6");
        StartAndWait(cache);
        for (const char* url : {"https://h/1", "https://h/2", "https://h/3"}) {
            cache.Put(url, std::vector<uint8_t>(40, 1), "image/png");
            clock += std::chrono::seconds(1);
        }
        // The puts happen at seconds 0, 1 and 2 and this Get at second 3, which leaves /2 as the
        // oldest, then /3, then /1.
        cache.Get("https://h/1");  // now the most recently used
        // The later use of /1 must reach the stored manifest, since the next cache orders its
        // purge by what it loads from there.
        cache.SaveChanges();
        Settle();
    }
    DiskLRUCache next("v6");
    // Must be set before the start, which is when the purge runs. Three entries of 40 make 120;
    // dropping /2 leaves 80, and dropping /3 leaves 40, which is within the 50 allowed, so /1
    // stays.
    next.MaxSize = 100;  // 120 bytes stored: cut to 50
    StartAndWait(next);
    EXPECT_TRUE(next.Get("https://h/1"));
    EXPECT_FALSE(next.Get("https://h/2"));
    EXPECT_FALSE(next.Get("https://h/3"));
}

// The purge's order: the sign of the comparison follows the last uses.
TEST(DiskLRUCacheEntryComparerTest, TheSignFollowsTheLastUse) {
    using Zidavo::Client::DiskLRUCacheEntryComparer;
    using Duvevoze::Common::DateTime;
    struct Case {
        int64_t x, y;  // last uses, in milliseconds
        int sign;
    };
    for (const Case& c : {Case{1000, 2000, -1}, Case{2000, 2000, 0}, Case{3000, 2000, 1}, Case{0, 1, -1}}) {
        DiskLRUCacheEntry x, y;
        x.LastAccessed = DateTime::FromUnixMilliseconds(c.x);
        y.LastAccessed = DateTime::FromUnixMilliseconds(c.y);
        const int result = DiskLRUCacheEntryComparer::Compare(x, y);
        // Reduces the result to -1, 0 or 1, because only its sign matters and the comparison may
        // return any size of number.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.x << " against " << c.y;
    }
}

// The entry's text form for logs names the file, the last use as a date and
// the size, in that order.
TEST(DiskLRUCacheEntryTextTest, NamesTheFileTheLastUseAndTheSize) {
    DiskLRUCacheEntry entry;
    entry.Filename = "/data/RemoteContentCachev6/ab12";
    // 1,700,000,000 seconds after the Unix epoch is 2023-11-14 22:13:20 UTC; the remaining 123 ms
    // print as .1230000, seven digits down to one tick.
    entry.LastAccessed = Duvevoze::Common::DateTime::FromUnixMilliseconds(1700000000123);
    entry.Size = 42;
    EXPECT_EQ(entry.ToString(),
              "[DiskLRUCacheEntry Filename=/data/RemoteContentCachev6/ab12, LastAccessed=2023-11-14T22:13:20.1230000Z, "
              "Size=42]");
}

}  // namespace
}  // namespace ContentTests
