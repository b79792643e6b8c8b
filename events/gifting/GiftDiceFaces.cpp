/*
 * Screens a gifted die's loaded sprites for the placeholder and gives the screens one face by its
 * number, so they needn't index the list themselves.
 */
#include "events/gifting/GiftDiceFaces.h"

#include <cstddef>

#include "core/logging/LogManager.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

bool GiftDiceFacesUsable(const GiftDiceFaces& faces) {
    for (const auto& face : faces) {
        const auto sprite = Engine::UI::SpriteOf(face);
        const auto texture = sprite ? sprite->texture : nullptr;
        // An entry without a sprite or texture is passed over, so an empty list counts as usable.
        if (texture && texture->width == 8 && texture->height == 8) {
            Duvevoze::Common::LogManager::GetLogger("Gifting")->Log(
                Duvevoze::Common::LogLevel::Error,
                "Failed to load texture " + texture->name + " so vanity dice won't be visible");
            return false;
        }
    }
    return true;
}

Engine::Value GiftDiceFace(const GiftDiceFaces& faces, int n) {
    // With four sprites, n = 4 reads index 3, while 0 and 5 give a null value.
    return n >= 1 && n <= 6 && static_cast<std::size_t>(n) <= faces.size() ? faces[static_cast<std::size_t>(n - 1)]
                                                                              : Engine::Value();
}

}  // namespace Zidavo::Client
