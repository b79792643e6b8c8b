#pragma once

#include <string_view>

struct EmailValidator {
    // Whether the whole text is an address: a local part of word characters and
    // the listed punctuation in dot-separated groups, "@", then domain labels
    // ending in a top-level label of 2 to 4 ASCII letters, or four dotted 1-to-3
    // digit numbers. Texts longer than an address can be (254 characters) are
    // rejected before matching.
    static bool IsEmailValid(std::string_view email);
};
