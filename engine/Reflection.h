#pragma once
// Registration-based reflection: what a class tells the engine about itself.
//
// A class opts in with ENGINE_CLASS(Self, Base) at the top of its body and an
// optional static Describe(ClassBuilder<Self>&) listing its members and marks:
//
//   class ScoreViewModel : public KivoGUI::ViewModel {
//       ENGINE_CLASS(ScoreViewModel, KivoGUI::ViewModel)
//   public:
//       static void Describe(Engine::ClassBuilder<ScoreViewModel>& c) {
//           c.Namespace("Zidavo.Client")
//            .Property("Score", &ScoreViewModel::Score)                 // read-only
//            .Property("Title", &ScoreViewModel::Title, &ScoreViewModel::SetTitle)
//            .Method("OnPlayClicked", &ScoreViewModel::OnPlayClicked)
//            .Mark<RegisteredSingletonMark>("TreeClimb")
//            .Implements<IScoreView>("IScoreView");
//       }
//       int Score() const; ...
//   };
//
// Describe runs once, the first time the class's TypeInfo is asked for.
// Finding a class BY NAME (create by type name, exported types of a library)
// needs an explicit registration call at start-up (static initialisers in static
// libraries are dropped by the linker, so the engine does not rely on them):
//
//   void RegisterGameplayTypes() {
//       Engine::TypeRegistry::Instance().Register<ScoreViewModel>("Gameplay");
//   }
//
// Members are looked up by exact, case-sensitive name in the class, then in
// its bases. Properties and methods take and return Engine::Value.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Value.h"

namespace Engine {

class GameObject;
class Component;

// Thrown by reflective calls: no such member, wrong argument count, a value
// that does not convert, a read-only property written, a class that cannot be
// created.
class ReflectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Marks (attributes) placed on a class are plain structs carrying their data,
// e.g. `struct RegisteredSingletonMark { std::string featureGate; };`, found
// again by their exact type.
struct MarkEntry {
    std::type_index type;
    std::shared_ptr<const void> data;
};

class PropertyInfo {
public:
    using Getter = std::function<Value(Reflected&)>;
    using Setter = std::function<void(Reflected&, const Value&)>;

    PropertyInfo(std::string name, std::type_index type, Getter get, Setter set)
        : name_(std::move(name)), type_(type), get_(std::move(get)), set_(std::move(set)) {}

    const std::string& Name() const { return name_; }
    // The declared C++ type of the property (e.g. typeid(int), typeid(std::string)).
    std::type_index Type() const { return type_; }
    template <class T>
    bool HasType() const { return type_ == std::type_index(typeid(T)); }
    bool CanRead() const { return static_cast<bool>(get_); }
    bool CanWrite() const { return static_cast<bool>(set_); }
    Value Get(Reflected& target) const;
    void Set(Reflected& target, const Value& value) const;

private:
    std::string name_;
    std::type_index type_;
    Getter get_;
    Setter set_;
};

class MethodInfo {
public:
    using Invoker = std::function<Value(Reflected&, std::span<const Value>)>;

    MethodInfo(std::string name, std::vector<std::type_index> params, std::type_index ret, Invoker invoke)
        : name_(std::move(name)), params_(std::move(params)), ret_(ret), invoke_(std::move(invoke)) {}

    const std::string& Name() const { return name_; }
    std::size_t ParameterCount() const { return params_.size(); }
    const std::vector<std::type_index>& ParameterTypes() const { return params_; }
    std::type_index ReturnType() const { return ret_; }
    // Converts the arguments to the parameter types and calls the method; a
    // void method returns null. Throws ReflectionError for a wrong count or an
    // argument that does not convert; the method's own exceptions pass through.
    Value Invoke(Reflected& target, std::span<const Value> args = {}) const;

private:
    std::string name_;
    std::vector<std::type_index> params_;
    std::type_index ret_;
    Invoker invoke_;
};

struct InterfaceInfo {
    std::string name;
    std::type_index type;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index cppType, const TypeInfo* base);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // Class name without namespace, e.g. "ScoreViewModel".
    const std::string& Name() const { return name_; }
    // Dotted namespace, e.g. "Zidavo.Client"; empty when none was given.
    const std::string& Namespace() const { return namespace_; }
    // "Namespace.Name", or Name() without a namespace.
    std::string FullName() const;
    const TypeInfo* Base() const { return base_; }
    std::type_index CppType() const { return cppType_; }

