// The engine's bookkeeping of components and objects: creation, activation,
// teardown and moves in the hierarchy.
#include <algorithm>

#include "engine/World.h"
#include "engine/detail/RoutineRunner.h"
#include "engine/detail/WorldImpl.h"

namespace Engine::detail {

void WorldAccess::LogHookException(Component& c, const char* hook, const char* what) {
    c.GetWorld().GetConsole().LogError("Exception in " + c.GetType().FullName() + "." + hook + " on '" + c.Name() +
                                           "': " + what,
                                       &c);
}

// The slot number kept in worldIndex_ lets TearDownComponent blank this entry without searching
// the list.
void WorldAccess::Register(World& w, Component& c) {
    auto& list = w.impl_->components;
    c.worldIndex_ = list.size();
    list.push_back(&c);
}

// Inside a build scope the component is only queued, and FlushBuild does the rest later. Otherwise
// created_ is set before the hook, because UpdateActivation treats a component without it as
// inactive, even when called from within OnCreated.
void WorldAccess::Created(World& w, Component& c) {
    if (w.impl_->buildDepth > 0) {
        w.impl_->buildQueue.emplace_back(&c);
        return;
    }
    c.created_ = true;
    OnCreated(c);
    if (!c.tornDown_) UpdateActivation(w, c);
}

void WorldAccess::FlushBuild(World& w) {
    auto& queue = w.impl_->buildQueue;
    while (!queue.empty()) {
        // Hooks can queue further components, which would invalidate an iteration over the live
        // queue. Each batch is therefore moved out first, and the outer loop runs until no hook
        // has added more.
        auto batch = std::move(queue);
        queue.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // An earlier hook in the batch may have destroyed this component, and an entry may
            // already have been handled; neither may get OnCreated.
            if (!c || c->created_ || c->tornDown_) continue;
            c->created_ = true;
            OnCreated(*c);
            if (!c->tornDown_) UpdateActivation(w, *c);
        }
    }
}

void WorldAccess::UpdateActivation(World& w, Component& c) {
    const bool desired = c.created_ && !c.tornDown_ && c.enabled_ && c.owner_->activeInHierarchy_;
    if (desired == c.activeAndEnabled_) return;
    // Stored before the hook runs, so a nested call from the hook compares against the new state
    // and doesn't fire the same hook again.
    c.activeAndEnabled_ = desired;
    if (desired) {
        // A component switched off and on again before its first frame stays in the start queue
        // once.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            w.impl_->startQueue.emplace_back(&c);
        }
        OnActivated(c);
    } else {
        OnDeactivated(c);
    }
}

void WorldAccess::StopRoutinesOf(Component& c) {
    auto routines = c.routines_;  // Stop removes entries
    for (RoutineRunner* r : routines) r->Stop();
}

namespace {
// Recomputes ActiveInHierarchy below `g`; collects (pre-order) the objects
// whose value changed. A subtree whose root keeps its value keeps it too.
void Recompute(GameObject& g, bool parentActive, std::vector<GameObject*>& changed,
               bool (*tornDown)(const GameObject&), bool& (*flag)(GameObject&)) {
    // Example: in root > A > B with A itself switched off, deactivating root changes root alone. A
    // was already false, so the walk stops there and B is never visited.
    const bool now = g.ActiveSelf() && parentActive && !tornDown(g);
    if (now == g.ActiveInHierarchy()) return;
    flag(g) = now;
    changed.push_back(&g);
    for (std::size_t i = 0; i < g.ChildCount(); ++i) Recompute(*g.Child(i), now, changed, tornDown, flag);
}
}  // namespace

void WorldAccess::PropagateActivation(World& w, GameObject& root) {
    std::vector<GameObject*> changed;
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    // The lambdas are written here because the free function Recompute lacks this class's access
    // to the private flags.
    Recompute(root, parentActive, changed, [](const GameObject& g) { return g.tornDown_; },
              [](GameObject& g) -> bool& { return g.activeInHierarchy_; });
    if (changed.empty()) return;

    // By now every flag in the subtree has its final value, so the first hook already sees the
    // finished state. Refs are kept instead of pointers because a hook may destroy components
    // further down the list.
    std::vector<Ref<Component>> affected;
    for (GameObject* g : changed)
        for (const auto& c : g->components_) {
            if (!g->activeInHierarchy_) StopRoutinesOf(*c);  // routines die with deactivation
            affected.emplace_back(c.get());
        }
    for (auto& ref : affected)
        if (Component* c = ref.Get()) UpdateActivation(w, *c);
}

