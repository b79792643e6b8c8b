#pragma once

#include <string_view>

namespace Duvevoze::Common {

// The HTTP verb of a request. The numbers travel inside batch bodies, so they
// must not change.
enum class HttpMethod : int { Get = 0, Head = 1, Post = 2, Put = 3, Delete = 4, Patch = 5 };

// The value's own name ("Get", "Post", ...): the verb handed to the transport.
std::string_view HttpMethodName(HttpMethod method);

// Whether a number read from the wire is one of the six declared values.
bool IsDeclaredHttpMethod(int value);

}  // namespace Duvevoze::Common
