/*
 * Drives the screen of one tower: it holds the tower in _tower, derives the bound properties and
 * texts from it, and takes the player from the challenge button to an opened game. Changes enter
 * through SetTower, which informs the help screen, raises an event and calls Refresh to update
 * bindings, skin and focus. A press runs IssueChallenge, then IssueDMSChallenge, which either
 * offers to pay ahead or goes on to OpenDMSGame; a paid entry joins the same road there.
 * _isLoading closes that road while a request or download runs. The standard screen registers
 * itself as a service and follows events, while the board's copy takes its tower from its parent.
 */
#include "competition/towers/DMSTowerViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/DMSTowerBanner.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/TowerExpiredEvent.h"
#include "competition/towers/TowersManager.h"
#include "competition/towers/skins/TowerSkins.h"
#include "core/events/DomainEntityEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/BoxedLists.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/store/GamesManager.h"
#include "analytics/DiceAnalytics.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkRequest.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using DiceMasters::TowerInfoModelExtensions;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::TimeSpan;
using namespace Duvevoze::Zidavo::Common;
using Modules::Networking::DiceNetworkRequestFactory;
using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;

namespace {

constexpr const char* TowerLogName = "DMSTowerViewModel";

// The slot is a function-local static, built on first use, so SetRequestQueue can be called at any
// moment of start-up without depending on the order of static initialisation across files.
DMSTowerViewModel::RequestQueue& TowerQueue() {
    static DMSTowerViewModel::RequestQueue queue;
    return queue;
}

DMSTowerViewModel::GameOpener& TowerOpener() {
    static DMSTowerViewModel::GameOpener opener;
    return opener;
}

// An installed queue takes the request instead of TowersManager, never in addition to it. The slot
// starts empty, so TowersManager is the default road, and setting an empty queue brings it back.
void TowerQueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    if (TowerQueue()) TowerQueue()(std::move(request));
    else TowersManager::QueueRequest(std::move(request));
}

// The games manager's road: the tower game on the board of the tower game,
// with the tower turn submitter.
DMSTowerViewModel::OpenedOn TowerOpenThroughGamesManager(const DMSTowerViewModel::GamePtr& game,
                                                          const DMSTowerViewModel::TowerPtr& tower, bool, bool) {
    // A missing games manager and a refused game both end as Nowhere, which OpenDMSGame logs
    // without showing an overlay. The two unnamed flags, push and fresh start, have no effect on
    // this road.
    auto* games = FindService<GamesManager>();
    return games && games->TryToOpenGame(game, tower) ? DMSTowerViewModel::OpenedOn::GameBoard
                                                      : DMSTowerViewModel::OpenedOn::Nowhere;
}

// Compares calendar fields, not elapsed time: 23:59 on the 4th and 00:01 on the 5th are different
// dates although two minutes apart, and the 4th of two different months does not match either.
bool TowerSameDate(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

}  // namespace

// The strings are the names bindings look up, and RaisePropertyChanged calls in this class use the
// same ones. Renaming a property here means renaming it there too, or its change is raised under a
// name that is not described.
void DMSTowerViewModel::Describe(Engine::ClassBuilder<DMSTowerViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("TowerName", &DMSTowerViewModel::TowerName)
        .Property("IsLoading", &DMSTowerViewModel::IsLoading)
        .Property("ChallengeButtonInteractive", &DMSTowerViewModel::ChallengeButtonInteractive)
        .Property("CanPlay", &DMSTowerViewModel::CanPlay)
        .Property("CanPayAhead", &DMSTowerViewModel::CanPayAhead)
        .Property("HasStarted", &DMSTowerViewModel::HasStarted)
        .Property("IsExpired", &DMSTowerViewModel::IsExpired)
        .Property("IsDMS2", [](const DMSTowerViewModel&) { return true; })
        .Property("TowerHeight", &DMSTowerViewModel::TowerHeight)
        .Property("MastersDefeatedPercentage", &DMSTowerViewModel::MastersDefeatedPercentage)
        .Property("MastersDefeatedString", &DMSTowerViewModel::MastersDefeatedString)
        .Property("StreakLength", &DMSTowerViewModel::StreakLength)
        .Property("NextMatchTimeText", &DMSTowerViewModel::NextMatchTimeText)
        .Property("ChallengeButtonText", [](const DMSTowerViewModel& vm) { return TextValue(vm.ChallengeButtonText()); })
        .Property("ChallengeEndTimer", [](const DMSTowerViewModel& vm) { return TextValue(vm.ChallengeEndTimer()); })
        .Property("WinStreakText", [](const DMSTowerViewModel& vm) { return TextValue(vm.WinStreakText()); })
        .Method("IssueChallenge", &DMSTowerViewModel::IssueChallenge)
        .Method("IssueFreshStart", &DMSTowerViewModel::IssueFreshStart)
        .Method("OpenGame", &DMSTowerViewModel::OpenGame)
        .Method("DMSPayAhead", &DMSTowerViewModel::DMSPayAhead)
        .Method("NavigateBack", &DMSTowerViewModel::NavigateBack)
        .Property("CanEnterHelp", &DMSTowerViewModel::CanEnterHelp)
        .Method("OpenStreakInfo", &DMSTowerViewModel::OpenStreakInfo)
        .Method("ShowHelp", &DMSTowerViewModel::ShowHelp)
        .Method("Refresh", &DMSTowerViewModel::Refresh)
        .Method("RebuildTower", &DMSTowerViewModel::RebuildTower)
        .Method("OnLoaded", &DMSTowerViewModel::OnLoaded)
        .Property("Tiers", &DMSTowerViewModel::TierValues)
        .Property("TiersComparer", [](const DMSTowerViewModel&) { return TiersComparer(); })
        .Property("IsLoadingThemeAndCells", &DMSTowerViewModel::IsLoadingThemeAndCells)
        .Property("ShowDMSTowerNUX", &DMSTowerViewModel::ShowDMSTowerNUX)
        .Property("DMSNUXMasterImage", [](const DMSTowerViewModel& vm) { return vm.DMSNUXMasterImage(); })
        .Property("DMSNUXPopupMessage", [](const DMSTowerViewModel& vm) { return vm.DMSNUXPopupMessage(); })
        .Property("ProfilePicture", [](DMSTowerViewModel& vm) { return vm.ProfilePicture(); })
        .Property("EquippedVanityFrame", [](const DMSTowerViewModel& vm) { return vm.EquippedVanityFrame(); })
        .Property("ShouldCoreographStatus", &DMSTowerViewModel::ShouldCoreographStatus, &DMSTowerViewModel::SetShouldCoreographStatus)
        .Method("FinishedScrollToMe", &DMSTowerViewModel::FinishedScrollToMe)
        .Method("OnTowerPositionChanged", &DMSTowerViewModel::OnTowerPositionChanged)
        .Method("OnAnyMasterCompletedAnimationFinished", &DMSTowerViewModel::OnAnyMasterCompletedAnimationFinished);
    DescribeSkin(c);
}

