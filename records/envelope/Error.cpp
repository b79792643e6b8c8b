/*
 * Renders an error as text; without a message, code 5 gives "5: ".
 */
#include "records/envelope/Error.h"

namespace Duvevoze::Common {

std::string Error::ToString() const {
    std::string text = std::to_string(ErrorCode) + ": " + Message.value_or("");
    if (StackTrace) text += "\n" + *StackTrace;
    return text;
}

}  // namespace Duvevoze::Common
