#pragma once
// The app's themes. Only the current theme is known so far: the lobby's
// theme screens and colour databases join here when they land.
#include <cstdint>

namespace Zidavo::Client {

enum class Theme : int32_t { Varo = 0, Vuzezuv = 1, Orvik = 2, Swapped = 3 };

// The themes' names, by value.
inline constexpr const char* ThemeNames[] = {"Varo", "Vuzezuv", "Orvik", "Swapped"};

class ThemesDatabase {
public:
    // The theme the app shows: always Vuzezuv.
    static Theme CurrentTheme() { return Theme::Vuzezuv; }
};

}  // namespace Zidavo::Client
