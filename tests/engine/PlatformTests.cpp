// Platform services: player preferences on disk, console capture, input edges,
// screen and settings, packed resources, posting to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TraceComponent.h"

using namespace EngineTests;
using Engine::World;

namespace {

// A per-test folder under the system temporary folder, removed afterwards.
class TempFolder {
public:
    // The name joins the run's seed and the running test's name, so it must be constructed inside
    // a test: GoogleTest has no current test info elsewhere. Leftovers from an earlier run are
    // removed, but the folder itself is not created here.
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("engine-tests-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
    }
    // Declare the TempFolder before any World that uses it. Locals are destroyed in reverse order,
    // and a world writes its unsaved preferences on shutdown, so the folder has to be removed
    // last.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Changes just the two folders of the quiet options. Two worlds made with the same dir share their
// saved preferences, which is how the tests imitate a restart.
Engine::WorldOptions At(const std::filesystem::path& dir) {
    Engine::WorldOptions o = QuietWorld();
    o.persistentDataPath = dir / "data";
    o.temporaryCachePath = dir / "tmp";
    return o;
}

TEST(PlayerPrefsTest, RoundTripThroughTheDataFolder) {
    TempFolder dir;
    {
        World world(At(dir.Path()));
        auto& prefs = world.GetPrefs();
        prefs.SetInt("GAME_SOUND_KEY", 1);
        prefs.SetFloat("Volume", 0.25f);
        // Quotes and a line break must be escaped in the JSON file, and this value has to come
        // back unchanged.
        prefs.SetString("ServerOverride", "Staging \"quoted\"\n");
        // An empty text is still a stored key, so after the reload HasKey must tell it from a
        // deleted one.
        prefs.SetString("Talvion.GameIdsShownConfirmation", "");
        prefs.SetInt("Gone", 3);
        prefs.DeleteKey("Gone");
        prefs.Save();
        // Save may return before the file is written. Waiting here makes the exists() check below
        // dependable.
        prefs.WaitForSave();
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "PlayerPrefs.json"));
    }
    // The first world is gone by now, so the values read below must come from the file.
    World world(At(dir.Path()));
    auto& prefs = world.GetPrefs();
    EXPECT_EQ(prefs.GetInt("GAME_SOUND_KEY"), 1);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("ServerOverride"), "Staging \"quoted\"\n");
    EXPECT_TRUE(prefs.HasKey("Talvion.GameIdsShownConfirmation"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetInt("ServerOverride", -1), -1) << "another type reads as the default";
    EXPECT_EQ(prefs.GetString("Missing", "dflt"), "dflt");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("GAME_SOUND_KEY"));
}

TEST(PlayerPrefsTest, UnsavedChangesAreSavedAtShutdownAndAFreshFolderIsEmpty) {
    TempFolder dir;
    {
        // No Save call follows. The value reaches the file when this world is destroyed at the
        // closing brace.
        World world(At(dir.Path()));
        world.GetPrefs().SetInt("HasMigrated", 1);
    }
    {
        World world(At(dir.Path()));
        EXPECT_EQ(world.GetPrefs().GetInt("HasMigrated"), 1);
        // Moving the data folder makes the preferences follow it: the new folder holds no file, so
        // the key is gone.
        world.GetApplication().SetPersistentDataPath(dir.Path() / "other");
        EXPECT_FALSE(world.GetPrefs().HasKey("HasMigrated"));
    }
    World isolated(QuietWorld());
    EXPECT_FALSE(isolated.GetPrefs().HasKey("HasMigrated")) << "each default world has its own folder";
}

TEST(PlayerPrefsTest, CorruptFileIsReportedAndStartsEmpty) {
    TempFolder dir;
    // An ofstream does not create missing folders, so the directory has to exist before the broken
    // file is written.
    std::filesystem::create_directories(dir.Path() / "data");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // world reads it.
    std::ofstream(dir.Path() / "data" / "PlayerPrefs.json") << "{not json";
    World world(At(dir.Path()));
    EXPECT_FALSE(world.GetPrefs().HasKey("x"));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "PlayerPrefs"));
    // A failed load leaves the preferences usable, and saving replaces the broken file.
    world.GetPrefs().SetInt("x", 2);
    world.GetPrefs().Save();
    world.GetPrefs().WaitForSave();
    // The first world is still alive here, so the value must come from the explicit save and not
    // from the one at shutdown.
    World again(At(dir.Path()));
    EXPECT_EQ(again.GetPrefs().GetInt("x"), 2);
}

TEST(ApplicationTest, DefaultFoldersArePrivateAndRemoved) {
    // Kept outside the block so that the path can still be checked after the world that owned the
    // folder is gone.
    std::filesystem::path data;
    {
        World world(QuietWorld());
        data = world.GetApplication().PersistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_TRUE(std::filesystem::is_directory(world.GetApplication().TemporaryCachePath()));
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(ConsoleTest, ChannelsCaptureListenersAndLimit) {
    // The second argument limits how many lines are kept. Of the five logged below, "three",
    // "four" and "five" remain.
    Engine::Console console(false, 3);
    std::vector<std::string> heard;
    int id = console.AddListener([&](const Engine::ConsoleLine& l) { heard.push_back(l.text); });
    console.Log("one");
    console.LogWarning("two");
    console.LogError("three");
    console.Log("four");
    console.RemoveListener(id);
    console.Log("five");
    // The listener hears each line as it is logged, whatever the limit later drops. It misses
    // "five" because it was removed before that.
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "three", "four"}));
    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "three");
    EXPECT_EQ(lines[2].text, "five");
    EXPECT_TRUE(console.Contains(Engine::LogChannel::Error, "thr"));
    // "two" was logged as a warning, so the plain channel must not report it.
    EXPECT_FALSE(console.Contains(Engine::LogChannel::Plain, "two"));
}

