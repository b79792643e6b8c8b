#pragma once
// The maze event: a map of hexagon cells that the player explores with maze coins, with
// larger rewards unlocked by collecting shards.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include <string>

#include "records/economy/InventoryRecords.h"
#include "records/envelope/Request.h"
#include "records/game/EndGameRewards.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common::Maze {
using namespace RecordModel::Aliases;

// A maze cell: shown covered, explorable for its cost, or explored.
DICE_ENUM(MazeCellStatus, int32_t, (Hidden, 0), (Explorable, 1), (Explored, 2))

// The summary of one maze event.
struct MazeEventDetailsDto : RecordOf<MazeEventDetailsDto> {
    // Identifier of the event; it names the event in the player's maze requests.
    Text Id;
    // Display name.
    Text Name;
    // Description.
    Text Description;
    // End of the event.
    DateTime EndDate;
    // Start of the event's ending warning.
    DateTime WarningDate;
    // Whether the event has an entry in the main menu; when false the maze feature goes no further
    // with the event.
    bool ShowMainMenuEntry = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(EndDate, 4),
            DICE_FIELD(WarningDate, 5),
            DICE_FIELD(ShowMainMenuEntry, 6),
        };
    }
};

// The maze events; the maze feature takes the first.
struct MazeEventDetailsResponse : RecordOf<MazeEventDetailsResponse> {
    // The events; the maze feature takes the first.
    List<Ptr<MazeEventDetailsDto>> MazeEvents = RecordModel::MakeList<Ptr<MazeEventDetailsDto>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MazeEvents, 1),
        };
    }
};

// One cell of the player's maze.
struct UserMazeCellDto : RecordOf<UserMazeCellDto> {
    // Hidden, explorable or explored (below).
    MazeCellStatus Status{};
    // Coins needed to explore the cell; below 1 the cell is shown as free.
    int32_t Cost = 0;
    // Reward of the cell; absent when it has none.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> Reward;
    // Whether the reward stays hidden; an explorable cell shows its reward only when this is false.
    bool HiddenReward = false;
    // Whether the cell's cost is fixed.
    bool FixedCost = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Status, 1),
            DICE_FIELD(Cost, 2),
            DICE_FIELD(Reward, 3),
            DICE_FIELD(HiddenReward, 4),
            DICE_FIELD(FixedCost, 5),
        };
    }
};

// One shard reward of the maze.
struct UserMazeRewardProgressDto : RecordOf<UserMazeRewardProgressDto> {
    // Identifier; the reward-unlock request names it.
    Text Id;
    // Display name.
    Text Name;
    // The reward itself.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> Reward;
    // Shards needed to unlock the reward (commodity and quantity).
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> UnlockCost;
    // Shards of it that the player holds; progress is UnlockCostOwned out of UnlockCost's quantity.
    int32_t UnlockCostOwned = 0;
    // Price to unlock at once; when its commodity is "Maze.Currency" it is paid in maze coins
    // (MazeEventDto.Currency), otherwise from the inventory.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> InstantUnlockCost;
    // Whether the reward has been claimed.
    bool Claimed = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Reward, 3),
            DICE_FIELD(UnlockCost, 4),
            DICE_FIELD(UnlockCostOwned, 5),
            DICE_FIELD(InstantUnlockCost, 6),
            DICE_FIELD(Claimed, 7),
        };
    }
};

