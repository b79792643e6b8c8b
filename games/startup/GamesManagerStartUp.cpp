// GamesManager coming to life: the start routine (after the services library
// and the sign-in), the handlers of game pushes, the random-game deep link
// and sign-ins, and the choice between the legacy and the new game board.
#include "games/store/GamesManager.h"

#include <algorithm>
#include <cctype>

#include "accounts/PlayerReadiness.h"

#include "core/config/AppConfig.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LoggerExtensions.h"
#include "core/logging/LogManager.h"
#include "core/registry/ServiceUtility.h"
#include "engine/World.h"
#include "games/events/GameEvents.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/startup/GameboardModeRules.h"
#include "games/startup/StartUpEvents.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/IGameboardView.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "services/accounts/UserEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserService;
using Zidavo::Client::AppConfig;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::PushMessageType;
using Duvevoze::Zidavo::Common::PushMessageTypeExtensions;

namespace {

// Asked for at each use: the logger factory may change (tests capture the log).
std::shared_ptr<Duvevoze::Common::ILogger> StartLog() { return Duvevoze::Common::LogManager::GetLogger("GamesManager"); }

// The services library is up and a signed-in player's session is open.
bool ReadyToLoad() { return ServicesUpAndPlayerReady(); }

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

Engine::PlayerPrefs& Prefs() { return Engine::World::Current()->GetPrefs(); }

}  // namespace

// The host must match exactly while the path may differ in case: "/Random/Start" is accepted, but
// the host "Game" is not.
bool GamesManager::IsRandomGameDeepLink(const DeepLinkRequestedEvent& link) {
    return link.Host == "game" && EqualsIgnoringCase(link.AbsolutePath, "/random/start");
}

// ---- the start routine ----

void GamesManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    StartRoutine(StartUp());
}

// Waits for the sign-in, loads the games, subscribes, and then attaches the optional features.
// Each wait gives control back to the engine, so the later steps can run many frames after the
// first ones.
Engine::Routine GamesManager::StartUp() {
    // Started ahead of the wait below, since it chooses by whether a user is logged in. After that
    // wait a player would be signed in, and the choice would fall on the legacy board each time.
    if (CachedGameboardMode() == GameboardMode::Undefined) StartRoutine(SetAppropriateGameboard());
    auto ready = Engine::WaitUntil(ReadyToLoad);
    co_await ready;

    ReloadData();
    const Engine::Ref<GamesManager> self(this);
    // The handlers are added only once a session is open, because they download, create or reload
    // games.
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        if (self) self->OnPushMessage(e);
    });
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->OnDeepLink(e);
    });
    _onLoggedIn = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent&) {
        if (self) self->OnLoggedIn();
    });
    _isStarted = true;

    // Without a wagering switch there is nothing to wait for: wagering is off.
    if (FindService<IPvPWageringActivation>()) {
        // The port is looked up at each poll, and its disappearance ends the wait too. An answer
        // of false counts as decided; only an empty optional keeps the routine waiting.
        auto decided = Engine::WaitUntil([] {
            auto* activation = FindService<IPvPWageringActivation>();
            return !activation || activation->IsFeatureEnabled().has_value();
        });
        co_await decided;
    }
    // Looked up afresh, as the port found before the wait may have gone by now.
    if (auto* activation = FindService<IPvPWageringActivation>()) {
        if (activation->IsFeatureEnabled().value_or(false)) WaitForPvpWageringManager();
        // The value of the moment was handled just above; this listener covers a switch that turns
        // on later.
        _onActivationChanged = activation->ListenOnActivationChanged([self] {
            auto* current = FindService<IPvPWageringActivation>();
            if (self && current && current->IsFeatureEnabled().value_or(false)) self->WaitForPvpWageringManager();
        });
    }
    if (Duvevoze::Client::Services::FeatureGate::IsOn("TreeClimb") &&
        Duvevoze::Client::Services::FeatureGate::Current()) {
        // The tree-climb port may be registered after this point, so the pointer is filled in by
        // the callback.
        Duvevoze::Common::ServiceUtility::WaitForService<ITreeClimbGames>([self](ITreeClimbGames& treeClimb) {
            if (self) self->_tcManager = &treeClimb;
        });
    }
    // Runs as an application routine rather than one of this component, which is why it is given a
    // Ref and tests it itself.
    KivoGUI::KivoApplication::StartApplicationRoutine(SetGameboardTypeViaExperiment(self));
}

