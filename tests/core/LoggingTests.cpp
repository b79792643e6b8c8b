/*
 * Tests the path from the logging helpers through LogManager to the engine's console. The fixture
 * installs the engine's logger factory and builds a world; whatever the helpers write is then read
 * back from that world's console. A table runs each kind of helper at chosen levels, and further
 * tests cover the shared logger, calls from several threads and the state without a factory.
 * Factory and level are global, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"

using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::LogManager;
using Engine::LogChannel;

namespace {

// Every test logs through the engine logger into a fresh world's console.
class EngineLogging : public ::testing::Test {
protected:
    // The world is a member and exists before SetUp runs. Its console is cleared last, so lines
    // written during construction do not count as test output.
    void SetUp() override {
        _previousFactory = LogManager::Instance().Factory();
        _previousLevel = LogManager::Instance().LogLevel();
        LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
        _world.GetConsole().Clear();
    }
    // Without this, later tests in the same process would log through the engine's factory at
    // whatever level the last test chose.
    void TearDown() override {
        LogManager::Instance().SetFactory(_previousFactory);
        LogManager::Instance().SetLogLevel(_previousLevel);
    }
    std::vector<Engine::ConsoleLine> Lines() { return _world.GetConsole().Lines(); }

    Engine::World _world{DiceTests::QuietWorld()};

private:
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> _previousFactory;
    LogLevel _previousLevel{};
};

// One row of the table: the configured level, the helper to call and what must reach the console.
// Channel and Text are compared only when Written is true.
struct LevelCase {
    const char* Name;
    LogLevel Configured;
    // The rows pass generic lambdas; this signature fixes their parameter to the ILogger
    // interface, so rows with different helpers fit in one vector.
    std::function<void(Duvevoze::Common::ILogger&)> Call;
    bool Written;
    LogChannel Channel;
    const char* Text;
};

// Whether the level is tested depends on the helper, not on the severity. A plain Debug message is
// written even at Warn, while a format Info at Warn is dropped. The exception helpers join message
// and reason, so "Save" and "disk full" become "Save - disk full".
TEST_F(EngineLogging, TheLevelTable) {
    const std::runtime_error failure("disk full");
    const std::vector<LevelCase> cases = {
        // Plain-message helpers never test the level.
        {"plain Debug at Info", LogLevel::Info, [](auto& l) { LoggerExtensions::Debug(l, "d"); }, true, LogChannel::Plain, "d"},
        {"plain Debug at Warn", LogLevel::Warn, [](auto& l) { LoggerExtensions::Debug(l, "d"); }, true, LogChannel::Plain, "d"},
        {"plain Trace at Fatal", LogLevel::Fatal, [](auto& l) { LoggerExtensions::Trace(l, "t"); }, true, LogChannel::Plain, "t"},
        {"plain Warn at Fatal", LogLevel::Fatal, [](auto& l) { LoggerExtensions::Warn(l, "w"); }, true, LogChannel::Warning, "w"},
        {"plain Error at Fatal", LogLevel::Fatal, [](auto& l) { LoggerExtensions::Error(l, "e"); }, true, LogChannel::Error, "e"},
        // Format helpers write only at or above the configured level.
        {"format Info at Info", LogLevel::Info, [](auto& l) { LoggerExtensions::Info(l, "{0} games", 3); }, true, LogChannel::Plain, "3 games"},
        {"format Info at Warn", LogLevel::Warn, [](auto& l) { LoggerExtensions::Info(l, "{0} games", 3); }, false, LogChannel::Plain, ""},
        {"format Trace at Debug", LogLevel::Debug, [](auto& l) { LoggerExtensions::Trace(l, "x{0}", 1); }, false, LogChannel::Plain, ""},
        {"format Trace at Trace", LogLevel::Trace, [](auto& l) { LoggerExtensions::Trace(l, "x{0}", 1); }, true, LogChannel::Plain, "x1"},
        {"format Warn at Warn", LogLevel::Warn, [](auto& l) { LoggerExtensions::Warn(l, "{0}!", "low"); }, true, LogChannel::Warning, "low!"},
        {"format Warn at Error", LogLevel::Error, [](auto& l) { LoggerExtensions::Warn(l, "{0}!", "low"); }, false, LogChannel::Warning, ""},
        // Exception helpers: "{0} - {1}", level tested.
        {"Error+exception at Error", LogLevel::Error, [&](auto& l) { LoggerExtensions::Error(l, "Save", failure); }, true, LogChannel::Error, "Save - disk full"},
        {"ErrorException at Error", LogLevel::Error, [&](auto& l) { LoggerExtensions::ErrorException(l, "Save", failure); }, true, LogChannel::Error, "Save - disk full"},
        {"ErrorException at Fatal", LogLevel::Fatal, [&](auto& l) { LoggerExtensions::ErrorException(l, "Save", failure); }, false, LogChannel::Error, ""},
        {"LogException Warn at Info", LogLevel::Info, [&](auto& l) { LoggerExtensions::LogException(l, LogLevel::Warn, "Retry", failure); }, true, LogChannel::Warning, "Retry - disk full"},
        {"LogException Fatal", LogLevel::Fatal, [&](auto& l) { LoggerExtensions::LogException(l, LogLevel::Fatal, "Crash", failure); }, true, LogChannel::Error, "Attempt to log a new logging level that hasn't been implemented yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts with an empty console, since the checks below expect either no line or
        // exactly one.
        _world.GetConsole().Clear();
        LogManager::Instance().SetLogLevel(c.Configured);
        auto logger = LogManager::GetLogger("Test");
        c.Call(*logger);
        const auto lines = Lines();
        if (!c.Written) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Must be an ASSERT: with an empty list, reading lines[0] would be out of range.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].channel, c.Channel);
        EXPECT_EQ(lines[0].text, c.Text) << "no context or level is added";
    }
}

// The context name does not select a logger: A and B give the same pointer. The level is looked up
// when IsEnabled is called, and the configured level itself counts as enabled, so Warn passes at
// Warn and Info does not.
TEST_F(EngineLogging, EveryContextSharesOneEngineLogger) {
    EXPECT_EQ(LogManager::GetLogger("A"), LogManager::GetLogger("B"));
    LogManager::Instance().SetLogLevel(LogLevel::Warn);
    EXPECT_FALSE(LogManager::GetLogger("A")->IsEnabled(LogLevel::Info));
    EXPECT_TRUE(LogManager::GetLogger("A")->IsEnabled(LogLevel::Warn));
}

TEST_F(EngineLogging, LoggersMayBeCalledFromOtherThreads) {
    // Format helpers test the level, so a higher one left in place could drop the Info lines and
    // spoil the count.
    LogManager::Instance().SetLogLevel(LogLevel::Trace);
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            auto logger = LogManager::GetLogger("Worker");
            for (int i = 0; i < kLines; ++i) LoggerExtensions::Info(*logger, "worker {0} line {1}", t, i);
        });
    }
    // All threads must have finished before counting. 4 threads with 200 lines each make 800; a
    // lost or doubled line changes the sum.
    for (auto& t : threads) t.join();
    EXPECT_EQ(_world.GetConsole().Count(LogChannel::Plain), static_cast<std::size_t>(kThreads * kLines));
}

// Runs without the fixture, so it saves and restores the factory itself.
TEST(LogManager, WithoutAFactoryLoggersAreTheSilentNullLogger) {
    auto previous = LogManager::Instance().Factory();
    LogManager::Instance().SetFactory(nullptr);
    auto logger = LogManager::GetLogger("Early");
    EXPECT_EQ(logger, LogManager::NullLoggerInstance());
    // Fatal is the highest level in use, so a logger that refuses it has nothing left to write.
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Fatal));
    LogManager::Instance().SetFactory(previous);
}

TEST(LogManager, LevelNamesRoundTrip) {
    // Covers the numeric values 0 to 5. A name that could not be parsed gives an empty optional,
    // which never equals a level, so the comparison also catches that.
    for (int i = 0; i <= 5; ++i) {
        const auto level = static_cast<LogLevel>(i);
        EXPECT_EQ(Duvevoze::Common::ParseLogLevel(Duvevoze::Common::ToString(level)), level);
    }
    // The lower-case spelling matches no level name; the answer is an empty optional, not an
    // exception or a default level.
    EXPECT_EQ(Duvevoze::Common::ParseLogLevel("debug"), std::nullopt);
}

}  // namespace
