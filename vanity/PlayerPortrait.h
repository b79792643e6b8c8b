#pragma once
// The signed-in player's own portrait as the awards header, the frames
// collection and the level-up overlay show it: the picture (a default avatar
// chosen by the user id until the real one arrives) and the equipped frame
// (the default frame until the manager has the equipped items and the
// frame's picture has loaded). Main thread.
//
//   _picture = PlayerPortrait::DefaultPicture();
//   PlayerPortrait::LoadPicture([self](Engine::Value s) { if (self) self->SetPicture(std::move(s)); });
//   PlayerPortrait::LoadEquippedFrame([self](Engine::Value s) { if (self) self->SetFrame(std::move(s)); });
#include <functional>

#include "engine/Value.h"

namespace Zidavo::Client {

struct PlayerPortrait {
    using SpriteHandler = std::function<void(Engine::Value)>;

    // The default avatar of the signed-in user's id, of id -1 without a
    // user; none without the shared pictures.
    static Engine::Value DefaultPicture();
    // The signed-in user's large picture through the texture manager; `done`
    // gets the sprite, or none when the download failed. False, and `done`
    // never called, when the user has no picture to download.
    static bool LoadPicture(SpriteHandler done);
    // The shared default frame; none without the shared pictures.
    static Engine::Value DefaultFrame();
    // The frame the player wears, once the vanity items' manager has the
    // equipped items; `done` is never called without a manager.
    static void LoadEquippedFrame(SpriteHandler done);
    // The level badge of a level; none without the shared pictures.
    static Engine::Value LevelBadge(int level);
};

}  // namespace Zidavo::Client