// Before the first merged sync a sign-in changes nothing: the start's own
// load is still on its way. A sign-out emptied the store, though, and nothing
// else would fill it again: that sign-in loads it as the start does, once the
// new player is ready to play. [dc:reload-after-sign-out]
void GamesManager::OnLoggedIn() {
    if (_summariesLoaded) {
        LoggerExtensions::Info(*StartLog(), "Reloading games due to login...");
        ReloadData();
    } else if (_emptiedBySignOut) {
        StartRoutine(ReloadWhenReadyToPlay());
    }
}

Engine::Routine GamesManager::ReloadWhenReadyToPlay() {
    auto ready = Engine::WaitUntil(ReadyToLoad);
    co_await ready;
    // Filled meanwhile (a load, or a merged sync): nothing is missing. Another
    // sign-in's routine may have run first.
    if (_summariesLoaded) _emptiedBySignOut = false;
    // If the summaries were loaded during the wait, the flag was cleared just above, and the
    // routine ends without a second load.
    if (!_emptiedBySignOut) co_return;
    LoggerExtensions::Info(*StartLog(), "Reloading games due to login...");
    ReloadData();
}

void GamesManager::WaitForPvpWageringManager() {
    Duvevoze::Common::ServiceUtility::WaitForService<IPvPWageringManager>(
        [self = Engine::Ref<GamesManager>(this)](IPvPWageringManager& manager) {
            if (!self) return;
            // The start and a later activation can both deliver the same manager. "Games" is
            // announced only when the pointer differs, and after it is stored, so listeners
            // already see the new manager.
            const bool changed = self->_wageringManager != &manager;
            self->_wageringManager = &manager;
            if (changed) self->RaisePropertyChanged("Games");
        });
}

// ---- pushes, deep links ----

void GamesManager::OnPushMessage(const PushMessageReceivedEvent& e) {
    const PushMessageType type = e.Message.Type;
    const std::string gameId = e.Message.GameId.value_or("");
    // A message the native chat screen shows as it arrives is read already.
    const auto* nativeChat = FindService<INativeChat>();
    // An open chat counts only for its own game: a message for another game still raises that
    // game's unread count.
    const bool readInNativeChat = nativeChat && nativeChat->IsOpen() && nativeChat->GameId() == gameId;
    // Counted before the returns below, so a chat message that arrives without opening the app is
    // counted although no download follows.
    if (type == PushMessageType::MessageNew && !readInNativeChat)
        if (const Ptr<GameInfoDto> summary = FindGameSummary(gameId)) summary->UnreadMessageCount += 1;
    if (!PushMessageTypeExtensions::IsGamePushMessage(type)) return;
    // A new chat message is worth a download only when the app was opened from it, as the player
    // is then taken to that game.
    if (type == PushMessageType::MessageNew && !e.IsFromAppOpen) return;
    // Both values are copied for the callback, which can run after the event is gone.
    const bool fromAppOpen = e.IsFromAppOpen;
    const bool forChat = type == PushMessageType::MessageNew;
    DownloadGame(gameId, [self = Engine::Ref<GamesManager>(this), fromAppOpen, forChat](ErrorPtr,
                                                                                         Ptr<GameGetResponse> reply) {
        // The error is not looked at: a reply without a game ends the handling here and leaves the
        // screen as it is.
        if (!self || !reply || !reply->Game) return;
        auto game = std::make_shared<Game>(reply.get());
        // A finished game updates its summary and the reward inbox first, whichever board is in
        // use and whether or not the game is then shown.
        if (game->IsGameOver()) {
            self->UpdateGameSummary(*reply->Game, reply->EndGameRewardContext);
            if (auto* inbox = FindService<IGameRewardsInbox>()) inbox->UpdateRewards();
        }
        // Asked for inside the callback, since the mode may have changed during the download.
        const bool newBoard = self->CurrentGameBoardMode() == GameboardMode::newGameboard;
        if (fromAppOpen) {
            if (!newBoard) {
                self->ShowOnLegacyBoard(game, forChat);
                return;
            }
            // A game already on the new board is given its new data in place; TryToOpenGame is for
            // a game that is not showing.
            if (self->IsShowingOnNewBoard(*reply->Game)) {
                DomainEvents::Raise(GameDataUpdateEvent{{}, std::make_shared<DefaultGameData>(*reply->Game),
                                                        GameDataUpdateContext::NewOpponentTurn});
                return;
            }
            self->TryToOpenGame(reply);
            return;
        }
        // From here on the push came while the app was in use. Nothing is opened: the new board
        // hears of the data and then has its outcome checked, and the legacy board gets nothing
        // from this handler.
        if (!newBoard) return;
        DomainEvents::Raise(GameDataUpdateEvent{{}, std::make_shared<DefaultGameData>(*reply->Game),
                                                GameDataUpdateContext::NewOpponentTurn});
        if (auto* boards = FindService<IGameboardService>()) boards->CheckGameOutcomeOnCurrentGameboard(reply);
    });
}

