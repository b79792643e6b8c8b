// The tree climb's service: creation and sign-ins, the fetches of the event,
// the acknowledgement, the periods, both countdowns, the main-menu button and
// the event's images.
#include "events/treeclimb/TreeClimbManager.h"

#include <algorithm>

#include "accounts/PlayerReadiness.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/text/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/ScreenManager.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/net/RequestRoad.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserLoggedOutEvent;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::TimeSpan;
using Modules::Localization::LocalizationManager;
using Modules::Networking::DiceNetworkRequestFactory;
namespace TC = Duvevoze::Zidavo::Common::TreeClimb;

namespace {

// One road for the whole process, made on first use. `SetRequestQueue` changes where it leads and
// `TreeClimbQueue` sends through it, so a new queue also serves managers that already exist.
Duvevoze::Client::Services::RequestRoad& TreeClimbRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// Asks `PlayerReadyToPlay` unless `SetReadyToPlayTest` has put another test in its place.
ReadyCheck& TreeClimbReady() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

// Empty by default, which `TreeClimbIsLandscape` takes as a sign to ask the screen itself.
std::function<bool()>& TreeClimbLandscapeTest() {
    static std::function<bool()> test;
    return test;
}

}  // namespace

// ---- shared helpers of the manager's files ----

void TreeClimbLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("TreeClimbManager")->Log(level, line);
}

void TreeClimbQueue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    TreeClimbRoad().Send(std::move(request));
}

// Falls back in steps: the localized text, then the English one, then the key itself, so a caller
// never gets an empty text for a key that is not empty. An empty comment is replaced by the
// English text in the lookup.
std::string TreeClimbLocalized(std::string_view key, std::string_view english, std::string_view comment) {
    const std::string* text = english.empty() ? LocalizationManager::GetString(key)
                                              : LocalizationManager::GetString(key, english, comment.empty() ? english : comment);
    if (text) return *text;
    return english.empty() ? std::string(key) : std::string(english);
}

std::string TreeClimbInlineSprite(const std::string& commodityKey) {
    // A commodity without a sprite gives empty text, so the place it fills in a sentence simply
    // disappears.
    return Duvevoze::Client::Services::CommodityStringHelper::GetSprite(commodityKey).value_or("");
}

DateTime TreeClimbServerNow() { return ApproximateServerTime(); }

bool TreeClimbIsLandscape() {
    if (TreeClimbLandscapeTest()) return TreeClimbLandscapeTest()();
    auto* screen = FindService<ScreenManager>();
    // Without a screen manager the answer is portrait.
    return screen && screen->IsLandscape();
}

// ---- registration ----

void TreeClimbManager::Describe(Engine::ClassBuilder<TreeClimbManager>& c) {
    // Notices such as "CurrentTreeName" and "FreeplayTime" use the names listed here, so a rename
    // must be made in both places. Others, such as "TreeClimbTimeLeftUpdate", are signals with no
    // property behind them.
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("CurrentTreeClimb", &TreeClimbManager::CurrentTreeClimb)
        .Property("CurrentTreeName", &TreeClimbManager::CurrentTreeName)
        .Property("CurrentScore", &TreeClimbManager::CurrentScore)
        .Property("CurrentTreeClimbTimeLeft", &TreeClimbManager::CurrentTreeClimbTimeLeft)
        // None until the countdown first writes it; read as empty text.
        .Property("FreeplayTime", [](const TreeClimbManager& m) { return m.FreeplayTime().value_or(""); })
        .Property("FinishedGame", &TreeClimbManager::FinishedGame, &TreeClimbManager::SetFinishedGame)
        .Property("MainMenuButton", &TreeClimbManager::MainMenuButton, &TreeClimbManager::RegisterMainMenuButton)
        .Property("LobbyIsAvailable", &TreeClimbManager::LobbyIsAvailable)
        .Property("CurrentClimbProgress", &TreeClimbManager::CurrentClimbProgress)
        .Property("CurrentClimbFormattedProgress", &TreeClimbManager::CurrentClimbFormattedProgress)
        .Property("IsTreeClimbEventExpired", &TreeClimbManager::IsTreeClimbEventExpired)
        .Property("IsInCooldownTime", &TreeClimbManager::IsInCooldownTime)
        .Property("GameCellIconImage", &TreeClimbManager::GameCellIconImage)
        .Property("LobbyHeaderImage", &TreeClimbManager::LobbyHeaderImage)
        .Property("HasLobbyHeaderImage", &TreeClimbManager::HasLobbyHeaderImage)
        .Property("FreeGameAvailable", &TreeClimbManager::FreeGameAvailable)
        .Property("CanStartPaidGame", &TreeClimbManager::CanStartPaidGame)
        .Property("PaidGameCost", &TreeClimbManager::PaidGameCost)
        .Property("EntryCostCommodityQuantity", &TreeClimbManager::EntryCostCommodityQuantity)
        .Property("NewPoints", &TreeClimbManager::NewPoints)
        .Property("HasScoreReachedUnclaimedReward", &TreeClimbManager::HasScoreReachedUnclaimedReward);
}

