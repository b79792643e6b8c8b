/*
 * Answers the hub's property reads from the managers that own the data, and turns each manager's
 * change notice into notices for the properties derived from it. FollowManagers subscribes to
 * whatever is registered at creation and again at activation; the handlers end in Announce, which
 * evaluates each named property afresh and sends the value along. The getters give false, zero or
 * an empty list while their owner is absent. The little state kept here, such as the tab, the
 * tournament reward count and the transition flag, has to be written before it is announced.
 */
#include "events/hub/EventsRewardsViewmodel.h"

#include <algorithm>
#include <utility>

#include "competition/towers/TowersManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "events/community/CommunityEventManager.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "progress/awards/AwardsManager.h"
#include "store/catalogue/StorefrontsManager.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/VanityItemManager.h"
#include "vanity/collection/VanityCollectionLists.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::RewardInboxItemType;
using Duvevoze::Common::SitAndGoStatus;
using HubValues = EventsRewardsViewmodel::Values;

// Null entries are dropped, so the result can be shorter than its source: three items with one
// null give two values. The order is kept.
template <class T>
HubValues HubBoxed(const std::vector<std::shared_ptr<T>>& items) {
    HubValues values;
    values.reserve(items.size());
    for (const auto& item : items)
        if (item) values.push_back(Engine::Value::BoxShared(item));
    return values;
}

// Looked up at every use and not stored, so callers test the pointer each time; it is null while
// no competitions service is registered.
IHubCompetitions* HubCompetitions() { return FindService<IHubCompetitions>(); }

// The inbox kinds the tournament lobby shows.
bool IsHubTournamentReward(RewardInboxItemType type) {
    // The list is closed: a reward kind added to the enum stays out of the tournament count until
    // it is named here.
    switch (type) {
    case RewardInboxItemType::CustomerService:
    case RewardInboxItemType::PremiumTournament:
    case RewardInboxItemType::RegularTournament:
    case RewardInboxItemType::SitAndGo:
    case RewardInboxItemType::SpecialEvent: return true;
    default: return false;
    }
}

// Keeps the order of the recent entries and skips null ones. The same list serves two properties,
// split by status: waiting for players and completed.
std::vector<IHubCompetitions::EntryPtr> HubEntriesOf(SitAndGoStatus status) {
    std::vector<IHubCompetitions::EntryPtr> entries;
    if (auto* competitions = HubCompetitions())
        for (const auto& entry : competitions->RecentEntries())
            if (entry && entry->Status == status) entries.push_back(entry);
    return entries;
}

// Takes the manager once it is registered (again after it went) and hands its notices on.
template <class Manager, class Handler>
void HubFollow(Engine::Ref<Manager>& ref, Engine::Subscription& subscription, const Engine::Ref<EventsRewardsViewmodel>& self,
               Handler handler) {
    // A manager already held is left alone, which makes repeated calls harmless: a second pass
    // adds no second subscription.
    if (ref) return;
    auto* manager = FindService<Manager>();
    if (!manager) return;
    ref = Engine::Ref<Manager>(manager);
    // The callback holds a reference that it tests before use, because a notice may arrive when
    // the view model is gone.
    subscription = manager->ListenOnPropertyChanged([self, handler](const std::string& name) {
        if (self) handler(*self.Get(), name);
    });
}

}  // namespace

