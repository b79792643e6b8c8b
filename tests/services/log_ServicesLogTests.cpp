// The services library's log lines follow the application's logger factory
// as it is now, not the one in place at the first line: the start-up replaces
// the factory, and a test's capture goes away with its test.
#include <gtest/gtest.h>

#include <optional>

#include "services/ServicesLog.h"
#include "tests/core/LogCapture.h"

namespace {

using Duvevoze::Client::Services::LogLevel;
using Duvevoze::Client::Services::ServicesLog;

TEST(ServicesLogTest, LinesGoToTheFactoryInstalledNowNotTheFirstOne) {
    ServicesLog::SetSink({});
    std::optional<CoreTests::LogCapture> first;
    first.emplace();
    ServicesLog::SetLevel(LogLevel::Info);
    ServicesLog::Warn("to the first");
    EXPECT_EQ(first->CountContaining("to the first"), 1);
    first.reset();  // its loggers are gone with it

    CoreTests::LogCapture second;
    ServicesLog::SetLevel(LogLevel::Info);
    ServicesLog::Warn("to the second");
    EXPECT_EQ(second.CountContaining("to the second"), 1);
}

}  // namespace
