/*
 * Turns a request method into the text name used for the verb, through a switch with one case per
 * named value.
 */
#include "records/envelope/HttpMethod.h"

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
    // Reached only by a number outside 0 to 5, such as 9.
    return "Get";
}

}  // namespace Duvevoze::Common
