/*
 * Checks the two stores that keep analytics batches until they are deleted, one in files and one
 * in memory. Both give out an id when a batch is stored and return its serialized bytes for that
 * id. The file store counts what its folder holds when it is built and keeps that count in step
 * afterwards, so the tests put files in place first and create the store second. Its limits, its
 * behaviour without a usable folder and its use from two threads are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "analytics/EventBatchRepository.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

namespace fs = std::filesystem;

// The same sequence gives the same bytes, so a test can build the batch again to compare instead
// of keeping the first one.
EventBatch SmallBatch(int32_t sequence) {
    EventBatch batch;
    batch.DeviceToken = "tok";
    batch.Session = "s";
    batch.Sequence = sequence;
    Event e;
    e.Name = "x";
    batch.Events.push_back(e);
    return batch;
}

class FileRepositoryTest : public ::testing::Test {
protected:
    // A new id in the name gives each test its own folder, so tests running side by side don't see
    // each other's files.
    FileRepositoryTest() {
        _dir = fs::temp_directory_path() / ("dice-batches-" + NewBatchId());
        fs::create_directories(_dir);
    }
    ~FileRepositoryTest() override {
        // The form with an error code does not throw on a file system error; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    void WriteFile(const std::string& name, size_t size) {
        // The stream is a temporary that closes at the end of the statement, so the full size is
        // on disk before a repository looks.
        std::ofstream(_dir / name, std::ios::binary) << std::string(size, 'x');
    }
    fs::path _dir;
};

TEST_F(FileRepositoryTest, AStoredBatchIsItsSerializedBytesUnderItsIdUntilDeleted) {
    FileBasedEventBatchRepository repo(_dir);
    int persisted = 0, deleted = 0;
    repo.OnPersisted = [&] { ++persisted; };
    repo.OnDeleted = [&] { ++deleted; };
    const auto id = repo.Persist(SmallBatch(1));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 32u);
    EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(repo.PersistedBatches(), std::vector<std::string>{*id});
    EXPECT_EQ(repo.Get(*id), SmallBatch(1).Serialize());
    EXPECT_TRUE(fs::exists(_dir / (*id + ".batch")));
    EXPECT_EQ(persisted, 1);

    repo.Delete(*id);
    repo.Delete(*id);  // a second delete finds nothing and changes nothing
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(repo.NumberOfBatches(), 0);
    EXPECT_FALSE(repo.Get(*id));
    EXPECT_TRUE(repo.PersistedBatches().empty());
}

TEST_F(FileRepositoryTest, AtStartFilesOverTheSizeLimitGoAndPendingFilesAreNeverListed) {
    // The limit is inclusive: 102400 bytes stay and 102401 go.
    WriteFile("big.batch", 102401);
    WriteFile("limit.batch", 102400);
    WriteFile("interrupted.pendingbatch", 10);
    WriteFile("other.txt", 10);
    FileBasedEventBatchRepository repo(_dir);
    EXPECT_FALSE(fs::exists(_dir / "big.batch"));
    EXPECT_EQ(repo.NumberOfBatches(), 1);
    EXPECT_EQ(repo.PersistedBatches(), std::vector<std::string>{"limit"});
    EXPECT_FALSE(repo.Get("interrupted"));
    EXPECT_TRUE(fs::exists(_dir / "interrupted.pendingbatch"));  // neither read nor removed
}

TEST_F(FileRepositoryTest, AtMostAHundredBatchesAreStored) {
    // With 99 files found at the start, one more batch fits and the next gets no id. Deleting
    // "b0", a file the repository did not write itself, frees a place again.
    for (int i = 0; i < 99; ++i) WriteFile("b" + std::to_string(i) + ".batch", 4);
    FileBasedEventBatchRepository repo(_dir);
    const auto last = repo.Persist(SmallBatch(100));
    ASSERT_TRUE(last);
    EXPECT_EQ(repo.NumberOfBatches(), 100);
    EXPECT_FALSE(repo.Persist(SmallBatch(101)));
    EXPECT_EQ(repo.PersistedBatches().size(), 100u);
    repo.Delete("b0");
    EXPECT_TRUE(repo.Persist(SmallBatch(102)));
    EXPECT_EQ(repo.NumberOfBatches(), 100);
}

TEST_F(FileRepositoryTest, WithoutAFolderIdsAreGivenAndNothingIsStored) {
    FileBasedEventBatchRepository repo{fs::path{}};
    EXPECT_FALSE(repo.CanPersist());
    const auto id = repo.Persist(SmallBatch(1));
    // An id is no proof that the batch was stored; here Get finds nothing for it.
    ASSERT_TRUE(id);
    EXPECT_FALSE(repo.Get(*id));
    EXPECT_TRUE(repo.PersistedBatches().empty());
}

// Only files are batches: a folder with a batch's name is not counted at start,
// not listed, gives no bytes (the read's failure is told) and is never removed,
// so the count cannot go below the files there are.
TEST_F(FileRepositoryTest, AFolderNamedAsABatchIsNoBatch) {
    Engine::World world(DiceTests::QuietWorld());  // the error line goes to its console
    fs::create_directories(_dir / "folder.batch");
    WriteFile("real.batch", 4);
    FileBasedEventBatchRepository repo(_dir);
    int deleted = 0;
    repo.OnDeleted = [&] { ++deleted; };
    EXPECT_EQ(repo.NumberOfBatches(), 1);
    EXPECT_EQ(repo.PersistedBatches(), std::vector<std::string>{"real"});

    EXPECT_FALSE(repo.Get("folder"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, "Failed to load raw saved batch id [folder]: "))
        << world.GetConsole().Lines().size();
    repo.Delete("folder");
    EXPECT_TRUE(fs::is_directory(_dir / "folder.batch"));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(repo.NumberOfBatches(), 1);
    EXPECT_EQ(repo.Get("real"), std::vector<uint8_t>(4, 'x'));
}

// A folder path that cannot become a folder (a file stands in its way) stores
// nothing and lists nothing, yet ids are still given out.
TEST_F(FileRepositoryTest, AFolderThatCannotBeMadeStoresNothing) {
    WriteFile("in-the-way", 4);
    // The parent of this path is a regular file, so no folder can be created below it.
    FileBasedEventBatchRepository repo(_dir / "in-the-way" / "batches");
    EXPECT_FALSE(repo.CanPersist());
    int persisted = 0;
    repo.OnPersisted = [&] { ++persisted; };
    const auto id = repo.Persist(SmallBatch(1));
    ASSERT_TRUE(id);
    EXPECT_EQ(persisted, 0);
    EXPECT_FALSE(repo.Get(*id));
    EXPECT_TRUE(repo.PersistedBatches().empty());
}

TEST_F(FileRepositoryTest, TheCountStaysExactWhenTwoThreadsStoreAndDelete) {
    FileBasedEventBatchRepository repo(_dir);
    std::vector<std::string> first, second;
    // Each thread fills its own list, so the lists need no lock; first is read here only after the
    // join.
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i)
            if (auto id = repo.Persist(SmallBatch(i))) first.push_back(*id);
    });
    for (int i = 0; i < 40; ++i)
        if (auto id = repo.Persist(SmallBatch(i))) second.push_back(*id);
    worker.join();
    std::thread deleter([&] {
        // Takes every second of 40 ids, so 20 batches. Both threads delete the same 20, and each
        // may lower the count only once: 80 - 20 = 60.
        for (size_t i = 0; i < first.size(); i += 2) repo.Delete(first[i]);
    });
    for (size_t i = 0; i < first.size(); i += 2) repo.Delete(first[i]);  // the same ids from both threads
    deleter.join();
    EXPECT_EQ(first.size() + second.size(), 80u);
    EXPECT_EQ(repo.NumberOfBatches(), 60);
    EXPECT_EQ(repo.PersistedBatches().size(), 60u);
}

TEST(MemoryRepositoryTest, StoresWithoutLimitAndListsASnapshot) {
    VolatileMemoryBatchRepository repo;
    int deleted = 0;
    repo.OnDeleted = [&] { ++deleted; };
    std::set<std::string> ids;
    // 150 is well over the hundred that the file store accepts.
    for (int i = 0; i < 150; ++i) ids.insert(*repo.Persist(SmallBatch(i)));
    EXPECT_EQ(ids.size(), 150u);
    const auto listed = repo.PersistedBatches();
    for (const auto& id : listed) repo.Delete(id);  // deleting while walking the snapshot
    EXPECT_EQ(listed.size(), 150u);
    EXPECT_TRUE(repo.PersistedBatches().empty());
    repo.Delete("absent");
    // 150 from the loop and one for "absent". The file store differs: there a delete that finds
    // nothing raises nothing.
    EXPECT_EQ(deleted, 151);  // raised even when nothing was there
    const auto id = *repo.Persist(SmallBatch(7));
    EXPECT_EQ(repo.Get(id), SmallBatch(7).Serialize());
}

}  // namespace
}  // namespace Talvion
