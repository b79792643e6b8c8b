// What the board screens show of the players beyond the score cards.
#include "gameplay/board/Gameboard.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IChatScreen.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {
namespace {

// The ids the tournament facts are asked by: a fast-play game by its tier, a
// tournament game by its tournament id, any other game by neither.
struct SoloGameIds {
    std::optional<std::string> tournamentId;
    std::optional<int> sitAndGoTierId;
    bool any() const { return tournamentId || sitAndGoTierId; }
};

SoloGameIds SoloIdsOf(const GameData& data)
{
    if (data.GameType == GameType::FastPlay) return {std::nullopt, data.SitAndGoTierId};
    if (data.GameType == GameType::Tournament) return {data.TournamentId, std::nullopt};
    return {};
}

AvatarData AvatarOf(const PlayerDto* player)
{
    if (!player) return {};
    return AvatarData(player->UserId, player->Level, player->PictureUrlSmall, player->EquippedVanityItems, std::nullopt);
}

}  // namespace

AvatarData Gameboard::PlayerAvatar() const { return AvatarOf(DevicePlayer().get()); }
AvatarData Gameboard::OpponentAvatar() const { return AvatarOf(OpponentPlayer().get()); }
std::string Gameboard::OpponentDiceSkinKey() const
{
    // The die the opponent's record says it wears; none names no skin (the classic die).
    const auto opponent = OpponentPlayer();
    const auto& equipped = opponent ? opponent->EquippedVanityItems : nullptr;
    if (!equipped || !equipped->Items) return {};
    const auto found = equipped->Items->find(Duvevoze::Common::EquippedVanityItems::DiceDomain);
    return found == equipped->Items->end() ? std::string() : found->second.value_or("");
}
std::string Gameboard::TournamentName() const
{
    const auto* facts = FindService<ITournamentBoardFacts>();
    if (!facts || !HasGameData()) return {};
    const SoloGameIds ids = SoloIdsOf(*GameData());
    return ids.any() ? facts->TournamentName(ids.tournamentId, ids.sitAndGoTierId) : std::string();
}

int Gameboard::TournamentOpponentScore() const
{
    const auto* facts = FindService<ITournamentBoardFacts>();
    if (!facts || !HasGameData()) return 0;
    const SoloGameIds ids = SoloIdsOf(*GameData());
    return ids.any() ? facts->OpponentScore(ids.tournamentId, ids.sitAndGoTierId) : 0;
}
int Gameboard::UnreadMessages() const { return HasGameData() ? BoardScreenPorts().Messages.GetUnreadMessageCount(GameId()) : 0; }

void Gameboard::ShowChat()
{
    if (!HasGameData()) return;
    BoardScreenPorts().Messages.MarkMessagesRead(GameId());
    const auto opponent = OpponentPlayer();
    if (auto* chat = FindService<IChatScreen>(); chat && opponent) chat->ShowChat(GameId(), opponent->UserId, OpponentPlayerName());
}

std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto> Gameboard::MostRecentMessage() const
{
    const auto opponent = OpponentPlayer();
    const auto* chat = FindService<IChatScreen>();
    if (!HasGameData() || !opponent || !chat) return nullptr;
    return chat->MostRecentMessage(GameId(), opponent->UserId, OpponentPlayerName());
}

}  // namespace Zidavo::Client
