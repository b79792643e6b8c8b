#pragma once
// The rules of what a player may type for an account, shared by the login
// and the settings screens so that a password or name accepted by one is
// accepted by the other:
//
//   AccountInputRules::IsValidPassword("hunter22")     // 6 to 16, no white space
//   AccountInputRules::TrimmedUsername("  ace  ")       // "ace"
//   AccountInputRules::IsValidUsername("ace")           // false: 4 to 20 after trimming
#include <string>
#include <string_view>

namespace Zidavo::Client {

struct AccountInputRules {
    static constexpr int MinPasswordLength = 6;
    static constexpr int MaxPasswordLength = 16;
    static constexpr int MinUsernameLength = 4;
    static constexpr int MaxUsernameLength = 20;

    // Not empty, 6 to 16 characters, none of them white space.
    static bool IsValidPassword(std::string_view password);
    // Leading and trailing white space removed.
    static std::string TrimmedUsername(std::string_view name);
    // 4 to 20 characters once trimmed.
    static bool IsValidUsername(std::string_view name);
};

}  // namespace Zidavo::Client
