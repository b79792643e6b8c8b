/*
 * Implements the scene tree node: moving between parents, ordering among siblings, attaching
 * components and delivering messages by method name. A node owns its children and components, and
 * changes that affect the world's bookkeeping go through WorldAccess. Activation changes are
 * handed to PropagateActivation, after the node's own flag or parent has been updated. Destruction
 * is only queued here, so the tree stays intact while the current call chain runs.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/detail/WorldImpl.h"

namespace Engine {

using detail::WorldAccess;

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
    children_.clear();
}

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

// Stores the flag first, since propagation works from the new state; setting the same value again
// runs no hooks.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!tornDown_) WorldAccess::PropagateActivation(*world_, *this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || tornDown_) return;
    // IsChildOf is true for the object itself, so this also refuses making an object its own
    // parent. Either case would close a loop that the walks up parent_ never leave.
    if (parent && (parent->IsChildOf(*this) || parent->tornDown_)) {
        world_->GetConsole().LogError("Cannot move '" + name_ + "' under '" + parent->name_ +
                                      "': it is one of its own descendants or destroyed");
        return;
    }
    // World placement and scene are read while the old parent links are still in place; both
    // depend on the chain up to the root.
    const Vec2 position = transform_.Position();
    const float rotation = transform_.Rotation();
    const Vec2 scale = transform_.LossyScale();
    Scene* scene = GetScene();

    // Detach hands over ownership, and self holds the object until one of the two attach calls
    // takes it.
    std::unique_ptr<GameObject> self = WorldAccess::Detach(*world_, *this);
    if (parent) WorldAccess::AttachAsChild(std::move(self), *parent);
    else WorldAccess::AttachAsRoot(*world_, std::move(self), *scene);

    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // Local scale is the old world scale divided by the new parent's, per axis: world scale 6
        // under a parent of 2 gives 3. Where the parent's scale is 0 the world value is used as it
        // is, avoiding a division by zero.
        const Vec2 parentScale = parent ? parent->GetTransform().LossyScale() : Vec2::One();
        transform_.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y});
    }
    // The new parent may differ in activity from the old one, so the subtree's state is worked out
    // again.
    WorldAccess::PropagateActivation(*world_, *this);
}

GameObject& GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == &ancestor) return true;
    return false;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Walks one name per step, taking the first child that matches and never going back to try a later
// sibling of the same name. Empty parts are skipped, so "Header//Title" equals "Header/Title", and
// a path with no names at all gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::size_t GameObject::SiblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
        return 0;
    }
    if (scene_) {
        auto it = std::find(scene_->roots_.begin(), scene_->roots_.end(), this);
        return static_cast<std::size_t>(it - scene_->roots_.begin());
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    const std::size_t from = SiblingIndex();
    // Generic because children_ holds owning pointers and roots_ does not. The index is the final
    // place: moving A in A, B, C, D to 2 erases it, leaving B, C, D, then inserts it to give B, C,
    // A, D.
    auto move = [&](auto& list) {
        index = std::min(index, list.size() - 1);
        if (index == from) return;
        auto item = std::move(list[from]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    };
    if (parent_) move(parent_->children_);
    else if (scene_) move(scene_->roots_);
}

void GameObject::SetAsLastSibling() {
    // Passes one past the last place and relies on the clamp in SetSiblingIndex.
    SetSiblingIndex(parent_ ? parent_->children_.size() : (scene_ ? scene_->roots_.size() : 0));
}

Component& GameObject::AddComponent(const TypeInfo& type) { return *type.AddTo(*this); }

Component* GameObject::ComponentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference stays valid after the move below, which transfers the pointer and not the
    // component.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (tornDown_) {
        // Added to an object that is being destroyed: born dead, no hooks.
        c.tornDown_ = true;
        c.MarkDead();
        return;
    }
    // The owner is set and the component is listed before Created, so its hooks can already use
    // the object and find the component on it.
    WorldAccess::Register(*world_, c);
    WorldAccess::Created(*world_, c);
}

// Returns how many components took the message; the public senders add these counts up to decide
// whether anyone received it.
int GameObject::DeliverMessage(std::string_view method, const Value& argument) {
    if (!activeInHierarchy_ || tornDown_) return 0;
    int received = 0;
    const Value args[1] = {argument};
    // Iterates over a copy, since an invoked method may add components; those added during
    // delivery don't get this message.
    for (Component* c : Components()) {
        if (!c->IsAlive()) continue;
        const TypeInfo& type = c->GetType();
        const MethodInfo* m = nullptr;
        if (argument.IsNull()) {
            m = type.FindMethod(method, 0);
            if (!m) m = type.FindMethod(method, 1);
        } else {
            m = type.FindMethod(method, 1);
            if (!m) m = type.FindMethod(method, 0);
        }
        if (!m) continue;
        ++received;
        // The span is cut to the method's parameter count, so a method without parameters gets no
        // arguments and the value is dropped.
        m->Invoke(*c, std::span<const Value>(args, m->ParameterCount()));
    }
    return received;
}

namespace {
void ReportNoReceiver(World& world, std::string_view method, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        world.GetConsole().LogError("SendMessage " + std::string(method) + " has no receiver!");
}

// Takes the delivery step as a function pointer because DeliverMessage is private; the lambda in
// BroadcastMessage, being inside a member, may call it.
int Broadcast(GameObject& g, std::string_view method, const Value& argument, int (*deliver)(GameObject&, std::string_view, const Value&)) {
    int n = deliver(g, method, argument);
    for (GameObject* child : g.Children())
        if (child->IsAlive()) n += Broadcast(*child, method, argument, deliver);
    return n;
}
}  // namespace

bool GameObject::SendMessage(std::string_view method, const Value& argument, SendMessageOptions options) {
    const bool any = DeliverMessage(method, argument) > 0;
    if (!any) ReportNoReceiver(*world_, method, options);
    return any;
}

bool GameObject::SendMessageUpwards(std::string_view method, const Value& argument, SendMessageOptions options) {
    int n = 0;
    // The parent is read after each delivery, so a method that moves the object changes the rest
    // of the route. A missing receiver is reported once for the whole chain.
    for (GameObject* g = this; g; g = g->parent_) n += g->DeliverMessage(method, argument);
    if (n == 0) ReportNoReceiver(*world_, method, options);
    return n > 0;
}

bool GameObject::BroadcastMessage(std::string_view method, const Value& argument, SendMessageOptions options) {
    const int n = Broadcast(*this, method, argument, [](GameObject& g, std::string_view m, const Value& a) {
        return g.DeliverMessage(m, a);
    });
    if (n == 0) ReportNoReceiver(*world_, method, options);
    return n > 0;
}

void GameObject::Destroy() {
    // The flag keeps a second call from queueing the same object twice.
    if (destroyRequested_ || tornDown_) return;
    destroyRequested_ = true;
    WorldAccess::Impl(*world_).destroyQueue.emplace_back(this);
}

}  // namespace Engine
