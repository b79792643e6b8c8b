/*
 * Feeds the lobby screen from the tournament, fast-play, menu-event, reward and games services,
 * which are looked up anew on each call and may be absent. Bindings read the properties named in
 * Describe; a list getter walks its manager's data, filters it, sets the section flags and raises
 * their change, so a flag is only meaningful once its list has been read. Activation subscribes to
 * the managers through Follow, re-raises the properties and restarts the countdown; later manager
 * changes raise the affected names, which makes the bindings walk again. OnLoaded registers the
 * lobby so that Open can find it, and OnTeardown undoes the registration and the subscriptions.
 */
#include "competition/tournaments/TournamentLobbyViewModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentRules.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/LobbyPanels.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/competition/CompetitionEvents.h"
#include "records/platform/RewardInboxItemType.h"
#include "services/net/UriEscaping.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::RewardInboxItemType;
using Duvevoze::Common::SitAndGoStatus;
using Duvevoze::Common::TournamentStatus;

namespace {

TournamentManager* TournamentsManager() { return FindService<TournamentManager>(); }
FastPlayManager* FastPlays() { return FindService<FastPlayManager>(); }

// A function-local static, built on first use and returned by reference, so the setter and
// SeasonLeaderboard share one opener across lobby instances.
std::function<void()>& SeasonOpener() {
    static std::function<void()> opener;
    return opener;
}

// Without a root view stack the push is silently skipped.
void PushLobby(TournamentLobbyViewModel& lobby) {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&lobby, /*isIsolated=*/false, /*allowBack=*/true);
}

}  // namespace

void TournamentLobbyViewModel::Describe(Engine::ClassBuilder<TournamentLobbyViewModel>& c) {
    using V = TournamentLobbyViewModel;
    // The strings here must match those passed to RaisePropertyChanged in the rest of the class,
    // or a change would not reach its binding. The list getters take a non-const view model
    // because reading them sets flags and raises changes. ClaimPrize is wrapped to drop its bool
    // result.
    c.Namespace("Zidavo.Client")
        .Property("Context", [](const V& vm) { return static_cast<int32_t>(vm.Context()); })
        .Property("HasActiveSeason", &V::HasActiveSeason)
        .Property("SeasonEndLabel", &V::SeasonEndLabel)
        .Property("Trophies", &V::Trophies)
        .Property("AvgScore", &V::AvgScore)
        .Property("GamesPlayed", &V::GamesPlayed)
        .Property("Marquees", [](V& vm) { return Engine::BoxEach(vm.Marquees()); })
        .Property("Tournaments", [](V& vm) { return Engine::BoxEach(vm.Tournaments()); })
        .Property("FastPlay", [](V& vm) { return Engine::BoxEach(vm.FastPlay()); })
        .Property("Rewards", [](V& vm) { return Engine::BoxEach(vm.Rewards()); })
        .Property("CompletedFastPlays", [](V& vm) { return Engine::BoxEach(vm.CompletedFastPlays()); })
        .Property("CompletedTournaments", [](V& vm) { return Engine::BoxEach(vm.CompletedTournaments()); })
        .Property("EnteredTournaments", [](V& vm) { return Engine::BoxEach(vm.EnteredTournaments()); })
        .Property("EnteredFastPlays", [](V& vm) { return Engine::BoxEach(vm.EnteredFastPlays()); })
        .Property("HasMarquees", &V::HasMarquees)
        .Property("HasTournaments", &V::HasTournaments)
        .Property("HasFastPlay", &V::HasFastPlay)
        .Property("HasRewards", &V::HasRewards)
        .Property("HasRewardsOrHistory", &V::HasRewardsOrHistory)
        .Property("HasPending", &V::HasPending)
        .Method("ClaimPrize", [](V& vm) { vm.ClaimPrize(); })
        .Method("SeasonLeaderboard", &V::SeasonLeaderboard)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

// A registered lobby is shown at once; otherwise the same function is handed to the scene loader.
// The context is captured by value because that call may come after Open has returned. With
// neither a lobby nor a loader, nothing happens.
void TournamentLobbyViewModel::Open(std::optional<ShowContext> context) {
    const auto show = [context](TournamentLobbyViewModel& lobby) {
        // Set before the push, so that the shown event raised after the transition carries the new
        // context.
        if (context) lobby.SetContext(*context);
        PushLobby(lobby);
    };
    if (auto* lobby = FindService<TournamentLobbyViewModel>()) return show(*lobby);
    if (auto* loader = FindService<SceneLoader>()) loader->LoadSceneForViewModel<TournamentLobbyViewModel>(show);
}

std::string TournamentLobbyViewModel::ContextName(ShowContext context) {
    // Indexed by the enum's value, so the order must follow ShowContext: SitNGoEndOfTurn is 4 and
    // gives "sitngoendofturn". A new enumerator needs its name at the same position.
    static constexpr const char* names[] = {"mainmenu", "eventlobby", "stats", "deeplink", "sitngoendofturn", "contextualaward"};
    // The unsigned cast turns a negative value into a huge one, so the single upper-bound test
    // covers both ends and such a value yields "unknown".
    const auto value = static_cast<std::size_t>(context);
    return value < std::size(names) ? names[value] : "unknown";
}

void TournamentLobbyViewModel::SetSeasonLeaderboardOpener(std::function<void()> opener) { SeasonOpener() = std::move(opener); }

void TournamentLobbyViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<TournamentLobbyViewModel> self(this);
    // Links are followed from creation on, not from activation, so a lobby waiting in the
    // background can answer one. The handler holds a Ref and tests it before use instead of
    // relying on a raw this.
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath, e.QueryParameters());
    });
}

