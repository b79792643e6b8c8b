#include "accounts/screens/AccountInputRules.h"

#include <algorithm>

#include "core/text/Utf8.h"

namespace Zidavo::Client {

namespace {

// White space as the platform's text classes it: the ASCII controls and
// space, and the Unicode spaces and separators (a no-break space typed on
// a phone's keyboard is white space too).
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The length in bytes of the white space that starts `text` at `at`, 0 for none.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
    char32_t c = 0;
    const std::size_t length = Utf8::Sequence(text, at, c);
    return length != 0 && IsWhiteSpace(c) ? length : 0;
}

// Characters, not bytes: a UTF-8 sequence counts once.
int CharacterCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

bool AccountInputRules::IsValidPassword(std::string_view password) {
    const int length = CharacterCount(password);
    if (password.empty() || length < MinPasswordLength || length > MaxPasswordLength) return false;
    for (std::size_t at = 0; at < password.size(); ++at)
        if (SpaceAt(password, at) != 0) return false;
    return true;
}

std::string AccountInputRules::TrimmedUsername(std::string_view name) {
    while (!name.empty()) {
        const std::size_t length = SpaceAt(name, 0);
        if (length == 0) break;
        name.remove_prefix(length);
    }
    // From the end: the last sequence is found by skipping continuation bytes.
    while (!name.empty()) {
        std::size_t start = name.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80 && name.size() - start < 4) --start;
        const std::size_t length = SpaceAt(name, start);
        if (length == 0 || start + length != name.size()) break;
        name.remove_suffix(length);
    }
    return std::string(name);
}

bool AccountInputRules::IsValidUsername(std::string_view name) {
    const int length = CharacterCount(TrimmedUsername(name));
    return length >= MinUsernameLength && length <= MaxUsernameLength;
}

}  // namespace Zidavo::Client
