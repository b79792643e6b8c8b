/*
 * Fetches the wagering configuration with its tiers and answers from them whether the player may
 * wager and which tier is free, featured or affordable. Sign-ins, level-ups, forfeits and finished
 * wagered games ask for it again; a usable reply goes through HandleReceivedWageringConfiguration,
 * which stores it, starts the asset set-up and announces new tiers and suspensions. The last
 * unlocked tier, the pending unlock message and the suspension notice live in the player prefs.
 * The request queue, ready test and lobby opener are statics set from outside, and the first
 * request waits for the ready test.
 */
#include "competition/wagering/PVPWageringManager.h"

#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "competition/wagering/WageringEvents.h"
#include "core/config/Constants.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "games/events/GameActionEvents.h"
#include "progress/stats/StatsManager.h"
#include "records/envelope/Response.h"
#include "records/progress/AwardEvents.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PvPWageringConfigResponse;
using Duvevoze::Zidavo::Common::PvPWageringTierDto;
using Duvevoze::Zidavo::Common::PvPWageringUserStatus;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Built on first use and not tied to an instance, so the static setters can fill it before a
// manager exists.
Competition::ManagerRoad& WageringRoad() {
    static Competition::ManagerRoad road;
    return road;
}

// Null without a current world. Callers test for that and then behave as if nothing were stored.
Engine::PlayerPrefs* WageringPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

std::function<void()>& WageringLobbyOpener() {
    static std::function<void()> opener;
    return opener;
}

// No inventory counts as a balance of 0, so a tier with a wager above 0 is then out of reach.
int32_t WageringHeld() {
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(PVPWageringManager::WagerCommodity) : 0;
}

}  // namespace

// GameStarted and IsLobbyLoading are also the literal names their setters announce, so the strings
// here and there must change together.
void PVPWageringManager::Describe(Engine::ClassBuilder<PVPWageringManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("IsPvpWageringReady", &PVPWageringManager::IsPvpWageringReady)
        .Property("IsWageringEnabled", &PVPWageringManager::IsWageringEnabled)
        .Property("IsLobbyAvailable", &PVPWageringManager::IsLobbyAvailable)
        .Property("IsPlayerSuspended", &PVPWageringManager::IsPlayerSuspended)
        .Property("IsFreeEntryAvailable", &PVPWageringManager::IsFreeEntryAvailable)
        .Property("GameStarted", &PVPWageringManager::GameStarted)
        .Property("ShowNewUnlockedTier", &PVPWageringManager::ShowNewUnlockedTier)
        .Property("IsLobbyLoading", &PVPWageringManager::IsLobbyLoading);
}

void PVPWageringManager::SetRequestQueue(RequestQueue queue) { WageringRoad().SetRequestQueue(std::move(queue)); }
void PVPWageringManager::SetReadyToPlayTest(std::function<bool()> test) { WageringRoad().SetReadyToPlayTest(std::move(test)); }
void PVPWageringManager::SetLobbyOpener(std::function<void()> opener) { WageringLobbyOpener() = std::move(opener); }
bool PVPWageringManager::HasLobbyOpener() { return static_cast<bool>(WageringLobbyOpener()); }
void PVPWageringManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    WageringRoad().Queue(std::move(request));
}

// ---- life cycle ----

void PVPWageringManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<PVPWageringManager>(*this);
    _isPvpWageringReady = false;
    SetGameStarted(false);
    // The event handlers below and the later replies hold this Ref and test it before touching the
    // manager.
    const Engine::Ref<PVPWageringManager> self(this);
    _handlers.push_back(DomainEvents::Subscribe<PvPGameStartedEvent>([self](const PvPGameStartedEvent& e) {
        if (!self) return;
        // The games manager raises the event without its game: the game in
        // focus stays what it was. [dc:wagering-game-started-keeps-game]
        if (e.Game) self->_game = e.Game;
        self->SetGameStarted(true);
    }));
    // Starts raised so that the first UpdateStatsIfNeeded fetches; a finished wagered game raises
    // it again.
    _isStatsUpdateNeeded = true;
    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        // Games without a wagering tier are ignored, so the game in focus and the selected tier
        // stay as they were.
        if (!self || !e.GameDto || !e.GameDto->PvPWageringTier) return;
        // The new Game must be in place before Refresh, which takes the selected tier from it.
        self->_game = std::make_shared<Game>(e.GameDto.get(), e.EndGameReward, e.RewardsDto);
        self->_isStatsUpdateNeeded = true;
        self->Refresh();
        self->RequestConfiguration();
    }));
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->RequestConfiguration();
    }));
    _handlers.push_back(DomainEvents::Subscribe<ForfeitedPvpWageringGameEvent>([self](const auto&) {
        if (self) self->RequestConfiguration();
    }));
    _handlers.push_back(DomainEvents::Subscribe<LeveledUpEvent>([self](const auto&) {
        if (!self) return;
        // Stays raised until a usable reply arrives with wagering enabled, so a failed request
        // does not lose the check.
        self->_verifyNewUnlockedTier = true;
        self->RequestConfiguration();
    }));
    _ports = InstallPvPWageringPorts(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    StartRoutine(StartUp());
}

