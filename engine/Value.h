#pragma once
// Engine::Value: the dynamically typed value used wherever code reaches members
// by name (properties, methods, messages, view-model bindings).
//
//   Value v = 42;                    // Int
//   Value s = "hi";                  // String
//   Value o = someComponent;         // Object (a liveness-checked Ref)
//   Value b = Value::Box(MyRecord{}); // any other C++ type, boxed by value
//   int n = v.As<int>();             // converts between numeric kinds
//   auto maybe = s.TryAs<int>();     // std::nullopt: a string is not a number
//
// Kinds: Null, Bool, Int (32-bit), Int64, Float, Double, String, Object,
// Boxed. Enumerations travel as Int. An Object value whose object has been
// destroyed reads as null (IsNull() is true), like a dead Ref.
// Boxed values keep their exact C++ type: As<T>() / As<std::shared_ptr<T>>()
// succeed only for that type (box the base type you will ask for).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "engine/Object.h"

namespace Engine {

enum class ValueKind { Null, Bool, Int, Int64, Float, Double, String, Object, Boxed };

// Thrown by Value::As<T>() and by reflective calls when a value cannot be
// converted to the type asked for.
class BadValueCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BoxedValue {
    std::shared_ptr<void> ptr;  // never null inside a Value
    std::type_index type = typeid(void);
};

class Value;

// Customisation point: how a C++ type becomes a Value and back. The primary
// template (below) covers arithmetic types, enums, strings, Value itself,
// pointers/Refs to engine objects (and interfaces they implement),
// shared_ptr<T> (boxed) and any other copyable T (boxed copy). Specialise for
// a type that needs a different mapping.
template <class T, class Enable = void>
struct ValueConverter;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T v) {
        if constexpr (std::is_signed_v<T> ? sizeof(T) <= 4 : sizeof(T) < 4) data_ = static_cast<std::int32_t>(v);
        else data_ = static_cast<std::int64_t>(v);
    }
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Object* o) { if (o) data_ = Ref<Object>(o); }
    template <class T>
        requires(std::is_base_of_v<Object, T>)
    Value(T* o) : Value(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(o))) {}
    // Other pointers would silently become bool: use Value::From / Box.
    template <class T>
        requires(!std::is_base_of_v<Object, T> && !std::is_same_v<std::remove_const_t<T>, char>)
    Value(T*) = delete;
    template <class T>
    Value(const Ref<T>& r) : Value(static_cast<Object*>(r ? ObjectOf(r.Get()) : nullptr)) {}

    // Any C++ value, through ValueConverter (enums become Int, other class
    // types are boxed).
    template <class T>
    static Value From(T&& v) { return ValueConverter<std::decay_t<T>>::ToValue(std::forward<T>(v)); }
    // Boxes a copy of `v` with its exact type.
    template <class T>
    static Value Box(T v) { return BoxShared(std::make_shared<T>(std::move(v))); }
    // Boxes a shared object without copying (As<std::shared_ptr<T>>() gives it back).
    template <class T>
    static Value BoxShared(std::shared_ptr<T> p) {
        Value out;
        if (p) out.data_ = BoxedValue{std::const_pointer_cast<std::remove_const_t<T>>(std::move(p)), typeid(std::remove_const_t<T>)};
        return out;
    }

    ValueKind Kind() const;
    // Null kind, or an Object whose object has been destroyed.
    bool IsNull() const;
    bool IsNumber() const;

    // Converted value; throws BadValueCast when the kinds do not fit.
    template <class T>
    T As() const {
        if (auto v = ValueConverter<T>::FromValue(*this)) return std::move(*v);
        throw BadValueCast(std::string("cannot convert ") + KindName() + " value to the requested type");
    }
    template <class T>
    std::optional<T> TryAs() const { return ValueConverter<T>::FromValue(*this); }

    // Raw access (no conversion); nullptr / nullopt when the kind differs.
    std::optional<bool> AsBoolExact() const;
    const std::string* AsStringExact() const { return std::get_if<std::string>(&data_); }
    Object* AsObject() const;  // nullptr unless a live Object value
    const BoxedValue* AsBoxed() const { return std::get_if<BoxedValue>(&data_); }
    // Numeric kinds (Int, Int64, Float, Double) widened; nullopt otherwise.
    std::optional<double> AsNumber() const;
    std::optional<std::int64_t> AsInteger() const;  // Int/Int64, or a whole Float/Double

    const char* KindName() const;
    // Display text: "" for null, "True"/"False", decimal numbers (shortest
    // round-trip form for Float/Double), the string itself, the type name for
    // objects and boxed values.
    std::string ToString() const;

    // Equality by value for scalars (numbers compare across numeric kinds),
    // by identity for objects and boxed values; a dead object equals null.
    bool operator==(const Value& o) const;