    // This class or one derived from `other`.
    bool IsA(const TypeInfo& other) const;
    template <class T>
    bool IsA() const { return IsA(T::StaticType()); }
    // Strictly derived from `other`.
    bool IsSubclassOf(const TypeInfo& other) const { return this != &other && IsA(other); }

    // Look-ups by exact name, this class first, then its bases.
    const PropertyInfo* FindProperty(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, std::size_t argumentCount) const;
    const std::vector<PropertyInfo>& OwnProperties() const { return properties_; }
    const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

    // Marks on this class (inherit: also on its bases, nearest first).
    template <class M>
    const M* GetMark(bool inherit = true) const {
        for (const TypeInfo* t = this; t; t = inherit ? t->base_ : nullptr)
            for (const auto& m : t->marks_)
                if (m.type == std::type_index(typeid(M))) return static_cast<const M*>(m.data.get());
        return nullptr;
    }
    template <class M>
    bool HasMark(bool inherit = true) const { return GetMark<M>(inherit) != nullptr; }
    const std::vector<MarkEntry>& OwnMarks() const { return marks_; }

    // Interfaces declared with ClassBuilder::Implements, here or on a base.
    bool Implements(std::type_index iface) const;
    bool Implements(std::string_view interfaceName) const;
    template <class I>
    bool Implements() const { return Implements(std::type_index(typeid(I))); }
    std::vector<InterfaceInfo> Interfaces() const;

    // Creation by type. Plain classes (default-constructible, not abstract,
    // not components) are created with Create(); components are added to a
    // scene object with AddTo(). Both throw ReflectionError when impossible.
    bool IsComponent() const { return static_cast<bool>(addTo_); }
    bool CanCreate() const { return static_cast<bool>(create_); }
    std::shared_ptr<Reflected> Create() const;
    Component* AddTo(GameObject& target) const;

private:
    template <class T>
    friend class ClassBuilder;

    std::string name_;
    std::string namespace_;
    std::type_index cppType_;
    const TypeInfo* base_;
    std::vector<PropertyInfo> properties_;
    std::vector<MethodInfo> methods_;
    std::vector<MarkEntry> marks_;
    std::vector<InterfaceInfo> interfaces_;
    std::function<std::shared_ptr<Reflected>()> create_;
    std::function<Component*(GameObject&)> addTo_;
};

// ---------------------------------------------------------------------------
// Call-signature helpers for the builder.

