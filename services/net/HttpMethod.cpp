#include "services/net/HttpMethod.h"

namespace Duvevoze::Common {

std::string_view HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "Get";
        case HttpMethod::Head: return "Head";
        case HttpMethod::Post: return "Post";
        case HttpMethod::Put: return "Put";
        case HttpMethod::Delete: return "Delete";
        case HttpMethod::Patch: return "Patch";
    }
    return "Get";
}

bool IsDeclaredHttpMethod(int value) { return value >= 0 && value <= 5; }

}  // namespace Duvevoze::Common