// The player's maze: hexagon cells by cell key, explored with maze coins.
struct MazeEventDto : RecordOf<MazeEventDto> {
    // Identifier of the event.
    Text Id;
    // Display name (dialog banners).
    Text Name;
    // Description (main-menu button).
    Text Description;
    // Start; the normal period is after StartDate and before EndDate.
    DateTime StartDate;
    // The warning period is the part of the normal period after WarningDate.
    DateTime WarningDate;
    // End; the maze is shown only while the server time is before it, and a countdown ends the maze
    // at it.
    DateTime EndDate;
    // The cells by cell key, the column and row numbers written as "{0},{1}"; a key whose cell is
    // absent stands for an explored cell, and the maze feature fills in a new cell with status
    // Explored for it.
    RecordModel::Map<std::string, Ptr<UserMazeCellDto>> Map;
    // The player's maze coins; the explore and unlock screens compare costs with it, and a
    // coins-obtained event adds to it.
    int32_t Currency = 0;
    // Shard rewards by reward identifier.
    RecordModel::Map<std::string, Ptr<UserMazeRewardProgressDto>> RewardProgress;
    // Coin cost of exploring a hidden cell.
    int32_t ExploreCostPerHiddenCell = 0;
    // Rewards granted by the last exploration.
    List<Ptr<::Duvevoze::Common::GrantedLineItemAdjustmentDto>> EarnedRewards;
    // Display name of the maze coins (dialogs, store texts, end-of-game cards).
    Text CurrencyName;
    // Icon of the maze coins.
    Text CurrencyIcon;
    // Cell key of the starting cell.
    Text StartingCellKey;
    // Icon of the maze.
    Text MazeIcon;

    // The cell under a key. A key whose cell is absent stands for an explored
    // cell: a new cell with status Explored, cost 0 and no reward. None when the
    // map is absent or has no such key.
    Ptr<UserMazeCellDto> CellAt(const std::string& key) const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(StartDate, 4),
            DICE_FIELD(WarningDate, 5),
            DICE_FIELD(EndDate, 6),
            DICE_FIELD(Map, 7),
            DICE_FIELD(Currency, 8),
            DICE_FIELD(RewardProgress, 9),
            DICE_FIELD(ExploreCostPerHiddenCell, 10),
            DICE_FIELD(EarnedRewards, 11),
            DICE_FIELD(CurrencyName, 12),
            DICE_FIELD(CurrencyIcon, 13),
            DICE_FIELD(StartingCellKey, 14),
            DICE_FIELD(MazeIcon, 15),
        };
    }
};

// The player's maze (explore replies carry the changed state in the same form).
struct MazeEventResponse : RecordOf<MazeEventResponse> {
    // The player's maze; explore replies carry the changed state in the same form.
    Ptr<MazeEventDto> MazeEvent;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MazeEvent, 1),
        };
    }
};

// Explores one cell.
struct ExploreMazeRequest : RecordOf<ExploreMazeRequest, ::Duvevoze::Common::Request> {
    // Column of the cell.
    int32_t CellPosX = 0;
    // Row of the cell.
    int32_t CellPosY = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CellPosX, 1),
            DICE_FIELD(CellPosY, 2),
        };
    }
};

// Unlocks a shard reward.
struct PurchaseMazeRewardRequest : RecordOf<PurchaseMazeRewardRequest, ::Duvevoze::Common::Request> {
    // UserMazeRewardProgressDto.Id of the reward.
    Text RewardId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RewardId, 1),
        };
    }
};

// The reply to acknowledging the coins earned.
struct MazeAcknowledgeResponse : RecordOf<MazeAcknowledgeResponse> {
    // Coins earned since the previous acknowledgement; above 0, and with the maze screen on top,
    // the maze shows a dialog about them.
    int32_t CurrencyEarnedSinceLastAcknowledged = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CurrencyEarnedSinceLastAcknowledged, 1),
        };
    }
};

// Maze coins were obtained.
struct MazeCurrencyObtainedEvent : RecordOf<MazeCurrencyObtainedEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "MazeCurrencyObtainedEvent";

    // Coins obtained; the maze screen and the sub-menu header add it to the coins they show.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Quantity, 1),
        };
    }
};

// Maze coins as an end-of-game reward.
struct MazeCurrencyEndGameRewardDto : RecordOf<MazeCurrencyEndGameRewardDto, BaseEndGameRewardDto> {
    // The maze event that the coins belong to.
    Text MazeId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MazeId, 101),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common::Maze
