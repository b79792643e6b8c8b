#pragma once
// LeanFormat: the fill-in formatter of localized texts. Each "~" of a
// template is replaced by the next value, in order:
//
//   StringExtensions::LeanFormat("~ minutes ago", 5)          -> "5 minutes ago"
//
// The in-place forms rewrite a caller's buffer and, for integers, insert the
// digits without building texts, so a countdown can refresh every second
// without allocating:
//
//   StringExtensions::LeanFormat(_label, "~:~ left", {minutes, seconds});
//
// A marker with no value left logs the error "Text to format contains more
// value markers than values to place in the string": the text-returning form
// then drops the marker, the in-place forms leave it in the text. Values past
// the last marker are ignored; a "~" inside an inserted value is never
// expanded again.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/ValueText.h"

// One value of an in-place LeanFormat: an integer (inserted digit by digit),
// a text (a null text removes the marker and inserts nothing), or any other
// value in its text form.
class LeanArg {
public:
    LeanArg(int value) : _kind(Kind::Int), _int(value) {}
    LeanArg(std::nullptr_t) : _kind(Kind::Text) {}
    LeanArg(const char* text) : _kind(Kind::Text), _text(text ? std::string_view(text) : std::string_view()) {}
    LeanArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    LeanArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    template <class T>
    LeanArg(const T& value) : _kind(Kind::Owned), _owned(Duvevoze::Common::ValueText(value)) {}

    bool IsInt() const { return _kind == Kind::Int; }
    int Int() const { return _int; }
    std::string_view Text() const { return _kind == Kind::Owned ? std::string_view(_owned) : _text; }

private:
    enum class Kind { Int, Text, Owned };
    Kind _kind;
    int _int = 0;
    std::string_view _text;
    std::string _owned;
};

struct StringExtensions {
    static constexpr char Marker = '~';

    // A new text: `templateText` with each marker replaced by the next value's
    // text form (GetValueString).
    template <class... Values>
    static std::string LeanFormat(std::string_view templateText, const Values&... values) {
        // Texts are placed as they are; only other values are written out.
        std::string owned[sizeof...(Values) + 1];
        std::string_view texts[sizeof...(Values) + 1];
        std::size_t next = 0;
        ((texts[next] = TextOf(values, owned[next]), ++next), ...);
        return FillTemplate(templateText, texts, sizeof...(Values));
    }

    // In place: replaces the markers of `templateChars` by the values.
    static void LeanFormat(std::string& templateChars, std::initializer_list<LeanArg> values);
    // In place, after first replacing the content of `templateChars` by `basis`.
    static void LeanFormat(std::string& templateChars, std::string_view basis, std::initializer_list<LeanArg> values);

    // "{0}", "{1}" ... (also formatted forms such as "{0:n0}", the values
    // arriving formatted) replaced by the values of those places, in one pass.
    static std::string FillPlaces(std::string_view text, std::initializer_list<std::string> values);

    // None is the empty text, a text is itself, anything else its text form.
    template <class T>
    static std::string GetValueString(const T& value) {
        return Duvevoze::Common::ValueText(value);
    }

    // Inserts the decimal digits of `value` at `offset` (no grouping, a leading
    // "-" for negative values) and returns the number of characters inserted.
    static int InsertCultureInvariantInt(std::string& destination, std::size_t offset, int value);

private:
    template <class T>
    static std::string_view TextOf(const T& value, std::string& owned) {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            return value;
        } else {
            owned = GetValueString(value);
            return owned;
        }
    }
    static std::string FillTemplate(std::string_view templateText, const std::string_view* values, std::size_t count);
};
