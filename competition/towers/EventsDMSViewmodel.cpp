/*
 * Feeds a lobby screen from two managers, found in the registry at each use, and from one server
 * request. The tower list and the countdown text are worked out afresh on each read, so a change
 * reaches the view by raising the property name again; the defeated masters are the one list kept
 * here, filled by the history reply. The first activation subscribes and loads, every activation
 * restarts the one-second countdown loop, and deactivation stops that loop while the subscriptions
 * stay until teardown. Callbacks hold an engine reference to the screen and test it before use.
 */
#include "competition/towers/EventsDMSViewmodel.h"

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Competition::Filled;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::DefeatedMastersResponse;
using Duvevoze::Zidavo::Common::DmsSeasonDto;
using Modules::Networking::DiceNetworkRequestFactory;

// The names given here are the ones passed to RaisePropertyChanged below, so a rename has to be
// made in both places.
void EventsDMSViewmodel::Describe(Engine::ClassBuilder<EventsDMSViewmodel>& c) {
    using V = EventsDMSViewmodel;
    c.Namespace("Zidavo.Client")
        .Property("ActiveDMS", [](const V& vm) { return Engine::BoxEach(vm.ActiveDMS()); })
        .Property("DefeatedMasters", [](const V& vm) { return Engine::BoxEach(vm.DefeatedMasters()); })
        .Property("HasRewards", &V::HasRewards)
        .Property("ChallengeEndTimer", [](const V& vm) { return Competition::TextValue(vm.ChallengeEndTimer()); })
        .Method("ReloadRewardHistory", &V::ReloadRewardHistory)
        .Method("OnLoaded", &V::OnLoaded);
}

void EventsDMSViewmodel::OnLoaded() {
    // The first instance to load takes the registry slot; _registered remembers that this one owns
    // it, so that teardown of a second instance leaves the first one's entry alone.
    if (!_registered && !FindService<EventsDMSViewmodel>()) {
        CommonServiceFactory::Register<EventsDMSViewmodel>(*this);
        _registered = true;
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TowersManager::LobbyView, this);
}

void EventsDMSViewmodel::OnTeardown() {
    if (_registered && FindService<EventsDMSViewmodel>() == this) CommonServiceFactory::Unregister<EventsDMSViewmodel>(*this);
    _registered = false;
    _onSeasons = {};
    _onTowers = {};
    _onLoggedIn = {};
    ViewModel::OnTeardown();
}

// ---- the lists ----

std::vector<EventsDMSViewmodel::TowerPtr> EventsDMSViewmodel::ActiveDMS() const {
    // Absent and inactive towers are skipped, and without a manager the list is empty.
    std::vector<TowerPtr> active;
    if (const auto* towers = FindService<TowersManager>())
        for (const auto& tower : towers->Towers())
            if (tower && DiceMasters::TowerInfoModelExtensions::IsActive(*tower)) active.push_back(tower);
    return active;
}

std::vector<EventsDMSViewmodel::MasterPtr> EventsDMSViewmodel::DefeatedMasters() const {
    std::vector<MasterPtr> masters;
    // The list is null until a history reply has filled it, which reads as no masters.
    if (_masters)
        for (const auto& master : *_masters)
            if (master) masters.push_back(master);
    return masters;
}

// ---- the season countdown ----

std::optional<std::string> EventsDMSViewmodel::SeasonCountdown(const DmsSeasonDto* season, const DateTime& now) {
    if (!season || !season->Season) return std::nullopt;
    const auto& info = *season->Season;
    // The season counts from its start up to but not including its end, so the time left below is
    // always above zero.
    if (now < info.StartDate || !(info.EndDate > now)) return std::nullopt;
    const TimeSpan left = info.EndDate - now;
    // The largest unit that is not zero picks the text. With 1 day, 2 hours, 5 minutes and 40
    // seconds left it shows "1d 2h 5m" and drops the seconds; with 90 seconds left it shows "1m
    // 30s", and in the last second "0s".
    if (left.Days() >= 1)
        return Filled("SeasonEndsInDays2", "Season Ends in: {0}d {1}h {2}m",
                      {std::to_string(left.Days()), std::to_string(left.Hours()), std::to_string(left.Minutes())});
    if (left.Hours() >= 1)
        return Filled("SeasonEndsInHours2", "Season Ends in: {0}h {1}m {2}s",
                      {std::to_string(left.Hours()), std::to_string(left.Minutes()), std::to_string(left.Seconds())});
    if (left.Minutes() >= 1)
        return Filled("SeasonEndsInMinutes2", "Season Ends in: {0}m {1}s",
                      {std::to_string(left.Minutes()), std::to_string(left.Seconds())});
    return Filled("SeasonEndsInSeconds2", "Season Ends in: {0}s", {std::to_string(left.Seconds())});
}

