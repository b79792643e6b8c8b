#pragma once
// The log lines of every logger for the lifetime of a fixture:
//
//   auto log = std::make_shared<StoreTests::CapturedLog>();
//   log->self = log;
//   LogManager::Instance().SetFactory(log);   // restore the old factory after
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/LogManager.h"

namespace StoreTests {

class CapturedLog final : public Duvevoze::Common::ILoggerFactory, public Duvevoze::Common::ILogger {
public:
    std::shared_ptr<Duvevoze::Common::ILogger> GetLogger(std::string_view) override { return {self, this}; }
    bool IsEnabled(Duvevoze::Common::LogLevel) const override { return true; }
    void Log(Duvevoze::Common::LogLevel, std::string_view message) override {
        std::lock_guard lock(_lock);
        Lines.emplace_back(message);
    }
    std::shared_ptr<void> self;
    std::vector<std::string> Lines;

private:
    std::mutex _lock;
};

}  // namespace StoreTests
