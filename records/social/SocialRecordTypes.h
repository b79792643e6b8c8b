#pragma once
// Every record and enumeration of friends, buddies, the block list, suggested opponents, chat and presence.

#include "records/social/ChatRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using SocialRecordTypes = RecordModel::TypeList<
    IncentiveModel, InvitableFriendDto, FriendDto, FriendListRequest, FriendListResponse, BuddyListItem,
    BuddyListItemsResponse, BlockListItem, BlockListItemsResponse, BlockListRequest,
    ::Duvevoze::Zidavo::Common::SuggestedUserStatsDto, ::Duvevoze::Zidavo::Common::SuggestedUser,
    ::Duvevoze::Zidavo::Common::SuggestedUsersResponse,
    ::Duvevoze::Zidavo::Common::SuggestedTutorialBotsResponse,
    ::Zidavo::Client::LocalDtos::SuggestedUsersCache, Attachment, AttachmentCreateRequest, Message,
    MessageCreateRequest, Presence::PresenceDto>;

using SocialEnumTypes = RecordModel::TypeList<
    ::Duvevoze::Zidavo::Common::SuggestedUserType, MessageType, MessageStatus, Presence::PresenceStatus>;

}  // namespace Duvevoze::Common
