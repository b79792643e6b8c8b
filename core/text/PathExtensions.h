#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct PathExtensions {
    static constexpr std::string_view DirectorySeparator = "/";

    // The parts joined by the directory separator, untrimmed and unnormalised
    // ("a", "b", "c" -> "a/b/c"); no parts give the empty text.
    static std::string Combine(std::initializer_list<std::string_view> parts);

    // Outside text as a part of one file name: letters, digits, '-' and '_'
    // stay, every other byte becomes '%' and two upper-case hexadecimal digits
    // ("../x" -> "%2E%2E%2Fx"). Two different texts never give the same part,
    // and no result holds a separator or is a dot entry.
    static std::string EscapeFileNamePart(std::string_view text);
};
