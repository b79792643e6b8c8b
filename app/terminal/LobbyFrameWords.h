#pragma once
// The event lobbies' avatar frame of the signed-in player, in words: the
// address a frame was loaded from, "default" for the shared images' default
// frame (the classic one, and the one shown while the equipped one loads),
// the picture's name otherwise, or "none".
#include <memory>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "content/textures/DynamicImages.h"
#include "engine/ui/controls/Assets.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client::Console {

inline std::string LobbyFrameWords(const std::shared_ptr<Engine::UI::Sprite>& frame) {
    if (!frame) return "none";
    ILobbyPlayerImages* images = LobbyPlayerSources::Images() ? LobbyPlayerSources::Images()() : nullptr;
    if (images && frame == images->DefaultAvatarFrame()) return "default";
    if (frame->texture && frame->texture->name.find("://") != std::string::npos) return SafeText(frame->texture->name);
    const std::string name = !frame->name.empty() ? frame->name : frame->texture ? frame->texture->name : "";
    return name.empty() ? std::string("unnamed") : TerminalText(name);
}

// The event lobbies' picture of the signed-in player, in words: the address
// it was loaded from, "just chosen" for the one being uploaded, "default"
// for the avatar of the shared images, or "none".
inline std::string LobbyPictureWords(const std::shared_ptr<Engine::UI::Sprite>& picture) {
    if (!picture) return "none";
    if (picture == DynamicImages::PlayerTempProfileSprite()) return "just chosen";
    if (picture->texture && picture->texture->name.find("://") != std::string::npos) return SafeText(picture->texture->name);
    return "default";
}

}  // namespace Zidavo::Client::Console
