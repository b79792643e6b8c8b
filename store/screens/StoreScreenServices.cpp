#include "store/screens/StoreScreenServices.h"

namespace Zidavo::Client::StoreScreens {

std::string Fill(std::string_view text, std::initializer_list<std::string> values) {
    // One pass over the text: a value is never searched again, so neither a
    // value holding "{1}" nor "{10}" (with fewer values) is taken for "{1}".
    // "{0}" and formatted forms such as "{0:n0}" (the value is already
    // formatted); a marker without a value, or not closed, stays as it is.
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        filled.append(text.substr(at, open - at));
        if (open == std::string_view::npos) break;
        std::size_t end = open + 1;
        std::size_t index = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && index < values.size())
            index = index * 10 + static_cast<std::size_t>(text[end++] - '0');
        const std::size_t close = text.find('}', end);
        const bool marker = end > open + 1 && close != std::string_view::npos && index < values.size() &&
                            (text[end] == '}' || text[end] == ':' || text[end] == ',');
        if (!marker) {
            filled += '{';
            at = open + 1;
            continue;
        }
        filled += *(values.begin() + index);
        at = close + 1;
    }
    return filled;
}

}  // namespace Zidavo::Client::StoreScreens
