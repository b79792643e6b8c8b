/*
 * Copies five kinds of source record into the one player record, field by field. Each conversion
 * checks its source pointer before reading through it, makes a fresh player and returns it, so no
 * state is shared between calls. Fields that a conversion does not assign keep the defaults of a
 * new player. Only the device user's conversion reaches outside its argument, asking the service
 * registry for the level.
 */
#include "records/local/DataTransferObjectShims.h"

#include "core/registry/CommonServiceFactory.h"
#include "records/local/PlayerLevelSource.h"
#include "records/competition/WageringRecords.h"
#include "records/social/SuggestedUserRecords.h"

using Duvevoze::Zidavo::Common::PlayerDto;
using RecordModel::ArgumentNullException;
using RecordModel::Ptr;

namespace {

// Serves the two conversions whose source keeps its pictures in a nested record. It expects a
// newly made player: without a picture record it returns early and leaves the three fields as they
// are, so on a reused player old pictures would remain.
void SetPictures(PlayerDto& player, const Ptr<Duvevoze::Common::UserPicture>& picture) {
    if (!picture) return;  // all three stay none
    player.PictureUrlSmall = picture->Small;
    player.PictureUrlMedium = picture->Medium;
    player.PictureUrlLarge = picture->Large;
}

}  // namespace

Ptr<PlayerDto> DataTransferObjectShims::UserInfoToPlayerDto(const Duvevoze::Common::UserInfo* userInfo) {
    if (!userInfo) throw ArgumentNullException("userInfo");
    auto player = RecordModel::Make<PlayerDto>();
    player->Name = userInfo->Name;
    player->DisplayName = userInfo->DisplayName;
    player->UserId = userInfo->UserId;
    SetPictures(*player, userInfo->UserPicture);
    player->Level = userInfo->StarLevel;
    player->EquippedVanityItems = userInfo->EquippedVanityItems;
    return player;
}

// Draws on two levels of the summary: name, id and pictures come from its own opponent fields,
// while level and equipped items come from the nested player summary. Both checks for a missing
// player run before the result is made.
Ptr<PlayerDto> DataTransferObjectShims::GameInfoOpponentToPlayerDto(const Duvevoze::Zidavo::Common::GameInfoDto* gameData) {
    if (!gameData) throw ArgumentNullException("gameData");
    // A summary read from the server may lack its player summaries; refuse this
    // conversion alone rather than read through a missing record.
    if (!gameData->Player1)
        throw RecordModel::RecordConversionError("GameInfoOpponentToPlayerDto: the summary has no Player1");
    // Player1 must be present even when the opponent turns out to be Player2, because its id
    // decides the choice. With opponent id 7, a Player1 of id 7 is chosen; a Player1 of id 5
    // selects Player2, whose own id is not compared.
    const bool firstIsOpponent = gameData->Player1->UserId == gameData->OpponentUserId;
    const auto& opponent = firstIsOpponent ? gameData->Player1 : gameData->Player2;
    // Tests the chosen summary only. When Player1 is the opponent, a missing Player2 does not stop
    // the conversion.
    if (!opponent) throw RecordModel::RecordConversionError("GameInfoOpponentToPlayerDto: the summary has no Player2");
    auto player = RecordModel::Make<PlayerDto>();
    player->Name = gameData->OpponentName;
    player->DisplayName = gameData->OpponentDisplayName;
    player->UserId = gameData->OpponentUserId;
    player->PictureUrlSmall = gameData->OpponentPictureUrlSmall;
    player->PictureUrlMedium = gameData->OpponentPictureUrlMedium;
    player->PictureUrlLarge = gameData->OpponentPictureUrlMedium;
    player->Level = opponent->Level;
    player->EquippedVanityItems = opponent->EquippedVanityItems;
    return player;
}

Ptr<PlayerDto> DataTransferObjectShims::DeviceUserInfoToPlayerDto(const Duvevoze::Common::UserDto* deviceUser) {
    if (!deviceUser) throw ArgumentNullException("deviceUser");
    using Duvevoze::Common::CommonServiceFactory;
    using Zidavo::Client::LocalDtos::IPlayerLevelSource;
    auto player = RecordModel::Make<PlayerDto>();
    player->Name = deviceUser->Name;
    player->DisplayName = deviceUser->DisplayName;
    player->UserId = deviceUser->Id;
    SetPictures(*player, deviceUser->UserPicture);
    // The registry is asked whether the source exists before it is fetched, and the conditional
    // evaluates GetService only on a yes. The level is read at the time of the call, so a player
    // converted earlier does not follow later level changes.
    player->Level = CommonServiceFactory::ServiceExists<IPlayerLevelSource>()
                        ? CommonServiceFactory::GetService<IPlayerLevelSource>().Level()
                        : 1;
    return player;
}

Ptr<PlayerDto> DataTransferObjectShims::SuggestedUserToPlayerDto(const Duvevoze::Zidavo::Common::SuggestedUser* suggestedUser) {
    if (!suggestedUser) throw ArgumentNullException("suggestedUser");
    auto player = RecordModel::Make<PlayerDto>();
    player->Name = suggestedUser->Name;
    player->DisplayName = suggestedUser->DisplayName;
    player->UserId = suggestedUser->Id;
    player->PictureUrlSmall = suggestedUser->PictureSmall;
    player->PictureUrlMedium = suggestedUser->PictureMedium;
    player->PictureUrlLarge = suggestedUser->PictureLarge;
    player->Level = suggestedUser->StarLevel;
    player->EquippedVanityItems = suggestedUser->EquippedVanityItems;
    return player;
}

Ptr<PlayerDto> DataTransferObjectShims::PvpWageringBuddyToPlayerDto(const Duvevoze::Zidavo::Common::PvPWageringBuddy* buddy) {
    if (!buddy) throw ArgumentNullException("buddy");
    auto player = RecordModel::Make<PlayerDto>();
    player->Name = buddy->Name;
    player->DisplayName = buddy->DisplayName;
    player->UserId = buddy->Id;
    player->PictureUrlSmall = buddy->PictureUrlSmall;
    player->PictureUrlMedium = buddy->PictureUrlMedium;
    player->PictureUrlLarge = buddy->PictureUrlLarge;
    player->Level = buddy->Level;
    player->EquippedVanityItems = buddy->EquippedVanityItems;
    return player;
}
