#pragma once
// Leaderboards: pages of ranked rows, buddies lists with invitations and score updates by
// tag. The statistics manager's records are beside them in the progress records.

#include <optional>
#include <string>

#include "records/competition/TournamentEntryRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// How a leaderboard request loads, sent as the value's name in "initialLoad": Top for the first
// page, None for further pages and pages around a user.
DICE_ENUM(LeaderboardLoadBehavior, int32_t, (None, 0), (Top, 1), (TopAndAroundMe, 2))

// Which parts of a leaderboard a listing keeps.
DICE_ENUM(LeaderboardSparseness, int32_t, (None, 0), (Default, 1), (Top, 2), (Bottom, 3), (TopBottom, 4))

// One leaderboard row; T is the user summary type.
template <class T>
struct LeaderboardEntry : RecordOf<LeaderboardEntry<T>> {
    using Self = LeaderboardEntry<T>;
    // The ranked user.
    int32_t UserId = 0;
    // The user's position, 1 for the first place.
    int64_t Rank = 0;
    // A rank to show instead of Rank.
    std::optional<int64_t> DisplayRank;
    // The user's score on this leaderboard.
    int64_t Score = 0;
    // The user's summary (name, picture, level).
    Ptr<T> Player;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1, FieldFlags::SkipZero), DICE_FIELD(Rank, 2, FieldFlags::SkipZero), DICE_FIELD(DisplayRank, 3),
            DICE_FIELD(Score, 4, FieldFlags::SkipZero), DICE_FIELD(Player, 5),
        };
    }
};

// The same row with the platform's user information, as a record of its own.
struct LeaderboardUserInfoEntry : RecordOf<LeaderboardUserInfoEntry> {
    int32_t UserId = 0;
    int64_t Rank = 0;
    std::optional<int64_t> DisplayRank;
    int64_t Score = 0;
    Ptr<UserInfo> Player;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1), DICE_FIELD(Rank, 2), DICE_FIELD(DisplayRank, 3),
            DICE_FIELD(Score, 4), DICE_FIELD(Player, 5),
        };
    }
};

// A buddy on an invitation list.
struct PlayerEntry : RecordOf<PlayerEntry> {
    // The buddy.
    int32_t UserId = 0;
    // The buddy has already been invited; inviting all buddies sends only the ids
    // of those not yet invited.
    bool Invited = false;
    // The buddy's summary.
    Ptr<UserInfo> Player;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(UserId, 1), DICE_FIELD(Invited, 2), DICE_FIELD(Player, 3)};
    }
};

// A page of a global leaderboard.
template <class T>
struct LeaderboardResponse : RecordOf<LeaderboardResponse<T>> {
    using Self = LeaderboardResponse<T>;
    // The rows of the page, in rank order.
    List<Ptr<LeaderboardEntry<T>>> Leaderboard;
    // How many users the whole leaderboard holds.
    int64_t TotalEntries = 0;
    // The prize scores of the leaderboard's tournament.
    Ptr<StandingsResponse> Standings;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(TotalEntries, 2), DICE_FIELD(Standings, 3)};
    }
};

// A page of a global leaderboard with rows of user information.
struct LeaderboardUserInfoResponse : RecordOf<LeaderboardUserInfoResponse> {
    List<Ptr<LeaderboardUserInfoEntry>> Leaderboard;
    int64_t TotalEntries = 0;
    Ptr<StandingsResponse> Standings;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(TotalEntries, 2), DICE_FIELD(Standings, 3)};
    }
};

// A leaderboard page with the size of the whole leaderboard.
template <class T>
struct SimpleLeaderboardResponse : RecordOf<SimpleLeaderboardResponse<T>> {
    using Self = SimpleLeaderboardResponse<T>;
    List<Ptr<LeaderboardEntry<T>>> Leaderboard;
    // The size of the whole leaderboard.
    int64_t TotalCount = 0;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(TotalCount, 2)}; }
};

// The player's buddies ranked.
template <class T>
struct BuddiesLeaderboardResponse : RecordOf<BuddiesLeaderboardResponse<T>> {
    using Self = BuddiesLeaderboardResponse<T>;
    // The buddies who have a score, in rank order.
    List<Ptr<LeaderboardEntry<T>>> Leaderboard;
    // Buddies without a score who can be invited.
    List<Ptr<PlayerEntry>> InviteList;
    // Messages to show with the list.
    List<std::string> Messages;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(InviteList, 2), DICE_FIELD(Messages, 3)};
    }
};

// The player's buddies ranked, with rows of user information.
struct BuddiesLeaderboardUserInfoResponse : RecordOf<BuddiesLeaderboardUserInfoResponse> {
    List<Ptr<LeaderboardUserInfoEntry>> Leaderboard;
    List<Ptr<PlayerEntry>> InviteList;
    List<std::string> Messages;

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Leaderboard, 1), DICE_FIELD(InviteList, 2), DICE_FIELD(Messages, 3)};
    }
};

// Which part of a leaderboard to return (the requests carry the same choices as the query
// parameters "aroundUser", "start" and "pageSize").
struct SimpleLeaderboardRequest : RecordOf<SimpleLeaderboardRequest> {
    // Return the page around this user.
    std::optional<int32_t> AroundUser;
    // Return the page from this rank on.
    std::optional<int64_t> Start;
    // Rows per page.
    std::optional<int32_t> PageSize;
    // Include each row's user summary.
    bool IncludePlayers = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AroundUser, 1),
            DICE_FIELD(Start, 2),
            DICE_FIELD(PageSize, 3),
            DICE_FIELD(IncludePlayers, 4),
        };
    }
};

// A score posted to the leaderboards named by tags.
struct TaggedScoreUpdateRequest : RecordOf<TaggedScoreUpdateRequest, Request> {
    // The tags that select the leaderboards.
    List<std::string> Tags;
    // The score.
    int64_t Score = 0;
    // The user of the session that posts it.
    std::optional<int32_t> SessionTokenUserId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tags, 1),
            DICE_FIELD(Score, 2),
            DICE_FIELD(SessionTokenUserId, 3),
        };
    }
};

// The lowest and highest score of a range.
struct ScoreRange : RecordOf<ScoreRange> {
    // The lowest score of the range.
    int32_t Min = 0;
    // The highest score of the range.
    int32_t Max = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Min, 1),
            DICE_FIELD(Max, 2),
        };
    }
};

}  // namespace Duvevoze::Common
