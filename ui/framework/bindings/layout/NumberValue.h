#pragma once
// The general conversion of a received value to a number or a bool, with null
// giving 0 / false (what the size, fill, rate and counter bindings take).
// A value that does not convert throws Engine::BadValueCast, which the
// binding base reports as a processing warning.
#include "engine/Value.h"
#include "ui/framework/bindings/ValueConversion.h"

namespace KivoGUI {

inline float ToFloat(const Engine::Value& v) {
    if (v.IsNull()) return 0.0f;
    return ValueConversion::General(v, typeid(float)).As<float>();
}
inline int ToInt(const Engine::Value& v) {
    if (v.IsNull()) return 0;
    return ValueConversion::General(v, typeid(int)).As<int>();
}
inline bool ToBool(const Engine::Value& v) {
    if (v.IsNull()) return false;
    return ValueConversion::General(v, typeid(bool)).As<bool>();
}

}  // namespace KivoGUI
