/*
 * Converts loosely typed values to the type a view model's property or method expects. ToDataType
 * settles null and unreadable text with fallbacks and sends the rest to General, which picks
 * IntegerFrom, FloatFrom or a parser by the requested type and throws Engine::BadValueCast when a
 * conversion fails. The parsers return an empty optional rather than throw, which leaves the
 * choice between a fallback and an exception to their caller. No state is kept between calls; only
 * LocalNow depends on the clock and the time zone.
 */
#include "ui/framework/bindings/ValueConversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/DateTime.h"
#include "core/values/TimeSpan.h"

namespace KivoGUI::ValueConversion {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::TimeSpan;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// std::from_chars accepts neither leading spaces nor '+', so both are removed first. The whole
// text must be consumed and fit I: "12px", "2.5", an empty text, "300" for an 8-bit type and "-1"
// for an unsigned one all give nullopt.
template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    I out{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

// Same rules as ParseInteger, but fractions and exponents are read too: "1e3" gives 1000. Only '.'
// separates decimals whatever the locale, so "1,5" stops at the comma and gives nullopt.
std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // Only a is lowered, so b has to be passed in lower case.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// [-]d | [-][d.]hh:mm[:ss[.fffffff]]
std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    auto number = [](std::string_view s) { return ParseInteger<std::int64_t>(s); };
    std::int64_t ticks = 0;
    const auto colon = text.find(':');
    // Without a colon the text is a count of whole days: "5" is five days, while "1.5" is refused
    // because the integer parser stops at the dot.
    if (colon == std::string_view::npos) {
        auto days = number(text);
        if (!days) return std::nullopt;
        ticks = *days * TimeSpan::TicksPerDay;
    } else {
        std::string_view head = text.substr(0, colon);
        std::string_view rest = text.substr(colon + 1);
        std::int64_t days = 0;
        // A dot before the first colon parts days from hours: "1.02:03" is one day, two hours and
        // three minutes.
        if (auto dot = head.find('.'); dot != std::string_view::npos) {
            auto d = number(head.substr(0, dot));
            if (!d) return std::nullopt;
            days = *d;
            head = head.substr(dot + 1);
        }
        auto hours = number(head);
        std::string_view minutesText = rest.substr(0, rest.find(':'));
        auto minutes = number(minutesText);
        // Hours do not carry over into days: 25 hours must be written "1.01:00", since "25:00" is
        // refused.
        if (!hours || !minutes || *hours > 23 || *minutes > 59 || *hours < 0 || *minutes < 0) return std::nullopt;
        std::int64_t seconds = 0;
        std::int64_t fraction = 0;
        if (auto c2 = rest.find(':'); c2 != std::string_view::npos) {
            std::string_view secText = rest.substr(c2 + 1);
            if (auto dot = secText.find('.'); dot != std::string_view::npos) {
                std::string digits(secText.substr(dot + 1));
                if (digits.empty() || digits.size() > 7) return std::nullopt;
                auto f = number(digits);
                if (!f) return std::nullopt;
                fraction = *f;
                // The digits are a decimal fraction, so they are padded on the right to seven
                // places to become ticks: "5" becomes 5000000 and "25" becomes 2500000. More than
                // seven digits were refused above.
                for (std::size_t i = digits.size(); i < 7; ++i) fraction *= 10;
                secText = secText.substr(0, dot);
            }
            auto s = number(secText);
            if (!s || *s < 0 || *s > 59) return std::nullopt;
            seconds = *s;
        }
        ticks = days * TimeSpan::TicksPerDay + *hours * TimeSpan::TicksPerHour + *minutes * TimeSpan::TicksPerMinute +
                seconds * TimeSpan::TicksPerSecond + fraction;
    }
    // The sign was cut off at the start and covers the whole sum, so "-1.02:00" is minus 26 hours,
    // not minus one day plus two hours.
    return TimeSpan(negative ? -ticks : ticks);
}

// Finds the zone's offset by reading the same instant as local and as UTC fields and passing both
// through mktime. With tm_isdst set to 0 on both, mktime applies no daylight shift to either, so
// that shift stays in the difference: 14:00 local against 12:00 UTC gives 7200 seconds.
DateTime LocalNow() {
    const DateTime utc = DateTime::UtcNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm gm{};
    localtime_r(&now, &local);
    gmtime_r(&now, &gm);
    local.tm_isdst = 0;
    gm.tm_isdst = 0;
    const double offsetSeconds = std::difftime(std::mktime(&local), std::mktime(&gm));
    return utc.AddSeconds(offsetSeconds).WithKind(DateTimeKind::Local);
}

bool IsType(std::type_index t, std::initializer_list<std::type_index> candidates) {
    for (auto c : candidates)
        if (t == c) return true;
    return false;
}

// Tries text, then boolean, then number, and throws for anything else. Text has to be a whole
// number, so "2.5" throws although the number 2.5 converts to 2.
template <class I>
Engine::Value IntegerFrom(const Engine::Value& v) {
    if (const std::string* s = v.AsStringExact()) {
        auto parsed = ParseInteger<I>(*s);
        if (!parsed) throw Engine::BadValueCast("text '" + *s + "' is not an integer");
        return Engine::Value(*parsed);
    }
    if (auto b = v.AsBoolExact()) return Engine::Value(static_cast<I>(*b ? 1 : 0));
    if (auto n = v.AsNumber()) {
        // Whole numbers convert exactly; others round half to even.
        const double rounded = v.AsInteger() ? static_cast<double>(*v.AsInteger()) : std::nearbyint(*n);
        // The range is tested after rounding: for an 8-bit unsigned target 255.4 becomes 255 and
        // passes, while 300 throws instead of wrapping.
        if (rounded < static_cast<double>(std::numeric_limits<I>::lowest()) ||
            rounded > static_cast<double>(std::numeric_limits<I>::max()))
            throw Engine::BadValueCast("value out of range");
        // Casts from the integer itself, because a double cannot hold every whole number above
        // 2^53; 9007199254740993 would come back as 9007199254740992.
        if (auto i = v.AsInteger()) return Engine::Value(static_cast<I>(*i));
        return Engine::Value(static_cast<I>(rounded));
    }
    throw Engine::BadValueCast(std::string("cannot convert ") + v.KindName() + " to an integer");
}

// Text that is no number throws here. ToDataType never passes text this far, as it parses it first
// and puts 0 in place of a failure.
template <class F>
Engine::Value FloatFrom(const Engine::Value& v) {
    if (const std::string* s = v.AsStringExact()) {
        auto parsed = ParseNumber(*s);
        if (!parsed) throw Engine::BadValueCast("text '" + *s + "' is not a number");
        return Engine::Value(static_cast<F>(*parsed));
    }
    if (auto b = v.AsBoolExact()) return Engine::Value(static_cast<F>(*b ? 1 : 0));
    if (auto n = v.AsNumber()) return Engine::Value(static_cast<F>(*n));
    throw Engine::BadValueCast(std::string("cannot convert ") + v.KindName() + " to a number");
}

}  // namespace

