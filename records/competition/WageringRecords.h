#pragma once
// Player-versus-player wagering ("Ziru Zurudud"): the configuration, the tiers with their
// stakes and payouts, the candidate opponents and the bodies of the requests that create
// wagering and other player-versus-player games.

#include "records/economy/InventoryRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameCreateRequests.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The player's standing in wagering.
DICE_ENUM(PvPWageringUserStatus, int32_t,
    (Enabled, 0), (DisabledCheater, 1), (DisabledBanned, 2), (FeatureDisabled, 3),
    (UnusualActivityDetectedConsecutiveForfeits, 4), (UnusualActivityDetectedWinsByForfeit, 5))

// Values 4 and 5 suspend the player (the feature stays on, the lobby closes).
constexpr bool IsWageringSuspension(PvPWageringUserStatus status) {
    return status == PvPWageringUserStatus::UnusualActivityDetectedConsecutiveForfeits ||
           status == PvPWageringUserStatus::UnusualActivityDetectedWinsByForfeit;
}
// Values 1 to 3 turn wagering off for the player.
constexpr bool IsWageringOff(PvPWageringUserStatus status) {
    return status == PvPWageringUserStatus::DisabledCheater || status == PvPWageringUserStatus::DisabledBanned ||
           status == PvPWageringUserStatus::FeatureDisabled;
}

// A candidate opponent for a wagering game.
struct PvPWageringBuddy : RecordOf<PvPWageringBuddy> {
    // The user's identifier.
    int32_t Id = 0;
    // User name.
    Text Name;
    // Name shown to players; the opponent search matches it without regard to case.
    Text DisplayName;
    // Picture address, small.
    Text PictureUrlSmall;
    // Picture address, medium.
    Text PictureUrlMedium;
    // Picture address, large.
    Text PictureUrlLarge;
    // When the user last played any game.
    DateTime LastPlayed;
    // When the two players last played each other.
    DateTime LastPlayedTogether;
    // Human, bot or other kind of player.
    ::Duvevoze::Common::PlayerType PlayerType{};
    // Number of wagering games played, shown on the user's row of the opponent list.
    int32_t PvPWageringGamesPlayed = 0;
    // Time of the last wagering game; none when there was none.
    std::optional<DateTime> LastPvPWageringPlayed;
    // Whether the user accepts wagering invitations; false makes the user unselectable.
    bool PvPWageringInvitesEnabled = false;
    // The user's equipped dice and frame.
    Ptr<::Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    // The user's experience level.
    int32_t Level = 0;
    // Whether the user has unlocked the tier of the list; users without it are left out of the
    // opponent list.
    bool TierUnlocked = false;
    // Whether the user is the player's friend on the social network.
    bool IsFacebookFriend = false;
    // The user's BonusRoll count; users with at least the tier's stake count as able to play.
    int32_t BonusRollCount = 0;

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
            DICE_FIELD(PvPWageringGamesPlayed, 10),
            DICE_FIELD(LastPvPWageringPlayed, 11),
            DICE_FIELD(PvPWageringInvitesEnabled, 12),
            DICE_FIELD(EquippedVanityItems, 13),
            DICE_FIELD(Level, 14),
            DICE_FIELD(TierUnlocked, 15),
            DICE_FIELD(IsFacebookFriend, 16),
            DICE_FIELD(BonusRollCount, 17),
        };
    }
};

// The player's wagering settings and status.
struct PvPWageringConfigDto : RecordOf<PvPWageringConfigDto> {
    // Whether the wagering lobby may be shown.
    bool LobbyEnabled = false;
    // Title of the wagering lobby.
    Text LobbyTitle;
    // Subtitle of the lobby, also the description on its menu button.
    Text LobbySubtitle;
    // The player's standing in wagering (below).
    PvPWageringUserStatus UserStatus{};
    // Whether a buddy may be chosen as opponent; false disables the buddy choice on the tier cards.
    bool BuddyMatchingEnabled = false;
    // Whether the player has a free entry.
    bool FreeEntryAvailable = false;
    // Whether the player has sent the most invitations allowed today.
    bool DailyInviteCapReached = false;
    // Days of cool-down after a declined counter-challenge.
    int32_t CounterChallengeDeclinedCooldownDays = 0;
    // The opponent given to a free-entry game.
    Ptr<PvPWageringBuddy> FreeEntryBot;
    // Most invitations a player may send in a day.
    int32_t MaxInvitesPerDay = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(LobbyEnabled, 1),
            DICE_FIELD(LobbyTitle, 2),
            DICE_FIELD(LobbySubtitle, 3),
            DICE_FIELD(UserStatus, 4),
            DICE_FIELD(BuddyMatchingEnabled, 5),
            DICE_FIELD(FreeEntryAvailable, 6),
            DICE_FIELD(DailyInviteCapReached, 7),
            DICE_FIELD(CounterChallengeDeclinedCooldownDays, 8),
            DICE_FIELD(FreeEntryBot, 9),
            DICE_FIELD(MaxInvitesPerDay, 10),
        };
    }
};

