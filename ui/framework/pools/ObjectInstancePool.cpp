/*
 * Hands out idle instances of a template, last returned first, and creates one when none is left.
 * Pools are found by name in one process-wide map.
 */
#include "ui/framework/pools/ObjectInstancePool.h"

#include <algorithm>

#include "engine/World.h"

namespace KivoGUI {

namespace {
std::map<std::string, std::unique_ptr<ObjectInstancePool>>& Pools() {
    // Allocated and never deleted, so no pool is destroyed during static destruction at exit.
    static auto* pools = new std::map<std::string, std::unique_ptr<ObjectInstancePool>>();
    return *pools;
}
}  // namespace

ObjectInstancePool& ObjectInstancePool::GetPool(const std::string& name, const std::string& templateName) {
    auto& pools = Pools();
    auto it = pools.find(name);
    if (it == pools.end()) it = pools.emplace(name, std::make_unique<ObjectInstancePool>(templateName)).first;
    return *it->second;
}

// Destroys the pools, so references obtained from GetPool earlier must not be used afterwards.
void ObjectInstancePool::ClearAll() { Pools().clear(); }

Engine::GameObject* ObjectInstancePool::Get() {
    while (!instances_.empty()) {
        Engine::Ref<Engine::GameObject> last = instances_.back();
        instances_.pop_back();
        if (Engine::GameObject* g = last.Get(); g && !g->IsDestroyRequested()) return g;
    }
    Engine::World* world = Engine::World::Current();
    return world ? world->Instantiate(template_) : nullptr;
}

// Return an instance once per Get: duplicates are not filtered, and two later callers would
// receive the same object.
void ObjectInstancePool::Return(Engine::GameObject& instance) { instances_.emplace_back(&instance); }

void ObjectInstancePool::Remove(const Engine::GameObject& instance) {
    // Also drops entries whose object is already gone.
    std::erase_if(instances_, [&](const Engine::Ref<Engine::GameObject>& r) { return r.Get() == &instance || !r; });
}

}  // namespace KivoGUI
