/*
 * Builds a game object either from a server-style game record or from a tower model, and answers
 * which of its two entries is the device player and which the opponent. The record path registers
 * the players with the known-players cache and then copies the fields shallowly; the tower path
 * assembles both players, the last move and the status by hand. Both leave the two player answers
 * unset: they are worked out on the first read from the signed-in user, or, in a game flagged
 * local, on every read from CurrentPlayerId.
 */
#include "gameplay/game/Game.h"

#include <string>

#include "gameplay/game/DeviceUser.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/game/RecordCopy.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/competition/TowerRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameReplies.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/AccountRecords.h"

namespace Zidavo::Client {

using Duvevoze::Common::DeviceUserDto;
using Duvevoze::Zidavo::Common::GamePlayerModel;
using Duvevoze::Zidavo::Common::GameModel;
using Duvevoze::Zidavo::Common::PvEGameStatus;
using Duvevoze::Zidavo::Common::TowerInfoModel;
using Duvevoze::Zidavo::Common::TurnModel;

namespace {

// "1,234,567": whole numbers with grouped thousands.
std::string GroupedThousands(int value)
{
    // Negating as long long keeps the smallest int from overflowing. A comma goes in wherever a
    // multiple of three digits remains: 1234567 has seven digits, so commas fall before index 1
    // (six left) and index 4 (three left).
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

void FillLastRoll(LastRollDto& to, const TurnModel& from)
{
    to.Category = from.Category;
    to.Varo = from.Varo;
    to.Points = from.Points;
}

// The board, game-over flag, turn count, version, do-over status, last roll
// and vanity items of a tower player, as both tower players carry them.
void CopyTowerPlayer(PlayerDto& to, const GamePlayerModel& from)
{
    to.Score = from.Score;
    // State and LastRoll are created even when the model has none, so readers of a copied tower
    // player find empty records instead of null.
    to.State = RecordModel::Make<ClientGameState>();
    if (from.State) {
        to.State->GameBoard = from.State->GameBoard;
        to.State->GameOver = from.State->GameOver;
        to.State->TurnCount = from.State->TurnCount;
    }
    to.StateVersion = static_cast<uint64_t>(static_cast<int64_t>(from.StateVersion));
    to.DoOverStatus = from.DoOverStatus;
    to.LastRoll = RecordModel::Make<LastRollDto>();
    if (from.LastRoll) FillLastRoll(*to.LastRoll, *from.LastRoll);
    // The entries are copied one by one into a new record, so the player does not share the
    // model's vanity item map. Without items in the model the field is left as it was.
    if (from.EquippedVanityItems) {
        to.EquippedVanityItems = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>();
        if (from.EquippedVanityItems->Items)
            for (const auto& [domain, key] : *from.EquippedVanityItems->Items) (*to.EquippedVanityItems->Items)[domain] = key;
    }
}

// The large avatar of the master the player is challenging, or none when the
// tower does not hold that position.
RecordModel::Text MasterAvatar(const TowerInfoModel& tower)
{
    // Each link from the tower down to the master may be absent, and both indices come from the
    // status, so every step is checked before it is followed. With two tiers, a tier index of 2 or
    // -1 ends in no avatar.
    if (!tower.Tower || !tower.Tower->Tiers || !tower.Status) return std::nullopt;
    const int tierIndex = tower.Status->TierIndex();
    const auto& tiers = *tower.Tower->Tiers;
    if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size()) || !tiers[tierIndex] ||
        !tiers[tierIndex]->MasterChallenges)
        return std::nullopt;
    const auto& challenges = *tiers[tierIndex]->MasterChallenges;
    const int challengeIndex = tower.Status->MasterChallengeIndex();
    if (challengeIndex < 0 || challengeIndex >= static_cast<int>(challenges.size()) || !challenges[challengeIndex] ||
        !challenges[challengeIndex]->Master)
        return std::nullopt;
    return challenges[challengeIndex]->Master->AvatarPathLarge;
}

}  // namespace

Game::Game(const Duvevoze::Zidavo::Common::GameGetResponse* response)
{
    if (response) Init(response->Game.get(), response->EndGameRewardContext, response->EndGameRewards);
}

Game::Game(const GameDto* dto, RewardContextPtr rewardContext, RewardsPtr rewardsDto)
{
    Init(dto, std::move(rewardContext), std::move(rewardsDto));
}

