/*
 * Reduces full game and player records to the summaries used by the games list, and renders the
 * list's records as one line of text. The game constructor passes each present player on to the
 * player constructor. Both copy field by field, so a field added to a summary stays at its default
 * until a line is added here.
 */
#include "records/game/GameReplies.h"

#include "records/model/TypeName.h"

namespace Duvevoze::Zidavo::Common {

using Duvevoze::Common::GameStatus;

PlayerInfoDto::PlayerInfoDto(const PlayerDto* player) {
    if (!player) throw RecordModel::ArgumentNullException("player");
    UserId = player->UserId;
    Name = player->Name;
    DisplayName = player->DisplayName;
    Score = player->Score;
    PictureUrlSmall = player->PictureUrlSmall;
    PictureUrlMedium = player->PictureUrlMedium;
    PictureUrlLarge = player->PictureUrlLarge;
    Level = player->Level;
    EquippedVanityItems = player->EquippedVanityItems;
    RankedPlayRank = player->RankedPlayRank;
    Presence = player->Presence;
    LastRoll = player->LastRoll;
    UserPicture = player->UserPicture;
}

GameInfoDto::GameInfoDto(const GameDto* game) {
    if (!game) throw RecordModel::ArgumentNullException("game");
    GameId = game->GameId;
    LastMove = game->LastMove;
    LastMoveDate = game->LastMoveDate;
    Expiration = game->Expiration;
    GameOverDate = game->GameOverDate;
    IsRanked = game->IsRanked;
    LastRoll = game->LastRoll;
    PhantomUserId = game->PhantomUserId;
    PhantomUserType = game->PhantomUserType;
    ResigningPlayerId = game->ResigningPlayerId;
    SitAndGoRoomId = game->SitAndGoRoomId;
    SitAndGoTierId = game->SitAndGoTierId;
    Status = game->Status;
    TimeLimitLastTurnDate = game->TimeLimitLastTurnDate;
    TurnTimeLimitMinutes = game->TurnTimeLimitMinutes;
    WinningPlayerId = game->WinningPlayerId;
    PvPWageringTier = game->PvPWageringTier;
    Player1Gift = game->Player1Gift;
    Player2Gift = game->Player2Gift;
    TreeClimbKey = game->TreeClimbKey;
    Outcome = game->Outcome;
    IsRandom = game->IsRandom;
    // The player constructor throws on null, so the test lets a game that still lacks a player be
    // summarised, with that summary left null.
    if (game->Player1) Player1 = RecordModel::Make<PlayerInfoDto>(game->Player1.get());
    if (game->Player2) Player2 = RecordModel::Make<PlayerInfoDto>(game->Player2.get());
}

bool GameInfoDto::IsGameOver() const {
    // Names the unfinished states, so a status added later counts as over unless it is listed
    // here. Finalizing (9) is already over, and so is the 0 of a summary whose Status was not set.
    return Status != GameStatus::Requested && Status != GameStatus::Playing && Status != GameStatus::Searching;
}

std::string GameInfoDto::ToString() const {
    std::string out = "[GameInfoDto Status=" + RecordModel::EnumToString(Status);
    out += " OpponentName=" + OpponentName.value_or("");
    out += IsYourTurn ? " IsYourTurn=True" : " IsYourTurn=False";
    out += " LastMove=" + LastMove.value_or("");
    out += " LastRoll=";
    // Writes just the record's type name, not the roll's category or points; without a roll
    // nothing follows the equals sign.
    if (LastRoll) out += LastRoll->GetRecordType().Name;
    out += "]";
    return out;
}

std::string GameListResponse::ToString() const {
    // Either list may be null despite starting out empty, hence the test before size().
    return "[GamesListResponse ShowGames=" + std::to_string(ShowGames ? ShowGames->size() : 0) +
           " HideGames=" + std::to_string(HideGames ? HideGames->size() : 0) + "]";
}

}  // namespace Duvevoze::Zidavo::Common