std::optional<std::string> EventsDMSViewmodel::ChallengeEndTimer() const {
    const auto* seasons = FindService<DMSSeasonManager>();
    const auto season = seasons ? seasons->ActiveSeason() : nullptr;
    return SeasonCountdown(season.get(), ApproximateServerTime());
}

// ---- start, shown, hidden ----

void EventsDMSViewmodel::Follow() {
    const Engine::Ref<EventsDMSViewmodel> self(this);
    // Each subscription is made once, when its manager is first found, so calling this again fills
    // in what is still lacking without doubling a listener.
    if (!_onSeasons)
        if (auto* seasons = FindService<DMSSeasonManager>())
            _onSeasons = seasons->ListenOnPropertyChanged([self](const std::string& name) {
                if (!self || name != DMSSeasonManager::SeasonProperty) return;
                // A new season changes both the countdown and whose history is shown.
                self->RaisePropertyChanged("ChallengeEndTimer", Competition::TextValue(self->ChallengeEndTimer()));
                self->ReloadRewardHistory();
            });
    if (!_onTowers)
        if (auto* towers = FindService<TowersManager>())
            _onTowers = towers->ListenOnPropertyChanged([self](const std::string& name) {
                if (self && name == "Towers")
                    self->RaisePropertyChanged("ActiveDMS", Engine::Value::From(Engine::BoxEach(self->ActiveDMS())));
            });
}

void EventsDMSViewmodel::Start() {
    _started = true;
    // Listening comes before the update, so that a season notice raised during that call is heard.
    Follow();
    if (auto* seasons = FindService<DMSSeasonManager>()) seasons->UpdateSeasons(true);
    ReloadRewardHistory();
    const Engine::Ref<EventsDMSViewmodel> self(this);
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->ReloadRewardHistory();
    });
}

void EventsDMSViewmodel::OnActivated() {
    ViewModel::OnActivated();
    if (!_started) Start();
    // The managers may come up after the scene has loaded.
    Follow();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _refreshTimerRoutine, RefreshTimer());
}

void EventsDMSViewmodel::OnDeactivated() {
    // The countdown loop has no end of its own; this is what stops it.
    if (_refreshTimerRoutine.IsRunning()) StopRoutine(_refreshTimerRoutine);
    _refreshTimerRoutine = Engine::RoutineHandle();
    ViewModel::OnDeactivated();
}

Engine::Routine EventsDMSViewmodel::RefreshTimer() {
    while (true) {
        // Announcing before the wait gives the view its text at once instead of a second after it
        // is shown.
        RaisePropertyChanged("ChallengeEndTimer", Competition::TextValue(ChallengeEndTimer()));
        co_await Engine::WaitSeconds(TimerRefreshSeconds);
    }
}

void EventsDMSViewmodel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // The screen may have been hidden again by the time the transition ends.
    if (!IsActiveAndEnabled()) return;
    RaisePropertyChanged("ActiveDMS", Engine::Value::From(Engine::BoxEach(ActiveDMS())));
    if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::DMSLobby, false);
}

// ---- the history ----

void EventsDMSViewmodel::ReloadRewardHistory() {
    const auto* seasons = FindService<DMSSeasonManager>();
    const auto season = seasons ? seasons->ActiveSeason() : nullptr;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Without a running season, its key or the request factory nothing is sent and the list stays
    // as it was; a later season notice or login tries again.
    if (!season || !season->Season || !season->Season->SeasonKey || !factory) return;
    const Engine::Ref<EventsDMSViewmodel> self(this);
    TowersManager::QueueRequest(factory->GetDMSHistory(
        season->Season->SeasonKey, HistoryPageSize, std::nullopt, [self](const auto& error, const auto& reply) {
            // A failed page keeps the list shown.
            if (!self || error || !reply || reply->Error || !reply->Data) return;
            // The page replaces the list instead of adding to it, so an empty page clears the
            // masters and turns HasRewards false.
            self->_masters = reply->Data->DefeatedMasters;
            self->RaisePropertyChanged("DefeatedMasters", Engine::Value::From(Engine::BoxEach(self->DefeatedMasters())));
            self->RaisePropertyChanged("HasRewards", self->HasRewards());
        }));
}

void RegisterEventsDMSTypes() { Engine::TypeRegistry::Instance().Register<EventsDMSViewmodel>(); }

}  // namespace Zidavo::Client
