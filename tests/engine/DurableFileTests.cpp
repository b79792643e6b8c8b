// The crash-safe file replacement and the preferences writer built on it: the
// temporary file is flushed before the rename, a failing step leaves the old
// file whole, and a crash's leftover is removed at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TraceComponent.h"
#include "engine/DurableFile.h"
#include "tests/support/RecordingFileLayer.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::RecordingFileLayer;

// Gives each test a new folder named from the process id and the test's name, so that test
// processes running at the same time do not share files.
class DurableFileTest : public ::testing::Test {
protected:
    DurableFileTest() {
        dir = fs::temp_directory_path() / ("engine-durable-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring its old files into this
        // test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DurableFileTest() override {
        // The file layer is shared by the whole process, so it is reset here; a recording layer
        // must not stay current for the next test.
        Engine::FileLayer::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    // Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so
    // tests that care whether a file is there ask fs::exists as well.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Views the string's own bytes without copying them, so the span is good only while this call
    // runs. The closing null is not part of it: "new bytes" is passed as 9 bytes.
    static void Replace(const fs::path& path, const std::string& text) {
        Engine::ReplaceFileDurably(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    fs::path dir;
};

// The whole list is compared, so an extra step or a changed order fails too. Flushing the file
// before the rename keeps the target from naming bytes not yet on disk; flushing the folder
// afterwards makes the rename itself last.
TEST_F(DurableFileTest, TheTemporaryFileIsFlushedBeforeItIsRenamedOverTheTarget) {
    auto files = RecordingFileLayer::Install();
    Replace(dir / "Settings.dat", "new bytes");
    EXPECT_EQ(files->Steps(), (std::vector<std::string>{"create Settings.dat.tmp", "write Settings.dat.tmp",
                                                        "sync Settings.dat.tmp", "close Settings.dat.tmp",
                                                        "rename Settings.dat.tmp -> Settings.dat",
                                                        "sync folder " + dir.filename().string()}));
    EXPECT_EQ(Read(dir / "Settings.dat"), "new bytes");
    EXPECT_FALSE(fs::exists(dir / "Settings.dat.tmp"));
}

TEST_F(DurableFileTest, AFailingStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    // The folder flush is not among these steps: by then the rename has already put the new bytes
    // in place, so the old file could not be expected back.
    for (const std::string step : {"create", "write", "sync", "close", "rename"}) {
        // Written before the recording layer is installed, so the injected failure does not hit it
        // and its rename is not counted below.
        Replace(dir / "Settings.dat", "old bytes");
        auto files = RecordingFileLayer::Install();
        files->failStep = step;
        EXPECT_THROW(Replace(dir / "Settings.dat", "new bytes"), std::system_error) << step;
        const auto steps = files->Steps();
        // A failing rename is still recorded as an attempt, hence 1 for that step. The other four
        // fail earlier and must stop the replacement before the rename, hence 0.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "rename Settings.dat.tmp -> Settings.dat"),
                  step == "rename" ? 1 : 0)
            << step << ": nothing unflushed is ever renamed over the target";
        EXPECT_EQ(Read(dir / "Settings.dat"), "old bytes") << step;
        EXPECT_FALSE(fs::exists(dir / "Settings.dat.tmp")) << step;
    }
    try {
        auto files = RecordingFileLayer::Install();
        files->failStep = "sync";
        Replace(dir / "Settings.dat", "new bytes");
    } catch (const std::system_error& e) {
        // The message names the failed step and the full path of the temporary file, not that of
        // the target.
        EXPECT_NE(std::string(e.what()).find("cannot flush " + (dir / "Settings.dat.tmp").string()), std::string::npos)
            << e.what();
    }
}

TEST_F(DurableFileTest, AStaleTemporaryFileIsRemovedAndTheTargetKept) {
    // Each stream is a temporary object that closes at the end of its statement, so the bytes are
    // in the file before the removal is tried.
    std::ofstream(dir / "Settings.dat") << "whole";
    std::ofstream(dir / "Settings.dat.tmp") << "half";
    EXPECT_TRUE(Engine::RemoveStaleTemporary(dir / "Settings.dat"));
    EXPECT_FALSE(fs::exists(dir / "Settings.dat.tmp"));
    EXPECT_EQ(Read(dir / "Settings.dat"), "whole");
    // The result tells whether there was anything to remove: true for the first call, false now
    // that the temporary file is gone.
    EXPECT_FALSE(Engine::RemoveStaleTemporary(dir / "Settings.dat"));
}

// Keeps both of the world's folders inside the test's own. Two worlds given the same folder share
// their saved files, which is how a test reads back what an earlier world wrote.
Engine::WorldOptions In(const fs::path& dir) {
    Engine::WorldOptions options = EngineTests::QuietWorld();
    options.persistentDataPath = dir / "data";
    options.temporaryCachePath = dir / "tmp";
    return options;
}

TEST_F(DurableFileTest, PreferencesAreSavedOffTheMainThreadThroughTheFlushedReplace) {
    auto files = RecordingFileLayer::Install();
    {
        Engine::World world(In(dir));
        world.GetPrefs().SetInt("GAME_SOUND_KEY", 0);
        world.GetPrefs().Save();
        // The save runs in the background, so the flag and the recorded steps mean something only
        // after this wait.
        world.GetPrefs().WaitForSave();
        EXPECT_FALSE(world.GetPrefs().HasUnsavedChanges());
    }
    const auto steps = files->Steps();
    // Gives the index of the first matching step, or steps.size() when there is none.
    const auto at = [&](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
    // Must come first: a missing rename would have the index steps.size(), and any recorded sync
    // would then pass the next comparison.
    ASSERT_LT(at("rename PlayerPrefs.json.tmp -> PlayerPrefs.json"), static_cast<long>(steps.size()));
    EXPECT_LT(at("sync PlayerPrefs.json.tmp"), at("rename PlayerPrefs.json.tmp -> PlayerPrefs.json"));
    Engine::World again(In(dir));
    // The default of 1 differs from the saved 0, so a value that was never read back cannot pass.
    EXPECT_EQ(again.GetPrefs().GetInt("GAME_SOUND_KEY", 1), 0);
}

TEST_F(DurableFileTest, AFailedPreferencesSaveIsReportedAndCountsAsUnsaved) {
    // The first save succeeds and puts x = 1 on disk; the second, with x = 2, fails at the flush.
    Engine::World world(In(dir));
    world.GetPrefs().SetInt("x", 1);
    world.GetPrefs().Save();
    world.GetPrefs().WaitForSave();
    {
        auto files = RecordingFileLayer::Install();
        files->failStep = "sync";
        world.GetPrefs().SetInt("x", 2);
        world.GetPrefs().Save();
        world.GetPrefs().WaitForSave();
    }
    EXPECT_TRUE(world.GetPrefs().HasUnsavedChanges()) << "shutdown tries again";
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "PlayerPrefs: could not save"));
    // The first world still holds 2 in memory, so only another world can show what the file holds.
    // It is pointed at the data folder before its preferences are first asked for.
    Engine::World reader(In(dir / "elsewhere"));
    reader.GetApplication().SetPersistentDataPath(dir / "data");
    EXPECT_EQ(reader.GetPrefs().GetInt("x"), 1) << "the file still holds the last whole save";
}

TEST_F(DurableFileTest, ACrashLeftoverOfThePreferencesIsRemovedAtStart) {
    // An output stream creates a file but not its folder, so the folder has to be there first.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "PlayerPrefs.json") << R"({"ints": {"kept": 3}})";
    // Cut off inside a key, so it is not valid JSON. Reading 3 below shows that the whole file was
    // used and not this one.
    std::ofstream(dir / "data" / "PlayerPrefs.json.tmp") << R"({"ints": {"ke)";
    Engine::World world(In(dir));
    EXPECT_EQ(world.GetPrefs().GetInt("kept"), 3);
    EXPECT_FALSE(fs::exists(dir / "data" / "PlayerPrefs.json.tmp"));
}

// A full disk: the failed write is kept, told once per spell, and written
// again by the retry; a later success of the file ends the spell, and the
// next failure is told again.
TEST_F(DurableFileTest, AFailedWriteIsToldOncePerSpellAndWrittenAgainByTheRetry) {
    const fs::path file = dir / "Journal.json";
    int retries = 0;
    const auto write = [&](const std::string& text, const std::string& what) {
        try {
            Replace(file, text);
            // Reached only when the replacement did not throw; it ends the spell and drops the
            // kept retry.
            Engine::ForgetFailedWrite(file);
        } catch (const std::system_error& e) {
            // The retry runs after this lambda has returned, so it holds its own copies of text
            // and what.
            Engine::ReportFailedWrite(file, e, what, [&, text, what] {
                ++retries;
                try {
                    Replace(file, text);
                    Engine::ForgetFailedWrite(file);
                } catch (const std::system_error& again) {
                    Engine::ReportFailedWrite(file, again, what);  // still kept from before
                }
            });
        }
    };
    {
        auto files = RecordingFileLayer::Install();
        files->SetFailure("write", ENOSPC);
        write("one", "your purchase");
        // A second failure of the same file takes the place of the first. One retry pass therefore
        // raises retries by 1, not 2, and it is "two" that gets written in the end.
        write("two", "your purchase");
        const auto notice = Engine::TakeFailedWriteNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->noSpace);
        EXPECT_EQ(notice->what, "your purchase");
        EXPECT_FALSE(Engine::TakeFailedWriteNotice()) << "once per spell";
        Engine::RetryFailedWrites();  // still full
        EXPECT_EQ(retries, 1);
        EXPECT_FALSE(Engine::TakeFailedWriteNotice());
        EXPECT_TRUE(Engine::HasFailedWrites());
        // No write has succeeded yet, so there is no older target to find either.
        EXPECT_FALSE(fs::exists(file));
    }
    // Room again: the newest bytes are written, and nothing is kept.
    Engine::RetryFailedWrites();
    // The failing layer went out of scope with the block above, so this second attempt succeeds:
    // retries goes from 1 to 2. The next pass finds nothing kept and leaves it at 2.
    EXPECT_EQ(retries, 2);
    EXPECT_EQ(Read(file), "two");
    EXPECT_FALSE(Engine::HasFailedWrites());
    Engine::RetryFailedWrites();
    EXPECT_EQ(retries, 2);