// These strings are what Announce looks up, so a property that is to be announced with its value
// must be listed under exactly the same name. HasDice and FeaturedDice go through lambdas on a
// mutable object because reading them also stores the featured die.
void EventsRewardsViewmodel::Describe(Engine::ClassBuilder<EventsRewardsViewmodel>& c) {
    using V = EventsRewardsViewmodel;
    c.Namespace("Zidavo.Client")
        .Property("MenuState", &V::MenuState, &V::SetMenuState)
        .Property("IsEventsTab", &V::IsEventsTab)
        .Property("HasMarquees", &V::HasMarquees)
        .Property("Marquees", &V::Marquees)
        .Property("HasEvents", &V::HasEvents)
        .Property("ActiveEvents", &V::ActiveEvents)
        .Property("CommunityEvent", &V::CommunityEvent)
        .Property("HasDice", [](V& v) { return v.HasDice(); })
        .Property("FeaturedDice", [](V& v) { return v.FeaturedDice(); })
        .Property("HasAchievement", &V::HasAchievement)
        .Property("DailyAchievement", &V::DailyAchievement)
        .Property("HasDMS", &V::HasDMS)
        .Property("ActiveDMS", &V::ActiveDMS)
        .Property("HasTournaments", &V::HasTournaments)
        .Property("Tournaments", &V::Tournaments)
        .Property("FastPlay", &V::FastPlay)
        .Property("HasActiveTournament", &V::HasActiveTournament)
        .Property("EnteredTournaments", &V::EnteredTournaments)
        .Property("EnteredFastPlays", &V::EnteredFastPlays)
        .Property("CompletedTournaments", &V::CompletedTournaments)
        .Property("HasTournamentHistory", &V::HasTournamentHistory)
        .Property("HasRewards", &V::HasRewards)
        .Property("NoRewards", &V::NoRewards)
        .Property("Rewards", &V::Rewards)
        .Property("UnclaimedRewardsCount", &V::UnclaimedRewardsCount)
        .Property("HasUnclaimedTournamentLobbyRewards", &V::HasUnclaimedTournamentLobbyRewards)
        .Property("UnclaimedTournamentRewardsCount", &V::UnclaimedTournamentRewardsCount)
        .Property("HasActiveSeason", &V::HasActiveSeason)
        .Property("ShowBannerAds", &V::ShowBannerAds)
        .Method("OpenEventsMenu", &V::OpenEventsMenu)
        .Method("OpenRewardsMenu", &V::OpenRewardsMenu)
        .Method("ShowTournamentLobby", &V::ShowTournamentLobby)
        .Method("ShowDmsLobby", &V::ShowDmsLobby)
        .Method("OnLoaded", &V::OnLoaded);
}

EventsRewardsViewmodel* EventsRewardsViewmodel::Find() {
    // The stored views are asked first and the service registry second; OnLoaded fills both. Null
    // when neither knows the screen.
    auto* views = FindService<KivoGUI::Views>();
    if (auto* stored = views ? views->Get<EventsRewardsViewmodel>() : nullptr) return stored;
    return FindService<EventsRewardsViewmodel>();
}

// ---- life ----

void EventsRewardsViewmodel::OnCreated() {
    ViewModel::OnCreated();
    _menuState = EventViewState::Events;
    FollowManagers();
    const Engine::Ref<EventsRewardsViewmodel> self(this);
    // The event's content is ignored: it only prompts a new evaluation of ShowBannerAds, which
    // also depends on the transition and on visibility.
    _onAds = DomainEvents::Subscribe<AdsAvailabilityChangedEvent>([self](const AdsAvailabilityChangedEvent&) {
        if (self) self->Announce({"ShowBannerAds"});
    });
}

void EventsRewardsViewmodel::OnActivated() {
    ViewModel::OnActivated();
    // A manager that registered after the screen woke is followed from its
    // first showing. [dc:hub-late-managers]
    FollowManagers();
    // The count is a stored number, not read on demand, so it is brought up to date at each
    // activation in case the inbox changed while no event manager was followed.
    CalcTournamentRewards();
}