namespace detail {
template <class F> struct FunctionTraits : FunctionTraits<decltype(&F::operator())> {};
#define ENGINE_DETAIL_MEMFN_TRAITS(QUAL)                                          \
    template <class R, class C, class... A>                                       \
    struct FunctionTraits<R (C::*)(A...) QUAL> {                                  \
        using Return = R;                                                         \
        using Class = C;                                                          \
        using Args = std::tuple<A...>;                                            \
        static constexpr bool isMember = true;                                    \
    };
ENGINE_DETAIL_MEMFN_TRAITS()
ENGINE_DETAIL_MEMFN_TRAITS(const)
ENGINE_DETAIL_MEMFN_TRAITS(noexcept)
ENGINE_DETAIL_MEMFN_TRAITS(const noexcept)
#undef ENGINE_DETAIL_MEMFN_TRAITS

// Lambdas are described by their operator(); their first parameter is the
// object (T&), which the helpers below strip.
template <class Tuple> struct DropFirst;
template <> struct DropFirst<std::tuple<>> { using Type = std::tuple<>; };
template <class First, class... Rest> struct DropFirst<std::tuple<First, Rest...>> { using Type = std::tuple<Rest...>; };

template <class F>
constexpr bool IsMemberPointer = std::is_member_function_pointer_v<F>;

template <class F>
using CallArgs = std::conditional_t<IsMemberPointer<F>, typename FunctionTraits<F>::Args,
                                    typename DropFirst<typename FunctionTraits<F>::Args>::Type>;

template <class T>
std::type_index TypeOf() { return std::type_index(typeid(std::remove_cvref_t<T>)); }

template <class Tuple, std::size_t... I>
std::vector<std::type_index> ParamTypes(std::index_sequence<I...>) {
    return {TypeOf<std::tuple_element_t<I, Tuple>>()...};
}

template <class P>
std::remove_cvref_t<P> ConvertArg(const Value& v, std::size_t index) {
    using D = std::remove_cvref_t<P>;
    if (auto out = ValueConverter<D>::FromValue(v)) return std::move(*out);
    throw ReflectionError("argument " + std::to_string(index) + " (" + v.KindName() + ") does not convert");
}

template <class T, class F, class Tuple, std::size_t... I>
Value CallWith(T& self, F& fn, std::span<const Value> args, std::index_sequence<I...>) {
    using R = std::invoke_result_t<F&, T&, std::tuple_element_t<I, Tuple>...>;
    if constexpr (std::is_void_v<R>) {
        std::invoke(fn, self, ConvertArg<std::tuple_element_t<I, Tuple>>(args[I], I)...);
        return Value();
    } else {
        return ValueConverter<std::remove_cvref_t<R>>::ToValue(
            std::invoke(fn, self, ConvertArg<std::tuple_element_t<I, Tuple>>(args[I], I)...));
    }
}

template <class T> std::function<Component*(GameObject&)> ComponentAdder();  // defined in GameObject.h
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& info) : info_(info) {}

    ClassBuilder& Namespace(std::string ns) {
        info_.namespace_ = std::move(ns);
        return *this;
    }

    // Read-only property from a getter: a member function `R Get() const`, a
    // data member pointer, or a callable `R(T&)`.
    template <class G>
    ClassBuilder& Property(std::string name, G getter) {
        using R = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;
        info_.properties_.emplace_back(std::move(name), std::type_index(typeid(R)), MakeGetter<R>(getter), nullptr);
        return *this;
    }
    // Read-write property: getter as above, setter a member function
    // `void Set(V)` or a callable `void(T&, V)`.
    template <class G, class S>
    ClassBuilder& Property(std::string name, G getter, S setter) {
        using R = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;
        using V = std::remove_cvref_t<std::tuple_element_t<0, detail::CallArgs<S>>>;
        std::string propName = info_.name_ + "." + name;
        info_.properties_.emplace_back(
            std::move(name), std::type_index(typeid(R)), MakeGetter<R>(getter),
            [setter, propName = std::move(propName)](Reflected& self, const Value& v) mutable {
                auto converted = ValueConverter<V>::FromValue(v);
                if (!converted) throw ReflectionError("value for " + propName + " does not convert");
                std::invoke(setter, static_cast<T&>(self), std::move(*converted));
            });
        return *this;
    }
    // Read-write property straight on a data member.
    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::*member) {
        return Property(std::move(name), member, [member](T& self, M v) { self.*member = std::move(v); });
    }

    // Method from a member function pointer or a callable whose first
    // parameter is T&. Several methods may share a name if their parameter
    // counts differ.
    template <class F>
    ClassBuilder& Method(std::string name, F fn) {
        using Args = detail::CallArgs<F>;
        using Indices = std::make_index_sequence<std::tuple_size_v<Args>>;
        using R = typename detail::FunctionTraits<F>::Return;
        info_.methods_.emplace_back(
            std::move(name), detail::ParamTypes<Args>(Indices()), detail::TypeOf<R>(),
            [fn](Reflected& self, std::span<const Value> args) mutable -> Value {
                return detail::CallWith<T, F, Args>(static_cast<T&>(self), fn, args, Indices());
            });
        return *this;
    }
    // Method taking the raw argument list (any count given here).
    ClassBuilder& RawMethod(std::string name, std::size_t argumentCount,
                            std::function<Value(T&, std::span<const Value>)> fn) {
        info_.methods_.emplace_back(std::move(name), std::vector<std::type_index>(argumentCount, typeid(Value)),
                                    typeid(Value), [fn = std::move(fn)](Reflected& self, std::span<const Value> a) {
                                        return fn(static_cast<T&>(self), a);
                                    });
        return *this;
    }

    template <class M, class... A>
    ClassBuilder& Mark(A&&... args) {
        std::shared_ptr<const M> mark;
        if constexpr (std::is_constructible_v<M, A...>) mark = std::make_shared<const M>(std::forward<A>(args)...);
        else mark = std::make_shared<const M>(M{std::forward<A>(args)...});  // aggregate
        info_.marks_.push_back({std::type_index(typeid(M)), std::move(mark)});
        return *this;
    }
    template <class I>
    ClassBuilder& Implements(std::string interfaceName) {
        static_assert(std::is_base_of_v<I, T>, "the class does not derive from that interface");
        info_.interfaces_.push_back({std::move(interfaceName), std::type_index(typeid(I))});
        return *this;
    }
    // Replaces the default creation (parameterless constructor) of a plain class.
    ClassBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        info_.create_ = [make = std::move(make)]() -> std::shared_ptr<Reflected> { return make(); };
        return *this;
    }

    // Used by ENGINE_CLASS; sets the default factories.
    void SetDefaults() {
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info_.addTo_ = detail::ComponentAdder<T>();
        } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                             !std::is_base_of_v<Object, T>) {
            info_.create_ = []() -> std::shared_ptr<Reflected> { return std::make_shared<T>(); };
        }
    }

