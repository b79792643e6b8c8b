#include "core/text/EmailValidator.h"

#include <locale.h>
#include <wctype.h>

#include <regex>
#include <string>

#include "core/text/Utf8.h"

namespace {

// The address with every non-ASCII word character (a letter or digit of any
// script) written as "_", so that the pattern's \w, which std::regex reads as
// ASCII only, takes them as the pattern means, while its ASCII classes (the
// top-level label's letters, the numbers) still refuse them; other non-ASCII
// characters stay as they are and fail the match.
std::string EmailWordCharactersAsAscii(std::string_view email) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    std::string mapped;
    mapped.reserve(email.size());
    std::size_t at = 0;
    while (at < email.size()) {
        const std::size_t start = at;
        const char32_t c = Utf8::Decode(email, at);
        if (c < 0x80) {
            mapped += static_cast<char>(c);
        } else if (unicode != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(c), unicode)) {
            mapped += '_';
        } else {
            mapped.append(email.substr(start, at - start));
        }
    }
    return mapped;
}

}  // namespace

bool EmailValidator::IsEmailValid(std::string_view email) {
    // The matcher recurses per character; bounding the length keeps a hostile
    // text from exhausting the stack. No valid address is longer.
    constexpr std::size_t kMaxAddressLength = 254;
    if (email.size() > kMaxAddressLength) return false;
    static const std::regex pattern(
        R"(^[\w!#$%&'*+\-/=?\^_`{|}~]+(\.[\w!#$%&'*+\-/=?\^_`{|}~]+)*@((([\-\w]+\.)+[a-zA-Z]{2,4})|(([0-9]{1,3}\.){3}[0-9]{1,3}))$)",
        std::regex::ECMAScript | std::regex::optimize);
    const std::string mapped = EmailWordCharactersAsAscii(email);
    return std::regex_match(mapped.begin(), mapped.end(), pattern);
}