void TournamentLobbyViewModel::OnLoaded() {
    // The last lobby loaded is the one the openers find.
    if (auto* held = FindService<TournamentLobbyViewModel>(); held && held != this)
        CommonServiceFactory::Unregister<TournamentLobbyViewModel>(*held);
    // The slot is empty here unless this lobby already holds it, so a second OnLoaded does not
    // register it twice.
    if (!FindService<TournamentLobbyViewModel>()) CommonServiceFactory::Register<TournamentLobbyViewModel>(*this);
    _registered = true;
}

void TournamentLobbyViewModel::OnTeardown() {
    // A lobby loaded later may have taken the slot while _registered is still true here; the
    // identity test keeps this teardown from removing the newer lobby.
    if (_registered && FindService<TournamentLobbyViewModel>() == this) CommonServiceFactory::Unregister<TournamentLobbyViewModel>(*this);
    _registered = false;
    _onLink = {};
    _managers.clear();
    ViewModel::OnTeardown();
}

// Subscribes to the four change sources the lists and season figures depend on. It is called on
// each activation, so a service that was missing earlier is picked up the next time the lobby is
// shown. The 4 must equal the number of blocks below: with a larger count a source could be left
// out, with a smaller one the list would be rebuilt on each activation.
void TournamentLobbyViewModel::Follow() {
    // The managers come up after the scene may have loaded: each is followed once it is there.
    if (_managers.size() == 4) return;
    // A partial set is dropped and rebuilt rather than extended. With two services up at the first
    // activation, the second one clears those two and follows all that are present, so no service
    // is followed twice.
    _managers.clear();
    const Engine::Ref<TournamentLobbyViewModel> self(this);
    // Copied into each handler together with the Ref, which is tested on each call because a
    // handler holds no other guarantee that the lobby is still there.
    const auto raise = [self](std::initializer_list<const char*> names) {
        if (!self) return;
        for (const char* name : names) self->RaisePropertyChanged(name);
    };
    if (auto* tournaments = TournamentsManager())
        _managers.push_back(tournaments->ListenOnPropertyChanged([raise](const std::string& name) {
            // EnteredTournaments resolves its tournaments through this manager, so it changes
            // along with the enterable list. The Has flags need no mention, since the list walks
            // raise them themselves.
            if (name == "Tournaments") raise({"Tournaments", "EnteredTournaments"});
            if (name == "Seasons") raise({"Trophies", "AvgScore", "GamesPlayed"});
        }));
    if (auto* events = FindService<IMenuEvents>())
        _managers.push_back(events->Notifier().ListenOnPropertyChanged([raise](const std::string& name) {
            if (name == "Marquees") raise({"Marquees"});
            if (name == "Rewards") raise({"Rewards"});
        }));
    if (auto* fastPlay = FastPlays())
        _managers.push_back(fastPlay->ListenOnPropertyChanged([raise](const std::string& name) {
            // All three fast-play lists are refreshed for either name; the tiers feed FastPlay and
            // the recent entries feed the other two.
            if (name == "FastPlayTiers" || name == "RecentEntries") raise({"FastPlay", "CompletedFastPlays", "EnteredFastPlays"});
        }));
    if (auto* games = FindService<GamesManager>())
        _managers.push_back(games->ListenOnPropertyChanged([raise](const std::string& name) {
            // A game that has just ended can move its tournament into the waiting list, which is
            // built from the game summaries.
            if (name == "Games") raise({"EnteredTournaments"});
        }));
}

void TournamentLobbyViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Following comes before the full raise, so a change that arrives after the bindings have
    // re-read their values is not missed.
    Follow();
    RaiseAllPropertiesChanged();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, SeasonTimer());
}

// Raises the label at once and then every second. The loop ends when the object is inactive, which
// is why OnActivated has to start the routine again.
Engine::Routine TournamentLobbyViewModel::SeasonTimer() {
    while (GetGameObject().ActiveInHierarchy()) {
        RaisePropertyChanged("SeasonEndLabel", SeasonEndLabel());
        co_await Engine::WaitSeconds(1.0);
    }
}

void TournamentLobbyViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // The transition can complete on a lobby that has been hidden or disabled meanwhile; such a
    // lobby is not announced.
    if (IsActiveAndEnabled()) AnnounceShown();
}

void TournamentLobbyViewModel::AnnounceShown() {
    if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::TournamentLobby, false);
    TournamentLobbyShownEvent shown;
    shown.Context = ContextName(_context);
    DomainEvents::Raise(shown);
}

// A branch returns when the link has been taken care of elsewhere or is not for the lobby; falling
// out of the chain reaches the push at the end. So "/tournament/open" without a tournamentid, or
// with one the manager cannot enter, shows the lobby, while an unrelated path does nothing. Paths
// are compared ignoring case, but the host and the query keys must match exactly.
void TournamentLobbyViewModel::HandleLink(const std::string& host, const std::string& path,
                                          const std::map<std::string, std::string>& query) {
    if (host != "game") return;
    const auto value = [&query](const char* key) -> std::optional<std::string> {
        const auto found = query.find(key);
        if (found == query.end()) return std::nullopt;
        // Values are unescaped here, so the id parsing and lookups below work on plain text. A
        // missing key gives nullopt, an empty value gives an empty string.
        return Duvevoze::Client::Services::UnescapeDataString(found->second);
    };
    if (DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/tournament/open")) {
        auto* manager = TournamentsManager();
        if (const auto id = value("tournamentid"); id && manager && manager->EnterTournamentDetails(*id)) return;
    } else if (DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/fastPlay/open")) {
        // The fast-play manager's own handler of this link opens the tier's
        // details: the lobby stands in only when it cannot, and never pushes
        // the details a second time. [dc:fastplay-open-link-once]
        auto* manager = FastPlays();
        const auto id = value("tierid");
        const auto tier = id ? FastPlayManager::ParseTierId(*id) : std::nullopt;
        if (manager && manager->FastPlayReady() && tier && manager->GetModelForTierId(*tier)) return;
    } else if (!DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/tournament/lobby/open")) {
        return;
    }
    PushLobby(*this);
}

// ---- the season ----

bool TournamentLobbyViewModel::HasActiveSeason() const {
    auto* manager = TournamentsManager();
    return manager && manager->ActiveSeason();
}

// Returns a non-owning pointer into the manager's season, or null without a manager, a season or a
// player record. The callers read it immediately and do not keep it.
const Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto* TournamentLobbyViewModel::SeasonPlayer() const {
    auto* manager = TournamentsManager();
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    return season ? season->Player.get() : nullptr;
}

std::string TournamentLobbyViewModel::SeasonEndLabel() const {
    auto* manager = TournamentsManager();
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    if (!season || !season->Season) return {};
    // The remaining time is measured against the approximate server time, not the device clock, so
    // a wrongly set device does not shift the countdown.
    return Filled("TournamentSeasonEndLabel", "Season Ends In: {0}",
                  {TimeSpanExtensions::FriendlyText(season->Season->EndDate - ApproximateServerTime())});
}

std::string TournamentLobbyViewModel::Trophies() const {
    const auto* player = SeasonPlayer();
    return player ? std::to_string(player->TotalRewards) : "--";
}

std::string TournamentLobbyViewModel::AvgScore() const {
    const auto* player = SeasonPlayer();
    if (!player) return "--";
    // The fraction is cut off, not rounded: 412.9 shows as "412" and -3.7 as "-3".
    const double whole = std::trunc(player->AverageScore);
    // Converting a NaN, an infinity or a value beyond the int64_t range to an integer is undefined
    // behaviour. The 9e18 limit lies just under the int64_t maximum of about 9.22e18, and anything
    // past it shows as "--".
    if (!std::isfinite(whole) || std::fabs(whole) > 9e18) return "--";
    return std::to_string(static_cast<int64_t>(whole));
}

