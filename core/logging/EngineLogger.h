#pragma once
// The logger the start-up installs: every context shares one EngineLogger,
// which writes to the engine console (EngineConsoleSink) without adding the
// context or the level to the text:
//   Error -> error channel; Warn -> warning channel; Trace, Debug, Info ->
//   plain channel; Fatal -> the error channel with the fixed text
//   "Attempt to log a new logging level that hasn't been implemented yet".
// It does not test the level in Log: plain-message helpers always write.
//
//   LogManager::Instance().SetFactory(std::make_shared<EngineLoggerFactory>());

#include <memory>

#include "core/logging/ILogger.h"

namespace Zidavo::Client {

class EngineLogger final : public Duvevoze::Common::ILogger {
public:
    static constexpr std::string_view UnknownLevelText =
        "Attempt to log a new logging level that hasn't been implemented yet";

    // At or above LogManager::Instance().LogLevel().
    bool IsEnabled(Duvevoze::Common::LogLevel level) const override;
    void Log(Duvevoze::Common::LogLevel level, std::string_view message) override;
};

class EngineLoggerFactory final : public Duvevoze::Common::ILoggerFactory {
public:
    // The one class-wide EngineLogger, whatever the name.
    std::shared_ptr<Duvevoze::Common::ILogger> GetLogger(std::string_view name) override;
};

}  // namespace Zidavo::Client
