#pragma once
// The board events: small records on the domain event bus through which the
// parts of a board talk (board model, submitter, dice views, score cells,
// action buttons, menu, animations). Records marked shared are raised as their
// one static Instance and carry no data; handlers must not keep per-raise
// state in them.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/IDomainEvent.h"
#include "gameplay/board/GameType.h"
#include "records/game/RollCategory.h"

namespace Engine {
class Transform;
}

namespace Zidavo::Client {
class Game;
class BaseGameBoardViewModel;
}  // namespace Zidavo::Client

namespace Duvevoze::Zidavo::Common {
struct TowerInfoModel;
}

namespace Zidavo::Client::GameboardEvents {

using Duvevoze::Common::IDomainEvent;

// Declares a shared record: one instance, made by the static initialiser.
#define DICE_SHARED_EVENT(Name)                    \
    struct Name : IDomainEvent {                   \
        static const Name& Instance()              \
        {                                          \
            static const Name instance;            \
            return instance;                       \
        }                                          \
    }

struct GameboardRefreshEvent : IDomainEvent {
    GameDataUpdateContext UpdateContext = GameDataUpdateContext::Unknown;
};

// Base of the records about one die; Index is the die's position 0 to 4.
struct DiceEvent : IDomainEvent {
    int Index = 0;
};

struct DiceFaceChangeReadyEvent : DiceEvent {};
struct DiceFinishedRollingEvent : IDomainEvent {};
struct DiceGameboardSlotResetEvent : DiceEvent {};
struct DiceRolledEvent : DiceEvent {};
struct DiceStateChangedEvent : DiceEvent {
    bool IsHeld = false;
    bool SkipTransition = false;  // apply without animation
};
struct DiceSubmitAnimationEvent : DiceEvent {
    const Engine::Transform* TargetTransform = nullptr;  // the score cell the dice fly to
    bool IsDevicePlayer = false;
};

DICE_SHARED_EVENT(DieHeldEvent);
DICE_SHARED_EVENT(ExtraVuzezuvRolledEvent);
DICE_SHARED_EVENT(FirstVuzezuvRolledEvent);
DICE_SHARED_EVENT(ForfeitGameEvent);
struct FreshStartEvent : IDomainEvent {};
DICE_SHARED_EVENT(GameboardButtonClickEvent);
struct GameboardMenuClosedEvent : IDomainEvent {};
struct GameboardMenuOpenedEvent : IDomainEvent {};
struct GameboardOpenMenuEvent : IDomainEvent {};
DICE_SHARED_EVENT(NavigateBackEvent);
DICE_SHARED_EVENT(NewDevicePlayerRollEvent);
struct ShowScoreTipsPromptEvent : DiceEvent {
    bool IsWeeklyPrompt = false;
};
struct ToggleSubmitToolEvent : DiceEvent {
    bool shouldDisplay = false;
};
DICE_SHARED_EVENT(TurnSubmitEndEvent);
DICE_SHARED_EVENT(TurnSubmitStartEvent);
// A triple replay was accepted by the server.
DICE_SHARED_EVENT(TripleReplayUsedEvent);
// The new board's restart-turn banner left while a restart-turn reward waits
// in the player's event rewards (its quantity and commodity).
struct TripleReplayFinishedEvent : IDomainEvent {
    int Quantity = 0;
    std::string CommodityKey;
    TripleReplayFinishedEvent(int quantity, std::string commodityKey)
        : Quantity(quantity), CommodityKey(std::move(commodityKey))
    {
    }
};
struct VuzezuvDieRollEndedEvent : IDomainEvent {
    int index = 0;
};

#undef DICE_SHARED_EVENT

}  // namespace Zidavo::Client::GameboardEvents

namespace Zidavo::Client {

using Duvevoze::Common::IDomainEvent;

struct GameboardPresentedEvent : IDomainEvent {
    const Zidavo::Client::Game* Game = nullptr;
    BaseGameBoardViewModel* Gameboard = nullptr;
};

struct SelectedGameboardCellChangedEvent : IDomainEvent {
    std::optional<Duvevoze::Zidavo::Common::RollCategory> SelectedCell;
};

struct BonusRollUsedEvent : IDomainEvent {
    bool WasFree = false;
    const Zidavo::Client::Game* Game = nullptr;
    const Duvevoze::Zidavo::Common::TowerInfoModel* Tower = nullptr;  // DMS games only
};

DICE_ENUM(EndOfTurnAction, int32_t,
          (Unknown, 0), (SmartMatch, 1), (AidInbox, 2), (BuddyList, 3), (Rematch, 4), (PlayPvpTurn, 5),
          (PlaySinglePlayerTurn, 6), (PlayTournamentTurn, 7), (Challenge, 8), (EnterTournament, 9),
          (StartSinglePlayer, 10), (Nudge, 11), (Store, 12), (NewGameMenu, 13))

// The analytics name of each end-of-turn action.
const std::map<EndOfTurnAction, std::string_view>& ActionAnalyticsNames();

struct EndOfTurnoverlayShownEvent : IDomainEvent {
    EndOfTurnAction Action = EndOfTurnAction::Unknown;
    int NumTurnsWaitingOnMe = 0;
};

}  // namespace Zidavo::Client
