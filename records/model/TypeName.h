#pragma once
// The full dotted name of a C++ type ("Duvevoze.Zidavo.Common.LastRollDto"),
// taken from the compiler's own spelling so that no record repeats its name.

#include <string>
#include <string_view>

namespace RecordModel {
namespace Detail {

template <class T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    // GCC: "... RawTypeName() [with T = X; ...]", Clang: "... RawTypeName() [T = X]"
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = f.find(marker) + marker.size();
    constexpr size_t endSemicolon = f.find(';', start);
    constexpr size_t end = endSemicolon == std::string_view::npos ? f.rfind(']') : endSemicolon;
    return f.substr(start, end - start);
#else
#error "RawTypeName needs GCC or Clang"
#endif
}

std::string DottedTypeName(std::string_view raw);
// Every name of a dotted type name without its namespace, blanks after commas
// dropped, an argument list of void or of defaults only dropped
// ("Response<void>" and "Response<>" are "Response").
std::string ShortenedTypeName(std::string_view dotted);

}  // namespace Detail

// "A::B::C" becomes "A.B.C"; template arguments keep their own dotted names.
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = Detail::DottedTypeName(Detail::RawTypeName<T>());
    return name;
}

// The name without namespaces, also in its template arguments ("LastRollDto",
// "Response<UserLoginResponse>", "Response" for the plain envelope): the
// names of the wire key table.
template <class T>
std::string_view ShortTypeNameOf() {
    static const std::string name = Detail::ShortenedTypeName(TypeNameOf<T>());
    return name;
}

}  // namespace RecordModel
