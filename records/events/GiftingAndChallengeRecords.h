#pragma once
// The gifting game (a duplicate item given to a friend or a random opponent), the daily
// team challenge, the boss challenge, the recommended-card configuration and the event
// that announces a ready achievement.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include "records/competition/TournamentRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Request.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameCreateRequests.h"
#include "records/model/Model.h"
#include "records/progress/AchievementRecords.h"
#include "records/pve/PvERecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// State of the player's game against a boss (the names and values of PvEGameStatus; no others).
DICE_ENUM(BossChallengeGameStatus, int32_t, (NotStarted, 0), (Playing, 3), (Won, 4), (Tied, 5), (Lost, 9))
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::GiftingGame {
using namespace RecordModel::Aliases;

// The player may start a gifting game.
struct GiftingGameAvailableEvent : RecordOf<GiftingGameAvailableEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "GiftingGameAvailableEvent";

    // Key of the duplicate item that the player may give; when the feature RecurringChallenges is
    // on, the gifting feature keeps it as the item to give and opens the gift screen.
    Text CommodityKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common::GiftingGame

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The body of the request that creates a gifting game; without OpponentUserId the game is against a
// random opponent ("Feeling lucky").
struct DiceCreateGiftingGameRequest : RecordOf<DiceCreateGiftingGameRequest, DiceCreateGameRequestBase> {
    // The friend who is to receive the gift; none for a game against a random opponent (the
    // "Feeling lucky" choice).
    std::optional<int32_t> OpponentUserId;
    // Key of the item given.
    Text CommodityKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(OpponentUserId, 201),
            DICE_FIELD(CommodityKey, 202),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::GiftingGame {
using namespace RecordModel::Aliases;

// What one player of a gifting game gives.
struct GiftRewardDto : RecordOf<GiftRewardDto> {
    // Key of the item given; the gift screen shows it, when present and not empty, as one item.
    Text CommodityKey;
    // Quantity of the item.
    int32_t Quantity = 0;
    // A prize box given; the gift screen lists its contents.
    Ptr<::Duvevoze::Common::PrizeBoxes::PrizeBoxDto> PrizeBox;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
            DICE_FIELD(PrizeBox, 3),
        };
    }
};

// The gift as an end-of-game reward.
struct GiftingGameEndGameRewardDto : RecordOf<GiftingGameEndGameRewardDto, BaseEndGameRewardDto> {
    // The gift received.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> Gift;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Gift, 101),
        };
    }
};

// A suggested receiver of a gift.
struct SuggestedGiftingGameUserDto : RecordOf<SuggestedGiftingGameUserDto> {
    // The user; the list is searched by the user's name without regard to case, and the chosen
    // user's identifier becomes the game's opponent.
    Ptr<::Duvevoze::Common::UserInfo> User;
    // Games played with the user; the list is sorted by it, most first, and each row shows it.
    int32_t GamesPlayed = 0;
    // Whether the user already owns the item.
    bool AlreadyOwned = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(User, 1),
            DICE_FIELD(GamesPlayed, 2),
            DICE_FIELD(AlreadyOwned, 3),
        };
    }
};

// Suggested receivers of a gift.
struct SuggestedGiftingGameUsersResponse : RecordOf<SuggestedGiftingGameUsersResponse> {
    // The suggestions.
    List<Ptr<SuggestedGiftingGameUserDto>> SuggestedUsers = RecordModel::MakeList<Ptr<SuggestedGiftingGameUserDto>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(SuggestedUsers, 1),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common::GiftingGame

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The settings of a daily team challenge.
struct DailyTeamChallengeConfigDto : RecordOf<DailyTeamChallengeConfigDto> {
    // Whether push notifications are mandatory.
    bool MandatoryPushNotifications = false;
    // Points required.
    int32_t PointsRequired = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MandatoryPushNotifications, 1),
            DICE_FIELD(PointsRequired, 2),
        };
    }
};

// What one team member contributed.
struct DailyTeamChallengeContributorDto : RecordOf<DailyTeamChallengeContributorDto> {
    // The member.
    int32_t UserId = 0;
    // Amount contributed.
    int32_t Contribution = 0;
    // Time of the member's last contribution.
    DateTime LastContribution;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(Contribution, 2),
            DICE_FIELD(LastContribution, 3),
        };
    }
};