void EventsRewardsViewmodel::OnTeardown() {
    // Only a screen whose OnLoaded ran has registered itself; one torn down earlier has nothing to
    // withdraw.
    if (_registered) CommonServiceFactory::Unregister<EventsRewardsViewmodel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void EventsRewardsViewmodel::OnLoaded() {
    // OnLoaded may run more than once: the flag keeps the registration single and the test of
    // _onLink keeps the link subscription single, while the entry in the views is simply set
    // again.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<EventsRewardsViewmodel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<EventsRewardsViewmodel>(this);
    if (_onLink) return;
    const Engine::Ref<EventsRewardsViewmodel> self(this);
    // The host must match exactly, while the path is compared without regard to case, so
    // "/EventLobby/Open" on the host "game" opens the screen too.
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (self && link.Host == "game" && DeepLinkRequestedEvent::EqualsIgnoringCase(link.AbsolutePath, "/eventLobby/open"))
            self->Push();
    });
}

void EventsRewardsViewmodel::Push() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, /*isIsolated=*/false, /*allowBack=*/true);
}

// Each handler filters on the manager's own property name and lists the properties here that are
// computed from it. A new property read from one of these managers needs its name added to the
// matching list, or its bindings keep the old value.
void EventsRewardsViewmodel::FollowManagers() {
    const Engine::Ref<EventsRewardsViewmodel> self(this);
    const auto follow = [&self](auto& ref, Engine::Subscription& subscription, auto handler) { HubFollow(ref, subscription, self, handler); };
    follow(_events, _onEvents, [](EventsRewardsViewmodel& v, const std::string& name) { v.OnEventManager(name); });
    follow(_community, _onCommunity, [](EventsRewardsViewmodel& v, const std::string& name) {
        if (name == "CommunityEvents") v.Announce({"CommunityEvent"});
    });
    follow(_vanity, _onVanity, [](EventsRewardsViewmodel& v, const std::string& name) {
        if (name == "FeaturedDice") v.Announce({"HasDice", "FeaturedDice"});
    });
    follow(_awards, _onAwards, [](EventsRewardsViewmodel& v, const std::string& name) {
        if (name == "Awards") v.Announce({"HasAchievement", "DailyAchievement"});
    });
    follow(_towers, _onTowers, [](EventsRewardsViewmodel& v, const std::string& name) {
        if (name == "Towers") v.Announce({"HasDMS", "ActiveDMS"});
    });
    follow(_games, _onGames, [](EventsRewardsViewmodel& v, const std::string& name) {
        if (name == "Games") v.Announce({"HasActiveTournament", "NoRewards", "EnteredTournaments"});
    });
    // The competitions are not held by reference as the managers above are, so a flag records the
    // subscription. While none is registered the flag stays false and the next call tries again.
    if (_followsCompetitions) return;
    auto* competitions = HubCompetitions();
    if (!competitions) return;
    _followsCompetitions = true;
    // EnteredTournaments is announced with "Tournaments" because it looks its records up through
    // the competitions, although the games it starts from belong to the games manager.
    _onCompetitions = competitions->ListenOnChanges([self](const std::string& name) {
        if (!self) return;
        if (name == "Tournaments") self->Announce({"HasTournaments", "Tournaments", "EnteredTournaments"});
        else if (name == "FastPlayTiers" || name == "RecentEntries") self->OnFastPlay();
        else if (name == "SeasonsUpdated") self->Announce({"HasActiveSeason"});
    });
}

void EventsRewardsViewmodel::Announce(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // The getter runs here, at the moment of the notice, so any field it reads must already
        // hold its new value. A name absent from Describe is still raised, with an empty value.
        const Engine::PropertyInfo* info = GetType().FindProperty(name);
        RaisePropertyChanged(std::string_view(name), info ? info->Get(*this) : Engine::Value());
    }
}

void EventsRewardsViewmodel::OnEventManager(const std::string& name) {
    if (name == "Events") Announce({"HasEvents", "ActiveEvents"});
    else if (name == "Marquees") Announce({"HasMarquees", "Marquees"});
    else if (name == "Rewards") {
        // The tournament count is the one reward figure stored here, so it is recomputed and
        // announced by this call; the four properties below are read straight from the event
        // manager.
        CalcTournamentRewards();
        Announce({"Rewards", "HasRewards", "NoRewards", "UnclaimedRewardsCount"});
    }
}

