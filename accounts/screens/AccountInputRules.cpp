#include "accounts/screens/AccountInputRules.h"

#include <algorithm>
#include <cctype>

namespace Zidavo::Client {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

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
    return std::none_of(password.begin(), password.end(), IsSpace);
}

std::string AccountInputRules::TrimmedUsername(std::string_view name) {
    while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    return std::string(name);
}

bool AccountInputRules::IsValidUsername(std::string_view name) {
    const int length = CharacterCount(TrimmedUsername(name));
    return length >= MinUsernameLength && length <= MaxUsernameLength;
}

}  // namespace Zidavo::Client