void RegisterTreeClimbTypes() {
    Engine::TypeRegistry::Instance().Register<TreeClimbManager>(Bootstrap::SingletonLibrary);
    RegisterTreeClimbRewardInfosTypes();
}

void TreeClimbManager::SetRequestQueue(RequestQueue queue) { TreeClimbRoad().Set(std::move(queue)); }
void TreeClimbManager::SetReadyToPlayTest(std::function<bool()> test) { TreeClimbReady().SetTest(std::move(test)); }
void TreeClimbManager::SetLandscapeTest(std::function<bool()> test) { TreeClimbLandscapeTest() = std::move(test); }

// The length is counted in bytes, and a key of exactly `MaxKeyLength` still passes.
bool TreeClimbManager::IsUsableKey(std::string_view key) {
    // A key goes into a route and into a preference's name: one that could
    // leave its segment or its name is refused. [dc:treeclimb-usable-keys]
    if (key.empty() || key.size() > MaxKeyLength) return false;
    // Read as unsigned char: with a signed char the bytes of non-English letters would be negative
    // and fail the test against 0x20. "tree-7" passes, while "a/b" and a key with a tab are
    // refused.
    for (unsigned char ch : key)
        if (ch < 0x20 || ch == 0x7f || ch == '/') return false;
    return true;
}

// ---- life cycle ----

void TreeClimbManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // Only starts the wait; the first fetch leaves once the services and the player are ready.
    StartRoutine(StartUp());
    CommonServiceFactory::Register<TreeClimbManager>(*this);
    CommonServiceFactory::Register<ITreeClimbGames>(*this);
    CommonServiceFactory::Register<ICellTreeClimb>(*this);
    // The handlers can be called as long as they are subscribed, so they hold a `Ref` and test it
    // instead of relying on `this`.
    const Engine::Ref<TreeClimbManager> self(this);
    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& over) {
        if (self) self->GameOver(over);
    }));
    _handlers.push_back(DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent&) {
        if (!self) return;
        // Must come before the fetch. `ForgetTree` raises the sign-in count and the fetch captures
        // it; in the other order the fetch's own reply would be dropped as one from an earlier
        // sign-in.
        self->ForgetTree();
        self->SetCurrentTreeClimb();
    }));
    // The next player sees nothing of this one's tree. [dc:treeclimb-previous-player]
    _handlers.push_back(DomainEvents::Subscribe<UserLoggedOutEvent>([self](const UserLoggedOutEvent&) {
        if (self) self->ForgetTree();
    }));
    // Commands are offered outside release builds only. `OnTeardown` unregisters without asking
    // which build this is.
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild)
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void TreeClimbManager::OnTeardown() {
    // The subscriptions go first, so that no sign-in or finished game starts new work during the
    // teardown.
    _handlers.clear();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<ICellTreeClimb>(*this);
    CommonServiceFactory::Unregister<ITreeClimbGames>(*this);
    CommonServiceFactory::Unregister<TreeClimbManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void TreeClimbManager::OnAppFocus(bool focused) {
    PropertyNotifyingComponent::OnAppFocus(focused);
    // The pending removal waits for a number of seconds worked out earlier. A change of focus, in
    // either direction, works it out again from the server's time.
    if (MainMenuButton()) DestroyMenuButtonAfterEndOfTree();
}

Engine::Routine TreeClimbManager::StartUp() {
    // Both tests are asked anew at each look, and the player's readiness only after the services
    // are initialized.
    auto ready = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized() && TreeClimbReady()(); });
    co_await ready;
    SetCurrentTreeClimb();
}