void DMSTowerViewModel::SetRequestQueue(RequestQueue queue) { TowerQueue() = std::move(queue); }
void DMSTowerViewModel::SetGameOpener(GameOpener opener) { TowerOpener() = std::move(opener); }

DMSTowerViewModel::DMSTowerViewModel() = default;
DMSTowerViewModel::~DMSTowerViewModel() = default;

// Both kinds of screen follow the help screen's loading, because CanEnterHelp depends on it.
// Everything after the _isStandardView return belongs to the standard screen alone.
void DMSTowerViewModel::OnLoaded() {
    // Only the standard screen is the one openers reach: the tower board's
    // copy, loaded with the board, would take its place and every opener would
    // set and push the copy. [dc:dms-tower-copy-not-in-views]
    if (auto* views = FindService<KivoGUI::Views>(); views && _isStandardView) views->SetNamed(TowersManager::TowerView, this);
    // Handlers capture this reference and test it before use, since an event or reply can come
    // when the screen no longer exists.
    const Engine::Ref<DMSTowerViewModel> self(this);
    _onHelpLoaded = DomainEvents::Subscribe<DiceMasters::DMSHelpLoadedEvent>([self](const DiceMasters::DMSHelpLoadedEvent&) {
        if (self) self->RaisePropertyChanged("CanEnterHelp", self->CanEnterHelp());
    });
    // The board's copy shows the board's tower and follows nothing else.
    if (!_isStandardView) return;
    // The flag keeps a second load from registering the screen twice, and tells OnTeardown whether
    // there is a registration to take back.
    if (!_registered) CommonServiceFactory::Register<DMSTowerViewModel>(*this);
    _registered = true;
    // A newer copy of the tower shown replaces it.
    _onTowerReceived = DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
        [self](const DomainEntityReceivedEvent<TowerInfoModel>& e) {
            // Both sides are checked down to the inner Tower because the ids are compared next. A
            // screen that has no tower yet ignores received ones; its first tower has to come
            // through SetTower.
            if (!self || !self->_tower || !self->_tower->Tower || !e.Entity || !e.Entity->Tower) return;
            if (e.Entity->Tower->Id != self->_tower->Tower->Id) return;
            self->SetTower(e.Entity);
        });
    // After a login the rows are rebuilt from nothing rather than refreshed in place.
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->RebuildTower();
    });
    // The tutorial's tower prompt is shown by the screen (the first one in).
    if (!_promptRegistered && !CommonServiceFactory::ServiceExists<IDmsTowerPrompt>()) {
        // Only one prompt service is registered at a time. _promptRegistered records that this
        // screen is the one, so that a later screen does not unregister a prompt it never
        // provided.
        CommonServiceFactory::Register<IDmsTowerPrompt>(*this);
        _promptRegistered = true;
    }
    SubscribeToSequenceEvents();
}

