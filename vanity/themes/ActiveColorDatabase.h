#pragma once
// The palette the app shows: the packaged resource "ActiveColorDatabase" (a
// boxed std::shared_ptr<ActiveColorDatabase>) holds it. Every colour of the
// screens is looked up here, each caller with a fallback of its own:
//
//   const auto active = ActiveColorDatabase::Instance(world);
//   const auto entry = active ? active->ColorDatabase->GetEntry(key) : std::nullopt;
//   const Engine::Color colour = entry ? entry->colorValue : Engine::Color::White();
//
// The theme is fixed by which palette the resource holds; there is no lookup
// per theme. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"

#include "vanity/themes/ColorDatabase.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class ActiveColorDatabase {
public:
    static constexpr const char* ResourceName = "ActiveColorDatabase";

    explicit ActiveColorDatabase(std::shared_ptr<::Zidavo::Client::ColorDatabase> palette) : ColorDatabase(std::move(palette)) {}

    // The palette in use; never null in an instance handed out.
    std::shared_ptr<::Zidavo::Client::ColorDatabase> ColorDatabase;

    // The world's packaged palette, indexed on first use and the same object
    // from then on (the world holds it for the life of the process). None
    // when the resource is missing; none, with an error logged once, when it
    // holds no palette or repeats a key.
    static std::shared_ptr<const ActiveColorDatabase> Instance(Engine::World& world);
    // The colour of the world's palette entry `key`; none without a palette or entry.
    static std::optional<Engine::Color> Color(Engine::World& world, const std::string& key);
    static Engine::Color ColorOr(Engine::World& world, const std::string& key, Engine::Color fallback) {
        return Color(world, key).value_or(fallback);
    }

private:
    enum class LoadState { NotLoaded, Ready, Refused };
    LoadState _state = LoadState::NotLoaded;
};

}  // namespace Zidavo::Client
