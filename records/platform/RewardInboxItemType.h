#pragma once
// The kinds of reward-inbox entry: the older numeric enumeration and the
// value-object enumeration that replaces it (26 instances: the 23 kinds of the
// older numbering that have an instance, then three without a legacy value).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The older numbering of reward-inbox entry kinds.
DICE_ENUM(RewardInboxItemType, int32_t,
    (Unknown, 0), (RegularTournament, 1), (PremiumTournament, 2), (StatCompetition, 3), (CustomerService, 4),
    (SpecialEvent, 5), (SitAndGo, 6), (CommunityEvent, 7), (RankedPlay, 8), (DoOver, 9), (TeamPrizeLeaderboard, 10),
    (TournamentSeason, 11), (EndGameReward, 12), (Offerwall, 13), (DmsSeason, 14), (RankedPlaySeason, 15),
    (RankedPlayGamePayout, 16), (RankedPlayTierPrize, 17), (PvPWageringGameEndPayout, 18), (PvPWageringRefund, 19),
    (ClubLeveledUp, 20), (StorePurchaseTeamBonus, 21), (ClubTierCompleted, 22), (JoinRequestStatusChanged, 23),
    (UserRemovedFromClub, 24), (EndGameRewardV2, 25))

// Every instance once, in declaration order: member name (also its internal
// value) and legacy value (std::nullopt for none). RankedPlaySeason,
// RankedPlayGamePayout and RankedPlayTierPrize of the older numbering have none.
#define DICE_REWARD_INBOX_ITEM_TYPES(X)                                 \
    X(Unknown, RewardInboxItemType::Unknown)                            \
    X(RegularTournament, RewardInboxItemType::RegularTournament)        \
    X(PremiumTournament, RewardInboxItemType::PremiumTournament)        \
    X(StatCompetition, RewardInboxItemType::StatCompetition)            \
    X(CustomerService, RewardInboxItemType::CustomerService)            \
    X(SpecialEvent, RewardInboxItemType::SpecialEvent)                  \
    X(SitAndGo, RewardInboxItemType::SitAndGo)                          \
    X(CommunityEvent, RewardInboxItemType::CommunityEvent)              \
    X(RankedPlay, RewardInboxItemType::RankedPlay)                      \
    X(DoOver, RewardInboxItemType::DoOver)                              \
    X(TeamPrizeLeaderboard, RewardInboxItemType::TeamPrizeLeaderboard)  \
    X(TournamentSeason, RewardInboxItemType::TournamentSeason)          \
    X(EndGameReward, RewardInboxItemType::EndGameReward)                \
    X(Offerwall, RewardInboxItemType::Offerwall)                        \
    X(DmsSeason, RewardInboxItemType::DmsSeason)                        \
    X(PvPWageringGameEndPayout, RewardInboxItemType::PvPWageringGameEndPayout) \
    X(PvPWageringRefund, RewardInboxItemType::PvPWageringRefund)        \
    X(ClubLeveledUp, RewardInboxItemType::ClubLeveledUp)                \
    X(StorePurchaseTeamBonus, RewardInboxItemType::StorePurchaseTeamBonus) \
    X(ClubTierCompleted, RewardInboxItemType::ClubTierCompleted)        \
    X(JoinRequestStatusChanged, RewardInboxItemType::JoinRequestStatusChanged) \
    X(UserRemovedFromClub, RewardInboxItemType::UserRemovedFromClub)    \
    X(EndGameRewardV2, RewardInboxItemType::EndGameRewardV2)            \
    X(DtcChallengeCompleted, std::nullopt)                              \
    X(DtcCompleted, std::nullopt)                                       \
    X(DtcContributorKickback, std::nullopt)

// A kind of reward-inbox entry, compared by internal value.
struct RewardInboxItemTypeV2 : RecordOf<RewardInboxItemTypeV2> {
    // Name of the entry kind on the server.
    Text InternalValue;
    // The same kind in the older numeric enumeration.
    std::optional<RewardInboxItemType> LegacyValue;

    RewardInboxItemTypeV2() = default;  // for the decoder
    explicit RewardInboxItemTypeV2(Text internalValue) : InternalValue(std::move(internalValue)) {}
    RewardInboxItemTypeV2(Text internalValue, std::optional<RewardInboxItemType> legacyValue)
        : InternalValue(std::move(internalValue)), LegacyValue(legacyValue) {}

    // The fixed instances, created together once on first use and never changed.
#define DICE_REWARD_INBOX_ITEM_TYPE_ACCESSOR_(Name, Legacy) static const Ptr<RewardInboxItemTypeV2>& Name();
    DICE_REWARD_INBOX_ITEM_TYPES(DICE_REWARD_INBOX_ITEM_TYPE_ACCESSOR_)
#undef DICE_REWARD_INBOX_ITEM_TYPE_ACCESSOR_

    // Every instance once, in declaration order.
    static const std::vector<Ptr<RewardInboxItemTypeV2>>& List();
    // Instances by internal value.
    static const std::map<std::string, Ptr<RewardInboxItemTypeV2>>& ValueDictionary();
    // Instances by legacy value (only those that have one).
    static const std::map<RewardInboxItemType, Ptr<RewardInboxItemTypeV2>>& LegacyValueDictionary();

    // False for an absent record or one of another class; otherwise the
    // internal values compare exactly (absent equals absent).
    bool Equals(const RecordModel::Record* other) const;
    // -1 for an absent internal value, else the hash of its text.
    int32_t GetHashCode() const;

    // Records share the named instances: a read from the wire always makes a
    // new instance instead of filling the one that a field holds, so that no
    // message can rewrite a named instance for everyone (see RecordCodec.h).
    static constexpr bool ReadsAsNewInstance = true;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InternalValue, 1),
            DICE_FIELD(LegacyValue, 0),
        };
    }
};

bool operator==(const Ptr<RewardInboxItemTypeV2>& a, const Ptr<RewardInboxItemTypeV2>& b);
bool operator==(const RewardInboxItemTypeV2& a, const RewardInboxItemTypeV2& b);

}  // namespace Duvevoze::Common