// Undoes OnLoaded. The subscriptions go first so that no handler runs on a half-dismantled screen,
// then the popup, the pictures and the registrations, and the base class comes last.
void DMSTowerViewModel::OnTeardown() {
    _onTowerReceived = {};
    _onLoggedIn = {};
    _onHelpLoaded = {};
    _onRootViewChanged = {};
    _onLayoutChanged = {};
    _onScrolledToMe = {};
    _onLink = {};
    // Leaving during a download would otherwise keep the loading popup; the download's own
    // callback returns early once the screen is gone and does not reach the popup.
    _busy.reset();
    ReleaseSequencePictures();
    if (_promptRegistered) CommonServiceFactory::Unregister<IDmsTowerPrompt>(*this);
    _promptRegistered = false;
    if (_registered) CommonServiceFactory::Unregister<DMSTowerViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

// StopAllRoutines has to come before the deferred updates are started, or it would stop the
// routine that was just begun.
void DMSTowerViewModel::OnActivated() {
    ViewModel::OnActivated();
    StopAllRoutines();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _deferred, DeferLoadDependentUpdates());
    // The loading state is raised only for the screen on top of the stack, and not when the
    // activation is flagged as coming from a blink.
    if (!_onEnableFromBlink && IsCurrentRootView()) SetIsLoadingThemeAndCells(true);
    // Vertical scrolling stays locked until the tower tutorial is finished. It is read on
    // activation, so the lock is judged again each time the screen comes back.
    if (auto* scroll = _towerScrollRect.Get()) scroll->vertical = NewUserExperienceManager::HasFinishedDMSTowerNUX();
    _hasFinishedScrollToMe = false;
}

// A sequence cut off by deactivation must not leave the flag set: Refresh and
// OnTowerPositionChanged skip StartFocus while it is true, and the tower would no longer scroll to
// its place.
void DMSTowerViewModel::OnDeactivated() {
    ViewModel::OnDeactivated();
    _isCoreographing = false;
}

// The standard screen applies a skin that Refresh put off while it was inactive. The board's copy
// reads its tower from the parent's GameboardTower here; without a parent value it keeps the tower
// it has.
void DMSTowerViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (_isStandardView) {
        if (_tower && _themeDirty) ApplyTowerTheme();
    } else if (auto tower = GetParentViewModelValue<TowerPtr>("GameboardTower", nullptr)) {
        SetTower(std::move(tower));
    }
    if (IsCurrentRootView()) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _deferred, DeferLoadDependentUpdates());
}

// ---- the tower ----

void DMSTowerViewModel::SetTower(TowerPtr tower) {
    // Pointers are compared, not contents. A tower changed in place, as DMSPayAhead does with its
    // status, is therefore not noticed here and needs RaiseEntityChanged or Refresh to show.
    if (tower == _tower) return;
    // True when the ids differ or either side has no inner Tower. A newer copy with the same id
    // gives false, so the remembered start position survives and progress since then can still be
    // told from it.
    const bool otherTower = !_tower || !_tower->Tower || !tower || !tower->Tower || _tower->Tower->Id != tower->Tower->Id;
    _tower = std::move(tower);
    // Another tower starts from where it stands: nothing of it changed yet.
    if (otherTower) RememberGameStartPosition();
    // The help screen gets the tower before the event is raised, so a listener that turns to it
    // finds the new one. A null tower is passed on as well.
    if (auto* help = FindService<DMSHelpScreenViewModel>()) help->UpdateTowerData(_tower);
    NewTowerSetEvent set;
    set.Tower = _tower;
    DomainEvents::Raise(set);
    Refresh();
}

// Bindings are raised even without a tower, so that texts and counts of the previous one are
// cleared. Skin and focus need a tower; focus also needs a status, an active object and no running
// sequence.
void DMSTowerViewModel::Refresh() {
    RaiseAllPropertiesChanged();
    if (!_tower) return;
    // A screen out of sight takes its skin when its segue completes: its
    // pictures are not fetched for a tower it may never show.
    if (GetGameObject().ActiveInHierarchy()) ApplyTowerTheme();
    else _themeDirty = true;
    if (_tower->Status && GetGameObject().ActiveInHierarchy() && !_isCoreographing) StartFocus();
}

void DMSTowerViewModel::RebuildTower() {
    // The empty list goes out first so that the full list has no earlier rows to be matched with.
    // TiersComparer would otherwise find equal tiers and allow their rows to be kept.
    RaisePropertyChanged("Tiers", Engine::Value::Box(std::vector<Engine::Value>()));
    RaisePropertyChanged("Tiers", Engine::Value::Box(TierValues()));
    Refresh();
}

void DMSTowerViewModel::OnTowerPositionChanged() {
    if (_tower && _tower->Status && !_isCoreographing) StartFocus();
}