std::string TournamentLobbyViewModel::GamesPlayed() const {
    const auto* player = SeasonPlayer();
    return player ? std::to_string(player->TotalEntries) : "--";
}

// Both ends are inclusive: a moment equal to the start or end tick counts as in season. Without an
// active season the answer is false, which leaves both completed lists empty.
bool TournamentLobbyViewModel::InSeason(const DateTime& at) const {
    auto* manager = TournamentsManager();
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    if (!season || !season->Season) return false;
    return season->Season->StartDate.Ticks() <= at.Ticks() && at.Ticks() <= season->Season->EndDate.Ticks();
}

// ---- the lists ----

std::vector<std::shared_ptr<Duvevoze::Common::MarqueeModel>> TournamentLobbyViewModel::Marquees() {
    std::vector<std::shared_ptr<Duvevoze::Common::MarqueeModel>> list;
    auto* events = FindService<IMenuEvents>();
    if (!events) return list;
    for (const auto& marquee : events->Marquees())
        if (marquee) {
            list.push_back(marquee);
            _hasMarquees = true;
        }
    // Raised from within the getter because the flag is only known after the walk; a binding that
    // read HasMarquees first would otherwise stay on the old value.
    RaisePropertyChanged("HasMarquees", _hasMarquees);
    return list;
}

std::vector<TournamentPtr> TournamentLobbyViewModel::Tournaments() {
    std::vector<TournamentPtr> list;
    auto* manager = TournamentsManager();
    const auto* active = manager ? manager->ActiveTournaments() : nullptr;
    if (!active || active->empty()) return list;
    // A copy is sorted, so the manager's own list keeps its order.
    std::vector<TournamentPtr> sorted(active->begin(), active->end());
    // Nulls must go before the sort, since the comparison dereferences both sides.
    std::erase(sorted, nullptr);
    // The stable sort keeps the manager's order among equal prices: costs of 5, 0, 5 become 0,
    // then the first 5, then the second.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TournamentPtr& a, const TournamentPtr& b) {
        return TournamentManager::GetTournamentCostQuantity(*a) < TournamentManager::GetTournamentCostQuantity(*b);
    });
    for (const auto& dto : sorted)
        if (TournamentRules::IsEnterable(*dto)) {
            list.push_back(dto);
            _hasTournaments = true;
        }
    RaisePropertyChanged("HasTournaments", _hasTournaments);
    return list;
}

std::vector<SitAndGoTierPtr> TournamentLobbyViewModel::FastPlay() {
    auto* manager = FastPlays();
    if (!manager) return {};
    // Also a copy, cleared of nulls before the comparison below dereferences the tiers.
    std::vector<SitAndGoTierPtr> list = manager->FastPlayTiers();
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(), [](const SitAndGoTierPtr& a, const SitAndGoTierPtr& b) {
        return a->NextEntryCommodityQuantity < b->NextEntryCommodityQuantity;
    });
    if (!list.empty()) _hasFastPlay = true;
    RaisePropertyChanged("HasFastPlay", _hasFastPlay);
    return list;
}

std::vector<std::shared_ptr<Duvevoze::Common::RewardInboxEntryModel>> TournamentLobbyViewModel::Rewards() {
    std::vector<std::shared_ptr<Duvevoze::Common::RewardInboxEntryModel>> list;
    auto* rewards = FindService<IEventRewards>();
    if (!rewards) return list;
    if (const auto held = rewards->UnclaimedRewards())
        for (const auto& entry : *held) {
            if (!entry) continue;
            const auto kind = entry->ItemType;
            // Rewards of other kinds are passed over and set no flag. A new competition reward
            // kind has to be added here to appear in the lobby and to enable ClaimPrize.
            if (kind != RewardInboxItemType::RegularTournament && kind != RewardInboxItemType::PremiumTournament &&
                kind != RewardInboxItemType::CustomerService && kind != RewardInboxItemType::SpecialEvent &&
                kind != RewardInboxItemType::SitAndGo)
                continue;
            list.push_back(entry);
            _hasRewardsOrHistory = true;
            _hasRewards = true;
        }
    RaisePropertyChanged("HasRewardsOrHistory", _hasRewardsOrHistory);
    RaisePropertyChanged("HasRewards", _hasRewards);
    return list;
}

