/*
 * Hashes a value by the first kind it matches, keeping values that compare equal on the same hash.
 */
#include "ui/framework/bindings/collection/ElementComparer.h"

#include <string>

namespace KivoGUI {

std::size_t ElementComparer::DefaultHash(const Engine::Value& v) {
    if (v.IsNull()) return 0;
    if (auto b = v.AsBoolExact()) return *b ? 1 : 2;
    // Numbers of different kinds hash through double, since an int 3 and a double 3.0 compare
    // equal.
    if (auto n = v.AsNumber()) return std::hash<double>()(*n);
    if (const std::string* s = v.AsStringExact()) return std::hash<std::string>()(*s);
    if (Engine::Object* o = v.AsObject()) return std::hash<const void*>()(o);
    if (const Engine::BoxedValue* box = v.AsBoxed()) return std::hash<const void*>()(box->ptr.get());
    return 3;
}

}  // namespace KivoGUI