// Tells a bound list which rows are the same tier. Equality and hash both go through TierComparer,
// because rows that compare equal must also hash equal.
KivoGUI::ElementComparer DMSTowerViewModel::TiersComparer() {
    using Row = std::shared_ptr<DiceMasters::Tier>;
    return {[](const Engine::Value& a, const Engine::Value& b) {
                // Two nulls are equal and a null never equals a row. Values that are not tier rows
                // are unequal to everything, and the hash function falls back to the default for
                // them.
                if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
                const auto x = a.TryAs<Row>();
                const auto y = b.TryAs<Row>();
                if (!x || !y || !*x || !*y) return false;
                return DiceMasters::TierComparer().Equals(x->get(), y->get());
            },
            [](const Engine::Value& v) {
                const auto row = v.TryAs<Row>();
                if (!row || !*row) return KivoGUI::ElementComparer::DefaultHash(v);
                return DiceMasters::TierComparer().GetHashCode(row->get());
            }};
}

std::vector<Engine::Value> DMSTowerViewModel::TierValues() const {
    return Engine::BoxEach(Tiers());
}

// Gives the tiers from last to first, so the highest index heads the list. Without a tower or a
// tier list the result is empty.
std::vector<DiceMasters::Tier> DMSTowerViewModel::Tiers() const {
    std::vector<DiceMasters::Tier> tiers;
    if (!_tower || !_tower->Tower || !_tower->Tower->Tiers) return tiers;
    const auto& list = *_tower->Tower->Tiers;
    // The test reads i and then lowers it, which lets an unsigned index stop after 0 without
    // wrapping. Three tiers give 2, 1, 0. A null entry is skipped but the others keep their own
    // index: with entry 1 null the result is 2, 0.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]) tiers.emplace_back(list[i], static_cast<int32_t>(i), _tower);
    return tiers;
}