void EventsRewardsViewmodel::OnFastPlay() {
    // HasTournaments belongs in this list because fast-play tiers alone make it true, even with no
    // active tournament.
    Announce({"HasTournamentHistory", "HasActiveTournament", "NoRewards", "HasTournaments", "FastPlay",
              "CompletedTournaments", "EnteredFastPlays"});
}

void EventsRewardsViewmodel::CalcTournamentRewards() {
    // Counted into a local and stored once. An inbox with a SitAndGo entry, a SpecialEvent entry,
    // a null and one of an unlisted kind gives 2; without an event manager the count is 0.
    int count = 0;
    if (_events)
        for (const auto& entry : _events->UnclaimedRewardList())
            if (entry && IsHubTournamentReward(entry->ItemType)) ++count;
    _tournamentRewardCount = count;
    Announce({"HasUnclaimedTournamentLobbyRewards", "UnclaimedTournamentRewardsCount"});
}

// ---- tabs ----

void EventsRewardsViewmodel::SetMenuState(int state) {
    // Out-of-range input is pulled to the nearest tab, so the cast always yields a named state: -3
    // becomes 0 (events) and 5 becomes 1 (rewards). Both notices go out even when the tab stays
    // the same.
    _menuState = static_cast<EventViewState>(std::clamp(state, 0, 1));
    Announce({"MenuState", "IsEventsTab"});
}

void EventsRewardsViewmodel::OpenEventsMenu() { SetMenuState(static_cast<int>(EventViewState::Events)); }

void EventsRewardsViewmodel::OpenRewardsMenu() {
    // The tab switch does not depend on the refresh: a changed inbox reaches the bindings through
    // the manager's "Rewards" notice, and without a manager the tab still opens.
    if (_events) _events->UpdateRewards();
    SetMenuState(static_cast<int>(EventViewState::Rewards));
}

// ---- the events tab ----

bool EventsRewardsViewmodel::HasMarquees() const { return _events && _events->HasMarquees(); }
HubValues EventsRewardsViewmodel::Marquees() const { return _events ? HubBoxed(_events->Marquees()) : HubValues{}; }

bool EventsRewardsViewmodel::HasEvents() const {
    // Either source is enough, so this can be true while ActiveEvents is empty, for instance with
    // community events only.
    return (_community && _community->HasCommunityEvents()) || (_events && _events->HasEvents());
}

HubValues EventsRewardsViewmodel::ActiveEvents() const {
    std::vector<EventPtr> shown;
    if (_events)
        for (const auto& event : _events->Events())
            if (event && !event->HideFromEventLobby) shown.push_back(event);
    return HubBoxed(shown);
}

HubValues EventsRewardsViewmodel::CommunityEvent() const { return _community ? HubBoxed(_community->CommunityEvents()) : HubValues{}; }

bool EventsRewardsViewmodel::HasDice() {
    // Without a storefronts manager the listings stay empty and the selection runs on an empty
    // list.
    VanityCollectionLists::Listings listings;
    if (auto* storefronts = FindService<StorefrontsManager>())
        for (const auto& sku : storefronts->GetSkusForStorefront("VanityDiceStore")) listings.push_back(sku);
    // The predicate tells whether a key is in the content manifest; while no content manager is
    // registered it answers false for every key.
    const auto featured = VanityCollectionLists::FeaturedDice(listings, [](const std::string& key) {
        auto* content = FindService<DownloadableContentManager>();
        return content && content->HasContentManifestItem(key);
    });
    // Cleared when nothing is featured, so FeaturedDie does not go on returning the die of an
    // earlier evaluation.
    _featuredDie = featured.empty() ? nullptr : featured.front();
    return !featured.empty();
}

HubValues EventsRewardsViewmodel::FeaturedDice() {
    // HasDice is evaluated first and sets _featuredDie, which the first branch then boxes; reading
    // the field without that call could give an outdated die.
    return {HasDice() ? Engine::Value::BoxShared(_featuredDie) : Engine::Value()};
}

