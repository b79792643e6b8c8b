#pragma once
// The shared pictures (StaticImages) of a test world, every slot a
// placeholder sprite named after the slot ("_threeOfKindAchievementSprite",
// "_defaultProfilePictureSprite[3]"), registered once the world has stepped.
// Kept out of the tests' own units: the shared pictures name the achievement
// groups with an enumeration of their own.
#include <string>

#include "engine/Value.h"

namespace Engine {
class World;
}

namespace ProgressTests {

void AddPlaceholderImages(Engine::World& world);
// The name of a placeholder sprite; "none" for no sprite.
std::string SpriteName(const Engine::Value& sprite);

}  // namespace ProgressTests
