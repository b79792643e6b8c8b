#pragma once
// The chat layer's screen as the boards open it: their chat buttons mark the
// game read, then ask it to show the game's conversation. Registered by the
// chat layer; without it the buttons only mark the game read.
#include <cstdint>
#include <string>

namespace Zidavo::Client {

class IChatScreen {
public:
    virtual ~IChatScreen() = default;
    virtual void ShowChat(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) = 0;
};

}  // namespace Zidavo::Client