bool EventsRewardsViewmodel::HasAchievement() const { return _awards && !_awards->DailyAwards().empty(); }
HubValues EventsRewardsViewmodel::DailyAchievement() const { return _awards ? HubBoxed(_awards->DailyAwards()) : HubValues{}; }

bool EventsRewardsViewmodel::HasDMS() const { return _towers && !_towers->Towers().empty(); }
HubValues EventsRewardsViewmodel::ActiveDMS() const { return _towers ? HubBoxed(_towers->Towers()) : HubValues{}; }

bool EventsRewardsViewmodel::HasTournaments() const {
    const auto* competitions = HubCompetitions();
    return competitions && (!competitions->ActiveTournaments().empty() || !competitions->FastPlayTiers().empty());
}

HubValues EventsRewardsViewmodel::Tournaments() const {
    std::vector<IHubCompetitions::TournamentDtoPtr> enterable;
    if (const auto* competitions = HubCompetitions()) {
        // The server time is read once, so every tournament in one list is judged against the same
        // moment.
        const auto now = ApproximateServerTime();
        for (const auto& dto : competitions->ActiveTournaments())
            if (dto && dto->TournamentMetadata && dto->TournamentMetadata->IsEnterable(now)) enterable.push_back(dto);
    }
    return HubBoxed(enterable);
}

HubValues EventsRewardsViewmodel::FastPlay() const {
    const auto* competitions = HubCompetitions();
    return competitions ? HubBoxed(competitions->FastPlayTiers()) : HubValues{};
}

std::vector<EventsRewardsViewmodel::GameSummaryPtr> EventsRewardsViewmodel::FinishedTournamentGames() const {
    std::vector<GameSummaryPtr> finished;
    if (!_games) return finished;
    // Only summaries with a tournament id pass, and EnteredTournaments relies on that when it
    // dereferences the id.
    for (const auto& summary : _games->GameSummaries())
        if (summary && summary->TournamentId && summary->IsGameOver()) finished.push_back(summary);
    return finished;
}

bool EventsRewardsViewmodel::HasActiveTournament() const {
    if (_games)
        for (const auto& summary : _games->GameSummaries())
            if (summary && summary->TournamentId && summary->IsGameOver()) return true;
    // With no matching game, one fast-play entry still waiting for players is enough.
    return !HubEntriesOf(SitAndGoStatus::WaitingForPlayers).empty();
}

HubValues EventsRewardsViewmodel::EnteredTournaments() const {
    HubValues entered;
    const auto* competitions = HubCompetitions();
    if (!competitions) return entered;
    const auto now = ApproximateServerTime();
    for (const auto& summary : FinishedTournamentGames()) {
        const auto dto = competitions->GetDto(*summary->TournamentId);
        // A tournament without an end time is left out, and one ending exactly now counts as over.
        // A finished game whose tournament ends in an hour is listed; one whose tournament ended a
        // minute ago is not.
        if (dto && dto->TournamentMetadata && dto->TournamentMetadata->End && *dto->TournamentMetadata->End > now)
            entered.push_back(Engine::Value::BoxShared(dto));
    }
    return entered;
}

HubValues EventsRewardsViewmodel::EnteredFastPlays() const { return HubBoxed(HubEntriesOf(SitAndGoStatus::WaitingForPlayers)); }
HubValues EventsRewardsViewmodel::CompletedTournaments() const { return HubBoxed(HubEntriesOf(SitAndGoStatus::Completed)); }

bool EventsRewardsViewmodel::HasTournamentHistory() const {
    const auto* competitions = HubCompetitions();
    return competitions && !competitions->RecentEntries().empty();
}

bool EventsRewardsViewmodel::HasActiveSeason() const {
    const auto* competitions = HubCompetitions();
    return competitions && competitions->HasActiveSeason();
}