std::vector<SitAndGoEntryPtr> TournamentLobbyViewModel::CompletedFastPlays() {
    std::vector<SitAndGoEntryPtr> list;
    auto* manager = FastPlays();
    if (!manager) return list;
    for (const auto& entry : manager->RecentEntries()) {
        if (!entry || entry->Status != SitAndGoStatus::Completed) continue;
        // Set before the season test, so a fast play completed in an earlier season still turns
        // the shared section on although it is not listed.
        _hasRewardsOrHistory = true;
        if (InSeason(entry->EntryDate)) list.push_back(entry);
    }
    RaisePropertyChanged("HasRewardsOrHistory", _hasRewardsOrHistory);
    return list;
}

std::vector<TournamentHistoryPtr> TournamentLobbyViewModel::CompletedTournaments() {
    std::vector<TournamentHistoryPtr> list;
    auto* manager = TournamentsManager();
    const auto* history = manager ? manager->TournamentHistory() : nullptr;
    // Only a missing manager ends the walk early; a missing history still goes on to raise the
    // flag.
    if (!manager) return list;
    if (history)
        for (const auto& record : *history) {
            const auto* meta = record ? record->TournamentMetadata.get() : nullptr;
            if (!meta || meta->Status != TournamentStatus::Ended) continue;
            _hasRewardsOrHistory = true;
            // The season is decided by the tournament's start, so one that began before the season
            // and ended within it is not listed. The flag above is already set by then.
            if (InSeason(meta->Start)) list.push_back(record);
        }
    RaisePropertyChanged("HasRewardsOrHistory", _hasRewardsOrHistory);
    return list;
}

// Starts from the player's games, not from the tournaments: a game counts when it belongs to a
// tournament and is over, while the tournament itself is still running. Games whose tournament the
// manager cannot resolve are skipped.
std::vector<TournamentPtr> TournamentLobbyViewModel::EnteredTournaments() {
    std::vector<TournamentPtr> list;
    auto* manager = TournamentsManager();
    auto* games = FindService<GamesManager>();
    if (!manager || !games) return list;
    const DateTime now = ApproximateServerTime();
    for (const auto& summary : games->GameSummaries()) {
        if (!summary || !summary->TournamentId || !summary->IsGameOver()) continue;
        const TournamentPtr dto = manager->GetDto(*summary->TournamentId);
        if (!dto || !dto->TournamentMetadata) continue;
        const auto& end = dto->TournamentMetadata->End;
        // A tournament without an end time stays in the list; one whose end equals the current
        // tick is already out.
        if (end && end->Ticks() <= now.Ticks()) continue;
        list.push_back(dto);
        _hasPending = true;
    }
    RaisePropertyChanged("HasPending", _hasPending);
    return list;
}

std::vector<SitAndGoEntryPtr> TournamentLobbyViewModel::EnteredFastPlays() {
    std::vector<SitAndGoEntryPtr> list;
    auto* manager = FastPlays();
    if (!manager) return list;
    for (const auto& entry : manager->RecentEntries())
        if (entry && entry->Status == SitAndGoStatus::WaitingForPlayers) {
            list.push_back(entry);
            _hasPending = true;
        }
    RaisePropertyChanged("HasPending", _hasPending);
    return list;
}

// ---- commands ----

bool TournamentLobbyViewModel::ClaimPrize() {
    // Relies on Rewards having been read at least once, since that walk is what sets the flag.
    if (!_hasRewards) return false;
    auto* section = GetGameObject().GetComponentInChildren<KivoGUI::ScrollToMeOnCall>();
    if (!section) return false;
    section->BeginScroll(/*forceTop=*/false);
    return true;
}

void TournamentLobbyViewModel::SeasonLeaderboard() {
    auto* manager = TournamentsManager();
    if (!manager) return;
    // Recorded before the opener runs, so the screen it opens already sees the menu as opened.
    manager->HasOpenedSeasonLeaderboardMenu = true;
    // The first pair of parentheses fetches the stored function, the second runs it; the test
    // avoids calling an empty std::function, which would throw.
    if (SeasonOpener()) SeasonOpener()();
}

void TournamentLobbyViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void RegisterTournamentLobbyTypes() { Engine::TypeRegistry::Instance().Register<TournamentLobbyViewModel>("Competition"); }

}  // namespace Zidavo::Client