void TreeClimbManager::ForgetTree() {
    // Requests carry the count they left with, and their replies are checked by `IsCurrentSignIn`.
    // Raising it makes replies still under way count as the previous player's, so they cannot
    // bring the old tree back.
    ++_signIn;
    _currentTreeClimb = nullptr;
    _realTimeScore = 0;
    _pendingRewards = 0;
    _claimsInFlight.clear();
    _completionInFlight = false;
    _gameStartPending = false;
    _hasRefreshGames = false;
    _finishedGame = nullptr;
    // The routines are stopped as well as the tree cleared, since a countdown asleep between two
    // ticks would otherwise wake beside the next player's.
    StopRoutine(_eventCountdownRoutine);
    StopRoutine(_freeplayTimerRoutine);
    StopRoutine(_claimingRoutine);
    _claimWaitHeld = false;
    _currentTreeClimbTimeLeftBuffer.clear();
    // Back to no value rather than empty text; the "FreeplayTime" property reads both as empty.
    _currentTimeTillFreeGame.reset();
    _gameCellIcon = {};
    _lobbyHeader = {};
}

DateTime TreeClimbManager::Now() const { return TreeClimbServerNow(); }

// Empty both without a tree and for a tree without a key. `IsUsableKey` refuses the empty key, so
// callers need one check for both cases.
std::string TreeClimbManager::CurrentKey() const {
    return _currentTreeClimb ? _currentTreeClimb->Key.value_or("") : std::string();
}

// ---- fetching ----

void TreeClimbManager::SetCurrentTreeClimb() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<TreeClimbManager> self(this);
    // Copied now, so that the reply can be compared with the sign-in in force when it arrives.
    const uint64_t signIn = _signIn;
    TreeClimbQueue(factory->GetTreeClimb([self, signIn](const auto& error, const auto& reply) {
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        // Any failure, and a reply without trees, ends here in silence: the tree held before
        // stays, and no countdown or notice is started.
        if (!reply || TreeClimbReplyError(error, reply) || !reply->Data || !reply->Data->Trees ||
            reply->Data->Trees->empty())
            return;
        const TreeClimbPtr first = reply->Data->Trees->front();
        if (!first) return TreeClimbLog(LogLevel::Warn, "The first tree of tree-climb is missing");
        // Stored before the first notice, because listeners turn round and ask the manager for the
        // tree's name and periods. The menu row decides from them whether to make its entry.
        self->_currentTreeClimb = first;
        self->_realTimeScore = first->CurrentScore;
        // A newly fetched tree may ask for the games to be refreshed once more when it expires.
        self->_hasRefreshGames = false;
        self->RaisePropertyChanged("CurrentTreeName");
        // Stopped before the new start, otherwise a second fetch would leave two countdowns
        // ticking over the same buffer.
        self->StopRoutine(self->_eventCountdownRoutine);
        self->_eventCountdownRoutine = self->StartRoutine(self->EventCountdown());
        // A completed climb has no next game to wait for, so its free-game countdown is not
        // started.
        if (!first->Complete) {
            self->StopRoutine(self->_freeplayTimerRoutine);
            self->StartFreeplayCountdown();
        }
        self->RaisePropertyChanged("TreeClimbLobbyReady");
        self->RaisePropertyChanged("FreeplayTime");
        // Both image requests read their addresses from the tree stored above, so they cannot be
        // moved ahead of it.
        self->GetLobbyHeaderImage();
        self->GetGameCellIconImage();
    }));
}