Engine::Value General(const Engine::Value& v, std::type_index t) {
    if (t == typeid(Engine::Value)) return v;
    if (t == typeid(std::int32_t)) return IntegerFrom<std::int32_t>(v);
    if (t == typeid(std::uint32_t)) return IntegerFrom<std::uint32_t>(v);
    if (t == typeid(std::int16_t)) return IntegerFrom<std::int16_t>(v);
    if (t == typeid(std::uint16_t)) return IntegerFrom<std::uint16_t>(v);
    if (t == typeid(std::uint8_t)) return IntegerFrom<std::uint8_t>(v);
    if (t == typeid(std::int8_t)) return IntegerFrom<std::int8_t>(v);
    if (t == typeid(std::int64_t)) return IntegerFrom<std::int64_t>(v);
    if (t == typeid(std::uint64_t)) return IntegerFrom<std::uint64_t>(v);
    if (t == typeid(float)) return FloatFrom<float>(v);
    if (t == typeid(double)) return FloatFrom<double>(v);
    if (t == typeid(bool)) {
        if (auto b = v.AsBoolExact()) return Engine::Value(*b);
        if (const std::string* s = v.AsStringExact()) {
            if (auto parsed = ParseBool(*s)) return Engine::Value(*parsed);
            throw Engine::BadValueCast("text '" + *s + "' is not a boolean");
        }
        // Any number but zero is true, yet the text "1" has thrown above, because ParseBool knows
        // only the two words.
        if (auto n = v.AsNumber()) return Engine::Value(*n != 0);
        throw Engine::BadValueCast(std::string("cannot convert ") + v.KindName() + " to a boolean");
    }
    if (t == typeid(std::string)) {
        // Null stays null, so a string target can still tell it from a text.
        if (v.Kind() == Engine::ValueKind::Null) return v;
        return Engine::Value(v.ToString());
    }
    if (t == typeid(DateTime)) {
        if (const std::string* s = v.AsStringExact()) {
            if (auto parsed = DateTime::ParseIso(*s)) return Engine::Value::Box(*parsed);
            throw Engine::BadValueCast("text '" + *s + "' is not a date");
        }
        // Anything but text goes on unchanged, a number included; only texts can fail in this
        // branch.
        return v;
    }
    if (t == typeid(TimeSpan)) {
        if (const std::string* s = v.AsStringExact()) {
            if (auto parsed = ParseTimeSpan(*s)) return Engine::Value::Box(*parsed);
            throw Engine::BadValueCast("text '" + *s + "' is not a time span");
        }
        return v;
    }
    return v;
}

