#pragma once
// GameObject: a node of the scene hierarchy. It has a name, a tag, its own
// active flag, a parent, ordered children (sibling order), ordered components
// and a 2D Transform.
//
//   GameObject& panel = world.CreateObject("Panel");
//   GameObject& label = world.CreateObject("Label", &panel);   // child
//   auto& text = label.AddComponent<MyText>();
//   MyText* found = panel.GetComponentInChildren<MyText>();
//   panel.SetActive(false);   // label: ActiveSelf() true, ActiveInHierarchy() false
//   panel.Destroy();          // gone at the end of the frame, with its children
//
// Look-ups return raw pointers valid for the current call chain; keep a
// Ref<T> to hold on to a component across frames. Look-ups skip objects that
// are inactive in the hierarchy unless includeInactive is set; they find
// disabled components. Order: components in their order on the object, objects
// self first, then parents nearest first (InParent) or depth-first in sibling
// order (InChildren).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/Value.h"

namespace Engine {

class Scene;
class World;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
    ENGINE_CLASS(GameObject, Object)
public:
    ~GameObject() override;

    World& GetWorld() const { return *world_; }
    // The scene of this object's root (the persistent scene after DontDestroyOnLoad).
    Scene* GetScene() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation and deactivation run OnActivated / OnDeactivated on every
    // affected component, parents before children, in component order.
    // Deactivation stops the routines of the affected components.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // --- Hierarchy -------------------------------------------------------
    GameObject* Parent() const { return parent_; }
    // Moves under `parent` as its last child (nullptr: becomes a root of the
    // scene of its current root). worldPositionStays keeps the world placement;
    // otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject& Root();
    bool IsChildOf(const GameObject& ancestor) const;  // true for itself too

    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const;
    // A copy, safe to iterate while the hierarchy changes.
    std::vector<GameObject*> Children() const;
    // Direct descendant by path of names ("Header/Title"); nullptr when missing.
    GameObject* Find(std::string_view path) const;

    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- Components ------------------------------------------------------
    // Adds a component (OnCreated/OnActivated run now, or at the end of the
    // current build scope). On an object that is being destroyed the component
    // is dead at once and gets no hooks.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *owned;
        Attach(std::move(owned));
        return result;
    }
    // By reflected type (TypeInfo::AddTo); throws ReflectionError when the
    // type is not a creatable component.
    Component& AddComponent(const TypeInfo& type);

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const;
    std::vector<Component*> Components() const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    // First component whose class is `type` or derived from it.
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendOwn(out);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy_)
                if (T* p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy_) g->AppendOwn(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* p = GetComponent<T>()) return p;
        for (const auto& child : children_)
            if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendInChildren(out, includeInactive);
        return out;
    }

    // --- Messages --------------------------------------------------------
    // Calls the reflected method `method` on every component of this object
    // (in component order, disabled ones included). With a null `argument` a
    // method without parameters is preferred, else a one-parameter method gets
    // null; with an argument a one-parameter method is preferred, else a
    // method without parameters is called. Objects inactive in the hierarchy
    // receive nothing. With RequireReceiver and no receiver at all, the error
    // "SendMessage <method> has no receiver!" is logged. Returns whether any
    // component received it. Exceptions from the methods pass through.
    bool SendMessage(std::string_view method, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // This object, then each parent up to the root.
    bool SendMessageUpwards(std::string_view method, const Value& argument = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // This object and every descendant (depth-first, sibling order).
    bool BroadcastMessage(std::string_view method, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Destroys this object, its components and its children at the end of the frame.
    void Destroy() override;
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class detail::WorldAccess;

    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void AppendOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    template <class T>
    void AppendInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendOwn(out);
        for (const auto& child : children_) child->AppendInChildren(out, includeInactive);
    }
    int DeliverMessage(std::string_view method, const Value& argument);

    World* world_;
    Scene* scene_ = nullptr;  // set on roots only
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool tornDown_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---------------------------------------------------------------------------
// Component look-up forwarders.

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInParent(bool i) const { return owner_->GetComponentInParent<T>(i); }
template <class T> std::vector<T*> Component::GetComponentsInParent(bool i) const {
    return owner_->GetComponentsInParent<T>(i);
}
template <class T> T* Component::GetComponentInChildren(bool i) const { return owner_->GetComponentInChildren<T>(i); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return owner_->GetComponentsInChildren<T>(i);
}

namespace detail {
template <class T>
std::function<Component*(GameObject&)> ComponentAdder() {
    return [](GameObject& g) -> Component* { return &g.AddComponent<T>(); };
}
}  // namespace detail

}  // namespace Engine
