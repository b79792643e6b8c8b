/*
 * Formats and writes the exception lines for the logging helpers.
 */
#include "core/logging/LoggerExtensions.h"

namespace Duvevoze::Common {

void LoggerExtensions::LogException(ILogger& logger, LogLevel level, std::string_view message,
                                    const std::exception& exception) {
    // Tested first so that a disabled level costs no formatting.
    if (!logger.IsEnabled(level)) return;
    logger.Log(level, Format("{0} - {1}", message, exception.what()));
}

}  // namespace Duvevoze::Common
