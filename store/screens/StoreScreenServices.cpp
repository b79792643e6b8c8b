#include "store/screens/StoreScreenServices.h"

namespace Zidavo::Client::StoreScreens {

std::string Fill(std::string text, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        // "{0}" and formatted forms such as "{0:n0}" (the value is already formatted).
        const std::string open = "{" + std::to_string(index++);
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + value.size())) {
            const std::size_t close = text.find('}', at);
            if (close == std::string::npos) break;
            text.replace(at, close - at + 1, value);
        }
    }
    return text;
}

}  // namespace Zidavo::Client::StoreScreens
