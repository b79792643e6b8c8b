#pragma once
// The kinds of thing an inventory change refers to: a value-object enumeration
// of 34 fixed instances with look-ups by legacy value and internal value, and
// what a change referring to a game did (ReferenceAction). Reference types keep
// reference identity: two are equal only when they are the same object, so one
// decoded from a message never equals a fixed instance.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "records/model/Model.h"

// Every instance once, in declaration order: member name (also its internal
// value), the analytics game type (nullptr for none), the legacy number.
#define DICE_REFERENCE_TYPES(X)                     \
    X(Game, "pvp", 0)                               \
    X(Invite, nullptr, 1)                           \
    X(Offer, nullptr, 2)                            \
    X(AchievementSet, nullptr, 3)                   \
    X(OfferwallConversion, nullptr, 4)              \
    X(User, nullptr, 5)                             \
    X(PromoLaunch, nullptr, 6)                      \
    X(Tournament, "tournament", 7)                  \
    X(AchievementV4, nullptr, 8)                    \
    X(SinglePlayerLevel, nullptr, 9)                \
    X(Gift, nullptr, 10)                            \
    X(CommoditySetExchange, nullptr, 11)            \
    X(StatSeason, nullptr, 12)                      \
    X(SitAndGo, "fast_play", 13)                    \
    X(CommunityEvent, nullptr, 14)                  \
    X(Tower, "dms", 15)                             \
    X(RankedPlaySeason, "ranked_match", 16)         \
    X(Team, nullptr, 17)                            \
    X(TeamPrizeLeaderboard, nullptr, 18)            \
    X(GiftBox, nullptr, 19)                         \
    X(TournamentSeason, nullptr, 20)                \
    X(DmsSeason, nullptr, std::nullopt)             \
    X(RankedPlaySeasonV2, nullptr, std::nullopt)    \
    X(StoreListingName, nullptr, std::nullopt)      \
    X(PvPWageringTier, "wager", std::nullopt)       \
    X(PrizeBox, nullptr, std::nullopt)              \
    X(BossChallenge, nullptr, std::nullopt)         \
    X(TreeClimb, "tree_climb", std::nullopt)        \
    X(Maze, "maze", std::nullopt)                   \
    X(SubscriptionId, nullptr, std::nullopt)        \
    X(BuffId, nullptr, std::nullopt)                \
    X(ClubId, nullptr, std::nullopt)                \
    X(Scratcher, nullptr, std::nullopt)             \
    X(Quorvel, nullptr, std::nullopt)

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

struct ReferenceType : RecordOf<ReferenceType> {
    // Name of the reference type on the server.
    Text InternalValue;
    // Game category of the analytics backend ("pvp", "tournament", "fast_play",
    // "dms", "ranked_match", "wager", "tree_climb" or "maze"); absent for others.
    Text VarnexGameType;
    // Number in the older numeric form.
    std::optional<int32_t> LegacyValue;

    ReferenceType() = default;  // for the decoder
    ReferenceType(Text internalValue, Text varnexGameType, std::optional<int32_t> legacyValue)
        : InternalValue(std::move(internalValue)), VarnexGameType(std::move(varnexGameType)), LegacyValue(legacyValue) {}

    // Records share the named instances: a read from the wire always makes a
    // new instance instead of filling the one that a field holds, so that no
    // message can rewrite a named instance for everyone (see RecordCodec.h).
    // [dc:value-object-read-new]
    static constexpr bool ReadsAsNewInstance = true;

    // The fixed instances, created together once on first use and never changed.
#define DICE_REFERENCE_TYPE_ACCESSOR_(Name, GameType, Legacy) static const Ptr<ReferenceType>& Name();
    DICE_REFERENCE_TYPES(DICE_REFERENCE_TYPE_ACCESSOR_)
#undef DICE_REFERENCE_TYPE_ACCESSOR_

    // Instances by legacy value (only those that have one). There is no list of
    // all instances.
    static const std::map<int32_t, Ptr<ReferenceType>>& LegacyValueDictionary();
    // Instances by internal value.
    static const std::map<std::string, Ptr<ReferenceType>>& ValueDictionary();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(InternalValue, 1),
            DICE_FIELD(VarnexGameType, 2),
            DICE_FIELD(LegacyValue, 3),
        };
    }
};

// What an inventory change referring to a game did, sent with a commodity credit
// request.
DICE_ENUM(ReferenceAction, int32_t,
    (TurnBonusRoll, 0), (Rewind, 1), (ResetExpiration, 2), (PayAhead, 3), (Resurrection, 4), (DoOver, 5),
    (ExtraCredit, 6))

}  // namespace Duvevoze::Common
