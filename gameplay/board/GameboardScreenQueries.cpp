// What the board screens show of the players beyond the score cards.
#include "gameplay/board/Gameboard.h"

namespace Zidavo::Client {
namespace {

std::string AvatarOf(const PlayerDto* player)
{
    if (!player) return {};
    return std::to_string(player->UserId) + ":" + player->DisplayName.value_or("");
}

}  // namespace

std::string Gameboard::PlayerAvatar() const { return AvatarOf(DevicePlayer().get()); }
std::string Gameboard::OpponentAvatar() const { return AvatarOf(OpponentPlayer().get()); }
std::string Gameboard::OpponentDiceSkinKey() const { return {}; }
std::string Gameboard::TournamentName() const { return {}; }
int Gameboard::TournamentOpponentScore() const { return 0; }

}  // namespace Zidavo::Client
