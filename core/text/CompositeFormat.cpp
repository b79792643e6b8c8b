/*
 * Expands a brace template in one left-to-right pass, appending literal text and padded values to
 * a string. One position is shared with the number and blank helpers, which advance it past what
 * they consume, so each parsing step starts where the last one stopped. A bad template throws
 * midway, and the partial output is lost.
 */
#include "core/text/CompositeFormat.h"

#include <cctype>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

namespace {

[[noreturn]] void Malformed() { throw FormatException("Input string was not in a correct format."); }

// Reads an unsigned decimal number at `pos`; at least one digit is required.
std::size_t ReadNumber(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) Malformed();
    std::size_t value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
        // The limit is tested after each digit, so a long run of digits is refused before the
        // value can overflow: 1000000 passes, 1000001 does not. Indexes and widths share it.
        if (value > 1'000'000) Malformed();
        ++pos;
    }
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> values) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            Malformed();
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        ++pos;  // past '{'
        SkipBlanks(format, pos);
        const std::size_t index = ReadNumber(format, pos);
        SkipBlanks(format, pos);
        long width = 0;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipBlanks(format, pos);
            bool left = false;
            if (pos < format.size() && format[pos] == '-') {
                left = true;
                ++pos;
            }
            width = static_cast<long>(ReadNumber(format, pos));
            if (left) width = -width;
            SkipBlanks(format, pos);
        }
        // Stops at the first closing brace, so a doubled brace is no escape here: {0:N2} drops N2,
        // while {0:x}} leaves a lone brace that is then malformed.
        if (pos < format.size() && format[pos] == ':') {
            while (pos < format.size() && format[pos] != '}') ++pos;
        }
        if (pos >= format.size() || format[pos] != '}') Malformed();
        ++pos;  // past '}'
        if (index >= values.size()) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        const std::string& value = values[index];
        const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        // With the value abc, {0,5} puts two blanks before it and {0,-5} two after. The size test
        // also keeps the unsigned subtraction from wrapping when the value is longer than the
        // width.
        if (width > 0 && value.size() < pad) out.append(pad - value.size(), ' ');
        out += value;
        if (width < 0 && value.size() < pad) out.append(pad - value.size(), ' ');
    }
    return out;
}

}  // namespace Duvevoze::Common
