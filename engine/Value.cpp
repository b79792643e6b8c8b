/*
 * Implements the queries, text form and equality of Value on top of one std::variant. Kind() names
 * the alternative held, and the numeric, text and comparison code switches on it. Strict accessors
 * return an empty result on a mismatch instead of throwing, and ValueConverter in the header
 * builds its conversions on them. An Object whose target is gone keeps its kind but is treated as
 * null, so IsNull() and Kind() can disagree.
 */
#include "engine/Value.h"

#include <charconv>
#include <cmath>

#include "engine/Reflection.h"

namespace Engine {

// The variant index is cast directly, so the alternatives of Data must stay in the order of the
// ValueKind enumerators.
ValueKind Value::Kind() const { return static_cast<ValueKind>(data_.index()); }

bool Value::IsNull() const {
    if (std::holds_alternative<std::monostate>(data_)) return true;
    if (auto* r = std::get_if<Ref<Object>>(&data_)) return !*r;
    return false;
}

bool Value::IsNumber() const {
    switch (Kind()) {
        case ValueKind::Int:
        case ValueKind::Int64:
        case ValueKind::Float:
        case ValueKind::Double: return true;
        default: return false;
    }
}

std::optional<bool> Value::AsBoolExact() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

Object* Value::AsObject() const {
    if (auto* r = std::get_if<Ref<Object>>(&data_)) return r->Get();
    return nullptr;
}

std::optional<double> Value::AsNumber() const {
    switch (Kind()) {
        case ValueKind::Int: return static_cast<double>(std::get<std::int32_t>(data_));
        case ValueKind::Int64: return static_cast<double>(std::get<std::int64_t>(data_));
        case ValueKind::Float: return static_cast<double>(std::get<float>(data_));
        case ValueKind::Double: return std::get<double>(data_);
        default: return std::nullopt;
    }
}

std::optional<std::int64_t> Value::AsInteger() const {
    switch (Kind()) {
        case ValueKind::Int: return std::get<std::int32_t>(data_);
        case ValueKind::Int64: return std::get<std::int64_t>(data_);
        case ValueKind::Float:
        case ValueKind::Double: {
            double d = *AsNumber();
            // The bound lies just below 2^63 (about 9.22e18), so the cast cannot overflow. 3.0
            // gives 3, while 2.5, NaN and infinity give nullopt.
            if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

const char* Value::KindName() const {
    switch (Kind()) {
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Int64: return "int64";
        case ValueKind::Float: return "float";
        case ValueKind::Double: return "double";
        case ValueKind::String: return "string";
        case ValueKind::Object: return IsNull() ? "null" : "object";
        case ValueKind::Boxed: return "boxed";
    }
    return "?";
}

namespace {
template <class F>
std::string ShortestText(F f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the end comes from res.ptr.
    return std::string(buf, res.ptr);
}
}  // namespace

std::string Value::ToString() const {
    switch (Kind()) {
        case ValueKind::Null: return {};
        case ValueKind::Bool: return std::get<bool>(data_) ? "True" : "False";
        case ValueKind::Int: return std::to_string(std::get<std::int32_t>(data_));
        case ValueKind::Int64: return std::to_string(std::get<std::int64_t>(data_));
        case ValueKind::Float: return ShortestText(std::get<float>(data_));
        case ValueKind::Double: return ShortestText(std::get<double>(data_));
        case ValueKind::String: return std::get<std::string>(data_);
        case ValueKind::Object: {
            Object* o = AsObject();
            return o ? o->GetType().FullName() : std::string();
        }
        case ValueKind::Boxed: return std::get<BoxedValue>(data_).type.name();
    }
    return {};
}

bool Value::operator==(const Value& o) const {
    // Settled first, so that a dead Object equals a Null value although their kinds differ.
    if (IsNull() || o.IsNull()) return IsNull() && o.IsNull();
    if (IsNumber() && o.IsNumber()) {
        auto a = AsInteger();
        auto b = o.AsInteger();
        // Two integers are compared as 64-bit values, because as doubles 2^53 and 2^53 + 1 would
        // come out equal. Once a Float or Double takes part, both sides are widened to double.
        if (a && b && (Kind() == ValueKind::Int || Kind() == ValueKind::Int64) &&
            (o.Kind() == ValueKind::Int || o.Kind() == ValueKind::Int64))
            return *a == *b;
        return *AsNumber() == *o.AsNumber();
    }
    if (Kind() != o.Kind()) return false;
    switch (Kind()) {
        case ValueKind::Bool: return std::get<bool>(data_) == std::get<bool>(o.data_);
        case ValueKind::String: return std::get<std::string>(data_) == std::get<std::string>(o.data_);
        case ValueKind::Object: return AsObject() == o.AsObject();
        // Compares the address of the boxed object: copies of one Value are equal, two boxes made
        // from equal contents are not.
        case ValueKind::Boxed: return std::get<BoxedValue>(data_).ptr == std::get<BoxedValue>(o.data_).ptr;
        default: return false;
    }
}

}  // namespace Engine
