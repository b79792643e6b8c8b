/*
 * Reads bounded decimal numbers from option text, accepting one only when the whole text was
 * consumed; the pair form splits at the first comma and puts both halves through the single form,
 * so "1,2,3" reads as none.
 */
#include "devserver/OptionNumbers.h"

#include <charconv>

namespace Dice::Testing {

std::optional<int> WholeNumberIn(std::string_view text, int least, int most) {
    // from_chars would read "-0" as 0, so with `least` at 0 or above the minus sign itself is
    // refused.
    if (text.empty() || (text.front() == '-' && least >= 0) || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> WholeNumberPairIn(std::string_view text, int least, int most) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto first = WholeNumberIn(text.substr(0, comma), least, most);
    const auto second = WholeNumberIn(text.substr(comma + 1), least, most);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

}  // namespace Dice::Testing
