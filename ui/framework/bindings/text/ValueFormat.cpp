/*
 * Builds display text in three steps that Apply chains: format, cut, shorten. FormatValue sends a
 * non-null value with a non-empty format through FormatComposite, which walks the format string
 * and hands the specifier of a placeholder to FormatSpecifier. An unknown specifier or a value
 * that is not a number falls back to the value's text form, while broken braces, or D and X on a
 * number that is not an integer, throw std::runtime_error. The functions share no state.
 */
#include "ui/framework/bindings/text/ValueFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace KivoGUI::TextFormat {

namespace {

// Expects bare digits without a sign or a decimal point, since every character counts towards the
// groups of three.
std::string Grouped(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const int left = n - i - 1;
        // For "1234567" a comma follows the 1 (6 digits left) and the 4 (3 left), giving
        // "1,234,567"; left > 0 prevents a trailing comma.
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Fixed-point text of |v| with `decimals` places, optionally grouped.
std::string Fixed(double v, int decimals, bool group) {
    char buf[512];
    // Formats the magnitude only, so that grouping never sees a minus sign; the sign is put back
    // at the end.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    std::string s = buf;
    const auto dot = s.find('.');
    std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : s.substr(dot);
    if (group) whole = Grouped(whole);
    std::string out = whole + frac;
    // No "-0" for a value that rounds to zero.
    bool allZero = true;
    for (char c : out)
        if (c >= '1' && c <= '9') allZero = false;
    // With two decimals -0.004 becomes "0.00", which has no digit from 1 to 9 and so gets no sign,
    // while -0.006 becomes "-0.01".
    return (v < 0 && !allZero ? "-" : "") + out;
}

}  // namespace

std::string FormatSpecifier(const Engine::Value& value, const std::string& spec) {
    if (spec.empty()) return value.ToString();
    const auto number = value.AsNumber();
    if (!number) return value.ToString();
    const char kind = spec[0];
    // -1 means that no precision was given: N, F and P then use 2 places, and D and X add no
    // padding.
    int precision = -1;
    if (spec.size() > 1) {
        try {
            precision = std::stoi(spec.substr(1));
        } catch (const std::exception&) {
            // A tail that does not start with a number, as in "0.00" (kind '0', tail ".00"), makes
            // stoi throw, and the value keeps its text form.
            return value.ToString();
        }
    }
    const double v = *number;
    switch (kind) {
        case 'N': case 'n': return Fixed(v, precision < 0 ? 2 : precision, true);
        case 'F': case 'f': return Fixed(v, precision < 0 ? 2 : precision, false);
        // The value is a fraction: 0.256 with "P1" is scaled to 25.6 and gives "25.6 %".
        case 'P': case 'p': return Fixed(v * 100.0, precision < 0 ? 2 : precision, true) + " %";
        case 'D': case 'd': {
            const auto i = value.AsInteger();
            if (!i) throw std::runtime_error("Format specifier was invalid.");
            std::string digits = std::to_string(*i < 0 ? -*i : *i);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            // The sign is added after the padding and does not count towards the precision: -7
            // with "D3" gives "-007".
            return (*i < 0 ? "-" : "") + digits;
        }
        case 'X': case 'x': {
            const auto i = value.AsInteger();
            if (!i) throw std::runtime_error("Format specifier was invalid.");
            char buf[32];
            // The cast shows a negative number in 64-bit two's complement, so -1 with "X" gives
            // sixteen F digits; 255 with "X4" is padded to "00FF".
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(*i));
            std::string digits = buf;
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'G': case 'g': return value.ToString();
        default: return value.ToString();
    }
}

std::string FormatComposite(const std::string& format, const Engine::Value& arg0) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            // A doubled brace stands for one literal brace, so "{{0}}" yields the text "{0}" and
            // no argument.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            // The placeholder ends at the first '}', so a specifier cannot contain one. For
            // "{0,5:N0}" the body is "0,5:N0", the head "0,5" and the specifier "N0".
            const auto close = format.find('}', i);
            if (close == std::string::npos) throw std::runtime_error("Input string was not in a correct format.");
            const std::string body = format.substr(i + 1, close - i - 1);
            const auto colon = body.find(':');
            std::string head = body.substr(0, colon);
            const std::string spec = colon == std::string::npos ? std::string() : body.substr(colon + 1);
            int align = 0;
            // The comma is searched for in the head only, so one inside the specifier is not taken
            // for an alignment.
            if (const auto comma = head.find(','); comma != std::string::npos) {
                try {
                    align = std::stoi(head.substr(comma + 1));
                } catch (const std::exception&) {
                    throw std::runtime_error("Input string was not in a correct format.");
                }
                head = head.substr(0, comma);
            }
            if (head != "0")
                throw std::runtime_error("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
            std::string piece = FormatSpecifier(arg0, spec);
            const std::size_t width = static_cast<std::size_t>(std::abs(align));
            if (piece.size() < width) {
                const std::string pad(width - piece.size(), ' ');
                // A positive alignment pads on the left and a negative one on the right: 42
                // becomes "   42" with 5 and "42   " with -5. Longer text is never cut.
                piece = align > 0 ? pad + piece : piece + pad;
            }
            out += piece;
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            else throw std::runtime_error("Input string was not in a correct format.");
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatValue(const Engine::Value& value, const std::string& format) {
    // Null drops the whole format, including its literal text: "Score: {0}" gives "" and not
    // "Score: ".
    if (value.IsNull()) return std::string();
    if (format.empty()) return value.ToString();
    // The three characters may stand anywhere in the format; FormatComposite is what checks that
    // they form a valid placeholder.
    const bool composite = format.find('{') != std::string::npos && format.find('}') != std::string::npos &&
                           format.find('0') != std::string::npos;
    return composite ? FormatComposite(format, value) : FormatComposite("{0:" + format + "}", value);
}

std::string CutAtTerminator(std::string text, const std::string& terminator) {
    if (terminator.empty()) return text;
    std::string t;
    for (std::size_t i = 0; i < terminator.size(); ++i) {
        // Only backslash-n and backslash-t are translated; any other backslash is matched as an
        // ordinary character.
        if (terminator[i] == '\\' && i + 1 < terminator.size() && (terminator[i + 1] == 'n' || terminator[i + 1] == 't')) {
            t.push_back(terminator[i + 1] == 'n' ? '\n' : '\t');
            ++i;
        } else {
            t.push_back(terminator[i]);
        }
    }
    const auto at = text.find(t);
    // The terminator goes along with what follows it; text without one is returned whole.
    if (at != std::string::npos) text.erase(at);
    return text;
}

std::string Truncate(std::string text, int length, const std::string& suffix) {
    if (length <= 0 || text.size() <= static_cast<std::size_t>(length)) return text;
    // "Dragonfly" with length 6 and suffix "..." keeps 3 characters and gives "Dra...". The max
    // keeps the count from going negative when the suffix is longer than the length; the result is
    // then the suffix alone.
    const int keep = std::max(0, length - static_cast<int>(suffix.size()));
    return text.substr(0, static_cast<std::size_t>(keep)) + suffix;
}

std::string Apply(const Engine::Value& value, const std::string& format, const std::string& terminator,
                  int truncateLength, const std::string& truncateSuffix) {
    // The cut comes first, so the length limit applies only to the text before the terminator.
    return Truncate(CutAtTerminator(FormatValue(value, format), terminator), truncateLength, truncateSuffix);
}

}  // namespace KivoGUI::TextFormat