    // A new spell is told again, with the system's words for another failure.
    auto files = RecordingFileLayer::Install();
    // A read-only file system is a failure other than a full disk, so noSpace must be false and
    // the reason must be the system's own text.
    files->SetFailure("create", EROFS);
    write("three", "your settings");
    const auto notice = Engine::TakeFailedWriteNotice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->noSpace);
    EXPECT_EQ(notice->what, "your settings");
    EXPECT_EQ(notice->reason, std::strerror(EROFS));
    EXPECT_EQ(Read(file), "two");
}

TEST_F(DurableFileTest, AFailedPreferencesSaveIsMadeAgainOnceThereIsRoom) {
    Engine::World world(In(dir));
    {
        auto files = RecordingFileLayer::Install();
        files->SetFailure("write", ENOSPC);
        world.GetPrefs().SetInt("x", 2);
        world.GetPrefs().Save();
        world.GetPrefs().WaitForSave();
        EXPECT_TRUE(Engine::HasFailedWrites());
        const auto notice = Engine::TakeFailedWriteNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->what, "your settings");
        EXPECT_TRUE(notice->noSpace);
    }
    Engine::RetryFailedWrites();
    // The retry starts another background save, so its outcome has to be waited for before the
    // flags are read.
    world.GetPrefs().WaitForSave();
    EXPECT_FALSE(Engine::HasFailedWrites());
    EXPECT_FALSE(world.GetPrefs().HasUnsavedChanges());
    Engine::World reader(In(dir / "elsewhere"));
    reader.GetApplication().SetPersistentDataPath(dir / "data");
    EXPECT_EQ(reader.GetPrefs().GetInt("x"), 2);
}

}  // namespace