private:
    template <class R, class G>
    static PropertyInfo::Getter MakeGetter(G getter) {
        return [getter](Reflected& self) mutable -> Value {
            return ValueConverter<R>::ToValue(std::invoke(getter, static_cast<T&>(self)));
        };
    }
    TypeInfo& info_;
};

namespace detail {
template <class T, class Base>
const TypeInfo& DescribeType(const char* name) {
    static TypeInfo info(name, typeid(T), &Base::StaticType());
    ClassBuilder<T> builder(info);
    builder.SetDefaults();
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return info;
}
}  // namespace detail

// Place at the top of the class body (it ends in `private:`).
#define ENGINE_CLASS(Self, BaseClass)                                                          \
public:                                                                                        \
    static const ::Engine::TypeInfo& StaticType() {                                            \
        static const ::Engine::TypeInfo& info = ::Engine::detail::DescribeType<Self, BaseClass>(#Self); \
        return info;                                                                           \
    }                                                                                          \
    const ::Engine::TypeInfo& GetType() const override { return StaticType(); }                \
                                                                                               \
private:

// Process-wide table of classes findable by name, in registration order.
// Thread-safe.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T (which must use ENGINE_CLASS) under a library name ("Game",
    // "Gameplay", ...). Registering the same class twice keeps one entry.
    template <class T>
    const TypeInfo& Register(std::string library = "Game") {
        const TypeInfo& info = T::StaticType();
        Add(info, std::move(library));
        return info;
    }
    void Add(const TypeInfo& info, std::string library);

    // By full name ("Ns.Class") first, else by class name alone; nullptr when unknown.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::string_view library, std::string_view name) const;
    // The classes registered under `library`, in registration order.
    std::vector<const TypeInfo*> TypesIn(std::string_view library) const;
    std::vector<const TypeInfo*> AllTypes() const;
    // Find + TypeInfo::Create; throws ReflectionError when unknown or not creatable.
    std::shared_ptr<Reflected> Create(std::string_view name) const;
    // No class registered, as at process start (the test runner, between tests).
    void ClearForTests();

private:
    struct Entry {
        const TypeInfo* info;
        std::string library;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace Engine
