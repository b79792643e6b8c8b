#pragma once
// Engine objects (scene objects and components) and the weak handle `Ref<T>`.
//
// Ownership: the World owns every scene object, a scene object owns its
// children and its components. Code outside never deletes an Object; it calls
// Destroy() and holds `Ref<T>` (never a raw pointer) across frames. A Ref turns
// empty the moment its object is torn down, so `if (ref)` is the liveness test.
// Raw pointers returned by look-ups (GetComponent...) are valid for the current
// call chain only.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class TypeInfo;
class Object;

namespace detail {
// Shared control block between an object and every Ref to it. Cleared (not
// freed) when the object is torn down, so Refs can outlive it safely.
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

// Root of everything that can be described by a TypeInfo (components, scene
// objects, and plain classes created by type name). See Reflection.h.
class Reflected {
public:
    virtual ~Reflected() = default;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;
};

class Object : public Reflected {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    // Unique per process, never reused; handy for logs and hashing.
    int InstanceId() const { return id_; }
    // False once the object has been torn down (its Refs are then empty).
    bool IsAlive() const { return life_->object != nullptr; }
    const std::shared_ptr<detail::Life>& LifeBlock() const { return life_; }

    // Requests destruction at the end of the current frame (OnDeactivated and
    // OnTeardown then run). Calling it twice is harmless.
    virtual void Destroy() = 0;

protected:
    Object();
    ~Object() override;
    // Called by the engine after teardown: every Ref to this object turns empty.
    void MarkDead() { life_->object = nullptr; }

private:
    std::shared_ptr<detail::Life> life_;
    int id_;
};

// Weak, liveness-checked handle to an engine object, or to an interface that
// an engine object implements (Ref<IFoo>). Empty after the object's teardown.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live pointer. For an interface type, the pointee must also be an
    // Object (found with dynamic_cast); otherwise the Ref stays empty.
    Ref(T* p) { Assign(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.LifeBlock()), ptr_(o.RawUnchecked()) {}

    // The object, or nullptr when empty or destroyed.
    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { life_.reset(); ptr_ = nullptr; }

    // Same object (two empty/destroyed Refs compare equal only when both never
    // pointed anywhere or point to the same dead object).
    template <class U>
    bool operator==(const Ref<U>& o) const { return life_ == o.LifeBlock(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Dynamic down/side cast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        if (auto* p = Get()) return Ref<U>(dynamic_cast<U*>(p));
        return {};
    }

    const std::shared_ptr<detail::Life>& LifeBlock() const { return life_; }
    T* RawUnchecked() const { return ptr_; }

private:
    void Assign(T* p) {
        if (!p) return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) obj = p;
        else obj = dynamic_cast<const Object*>(p);
        if (!obj || !obj->IsAlive()) return;
        life_ = obj->LifeBlock();
        ptr_ = p;
    }
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) { return Ref<T>(p); }

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.LifeBlock().get());
    }
};
