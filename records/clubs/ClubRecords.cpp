/*
 * Hashes a club chat message for use alongside its equality.
 */
#include "records/clubs/ClubRecords.h"

#include <functional>

namespace Duvevoze::Common::Modules::ClubChat {

size_t ClubChatDto::GetHashCode() const {
    const size_t a = std::hash<int64_t>{}(TimeStamp.Ticks());
    const size_t b = std::hash<int32_t>{}(PlayerId);
    // Message stays out, since equal messages may differ in text.
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

}  // namespace Duvevoze::Common::Modules::ClubChat