// Takes back what OnCreated set up. The subscriptions go before the registration, and the base
// class comes last, as it came first in OnCreated.
void PVPWageringManager::OnTeardown() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    _handlers.clear();
    _ports.reset();
    CommonServiceFactory::Unregister<PVPWageringManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

// The first configuration needs the signed-in player; sign-ins ask again.
// [dc:wagering-first-config-when-ready]
Engine::Routine PVPWageringManager::StartUp() {
    auto ready = Engine::WaitUntil([] { return WageringRoad().Ready(); });
    co_await ready;
    RequestConfiguration();
}

// ---- configuration ----

void PVPWageringManager::RequestConfiguration() {
    // Without the factory nothing is asked and nothing retries here; the next sign-in, level-up,
    // forfeit or finished wagered game asks again.
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<PVPWageringManager> self(this);
    QueueRequest(factory->GetWageringConfig([self](const auto& error, const auto& reply) {
        // A failed reply is dropped, so the last good configuration and tiers stay in use.
        if (!self || error || !reply || reply->Error) return;
        self->HandleReceivedWageringConfiguration(reply->Data);
    }));
}

void PVPWageringManager::HandleReceivedWageringConfiguration(const std::shared_ptr<PvPWageringConfigResponse>& data) {
    // A reply without its configuration changes nothing. [dc:wagering-config-without-configuration]
    if (!data || !data->Configuration) return;
    SetConfiguration(data->Configuration);
    _tiers = data->Tiers;
    // Judged on the new configuration and the new tiers, so both must be stored first. A suspended
    // player passes this gate, otherwise the suspension step at the end would not be reached.
    if (!IsWageringEnabled()) return;
    // Configurations can arrive several times while the set-up still waits for the assets manager;
    // the pending flag keeps a second routine from starting.
    if (!_isPvpWageringReady && !_assetsPending) {
        _assetsPending = true;
        StartRoutine(InitialiseAssets());
    }
    // Compares tiers after a level-up or while no tier is stored yet. Example: nothing stored and
    // the first two of three tiers unlocked stores the second tier's name and announces it; the
    // next plain reply skips the comparison.
    if (_verifyNewUnlockedTier || !LatestUnlockedTier()) {
        _verifyNewUnlockedTier = false;
        if (HasUnlockedNewTier()) {
            // Tier name and message flag are written before the event, so its listeners already
            // read ShowNewUnlockedTier as true.
            SetLatestUnlockedTier(GetLatestUnlockedTier());
            SetShowNewUnlockedTier(true);
            DomainEvents::Raise(PvpWageringUnlockedTierEvent{});
        }
    }
    // Three cases. Suspended without the stored notice: alert. Suspended with it: neither branch
    // does anything. No longer suspended: the notice is removed, so a later suspension alerts
    // again.
    if (IsUnusualActivityDetected()) OnUnusualActivityDetected();
    else if (!IsPlayerSuspended()) RemoveUnusualActivityDetectedFlag();
}

Engine::Routine PVPWageringManager::InitialiseAssets() {
    auto assets = Engine::WaitUntil([] { return FindService<PvpWageringAssetsManager>() != nullptr; });
    co_await assets;
    _assetsPending = false;
    if (_isPvpWageringReady) co_return;
    // Reads _tiers after the wait, so it gets the list of the latest reply, not the one that
    // started the routine. Once ready, later configurations do not run Init again.
    if (auto* manager = FindService<PvpWageringAssetsManager>()) manager->Init(_tiers);
    _isPvpWageringReady = true;
    RaisePropertyChanged("WageringTiers");
}

void PVPWageringManager::SetConfiguration(WageringConfigPtr configuration) {
    _configuration = std::move(configuration);
    RaisePropertyChanged("Configuration");
}