// Fetches the held tree again by its key. `callback` runs only after a reply with a tree; a
// failed, empty or outdated reply does not call it.
void TreeClimbManager::RefreshCurrentTreeClimb(std::function<void()> callback) {
    const std::string key = CurrentKey();
    // No request leaves with an empty or unusable key. [dc:treeclimb-usable-keys]
    if (!IsUsableKey(key)) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    TreeClimbQueue(factory->GetTreeClimbByKey(key, [self, signIn, callback = std::move(callback)](const auto& error,
                                                                                                   const auto& reply) {
        // A reply for a manager that has gone or for an earlier sign-in is dropped without an
        // alert, as the player it concerns is no longer there.
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        if (!reply || TreeClimbReplyError(error, reply)) {
            // A failed refresh is announced as an empty one is, with its
            // alert: a lobby's showing that waits for it ends. [dc:treeclimb-refresh-error-not-ready]
            const auto failed = reply ? TreeClimbReplyError(error, reply) : error;
            TreeClimbLog(LogLevel::Warn, failed ? failed->ToString() : "Null response for GetTreeClimbByKey");
            self->DismissLoadingDiceAndShowErrorPopup();
            return;
        }
        if (!reply->Data || !reply->Data->Trees || reply->Data->Trees->empty() || !reply->Data->Trees->front()) {
            self->DismissLoadingDiceAndShowErrorPopup();
            // An empty answer may mean the event is over, so the menu button's removal is worked
            // out again.
            if (self->MainMenuButton()) self->DestroyMenuButtonAfterEndOfTree();
            return;
        }
        const TreeClimbPtr tree = reply->Data->Trees->front();
        self->_currentTreeClimb = tree;
        // Raised after the new tree is in place, because the menu entry answers by asking for the
        // timed reward.
        self->RaisePropertyChanged("CurrentTreeClimbUpdate");
        self->_realTimeScore = tree->CurrentScore;
        self->CheckForUnclaimedReward();
        // A countdown that still runs reads the next entry date from the current tree at each
        // tick, so it picks up the new date by itself and needs no restart.
        if (!self->_freeplayTimerRoutine.IsRunning() && !tree->Complete) self->StartFreeplayCountdown();
        // Checked on every refresh, so a completion that was not sent before gets another chance.
        // A score of 100 with a goal of 100 already counts.
        if (tree->CurrentScore >= tree->Goal) self->CompleteCurrentTreeClimb();
        if (callback) callback();
    }));
}

// Tells the server that the score has been shown and takes over the tree it sends back. Unlike a
// refresh, a failure brings no alert, only a line in the log.
void TreeClimbManager::TreeClimbAcknowledgedScore(AcknowledgeCallback callback) {
    const std::string key = CurrentKey();
    if (!IsUsableKey(key)) return;  // [dc:treeclimb-usable-keys]
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    TreeClimbQueue(factory->GetAcknowledgedCurrentScore(key, [self, signIn, callback = std::move(callback)](
                                                                 const auto& error, const auto& reply) {
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        if (!reply) {
            TreeClimbLog(LogLevel::Warn, "Null response for GetAcknowledgedCurrentScore");
        } else if (const auto failed = TreeClimbReplyError(error, reply)) {
            TreeClimbLog(LogLevel::Warn, failed->ToString());
        } else if (reply->Data && reply->Data->Tree) {
            // Replaced before the callback, so that the caller sees the new tree if it asks the
            // manager.
            self->_currentTreeClimb = reply->Data->Tree;
            if (callback) callback(*reply->Data);
            // The callback is the caller's code and may end this manager or clear its tree, so
            // both are tested again before use.
            if (self && self->_currentTreeClimb && self->_currentTreeClimb->CurrentScore >= self->_currentTreeClimb->Goal)
                self->CompleteCurrentTreeClimb();
        }
        // From here on the steps run after a failure too: rewards, the claim wait and the menu
        // button are looked at with whatever tree is held.
        if (!self) return;
        if (self->_currentTreeClimb) self->CheckForUnclaimedReward();
        // The claim wait is a routine on this object, so it is started only while the object is
        // active and enabled.
        if (self->IsActiveAndEnabled()) {
            self->_claimingRoutine = self->StartRoutine(self->ClaimWait());
            self->_claimWaitHeld = true;
        }
        if (self->MainMenuButton()) self->DestroyMenuButtonAfterEndOfTree();
    }));
}

void TreeClimbManager::DismissLoadingDiceAndShowErrorPopup() {
    // The notice goes out before the alert, so a lobby waiting to be shown hears that it is not
    // ready before the popup is raised.
    RaisePropertyChanged("TreeClimbLobbyNotReady");
    KivoGUI::AlertEvent alert;
    alert.Title = TreeClimbLocalized("TreeClimbLobbyNotReadyErrorTitle", "Error fetching lobby",
                                     "Title displayed on popup when there was an error updating the lobby.");
    alert.Message = TreeClimbLocalized(
        "TreeClimbLobbyNotReadyErrorMessage", "There was an error getting the latest data.\nPlease try again in a few minutes!",
        "Text displayed on popup when there was an error updating the lobby.");
    DomainEvents::Raise(alert);
}