TEST(InputTest, InjectedStateAppliesFromTheNextFrameWithEdges) {
    World world(QuietWorld());
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition({10, 20});
    // Injected input waits for the next Step, so a whole frame sees one consistent state and each
    // edge lasts exactly one frame.
    input.SetMouseButton(0, true);
    EXPECT_FALSE(input.GetMouseButton(0)) << "not before the next frame";
    world.Step(0.1f);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Engine::Vec2{10, 20}));
    // The button is still held, but the press edge belonged to the frame before.
    world.Step(0.1f);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    input.SetMouseButton(0, false);
    world.Step(0.1f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // One call gives a complete key stroke: down in the next frame and up in the one after, with
    // no separate release.
    input.PressKey(Engine::KeyCode::Back);
    world.Step(0.1f);
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Back));
    world.Step(0.1f);
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::Back));
    EXPECT_TRUE(input.GetKeyUp(Engine::KeyCode::Back));

    input.SetTouches({{1, {1, 1}, Engine::TouchPhase::Began}, {2, {5, 5}, Engine::TouchPhase::Began}});
    world.Step(0.1f);
    EXPECT_EQ(input.TouchCount(), 2u);
    // This takes effect without a Step: two touches were counted in this same frame, and now just
    // the first finger is reported.
    input.SetMultiTouchEnabled(false);
    EXPECT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(ResourcesTest, TextAndAssetsByName) {
    World world(QuietWorld());
    auto& res = world.GetResources();
    // Missing text gives an empty result and a missing asset gives a null value; neither throws.
    EXPECT_FALSE(res.LoadText("BuildInfo"));
    res.SetText("BuildInfo", R"({"BuildNumber": "123"})");
    EXPECT_EQ(res.LoadText("BuildInfo"), R"({"BuildNumber": "123"})");
    res.SetAsset("Sprite", Engine::Value(3));
    EXPECT_EQ(res.LoadAsset("Sprite"), Engine::Value(3));
    EXPECT_TRUE(res.LoadAsset("Other").IsNull());
}

TEST(MainThreadTest, JobsFromOtherThreadsRunInTheNextFrameInOrder) {
    World world(QuietWorld());
    std::vector<int> seen;
    // Atomic because a job run on the wrong thread would write it there. The seen vector needs no
    // lock: its jobs run inside Step, after the worker has been joined.
    std::atomic<bool> ranOnMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            world.PostToMainThread([&, i] {
                if (!world.IsMainThread()) ranOnMain = false;
                seen.push_back(i);
            });
    });
    // Joining puts all 100 posts in the queue before the two added below, which fixes the order
    // that the final loop checks.
    worker.join();
    EXPECT_TRUE(seen.empty());
    // A job that throws is reported as a console error and does not stop the queue: the job posted
    // after it still adds 100.
    world.PostToMainThread([] { throw std::runtime_error("job failed"); });
    world.PostToMainThread([&] { seen.push_back(100); });
    world.Step(0.1f);
    ASSERT_EQ(seen.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "job failed"));
}

TEST(ClockTest, StepDrivesScaledAndUnscaledTime) {
    World world(QuietWorld());
    auto& time = world.GetTime();
    world.Step(0.5f);
    time.SetTimeScale(2.0f);
    world.Step(0.25f);
    EXPECT_EQ(time.FrameCount(), 2);
    // Scaled time is 0.5 * 1 + 0.25 * 2 = 1.0, while unscaled time is 0.5 + 0.25 = 0.75. The scale
    // applies to steps after it is set, not to time already counted.
    EXPECT_DOUBLE_EQ(time.Time(), 1.0);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 0.75);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
    // A negative scale is clamped to zero, so time can stand still but not run backwards.
    time.SetTimeScale(-1.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    // The velocity is passed by reference and carries over between calls. Resetting it in the loop
    // would restart the motion in every frame.
    float v = 0.0f;
    float x = 0.0f;
    float previous = 0.0f;
    // 200 steps of 1/60 second are about 3.3 seconds, over ten times the smoothing time of 0.3, so
    // the value has ample time to settle. Each step must also move forward without passing 10.
    for (int i = 0; i < 200; ++i) {
        x = Engine::Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
}

}  // namespace

namespace {
TEST(AssertTest, ThrowsWhenRaisingElseLogs) {
    World world(QuietWorld());
    // The flag is static and shared by the whole test process. Each mode is therefore set
    // explicitly, and the last line goes back to logging so that later tests do not meet
    // exceptions.
    Engine::Assert::SetRaiseExceptions(false);
    Engine::Assert::IsTrue(false, "soft failure");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "soft failure"));
    Engine::Assert::SetRaiseExceptions(true);
    EXPECT_THROW(Engine::Assert::IsNotNull(nullptr, "hard failure"), Engine::AssertionException);
    EXPECT_NO_THROW(Engine::Assert::IsTrue(true));
    Engine::Assert::SetRaiseExceptions(false);
}
}  // namespace
