#pragma once
// The root of the new board screen: puts the board on screen for a game
// (pushed, refreshed in place, or swapped for another game), decides when the
// opponent's unseen roll is replayed, shows the intro on the first visit,
// defers the advert after a played turn and goes back. The board service
// reaches it through IGameboardView.

#include <functional>
#include <memory>
#include <map>
#include <string>

#include "gameplay/ports/IGameboardView.h"
#include "records/social/FriendRecords.h"
#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class GameboardViewModel : public CommonGameboardViewModel,
                           public IGameboardView,
                           public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(GameboardViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* VisitedPreference = "Gameboard.HasVisitedGameboard";
    // The name the tree-climb lobby registers its view under (the tree-climb
    // manager's LobbyViewName): a tree-climb board goes back to it.
    static constexpr const char* TreeClimbLobbyViewName = "TreeClimbLobbyView";
    // Pretends a chat push for a game arrived ("recvchat"); the push layer
    // above gameplay installs it (app/BoardScreenWiring.cpp).
    static std::function<void(const std::string& gameId)>& PretendChatPush();
    static void Describe(Engine::ClassBuilder<GameboardViewModel>& c);

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // IGameboardView
    bool IsTransitioningToNewGame() const override { return _isTransitioningToNewGame; }
    // The friend invited into the shown game, handed over by the rematch
    // list's invitation; none otherwise.
    const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& InvitableFriend() const { return _invitableFriend; }
    void SetInvitableFriend(std::shared_ptr<Duvevoze::Common::InvitableFriendDto> invited);
    bool Show() override { return Show(false); }
    bool IsCurrentRootView() const override;
    bool Show(bool ignoreOngoingTransition);

    bool IsScoreTipDisplayed() const { return _isScoreTipDisplayed; }
    void SetIsScoreTipDisplayed(bool value);
    bool ShowGameboardIntroOverlay() const;
    void NavigateBack();
    void Dismiss();
    void DismissGameboardIntroOverlay();

    // The opponent turn count replayed for a game; 0 when none.
    int OpponentTurnShown(const std::string& gameId) const;
    bool NeedsOpponentReplay() const { return _needToAnimateOpponentRoll; }
    // Adverts started after played turns (the deferred routine ran its checks).
    int AdvertChecks() const { return _advertChecks; }

    void HandleSegueComplete() override;
    void OnWillTransitionIn() override;
    void OnRegisteredCommandHandlers() override { RegisterChildViewModelsCommandHandlers(); }
    void OnUnregisteredCommandHandlers() override { UnregisterChildViewModelsCommandHandlers(); }

protected:
    void OnTeardown() override;

private:
    void ReplayOpponentRollIfNeeded();
    void CheckCompetitionLessons() const;
    void OnPlayedTurn();
    Engine::Routine SwapTransition(Engine::Ref<GameboardViewModel> self);
    Engine::Routine DeferredAdvert(Engine::Ref<GameboardViewModel> self, std::string context, int turnCount);

    std::string _lastTransitionGameId;
    std::map<std::string, int> _lastOpponentTurnsShownByGame;
    bool _needToAnimateOpponentRoll = false;
    bool _isTransitioningToNewGame = false;
    std::shared_ptr<Duvevoze::Common::InvitableFriendDto> _invitableFriend;
    bool _isScoreTipDisplayed = false;
    bool _introDismissed = false;
    bool _registered = false;
    int _advertChecks = 0;
};

}  // namespace Zidavo::Client
