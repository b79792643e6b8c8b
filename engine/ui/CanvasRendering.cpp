/*
 * Keeps one pre-draw signal per world and hands out process-wide shader property ids. Subscribing
 * creates a world's signal on demand, invoking only looks it up, and forgetting the world destroys
 * it. The ids sit behind a mutex; the signals have no lock.
 */
#include "engine/ui/CanvasRendering.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine::UI {
namespace {
std::map<const World*, std::unique_ptr<Signal<>>>& Hooks() {
    static std::map<const World*, std::unique_ptr<Signal<>>> hooks;
    return hooks;
}
}  // namespace

Signal<>& CanvasRendering::WillRenderCanvases(const World& world) {
    auto& slot = Hooks()[&world];
    if (!slot) slot = std::make_unique<Signal<>>();
    return *slot;
}

void CanvasRendering::Invoke(const World& world) {
    const auto it = Hooks().find(&world);
    if (it != Hooks().end()) it->second->Invoke();
}

// Entries are keyed by address, so one left behind would be found by a later world at the same
// address.
void CanvasRendering::ForgetWorld(const World& world) { Hooks().erase(&world); }

int ShaderProperty::PropertyToID(const char* name) {
    static std::mutex lock;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard guard(lock);
    // An existing name keeps its id; a new one gets the count so far plus one, so ids run 1, 2, 3.
    const auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace Engine::UI
