#pragma once
// The lobby screen: the player's games in progress and finished, the new-game
// cell's subtitle, edit mode of the finished games and the commands that open
// the other screens. It holds no data of its own: every list is a partition
// of GamesManager's summaries, re-announced to the bindings while the screen
// is visible (a change that arrives while it is covered is caught up by the
// full announcement at the end of the next transition in).
//
// The lists are sequences of boxed shared summaries, ready for a collection
// binding on a cell template ("GameCell", "CompletedGameCell", ...):
//   binding.propertyName = "YourTurnGames";
//
// Handlers (manager changes, the tutorial link) live with the screen and
// end in its teardown.
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/lobby/MainMenuServices.h"
#include "games/startup/StartUpEvents.h"
#include "games/sync/GamePartitions.h"
#include "ui/framework/bindings/collection/ElementComparer.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class MainMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MainMenuViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MainMenuViewModel>& c);
    static constexpr double SuggestNewUserIntervalSeconds = 60.0;

    // Equality of the towers list's entries: two absent entries, or two
    // towers whose tower ids are equal (ordinal). Anything else differs.
    struct TowerInfoComparer {
        bool Equals(const Engine::Value& a, const Engine::Value& b) const;
        std::size_t GetHashCode(const Engine::Value& entry) const;
    };
    const TowerInfoComparer& TowerComparer() const { return _towerInfoComparer; }
    // The comparer the towers list's collection binding takes (by the name "YourActiveDMSComparer").
    KivoGUI::ElementComparer YourActiveDMSComparer() const;

    // ---- bound lists (empty without a games manager) ----
    std::vector<Engine::Value> YourTurnGames() const;
    std::vector<Engine::Value> TheirTurnGames() const;
    std::vector<Engine::Value> PendingCompletedGames() const;
    std::vector<Engine::Value> FinishedWageringGames() const;
    std::vector<Engine::Value> FinishedGames() const;
    // The towers the player has played that are in progress or expired, in
    // the manager's order (none without the towers manager).
    std::vector<Engine::Value> YourActiveDMS() const;
    std::vector<Engine::Value> InvitableFriends() const;

    // ---- bound flags and texts ----
    bool HasAnyTheirTurnGames() const;
    // The tournaments offer a free daily entry now.
    bool HasFreeTournamentEntry() const;
    bool HasSuggestedMatch() const;
    bool ShowPlayYourBuddiesCell() const;
    bool ShowEdit() const;
    bool ShowDelete() const { return _deleteShown; }
    void SetShowDelete(bool value);
    std::string EditGames() const;
    std::string NewGameSubtitle() const;
    // The ads manager wants a banner, and the screen is visible and still.
    bool ShowBannerAds() const;

    // ---- commands ----
    void CreateGame();
    void ShowEventLobby();
    void ShowTournamentLobby();
    void ShowDMSLobby();
    void ShowWeeklyChallengeLobby();
    void PushTreeClimbLobby();
    // Also called by the tree climb's consequence screen (Pop, Swap).
    void ShowTreeClimbLobby(TreeClimbEntryMethod method, bool shouldRefresh);
    void ShowSettings();
    void ShowHelp();
    void ToggleEdit();

    // The scene's load broadcast: the screen joins the service registry.
    void OnLoaded();

    // ---- life cycle ----
    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;
    void OnWillTransitionIn() override;

    // Recomputes the new-game subtitle from the current toggle and lists.
    void UpdateNewGameSubtitle();
    bool NewGameSubtitleToggle() const { return _newGameSubtitleToggle; }

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    // Raises the property with its current value, as the bindings take it.
    void Announce(std::string_view name);
    void ListenToManagers();
    void OnGamesChanged();
    void OnTutorialLink(const DeepLinkRequestedEvent& link);
    Engine::Routine StartOrderingWhenSettingsArrive();
    Engine::Routine FollowWageringWhenSwitchIsKnown();
    void SubscribeToWagering();
    Engine::Routine StartNewGameHintWhenReady();
    static Engine::Routine OpenHelpDeskSoon(Engine::Ref<MainMenuViewModel> self);
    void CheckLessons();
    bool IsCurrentRootView() const;

    bool _firstOpen = true;
    TowerInfoComparer _towerInfoComparer;
    bool _newGameSubtitleToggle = false;
    std::string _newGameSubtitle;
    bool _isTransitioning = false;
    double _previousSuggestNewUserTime = -3.4028235e38;
    bool _deleteShown = false;
    bool _registered = false;

    Engine::Subscription _onGames;
    Engine::Subscription _onSocial;
    Engine::Subscription _onSuggested;
    Engine::Subscription _onLessons;
    Engine::Subscription _onTournaments;
    Engine::Subscription _onTowers;
    Engine::Subscription _onRewards;
    Engine::Subscription _onWageringTiers;
    Engine::Subscription _onWageringSwitch;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
    Duvevoze::Client::Services::DomainEventSubscription _onAdsAvailability;
};

// The lobby's root view model of the newer layout: it only registers itself.
class MainLobbyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MainLobbyViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MainLobbyViewModel>& c);
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    bool _registered = false;
};

// Boxed shared summaries, one per game, for a collection binding.
std::vector<Engine::Value> BoxSummaries(const SummaryList& games);

void RegisterMainMenuTypes();

}  // namespace Zidavo::Client