// Runs only the hooks that are due: OnDeactivated if the component was active, OnTeardown if
// OnCreated was reached. One still waiting in the build queue goes without either.
void WorldAccess::TearDownComponent(World& w, Component& c) {
    if (c.tornDown_) return;
    c.tornDown_ = true;  // first: no re-entry, no new routines
    StopRoutinesOf(c);
    if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        OnDeactivated(c);
    }
    if (c.created_) OnTeardown(c);
    StopRoutinesOf(c);  // any started by its own hooks
    auto& list = w.impl_->components;
    if (c.worldIndex_ < list.size() && list[c.worldIndex_] == &c) {
        // Blanked, not erased, so other indices hold: tearing down B in [A, B, C] leaves [A, null,
        // C], and C keeps index 2.
        list[c.worldIndex_] = nullptr;
        ++w.impl_->nullSlots;
    }
    c.MarkDead();
    // Out of its object's list, into the graveyard (unless the whole object goes).
    GameObject& owner = *c.owner_;
    // When the whole object is going, the component stays in its list and is freed along with the
    // object.
    if (!owner.tornDown_) {
        auto& comps = owner.components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == &c) {
                // Ownership moves before the erase, since erasing a filled slot would free a
                // component whose hook may still be on the call stack.
                w.impl_->deadComponents.push_back(std::move(*it));
                comps.erase(it);
                break;
            }
    }
}

namespace {
void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (std::size_t i = 0; i < g.ChildCount(); ++i) CollectSubtree(*g.Child(i), out);
}
}  // namespace

void WorldAccess::TearDownObject(World& w, GameObject& g) {
    if (g.tornDown_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(g, subtree);
    // The whole subtree is flagged before any hook runs. Recompute tests tornDown_, so a hook that
    // calls for activation can't bring part of it back.
    for (GameObject* o : subtree) {
        o->tornDown_ = true;
        o->activeInHierarchy_ = false;
    }
    // Deactivation first (parents before children), as for SetActive(false).
    std::vector<Ref<Component>> affected;
    for (GameObject* o : subtree)
        for (const auto& c : o->components_) {
            StopRoutinesOf(*c);
            affected.emplace_back(c.get());
        }
    for (auto& ref : affected) {
        Component* c = ref.Get();
        if (c && c->activeAndEnabled_ && !c->tornDown_) {
            c->activeAndEnabled_ = false;
            OnDeactivated(*c);
        }
    }
    // Teardown; repeated for components or children the hooks added meanwhile.
    for (int pass = 0; pass < 16; ++pass) {
        subtree.clear();
        CollectSubtree(g, subtree);
        bool any = false;
        for (GameObject* o : subtree) {
            o->tornDown_ = true;
            o->activeInHierarchy_ = false;
            for (Component* c : o->Components())
                if (!c->tornDown_) {
                    any = true;
                    TearDownComponent(w, *c);
                }
        }
        if (!any) break;
    }
    for (GameObject* o : subtree) o->MarkDead();
    // Only the top object needs a place in the graveyard, as it still owns its descendants through
    // children_.
    w.impl_->deadObjects.push_back(Detach(w, g));
}

// A child is owned by its parent's children_, a root by the world's roots map, while the scene
// merely lists root pointers. The result is null if the owner has no entry for g.
std::unique_ptr<GameObject> WorldAccess::Detach(World& w, GameObject& g) {
    std::unique_ptr<GameObject> owned;
    if (g.parent_) {
        auto& siblings = g.parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &g) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        g.parent_ = nullptr;
    } else {
        if (g.scene_) std::erase(g.scene_->roots_, &g);
        auto node = w.impl_->roots.extract(&g);
        if (!node.empty()) owned = std::move(node.mapped());
        g.scene_ = nullptr;
    }
    return owned;
}

void WorldAccess::AttachAsRoot(World& w, std::unique_ptr<GameObject> g, Scene& scene) {
    GameObject* p = g.get();
    p->parent_ = nullptr;
    p->scene_ = &scene;
    scene.roots_.push_back(p);
    w.impl_->roots.emplace(p, std::move(g));
}

void WorldAccess::AttachAsChild(std::unique_ptr<GameObject> g, GameObject& parent) {
    g->parent_ = &parent;
    // Only roots carry a scene pointer; a child's scene follows from its topmost ancestor.
    g->scene_ = nullptr;
    parent.children_.push_back(std::move(g));
}

void WorldAccess::UnloadScene(World& w, Scene& scene) {
    World::Impl& im = *w.impl_;
    if (!scene.IsLoaded()) return;
    // Done before any hook, so a nested unload of the same scene returns at once.
    MarkUnloaded(scene);
    // The replacement is chosen before teardown, so hooks find a loaded active scene. With [A, B,
    // C] loaded and B active, A takes over.
    if (im.active == &scene) {
        im.active = nullptr;
        for (const auto& s : im.scenes)
            if (s.get() != &scene && s->IsLoaded()) {
                im.active = s.get();
                break;
            }
        if (!im.active) {
            im.scenes.push_back(NewScene(w, "Untitled"));
            im.active = im.scenes.back().get();
        }
    }
    for (GameObject* root : scene.RootObjects())
        if (root->IsAlive()) TearDownObject(w, *root);
    // Looked up only now, because hooks may have changed the scene list during teardown.
    for (auto it = im.scenes.begin(); it != im.scenes.end(); ++it)
        if (it->get() == &scene) {
            im.deadScenes.push_back(std::move(*it));
            im.scenes.erase(it);
            break;
        }
}

}  // namespace Engine::detail
