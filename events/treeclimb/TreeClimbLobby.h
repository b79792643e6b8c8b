#pragma once
// The first tree-climb lobby: the screen in the app's own scenes (no content
// package) on which the player follows the current tree. A showing may
// refresh first (busy indicator, acknowledgement of the score, the manager's
// claims and refresh) and then comes on the navigation stack by push, pop or
// swap; each activation rebuilds the column and hands the scroller the climb
// from the score last acknowledged to the current one.
//
//   KivoApplication::StartApplicationRoutine(lobby.Show(TreeClimbEntryMethod::Push, /*shouldRefresh=*/true));
//
// It stores itself in Views as TreeClimbManager::LobbyViewName on its load,
// and opens on the link "game://game/treeclimb/lobby/open".
#include "events/treeclimb/TreeClimbLobbyCore.h"

namespace Zidavo::Client {

class TreeClimbLobbyViewModel : public TreeClimbLobbyBase {
    ENGINE_CLASS(TreeClimbLobbyViewModel, TreeClimbLobbyBase)
public:
    static constexpr const char* OpenLinkHost = "game";
    static constexpr const char* OpenLinkPath = "/treeclimb/lobby/open";
    static void Describe(Engine::ClassBuilder<TreeClimbLobbyViewModel>& c);
    // The lobby as it stored itself in Views, or none.
    static TreeClimbLobbyViewModel* Find();

    void OnLoaded();
    Engine::Routine Show(EntryMethod method, bool shouldRefresh);
    void UpdateList();
    std::string RemainingTime() const override;
    // The buffer the remaining time is written into (one for the screen's life).
    const std::string& RemainingTimeBuffer() const { return _remainingTimeBuffer; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;
    void OnManagerNotice(const std::string& name) override;
    Engine::UI::RectTransform* TimedRewardTarget() const override;

private:
    Engine::Routine FollowServices();
    Engine::Routine ListUpdatedCallback();

    mutable std::string _remainingTimeBuffer;
    Engine::RoutineHandle _listUpdated;
    bool _loaded = false;
};

// Both lobbies' classes created by name.
void RegisterTreeClimbLobbyTypes();

}  // namespace Zidavo::Client
