#pragma once
// How the text bindings turn a value into text:
//   FormatValue  - null is "", an empty format the value's text form; a format
//                  holding "{", "}" and "0" is a composite format with the
//                  value as argument 0 ("Score: {0}", "{0:N0} pts"), any other
//                  format is the specifier of "{0:<format>}" ("N0" -> 1,234,567).
//   CutAtTerminator - "\n" and "\t" written as backslash sequences become a
//                  line break and a tab; the text ends before the first one.
//   Truncate     - longer than `length`: the first (length - suffix length)
//                  characters and the suffix, exactly `length` in all.
// Numbers follow the English culture: ',' groups thousands, '.' decimals.
// Specifiers: N (grouped, default 2 decimals), F (fixed, default 2), D
// (integers, zero-padded to the precision), P (percent, default 2), X / x
// (hexadecimal), G (the plain text form); any other specifier leaves the
// value's text form. A malformed composite format throws std::runtime_error.
#include <string>

#include "engine/Value.h"

namespace KivoGUI::TextFormat {

std::string FormatValue(const Engine::Value& value, const std::string& format);
std::string FormatComposite(const std::string& format, const Engine::Value& arg0);
std::string FormatSpecifier(const Engine::Value& value, const std::string& spec);
std::string CutAtTerminator(std::string text, const std::string& terminator);
std::string Truncate(std::string text, int length, const std::string& suffix);
// All three steps.
std::string Apply(const Engine::Value& value, const std::string& format, const std::string& terminator,
                  int truncateLength, const std::string& truncateSuffix);

}  // namespace KivoGUI::TextFormat