void Game::CopyRecordFields(const GameDto& from, GameDto& to) { CopyFieldTable(from, to); }

// A null record leaves the game as constructed and drops the rewards passed with it.
void Game::Init(const GameDto* dto, RewardContextPtr rewardContext, RewardsPtr rewardsDto)
{
    if (!dto) return;
    _endGameRewardContext = std::move(rewardContext);
    _endGameRewardDto = std::move(rewardsDto);
    if (auto* known = FindService<IKnownPlayers>()) {
        if (dto->Player1) known->AddPlayerToCache(dto->Player1);
        if (dto->Player2) known->AddPlayerToCache(dto->Player2);
    }
    const DeviceUserDto* user = CurrentDeviceUser();
    const auto* tutorial = FindService<ITutorialState>();
    // The signed-in user's entry goes first and the other second. A user who matches neither entry
    // is treated as Player2. During the tutorial the latest players stay untouched.
    if (user && !(tutorial && tutorial->IsTutorial())) {
        if (auto* known = FindService<IKnownPlayers>()) {
            if (dto->Player1 && user->Id == dto->Player1->UserId)
                known->SetLatestPlayers(dto->Player1, dto->Player2);
            else
                known->SetLatestPlayers(dto->Player2, dto->Player1);
        }
    }
    // Only the record part is written; the reward fields, player answers and flags of Game keep
    // their values. The players stay the same objects that were handed to the cache above.
    CopyRecordFields(*dto, *this);
}

// Does not pass through Init: no latest players are set, and the reward context and rewards stay
// none. With nobody signed in, Player1 keeps its default identity but still receives the model's
// board and dice.
Game::Game(const GameModel& model, const TowerInfoModel& towerModel)
{
    _isDms = true;
    const DeviceUserDto* user = CurrentDeviceUser();

    Player1 = RecordModel::Make<PlayerDto>();
    if (user) {
        Player1->DisplayName = user->DisplayName;
        Player1->Name = user->Name;
        Player1->UserId = user->Id;
        SetPictureUrls(*Player1, user->UserPicture.get());
    }
    if (model.Player1) {
        Player1->RolledDice = model.Player1->RolledDice;
        CopyTowerPlayer(*Player1, *model.Player1);
        Player1->GameBonusRollCount = model.Player1->GameBonusRollCount;
    }
    if (user) Player1->PlayerType = user->PlayerType;

    Player2 = RecordModel::Make<PlayerDto>();
    // The tower supplies one picture address, so all three sizes share it.
    const RecordModel::Text avatar = MasterAvatar(towerModel);
    Player2->PictureUrlSmall = avatar;
    Player2->PictureUrlMedium = avatar;
    Player2->PictureUrlLarge = avatar;
    Player2->State = RecordModel::Make<ClientGameState>();
    Player2->LastRoll = RecordModel::Make<LastRollDto>();
    if (model.Player2) {
        Player2->DisplayName = model.Player2->DisplayName;
        Player2->UserId = model.Player2->UserId;
        Player2->Name = model.Player2->Name;
        CopyTowerPlayer(*Player2, *model.Player2);
        // The master enters the known-players cache only when it brings vanity items, and only
        // after its fields are filled.
        if (model.Player2->EquippedVanityItems)
            if (auto* known = FindService<IKnownPlayers>()) known->AddPlayerToCache(Player2);
    }

    GameOverDate = model.GameOverDate;
    LastMoveDate = model.LastMoveDate;
    LastRoll = RecordModel::Make<LastRollDto>();
    if (model.LastRoll) {
        // The points are grouped before formatting: a roll of 1250 fills {0} with "1,250", and the
        // category's localized name fills {1}.
        LastMove = Duvevoze::Common::Format(
            GetLocalizedString("DMSLastMoveText", "{0:n0} on {1}",
                               "Shown as the banner text on the gameboard for each player's previous move"),
            GroupedThousands(model.LastRoll->Points),
            RollCategoryLocalizedNames::GetLocalizedName(model.LastRoll->Category));
        FillLastRoll(*LastRoll, *model.LastRoll);
    }
    CurrentPlayerId = model.CurrentPlayerId;
    // Taken over as it stands first; the Won and Lost cases below replace it.
    WinningPlayerId = model.WinningPlayerId;
    switch (model.Status) {
    case PvEGameStatus::NotStarted: Status = GameStatus::Requested; break;
    case PvEGameStatus::Playing: Status = GameStatus::Playing; break;
    case PvEGameStatus::Tied: Status = GameStatus::Tied; break;
    case PvEGameStatus::Won:
        Status = GameStatus::Won;
        WinningPlayerId = user ? std::optional<int32_t>(user->Id) : std::nullopt;
        break;
    // A loss also becomes Won, since that status only says that somebody won; the winner's id
    // tells the two apart. Both therefore count as over in IsGameOver.
    case PvEGameStatus::Lost:
        Status = GameStatus::Won;
        WinningPlayerId = 0;  // the device player did not win
        break;
    // Status keeps its earlier value; only a warning is logged.
    default:
        GameplayLog().Warn("Unhandled game status [" + std::to_string(static_cast<int32_t>(model.Status)) + "]");
        break;
    }
}

