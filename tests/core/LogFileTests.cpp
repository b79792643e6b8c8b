// The executable's log file: each line with its time and channel, the
// channels below the threshold left out, owner-only, appended across runs,
// moved aside once it has grown past its bound, and a refusal that says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "core/logging/EngineConsoleSink.h"
#include "core/logging/LogFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogChannel;
using Zidavo::Client::LogFile;

// Gives each test an empty folder of its own under the system's temporary directory.
class LogFileTest : public ::testing::Test {
protected:
    // The process id and the test name are part of the folder's name, so test processes running
    // side by side do not touch each other's files.
    void SetUp() override {
        _folder = fs::temp_directory_path() /
                  ("dice-logfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override {
        // The process log is global, so it is detached first; otherwise later lines would still go
        // to a file of the deleted folder.
        LogFile::SetProcessLog(nullptr);
        fs::remove_all(_folder);
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path _folder;
};

TEST_F(LogFileTest, WritesEachLineWithItsTimeAndChannelAboveTheThreshold) {
    const fs::path path = _folder / "dice-client.log";
    {
        auto opened = LogFile::Open(path, LogChannel::Plain);
        ASSERT_TRUE(opened.file) << opened.error;
        opened.file->Write(LogChannel::Plain, "Wake-up step 1 ran");
        opened.file->Write(LogChannel::Warning, "a warning");
        opened.file->Write(LogChannel::Error, "an error");
    }
    // Plain lines carry no channel tag, the other two do. The line breaks inside the raw string
    // belong to the pattern, and regex_match must cover the whole file, so a missing or additional
    // line fails the test.
    const std::regex lines(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} Wake-up step 1 ran
\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[warning\] a warning
\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[error\] an error
)");
    EXPECT_TRUE(std::regex_match(Read(path), lines)) << Read(path);
    // Read and write for the owner and nothing for group or others, which is mode 0600.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A second run appends; warnings and up only.
    {
        // Opening the same path again must keep its content. The threshold is now Warning, so the
        // plain line is dropped while the warning lands behind the lines of the first run.
        auto opened = LogFile::Open(path, LogChannel::Warning);
        ASSERT_TRUE(opened.file);
        opened.file->Write(LogChannel::Plain, "left out");
        opened.file->Write(LogChannel::Warning, "second run");
    }
    EXPECT_EQ(Read(path).find("left out"), std::string::npos);
    EXPECT_NE(Read(path).find("[warning] second run\n"), std::string::npos);
    EXPECT_NE(Read(path).find("an error\n"), std::string::npos) << "the first run's lines stay";
}

TEST_F(LogFileTest, AFileGrownPastItsBoundIsMovedAside) {
    const fs::path path = _folder / "dice-client.log";
    {
        std::ofstream big(path, std::ios::binary);
        big << "old line\n";
    }
    // Stretches the short file to one byte past the bound without writing all that data; the added
    // part reads as zeros.
    fs::resize_file(path, LogFile::RotateAtBytes + 1);
    auto opened = LogFile::Open(path, LogChannel::Plain);
    ASSERT_TRUE(opened.file);
    opened.file->Write(LogChannel::Plain, "fresh");
    // The unchanged size shows that the old file was moved as a whole, not cut down.
    EXPECT_EQ(fs::file_size(_folder / "dice-client.log.old"), LogFile::RotateAtBytes + 1);
    // Read while the log is still open, so Write must hand each line to the file at once and not
    // wait for closing.
    EXPECT_NE(Read(path).find("fresh"), std::string::npos);
    // The new file holds just the one line, about 30 bytes: 23 for the time, a space, the text and
    // the line break.
    EXPECT_LT(fs::file_size(path), 100u);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    // The folder "missing" does not exist and Open does not create it. The failure comes back as
    // an empty file and an error text with the path and the system's reason, not as an exception.
    const auto opened = LogFile::Open(_folder / "missing" / "x.log", LogChannel::Plain);
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.error, "cannot write the log file " + (_folder / "missing" / "x.log").string() +
                                ": No such file or directory");
}

// Lines written while no world exists go to the process's log, not stderr.
TEST_F(LogFileTest, LinesBeforeAnyWorldGoToTheProcessLog) {
    const fs::path path = _folder / "early.log";
    auto opened = LogFile::Open(path, LogChannel::Plain);
    ASSERT_TRUE(opened.file);
    // From here on the sink has a target even without a world. No test in this file creates one,
    // so the warning below takes this way.
    LogFile::SetProcessLog(opened.file);
    ::testing::internal::CaptureStderr();
    Zidavo::Client::EngineConsoleSink::LogWarning("before the world");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(Read(path).find("[warning] before the world\n"), std::string::npos) << Read(path);
}

}  // namespace
