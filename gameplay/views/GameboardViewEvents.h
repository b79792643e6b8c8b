#pragma once
// The records that the new board's view models raise and follow among
// themselves (score count-up, tips, bonus, dice skin, segue, opponent replay).
// The board model's own records are in gameplay/board/GameboardEvents.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "engine/ui/Vec3.h"

namespace Duvevoze::Zidavo::Common {
struct GameDto;
}

namespace Zidavo::Client::GameboardEvents {

using Duvevoze::Common::IDomainEvent;

// A player's total changed; the score animator of that side counts up to it.
struct ScoreChangedEvent : IDomainEvent {
    bool IsDevicePlayer = false;
    int Score = 0;
    bool Animate = false;
    ScoreChangedEvent(bool isDevicePlayer, int score, bool animate)
        : IsDevicePlayer(isDevicePlayer), Score(score), Animate(animate)
    {
    }
};
// A new board opened: the shown totals are read again.
struct ResetPlayersScoresEvent : IDomainEvent {};
// A side's upper section reached the bonus on this turn.
struct BonusAttainedEvent : IDomainEvent {
    bool IsDevicePlayer = false;
    bool IsTutorial = false;
};
struct OpenUpperBonusTipEvent : IDomainEvent {
    bool IsTutorial = false;
};
// The upper-bonus tip of the board (IsTutorial false) or of the tutorial closes.
struct CloseUpperBonusTipEvent : IDomainEvent {
    bool IsTutorial = false;
    explicit CloseUpperBonusTipEvent(bool isTutorial) : IsTutorial(isTutorial) {}
};
// A reward of the end-of-game shelf was tapped (its commodity key) or the
// claim button was pressed (no key).
struct OpenEndOfGameEvent : IDomainEvent {
    std::optional<std::string> CommodityKey;
};
// The rivalry track's animation may start.
struct ActivateTrackAnimationEvent : IDomainEvent {};
// The tutorial's game ended (the tutorial raises it, with its game when it has one).
struct TutorialGameOverEvent : IDomainEvent {
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> Game;
};
// Where the score-tip balloon goes (a world position) and which way it opens.
struct ScoreTipsDisplayedEvent : IDomainEvent {
    bool DisplayAboveTarget = false;
    Engine::UI::Vec3 TargetPosition;
    bool IsSoloGameMode = false;
};
struct DevicePlayerDieSkinChanged : IDomainEvent {};
struct GameboardSegueCompletedEvent : IDomainEvent {
    bool IsActive = false;
    explicit GameboardSegueCompletedEvent(bool isActive) : IsActive(isActive) {}
};
struct OnGameboardWillTransitionInEvent : IDomainEvent {
    bool WillAnimateOpponentRoll = false;
};
// The opponent's unseen roll is to be replayed; its end is announced by
// OpponentDiceAnimationEndedEvent.
struct BeginOpponentRollAnimationEvent : IDomainEvent {};
struct OpponentDiceAnimationEndedEvent : IDomainEvent {};
struct OpponentRollWillTransitionOutEvent : IDomainEvent {};
struct OpponentDieMovedtoScoreboardEvent : IDomainEvent {};
// The tutorial ended (its owner raises it); not skipped marks the board visited.
struct TutorialCompletedEvent : IDomainEvent {
    bool Skipped = false;
};
// The board's screen turned between portrait and landscape (the platform
// layer's layout change, forwarded through the screen port).
struct GameboardLayoutChangedEvent : IDomainEvent {};
// A player preference changed (the board menu raises it for the score tips).
struct PlayerPrefChangedEvent : IDomainEvent {
    std::string PreferenceChanged;
};

// Asks the popups host to toggle the help drop-down (the board menu, the
// legacy board's info button).
struct GameplayHelpEvent : IDomainEvent {};
// A prompt points at the lower score cells or at the menu's score-tips
// switch: those lift above the dimmed background until the off event.
struct HighlightRightSectionEvent : IDomainEvent {};
struct HighlightScoreTipsEvent : IDomainEvent {};
// The prompt dialog closed: every lifted element drops back.
struct HighlightCellTurnOffEvent : IDomainEvent {};
struct HighlightScoreTipsOffEvent : IDomainEvent {};
// What the board's action area shows (declared for its users; the board's
// own screens neither raise nor follow it).
struct GameplayStateChangedEvent : IDomainEvent {
    enum class ActionState : int32_t { PlayFull = 0, TripleReplay = 1, BuyWatch = 2, BuyFull = 3, BonusRoll = 4, RollFull = 5 };
    ActionState State = ActionState::PlayFull;
    bool SkipTransition = false;
    GameplayStateChangedEvent(ActionState state, bool skipTransition) : State(state), SkipTransition(skipTransition) {}
};
// Asks the board menu to close.
struct CloseGameBoardMenuEvent : IDomainEvent {};

}  // namespace Zidavo::Client::GameboardEvents
