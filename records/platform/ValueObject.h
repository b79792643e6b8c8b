#pragma once
// What the value-object enumerations share: a fixed set of named instances
// that records hold as nested records, and equality by internal value (so an
// instance decoded from a server message equals the static instance with the
// same internal value, while staying a separate object).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "records/model/Model.h"

namespace Duvevoze::Common::ValueObjects {

// "Absent or not a text" for the constructors' transaction and game types.
inline RecordModel::Text OptionalText(const char* text) {
    return text ? RecordModel::Text(text) : RecordModel::Text();
}

// Equality of two instances of one value-object class: the same object or both
// absent; exactly one absent: false; else the internal values compare exactly
// (two absent internal values are equal).
template <class T>
bool InstancesEqual(const T* a, const T* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->InternalValue == b->InternalValue;
}

// -1 for an absent internal value, else the hash of its text.
inline int32_t InternalValueHash(const RecordModel::Text& internalValue) {
    if (!internalValue) return -1;
    return static_cast<int32_t>(std::hash<std::string>{}(*internalValue));
}

}  // namespace Duvevoze::Common::ValueObjects
