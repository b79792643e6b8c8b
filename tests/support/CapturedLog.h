#pragma once
// The log lines of every logger for the lifetime of a fixture, and whether
// one holds a text:
//
//   auto log = std::make_shared<DiceTests::CapturedLog>();
//   log->self = log;
//   LogManager::Instance().SetFactory(log);   // restore the old factory after
//   EXPECT_TRUE(log->Has("Failed to get events"));
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/LogManager.h"

namespace DiceTests {

class CapturedLog final : public Duvevoze::Common::ILoggerFactory, public Duvevoze::Common::ILogger {
public:
    std::shared_ptr<Duvevoze::Common::ILogger> GetLogger(std::string_view) override { return {self, this}; }
    bool IsEnabled(Duvevoze::Common::LogLevel) const override { return true; }
    void Log(Duvevoze::Common::LogLevel, std::string_view message) override {
        std::lock_guard lock(_lock);
        Lines.emplace_back(message);
    }
    // Some line holds the text.
    bool Has(std::string_view part) {
        std::lock_guard lock(_lock);
        return std::any_of(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Keeps the factory alive for the loggers it hands out; reset at the end.
    std::shared_ptr<void> self;
    std::vector<std::string> Lines;

private:
    std::mutex _lock;
};

}  // namespace DiceTests
