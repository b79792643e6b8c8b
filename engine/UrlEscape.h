#pragma once
// The engine's URL escape of a text, byte by byte over its UTF-8: a blank
// becomes "+"; control bytes, bytes above 0x7E and the characters
// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` become "%" and two
// lower-case hexadecimal digits; every other byte stays.
//
//   Engine::EscapeURL("a b:c") == "a+b%3ac"
#include <string>
#include <string_view>

namespace Engine {

std::string EscapeURL(std::string_view text);

}  // namespace Engine