// One goal of a daily team challenge.
struct DailyTeamChallengeDto : RecordOf<DailyTeamChallengeDto> {
    // Title.
    Text Title;
    // Amount to reach.
    int32_t Goal = 0;
    // Rewards for reaching it.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> Rewards;
    // What each member contributed.
    List<Ptr<DailyTeamChallengeContributorDto>> Contributors;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Title, 1),
            DICE_FIELD(Goal, 2),
            DICE_FIELD(Rewards, 3),
            DICE_FIELD(Contributors, 4),
        };
    }
};

// The day's team challenge.
struct DailyTeamChallengeResponse : RecordOf<DailyTeamChallengeResponse> {
    // Identifier of the day's team challenge.
    Text DailyTeamChallengeId;
    // End of the challenge.
    DateTime EndDate;
    // Whether the player qualifies for it.
    bool Qualified = false;
    // Its settings.
    Ptr<DailyTeamChallengeConfigDto> Config;
    // The player's team.
    List<Ptr<::Duvevoze::Common::UserInfo>> TeamMembers;
    // Suggested team members.
    List<Ptr<::Duvevoze::Common::UserInfo>> SuggestedTeam;
    // Featured replacement users.
    List<Ptr<::Duvevoze::Common::UserInfo>> FeaturedReplacements;
    // The goals of the challenge.
    List<Ptr<DailyTeamChallengeDto>> Challenges;
    // Rewards for completing the challenge.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> CompletionRewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(DailyTeamChallengeId, 1),
            DICE_FIELD(EndDate, 2),
            DICE_FIELD(Qualified, 3),
            DICE_FIELD(Config, 4),
            DICE_FIELD(TeamMembers, 5),
            DICE_FIELD(SuggestedTeam, 6),
            DICE_FIELD(FeaturedReplacements, 7),
            DICE_FIELD(Challenges, 8),
            DICE_FIELD(CompletionRewards, 9),
        };
    }
};

// The daily team challenge was unlocked (or locked) for the player.
struct DailyTeamChallengeUnlockedEvent : RecordOf<DailyTeamChallengeUnlockedEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "DailyTeamChallengeUnlockedEvent";

    // Whether the daily team challenge is unlocked for the player.
    bool Unlocked = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Unlocked, 1),
        };
    }
};

// Starts a team challenge.
struct StartDailyTeamChallengeRequest : RecordOf<StartDailyTeamChallengeRequest, ::Duvevoze::Common::Request> {
    // The challenge.
    Text DailyTeamChallengeId;
    // Identifiers of the chosen team members.
    List<int32_t> UserIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(DailyTeamChallengeId, 1),
            DICE_FIELD(UserIds, 2),
        };
    }
};

// One boss to beat.
struct BossChallengeDto : RecordOf<BossChallengeDto> {
    // Key of the boss.
    Text BossKey;
    // Price of a challenge.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> EntryFee;
    // The boss's score.
    int32_t BossScore = 0;
    // Rewards for beating the boss.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> Rewards;
    // When the next challenge becomes available; optional.
    std::optional<DateTime> NextChallengeAvailable;
    // State of the player's game against the boss.
    PvEGameStatus Status{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(BossKey, 1),
            DICE_FIELD(EntryFee, 2),
            DICE_FIELD(BossScore, 3),
            DICE_FIELD(Rewards, 4),
            DICE_FIELD(NextChallengeAvailable, 5),
            DICE_FIELD(Status, 6),
        };
    }
};

