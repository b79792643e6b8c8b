#pragma once
// The end-of-game overlay: it follows every finished game and, when the
// game's type uses this overlay, comes in over the board, has the end-of-game
// manager build the reward cards and starts the overlay's pages. It shows
// both players, their totals, the outcome line, the winner badge and the
// cards, and offers rematch, close and tap-to-skip. It leaves on close, on
// rematch and on the device's back control while it is shown.
//
// Its scene root sends "OnLoaded" once the scene has loaded; the overlay's
// object starts inactive and comes in through its transition.

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "gameplay/board/GameType.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "gameplay/rules/GameRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DmsGameData;
class EndGameManager;
struct GameOverEvent;

// Raised when the player taps the overlay to skip the running animation.
struct TapToSkipEvent : Duvevoze::Common::IDomainEvent {};

class EndOfGameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfGameViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfGameViewModel>& c);
    using CardList = std::vector<std::shared_ptr<RewardCardData>>;

    // The panels the winner badge sits on (scene).
    Engine::Ref<Engine::GameObject> _playerRectTransform;
    Engine::Ref<Engine::GameObject> _opponentRectTransform;

    GameType GetGameType() const { return _gameType; }
    void SetGameType(GameType type) { _gameType = type; }

    // The cards to present: the manager's cards then its summary card; one
    // empty entry (null) when there are none, so the carousel always has an item.
    CardList RewardCardsData() const;
    Ptr<PlayerDto> DevicePlayer() const;
    Ptr<PlayerDto> StatsOpponentDto() const;
    // Empty while there is no finished game, and for an outcome without a line.
    std::string GameOutcomeText() const;
    bool PlayerWonGame() const;
    bool PlayerLostGame() const;
    // The rivalries' track template while the rivalry assets are in; none otherwise.
    Engine::Value RivalryTrack() const;
    // With the feature "Rivalries" on: the opponent is a cached rival.
    bool HasRivalry() const;
    bool ShowRivalryCard() const { return _showRivalry; }
    void SetShowRivalryCard(bool show);
    // The player's panel for a win, the opponent's otherwise (ties and declined games too).
    Engine::Vec2 WinnerBadgePosition() const;
    bool IsLocalGame() const;
    int32_t TotalPlayerScore() const;
    int32_t TotalOpponentScore() const;
    // The games another screen presents: in the tutorial, and ranked,
    // tree-climb, tournament, wagering and sit-and-go games.
    bool ShouldSkipEogo() const;
    int32_t ScoreStartingValue() const { return 0; }
    bool IsMultiCardDisplay() const;

    void OnLoaded();
    void OnRewardsUpdated(const Ptr<GameDto>& gameDto, const Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto>& rewardDto,
                          const std::shared_ptr<DmsGameData>& dmsGameData);
    void Rematch();
    void TapToSkip();

    EndGameManager* Manager() const;

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    void HandleGameOver(const GameOverEvent& event);
    void ContinueGameOver(const GameOverEvent& event);
    const GameDto* Finished() const;

    GameType _gameType = GameType::Unknown;
    bool _showRivalry = false;
    bool _registered = false;
    Engine::Ref<EndGameManager> _endGameManager;
    // Kept from the scene's load to the overlay's teardown.
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

}  // namespace Zidavo::Client