// ---- the rewards tab ----

bool EventsRewardsViewmodel::HasRewards() const { return _events && _events->HasUnclaimedRewards(); }
HubValues EventsRewardsViewmodel::Rewards() const { return _events ? HubBoxed(_events->UnclaimedRewardList()) : HubValues{}; }
int EventsRewardsViewmodel::UnclaimedRewardsCount() const { return _events ? _events->UnclaimedTournamentLobbyRewardCount() : 0; }

bool EventsRewardsViewmodel::ShowBannerAds() const {
    // The platform or its ads manager may be absent, and then no banner shows. Otherwise all
    // conditions must hold together: ads are wanted, no transition is running and the screen is
    // visible.
    const auto* platform = Talvion::TalvionPlatform::Existing();
    const auto* ads = platform ? platform->AdsManager() : nullptr;
    return ads && ads->ShouldShowBannerAds() && !_transitioning && IsVisible();
}

// ---- transitions ----

void EventsRewardsViewmodel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    // Set before the notice, so that ShowBannerAds evaluates to false and the banner stays away
    // while the screen moves in.
    _transitioning = true;
    Announce({"ShowBannerAds"});
    // The featured die is read from the catalogue and the content manifest,
    // whose arrival nothing this screen follows announces: each showing
    // reads it again. [dc:hub-featured-die-on-show]
    Announce({"HasDice", "FeaturedDice"});
}

void EventsRewardsViewmodel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    // The flag also goes up on the way out and stays up until HandleSegueComplete lowers it.
    _transitioning = true;
    Announce({"ShowBannerAds"});
}

void EventsRewardsViewmodel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    _transitioning = false;
    Announce({"ShowBannerAds"});
    // The lesson check is made only for a screen that is active and enabled when the segue ends.
    if (IsActiveAndEnabled())
        if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::EventsHub, false);
    // Every completed segue ends on the events tab, so a rewards tab chosen before that moment is
    // replaced: state 1 becomes 0.
    SetMenuState(static_cast<int>(EventViewState::Events));
}

// ---- commands ----

void EventsRewardsViewmodel::ShowTournamentLobby() {
    // The trigger is raised in any case; the shown event and the opening follow only if the
    // competitions have a tournament lobby.
    RaiseTrigger("ShowTournamentLobby");
    auto* competitions = HubCompetitions();
    if (!competitions || !competitions->TournamentLobby()) return;
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::Tournaments;
    DomainEvents::Raise(shown);
    competitions->OpenTournamentLobby();
}

void EventsRewardsViewmodel::ShowDmsLobby() {
    RaiseTrigger("ShowDmsLobby");
    // At most one routine waits for the lobby: a second call during the wait stops the first, so
    // the lobby is pushed once and not twice.
    if (_dmsLobby.IsRunning()) StopRoutine(_dmsLobby);
    _dmsLobby = StartRoutine(PushDmsLobbyWhenRegistered());
}

Engine::Routine EventsRewardsViewmodel::PushDmsLobbyWhenRegistered() {
    // There is no time limit: until a lobby is registered the routine stays suspended and neither
    // the event nor the push happens.
    auto registered = Engine::WaitUntil([] {
        const auto* competitions = HubCompetitions();
        return competitions && competitions->DmsLobby();
    });
    co_await registered;
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::Dms;
    DomainEvents::Raise(shown);
    // Fetched again because the wait kept no pointer and the handlers of the event just raised
    // have run in between; a lobby or stack that is absent now means no push.
    auto* lobby = HubCompetitions() ? HubCompetitions()->DmsLobby() : nullptr;
    if (auto* stack = FindService<KivoGUI::RootViewStack>(); stack && lobby) stack->Push(lobby, false, true);
}

void RegisterEventsRewardsTypes() { Engine::TypeRegistry::Instance().Register<EventsRewardsViewmodel>("Events"); }

}  // namespace Zidavo::Client