// A cached board alone is not enough. Its view must also be the current root view and its data
// must carry this game's id, or the game counts as not showing.
bool GamesManager::IsShowingOnNewBoard(const GameDto& record) const {
    auto* cache = FindService<IGameboardCache>();
    auto* view = FindService<IGameboardView>();
    const Gameboard* board = cache ? cache->CurrentGameboard() : nullptr;
    return board && view && view->IsCurrentRootView() && board->GameData() &&
           board->GameData()->GameId == record.GameId.value_or("");
}

void GamesManager::OnDeepLink(const DeepLinkRequestedEvent& link) {
    if (!IsRandomGameDeepLink(link)) return;
    // A link from outside must not start a game on its own: the player says yes first. [dc:random-game-confirm]
    AlertEvent confirm;
    confirm.IsConfirm = true;
    confirm.Title = GetLocalizedString("RandomGameDeepLinkTitle", "New Game", "Title of the random game link prompt");
    confirm.Message = GetLocalizedString("RandomGameDeepLinkMessage", "Start a game against a random opponent?",
                                         "Message of the random game link prompt");
    confirm.ActionLabel = GetLocalizedString("Yes", "Yes", "Yes");
    confirm.DeclineLabel = GetLocalizedString("No", "No", "No");
    // The game is created only in here, so declining the prompt leaves everything as it was.
    confirm.OnAccept = [self = Engine::Ref<GamesManager>(this)] {
        if (!self) return;
        self->CreateGame(-1, Duvevoze::Common::StartContext::Random, [self](ErrorPtr, Ptr<GameGetResponse> reply) {
            if (!self || !reply || !reply->Game) return;
            if (self->CurrentGameBoardMode() == GameboardMode::newGameboard) self->TryToOpenGame(reply);
            else self->ShowOnLegacyBoard(std::make_shared<Game>(reply.get()), false);
        });
    };
    DomainEvents::Raise(confirm);
}

void GamesManager::ShowOnLegacyBoard(std::shared_ptr<Game> game, bool forChat) {
    // The assembled client registers the legacy board at start-up; a client
    // put together without it (a test's) has no board to show the game on.
    if (!FindService<ILegacyGameboardScreen>()) return;
    StartRoutine(OpenGame<ILegacyGameboardScreen>(std::move(game), forChat));
}

// ---- board mode ----

GamesManager::GameboardMode GamesManager::CachedGameboardMode() const {
    // With nothing stored this reads as Undefined, the value StartUp tests for to pick a first
    // mode.
    return static_cast<GameboardMode>(Prefs().GetInt(GameboardModePrefsKey, static_cast<int>(GameboardMode::Undefined)));
}

void GamesManager::SetCachedGameboardMode(GameboardMode mode) {
    Prefs().SetInt(GameboardModePrefsKey, static_cast<int>(mode));
}

// Reading the mode can write it: the answer is kept in the field and may be stored. With the field
// Undefined and newGameboard stored, a strong phone answers newGameboard and stores nothing. With
// both Undefined it answers legacyGameboard and stores that. A weak device or tablet answers
// legacyGameboard and leaves field and preference untouched.
GamesManager::GameboardMode GamesManager::SelectedGameBoardMode() {
    using Rules = GameboardModeRules;
    // The casts go by number, so the two enums have to keep the same values.
    const auto choice = Rules::Select(static_cast<Rules::Mode>(_selectedGameBoardMode),
                                      static_cast<Rules::Mode>(CachedGameboardMode()), DeviceIsWeakOrTablet());
    _selectedGameBoardMode = static_cast<GameboardMode>(choice.Field);
    if (choice.StorePreference) SetCachedGameboardMode(_selectedGameBoardMode);
    return static_cast<GameboardMode>(choice.Answer);
}

