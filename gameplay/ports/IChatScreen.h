#pragma once
// The chat layer as the boards reach it: their chat buttons mark the game
// read, then ask it to show the game's conversation; the board reads the
// newest message of it. Registered by the chat layer; without it the buttons
// only mark the game read and a game has no message.
#include <cstdint>
#include <memory>
#include <string>

#include "records/game/MessageRecords.h"

namespace Zidavo::Client {

class IChatScreen {
public:
    virtual ~IChatScreen() = default;
    virtual void ShowChat(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) = 0;
    // The newest message of the game's conversation held so far; none before one has come.
    virtual std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto> MostRecentMessage(
        const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) const = 0;
};

}  // namespace Zidavo::Client
