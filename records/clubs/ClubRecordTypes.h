#pragma once
// Every record and enumeration of clubs.

#include "records/clubs/ClubRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using ClubRecordTypes = RecordModel::TypeList<
    Modules::Clubs::ClubInventoryDto, Modules::Clubs::ClubMemberDto, Modules::Clubs::ClubDto,
    Modules::Clubs::ClubConfigsDto, Modules::Clubs::ClubPerkDto, Modules::Clubs::ClubLevelDto,
    Modules::Clubs::ClubsPerksDto, Modules::Clubs::ClubProfileDto, Modules::Clubs::ClubRequestDto,
    Modules::Clubs::ClubSetResponse, Modules::Clubs::UserClubResponse, Modules::Clubs::CreateClubRequest,
    Modules::Clubs::UpdateClubRequest, Modules::Clubs::SearchClubsRequest,
    Modules::Clubs::UpdateClubMembershipRequest, Modules::ClubChat::ClubChatDto,
    Modules::ClubChat::PusherEvents::ClubChatEvent, Modules::ClubNewsfeed::ClubNewsfeedItemDto, ClubEvent,
    Clubs::PusherEvents::ClubInfoUpdated, Clubs::PusherEvents::ClubLeveledUp,
    Clubs::PusherEvents::ClubMembershipUpdated>;

using ClubEnumTypes = RecordModel::TypeList<
    Enums::ClubTypes, Enums::ClubMembershipRoles, Enums::ClubMembershipUpdates, Enums::ClubPerkFlags,
    Enums::ClubRequestStatuses>;

}  // namespace Duvevoze::Common