// ---- periods ----

bool TreeClimbManager::IsInNormalPeriod() const {
    if (!_currentTreeClimb) return false;
    // The time is read once, so both comparisons use the same moment. Both ends are left out: at
    // the exact end date the normal period is over.
    const DateTime now = Now();
    return _currentTreeClimb->StartDate < now && now < _currentTreeClimb->EndDate;
}

bool TreeClimbManager::IsInWarningPeriod() const {
    // `IsInNormalPeriod` comes first because it also proves that there is a tree to read the
    // warning date from.
    return IsInNormalPeriod() && _currentTreeClimb->WarningDate && Now() > *_currentTreeClimb->WarningDate;
}

// With an end at 12:00 and a grace end at 14:00, this is true at 13:00 and false from 14:00 on. A
// tree without a grace date has no grace period.
bool TreeClimbManager::IsInGracePeriod() const {
    if (!_currentTreeClimb || IsInNormalPeriod() || !_currentTreeClimb->GracePeriodEndDate) return false;
    return Now() < *_currentTreeClimb->GracePeriodEndDate;
}

// The date the countdown runs to, which moves when the grace period begins. Without a tree it is a
// default date, so callers test for a tree first.
DateTime TreeClimbManager::EventEndDate() const {
    if (!_currentTreeClimb) return DateTime();
    if (IsInGracePeriod()) return *_currentTreeClimb->GracePeriodEndDate;
    return _currentTreeClimb->EndDate;
}

// With an end at 12:00 and a grace end at 14:00: at 13:00 the end date in force is 14:00, so the
// event is not expired. At 15:00 the grace period is over, the end date is 12:00 again and the
// event is expired.
bool TreeClimbManager::IsTreeClimbEventExpired() const { return _currentTreeClimb && Now() > EventEndDate(); }

bool TreeClimbManager::IsInCooldownTime() const {
    return _currentTreeClimb && _currentTreeClimb->NextEntryDate && (_currentTreeClimb->EndDate - Now()).TotalSeconds() > 0;
}

// ---- texts ----

std::string TreeClimbManager::CurrentTreeName() const {
    return _currentTreeClimb ? _currentTreeClimb->Name.value_or("") : std::string();
}

float TreeClimbManager::CurrentClimbProgress() const {
    // A goal of 0 or less is never divided by. [dc:treeclimb-goal-zero]
    if (!_currentTreeClimb || _currentTreeClimb->Goal <= 0) return 0.0f;
    // A score the server gives below 0 or past the goal still shows a climb
    // between its foot and its top. [dc:treeclimb-progress-clamped]
    const float progress = static_cast<float>(_currentTreeClimb->CurrentScore) / static_cast<float>(_currentTreeClimb->Goal);
    // The score is divided as a float, as whole numbers would give 0 until the goal is reached. A
    // score of 30 with a goal of 120 gives 0.25; 150 with a goal of 100 gives 1.5, cut to 1.
    return std::clamp(progress, 0.0f, 1.0f);
}

std::string TreeClimbManager::CurrentClimbFormattedProgress() const {
    if (!_currentTreeClimb) return "";
    // The numbers are shown as the server gave them, not clamped as the bar is: a score of 150
    // with a goal of 100 reads "150/100", followed by the points sprite if there is one.
    return StringExtensions::FillPlaces(TreeClimbLocalized("TreeClimbScoreProgress", "{0}/{1}{2}", "Tree climb score progress"),
                                        {std::to_string(_currentTreeClimb->CurrentScore),
                                         std::to_string(_currentTreeClimb->Goal), TreeClimbInlineSprite(PointsCommodity)});
}

// ---- countdowns ----