// Null for a missing or empty list. The position matters: the first tier decides whether wagering
// is enabled, and it is the one that can be free.
WageringTierPtr PVPWageringManager::FirstTier() const {
    return _tiers && !_tiers->empty() ? _tiers->front() : nullptr;
}

WageringTierPtr PVPWageringManager::TierByKey(const std::string& tierKey) const {
    if (!_tiers) return nullptr;
    // A tier without a key compares as an empty key.
    for (const auto& tier : *_tiers)
        if (tier && tier->TierKey.value_or("") == tierKey) return tier;
    return nullptr;
}

// A null tier has a wager of 0, the same answer as a tier that costs nothing.
int PVPWageringManager::WagerOf(const PvPWageringTierDto* tier) {
    return tier ? PvpWageringGameRewards::GetWager(*tier, WagerCommodity) : 0;
}

// Free entry needs the house opponent it is played against: without one the
// tier is paid. [dc:wagering-free-without-bot]
bool PVPWageringManager::IsFreeEntryAvailable() const {
    // _hasPlayedFreeEntry closes the free entry even while the stored configuration still offers
    // it.
    return _configuration && _configuration->FreeEntryAvailable && _configuration->FreeEntryBot && !_hasPlayedFreeEntry;
}

bool PVPWageringManager::IsPlayerSuspended() const {
    return _configuration && Duvevoze::Zidavo::Common::IsWageringSuspension(_configuration->UserStatus);
}

// Needs an unlocked first tier. Suspension counts as enabled here; code that must keep suspended
// players out has to test IsPlayerSuspended as well, as IsLobbyAvailable does.
bool PVPWageringManager::IsWageringEnabled() const {
    const auto first = FirstTier();
    if (!_configuration || !first || !first->IsUnlocked()) return false;
    return _configuration->UserStatus == PvPWageringUserStatus::Enabled || IsPlayerSuspended();
}

bool PVPWageringManager::IsLobbyAvailable() const {
    // IsWageringEnabled is false without a configuration, so it has to stand before the read of
    // LobbyEnabled.
    return IsWageringEnabled() && !IsPlayerSuspended() && _configuration->LobbyEnabled;
}

// True for a suspension the player has not been told about yet. Without prefs there is no record
// of the notice, so each suspended reply counts as new.
bool PVPWageringManager::IsUnusualActivityDetected() const {
    auto* prefs = WageringPrefs();
    return IsPlayerSuspended() && !(prefs && prefs->HasKey(UnusualActivityDetectedKey));
}

// No value means nothing was ever stored or it was deleted, which
// HandleReceivedWageringConfiguration takes as a reason to compare tiers.
std::optional<std::string> PVPWageringManager::LatestUnlockedTier() const {
    auto* prefs = WageringPrefs();
    if (!prefs || !prefs->HasKey(PvPWageringLatestUnlockedTier)) return std::nullopt;
    return prefs->GetString(PvPWageringLatestUnlockedTier);
}

void PVPWageringManager::SetLatestUnlockedTier(const std::optional<std::string>& name) {
    auto* prefs = WageringPrefs();
    if (!prefs) return;
    // No value deletes the key instead of storing an empty name, so LatestUnlockedTier reports
    // nothing stored.
    if (name) prefs->SetString(PvPWageringLatestUnlockedTier, *name);
    else prefs->DeleteKey(PvPWageringLatestUnlockedTier);
    prefs->Save();
}

bool PVPWageringManager::ShowNewUnlockedTier() const {
    auto* prefs = WageringPrefs();
    // Due at the value 1; a stored 0, a missing key and missing prefs all mean no message.
    return prefs && prefs->HasKey(ShowNewUnlockedTierMessage) && prefs->GetInt(ShowNewUnlockedTierMessage) == 1;
}

void PVPWageringManager::SetShowNewUnlockedTier(bool show) {
    if (auto* prefs = WageringPrefs()) {
        prefs->SetInt(ShowNewUnlockedTierMessage, show ? 1 : 0);
        prefs->Save();
    }
}

// The last unlocked tier in list order wins, so the loop runs to the end: with unlocked, unlocked,
// locked the result is the second. It gives the TierName, while HighestAffordableTier gives the
// TierKey; the two are not interchangeable.
std::optional<std::string> PVPWageringManager::GetLatestUnlockedTier() const {
    std::optional<std::string> latest;
    if (!_tiers) return latest;
    for (const auto& tier : *_tiers)
        if (tier && tier->IsUnlocked()) latest = tier->TierName;
    return latest;
}

