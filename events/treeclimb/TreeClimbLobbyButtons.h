#pragma once
// The tree-climb lobby's play button and free-game countdown, shared by both
// lobbies. `TreeClimbEnterGameButtonViewModel` enters a new game through the
// service (free, paid, or the way to the store without enough of the entry
// commodity), stays disabled for a few seconds after a tap that starts one,
// during every climb animation and in the grace period, and names the price.
// `TreeClimbFreeGameCountdownViewModel` shows the service's time until the
// next free game (the service rewrites the text every second).
//
//   button.AttemptEnterGame();            // the play button's command
//   button.EnablePlayButton();            // false for 3 s after it
//
// Main thread only; each keeps its subscription to the service while it exists.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TreeClimbManager;

class TreeClimbEnterGameButtonViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbEnterGameButtonViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbEnterGameButtonViewModel>& c);
    // How long the button stays disabled after a tap that starts a game, or a failed start.
    static constexpr double RefreshSeconds = 3.0;
    // The bonus rolls' inline picture after the price.
    static constexpr const char* PriceSprite = "<sprite name=\"BonusRolls\">";

    bool EnablePlayButton() const { return _canEnterGame && !_lobbyIsClimbing && !IsInGracePeriod(); }
    bool CanEnterGame() const { return _canEnterGame; }
    void SetCanEnterGame(bool can);
    bool LobbyIsClimbing() const { return _lobbyIsClimbing; }
    void SetLobbyIsClimbing(bool climbing);
    bool IsInGracePeriod() const;
    bool IsTreeClimbComplete() const;
    // The label and the free-game text, each a buffer the bindings get boxed:
    // the label is made again only when the price or the free game changes,
    // the free-game text copied into its buffer, so a second's update
    // allocates nothing.
    const std::string& EnterGameButtonText();
    const std::string& FreeplayTime();

    // The play button's command.
    void AttemptEnterGame();
    void EnterGame();
    void SetListeners();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine RefreshButton();
    void StartRefresh();
    void HandleManagerPropertyChanged(const std::string& name);
    TreeClimbManager* Manager() const;

    Engine::Ref<TreeClimbManager> _tcManager;
    bool _canEnterGame = true;
    bool _lobbyIsClimbing = false;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _refresh;
    std::shared_ptr<std::string> _enterGameButtonText = std::make_shared<std::string>();
    // What the label was made for: a free game, or the price.
    std::optional<std::pair<bool, int>> _labelMadeFor;
    std::shared_ptr<std::string> _freeplayTime = std::make_shared<std::string>();
};

class TreeClimbFreeGameCountdownViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbFreeGameCountdownViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TreeClimbFreeGameCountdownViewModel>& c);

    // The service's text (empty without one), copied into a buffer that the
    // bindings get boxed.
    const std::string& FreeGameCountdownText();
    bool IsInGracePeriod() const;

    void HandleTreeClimbManagerPropertyChange(const std::string& propertyName);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    TreeClimbManager* Manager() const;

    Engine::Ref<TreeClimbManager> _treeClimbManager;
    Engine::Subscription _onManager;
    std::shared_ptr<std::string> _countdownText = std::make_shared<std::string>();
};

// The lobby buttons' classes created by name.
void RegisterTreeClimbLobbyButtonTypes();

}  // namespace Zidavo::Client
