/*
 * Builds player records from user records and turns a presence into the text shown before a name.
 * The GetPresenceString overloads go through PresenceText, which applies the conditions, and from
 * there to GetPresenceSprite, which looks at the status alone.
 */
#include "games/players/PlayerDtoExtensions.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/game/DeviceUser.h"
#include "records/social/PresenceRecords.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

using Duvevoze::Common::Presence::PresenceDto;
using Duvevoze::Common::Presence::PresenceStatus;

namespace {

std::string PresenceText(const RecordModel::Ptr<PresenceDto>& presence)
{
    using Duvevoze::Client::Services::FeatureService;
    // A missing feature service counts as the feature being off, and it has to be ruled out before
    // Instance() is used below.
    if (!presence || !Duvevoze::Common::CommonServiceFactory::ServiceExists<FeatureService>()) return {};
    if (!FeatureService::Instance().HasFeature("presence")) return {};
    return PlayerDtoExtensions::GetPresenceSprite(presence->Status);
}

}  // namespace

RecordModel::Ptr<PlayerDtoExtensions::PlayerDto> PlayerDtoExtensions::FromUserInfo(const Duvevoze::Common::UserInfo& user)
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = user.UserId;
    player->Name = user.Name;
    player->DisplayName = user.DisplayName;
    player->EquippedVanityItems = user.EquippedVanityItems;
    player->Level = user.Level;
    player->PlayerType = user.PlayerType;
    // The pointer is null for a user without a picture record.
    SetPictureUrls(*player, user.UserPicture.get());
    return player;
}

RecordModel::Ptr<PlayerDtoExtensions::PlayerDto> PlayerDtoExtensions::FromDiceUserInfo(
    const Duvevoze::Zidavo::Common::DiceUserInfo& user)
{
    // Only the fields FromUserInfo reads are carried over; whatever else the dice record holds is
    // left out.
    return FromUserInfo(user);
}

std::string PlayerDtoExtensions::GetPresenceString(const PlayerDto& dto) { return PresenceText(dto.Presence); }

std::string PlayerDtoExtensions::GetPresenceString(const Duvevoze::Zidavo::Common::PlayerInfoDto& dto)
{
    return PresenceText(dto.Presence);
}

std::string PlayerDtoExtensions::GetPresenceString(const RecordModel::Ptr<PresenceDto>& presence)
{
    return PresenceText(presence);
}

// Does not ask for the feature "presence": a caller coming here directly gets the sprite even
// while it is off.
std::string PlayerDtoExtensions::GetPresenceSprite(PresenceStatus status)
{
    return Duvevoze::Client::Services::CommodityStringHelper::GetPresenceSprite(status);
}

}  // namespace Zidavo::Client