Engine::Routine TreeClimbManager::EventCountdown() {
    // The weekly challenge's templates (days, hours, minutes, seconds; and
    // hours, minutes, seconds), shared with it.
    const std::string withDays = TreeClimbLocalized("WeeklyChallengeTimeLeftLean", "~d ~h ~m");
    const std::string noDays = TreeClimbLocalized("WeeklyChallengeTimeLeftNoDaysLean", "~h ~m ~s");
    // Made once: a second's notice then copies no name.
    static const std::string timeLeftUpdate = "TreeClimbTimeLeftUpdate";
    if (_currentTreeClimb && (EventEndDate() - Now()).TotalMinutes() <= 0) {
        StringExtensions::LeanFormat(_currentTreeClimbTimeLeftBuffer, withDays, {0, 0, 0, 0});
        RaisePropertyChanged(timeLeftUpdate);
    }
    // Goes on after the event's end, showing zeros, for as long as there is a tree.
    while (_currentTreeClimb) {
        // Worked out anew at each tick because the end can move. With an end at 12:00 and a grace
        // end at 14:00, one second is left at 11:59:59, while 12:00:01 shows 1 h 59 m 59 s.
        const TimeSpan left = EventEndDate() - Now();
        // With a day or more left the text starts with the days: 27 hours become 1 day and 3
        // hours. Below a day it changes to the form that shows seconds.
        if (left.Days() >= 1) {
            StringExtensions::LeanFormat(_currentTreeClimbTimeLeftBuffer, withDays,
                                         {static_cast<int>(left.Days()), left.Hours(), left.Minutes(), left.Seconds()});
        } else if (left.TotalSeconds() > 0) {
            StringExtensions::LeanFormat(_currentTreeClimbTimeLeftBuffer, noDays, {left.Hours(), left.Minutes(), left.Seconds()});
        } else {
            // Only once per tree, or every later tick would ask again. In the exact second of the
            // end the event is not yet expired, so the refresh waits for the next tick.
            if (!_hasRefreshGames && IsTreeClimbEventExpired()) {
                _hasRefreshGames = true;
                if (IGamesManager* games = FindGamesManager()) games->RefreshGames();
            }
            StringExtensions::LeanFormat(_currentTreeClimbTimeLeftBuffer, withDays, {0, 0, 0, 0});
        }
        // Raised after the buffer is written, since the menu entry reads the buffer while it
        // answers.
        RaisePropertyChanged(timeLeftUpdate);
        co_await Engine::WaitSeconds(1.0);
    }
}

// The handle is overwritten, so callers first stop a countdown that may be running or check that
// none is.
void TreeClimbManager::StartFreeplayCountdown() { _freeplayTimerRoutine = StartRoutine(FreeplayCountdown()); }

Engine::Routine TreeClimbManager::FreeplayCountdown() {
    if (!FreeGameAvailable() && _currentTreeClimb) {
        // Reads the current tree at each call, so a refreshed entry date counts from the next
        // tick. Without a tree or a date nothing is left, which ends the loop.
        auto remaining = [this] {
            return _currentTreeClimb && _currentTreeClimb->NextEntryDate ? *_currentTreeClimb->NextEntryDate - Now() : TimeSpan();
        };
        TimeSpan left = remaining();
        RaisePropertyChanged("FreeplayTime");
        const std::string format = TreeClimbLocalized("TreeClimbFreeGameCountdownInHoursDesc", "Free game in ~h ~m ~s");
        while (left.TotalMinutes() > 0) {
            co_await Engine::WaitSeconds(1.0);
            left = remaining();
            // Leaves before a last text of zero or less is written; the free-game text follows
            // directly.
            if (left.TotalSeconds() <= 0) break;
            // The first tick has to create the text, because `LeanFormat` writes into an existing
            // string. Later ticks reuse it.
            if (!_currentTimeTillFreeGame) _currentTimeTillFreeGame.emplace();
            // The hours place holds every whole hour left: no days are shown,
            // so 26 h 30 m reads 26, not 2. [dc:treeclimb-total-hours]
            StringExtensions::LeanFormat(*_currentTimeTillFreeGame, format,
                                         {static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()});
            RaisePropertyChanged("FreeplayTime");
        }
    }
    // Reached when the wait is over and also when a free game was there from the start, so the
    // footer ends with the same text either way.
    SetFreeGameText();
}

// Writes into the field that also holds the countdown, so "FreeplayTime" shows either the time
// left or this invitation, never both.
void TreeClimbManager::SetFreeGameText() {
    _currentTimeTillFreeGame = StringExtensions::FillPlaces(
        TreeClimbLocalized("TreeClimbFooterTextFreeGame", "Beat your opponent for more{0}",
                           "Text in tree climb lobby footer when next game is free"),
        {TreeClimbInlineSprite(PointsCommodity)});
    RaisePropertyChanged("FreeplayTime");
}

