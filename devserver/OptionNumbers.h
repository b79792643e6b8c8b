#pragma once
// The numbers the dev server's options and console words take: plain
// digits, none for any other text, so that a mistyped option stops the
// server with its usage line instead of running with a guess.
#include <optional>
#include <string_view>
#include <utility>

namespace Dice::Testing {

// A whole number from `least` to `most` (a sign only where `least` is below
// zero); none for an empty text, other characters or a number out of range.
std::optional<int> WholeNumberIn(std::string_view text, int least, int most);

// Two such numbers written "A,B".
std::optional<std::pair<int, int>> WholeNumberPairIn(std::string_view text, int least, int most);

}  // namespace Dice::Testing
