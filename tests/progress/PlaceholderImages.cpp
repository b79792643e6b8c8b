/*
 * Fills each slot of a world's shared pictures with a sprite named after that slot, and reads the
 * name back so tests can compare pictures as text.
 */
#include "tests/progress/PlaceholderImages.h"

#include "content/images/StaticImages.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/BoardScreenPorts.h"

namespace ProgressTests {

void AddPlaceholderImages(Engine::World& world) {
    auto& images = world.CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    images.ForEachSlot([](const std::string& name, Engine::Value& slot) {
        slot = Engine::Value::From(Zidavo::Client::PlaceholderSprite(name));
    });
}

std::string SpriteName(const Engine::Value& sprite) {
    const auto s = Engine::UI::SpriteOf(sprite);
    // The name is read from the texture, so a sprite without one also gives "none".
    return s && s->texture ? s->texture->name : std::string("none");
}

}  // namespace ProgressTests
