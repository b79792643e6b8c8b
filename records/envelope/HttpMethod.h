#pragma once
// The HTTP method of a request. The numbers travel inside batch bodies, so
// they must not change.

#include <cstdint>
#include <string_view>

#include "records/model/Model.h"

namespace Duvevoze::Common {

DICE_ENUM(HttpMethod, int32_t, (Get, 0), (Head, 1), (Post, 2), (Put, 3), (Delete, 4), (Patch, 5))

// The value's own name ("Get", "Post", ...): the verb handed to the transport.
std::string_view HttpMethodName(HttpMethod method);

}  // namespace Duvevoze::Common