Ptr<PlayerDto> Game::LocalPlayerToMove() const
{
    if (Player1 && Player1->UserId == CurrentPlayerId) return Player1;
    if (Player2 && Player2->UserId == CurrentPlayerId) return Player2;
    return nullptr;
}

// With ids 7 and 9 in a local game, CurrentPlayerId 9 answers Player2 and a later 7 answers
// Player1. If neither matches, the last mover is kept. In other games a miss is not cached, so a
// read before sign-in does not spoil a later one.
Ptr<PlayerDto> Game::DevicePlayer()
{
    if (_isLocalGame) {
        if (auto mover = LocalPlayerToMove()) _devicePlayer = std::move(mover);
        return _devicePlayer;
    }
    if (_devicePlayer) return _devicePlayer;
    const DeviceUserDto* user = CurrentDeviceUser();
    if (!user) return nullptr;
    if (Player1 && Player1->UserId == user->Id) _devicePlayer = Player1;
    else if (Player2 && Player2->UserId == user->Id) _devicePlayer = Player2;
    return _devicePlayer;
}

void Game::SetDevicePlayer(Ptr<PlayerDto> player)
{
    _devicePlayer = std::move(player);
    // Compares objects, not user ids: pass the game's own Player1 or Player2. A null or foreign
    // player makes Player1 the opponent.
    _opponentPlayer = _devicePlayer && _devicePlayer == Player1 ? Player2 : Player1;
}

Ptr<PlayerDto> Game::OpponentPlayer()
{
    if (_isLocalGame) {
        if (Player1 && Player1->UserId == CurrentPlayerId) {
            // Player2 counts only if its id differs from the mover's; otherwise the previous
            // answer stands.
            if (Player2 && Player2->UserId != CurrentPlayerId) _opponentPlayer = Player2;
            return _opponentPlayer;
        }
        _opponentPlayer = Player1;
        return _opponentPlayer;
    }
    if (_opponentPlayer) return _opponentPlayer;
    // Takes the first entry that is not the user, so someone who is neither player gets Player1.
    // Signed out, the answer depends on a device player set earlier.
    if (const DeviceUserDto* user = CurrentDeviceUser()) {
        if (Player1 && Player1->UserId != user->Id) _opponentPlayer = Player1;
        else if (Player2 && Player2->UserId != user->Id) _opponentPlayer = Player2;
    } else if (_devicePlayer) {
        _opponentPlayer = _devicePlayer == Player1 ? Player2 : Player1;
    }
    return _opponentPlayer;
}

void Game::SetOpponentPlayer(Ptr<PlayerDto> player)
{
    // Replaces the entry in the record itself: Player1 when the user is Player2, otherwise
    // Player2. Signed out, nothing changes.
    const DeviceUserDto* user = CurrentDeviceUser();
    if (!user) return;
    if (Player2 && Player2->UserId == user->Id) Player1 = std::move(player);
    else Player2 = std::move(player);
}

std::shared_ptr<IConversation> Game::Conversation()
{
    auto* conversations = FindService<IConversations>();
    if (!conversations) return nullptr;
    const Ptr<PlayerDto> opponent = OpponentPlayer();
    // A missing game id is passed as an empty string, a missing opponent as id 0 with an empty
    // name.
    return conversations->GetForGameId(GameId.value_or(""), opponent ? opponent->UserId : 0,
                                       opponent && opponent->DisplayName ? *opponent->DisplayName : std::string());
}

}  // namespace Zidavo::Client