void GamesManager::SetSelectedGameBoardMode(GameboardMode mode) {
    // Sets the field for this session and the preference for later ones, unlike
    // SetGameboardVersion, which changes only the field.
    _selectedGameBoardMode = mode;
    SetCachedGameboardMode(mode);
}

GamesManager::GameboardMode GamesManager::CurrentGameBoardMode() {
    // An iPad is answered before Select is consulted. Other weak devices get the same answer from
    // Select.
    if (DeviceQualityManager::IsIPad()) return GameboardMode::legacyGameboard;
    return SelectedGameBoardMode();
}

bool GamesManager::DeviceIsWeakOrTablet() {
    return DeviceQualityManager::IsCrippledDevice() || DeviceQualityManager::IsIPad();
}

Engine::Routine GamesManager::SetAppropriateGameboard() {
    auto users = Engine::WaitUntil([] { return CommonServiceFactory::ServiceExists<UserService>(); });
    co_await users;
    // A user already logged in gets the legacy board, and a device with nobody logged in gets the
    // new one. The choice is stored, so the next start finds a mode and does not choose again.
    SetSelectedGameBoardMode(UserService::Instance().IsLoggedIn() ? GameboardMode::legacyGameboard
                                                                  : GameboardMode::newGameboard);
}

void GamesManager::DefineExperimentVariables() {
    // Has to run before the experiments are fetched, because a variable that was not defined gets
    // no answer.
    if (auto* experiments = FindService<IExperimentVariables>())
        experiments->DefineVariable(GameboardStyleOverrideVariable, GameboardTypeNone);
}

Engine::Routine GamesManager::SetGameboardTypeViaExperiment(Engine::Ref<GamesManager> self) {
    if (!self) co_return;
    if (DeviceIsWeakOrTablet()) {
        // Stored without waiting for the experiments, so no experiment can move such a device to
        // the new board.
        self->SetSelectedGameBoardMode(GameboardMode::legacyGameboard);
        co_return;
    }
    // At most 5 s for the experiments; then the default "None" changes nothing.
    const double deadline = Engine::World::Current()->GetTime().RealtimeSinceStartup() + ExperimentWaitSeconds;
    // Ends when there is no experiments service, when the variables are loaded, or at the
    // deadline. A wait begun at 12 s gives up at 17 s.
    auto loaded = Engine::WaitUntil([deadline] {
        auto* experiments = FindService<IExperimentVariables>();
        return !experiments || experiments->AreVariablesLoaded() || Engine::World::Current()->GetTime().RealtimeSinceStartup() >= deadline;
    });
    co_await loaded;
    // Tested again because the manager may have gone during the wait, and the Ref does not keep
    // it.
    if (!self) co_return;
    auto* experiments = FindService<IExperimentVariables>();
    std::string value = GameboardTypeNone;
    // Asked once more, since the wait also ends at the deadline; the value then stays at its
    // default.
    if (experiments && experiments->AreVariablesLoaded())
        value = experiments->Value(GameboardStyleOverrideVariable).value_or(GameboardTypeNone);
    self->_gameStyleOverride = value;
    // Only these two names change the mode, in any letter case, and the change is stored. Any
    // other text leaves both the field and the preference alone.
    if (EqualsIgnoringCase(value, GameboardTypeLegacy)) self->SetSelectedGameBoardMode(GameboardMode::legacyGameboard);
    else if (EqualsIgnoringCase(value, GameboardTypeSingleScreen)) self->SetSelectedGameBoardMode(GameboardMode::newGameboard);
}

void GamesManager::SetGameboardVersion(int mode) {
    if (DeviceQualityManager::IsIPad()) {
        LoggerExtensions::Warn(*StartLog(), "iPad only supports the legacy gameboards");
        return;
    }
    // Accepts 0, 1 and 2, which also keeps the index into the three names below within bounds; -1
    // and 3 are refused.
    if (mode < 0 || mode > static_cast<int>(GameboardMode::Undefined)) {
        LoggerExtensions::Warn(*StartLog(), std::to_string(mode) + " is not a valid GameboardMode");
        return;
    }
    static const char* names[] = {"legacyGameboard", "newGameboard", "Undefined"};
    LoggerExtensions::Info(*StartLog(), std::string(names[mode]) + " selected");
    // Only the field changes, so the choice is not stored. Setting Undefined drops the session's
    // choice, and SelectedGameBoardMode then falls back to the stored preference.
    _selectedGameBoardMode = static_cast<GameboardMode>(mode);
}

}  // namespace Zidavo::Client
