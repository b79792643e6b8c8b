#pragma once

#include <string_view>

// The HTTP verb of a request is the shared record enumeration (its numbers
// travel inside batch bodies, so they must not change).
#include "records/platform/DeviceEnums.h"

namespace Duvevoze::Common {

// The value's own name ("Get", "Post", ...): the verb handed to the transport.
std::string_view HttpMethodName(HttpMethod method);

// Whether a number read from the wire is one of the six declared values.
bool IsDeclaredHttpMethod(int value);

}  // namespace Duvevoze::Common