std::vector<DMSTierRow> DMSTowerViewModel::TierRows() const {
    std::vector<DMSTierRow> rows;
    const auto status = _tower ? _tower->Status : nullptr;
    for (const auto& tier : Tiers()) {
        DMSTierRow row;
        row.Index = tier.Index;
        // Dto() can be dereferenced here because Tiers leaves out null entries.
        row.Name = tier.Dto()->Name.value_or("");
        row.Prizes = DMSTierViewModel::PrizesText(*tier.Dto(), *DiceMasters::TowerSkinColorSettings::Get(_tower));
        // Tiers below the current one are done: with a current TierIndex of 2, tiers 0 and 1 are
        // complete and 2 is not. Without a status no tier counts as complete.
        row.IsComplete = status && tier.Index < status->TierIndex();
        const auto& masters = tier.Dto()->MasterChallenges;
        // The count is the full length of the list, null entries included, and m is the position
        // in that list. Skipping a null master therefore does not shift the positions of those
        // after it.
        const int32_t count = masters ? static_cast<int32_t>(masters->size()) : 0;
        for (int32_t m = 0; m < count; ++m)
            if ((*masters)[m])
                row.Masters.push_back(DMSMasterCellViewModel::RowOf(
                    DiceMasters::MasterChallenge((*masters)[m], m, tier.Index, tier.Dto(), _tower), count));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string DMSTowerViewModel::TowerName() const {
    return _tower && _tower->Tower && _tower->Tower->Name ? *_tower->Tower->Name : std::string();
}

void DMSTowerViewModel::SetIsLoading(bool loading) {
    // The field is set before the raises because ChallengeButtonInteractive reads it. The button's
    // state is raised too, since it changes with loading and nothing else would announce it.
    _isLoading = loading;
    RaisePropertyChanged("IsLoading", loading);
    RaisePropertyChanged("ChallengeButtonInteractive", ChallengeButtonInteractive());
}

// Any price enables the button, a price of 0 included, even when the player cannot play for now.
// IssueDMSChallenge then decides whether that means an offer or paying ahead at once.
bool DMSTowerViewModel::ChallengeButtonInteractive() const {
    if (_isLoading || !_tower || !_tower->Status) return false;
    return CanPlay() || _tower->Status->PayAheadCost.has_value();
}

bool DMSTowerViewModel::CanPlay() const { return TowerInfoModelExtensions::CanPlay(_tower.get()); }
bool DMSTowerViewModel::CanPayAhead() const { return _tower && _tower->Status && _tower->Status->PayAheadCost.has_value(); }
bool DMSTowerViewModel::HasStarted() const { return _tower && _tower->Status && !_tower->Status->NeverPlayed; }
// Speaks of the current challenge, not of the tower: a challenge can be expired while the tower
// still runs. OpenDMSGame treats the two cases separately.
bool DMSTowerViewModel::IsExpired() const {
    return _tower && _tower->Status && _tower->Status->MasterChallengeStatus == MasterChallengeStatus::Expired;
}
int32_t DMSTowerViewModel::TowerHeight() const { return _tower ? TowerInfoModelExtensions::GetHeight(*_tower) : 0; }
int32_t DMSTowerViewModel::MastersDefeated() const {
    return _tower ? TowerInfoModelExtensions::GetDefeatedMastersCount(*_tower) : 0;
}
// The result is a fraction from the two counts, not a number out of a hundred: 3 defeated of 12
// gives 0.25. A height of 0 gives 0 instead of a division by zero.
float DMSTowerViewModel::MastersDefeatedPercentage() const {
    const int32_t height = TowerHeight();
    return height > 0 ? static_cast<float>(MastersDefeated()) / static_cast<float>(height) : 0.0f;
}
std::string DMSTowerViewModel::MastersDefeatedString() const {
    return std::to_string(MastersDefeated()) + "/" + std::to_string(TowerHeight());
}
int32_t DMSTowerViewModel::StreakLength() const { return _tower && _tower->Status ? _tower->Status->StreakCount : 0; }

// ---- texts ----

std::string DMSTowerViewModel::NextMatchTimeText() const {
    if (!_tower || !_tower->Status || _tower->Status->MasterChallengeStatus == MasterChallengeStatus::InProgress)
        return std::string();
    const auto& status = *_tower->Status;
    // The time is read once, so that the comparisons and the dates for today and tomorrow all rest
    // on the same moment.
    const DateTime now = ApproximateServerTime();
    std::string text;
    // When the player can play now the text stays empty, as there is no wait to announce.
    if (!CanPlay()) {
        if (status.EntryStartTime && *status.EntryStartTime > now && status.EntryEndTime && *status.EntryEndTime < now)
            return std::string();
        if (status.EntryStartTime) {
            const DateTime start = DiceMasters::TowerLocalTime::Moment(*status.EntryStartTime);
            // Day comparisons use the calendar form of the start, while the displayed clock and
            // date use the local moment. With today the 4th, a start on the 5th reads "tomorrow
            // at", one on the 4th shows the clock alone, and one on the 9th shows date and time.
            const std::tm startDay = DiceMasters::TowerLocalTime::Calendar(*status.EntryStartTime);
            const std::tm today = DiceMasters::TowerLocalTime::Calendar(now);
            const std::tm tomorrow = DiceMasters::TowerLocalTime::Calendar(now.AddDays(1));
            const std::string clock = DateTimeExtensions::LocalizedTime(start, "h:mm tt");
            // Days are the device's calendar dates: a start a year and a day
            // ahead is not tomorrow. [dc:tower-next-match-date]
            if (TowerSameDate(startDay, tomorrow))
                text = Filled("DMSNextChallenge", "Next match tomorrow at {0}", {clock});
            else if (TowerSameDate(startDay, today))
                text = Filled("DMSNextChallengeToday", "Next match {0}", {clock});
            else
                text = Filled("DMSNextChallengeToday", "Next match {0}",
                              {DateTimeExtensions::ShortDate(start) + " " + DateTimeExtensions::ShortTime(start)});
        }
        // The offer to play now needs a price of at least 1. At a price of 0 the button still
        // works, but this second line is not added.
        if (status.PayAheadCost && *status.PayAheadCost >= 1)
            text += "\n" + Localized("DMSNextChallengeOr", "or play now");
    }
    // The skin's timer colour once the skin is read; plain until then.
    return _colorSettings ? CommodityStringHelper::ColorString(text, _colorSettings->TowerCellTimerColor) : text;
}

// The first case that fits wins: a running game reads Continue, a playable one Challenge, and only
// then do waiting and prices count. No tower or status gives no value, which is different from an
// empty label.
std::optional<std::string> DMSTowerViewModel::ChallengeButtonText() const {
    if (!_tower || !_tower->Status) return std::nullopt;
    const auto& status = *_tower->Status;
    if (status.MasterChallengeStatus == MasterChallengeStatus::InProgress) return Localized("Continue", "Continue");
    if (CanPlay()) return Localized("Challenge", "<size=40>Challenge</size>", "Shown on challenge button when game not started");
    const DateTime now = ApproximateServerTime();
    if (status.EntryStartTime && *status.EntryStartTime > now && status.EntryEndTime && *status.EntryEndTime < now) {
        const auto& end = status.MasterChallengeStatus != MasterChallengeStatus::NotStarted ? status.GameEndTime
                                                                                             : status.EntryEndTime;
        return Filled("DMSMainMenuCellExpires", "Expires in {0}",
                      {end ? TimeSpanExtensions::FriendlyText(*end - now) : std::string()});
    }
    // A price of 5 gives "Play Now" with the price appended. Without a price, a player who has
    // played before still reads "Play Now", and one who never played reads "Come Back Soon".
    const bool payAhead = status.PayAheadCost && *status.PayAheadCost >= 1;
    std::string label = payAhead || !status.NeverPlayed ? Localized("ChallengeWithTime", "Play Now")
                                                        : Localized("ComeBackSoonWithTime", "Come Back Soon");
    if (payAhead)
        label += "<size=30> " + CommodityStringHelper::FormatString(std::to_string(*status.PayAheadCost), true, false, false) +
                 " " + CommodityStringHelper::GetSprite(status.PayAheadCostKey).value_or("") + "</size>";
    return label;
}

// Gives no value when the tower has no end date or has reached it, so the line can be left out
// altogether.
std::optional<std::string> DMSTowerViewModel::ChallengeEndTimer() const {
    if (!_tower || !_tower->Tower || !_tower->Status || !_tower->Tower->EndDate) return std::nullopt;
    const DateTime now = ApproximateServerTime();
    // The end moment itself already counts as over, so the time left computed below is above zero.
    if (!(*_tower->Tower->EndDate > now)) return std::nullopt;
    const DiceMasters::TowerSkinTextSettings settings(_tower.get());
    std::string label = settings.TowerTimerText.value_or("");
    // The skin's own text goes first; the localized label fills in when the skin has none or an
    // empty one.
    if (label.empty()) label = Localized("TowerTimerLabel", "Tower ends in:", "Expiration text label at the top of the DMS towers");
    const TimeSpan left = *_tower->Tower->EndDate - now;
    // The largest unit that is at least 1 picks the format, and smaller units follow it: 1 day, 2
    // hours and 5 minutes reads " 1d 2h 5m", while 4 minutes and 9 seconds reads " 4m 9s". The
    // default formats begin with a space because the label is joined directly.
    if (left.Days() >= 1)
        return label + Filled("ChallengeEndsInDays3", " {0}d {1}h {2}m",
                              {std::to_string(left.Days()), std::to_string(left.Hours()), std::to_string(left.Minutes())}, "Time labels for challenge ends in text");
    if (left.Hours() >= 1)
        return label + Filled("ChallengeEndsInHours3", " {0}h {1}m {2}s",
                              {std::to_string(left.Hours()), std::to_string(left.Minutes()), std::to_string(left.Seconds())}, "Time labels for challenge ends in text");
    if (left.Minutes() >= 1)
        return label + Filled("ChallengeEndsInMinutes3", " {0}m {1}s", {std::to_string(left.Minutes()), std::to_string(left.Seconds())},
                              "Time labels for challenge ends in text");
    return label + Filled("ChallengeEndsInSeconds3", " {0}s", {std::to_string(left.Seconds())}, "Time labels for challenge ends in text");
}

std::optional<std::string> DMSTowerViewModel::WinStreakText() const {
    if (!_tower || !_tower->Status) return std::nullopt;
    return Filled("Streak", "{0} Streak", {std::to_string(_tower->Status->StreakCount)}, "snippet saying saying {0} Streak");
}

// ---- the challenge road ----

bool DMSTowerViewModel::IsCurrentRootView() const {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack && stack->Current() == this;
}

// The trigger and the message to the children go out on every press, but the challenge itself
// starts only from the screen on top of the stack.
void DMSTowerViewModel::IssueChallenge() {
    RaiseTrigger("IssueChallengeButton");
    RaisePropertyChanged("ChallengeButtonInteractive", ChallengeButtonInteractive());
    RaiseMessageToChildViewModels("OnInitiateChallenge");
    if (IsCurrentRootView()) IssueDMSChallenge(true, false, false);
}

// Decides between waiting, paying ahead and playing. skipPayAhead leaves out the check of the
// entry time; pushGameView says whether an overlay or game may be pushed.
void DMSTowerViewModel::IssueDMSChallenge(bool pushGameView, bool skipPayAhead, bool isFreshStart) {
    if (!_tower || !_tower->Status) return;
    const auto& status = *_tower->Status;
    if (!skipPayAhead && status.EntryStartTime && *status.EntryStartTime > ApproximateServerTime() &&
        TowerInfoModelExtensions::IsActive(*_tower)) {
        // The next entry has not opened: only paying ahead plays now.
        if (!CanPayAhead()) return;
        // CanPayAhead has just confirmed that a price exists, so it can be read. There is nothing
        // to confirm at a price of 0, so the offer is skipped; a missing overlay leads to the same
        // direct path.
        if (*status.PayAheadCost == 0) return DMSPayAhead();
        auto* overlay = FindService<DMSPrePostViewModel>();
        if (!overlay) return DMSPayAhead();
        // The overlay gets its data before it is pushed, so it does not appear with what it showed
        // last.
        overlay->SetData(DMSPrePostViewModel::DataAtPosition(DMSPrePostViewModel::DisplayState::SkipWaitTime, _tower, nullptr));
        if (pushGameView)
            if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(overlay, /*isIsolated=*/true, /*allowBack=*/true);
        return;
    }
    OpenDMSGame(pushGameView, isFreshStart);
}

// Checks the player's holdings, sends the request and opens the game when it succeeds. A shortage
// ends in the store instead, and no request is sent.
void DMSTowerViewModel::DMSPayAhead() {
    if (!_tower || !_tower->Tower || !_tower->Status) return;
    const auto& status = *_tower->Status;
    const std::string key = status.PayAheadCostKey.value_or("");
    // A negative price charges nothing. [dc:tower-pay-ahead-negative]
    const int32_t cost = std::max<int32_t>(0, status.PayAheadCost.value_or(0));
    const auto inventory = InventoryService::Instance().Inventory();
    // A missing inventory or an empty key counts as holding nothing. A cost of 0 still passes the
    // test below, since 0 is not less than 0.
    const int32_t held = inventory && !key.empty() ? inventory->GetQuantity(key) : 0;
    if (held < cost) {
        EventNeedsInventoryEvent needs;
        needs.Context = "DmsPayAhead";
        needs.CostKey = key;
        needs.CostQuantity = cost;
        // Only the difference is asked for: with 20 held and a cost of 50, the event and the store
        // both receive 30.
        needs.CostShortBy = cost - held;
        DomainEvents::Raise(needs);
        if (auto* store = FindService<IStorefrontOpener>())
            store->ShowStorefrontWithMessage(cost - held, key,
                                             Localized("InsufficientDMSPayAheadInventoryAction", "play your next match now"),
                                             "BonusRollStore");
        return;
    }
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Set before the request is queued, so the button is disabled and OpenDMSGame returns early
    // until the reply has come.
    SetIsLoading(true);
    const Engine::Ref<DMSTowerViewModel> self(this);
    // The reply belongs to the tower that was paid for. Holding it separately keeps the update on
    // that tower even if the screen has been given another one meanwhile.
    const TowerPtr tower = _tower;
    TowerQueueRequest(factory->DmsPayAhead(*tower, [self, tower, key, cost](const auto& error, const auto& reply) {
        // A failure can come from the transport or inside the reply; the transport's error takes
        // precedence.
        const ErrorPtr failure = error ? error : (reply ? reply->Error : nullptr);
        // The payment and the new status are applied before the screen is checked, because they
        // hold whether or not it still exists. The local inventory is lowered only for a real cost
        // with a key.
        if (!failure && reply && reply->Data) {
            if (cost > 0 && !key.empty()) InventoryService::Instance().AdjustInventoryLocally(key, -cost);
            tower->Status = reply->Data->TowerStatus;
            Entities<TowerInfoModel>::RaiseEntityChanged(tower);
        }
        if (!self) {
            Competition::Log(LogLevel::Warn, TowerLogName, "A pay-ahead reply came after the tower screen was gone");
            return;
        }
        // Loading has to end before OpenDMSGame is called, as that method returns at once while
        // _isLoading is true.
        self->SetIsLoading(false);
        if (!failure && reply && reply->Data) return self->OpenDMSGame(true, false);
        Competition::Log(LogLevel::Warn, TowerLogName,
                         "Error response while requesting pay ahead: " + Competition::ErrorText(failure));
        // Code 52006 selects the expired message. Any other failure gets the general one, and so
        // does a reply without error and without data, where failure is null.
        const bool expired = failure && failure->ErrorCode == 52006;
        self->ExpiredAlert("DmsPayAheadServerErrorTitle", expired ? "ChallengeExpired" : "DmsPayAheadServerErrorBody",
                           "Unable to Play Now",
                           expired ? "This challenge has expired." : "We ran into an error while paying ahead. Please try again in a moment.");
    }));
}

// Each text has a localization key and a default. Dismissing the alert also leaves the tower
// screen, so this is not for errors after which the player should stay.
void DMSTowerViewModel::ExpiredAlert(const std::string& titleKey, const std::string& messageKey, const std::string& title,
                                     const std::string& message) {
    KivoGUI::AlertEvent alert;
    alert.Title = Localized(titleKey, title);
    alert.Message = Localized(messageKey, message);
    const Engine::Ref<DMSTowerViewModel> self(this);
    alert.OnDismiss = [self] {
        if (self) self->NavigateBack();
    };
    DomainEvents::Raise(alert);
}

// Downloads the tower's game and hands it to the opener. The checks run from the challenge to the
// tower, and nothing is marked as loading until all of them have passed.
void DMSTowerViewModel::OpenDMSGame(bool pushView, bool isFreshStart) {
    if (_isLoading || !_tower || !_tower->Tower) return;
    // A challenge that ran out in a running tower offers the save-or-lose
    // prompt; only a tower past its end is told it expired. [dc:tower-expired-raised]
    if (RaiseIfChallengeExpired(_tower)) return;
    if (!TowerInfoModelExtensions::IsActive(*_tower))
        return ExpiredAlert("ErrorTitle", "ChallengeExpired", "Error", "This challenge has expired.");
    auto* towers = FindService<TowersManager>();
    if (!towers) return;
    SetIsLoading(true);
    // The popup lives as long as _busy holds it; the download's callback ends it on success and on
    // failure alike.
    _busy = std::make_unique<IndeterminateOperationPopup>(Localized("LoadingDMSGame", "Loading game..."));
    // Starting a game completes the tower tutorial, which also frees the scrolling and
    // OpenStreakInfo, both of which wait for it.
    NewUserExperienceManager::CompleteDMSTowerNUX(true);
    const Engine::Ref<DMSTowerViewModel> self(this);
    const TowerPtr tower = _tower;
    towers->DownloadTowerGame(tower, [self, tower, pushView, isFreshStart](const ErrorPtr& error, TowerGamePtr game) {
        if (!self) {
            Competition::Log(LogLevel::Warn, TowerLogName, "A tower game arrived after the tower screen was gone");
            return;
        }
        // Popup and loading state are cleared before the result is looked at, so that no early
        // return below can leave the screen blocked.
        if (self->_busy) self->_busy->ReleaseReservation();
        self->_busy.reset();
        self->SetIsLoading(false);
        if (error || !game) {
            Competition::Alert(Localized("OpenGameErrorTitle", "Unable to Open Game"),
                               Localized("OpenGameErrorMessage", "We ran into an error while opening the game. Please try again in a moment."));
            return;
        }
        // Listeners hear of the change before the expiry check, so they are told even when the
        // game is not opened.
        Entities<TowerInfoModel>::RaiseEntityChanged(tower);
        // The challenge ran out meanwhile: the prompt it raised comes instead of the game. [dc:tower-expired-raised]
        if (IsChallengeExpiredInRunningTower(*tower)) return;
        // Taken just before the game opens, so that progress made in it can be measured against
        // where the tower stood.
        self->RememberGameStartPosition();
        // The conditional yields a temporary copy, which the reference keeps alive to the end of
        // the callback. Replacing the installed opener during the call does not destroy the one
        // that is running.
        const GameOpener& open = TowerOpener() ? TowerOpener() : GameOpener(TowerOpenThroughGamesManager);
        switch (open(game, tower, pushView, isFreshStart)) {
        case OpenedOn::Nowhere:
            Competition::Log(LogLevel::Warn, TowerLogName, "The tower game could not be opened on a board");
            return;
        case OpenedOn::GameBoard: return self->ShowDmsPrePostOverlay(game, tower, isFreshStart);
        case OpenedOn::TowerBoard: return;  // the board shows the overlay itself
        }
    });
}

// A game whose player state is missing counts as not yet begun and still gets the overlay; a
// TurnCount other than 0 leaves it out. A fresh start uses the None state instead of Pre.
void DMSTowerViewModel::ShowDmsPrePostOverlay(const GamePtr& game, const TowerPtr& tower, bool isFreshStart) {
    // The overlay precedes only the first turn.
    if (!game || (game->Player1 && game->Player1->State && game->Player1->State->TurnCount != 0)) return;
    auto* overlay = FindService<DMSPrePostViewModel>();
    if (!overlay) return;
    using State = DMSPrePostViewModel::DisplayState;
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(isFreshStart ? State::None : State::Pre, tower, game));
    StartRoutine(PushOverlayWhenSettled(Engine::Ref<DMSPrePostViewModel>(overlay)));
}

// The overlay is one shared object, and pushing it while it is still closing would collide with
// its own transition. The reference is taken by value so that the coroutine keeps its own copy
// while suspended.
Engine::Routine DMSTowerViewModel::PushOverlayWhenSettled(Engine::Ref<DMSPrePostViewModel> overlay) {
    // Closed a moment ago (its pay-ahead offer), the overlay may still be on its way out.
    auto settled = Engine::WaitWhile([overlay] { return overlay && overlay->IsTransitioning(); });
    co_await settled;
    // The overlay may have gone during the wait, so it is tested again. This push does not allow
    // going back, unlike the pay-ahead offer and the streak info.
    if (!overlay) co_return;
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(overlay.Get(), /*isIsolated=*/true, /*allowBack=*/false);
}

// Unavailable until the tower tutorial is finished, and only from the screen on top of the stack,
// so a second press cannot push the overlay again over itself.
void DMSTowerViewModel::OpenStreakInfo() {
    auto* overlay = FindService<DMSPrePostViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!NewUserExperienceManager::HasFinishedDMSTowerNUX()) return;
    if (!overlay || !stack || !IsCurrentRootView() || !_tower) return;
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(DMSPrePostViewModel::DisplayState::StreakInfo, _tower, nullptr));
    stack->Push(overlay, /*isIsolated=*/true, /*allowBack=*/true);
}

// The help screen must exist and have its menu ready. The handler in OnLoaded raises this property
// again once the help has loaded.
bool DMSTowerViewModel::CanEnterHelp() const {
    const auto* help = FindService<DMSHelpScreenViewModel>();
    return help && help->IsMenuReady();
}

void DMSTowerViewModel::ShowHelp() {
    auto* help = FindService<DMSHelpScreenViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!help || !stack || !IsCurrentRootView()) return;
    stack->Push(help, /*isIsolated=*/true, /*allowBack=*/true);
}

// The trigger is raised before the pop, while this screen is still on the stack. Dismissing an
// ExpiredAlert comes through here as well.
void DMSTowerViewModel::NavigateBack() {
    RaiseTrigger("NavigateBack");
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// Registers the screen together with its cells, element targets and banner, so one call makes all
// the tower types known to the engine.
void RegisterDMSTowerTypes() {
    Engine::TypeRegistry::Instance().Register<DMSTowerViewModel>();
    RegisterDMSTowerCellTypes();
    RegisterDMSElementTargetTypes();
    RegisterDMSTowerBannerTypes();
}

}  // namespace Zidavo::Client
