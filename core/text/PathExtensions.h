#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct PathExtensions {
    static constexpr std::string_view DirectorySeparator = "/";

    // The parts joined by the directory separator, untrimmed and unnormalised
    // ("a", "b", "c" -> "a/b/c"); no parts give the empty text.
    static std::string Combine(std::initializer_list<std::string_view> parts);
};
