#include "core/text/StringExtensions.h"

#include <charconv>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"

namespace {

constexpr char kDigits[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

void ReportMissingValue() {
    auto logger = Duvevoze::Common::LogManager::GetLogger("StringExtensions");
    Duvevoze::Common::LoggerExtensions::Error(
        *logger, "Text to format contains more value markers than values to place in the string");
}

}  // namespace

std::string StringExtensions::FillTemplate(std::string_view templateText, const std::string_view* values,
                                           std::size_t count) {
    // Sized once: a text is built without regrowing it. The template is read
    // where it lies, so no shared buffer and no cache of templates is kept
    // (any thread may format). [dc:lean-format-own-buffer]
    std::size_t size = templateText.size();
    for (std::size_t i = 0; i < count; ++i) size += values[i].size();
    std::string text;
    text.reserve(size);
    std::size_t next = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = templateText.find(Marker, from);
        text.append(templateText.substr(from, at - from));  // to the end when there is no marker left
        if (at == std::string_view::npos) break;
        if (next < count) text.append(values[next++]);
        else ReportMissingValue();
        from = at + 1;
    }
    return text;
}

std::string StringExtensions::FillPlaces(std::string_view text, std::initializer_list<std::string> values) {
    // One pass over the text: a value is never searched again, so neither a
    // value holding "{1}" nor "{10}" (with fewer values) is taken for "{1}".
    // "{0}" and formatted forms such as "{0:n0}" (the value is already
    // formatted); a marker without a value, or not closed, stays as it is.
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        filled.append(text.substr(at, open - at));
        if (open == std::string_view::npos) break;
        std::size_t end = open + 1;
        std::size_t index = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && index < values.size())
            index = index * 10 + static_cast<std::size_t>(text[end++] - '0');
        const std::size_t close = text.find('}', end);
        const bool marker = end > open + 1 && close != std::string_view::npos && index < values.size() &&
                            (text[end] == '}' || text[end] == ':' || text[end] == ',');
        if (!marker) {
            filled += '{';
            at = open + 1;
            continue;
        }
        filled += *(values.begin() + index);
        at = close + 1;
    }
    return filled;
}

void StringExtensions::LeanFormat(std::string& templateChars, std::initializer_list<LeanArg> values) {
    auto value = values.begin();
    std::size_t pos = 0;
    while ((pos = templateChars.find(Marker, pos)) != std::string::npos) {
        if (value == values.end()) {
            ReportMissingValue();
            ++pos;  // leave the marker and go on: each missing value is reported
            continue;
        }
        templateChars.erase(pos, 1);
        if (value->IsInt()) {
            pos += static_cast<std::size_t>(InsertCultureInvariantInt(templateChars, pos, value->Int()));
        } else {
            const std::string_view text = value->Text();
            templateChars.insert(pos, text);
            pos += text.size();
        }
        ++value;
    }
}

void StringExtensions::LeanFormat(std::string& templateChars, std::string_view basis,
                                  std::initializer_list<LeanArg> values) {
    templateChars.assign(basis);
    LeanFormat(templateChars, values);
}

int StringExtensions::InsertCultureInvariantInt(std::string& destination, std::size_t offset, int value) {
    if (value >= 0 && value < 100000) {
        // Digit by digit from the digit table, most significant first.
        int divisor = 1;
        int count = 1;
        while (divisor * 10 <= value) {
            divisor *= 10;
            ++count;
        }
        destination.insert(offset, static_cast<std::size_t>(count), '0');
        for (int i = 0; i < count; ++i) {
            destination[offset + static_cast<std::size_t>(i)] = kDigits[(value / divisor) % 10];
            divisor /= 10;
        }
        return count;
    }
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const auto count = static_cast<std::size_t>(result.ptr - text);
    destination.insert(offset, text, count);
    return static_cast<int>(count);
}
