#pragma once
// The conversions that bindings apply to values going back to a view model.
//
//   ToDataType - the SendValue table: texts parse into numbers, booleans, dates
//                and time spans, with a fixed fallback when they do not
//                ("abc" -> 0 for numbers, false for booleans, the minimum date
//                for dates, zero for time spans); null becomes 0, false, the
//                current local time, zero or null.
//   General    - the plain type conversion between numbers, texts, booleans
//                and dates; a value that does not convert throws
//                Engine::BadValueCast.
// Texts are read in the invariant culture (digits, '.', an optional sign).
// A type these rules do not name passes the value through unchanged; the
// property or method it reaches then converts it or refuses it.
#include <typeindex>

#include "engine/Value.h"

namespace KivoGUI::ValueConversion {

Engine::Value ToDataType(const Engine::Value& value, std::type_index dataType);
Engine::Value General(const Engine::Value& value, std::type_index type);

}  // namespace KivoGUI::ValueConversion
