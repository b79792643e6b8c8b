#include "records/events/ContentRecords.h"

namespace Duvevoze::Common {

bool ContentItem::IsSafeFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Separators of either platform, a drive mark, and control characters
        // (NUL among them) would let the name reach outside its folder.
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

}  // namespace Duvevoze::Common
