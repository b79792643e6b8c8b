#pragma once
// The social side of the platform: social-network friends and the friends who can be
// invited, the buddy list (players the user has played with) and the block list.

#include <string_view>

#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// A reward offered for playing or inviting someone; screens show its quantity and commodity.
struct IncentiveModel : RecordOf<IncentiveModel> {
    // Key of the commodity given.
    Text CommodityKey;
    // Key of its commodity category.
    Text CategoryKey;
    // How many are given.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(CategoryKey, 2),
            DICE_FIELD(Quantity, 3),
        };
    }
};

// A social-network friend who can be invited.
struct InvitableFriendDto : RecordOf<InvitableFriendDto> {
    // Token that identifies the friend in a social-network invitation.
    Text InviteToken;
    // The friend's name.
    Text Name;
    // Address of the friend's picture.
    Text PictureUrl;
    // Rewards for inviting this friend.
    List<Ptr<IncentiveModel>> Incentives;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InviteToken, 1, FieldFlags::Secret),
            DICE_FIELD(Name, 2),
            DICE_FIELD(PictureUrl, 3),
            DICE_FIELD(Incentives, 4),
        };
    }
};

// One social-network friend of the user.
struct FriendDto : RecordOf<FriendDto> {
    // The friend's social-network user id.
    int64_t FacebookUid = 0;
    // The friend's name on the social network.
    Text FacebookName;
    // The friend's platform user id when the friend has an account in the game; none otherwise.
    std::optional<int32_t> UserId;
    // User name.
    Text Name;
    // When the friend was added.
    DateTime AddedDate;
    // When the friend was last active.
    DateTime LastActiveDate;
    // The friend has installed the game on a device.
    bool HasDevice = false;
    // Address of the friend's large picture.
    Text PictureUrlLarge;
    // The friend's level, or none.
    std::optional<int32_t> Level;
    // Vanity items the friend has equipped.
    Ptr<::Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    // The friend's online presence.
    Ptr<::Duvevoze::Common::Presence::PresenceDto> Presence;
    // Name shown to other players.
    Text DisplayName;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(FacebookUid, 1),
            DICE_FIELD(FacebookName, 2),
            DICE_FIELD(UserId, 3),
            DICE_FIELD(Name, 4),
            DICE_FIELD(AddedDate, 5),
            DICE_FIELD(LastActiveDate, 6),
            DICE_FIELD(HasDevice, 7),
            DICE_FIELD(PictureUrlLarge, 8),
            DICE_FIELD(Level, 9),
            DICE_FIELD(EquippedVanityItems, 10),
            // Written in the order of the numbers: the name before the presence.
            DICE_FIELD(DisplayName, 11),
            DICE_FIELD(Presence, 12),
        };
    }
};

// Asks the server for the social-network friends.
struct FriendListRequest : RecordOf<FriendListRequest, Request> {
    // The user's social-network access token.
    Text FacebookAccessToken;
    // Also return friends who can be invited to the game.
    bool IncludeInvitableFriends = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(FacebookAccessToken, 1, FieldFlags::Secret),
            DICE_FIELD(IncludeInvitableFriends, 2),
        };
    }
};

// The friends and invitable friends of the user.
struct FriendListResponse : RecordOf<FriendListResponse> {
    // Friends (starts as an empty list).
    List<Ptr<FriendDto>> Friends;
    // Friends who can be invited to the game.
    List<Ptr<InvitableFriendDto>> InvitableFriends;

    FriendListResponse() : Friends(RecordModel::MakeList<Ptr<FriendDto>>()) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Friends, 1),
            DICE_FIELD(InvitableFriends, 2),
        };
    }
};

// One buddy: a player the user has played with.
struct BuddyListItem : RecordOf<BuddyListItem> {
    // The buddy's user id.
    int32_t Id = 0;
    // User name.
    Text Name;
    // Name shown to other players.
    Text DisplayName;
    // Address of the small picture.
    Text PictureUrlSmall;
    // Address of the medium picture.
    Text PictureUrlMedium;
    // Address of the large picture.
    Text PictureUrlLarge;
    // When the buddy last played.
    DateTime LastPlayed;
    // When the user and the buddy last played together.
    DateTime LastPlayedTogether;
    // Kind of player.
    ::Duvevoze::Common::PlayerType PlayerType{};
    // The buddy's level.
    int32_t Level = 0;
    // Vanity items the buddy has equipped.
    Ptr<::Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    // The buddy's online presence.
    Ptr<::Duvevoze::Common::Presence::PresenceDto> Presence;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(DisplayName, 3),
            DICE_FIELD(PictureUrlSmall, 4),
            DICE_FIELD(PictureUrlMedium, 5),
            DICE_FIELD(PictureUrlLarge, 6),
            DICE_FIELD(LastPlayed, 7),
            DICE_FIELD(LastPlayedTogether, 8),
            DICE_FIELD(PlayerType, 9),
            DICE_FIELD(Level, 10),
            DICE_FIELD(EquippedVanityItems, 11),
            DICE_FIELD(Presence, 12),
        };
    }
};

// The user's buddy list.
struct BuddyListItemsResponse : RecordOf<BuddyListItemsResponse> {
    // The buddies.
    List<Ptr<BuddyListItem>> Items;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Items, 1),
        };
    }
};

// One blocked user; also the reply to a block request.
struct BlockListItem : RecordOf<BlockListItem> {
    // The file of the persistent data folder that keeps the block list (a root list of entries).
    static constexpr std::string_view StorageFileName = "BlockList-v2.dat";

    // The blocked user's id.
    int32_t Id = 0;
    // The blocked user's name.
    Text Name;
    // Address of the small picture.
    Text PictureUrlSmall;
    // Address of the medium picture.
    Text PictureUrlMedium;
    // When the user was blocked.
    DateTime Created;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(PictureUrlSmall, 3),
            DICE_FIELD(PictureUrlMedium, 4),
            DICE_FIELD(Created, 5),
        };
    }
};

// The user's block list.
struct BlockListItemsResponse : RecordOf<BlockListItemsResponse> {
    // The blocked users.
    List<Ptr<BlockListItem>> Items;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Items, 1),
        };
    }
};

// Blocks one user, sent with a POST to "me/blocklist". Exactly one of BuddyId and BuddyName is set;
// the other stays empty.
struct BlockListRequest : RecordOf<BlockListRequest, Request> {
    // Id of the user to block, or none when blocking by name.
    std::optional<int32_t> BuddyId;
    // Name of the user to block, when blocking by name.
    Text BuddyName;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(BuddyId, 1),
            DICE_FIELD(BuddyName, 2),
        };
    }
};

}  // namespace Duvevoze::Common