bool PVPWageringManager::HasUnlockedNewTier() const {
    const auto stored = LatestUnlockedTier();
    const auto latest = GetLatestUnlockedTier();
    // With nothing stored, one unlocked tier that has a name is enough.
    if (!stored) return latest.has_value();
    // Compares names, not ranks: a stored name that differs from the latest one counts as new.
    return *stored != latest.value_or("");
}

// The last unlocked tier whose wager the balance covers, by list position and not by wager size.
// Holding 500 with unlocked wagers of 100, 400 and 1000 gives the second tier's key. No match, or
// an empty key, gives no value.
std::optional<std::string> PVPWageringManager::HighestAffordableTier() const {
    const int32_t held = WageringHeld();
    std::optional<std::string> key;
    if (_tiers)
        for (const auto& tier : *_tiers)
            if (tier && tier->IsUnlocked() && WagerOf(tier.get()) <= held) key = tier->TierKey;
    if (key && key->empty()) return std::nullopt;
    return key;
}

bool PVPWageringManager::IsFeaturedTier(const std::string& tierKey) const {
    const auto first = FirstTier();
    // The first tier is the candidate while free entry is open, and remains so when no tier is
    // affordable. Otherwise the highest affordable tier replaces it: with the third affordable,
    // the third is featured and the first is not.
    std::string candidate = first ? first->TierKey.value_or("") : std::string();
    if (!IsFreeEntryAvailable())
        if (const auto affordable = HighestAffordableTier()) candidate = *affordable;
    return tierKey == candidate;
}

bool PVPWageringManager::IsFreeTier(const std::string& tierKey) const {
    const auto first = FirstTier();
    return IsFreeEntryAvailable() && first && tierKey == first->TierKey.value_or("");
}

// ---- unusual activity ----

void PVPWageringManager::OnUnusualActivityDetected() {
    // The notice is stored before the alert goes out, so a further suspended reply does not raise
    // a second alert.
    if (auto* prefs = WageringPrefs()) {
        prefs->SetInt(UnusualActivityDetectedKey, 1);
        prefs->Save();
    }
    KivoGUI::AlertEvent alert;
    alert.Title = Localized("UADTitle", "");
    alert.Message = Localized("UADMessage", "");
    alert.ActionLabel = Localized("UADGotIt", "");
    alert.DeclineLabel = Localized("UADContactSupport", "");
    alert.IsConfirm = true;
    alert.IsConfirmOnRight = false;
    alert.UseBigDialog = true;
    alert.DontUseDimissOnClose = true;
    const Engine::Ref<PVPWageringManager> self(this);
    // Dismissing leads to the support page instead of just closing, so this action belongs with
    // DeclineLabel and the two settings that limit dismissal; change them together.
    alert.OnDismiss = [self] {
        if (self) self->OpenCustomerSupportPage();
    };
    alert.CustomData = std::make_shared<KivoGUI::CustomAlertPayload>(KivoGUI::CustomAlertPayload::AlertType::UnusualActivityDetected,
                                                                     std::map<std::string, Engine::Value>{});
    alert.DisableBackButtonDismiss = true;
    DomainEvents::Raise(alert);
    DomainEvents::Raise(UnusualActivityDetectedEvent{});
}

void PVPWageringManager::RemoveUnusualActivityDetectedFlag() {
    auto* prefs = WageringPrefs();
    // Runs on each enabled reply without a suspension; the key test avoids saving the prefs when
    // there is nothing to remove.
    if (!prefs || !prefs->HasKey(UnusualActivityDetectedKey)) return;
    prefs->DeleteKey(UnusualActivityDetectedKey);
    prefs->Save();
}

void PVPWageringManager::OpenCustomerSupportPage() {
    if (Engine::World* world = Engine::World::Current()) world->GetApplication().OpenURL(Constants::customerSupportURL);
}

// ---- statistics, the game in focus ----

void PVPWageringManager::UpdateStatsIfNeeded(std::function<void(bool fetched)> onStatsUpdated) {
    if (!_isStatsUpdateNeeded) return;
    auto* stats = FindService<StatsManager>();
    auto* user = FindService<ISignedInUser>();
    const auto id = user ? user->SignedInUserId() : std::nullopt;
    if (!stats || !id) return;
    const Engine::Ref<PVPWageringManager> self(this);
    stats->FetchStatsAndXp(*id, /*force=*/true, [self, onStatsUpdated = std::move(onStatsUpdated)](const auto& fetched) {
        if (!self) return;
        // Lowered at the reply, not at the request, so a second call in between fetches again. A
        // reply without stats lowers it too and reaches the callback as false.
        self->_isStatsUpdateNeeded = false;
        if (onStatsUpdated) onStatsUpdated(fetched != nullptr);
    });
}