private:
    template <class U>
    static Object* ObjectOf(U* p) {
        if constexpr (std::is_base_of_v<Object, U>) return p;
        else return dynamic_cast<Object*>(p);
    }
    using Data = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Ref<Object>,
                              BoxedValue>;
    Data data_;
};

// ---------------------------------------------------------------------------
// Default conversions.

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Element = T; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Element = T; };

template <class T>
T* ObjectAs(const Value& v) {
    Object* o = v.AsObject();
    if (!o) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<T*>(o);
    else return nullptr;
}
template <class T>
std::shared_ptr<T> BoxedAs(const Value& v) {
    const BoxedValue* b = v.AsBoxed();
    if (!b || b->type != std::type_index(typeid(std::remove_const_t<T>))) return nullptr;
    return std::static_pointer_cast<T>(b->ptr);
}
}  // namespace detail

template <class T, class Enable>
struct ValueConverter {
    static Value ToValue(const T& v) {
        if constexpr (std::is_same_v<T, Value>) return v;
        else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) return Value(v);
        else if constexpr (std::is_enum_v<T>) return Value(static_cast<std::int32_t>(v));
        else if constexpr (std::is_convertible_v<T, std::string_view>) return Value(std::string_view(v));
        else if constexpr (std::is_pointer_v<T>) {
            using E = std::remove_pointer_t<T>;
            if (!v) return Value();
            if constexpr (std::is_base_of_v<Object, E>) return Value(static_cast<Object*>(const_cast<std::remove_const_t<E>*>(v)));
            else if constexpr (std::is_polymorphic_v<E>) {
                if (auto* o = dynamic_cast<Object*>(const_cast<std::remove_const_t<E>*>(v))) return Value(o);
                return Value();
            } else return Value();
        } else if constexpr (detail::IsRef<T>::value) return Value(v);
        else if constexpr (detail::IsSharedPtr<T>::value) return Value::BoxShared(v);
        else return Value::Box(v);
    }
    static std::optional<T> FromValue(const Value& v) {
        if constexpr (std::is_same_v<T, Value>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v.AsBoolExact();
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            auto n = v.AsNumber();
            if (!n) return std::nullopt;
            if constexpr (std::is_enum_v<T>) return static_cast<T>(static_cast<std::int64_t>(*n));
            else {
                if (auto i = v.AsInteger()) return static_cast<T>(*i);
                return static_cast<T>(*n);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            auto n = v.AsNumber();
            if (!n) return std::nullopt;
            return static_cast<T>(*n);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.Kind() == ValueKind::Null) return std::string();
            if (auto* s = v.AsStringExact()) return *s;
            return std::nullopt;
        } else if constexpr (std::is_pointer_v<T>) {
            using E = std::remove_const_t<std::remove_pointer_t<T>>;
            if (v.IsNull()) return static_cast<T>(nullptr);
            if (auto* p = detail::ObjectAs<E>(v)) return p;
            if (auto sp = detail::BoxedAs<E>(v)) return sp.get();
            return std::nullopt;
        } else if constexpr (detail::IsRef<T>::value) {
            using E = typename detail::IsRef<T>::Element;
            if (v.IsNull()) return T();
            if (auto* p = detail::ObjectAs<E>(v)) return T(p);
            return std::nullopt;
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            using E = typename detail::IsSharedPtr<T>::Element;
            if (v.IsNull()) return T();
            if (auto sp = detail::BoxedAs<E>(v)) return sp;
            return std::nullopt;
        } else {
            if (auto sp = detail::BoxedAs<T>(v)) return *sp;
            return std::nullopt;
        }
    }
};

}  // namespace Engine
