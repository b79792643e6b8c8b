#pragma once
// Colours written as in HTML: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"
// (hexadecimal digits of either case; a short form doubles each digit, a form
// without alpha is opaque). Colour names and any other text are refused.
//
//   Engine::Color c;
//   Engine::TryParseHtmlColor("#80FF0000", c);   // r 0x80, g 1, b 0, a 0
#include <string_view>

#include "engine/Math.h"

namespace Engine {

// Sets `color` from the text and returns true; a text of no accepted form
// sets all four channels to 0 and returns false.
bool TryParseHtmlColor(std::string_view text, Color& color);

}  // namespace Engine
