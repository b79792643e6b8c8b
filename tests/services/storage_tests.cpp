/*
 * Runs the local storage and its caches against real files, for the most part in a temporary
 * folder made for each test. Saves go through the fixture's background worker and their
 * completions arrive when a test pumps it, so a test either drains the worker and inspects the
 * disk, or steps it until a callback has run. Storage, cache and path settings are static, so the
 * fixture sets them before a test and shuts down or resets the storage and caches after it. The
 * first tests use a fake serializer; the later ones switch to the protobuf serializer and compare
 * exact bytes on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/masking/ObfuscatorUtility.h"
#include "engine/DurableFile.h"
#include "records/model/Model.h"
#include "services/serialization/ISerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "services/storage/ObfuscatedFileStream.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/ProtoBytes.h"
#include "tests/support/RecordingFileLayer.h"

using namespace Duvevoze::Client::Services;
namespace fs = std::filesystem;

namespace {

// The smallest record the storage accepts. Deriving from RecordOf lets it travel as a pointer to
// the common Record base, from which the fake serializer casts it back.
struct StoredThing : RecordModel::RecordOf<StoredThing> {
    std::string Text;
    StoredThing() = default;
    explicit StoredThing(std::string t) : Text(std::move(t)) {}
};

// A serializer for the test record alone: field 1 holds the text. Anything
// else fails to decode, as a damaged file would.
class FakeSerializer : public Duvevoze::Common::ISerializer {
public:
    // The requested type is that of the shared pointer, not of the record, and the returned any
    // holds exactly that pointer type. std::any matches exact types without converting to a base,
    // so returning a pointer to Record here would break a caller that casts to the pointer type it
    // asked for.
    std::any Deserialize(const Duvevoze::Common::ByteBuffer& bytes, size_t length, std::type_index type) const override {
        if (type != typeid(std::shared_ptr<StoredThing>)) throw std::runtime_error("unexpected type");
        auto fields = Dice::Testing::ReadProtoFields(bytes.data(), length);
        // Exactly one length-delimited field numbered 1 is accepted. "hello" is 0A 05 followed by
        // five letters: one field, number 1, wire type 2. An extra field or another wire type
        // counts as damage.
        if (fields.size() != 1 || fields[0].Number != 1 || fields[0].WireType != 2)
            throw std::runtime_error("not a StoredThing");
        return std::make_shared<StoredThing>(fields[0].Text());
    }
    Duvevoze::Common::ByteBuffer Serialize(const std::any& object) const override {
        // For encoding, the any has to hold a pointer to the base Record. A
        // shared_ptr<StoredThing> put in directly would throw bad_any_cast, although it converts
        // to the base elsewhere.
        auto record = std::any_cast<std::shared_ptr<RecordModel::Record>>(object);
        auto* thing = dynamic_cast<StoredThing*>(record.get());
        // A null record ends here as well, because dynamic_cast of a null pointer gives null.
        if (!thing) throw std::runtime_error("cannot encode");
        return Dice::Testing::ProtoWriter().String(1, thing->Text).Data();
    }
    std::string MimeType() const override { return "application/x-protobuf"; }
};

// Returns the raw, still scrambled bytes. A file that cannot be opened gives an empty vector and
// no error, so callers compare the size before they index into the result.
std::vector<std::uint8_t> StorageFileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Gives each test its own folder, a running storage and an empty disk cache. Tests that need
// another serializer derive from it and start the storage again.
class StorageTest : public ::testing::Test {
protected:
    // TearDown drains this worker and shuts the storage down before the member is destroyed, so no
    // job is left that refers to a dead fixture.
    BackgroundWork worker;
    fs::path dir;

    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's folders. Removing the folder first clears what an aborted run with the
        // same id may have left.
        dir = fs::temp_directory_path() / ("dice-storage-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The paths have to be set before the storage starts, because starting it also removes old
        // temporary files from the data folder.
        IOUtility::SetPaths(dir.string(), (dir / "tmp").string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, std::make_shared<FakeSerializer>());
        DiskBasedCache::ResetForTests();
        // The suffix becomes part of each cache file name: version 1 of "Inventory" is stored as
        // Inventory.1v4.dat.
        DiskBasedCache::CacheVersionSuffix = "v4";
    }
    void TearDown() override {
        // Draining comes first so that no queued write is still pending when the storage stops and
        // the folder is deleted; a late write could otherwise fail or leave files behind.
        worker.Drain();
        LocalStorage::Shutdown();
        LocalStorage::IsFilePersistenceEnabled = true;
        DiskBasedCache::ResetForTests();
        DiskBasedCache::CacheVersionSuffix.clear();
        fs::remove_all(dir);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    // Pumps the worker on the calling thread until the predicate holds. The predicate is tested
    // first, so a condition already true returns without an Update. After ten seconds it gives up
    // and returns false, which turns a lost callback into a failed assertion instead of a hanging
    // run. Callers use plain bools as flags, which relies on completions being delivered inside
    // Update.
    template <class Pred>
    bool StepUntil(Pred done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            worker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace

TEST_F(StorageTest, SavedRecordPersistsScrambledAndReadsBack) {
    const auto path = PathOf("GameTurnDtos-v1.dat");
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("hello"), [&] { saved = true; });
    EXPECT_FALSE(saved);  // the completion comes on a later frame
    ASSERT_TRUE(StepUntil([&] { return saved; }));

    // The scramble works on each byte by itself, whatever its position, and adds no header. The
    // file is therefore as long as the plain encoding, here 7 bytes: tag, length and five letters.
    auto plain = Dice::Testing::ProtoWriter().String(1, "hello").Data();
    auto onDisk = StorageFileBytes(path);
    ASSERT_EQ(onDisk.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(plain[i]));
    // The data is first written under the .tmp name and then renamed, so a finished save leaves no
    // temporary file.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Both ways of reading undo the scramble: the direct one returns the record, the asynchronous
    // one hands it to a callback on a later Update.
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(path)->Text, "hello");
    std::shared_ptr<StoredThing> async;
    bool called = false;
    LocalStorage::GetObjectAsync<StoredThing>(path, [&](std::shared_ptr<StoredThing> t) {
        async = t;
        called = true;
    });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    ASSERT_TRUE(async);
    EXPECT_EQ(async->Text, "hello");
}

// Both cases give null, so the log is the one place where a caller's maintainer can tell a file
// that was never written from one that could not be decoded.
TEST_F(StorageTest, MissingFileIsNothingAndACorruptFileIsNothingPlusOneError) {
    TestLogCapture log;
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(PathOf("missing.dat")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to get object"), 0u);

    const auto corrupt = PathOf("corrupt.dat");
    // These bytes are written without the scramble, and what the storage makes of them on reading
    // is not a lone text field. The temporary stream closes at the end of the statement, so the
    // file is complete before it is read.
    std::ofstream(corrupt, std::ios::binary) << "\x01\x02garbage";
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(corrupt), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to get object for filePath " + corrupt), 1u);
}

TEST_F(StorageTest, SynchronousReadWaitsForTheQueuedWriteOfItsFile) {
    const auto path = PathOf("Settings-v2.dat");
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("old"));
    // Puts "old" on disk before the worker is blocked. A read that failed to wait would then find
    // a valid file with the wrong text, which the final check detects.
    worker.Drain();
    // Hold the worker so the next write stays queued for a moment.
    std::atomic<bool> release{false};
    worker.ScheduleBackgroundWork([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("new"));
    // The release has to come from another thread, because the read below blocks this one until
    // the queued write is done. Setting the flag after the read would deadlock. The 50 ms give the
    // read time to start while the write is still waiting.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    auto read = LocalStorage::GetObject<StoredThing>(path);  // waits; never the old or a half file
    // The join stands before the assertion: a failing ASSERT returns from the test, and destroying
    // a thread that is still joinable ends the whole process.
    releaser.join();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text, "new");
}

TEST_F(StorageTest, FailedReplaceKeepsThePreviousFile) {
    TestLogCapture log;
    const auto path = PathOf("keep.dat");
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("good"));
    // The first write has to be finished before the obstacle is put in place, or it would fail too
    // and there would be no previous file to keep.
    worker.Drain();
    fs::create_directories(path + ".tmp");  // the temporary file cannot be created
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("lost"));
    worker.Drain();
    // The failed save throws nothing at the caller; it shows up as a logged error, and the old
    // content stays because the rename was never reached.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error writing"));
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(path)->Text, "good");
}

// A full disk: the write fails without ending anything, the player is told
// once, and the newest bytes of the file reach it when there is room. A
// delete meanwhile wins: a retry never brings a removed file back.
TEST_F(StorageTest, AWriteOnAFullDiskIsToldOnceAndMadeWhenThereIsRoom) {
    const auto games = PathOf("GameTurnDtos-v1.dat");
    const auto user = PathOf("User.1v4.dat");
    {
        // Writes fail with ENOSPC while this layer is installed. The inner block limits it, so the
        // retry after the block meets a disk with room again.
        auto files = Dice::Testing::RecordingFileLayer::Install();
        files->SetFailure("write", ENOSPC);
        // Two saves of one file and one of another, three failures in all. For the first file just
        // the newest content may be kept for a retry; writing "first" later would bring back stale
        // data.
        LocalStorage::SaveObjectAsync(games, std::make_shared<StoredThing>("first"));
        LocalStorage::SaveObjectAsync(games, std::make_shared<StoredThing>("newest"));
        LocalStorage::SaveObjectAsync(user, std::make_shared<StoredThing>("secret"));
        worker.Drain();
        // Taking the notice also clears it, so the second call finds none. The three failures are
        // gathered into one notice whose text names both kinds of file.
        const auto notice = Engine::TakeFailedWriteNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->noSpace);
        EXPECT_EQ(notice->what, "your games and account");
        EXPECT_FALSE(Engine::TakeFailedWriteNotice());
        // A retry that fails again must not lose the remembered bytes: the file is still missing
        // here, yet its content arrives with the retry after the block.
        Engine::RetryFailedWrites();  // still full
        worker.Drain();
        EXPECT_FALSE(fs::exists(games));
        // The delete has to drop the remembered write of this file as well. If it removed just the
        // file, the next retry would create it again with the account data of someone who has
        // signed out.
        LocalStorage::DeleteObject(user);  // signed out meanwhile
    }
    Engine::RetryFailedWrites();
    worker.Drain();
    ASSERT_TRUE(LocalStorage::GetObject<StoredThing>(games));
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(games)->Text, "newest");
    EXPECT_FALSE(fs::exists(user)) << "a deleted file stays deleted";
    // Nothing is left to retry: one remembered write has succeeded and the other was cancelled by
    // the delete.
    EXPECT_FALSE(Engine::HasFailedWrites());
}

TEST_F(StorageTest, AWriteFlushesItsTemporaryFileBeforeTheRename) {
    const auto path = PathOf("GameTurnDtos-v1.dat");
    {
        auto files = Dice::Testing::RecordingFileLayer::Install();
        LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("hello"));
        worker.Drain();
        const auto steps = files->Steps();
        // Gives the index of a step, or the number of steps when it did not happen. The first
        // assertion thus proves that the rename took place. A missing sync fails the second one,
        // since its index would be the step count, which is not below that of the rename.
        const auto at = [&](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
        ASSERT_LT(at("rename GameTurnDtos-v1.dat.tmp -> GameTurnDtos-v1.dat"), static_cast<long>(steps.size()));
        // A rename that reached the disk before the data could leave an empty or partial file
        // under the final name after a power cut.
        EXPECT_LT(at("sync GameTurnDtos-v1.dat.tmp"), at("rename GameTurnDtos-v1.dat.tmp -> GameTurnDtos-v1.dat"));
    }
    // A flush that fails (a full disk, a dying card) keeps the previous file.
    TestLogCapture log;
    {
        auto files = Dice::Testing::RecordingFileLayer::Install();
        files->failStep = "sync";
        LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("lost"));
        // The drain belongs inside the block, so that the write is attempted while syncing still
        // fails.
        worker.Drain();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error writing"));
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(path)->Text, "hello");
    // After a failed flush the storage also removes its half-made temporary file.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(StorageTest, StaleTemporaryFilesOfAnEarlierRunAreRemovedAtStartButThisRunsAreKept) {
    // The cache folder is made by hand because this test stores nothing through the cache; it
    // shows that the cleanup reaches into that subfolder too.
    fs::create_directories(dir / "DiskBasedCacheDirectory");
    // Another component of this run is writing it: the storage starting later must leave it.
    const auto underWay = dir / "PlayerPrefs.json.tmp";
    std::ofstream(underWay) << "being written";
    // The braces make an initializer_list of paths, whose elements live as long as this variable
    // does.
    const auto stale = {dir / "Settings-v2.dat.tmp", dir / "DiskBasedCacheDirectory" / "User.1v4.dat.tmp"};
    for (const auto& file : stale) {
        std::ofstream(file) << "half";
        // Age separates the two kinds. Moved back an hour, these files predate this run, while the
        // one under way keeps its fresh time and has to survive.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    std::ofstream(dir / "Settings-v2.dat") << "whole";
    // SetUp has already started the storage once. Its work is finished and the storage stopped, so
    // that the second start finds the folder as a new run would.
    worker.Drain();
    LocalStorage::Shutdown();
    LocalStorage::Initialize(worker, std::make_shared<FakeSerializer>());
    worker.Drain();
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(dir / "Settings-v2.dat"));
    EXPECT_TRUE(fs::exists(underWay));
}

TEST_F(StorageTest, DataBlocksRoundTripWithoutTouchingTheCallersBytes) {
    const auto path = PathOf("ExistingDLCItems.dat");
    std::vector<std::uint8_t> bytes{1, 2, 3, 250};
    LocalStorage::SaveDataAsync(path, bytes);
    std::optional<std::vector<std::uint8_t>> back;
    bool called = false;
    // The read is queued straight after the save, without a drain. It must still see the block
    // just saved and not report a missing file.
    LocalStorage::GetDataAsync(path, [&](std::optional<std::vector<std::uint8_t>> b) {
        back = b;
        called = true;
    });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 250}));
    // An optional compared with a plain vector is equal when it holds a value and that value
    // matches, so a missing block fails here too.
    EXPECT_EQ(back, bytes);

    LocalStorage::SaveDataAsync(path, std::nullopt);  // a missing block deletes
    worker.Drain();
    EXPECT_FALSE(fs::exists(path));
    // A bad path is refused at the call by an exception, not later through the log.
    EXPECT_THROW(LocalStorage::SaveDataAsync("", bytes), std::invalid_argument);
}

// Code that waits for a completion must not hang when nothing is stored, so with persistence off
// callbacks still run: saves report done and reads report nothing.
TEST_F(StorageTest, WithPersistenceOffNothingTouchesTheDisk) {
    LocalStorage::IsFilePersistenceEnabled = false;
    const auto path = PathOf("off.dat");
    bool saved = false, data = false;
    LocalStorage::SaveObjectAsync(path, std::make_shared<StoredThing>("x"), [&] { saved = true; });
    // The flag turns true if the callback runs and receives no block; a callback that never came
    // would leave it false.
    LocalStorage::GetDataAsync(path, [&](std::optional<std::vector<std::uint8_t>> b) { data = !b.has_value(); });
    // These two callbacks have already run inside the calls, without an Update. The asynchronous
    // object read further down is stepped until its callback arrives.
    EXPECT_TRUE(saved);
    EXPECT_TRUE(data);
    EXPECT_EQ(LocalStorage::GetObject<StoredThing>(path), nullptr);
    bool asyncCalled = false;
    LocalStorage::GetObjectAsync<StoredThing>(path, [&](std::shared_ptr<StoredThing> t) { asyncCalled = !t; });
    ASSERT_TRUE(StepUntil([&] { return asyncCalled; }));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(DiskBasedCache::FilePath(CacheKeys::InventoryKey()), "");
}

TEST(ObfuscatedFileStreamTest, ReadByteEndsWithMinusOne) {
    auto path = (fs::temp_directory_path() / "dice-ofs-test.dat").string();
    {
        auto w = ObfuscatedFileStream::Write(path);
        std::uint8_t bytes[] = {7, 8};
        w->Write(bytes, 0, 2);
        // A buffer passed to Write is spoiled for the caller. Anyone who needs the bytes
        // afterwards has to pass a copy.
        EXPECT_NE(bytes[0], 7);  // scrambled in place
        // Closing before the file is opened again makes sure that both bytes have left the writer.
        w->Close();
    }
    auto r = ObfuscatedFileStream::Read(path);
    EXPECT_EQ(r->ReadByte(), 7);
    EXPECT_EQ(r->ReadByte(), 8);
    // ReadByte returns an int, so -1 for the end cannot be mistaken for a data byte, which lies
    // between 0 and 255.
    EXPECT_EQ(r->ReadByte(), -1);
    fs::remove(path);
}

// ---- disk cache ----------------------------------------------------------------------

TEST_F(StorageTest, CacheFileNamesAndKeyIdentity) {
    auto path = DiskBasedCache::FilePath(CacheKeys::InventoryKey());
    // The name is put together from the key's name, a dot, its version, the suffix and .dat:
    // "Inventory", 1 and "v4" give Inventory.1v4.dat.
    EXPECT_EQ(path, (dir / "DiskBasedCacheDirectory" / "Inventory.1v4.dat").string());
    EXPECT_EQ(fs::path(DiskBasedCache::FilePath(CacheKey::UserKey())).filename(), "Duvevoze.Services.User.0v4.dat");
    EXPECT_EQ(CacheKey("Inventory", 1), CacheKeys::InventoryKey());
    EXPECT_FALSE(CacheKey("Inventory", 2) == CacheKeys::InventoryKey());
    // Key() holds the name and version without the suffix; keys are compared by name and version.
    EXPECT_EQ(CacheKeys::CommodityManifestKey().Key(), "CommodityManifest.2");
    // The suffix of the first use sticks to a key.
    DiskBasedCache::CacheVersionSuffix = "v5";
    EXPECT_EQ(DiskBasedCache::FilePath(CacheKeys::InventoryKey()), path);
}

TEST_F(StorageTest, CacheKeepsTheSameObjectAndSurvivesARestart) {
    auto thing = std::make_shared<StoredThing>("inventory");
    DiskBasedCache::Set(CacheKeys::InventoryKey(), thing);
    // Compares pointers, not contents: as long as the entry is in memory, callers share one
    // object, and a change made through one pointer is visible to the others.
    EXPECT_EQ(DiskBasedCache::Get<StoredThing>(CacheKeys::InventoryKey()), thing);  // the very object
    // The file has to be written before memory is cleared, or the simulated restart would have
    // nothing to read.
    worker.Drain();

    DiskBasedCache::ResetForTests();  // a restart: memory gone, files stay
    auto reread = DiskBasedCache::Get<StoredThing>(CacheKeys::InventoryKey());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Text, "inventory");
    // With the file gone, an answer can come from memory alone. This shows that the first read
    // after the restart put its object there.
    fs::remove(DiskBasedCache::FilePath(CacheKeys::InventoryKey()));
    EXPECT_EQ(DiskBasedCache::Get<StoredThing>(CacheKeys::InventoryKey()), reread);  // from memory now

    // Storing null removes the entry. The type is spelled out because it cannot be deduced from
    // nullptr.
    DiskBasedCache::Set<StoredThing>(CacheKeys::InventoryKey(), nullptr);
    EXPECT_FALSE(DiskBasedCache::Exists(CacheKeys::InventoryKey()));
}

// Callers have to cope with both timings: an entry in memory is delivered before GetAsync returns,
// while a miss is looked up in the background and answered on a later Update.
TEST_F(StorageTest, CacheGetAsyncTiming) {
    DiskBasedCache::Set(CacheKeys::Store(), std::make_shared<StoredThing>("in memory"));
    bool memoryCalled = false;
    DiskBasedCache::GetAsync<StoredThing>(CacheKeys::Store(), [&](std::shared_ptr<StoredThing>) { memoryCalled = true; });
    EXPECT_TRUE(memoryCalled);  // before returning

    bool noneCalled = false;
    // Starts out non-null, so that a null afterwards proves the callback delivered "nothing" and
    // did not simply leave the variable alone.
    std::shared_ptr<StoredThing> none = std::make_shared<StoredThing>();
    DiskBasedCache::GetAsync<StoredThing>(CacheKeys::Messages(), [&](std::shared_ptr<StoredThing> t) {
        none = t;
        noneCalled = true;
    });
    EXPECT_FALSE(noneCalled);
    ASSERT_TRUE(StepUntil([&] { return noneCalled; }));
    EXPECT_EQ(none, nullptr);
    EXPECT_THROW(DiskBasedCache::GetAsync<StoredThing>(CacheKeys::Messages(), nullptr), std::invalid_argument);
}

TEST_F(StorageTest, FlushEmptiesTheCacheAndAQueuedWriteDoesNotComeBack) {
    std::atomic<bool> release{false};
    worker.ScheduleBackgroundWork([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // This write is queued behind the blocked job, so it is still pending when the cache is
    // flushed.
    DiskBasedCache::Set(CacheKeys::InventoryKey(), std::make_shared<StoredThing>("signed-in user's data"));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    // The release comes from the other thread, so the test cannot lock up if the flush waits for
    // the worker.
    DiskBasedCache::Flush();  // sign-out
    releaser.join();
    worker.Drain();
    EXPECT_EQ(DiskBasedCache::Get<StoredThing>(CacheKeys::InventoryKey()), nullptr);
    EXPECT_TRUE(fs::exists(DiskBasedCache::DirectoryPath()));
    // The folder itself is kept, ready for the next user, but neither a data file nor a temporary
    // one may be in it once the late write has had its turn.
    EXPECT_TRUE(fs::is_empty(DiskBasedCache::DirectoryPath()));
}

TEST_F(StorageTest, FlushErrorsAreLoggedNotThrown) {
    TestLogCapture log;
    // The data folder is a file: the cache folder cannot be made under it.
    const auto blocked = PathOf("not-a-folder");
    std::ofstream(blocked) << "x";
    // With a plain file as the data folder, making a directory beneath it fails, which gives the
    // flush an error to handle.
    IOUtility::SetPaths(blocked, blocked);
    EXPECT_NO_THROW(DiskBasedCache::Flush());
    // A usable folder is set again before the test ends and the fixture cleans up.
    IOUtility::SetPaths(dir.string(), dir.string());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to flush DiskBasedCache"));
}

TEST(LocalCacheTest, ValidityPeriodAndTypeMismatch) {
    auto now = std::chrono::system_clock::now();
    // The cache asks this function for the time, so the test moves time by changing a local
    // variable. The lambda refers to that variable, which is why it is removed before the test
    // returns.
    LocalCache::Now = [&] { return now; };
    CacheKey key("Expiring", 1);
    // Valid for one second: at 900 ms the entry is still there, at 1100 ms it is gone for both Get
    // and Exists.
    LocalCache::Set(key, std::make_shared<StoredThing>("x"), std::chrono::seconds(1));
    now += std::chrono::milliseconds(900);
    EXPECT_TRUE(LocalCache::Get<StoredThing>(key));
    now += std::chrono::milliseconds(200);
    EXPECT_FALSE(LocalCache::Get<StoredThing>(key));
    EXPECT_FALSE(LocalCache::Exists(key));
    LocalCache::Set(key, std::make_shared<StoredThing>("y"));
    // A wrong type throws and is not reported as a missing entry, so a mix-up of keys cannot pass
    // for an empty cache.
    EXPECT_THROW(LocalCache::Get<std::string>(key), std::bad_cast);
    // The untyped read answers the entry whatever its type, and nothing for a missing key.
    const std::any untyped = LocalCache::Get(key);
    // The pointer form of any_cast gives null for another type instead of throwing. The any holds
    // the exact pointer type that was stored.
    ASSERT_NE(std::any_cast<std::shared_ptr<StoredThing>>(&untyped), nullptr);
    EXPECT_EQ(std::any_cast<std::shared_ptr<StoredThing>>(untyped)->Text, "y");
    EXPECT_FALSE(LocalCache::Get(CacheKey("Expiring", 2)).has_value());
    LocalCache::Flush();
    LocalCache::Now = nullptr;
}

// ---- cached roots through the wire model ----

#include "records/events/ContentRecords.h"
#include "records/local/LocalRecords.h"
#include "records/user/AccountRecords.h"
#include "services/serialization/ProtobufSerializer.h"
#include "wire/model/Serializers.h"

namespace {

// Repeats the storage setup with the protobuf serializer, so that the tests check the real field
// numbers in the files.
class ModelStorageTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The base has started the storage with the fake serializer; it is shut down before being
        // started again with the other one.
        LocalStorage::Shutdown();
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
    }
    // Takes the expected bytes before scrambling. The size assertion returns from this helper
    // alone, not from the calling test, and keeps the loop from reading past the end of a short
    // file.
    void ExpectScrambled(const std::string& path, const Dice::Testing::Bytes& plain) {
        const auto onDisk = StorageFileBytes(path);
        ASSERT_EQ(onDisk.size(), plain.size()) << path;
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(plain[i])) << path << " byte " << i;
    }
};

}  // namespace

TEST_F(ModelStorageTest, DeviceUserTravelsInTheUserEntryWithoutItsSecretInAnyLog) {
    using namespace Duvevoze::Common;
    // Capturing starts before the user is stored, so the final check covers both the write and the
    // read after the restart.
    TestLogCapture log;
    auto user = std::make_shared<DeviceUserDto>();
    user->Id = 42;
    user->Name = "n";
    user->SecretKey = "s3ss10n-s3cr3t";
    user->IsGuest = true;
    user->SsoId = RecordModel::MakeMap<SsoType, RecordModel::Text>({{SsoType::GoogleNew, "g"}});
    DiskBasedCache::Set(CacheKeys::UserKey(), user);
    worker.Drain();

    using Dice::Testing::ProtoWriter;
    // Fields go out in ascending order. Numbers and flags equal to zero are written as well (5,
    // 102 and 104), while unset fields are left out. The map becomes one nested message per entry
    // with the key in field 1 and the value in field 2; GoogleNew has the number 4.
    const auto expected = ProtoWriter()
                              .Varint(1, 42)
                              .String(2, "n")
                              .Varint(5, 0)
                              .Varint(102, 0)
                              .Varint(103, 1)
                              .Varint(104, 0)
                              .String(106, "s3ss10n-s3cr3t")
                              .Message(110, ProtoWriter().Varint(1, 4).String(2, "g"))
                              .Data();
    ExpectScrambled(DiskBasedCache::FilePath(CacheKeys::UserKey()), expected);

    DiskBasedCache::ResetForTests();  // a restart
    auto back = DiskBasedCache::Get<DeviceUserDto>(CacheKeys::UserKey());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, 42);
    EXPECT_EQ(back->SecretKey, "s3ss10n-s3cr3t");
    EXPECT_TRUE(back->IsGuest);
    EXPECT_EQ(back->SsoId->at(SsoType::GoogleNew), "g");
    EXPECT_FALSE(log.AnyContains("s3ss10n-s3cr3t"));
}

TEST_F(ModelStorageTest, ContentListTravelsInItsOwnFile) {
    using namespace Duvevoze::Common;
    const auto path = PathOf("ExistingDLCItems.dat");
    auto content = std::make_shared<GetContentResponse>();
    auto item = std::make_shared<ContentItem>();
    item->Item = "dice";
    item->TimeStamp = 7;
    content->Content = RecordModel::MakeList<RecordModel::Ptr<ContentItem>>({item});
    content->Version = "3";
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, content, [&] { saved = true; });
    ASSERT_TRUE(StepUntil([&] { return saved; }));

    using Dice::Testing::ProtoWriter;
    // In the nested message the first 7 is the field number and the second the time stamp's value.
    // Swapping other fields would show in the bytes, but a value equal to its number hides nothing
    // here, as the tag also carries the wire type.
    ExpectScrambled(path, ProtoWriter().Message(1, ProtoWriter().String(1, "dice").Varint(7, 7)).String(2, "3").Data());
    auto back = LocalStorage::GetObject<GetContentResponse>(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Content->size(), 1u);
    EXPECT_EQ((*back->Content)[0]->Item, "dice");
    EXPECT_EQ((*back->Content)[0]->TimeStamp, 7);
    EXPECT_EQ(back->Version, "3");
}

TEST_F(ModelStorageTest, TwoTestRecordsUnderTheirOwnKeysSurviveARestartApart) {
    using Zidavo::Client::LocalDtos::TestDto;
    using Dice::Testing::ProtoWriter;
    // One record with its key, the file name it must get and its exact encoding before scrambling.
    struct Case {
        CacheKey Key;
        std::string File;
        RecordModel::Text Name;
        int32_t Size;
        Dice::Testing::Bytes Plain;  // field 2 goes also when 0; an unset name is left out
    };
    // The first case encodes 1024 as the varint 80 08 after tag 10, ten bytes in all with the
    // name. The second has no name and size 0, leaving two bytes, 10 00; they keep the file from
    // being empty.
    const std::vector<Case> cases = {
        {CacheKey("TestObject1", 1), "TestObject1.1v4.dat", "first", 1024,
         ProtoWriter().String(1, "first").Varint(2, 1024).Data()},
        {CacheKey("TestObject2", 1), "TestObject2.1v4.dat", std::nullopt, 0, ProtoWriter().Varint(2, 0).Data()},
    };
    for (const auto& c : cases) {
        auto record = std::make_shared<TestDto>();
        record->Name = c.Name;
        record->Size = c.Size;
        DiskBasedCache::Set(c.Key, record);
    }
    worker.Drain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(fs::path(DiskBasedCache::FilePath(c.Key)).filename(), c.File);
        ExpectScrambled(DiskBasedCache::FilePath(c.Key), c.Plain);
    }

    DiskBasedCache::ResetForTests();  // a restart: only the files are left
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const auto back = DiskBasedCache::Get<TestDto>(c.Key);
        ASSERT_TRUE(back);
        // An unset name has to come back unset, not as an empty text.
        EXPECT_EQ(back->Name, c.Name);
        EXPECT_EQ(back->Size, c.Size);
    }
}