Engine::Value ToDataType(const Engine::Value& v, std::type_index t) {
    const bool isNull = v.IsNull();
    const std::string* text = v.AsStringExact();
    if (IsType(t, {typeid(std::int32_t), typeid(std::uint32_t), typeid(std::int16_t), typeid(std::uint16_t),
                   typeid(std::uint8_t)})) {
        if (isNull) return General(Engine::Value(0), t);
        if (text) {
            // The fallback covers text only. For a 16-bit signed target the text "70000" becomes
            // 0, while the number 70000 goes to General below and its exception reaches the
            // caller.
            try {
                return General(v, t);
            } catch (const Engine::BadValueCast&) {
                // Zero goes through General as well, so the result has the requested integer type
                // and not plain int.
                return General(Engine::Value(0), t);
            }
        }
        return General(v, t);
    }
    if (IsType(t, {typeid(float), typeid(double)})) {
        if (isNull) return General(Engine::Value(0), t);
        if (text) return General(Engine::Value(ParseNumber(*text).value_or(0.0)), t);
        return General(v, t);
    }
    if (t == typeid(bool)) {
        if (isNull) return Engine::Value(false);
        if (text) return Engine::Value(ParseBool(*text).value_or(false));
        return General(v, t);
    }
    if (t == typeid(DateTime)) {
        if (isNull) return Engine::Value::Box(LocalNow());
        if (text) return Engine::Value::Box(DateTime::ParseIso(*text).value_or(DateTime::MinValue()));
        return General(v, t);
    }
    if (t == typeid(TimeSpan)) {
        if (isNull) return Engine::Value::Box(TimeSpan::Zero());
        if (text) return Engine::Value::Box(ParseTimeSpan(*text).value_or(TimeSpan::Zero()));
        return General(v, t);
    }
    // For types without a branch above, such as strings, null stays null and a failed conversion
    // throws to the caller.
    if (isNull) return Engine::Value();
    return General(v, t);
}

}  // namespace KivoGUI::ValueConversion
