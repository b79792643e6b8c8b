#pragma once
// Composite formatting: "{0} - {1}" style templates. A placeholder is
// "{index[,alignment][:format]}"; "{{" and "}}" stand for literal braces. The
// value is written in its text form (ValueText.h), padded with blanks to the
// alignment's width (right-aligned when positive, left-aligned when negative).
// A format string after ':' is accepted and ignored: values already arrive in
// the form they should be written. A malformed template or an index without a
// value throws FormatException.

#include <span>
#include <string>
#include <string_view>

#include "core/text/ValueText.h"

namespace Duvevoze::Common {

std::string CompositeFormat(std::string_view format, std::span<const std::string> values);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::string values[] = {ValueText(args)..., std::string()};
    return CompositeFormat(format, std::span<const std::string>(values, sizeof...(Args)));
}

}  // namespace Duvevoze::Common
