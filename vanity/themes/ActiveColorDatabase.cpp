/*
 * Loads the shared palette resource, indexes it on first use and looks colours up by key. The
 * outcome is remembered in the resource object itself, so a refused palette gives null on later
 * calls without another attempt.
 */
#include "vanity/themes/ActiveColorDatabase.h"

#include "engine/World.h"

namespace Zidavo::Client {

std::shared_ptr<const ActiveColorDatabase> ActiveColorDatabase::Instance(Engine::World& world) {
    const Engine::Value asset = world.GetResources().LoadAsset(ResourceName);
    // A resource of another type ends up as null too, just like a missing one.
    auto active = asset.TryAs<std::shared_ptr<ActiveColorDatabase>>().value_or(nullptr);
    if (!active) return nullptr;
    if (active->_state == LoadState::NotLoaded) {
        const bool indexed = active->ColorDatabase && active->ColorDatabase->RecreateDictionary();
        active->_state = indexed ? LoadState::Ready : LoadState::Refused;
        if (!indexed)
            world.GetConsole().LogError(active->ColorDatabase ? "The active colour database repeats a key and cannot be used"
                                                              : "The active colour database holds no palette");
    }
    if (active->_state == LoadState::Refused) return nullptr;
    return active;
}

std::optional<Engine::Color> ActiveColorDatabase::Color(Engine::World& world, const std::string& key) {
    const auto active = Instance(world);
    // Instance hands out only an indexed palette, so ColorDatabase needs no null test here.
    const auto entry = active ? active->ColorDatabase->GetEntry(key) : std::nullopt;
    if (!entry) return std::nullopt;
    return entry->colorValue;
}

}  // namespace Zidavo::Client

