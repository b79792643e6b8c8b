#pragma once

#include <memory>
#include <string_view>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"

namespace Zidavo::Client {

// The logger of the gameplay code. Taken from LogManager on every use rather
// than kept, so that lines logged before start-up installs the factory do not
// pin the silent logger for the rest of the process.
class GameplayLogger {
public:
    void Warn(std::string_view message) const { Duvevoze::Common::LoggerExtensions::Warn(*Logger(), message); }
    void Debug(std::string_view message) const { Duvevoze::Common::LoggerExtensions::Debug(*Logger(), message); }
    void Error(std::string_view message) const { Duvevoze::Common::LoggerExtensions::Error(*Logger(), message); }
    template <class... A>
    void Info(std::string_view format, const A&... args) const
    {
        Duvevoze::Common::LoggerExtensions::Info(*Logger(), format, args...);
    }

private:
    static std::shared_ptr<Duvevoze::Common::ILogger> Logger() { return Duvevoze::Common::LogManager::GetLogger("Gameplay"); }
};

inline GameplayLogger GameplayLog() { return {}; }

}  // namespace Zidavo::Client
