/*
 * Renders a user as id and shown name, empty when both names are absent.
 */
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {

std::string UserDto::ToString() const {
    const Text& shown = GetDisplayName();
    return "id=" + std::to_string(Id) + ", name=" + (shown ? *shown : std::string());
}

}  // namespace Duvevoze::Common
