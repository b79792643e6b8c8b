#pragma once
// EventsRewardsViewmodel: the screen that gathers the player's time-limited
// activities. Two tabs: the events tab (marquee banners, lobby events,
// community events, the featured die, the daily award, the towers, the
// enterable tournaments and fast-play tiers, the tournaments in progress and
// the recent fast-play history) and the rewards tab (the reward inbox, one
// cell per entry, each claimed through the event manager). It holds no list
// of its own: each is read from its owner when asked for, and re-announced
// when the owner announces a change.
//
//   screen.SetMenuState(1);                 // the rewards tab
//   for (const auto& entry : screen.Rewards()) ...;
//
// It registers itself (the service registry and `Views`) when its scene has
// loaded ("OnLoaded"), and opens on the link "game://game/eventLobby/open".
// The competition modes are read through IHubCompetitions. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "events/hub/HubCompetitions.h"
#include "events/lobby/EventManager.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/game/GameReplies.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class CommunityEventManager;
class VanityItemManager;
class AwardsManager;
class TowersManager;
class GamesManager;

class EventsRewardsViewmodel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EventsRewardsViewmodel, KivoGUI::ViewModel)
public:
    enum class EventViewState : int { Events = 0, Rewards = 1 };
    using Values = std::vector<Engine::Value>;
    using GameSummaryPtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>;

    static void Describe(Engine::ClassBuilder<EventsRewardsViewmodel>& c);
    // The screen as it stored itself, none before its scene loaded.
    static EventsRewardsViewmodel* Find();

    // ---- tabs ----
    int MenuState() const { return static_cast<int>(_menuState); }
    // Clamped to 0..1.
    void SetMenuState(int state);
    bool IsEventsTab() const { return _menuState == EventViewState::Events; }
    void OpenEventsMenu();
    // Refreshes the inbox, then shows the rewards tab.
    void OpenRewardsMenu();

    // ---- the events tab ----
    bool HasMarquees() const;
    Values Marquees() const;
    bool HasEvents() const;
    // The lobby's events without those hidden from the lobby, in the manager's order.
    Values ActiveEvents() const;
    Values CommunityEvent() const;
    // Evaluates the featured die afresh (and remembers the first).
    bool HasDice();
    // Exactly one item: the featured die, or an empty item.
    Values FeaturedDice();
    const std::shared_ptr<VanityItem>& FeaturedDie() const { return _featuredDie; }
    bool HasAchievement() const;
    Values DailyAchievement() const;
    bool HasDMS() const;
    Values ActiveDMS() const;
    bool HasTournaments() const;
    Values Tournaments() const;
    Values FastPlay() const;
    bool HasActiveTournament() const;
    Values EnteredTournaments() const;
    Values EnteredFastPlays() const;
    Values CompletedTournaments() const;
    bool HasTournamentHistory() const;
    bool HasActiveSeason() const;

    // ---- the rewards tab ----
    bool HasRewards() const;
    bool NoRewards() const { return !HasRewards(); }
    Values Rewards() const;
    int UnclaimedRewardsCount() const;
    bool HasUnclaimedTournamentLobbyRewards() const { return _tournamentRewardCount > 0; }
    int UnclaimedTournamentRewardsCount() const { return _tournamentRewardCount; }

    bool ShowBannerAds() const;

    // ---- commands ----
    void ShowTournamentLobby();
    void ShowDmsLobby();
    // The scene's load message: the screen joins the registries and follows the link.
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;
    void HandleSegueComplete() override;

private:
    // Takes each manager not taken yet and listens to it.
    void FollowManagers();
    void Announce(std::initializer_list<const char*> names);
    void CalcTournamentRewards();
    void OnEventManager(const std::string& name);
    void OnFastPlay();
    std::vector<GameSummaryPtr> FinishedTournamentGames() const;
    Engine::Routine PushDmsLobbyWhenRegistered();
    void Push();

    EventViewState _menuState = EventViewState::Events;
    int _tournamentRewardCount = 0;
    bool _transitioning = false;
    bool _registered = false;
    std::shared_ptr<VanityItem> _featuredDie;

    Engine::Ref<EventManager> _events;
    Engine::Ref<CommunityEventManager> _community;
    Engine::Ref<VanityItemManager> _vanity;
    Engine::Ref<AwardsManager> _awards;
    Engine::Ref<TowersManager> _towers;
    Engine::Ref<GamesManager> _games;
    bool _followsCompetitions = false;
    Engine::Subscription _onEvents, _onCommunity, _onVanity, _onAwards, _onTowers, _onGames, _onCompetitions;
    Duvevoze::Client::Services::DomainEventSubscription _onAds;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
    Engine::RoutineHandle _dmsLobby;
};

void RegisterEventsRewardsTypes();

}  // namespace Zidavo::Client
