#pragma once
// The remaining game records: push-message types, the realtime notification
// event, leaderboards of dice users, buddy lists, rivals, the vanity-equip
// body, card-set progress, and records carried without use.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include <cstdint>
#include <string>

#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/game/MessageRecords.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

DICE_ENUM(PushMessageType, int32_t,
    (Unknown, 0), (Turn, 100), (Invite, 101), (Forfeit, 102), (Nudge, 103), (Expiring, 104),
    (GiftGameChallengeForRecipient, 105), (MessageNew, 200), (SocialPush, 300), (TournamentInvite, 501),
    (PremiumTournamentInvite, 502), (SitAndGoResults, 600), (AdminBroadcast, 1000), (AdminTest, 1001),
    (AdminMaintenance, 1002), (BuddyCompletedWeeklyChallenge, 3003), (PvPWageringYourTurn, 4000),
    (PvPWageringInvite, 4001), (PvPWageringAccepted, 4002), (PvPWageringGameOver, 4003))

struct PushMessageTypeExtensions {
    // A push about one game: turn, invite, forfeit, nudge (100-103), a new
    // chat message (200) and the four wagering types (4000-4003).
    static constexpr bool IsGamePushMessage(PushMessageType type) {
        const auto n = static_cast<int32_t>(type);
        return (n >= 100 && n <= 103) || n == 200 || (n >= 4000 && n <= 4003);
    }
};

DICE_ENUM(TutorialType, int32_t, (None, 0), (Type1, 1), (Type2, 2), (Type3, 3), (Type4, 4))

// A notification announced on the realtime channel.
struct RemoteNotificationEvent : RecordOf<RemoteNotificationEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "RemoteNotificationEvent";

    PushMessageType Type{};
    Text GameId;
    Text Uuid;  // handed on as "NotificationGuid" of the push message made from it
    int32_t RecipientId = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Type, 1), DICE_FIELD(GameId, 2), DICE_FIELD(Uuid, 3), DICE_FIELD(RecipientId, 4)};
    }
};

struct DiceUserInfo : RecordOf<DiceUserInfo, Duvevoze::Common::UserInfo> {
    Ptr<RankedPlayRankModel> RankedPlayRank;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(RankedPlayRank, 201)}; }
};

// One row of a leaderboard.
struct LeaderboardDiceUserInfoEntry : RecordOf<LeaderboardDiceUserInfoEntry> {
    int32_t UserId = 0;
    int64_t Rank = 0;
    std::optional<int64_t> DisplayRank;  // carried as received
    int64_t Score = 0;
    Ptr<DiceUserInfo> Player;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Rank, 2), DICE_FIELD(DisplayRank, 3), DICE_FIELD(Score, 4),
            DICE_FIELD(Player, 5),
        };
    }
};

// "community-events/{0}/leaderboard", "sit-and-go/rooms/{0}/leaderboard".
struct SimpleDiceUserInfoLeaderboardResponse : RecordOf<SimpleDiceUserInfoLeaderboardResponse> {
    List<Ptr<LeaderboardDiceUserInfoEntry>> Leaderboard;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1)}; }
};

// "community-events/{0}/buddies/leaderboard".
struct BuddiesLeaderboardDiceUserInfoResponse : RecordOf<BuddiesLeaderboardDiceUserInfoResponse> {
    List<Ptr<LeaderboardDiceUserInfoEntry>> Leaderboard;
    List<Ptr<Duvevoze::Common::PlayerEntry>> InviteList;  // carried as received
    List<std::string> Messages;                          // carried as received

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(InviteList, 2), DICE_FIELD(Messages, 3)};
    }
};

// Carried as received.
struct DiceBuddyListItemsResponse : RecordOf<DiceBuddyListItemsResponse> {
    List<Ptr<Duvevoze::Common::BuddyListItem>> Items;
    Map<int32_t, Ptr<Rivalry::RivalryDto>> Rivalries;                             // by buddy user id
    Map<int32_t, Ptr<Messaging::UnreadMessageSummaryDto>> UnreadMessageSummaries;  // by buddy user id

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Items, 1), DICE_FIELD(Rivalries, 2), DICE_FIELD(UnreadMessageSummaries, 3)};
    }
};

// "rivals/me".
struct GetRivalsResponse : RecordOf<GetRivalsResponse> {
    List<Ptr<Duvevoze::Common::UserInfo>> Rivals;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Rivals, 1)}; }
};

// PUT "me/vanity-items/" + the escaped vanity domain.
struct DiceEquipVanityItemRequest : RecordOf<DiceEquipVanityItemRequest, Duvevoze::Common::Request> {
    Text CommodityKey;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(CommodityKey, 101)}; }
};

// A player's progress in one card set; carried as received.
struct UserSetProgressDto : RecordOf<UserSetProgressDto> {
    int32_t CardsAvailable = 0;
    int32_t CardsCollected = 0;
    std::optional<DateTime> CompletedAt;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(CardsAvailable, 1), DICE_FIELD(CardsCollected, 2), DICE_FIELD(CompletedAt, 3)};
    }
};

// Carried as received.
struct GetSettingsResponse : RecordOf<GetSettingsResponse> {
    Text TextYourTurn;
    Text EmailProvider;
    Text TextLogin;
    int32_t ABBrollinboxSessionThreshold = 0;

    // "[SettingsResponse EmailProvider = {0}" (the text has no closing bracket).
    std::string ToString() const { return "[SettingsResponse EmailProvider = " + EmailProvider.value_or(""); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TextYourTurn, 1), DICE_FIELD(EmailProvider, 2), DICE_FIELD(TextLogin, 3),
            DICE_FIELD(ABBrollinboxSessionThreshold, 4),
        };
    }
};

// Carried as received.
struct RecurringSettingModel : RecordOf<RecurringSettingModel> {
    Text StartTime;
    int32_t ScheduledMinutes = 0;
    // The days the tower recurs on; kept on the device only (no wire field, so
    // a record read from the wire leaves it absent).
    Array<::Duvevoze::Common::DayOfWeek> WeekdayIndices;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(StartTime, 2), DICE_FIELD(ScheduledMinutes, 3),
                                      DICE_FIELD(WeekdayIndices, 0)};
    }
};

}  // namespace Duvevoze::Zidavo::Common
