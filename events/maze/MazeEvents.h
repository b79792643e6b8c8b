#pragma once
// The maze's domain events, all in one place: the service raises the first
// eight, the maze screens, tiles and dialogs the others. Each carries only
// what its handlers need; the state itself stays on the service.
//
//   auto sub = DomainEvents::Subscribe<MazeReadyEvent>([](const MazeReadyEvent&) { ... });

#include "core/events/IDomainEvent.h"
#include "events/maze/TileData.h"

namespace Zidavo::Client {

// The four kinds the maze dialog shows (`MazeDialogViewModel::Dialogs`).
enum class MazeDialogs { CompleteReward = 0, IncompleteReward = 1, General = 2, OutOfCoins = 3 };

// Why the generic box is shown: it takes the texts and picture of that reason
// (coins earned since the last visit, too few coins for a cell, the maze over).
enum class MazeGeneralReason { CoinsEarned = 0, ShortOfCoins = 1, MazeEnded = 2 };

// The maze was parsed and is running.
struct MazeReadyEvent : Duvevoze::Common::IDomainEvent {};
// The maze ended (its end date passed, a new sign-in, or a developer command).
struct MazeEndedEvent : Duvevoze::Common::IDomainEvent {};
// A refetch of the maze succeeded: the screen rebuilds its tiles.
struct GetMazeResponseReadyEvent : Duvevoze::Common::IDomainEvent {};
// An explore answer was handled (or a prize-box tile's animation ended).
struct ExploreMazeResponseReadyEvent : Duvevoze::Common::IDomainEvent {};
// A reward unlock succeeded.
struct MazeRewardPurchasedEvent : Duvevoze::Common::IDomainEvent {};
// A reward-unlock answer was handled.
struct GetMazeRewardResponseReadyEvent : Duvevoze::Common::IDomainEvent {};
// The coins earned in games since the last acknowledgement changed.
struct MazeCoinsEarnedEvent : Duvevoze::Common::IDomainEvent {
    int CoinsEarned = 0;
};
// The maze dialog is asked to show a kind (the service: General after an
// acknowledgement with coins earned).
struct MazeDialogShowEvent : Duvevoze::Common::IDomainEvent {
    MazeDialogs ScreenId = MazeDialogs::General;
    MazeGeneralReason Reason = MazeGeneralReason::CoinsEarned;
};
// The generic dialog's earned-coins message is done: the screen animates the delta.
struct MazeCoinsDeltaEvent : Duvevoze::Common::IDomainEvent {
    int CoinsDelta = 0;
};
// A completed reward bought by the player was closed.
struct MazeCelebrationDoneEvent : Duvevoze::Common::IDomainEvent {};
// A complete-reward dialog has transitioned in: the rewards list refreshes.
struct UpdateRewardsEvent : Duvevoze::Common::IDomainEvent {};
// The player confirmed exploring a tile.
struct MazeConfirmExploreEvent : Duvevoze::Common::IDomainEvent {
    explicit MazeConfirmExploreEvent(Zidavo::Client::TileData tile) : TileData(std::move(tile)) {}
    Zidavo::Client::TileData TileData;
};
// The maze screen's developer command: every tile shows as explorable.
struct ExploreMazeCheatEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
