#pragma once
// The results screen of a tree-climb game, shown after the game ends or when
// a finished tree-climb game is opened from the games list: the outcome,
// both scores, the points each outcome earns and the points this game
// earned, and the way back to the tree-climb lobby.
//
// A tree-climb game ends `Finalizing`: the server decides the result later.
// Until then the screen says "You Scored" (results pending); the server's
// `TreeClimbGameFinalizedEvent` for the game shown settles the outcome, the
// opponent's score and the points, and the screen announces them at once.
//
//   manager.SetFinishedGame(game);
//   stack.Push(&results, false, true);   // reads the game each time it becomes active
//
// Stores itself in Views as TreeClimbManager::ConsequenceViewName on its
// scene's load. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Subscription.h"
#include "records/events/TreeClimbRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class Game;
class TreeClimbManager;

class TreeClimbConsequenceViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbConsequenceViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbConsequenceViewModel>& c);

    // Stores the screen in Views and follows the tree climb's name once there is one.
    void OnLoaded();

    std::string EventName() const;
    // The game shown still waits for the server's result.
    bool ResultsPending() const;
    bool HasUnclaimedReward() const;
    std::string GameOutcomeText() const;
    // The device player's score and the other player's.
    int32_t Score() const;
    int32_t OpponentScore() const;
    std::string WinnerPrizeText() const;
    std::string SecondPlacePrizeText() const;
    std::string TiedPrizeText() const;
    // The points this game brought.
    std::string PlayerPrizeText() const;
    bool LobbyIsAvailable() const;
    std::string LobbyButtonText() const;
    std::string NoRewardText() const;
    std::string ConfirmedStatusText() const;

    // Back to the tree-climb lobby, popping this screen / swapping it for the lobby.
    void NavigateBack();
    void EnterLobby();

    // The server's result of a finalized game; a game other than the one
    // shown, or one already settled, changes nothing.
    void HandleGameFinalized(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent& finalized);

    // The prize text of a number of points: the number and the points' sprite.
    static std::string PrizeText(int32_t points);

protected:
    void OnActivated() override;

private:
    TreeClimbManager* Manager() const;
    // Joins the tree climb's manager (its name's changes) once it exists.
    void FollowManager();
    std::shared_ptr<Game> FinishedGame() const;
    void ShowLobby(int method);

    Engine::Ref<TreeClimbManager> _treeClimbManager;
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onFinalized;
};

void RegisterTreeClimbConsequenceTypes();

}  // namespace Zidavo::Client
