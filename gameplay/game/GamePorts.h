#pragma once
// What a Game needs of the layers above gameplay: the known-players cache
// (the games layer's player info manager), whether the scripted tutorial runs
// (the tutorial layer) and the game's chat conversation (the chat layer).
// Each is registered in the service registry by its layer; a Game works
// without them (no player is cached, no tutorial runs, no conversation).
#include <memory>
#include <string>

#include "gameplay/rules/GameRecords.h"

namespace Zidavo::Client {

class IKnownPlayers {
public:
    virtual ~IKnownPlayers() = default;
    // Starts writing the player to its cache file; returns at once.
    virtual void AddPlayerToCache(const Ptr<PlayerDto>& player) = 0;
    // The device player's record of the last game built, and its opponent.
    virtual void SetLatestPlayers(Ptr<PlayerDto> latestPlayerData, Ptr<PlayerDto> lastOpponent) = 0;
};

class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    virtual bool IsTutorial() const = 0;
    // The tutorial board was opened from the board's help.
    virtual void SetIsTutorial(bool value) { (void)value; }
};

// A chat conversation as the chat layer keeps it; opaque to gameplay.
class IConversation {
public:
    virtual ~IConversation() = default;
};

class IConversations {
public:
    virtual ~IConversations() = default;
    virtual std::shared_ptr<IConversation> GetForGameId(const std::string& gameId, int opponentUserId,
                                                        const std::string& opponentDisplayName) = 0;
};

}  // namespace Zidavo::Client
