#pragma once
// The opponents that the server suggests (with the match of the day and the tutorial
// bots), and the client's own cache of those suggestions.

#include <cstddef>
#include <functional>
#include <string_view>

#include "records/common/ForeignRecords.h"
#include "records/model/Model.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// Why a player is suggested. There are no values 4 to 6; MatchOfTheDay and PromotedBuddy are the
// promoted suggestions, apart from the ordinary ones.
DICE_ENUM(SuggestedUserType, int32_t,
    (Unknown, 0), (Facebook, 1), (Buddy, 2), (Bot, 3), (FacebookFriendsWithoutAccounts, 7), (BotBuddy, 8),
    (RandomBots, 9), (PromotedBuddy, 10), (MatchOfTheDay, 11))

// Statistics of a suggested player.
struct SuggestedUserStatsDto : RecordOf<SuggestedUserStatsDto> {
    // The player's average game score, or none.
    std::optional<int32_t> AverageScore;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AverageScore, 1),
        };
    }
};

// A player suggested as an opponent. As an object it compares by identity; as an equality comparer
// (Equals/GetHashCode below) two suggestions are the same player when their ids match.
struct SuggestedUser : RecordOf<SuggestedUser> {
    // The suggested player's user id; identity of the suggestion in the comparer (see Interfaces).
    int32_t Id = 0;
    // User name.
    Text Name;
    // Address of the small picture.
    Text PictureSmall;
    // Address of the medium picture.
    Text PictureMedium;
    // Address of the large picture.
    Text PictureLarge;
    // Address of the extra-large picture.
    Text PictureExtraLarge;
    // When the player last signed in, or none.
    std::optional<DateTime> LastLoginDate;
    // Name shown to other players.
    Text DisplayName;
    // Why the player is suggested (see SuggestedUserType).
    SuggestedUserType Type{};
    // The player's social-network user id, for social-network suggestions.
    Text FacebookUserId;
    // Where on the social network the suggestion came from, as text.
    Text FbSource;
    // Token for inviting a social-network friend who has no account yet; when it is present (or the
    // type is FacebookFriendsWithoutAccounts) the suggestion is played by sending an invitation
    // instead of creating a game.
    Text InviteToken;
    // The player is near the user right now.
    bool Nearby = false;
    // The player's offset from universal time, or none.
    std::optional<TimeSpan> UtcOffset;
    // The level shown on the player's level badge.
    int32_t StarLevel = 0;
    // Vanity items the player has equipped.
    Ptr<::Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    // Behaviour records of the player.
    List<Ptr<::Duvevoze::Common::UserBehaviorDto>> Behaviors;
    // Rewards for playing this player (an array; screens show the first).
    Array<Ptr<::Duvevoze::Common::IncentiveModel>> Incentives;
    // The player's online presence.
    Ptr<::Duvevoze::Common::Presence::PresenceDto> Presence;
    // The player's statistics.
    Ptr<SuggestedUserStatsDto> Stats;
    // The rivalry between the user and this player, when there is one.
    Ptr<::Duvevoze::Zidavo::Common::Rivalry::RivalryDto> Rivalry;

    // As an equality comparer of suggested users: the same player when both are
    // present and their ids match; an absent argument is never equal.
    static bool Equals(const Ptr<SuggestedUser>& x, const Ptr<SuggestedUser>& y) { return x && y && x->Id == y->Id; }
    static size_t GetHashCode(const Ptr<SuggestedUser>& obj) { return obj ? std::hash<int32_t>{}(obj->Id) : 0; }
    // The comparer's form for unordered containers keyed by suggestion.
    struct IdHash {
        size_t operator()(const Ptr<SuggestedUser>& u) const { return GetHashCode(u); }
    };
    struct IdEqual {
        bool operator()(const Ptr<SuggestedUser>& x, const Ptr<SuggestedUser>& y) const { return Equals(x, y); }
    };

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(PictureSmall, 3),
            DICE_FIELD(PictureMedium, 4),
            DICE_FIELD(PictureLarge, 5),
            DICE_FIELD(PictureExtraLarge, 6),
            DICE_FIELD(LastLoginDate, 7),
            DICE_FIELD(DisplayName, 8),
            DICE_FIELD(Type, 9),
            DICE_FIELD(FacebookUserId, 10),
            DICE_FIELD(FbSource, 11),
            DICE_FIELD(InviteToken, 12, FieldFlags::Secret),
            DICE_FIELD(Nearby, 13),
            DICE_FIELD(UtcOffset, 14),
            DICE_FIELD(StarLevel, 15),
            DICE_FIELD(EquippedVanityItems, 16),
            DICE_FIELD(Behaviors, 17),
            DICE_FIELD(Incentives, 18),
            DICE_FIELD(Presence, 19),
            DICE_FIELD(Stats, 20),
            DICE_FIELD(Rivalry, 21),
        };
    }
};

// The suggested opponents as the server returns them.
struct SuggestedUsersResponse : RecordOf<SuggestedUsersResponse> {
    // The suggestions (starts as an empty list).
    List<Ptr<SuggestedUser>> SuggestedUsers;
    // When the suggestions may be fetched again, or none; the suggested-users manager keeps it.
    std::optional<DateTime> NextRefresh;

    SuggestedUsersResponse() : SuggestedUsers(RecordModel::MakeList<Ptr<SuggestedUser>>()) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(SuggestedUsers, 1),
            DICE_FIELD(NextRefresh, 2),
        };
    }
};

// The computer opponents offered for the tutorial.
struct SuggestedTutorialBotsResponse : RecordOf<SuggestedTutorialBotsResponse> {
    // The bots, as user information.
    List<Ptr<::Duvevoze::Common::UserInfo>> TutorialBots;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TutorialBots, 1),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common

namespace Zidavo::Client::LocalDtos {
using namespace RecordModel::Aliases;

// The suggested opponents as the client keeps them on the device, in the file
// "SuggestedUsers-v4.dat" of the persistent data folder.
struct SuggestedUsersCache : RecordOf<SuggestedUsersCache> {
    // When the suggestions were fetched: the approximate server time at the moment the cache record
    // was created.
    DateTime LastRefreshed;
    // The suggestions (starts as an empty list).
    List<Ptr<::Duvevoze::Zidavo::Common::SuggestedUser>> SuggestedUsers;
    // The player of the match of the day, or absent.
    Ptr<::Duvevoze::Zidavo::Common::SuggestedUser> MatchOfTheDay;

    // Starts with an empty list, no match of the day and LastRefreshed at the
    // approximate server time of this moment (see SuggestedUsersCacheClock).
    SuggestedUsersCache();

    // The file of the persistent data folder that keeps one cache as its root.
    static constexpr std::string_view StorageFileName = "SuggestedUsers-v4.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(LastRefreshed, 1),
            DICE_FIELD(SuggestedUsers, 2),
            DICE_FIELD(MatchOfTheDay, 3),
        };
    }
};

}  // namespace Zidavo::Client::LocalDtos
