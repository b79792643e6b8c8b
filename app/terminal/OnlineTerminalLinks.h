#pragma once
// What one area of `dice-client online`'s terminal offers another: the game
// of a lobby's list, what a board's player wears, the head-to-head page, the
// community event's screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/terminal/OnlineTerminal.h"

namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
struct GameInfoDto;
}

namespace Zidavo::Client {

struct AvatarData;

// The game listed under the number in `args` in the lobby's lists, none (the
// reason printed) otherwise (OnlineGamesCommands.cpp).
std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> ListedGame(const OnlineTerminal::Arguments& args);
// "Paws die, Legendary 2 frame": what a player of a board wears, read from
// the board's avatar data and die key as the avatar view and the dice read
// them (the device player as the vanity items' manager holds it).
std::string PlayerVanityText(const AvatarData& avatar, const std::string& diceKey, bool devicePlayer);
// The community event's screens and their words (OnlineCommunityScreenCommands.cpp);
// the result opens event N of the list ("community N").
std::function<void(OnlineTerminal&, int)> AddCommunityScreenCommands(OnlineTerminal& terminal);
// The stats page of the player `userId` that a row has just pushed the stats
// header for, printed once its statistics are in (OnlineStatsCommands.cpp);
// false without the terminal's stats view.
bool FollowStatsPage(OnlineTerminal& terminal, int32_t userId);
// The head-to-head page for a game's opponent (the list's record of them), as
// the board's stats button opens it; false when the client has no
// head-to-head screen.
bool OpenHeadToHeadPage(OnlineTerminal& terminal, const Duvevoze::Zidavo::Common::GameInfoDto& game,
                        std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent);
// The head-to-head page the stats header is moving to (a duel page of its
// row), printed once it is in; false without the head-to-head screen.
bool FollowHeadToHeadPage(OnlineTerminal& terminal, std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent);

}  // namespace Zidavo::Client