// ---- the main-menu button ----

KivoGUI::ViewModel* TreeClimbManager::MainMenuButton() const { return _mainMenuButton.Get(); }

// A button that comes before the tree is not kept, so it gets no removal date either. A later
// button takes the place of an earlier one, and the end date is then worked out for it.
void TreeClimbManager::RegisterMainMenuButton(KivoGUI::ViewModel* button) {
    if (!_currentTreeClimb || !button) return;
    _mainMenuButton = Engine::Ref<KivoGUI::ViewModel>(button);
    DestroyMenuButtonAfterEndOfTree();
}

void TreeClimbManager::DestroyMenuButtonAfterEndOfTree() {
    // At most one removal may be pending: an older one could still carry a date from before the
    // tree was refreshed.
    StopRoutine(_destroyMainMenuButtonRoutine);
    if (!_currentTreeClimb) return DestroyMainMenuButtonNow();
    // The button outlives the normal end by the grace period if the tree has one.
    const DateTime end = _currentTreeClimb->GracePeriodEndDate ? *_currentTreeClimb->GracePeriodEndDate : _currentTreeClimb->EndDate;
    const DateTime now = Now();
    // At the exact end the button is not removed here, but by a wait of zero seconds.
    if (now > end) return DestroyMainMenuButtonNow();
    _destroyMainMenuButtonRoutine = StartRoutine(DestroyMenuButtonLater((end - now).TotalSeconds()));
}

// Does not look at the dates again when it wakes. It relies on `DestroyMenuButtonAfterEndOfTree`
// stopping it and starting anew when that is called again.
Engine::Routine TreeClimbManager::DestroyMenuButtonLater(double seconds) {
    co_await Engine::WaitSeconds(seconds);
    DestroyMainMenuButtonNow();
}

void TreeClimbManager::DestroyMainMenuButtonNow() {
    // Takes down the whole object and not just the view model, so the menu's row closes up. With
    // no button, or one already gone, nothing happens.
    if (KivoGUI::ViewModel* button = MainMenuButton()) button->GetGameObject().Destroy();
    _mainMenuButton = {};
}

// ---- images ----

bool TreeClimbManager::HasLobbyHeaderImage() const {
    // Tells whether the tree names an image, not whether it has loaded: `LobbyHeaderImage` can
    // still be empty while this is true.
    return _currentTreeClimb && !_currentTreeClimb->LobbyHeaderImage.value_or("").empty();
}

CellSprite TreeClimbManager::GameCellIconImage() const { return _gameCellIcon; }
CellSprite TreeClimbManager::LobbyHeaderImage() const { return _lobbyHeader; }

void TreeClimbManager::GetLobbyHeaderImage() {
    const std::string address = _currentTreeClimb ? _currentTreeClimb->LobbyHeaderImage.value_or("") : "";
    auto* textures = FindService<TextureManager>();
    // Without an address or a texture service nothing is requested, and the image field stays as
    // it is.
    if (address.empty() || !textures) return;
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    StartRoutine(textures->GetSprite(address, [self, signIn](TextureManager::Sprite sprite) {
        // Kept only for the sign-in that asked, so a slow download cannot put one player's picture
        // into the next player's lobby. A failed load, with no sprite, leaves the field alone.
        if (self && self->IsCurrentSignIn(signIn) && sprite) self->_lobbyHeader = Engine::Value::BoxShared(std::move(sprite));
    }));
}

// Works as the header's request does, but on its own: either picture may arrive first, or alone.
void TreeClimbManager::GetGameCellIconImage() {
    const std::string address = _currentTreeClimb ? _currentTreeClimb->GameCellImage.value_or("") : "";
    auto* textures = FindService<TextureManager>();
    if (address.empty() || !textures) return;
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    StartRoutine(textures->GetSprite(address, [self, signIn](TextureManager::Sprite sprite) {
        if (self && self->IsCurrentSignIn(signIn) && sprite) self->_gameCellIcon = Engine::Value::BoxShared(std::move(sprite));
    }));
}

}  // namespace Zidavo::Client
