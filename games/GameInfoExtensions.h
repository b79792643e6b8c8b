#pragma once
// Questions about a game summary.
#include "records/game/GameReplies.h"

namespace Duvevoze::Zidavo::Common {

struct GameInfoExtensions {
    // The summary's id begins with "-" (a pass-and-play game on this device).
    static bool IsLocalGame(const GameInfoDto* gameInfo)
    {
        return gameInfo && gameInfo->GameId && !gameInfo->GameId->empty() && gameInfo->GameId->front() == '-';
    }

    // Player1 when it is not the device user, else Player2 (may be absent).
    static Ptr<PlayerInfoDto> GetOpponentPlayerInfo(const GameInfoDto& dto);
    // The opponent fields from GetOpponentPlayerInfo; nothing without one.
    static void Populate(GameInfoDto& dto);
    // A social-network phantom opponent takes its cached name, when one is cached.
    static void FetchClientFields(GameInfoDto& dto);
    static void FetchClientFields(GameDto& dto);
    // The opponent's presence when the "presence" feature is on.
    static Ptr<Duvevoze::Common::Presence::PresenceDto> GetOpponentPresence(const GameInfoDto& dto);
    // The opponent's presence text (a sprite tag) shown before the opponent's
    // name; empty unless the "presence" feature and the app's presence
    // setting are both on and there is an opponent.
    static std::string GetOpponentPresenceString(const GameInfoDto& dto);
    // A wagering request to the device user that was not made at random.
    static bool CanShowAcceptPvpWageringGamePopUp(const GameInfoDto& dto);
};

}  // namespace Duvevoze::Zidavo::Common