// The boss challenges.
struct BossChallengeResponse : RecordOf<BossChallengeResponse> {
    // The boss challenges.
    List<Ptr<BossChallengeDto>> BossChallenges;
    // The server's time when the reply was made.
    DateTime CurrentServerTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(BossChallenges, 1),
            DICE_FIELD(CurrentServerTime, 2),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::Modules {
using namespace RecordModel::Aliases;

// The reply to a turn against a boss.
struct BossChallengeTurnResponse : RecordOf<BossChallengeTurnResponse> {
    // The game states after the turn.
    Array<Ptr<PvEGameStateModel>> States;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(States, 1),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common::Modules

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// General settings of the recommended cards.
struct RecommendedCardGeneralConfigDto : RecordOf<RecommendedCardGeneralConfigDto> {
    // Minutes between refreshes of the deck of recommended cards.
    int32_t DeckRefreshMinutes = 0;
    // Cool-down in minutes, per key.
    Map<std::string, int32_t> CooldownMinutes;
    // Cool-down threshold, per key.
    Map<std::string, int32_t> CooldownThresholds;
    // A number per key for the randomly chosen cards.
    Map<std::string, int32_t> RandomCards;
    // Fixed cards: a key text per integer index. The text may be absent: such
    // an entry travels as its index alone and reads back without a text.
    Map<int32_t, Text> FixedCards;
    // Weight per key when the deck is backfilled.
    Map<std::string, int32_t> BackfillWeights;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(DeckRefreshMinutes, 1),
            DICE_FIELD(CooldownMinutes, 2),
            DICE_FIELD(CooldownThresholds, 3),
            DICE_FIELD(RandomCards, 4),
            DICE_FIELD(FixedCards, 5),
            DICE_FIELD(BackfillWeights, 6),
        };
    }
};

// Settings of tournament cards (Priority lists go first, Hidden lists are left out).
struct RecommendedCardTournamentConfigDto : RecordOf<RecommendedCardTournamentConfigDto> {
    // Tournaments to put first, by identifier. The identifier lists may hold
    // an absent element, which no write lets pass.
    List<Text> PriorityTournamentIds;
    // Tournament kinds to put first.
    List<::Duvevoze::Common::TournamentType> PriorityTournamentTypes;
    // Tournaments to leave out, by identifier.
    List<Text> HiddenTournamentIds;
    // Tournament kinds to leave out.
    List<::Duvevoze::Common::TournamentType> HiddenTournamentTypes;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PriorityTournamentIds, 1),
            DICE_FIELD(PriorityTournamentTypes, 2),
            DICE_FIELD(HiddenTournamentIds, 3),
            DICE_FIELD(HiddenTournamentTypes, 4),
        };
    }
};

// Settings of fast-play tier cards.
struct RecommendedCardFastPlayTiersConfigDto : RecordOf<RecommendedCardFastPlayTiersConfigDto> {
    // Fast-play tiers to put first.
    List<int32_t> PriorityTiers;
    // Fast-play tiers to leave out.
    List<int32_t> HiddenTiers;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PriorityTiers, 1),
            DICE_FIELD(HiddenTiers, 2),
        };
    }
};

// Settings of wagering tier cards.
struct RecommendedCardWageringTiersConfigDto : RecordOf<RecommendedCardWageringTiersConfigDto> {
    // Wagering tiers to put first, by tier key (an absent key fails the write).
    List<Text> PriorityTiers;
    // Wagering tiers to leave out, by tier key.
    List<Text> HiddenTiers;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PriorityTiers, 1),
            DICE_FIELD(HiddenTiers, 2),
        };
    }
};

// Settings of DMS tower cards.
struct RecommendedCardDmsTowerConfigDto : RecordOf<RecommendedCardDmsTowerConfigDto> {
    // Towers to put first.
    List<int32_t> PriorityTowers;
    // Towers to leave out.
    List<int32_t> HiddenTowers;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PriorityTowers, 1),
            DICE_FIELD(HiddenTowers, 2),
        };
    }
};

// The configuration of the recommended cards.
struct RecommendedCardConfigResponse : RecordOf<RecommendedCardConfigResponse> {
    // General settings.
    Ptr<RecommendedCardGeneralConfigDto> GeneralConfig;
    // Settings for tournament cards.
    Ptr<RecommendedCardTournamentConfigDto> TournamentConfig;
    // Settings for fast-play tier cards.
    Ptr<RecommendedCardFastPlayTiersConfigDto> FastPlayConfig;
    // Settings for wagering tier cards.
    Ptr<RecommendedCardWageringTiersConfigDto> WageringConfig;
    // Settings for DMS tower cards.
    Ptr<RecommendedCardDmsTowerConfigDto> DmsTowerConfig;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GeneralConfig, 1),
            DICE_FIELD(TournamentConfig, 2),
            DICE_FIELD(FastPlayConfig, 3),
            DICE_FIELD(WageringConfig, 4),
            DICE_FIELD(DmsTowerConfig, 5),
        };
    }
};

// An achievement is ready.
struct AchievementReadyEvent : RecordOf<AchievementReadyEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "AchievementReadyEvent";

    // The achievement that is ready.
    Ptr<::Duvevoze::Common::Achievement> Achievement;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Achievement, 1),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