// One wagering tier ("Ziru Zurudud").
struct PvPWageringTierDto : RecordOf<PvPWageringTierDto> {
    // Key of the tier; game cells and tier art are chosen by it, and the opponent-list and
    // game-creation requests name the tier by it.
    Text TierKey;
    // Display name of the tier.
    Text TierName;
    // Minimum bonus rolls of the tier.
    int32_t MinBonusRoll = 0;
    // The stake of each player; the feature reads its BonusRoll line.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> Wager;
    // Payout to the winner; also to the player whose opponent resigned.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> WinnerRewards;
    // Payout to the loser; also to the player who resigned.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> LoserRewards;
    // Payout to each player of a tie (any other ending).
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> TieRewards;
    // Whether the player has unlocked the tier; none counts as locked.
    std::optional<bool> TierUnlocked;
    // Experience level at which the tier unlocks, shown on a locked tier's card.
    int32_t RequiredXpLevel = 0;

    // A tier counts as unlocked only with the value true; none counts as locked.
    bool IsUnlocked() const { return TierUnlocked.value_or(false); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TierKey, 1),
            DICE_FIELD(TierName, 2),
            DICE_FIELD(MinBonusRoll, 3),
            DICE_FIELD(Wager, 5),
            DICE_FIELD(WinnerRewards, 6),
            DICE_FIELD(LoserRewards, 7),
            DICE_FIELD(TieRewards, 8),
            DICE_FIELD(TierUnlocked, 9),
            DICE_FIELD(RequiredXpLevel, 10),
        };
    }
};

// The wagering configuration with the tiers from lowest to highest; the feature is on only when the
// first tier is unlocked.
struct PvPWageringConfigResponse : RecordOf<PvPWageringConfigResponse> {
    // The player's wagering settings and status.
    Ptr<PvPWageringConfigDto> Configuration;
    // The tiers from lowest to highest; the wagering feature is on only when the first tier is
    // unlocked.
    List<Ptr<PvPWageringTierDto>> Tiers;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Configuration, 1),
            DICE_FIELD(Tiers, 2),
        };
    }
};

// The candidate opponents of one tier.
struct PvPWageringBuddiesListResponse : RecordOf<PvPWageringBuddiesListResponse> {
    // The candidates.
    List<Ptr<PvPWageringBuddy>> Buddies;
    // The tier that the list is for.
    Text TierKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Buddies, 1),
            DICE_FIELD(TierKey, 2),
        };
    }
};

// Whether wagering is open to a user.
struct PvPWageringBuddyStatusResponse : RecordOf<PvPWageringBuddyStatusResponse> {
    // Whether wagering is enabled for the user.
    bool Enabled = false;
    // Keys of the tiers open to the user; a missing key fails the write, as
    // the lists of the other records do.
    List<Text> AvailableTierKeys;
    // Whether a game is in progress.
    bool GameInProgress = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Enabled, 1),
            DICE_FIELD(AvailableTierKeys, 2),
            DICE_FIELD(GameInProgress, 3),
        };
    }
};

// The body of the request that creates a wagering game. The expected entry commodity and cost are
// set only when the client names an entry commodity or a non-zero cost; the opponent's name and id
// only when an opponent is chosen.
struct DiceCreatePvPWageringGameRequest : RecordOf<DiceCreatePvPWageringGameRequest, DiceCreateGameRequestBase> {
    // The tier of the game.
    Text WageringTierKey;
    // Commodity in which the client expects to pay the entry.
    Text ExpectedEntryCommodityKey;
    // Entry price that the client expects to pay.
    std::optional<int32_t> ExpectedEntryCost;
    // The chosen opponent's display name.
    Text OpponentName;
    // The chosen opponent's identifier; none for a challenge without a chosen opponent.
    std::optional<int32_t> OpponentUserId;
    // Identifier of the game that this challenge answers as a counter-challenge.
    Text CounterChallengeForGameId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(WageringTierKey, 201),
            DICE_FIELD(ExpectedEntryCommodityKey, 202),
            DICE_FIELD(ExpectedEntryCost, 203),
            DICE_FIELD(OpponentName, 204),
            DICE_FIELD(OpponentUserId, 205),
            DICE_FIELD(CounterChallengeForGameId, 206),
        };
    }
};

// The body of the requests that create a game against a named opponent (a buddy game, and the match
// of the day).
struct DiceCreatePvPGameRequest : RecordOf<DiceCreatePvPGameRequest, DiceCreateGameRequestBase> {
    // The opponent's user name, when the opponent is named by name.
    Text OpponentName;
    // The opponent's identifier, when the opponent is named by identifier.
    std::optional<int32_t> OpponentUserId;
    // Ranked-play context of the game.
    Text RankedContext;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(OpponentName, 201),
            DICE_FIELD(OpponentUserId, 202),
            DICE_FIELD(RankedContext, 203),
        };
    }
};

// The end-of-game reward of a player-versus-player game; it adds nothing to its base.
struct PvPEndGameRewardDto : RecordOf<PvPEndGameRewardDto, BaseEndGameRewardDto> {

};

}  // namespace Duvevoze::Zidavo::Common
