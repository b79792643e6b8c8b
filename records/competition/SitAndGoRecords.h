#pragma once
// The records of sit-and-go play ("fast play"): a player enters a room of a tier, plays
// one game for the entry and is ranked by score among the players of that room.

#include <string_view>

#include "records/competition/TournamentRecords.h"
#include "records/model/Model.h"
#include "records/settings/RecordMarkers.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// State of a room for the player: WaitingForPlayers counts as an entered fast play whose results
// are pending, Completed as a finished one; the others only travel.
DICE_ENUM(SitAndGoStatus, int32_t, (Playing, 0), (WaitingForPlayers, 1), (Completed, 2), (Hidden, 3))

// One sit-and-go prize.
struct SitAndGoReward : RecordOf<SitAndGoReward> {
    // The commodity won.
    Text CommodityKey;
    // How many.
    int32_t Quantity = 0;
    // The reward's category key; keys that contain "Achievements", "XP" or "Stars" are worded
    // specially.
    Text CategoryKey;
    // The commodity's own category key; a prize whose key contains "vanityd" once lower-cased, or
    // contains "VanityFrames", is shown without a quantity.
    Text CommodityCategoryKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
            DICE_FIELD(CategoryKey, 3),
            DICE_FIELD(CommodityCategoryKey, 4),
        };
    }
};

// One prize tier of a room.
struct SitAndGoRankReward : RecordOf<SitAndGoRankReward> {
    // The prizes.
    List<Ptr<SitAndGoReward>> Rewards;
    // The lowest rank that wins these prizes; 1 is the grand prize.
    int32_t RankThreshold = 0;
    // How RankThreshold is read (places or percent).
    LeaderboardRankMethod RankMethod{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
            DICE_FIELD(RankThreshold, 2),
            DICE_FIELD(RankMethod, 3),
        };
    }
};

// What a sit-and-go tier is.
struct SitAndGoTierMetadataModel : RecordOf<SitAndGoTierMetadataModel> {
    // The tier's id.
    int32_t TierId = 0;
    // Display name.
    Text TierName;
    // Display description.
    Text TierDescription;
    // The commodity of the regular entry cost.
    Text EntryCommodityKey;
    // The regular entry cost.
    int32_t EntryCommodityQuantity = 0;
    // The number of free entries the tier grants.
    int32_t NumFreeEntries = 0;
    // Players in a full room; a rank is shown as the rank out of this number.
    int32_t MaxPlayers = 0;
    // The longest time a room runs, in minutes.
    int32_t MaxDurationMinutes = 0;
    // URL of the tier's icon.
    Text TierIconUrl;
    // The prizes by rank, the first place first; the first entry is the grand prize.
    List<Ptr<SitAndGoRankReward>> RankRewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TierId, 1),
            DICE_FIELD(TierName, 2),
            DICE_FIELD(TierDescription, 3),
            DICE_FIELD(EntryCommodityKey, 4),
            DICE_FIELD(EntryCommodityQuantity, 5),
            DICE_FIELD(NumFreeEntries, 6),
            DICE_FIELD(MaxPlayers, 7),
            DICE_FIELD(MaxDurationMinutes, 8),
            DICE_FIELD(TierIconUrl, 9),
            DICE_FIELD(RankRewards, 10),
        };
    }
};

// A sit-and-go tier as offered to this player.
struct SitAndGoTierModel : RecordOf<SitAndGoTierModel> {
    // What the tier is.
    Ptr<SitAndGoTierMetadataModel> TierMetadata;
    // The tier's average score, shown on the game board of a fast-play game as the score to aim
    // for.
    int64_t AverageScore = 0;
    // How many times the player entered this tier today.
    int32_t NumUserEntriesToday = 0;
    // The commodity the player's next entry costs.
    Text NextEntryCommodityKey;
    // How much the next entry costs; below 1 means the next entry is free.
    int32_t NextEntryCommodityQuantity = 0;