void PVPWageringManager::Refresh() {
    // Without a wagered game in focus the current tier selection is kept.
    if (!_game || !_game->PvPWageringTier) return;
    _selectedTier = _game->PvPWageringTier;
    RaisePropertyChanged("");
}

void PVPWageringManager::OnWageringLobbyOpen() {
    if (WageringLobbyOpener()) WageringLobbyOpener()();
}

// The opponent picker opens itself (its scene loaded first when it is not in yet).
void PVPWageringManager::OnSelectOpponentOpen() {
    Competition::WithScreen(SelectOpponentView, SelectBuddyPVPWageringViewModel::StaticType().Name(), [](KivoGUI::ViewModel& view) {
        // The screen arrives as a plain ViewModel; one of another type is left alone.
        if (auto* picker = dynamic_cast<SelectBuddyPVPWageringViewModel*>(&view)) picker->OnSelectOpponentOpen();
    });
}

SelectBuddiesChallengeManager* PVPWageringManager::SelectBuddyManager() const { return FindService<SelectBuddiesChallengeManager>(); }

void PVPWageringManager::SetSelectedTier(WageringTierPtr tier) {
    _selectedTier = std::move(tier);
    RaisePropertyChanged("SelectedTier");
}

void PVPWageringManager::SetLobbyLoading(bool loading) {
    // Announces real changes only, unlike SetGameStarted, which announces each write, also the
    // initial false from OnCreated.
    if (_lobbyLoading == loading) return;
    _lobbyLoading = loading;
    RaisePropertyChanged("IsLobbyLoading");
}

void PVPWageringManager::SetGameStarted(bool started) {
    _gameStarted = started;
    RaisePropertyChanged("GameStarted");
}

// ---- developer commands ----

namespace {

// The one answer the developer's dialogs are given, for both buttons.
const std::function<void()>& WageringDummy() {
    static const std::function<void()> dummy = [] {};
    return dummy;
}

}  // namespace

// These four commands use a dialog that is already loaded. Unlike PVPWageringDialogViewModel::Show
// they do not load its scene, so without it they do nothing.
void PVPWageringManager::TestShow_gameStart() {
    if (auto* dialog = PVPWageringDialogViewModel::Registered()) dialog->ShowGameStart(WageringDummy(), WageringDummy());
}
void PVPWageringManager::TestShow_rematch() {
    if (auto* dialog = PVPWageringDialogViewModel::Registered()) dialog->ShowConfirmRematch(WageringDummy(), WageringDummy());
}
void PVPWageringManager::TestShow_challengeReceived() {
    if (auto* dialog = PVPWageringDialogViewModel::Registered()) dialog->ShowChallengeReceived(WageringDummy(), WageringDummy());
}
void PVPWageringManager::TestShow_challengeDeclined() {
    if (auto* dialog = PVPWageringDialogViewModel::Registered()) dialog->ShowChallengeDeclined(WageringDummy(), WageringDummy());
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> PVPWageringManager::Commands() {
    const Engine::Ref<PVPWageringManager> self(this);
    // Turns a member function into a command handler that ignores its arguments. The member
    // pointer is applied to the raw pointer from Get, after the Ref has been tested.
    const auto run = [self](void (PVPWageringManager::*show)()) {
        return [self, show](Duvevoze::Common::CommandHandlerAttribute::Args) {
            if (self) (self.Get()->*show)();
        };
    };
    return {
        {"showpvpwageringdialog_gamestart", "Show the PVP Wagering Dialog box for game start.", run(&PVPWageringManager::TestShow_gameStart)},
        {"showpvpwageringdialog_rematch", "Show the PVP Wagering Dialog box for rematch confirmation.",
         run(&PVPWageringManager::TestShow_rematch)},
        {"showpvpwageringdialog_challengereceived", "Show the PVP Wagering Dialog box for accepting challenges.",
         run(&PVPWageringManager::TestShow_challengeReceived)},
        {"showpvpwageringdialog_challengedeclined", "Show the PVP Wagering Dialog box for finding a lucky match.",
         run(&PVPWageringManager::TestShow_challengeDeclined)},
    };
}

void RegisterPVPWageringTypes() {
    Engine::TypeRegistry::Instance().Register<PVPWageringManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
