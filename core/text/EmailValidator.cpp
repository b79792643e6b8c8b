#include "core/text/EmailValidator.h"

#include <regex>
#include <string>

bool EmailValidator::IsEmailValid(std::string_view email) {
    // The matcher recurses per character; bounding the length keeps a hostile
    // text from exhausting the stack. No valid address is longer.
    constexpr std::size_t kMaxAddressLength = 254;
    if (email.size() > kMaxAddressLength) return false;
    static const std::regex pattern(
        R"(^[\w!#$%&'*+\-/=?\^_`{|}~]+(\.[\w!#$%&'*+\-/=?\^_`{|}~]+)*@((([\-\w]+\.)+[a-zA-Z]{2,4})|(([0-9]{1,3}\.){3}[0-9]{1,3}))$)",
        std::regex::ECMAScript | std::regex::optimize);
    return std::regex_match(email.begin(), email.end(), pattern);
}