    // The next entry is free when its cost is below 1.
    bool IsNextEntryFree() const { return NextEntryCommodityQuantity < 1; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TierMetadata, 1),
            DICE_FIELD(AverageScore, 2),
            DICE_FIELD(NumUserEntriesToday, 3),
            DICE_FIELD(NextEntryCommodityKey, 4),
            DICE_FIELD(NextEntryCommodityQuantity, 5),
        };
    }
};

// The active sit-and-go tiers (the reply of "sit-and-go"; kept in "FastPlay-v2.dat").
struct SitAndGoListModel : RecordOf<SitAndGoListModel> {
    // The tiers that can be entered now; the client files them by TierMetadata.TierId.
    List<Ptr<SitAndGoTierModel>> ActiveTiers;

    // The device keeps the tiers on offer as the root of this file.
    static constexpr std::string_view StorageFileName = "FastPlay-v2.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ActiveTiers, 1),
        };
    }
};

// The player's entry into one room. Metadata has no accessors in the client and no wire field, so
// it stays unset and is left out of the field table.
struct SitAndGoPlayerModel : RecordOf<SitAndGoPlayerModel> {
    // The player.
    int32_t UserId = 0;
    // The room entered; game summaries name their sit-and-go room by this id.
    Text RoomId;
    // When the player entered.
    DateTime EntryDate;
    // State of the room for this player.
    SitAndGoStatus Status{};
    // The player's rank in the room.
    std::optional<int32_t> Rank;
    // How many players have entered the room so far (a rank is shown as the rank out of this
    // number).
    std::optional<int32_t> NumEntries;
    // The player's score.
    int64_t Score = 0;
    // The prizes won.
    List<Ptr<SitAndGoReward>> RewardsWon;
    // The tier of the room.
    Ptr<SitAndGoTierMetadataModel> SitAndGoTier;
    // Id of the reward-inbox entry through which the prizes are claimed.
    Text RewardsWonRewardInboxId;

    // Further data by name; never set.
    Map<std::string, std::string> Metadata;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(RoomId, 2),
            DICE_FIELD(EntryDate, 3),
            DICE_FIELD(Status, 4),
            DICE_FIELD(Rank, 5),
            DICE_FIELD(NumEntries, 6),
            DICE_FIELD(Score, 7),
            DICE_FIELD(RewardsWon, 8),
            DICE_FIELD(SitAndGoTier, 9),
            DICE_FIELD(RewardsWonRewardInboxId, 10),
        };
    }
};

// The player's sit-and-go entries (the reply of "sit-and-go/entries/recent" and
// "sit-and-go/rooms/{0}"). The client replaces its entries only when a reply carries a different
// Version.
struct SitAndGoPlayerEntriesModel : RecordOf<SitAndGoPlayerEntriesModel> {
    // The player's entries; the client files them by RoomId.
    List<Ptr<SitAndGoPlayerModel>> Entries;
    // Version token of this set of entries; the client keeps it in the preference
    // "RecentPlayerEntries.Version", sends it back as the query parameter "version", and replaces
    // its entries only when a reply carries a different version.
    Text Version;

    // The device's copy of the recent entries: this record as the root.
    static constexpr std::string_view StorageFileName = "RecentPlayerEntries-v2.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Entries, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// A sit-and-go room (not read by the client).
struct SitAndGoRoom : RecordOf<SitAndGoRoom> {
    // The room's id.
    Text RoomId;
    // When the room was opened.
    DateTime CreatedDate;
    // What players the room admits.
    Text Qualifier;
    // Players entered so far.
    int32_t NumEntries = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RoomId, 1),
            DICE_FIELD(CreatedDate, 2),
            DICE_FIELD(Qualifier, 3),
            DICE_FIELD(NumEntries, 4),
        };
    }
};

// The sit-and-go entry is the one data contract: every property but Status is a
// data member.
template <>
inline constexpr bool IsDataContract<SitAndGoPlayerModel> = true;
constexpr bool IsDataMemberOfSitAndGoPlayerModel(std::string_view property) { return property != "Status"; }

}  // namespace Duvevoze::Common
