// GamesManager, the player's actions on server games: turns, declines,
// creations, triple replays, nudges, hiding, forfeits and the daily
// achievement toasts.
#include "services/api/DiceNetworkRequestFactory.h"
#include <memory>
#include <utility>

#include "core/config/AppConfig.h"
#include "core/logging/LoggerExtensions.h"
#include "core/logging/LogManager.h"
#include "core/text/StringExtensions.h"
#include "engine/World.h"
#include "games/GameInfoExtensions.h"
#include "gameplay/support/DailyAchievementToast.h"
#include "games/actions/NudgeTime.h"
#include "games/events/GameActionEvents.h"
#include "games/events/GameEvents.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "services/net/NetworkService.h"
#include "services/serialization/Errors.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::Errors;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameInfoExtensions;
using Modules::Networking::DiceNetworkRequestFactory;

using ErrorPtr = IGamesManager::ErrorPtr;

namespace {

// Looked up at each use, so no request is built with a factory kept from earlier.
DiceNetworkRequestFactory& Factory() { return CommonServiceFactory::GetService<DiceNetworkRequestFactory>(); }

// Compares codes, not pointers, because a reply's error and the catalogue entry may be different
// objects. A null on either side gives false, so a successful reply matches no entry.
bool Same(const ErrorPtr& error, const ErrorPtr& entry) { return error && entry && error->ErrorCode == entry->ErrorCode; }

// Raises a plain alert with one way out. Callers that owe an answer pass it as onDismiss, so their
// completion runs when the alert is dismissed and not when it appears.
void Alert(std::string title, std::string message, std::function<void()> onDismiss = {}) {
    AlertEvent alert;
    alert.Title = std::move(title);
    alert.Message = std::move(message);
    alert.OnDismiss = std::move(onDismiss);
    DomainEvents::Raise(alert);
}

std::string CreateGameErrorTitle() { return GetLocalizedString("CreateGameErrorTitle", "Sorry!", "Title of the create game error"); }
std::string CreateGameErrorMessage() {
    return GetLocalizedString("CreateGameErrorMessage",
                              "We ran into an error while creating your game on our servers. Please try again in a moment.",
                              "Message of the create game error");
}

void BlockedAlert(const std::string& name, std::function<void()> onDismiss) {
    // The name goes in for the "~" of the localized text, so a translation has to keep that sign.
    Alert(GetLocalizedString("CannotPlayBlockedTitle", "Blocked Request", "Title of the blocked request alert"),
          ::StringExtensions::LeanFormat(
              GetLocalizedString("CannotPlayBlockedMessage", "~ has blocked game requests from you.",
                                 "Message of the blocked request alert; ~ is the opponent's name"),
              name),
          std::move(onDismiss));
}

// The cost step of a triple replay: none to pay, paid locally, or refused.
// Without an inventory a paid replay cannot be paid for.
ErrorPtr PayForTripleReplay(const Ptr<PlayerDto>& player, int32_t& spent) {
    // Cleared first, so that the free and the refused exits both report nothing spent.
    spent = 0;
    const auto& status = player ? player->DoOverStatus : nullptr;
    // Nothing is charged without a player or a status, with a free replay available, or under a
    // global free replay. In these cases null comes back with spent still 0, and the request goes
    // out with a cost of 0.
    if (!status || status->FreeNumberAvailable != 0 || status->HasGlobalFreeDoOver) return nullptr;
    IGameplayInventory* inventory = FindService<IGameplayInventory>();
    if (!inventory) return Errors::Economy::InsufficientFunds();
    // The local stock is charged before the request exists. A cost of 3 is passed as -3, and a
    // non-null result means the charge was refused.
    if (ErrorPtr refused = inventory->AdjustInventoryLocally(status->CostCommodityKey.value_or(""), -status->Cost))
        return refused;
    // Written only after the charge went through, because the caller sends this number to the
    // server as the price paid.
    spent = status->Cost;
    return nullptr;
}

// The main menu is the current root view.
bool OnMainMenu() {
    // Both services are checked before either is fetched, since this can be asked when the views
    // are not set up; the answer is then simply no.
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>() ||
        !CommonServiceFactory::ServiceExists<KivoGUI::Views>())
        return false;
    const auto* current = CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current();
    // The test for null keeps an empty stack from matching a main menu that is itself null.
    return current && current == CommonServiceFactory::GetService<KivoGUI::Views>().MainMenu();
}

}  // namespace

// ---- turns ----

void GamesManager::SubmitTurn(const std::shared_ptr<Game>& game, bool declined, bool resigned, bool usedBonusRoll,
                              bool disableRollValidation, std::function<void(ErrorPtr, std::shared_ptr<Game>)> handler) {
    // Without a game nothing is sent and the handler is not called.
    if (!game) return;
    const Ptr<PlayerDto> device = game->DevicePlayer();
    // The handler gets either an error with no game, or no error with the updated game, never
    // both. The manager is held through a reference that is tested in the reply, because the reply
    // may come after it is gone.
    auto request = Factory().SubmitTurn(
        game->GameId, device, game->IsGameAccepted, declined, resigned, usedBonusRoll, disableRollValidation,
        [self = Engine::Ref<GamesManager>(this), handler = std::move(handler)](const ErrorPtr& error,
                                                                               const auto& envelope) {
            const Ptr<GameGetResponse> data = envelope ? envelope->Data : nullptr;
            // A reply without an error but also without data can't be used, so it is turned into a
            // serialization error. This has to come before the data is read below.
            if (!error && !data) return handler ? handler(Errors::General::SerializationError(), nullptr) : void();
            if (error) return handler ? handler(error, nullptr) : void();
            // Done on the raw record before the Game is built from it, so that the cached name of
            // a phantom opponent is already there for the Game, the listeners and the summary.
            if (data->Game) GameInfoExtensions::FetchClientFields(*data->Game);
            auto updated = std::make_shared<Game>(data.get());
            // Listeners hear of the new game before the summary is updated and before the handler
            // runs, so they should work from the game they are handed and not look up its summary.
            Entities<Game>::RaiseEntityChanged(updated);
            if (self) self->UpdateGameSummary(*updated);
            if (handler) handler(nullptr, updated);
            // Only a finished ranked game refreshes the seasons; an ordinary turn leaves them
            // alone.
            if (updated->IsRanked && updated->IsGameOver())
                if (auto* ranked = FindService<IRankedSeasons>()) ranked->UpdateSeasons(true);
            // The flag is true while the game goes on and false once it is over.
            HandOnAchievements(*data, !updated->IsGameOver());
        });
    NetworkService::QueueNetworkRequest(request);
}

// The variant for the board, which holds a GameData and no Game. It hands on the raw response and,
// unlike the variant above, raises no entity change; the summary is updated from the record
// together with the end-of-game reward.
void GamesManager::SubmitTurn(const GameData& gameData, bool declined, bool resigned, bool usedBonusRoll,
                              bool disableRollValidation, TurnReplyHandler handler) {
    auto request = Factory().SubmitTurn(
        gameData.GameId, gameData.DevicePlayer, gameData.IsAccepted, declined, resigned, usedBonusRoll,
        disableRollValidation,
        [self = Engine::Ref<GamesManager>(this), handler = std::move(handler)](const ErrorPtr& error,
                                                                               const auto& envelope) {
            const Ptr<GameGetResponse> data = envelope ? envelope->Data : nullptr;
            // Same rule as above: a reply with neither error nor data becomes a serialization
            // error, so a null error always comes with data.
            if (!error && !data) return handler ? handler(Errors::General::SerializationError(), nullptr) : void();
            if (error) return handler ? handler(error, nullptr) : void();
            // A response may lack its game. The name fetch, the summary and the seasons are then
            // skipped, but the handler still gets the data and the achievements are still handed
            // on.
            if (data->Game) {
                GameInfoExtensions::FetchClientFields(*data->Game);
                if (self) self->UpdateGameSummary(*data->Game, data->EndGameRewardContext);
            }
            // Called after the summary is updated, so a handler that reads the summary sees this
            // turn in it.
            if (handler) handler(nullptr, data);
            // A finished ranked game moves the standing: the seasons again, as for a game's own turn.
            // [dc:ranked-seasons-after-board-turn]
            if (data->Game && data->Game->IsRanked && Duvevoze::Zidavo::Common::GameExtensions::IsGameOver(data->Game.get()))
                if (auto* ranked = FindService<IRankedSeasons>()) ranked->UpdateSeasons(true);
            // True without a game or while its outcome is still Unknown; a decided outcome gives
            // false.
            HandOnAchievements(*data, !data->Game || data->Game->Outcome == Duvevoze::Common::GameOutcome::Unknown);
        });
    NetworkService::QueueNetworkRequest(request);
}

// Shared end of both turn submissions.
void GamesManager::HandOnAchievements(const GameGetResponse& data, bool shouldForceUpdate) {
    auto* awards = FindService<IGameAwards>();
    // Without the awards service the achievements of this reply are dropped.
    if (!awards) return;
    std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>> completed;
    // A missing list becomes an empty one and the call below is made all the same, because the
    // community rewards and the update flag have to get through even when no achievement was
    // completed.
    if (data.CompletedAchievements) completed.assign(data.CompletedAchievements->begin(), data.CompletedAchievements->end());
    awards->HandleNewCompletedAchievements(completed, data.CommunityEventsPvPRewards, shouldForceUpdate);
}

void GamesManager::DeclineGameRequest(const std::string& gameId, TurnReplyHandler handler) {
    // A decline is a turn submission without a player. Of the five flags only the second,
    // declined, is true; accepted, resigned, bonus roll and disabled validation are false.
    auto request = Factory().SubmitTurn(
        gameId, nullptr, false, true, false, false, false,
        [self = Engine::Ref<GamesManager>(this), handler = std::move(handler)](const ErrorPtr& error,
                                                                               const auto& envelope) {
            // Without an envelope the handler gets the serialization error, whatever error came
            // with the reply.
            if (!envelope) return handler ? handler(Errors::General::SerializationError(), nullptr) : void();
            const Ptr<GameGetResponse> data = envelope->Data;
            // Only a clean reply with a game touches the summary, so a failed decline leaves the
            // request listed as it was.
            if (!error && data && data->Game && self) self->UpdateGameSummary(*data->Game, data->EndGameRewardContext);
            // Error and data go on as they came; the handler has to look at the error first, since
            // data may accompany it or be null without one.
            if (handler) handler(error, data);
        });
    NetworkService::QueueNetworkRequest(request);
}

// ---- creating games ----

void GamesManager::OnGameCreated(const ErrorPtr& error, const Ptr<GameGetResponse>& data, bool asGame,
                                 TurnReplyHandler onComplete) {
    // Raised before the new summary is stored, so a listener can't count on finding the game there
    // yet. The callers below have dealt with any error before they come here.
    DomainEvents::Raise(PvPGameStartedEvent{});
    if (data && data->Game) {
        // Two ways to store the same reply: as a Game built from the whole response, or as the raw
        // record with its reward context. Random games use the first, games against a chosen
        // opponent the second.
        if (asGame) UpdateGameSummary(Game(data.get()));
        else UpdateGameSummary(*data->Game, data->EndGameRewardContext);
    }
    // Last, so that the summary is in place when the caller opens the new game.
    if (onComplete) onComplete(error, data);
}

// Creates a game against a known user id. The name is not sent; it is kept only for the alert
// shown when that user has blocked the player.
void GamesManager::CreateGame(int32_t opponentUserId, StartContext startContext, TurnReplyHandler onComplete,
                              const std::string& opponentName) {
    auto request = Factory().CreatePvpBuddyGame(
        opponentUserId, startContext, AppConfig::PreferBots(),
        [self = Engine::Ref<GamesManager>(this), onComplete, opponentName](const ErrorPtr& error, const auto& envelope) {
            // The reply is worked out in OnBuddyGameReply, which the match of the day shares, so
            // both report errors alike.
            if (self) self->OnBuddyGameReply(error, envelope ? envelope->Data : nullptr, onComplete, opponentName);
        });
    NetworkService::QueueNetworkRequest(request);
}

void GamesManager::CreateMatchOfTheDayGame(int32_t opponentUserId, StartContext startContext,
                                           TurnReplyHandler onComplete, const std::string& opponentName) {
    // The opponent goes by id alone; the name is for the alerts.
    auto request = Factory().CreateMatchOfTheDayGame(
        std::nullopt, opponentUserId, startContext, false,
        [self = Engine::Ref<GamesManager>(this), onComplete, opponentName](const ErrorPtr& error, const auto& envelope) {
            if (self) self->OnBuddyGameReply(error, envelope ? envelope->Data : nullptr, onComplete, opponentName);
        });
    NetworkService::QueueNetworkRequest(request);
}

void GamesManager::OnBuddyGameReply(const ErrorPtr& error, const Ptr<GameGetResponse>& data,
                                    const TurnReplyHandler& onComplete, const std::string& opponentName) {
    // Tested before the general case, because a block is an error too and would otherwise show the
    // "try again" message. The caller hears of it once the alert is dismissed.
    if (Same(error, Errors::Games::UserHasBlockedYou()))
        return BlockedAlert(opponentName, [onComplete] {
            if (onComplete) onComplete(Errors::Games::UserHasBlockedYou(), nullptr);
        });
    // Any other error shows the general message and passes the original error on after the
    // dismissal.
    if (error)
        return Alert(CreateGameErrorTitle(), CreateGameErrorMessage(), [onComplete, error] {
            if (onComplete) onComplete(error, nullptr);
        });
    // Reached only without an error. The data may still be null; OnGameCreated then stores nothing
    // and passes the null on.
    OnGameCreated(error, data, false, onComplete);
}

// Creates a game against a typed name. It has its own reply handling because the name can be wrong
// or the player's own, which can't be told before the server answers.
void GamesManager::CreateGame(const std::string& usernameToSearchFor, TurnReplyHandler onComplete) {
    auto request = Factory().CreatePvpBuddyGame(
        usernameToSearchFor, StartContext::Username, AppConfig::PreferBots(),
        [self = Engine::Ref<GamesManager>(this), onComplete, name = usernameToSearchFor](const ErrorPtr& error,
                                                                                         const auto& envelope) {
            const Ptr<GameGetResponse> data = envelope ? envelope->Data : nullptr;
            // Makes a dismiss handler that remembers one error, so each branch below shows its own
            // alert and still completes only after it is closed.
            const auto done = [onComplete](ErrorPtr e) {
                return [onComplete, e] {
                    if (onComplete) onComplete(e, nullptr);
                };
            };
            // The two specific errors come first; the general branch after them would take them
            // for a name that was not found.
            if (Same(error, Errors::Games::CannotPlaySelf()))
                return Alert(GetLocalizedString("CannotPlaySelfTitle", "Unable to Start Game", "Title of the play self alert"),
                             GetLocalizedString("CannotPlaySelfMessage", "You cannot start a game with yourself.",
                                                "Message of the play self alert"),
                             done(Errors::Games::CannotPlaySelf()));
            if (Same(error, Errors::Games::UserHasBlockedYou()))
                return BlockedAlert(name, done(Errors::Games::UserHasBlockedYou()));
            // Every other error is shown as an unknown name, and the caller gets
            // OpponentNameNotFound instead of the error that came.
            if (error) {
                std::string message = GetLocalizedString(
                    "FindUsernameErrorMessage",
                    "We could not find a user named: {0}. Please check spelling and try again.",
                    "Message of the user not found alert; {0} is the name searched for");
                // Replaces the first "{0}" only, the 3 being its length: for "dicefan" the text
                // has "named: dicefan." A translation without the placeholder is shown unchanged.
                if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, name);
                return Alert(GetLocalizedString("FindUsernameErrorTitle", "User Not Found", "Title of the user not found alert"),
                             message, done(Errors::Games::OpponentNameNotFound()));
            }
            // No error and no data: this is logged and completes at once, without an alert, so the
            // caller alone can tell the player.
            if (!data) {
                LoggerExtensions::Warn(*Duvevoze::Common::LogManager::GetLogger("GamesManager"), "Got response with null data");
                if (onComplete) onComplete(Errors::Games::DoesntHaveGame(), nullptr);
                return;
            }
            // Without the manager the event and the summary are skipped, but the caller still gets
            // its game.
            if (self) self->OnGameCreated(nullptr, data, false, onComplete);
            else if (onComplete) onComplete(nullptr, data);
        });
    NetworkService::QueueNetworkRequest(request);
}

// No opponent is named here, so there is no blocked or not-found case: one general alert covers
// all errors.
void GamesManager::CreateRandomGame(StartContext startContext, bool isBot, bool isTutorial, TurnReplyHandler onComplete) {
    auto request = Factory().CreateRandomGame(
        startContext, isBot, isTutorial,
        [self = Engine::Ref<GamesManager>(this), onComplete](const ErrorPtr& error, const auto& envelope) {
            // As above, the caller's completion waits until the alert is dismissed.
            if (error)
                return Alert(CreateGameErrorTitle(), CreateGameErrorMessage(), [onComplete, error] {
                    if (onComplete) onComplete(error, nullptr);
                });
            const Ptr<GameGetResponse> data = envelope ? envelope->Data : nullptr;
            // Passes true for asGame, so the summary is taken from a Game built from the whole
            // response.
            if (self) self->OnGameCreated(error, data, true, onComplete);
            else if (onComplete) onComplete(error, data);
        });
    NetworkService::QueueNetworkRequest(request);
}

// ---- triple replays ----

void GamesManager::ActivatePvPTripleReplay(const std::shared_ptr<Game>& game, TripleReplayCallback callback) {
    // Without a game nothing is charged or sent, and the callback is not called.
    if (!game) return;
    // A game without an id goes on with an empty one.
    ActivatePvPTripleReplay(game->GameId.value_or(""), game->DevicePlayer(), std::move(callback));
}

void GamesManager::ActivatePvPTripleReplay(const std::string& gameId, Ptr<PlayerDto> player,
                                           TripleReplayCallback callback) {
    int32_t spent = 0;
    // Payment comes before the request. When it is refused the callback gets the reason at once,
    // during this call, and nothing is sent; otherwise the callback waits for the reply.
    if (ErrorPtr refused = PayForTripleReplay(player, spent)) {
        if (callback) callback(nullptr, refused);
        return;
    }
    auto request = Factory().ActivatePvPTripleReplay(
        gameId, spent,
        [self = Engine::Ref<GamesManager>(this), gameId, callback = std::move(callback)](const ErrorPtr& error,
                                                                                         const auto& envelope) {
            // Only an accepted replay announces itself and drops the cached turns of this game;
            // after an error both are left out. The event comes first here, so its listeners run
            // while the old turns are still cached.
            if (!error) {
                DomainEvents::Raise(GameboardEvents::TripleReplayUsedEvent::Instance());
                if (self) self->RemoveCachedGameTurnDtos(gameId);
            }
            // Runs on success and on failure, with null data when the reply had no envelope.
            if (callback) callback(envelope ? envelope->Data : nullptr, error);
        });
    NetworkService::QueueNetworkRequest(request);
}

void GamesManager::ActivateDMSTripleReplay(const std::string& towerId, const std::shared_ptr<Game>& game,
                                           const std::string& /*gameId, not read*/, DmsReplayCallback callback) {
    if (!game) return;
    ActivateDMSTripleReplay(towerId, game->GameId.value_or(""), game->DevicePlayer(), std::move(callback));
}

void GamesManager::ActivateDMSTripleReplay(const std::string& towerId, const std::string& gameId,
                                           Ptr<PlayerDto> player, DmsReplayCallback callback) {
    // Shown from before the payment until the reply. The reply's callback shares ownership, so the
    // popup stays alive after this method has returned.
    auto busy = std::make_shared<IndeterminateOperationPopup>(
        GetLocalizedString("TripleReplayLoading", "Replay...", "Shown while a triple replay is sent"));
    int32_t spent = 0;
    if (ErrorPtr refused = PayForTripleReplay(player, spent)) {
        // This path sends no request, so no reply would ever take the popup down; it has to be
        // released here.
        busy->ReleaseReservation();
        if (callback) callback(nullptr, refused);
        return;
    }
    auto request = Factory().ActivateDMSTripleReplay(
        towerId, gameId, spent,
        [self = Engine::Ref<GamesManager>(this), gameId, busy, callback = std::move(callback)](const ErrorPtr& error,
                                                                                               const auto& envelope) {
            // Released first and for errors as well, so that the popup no longer covers whatever
            // the event or the callback brings up.
            busy->ReleaseReservation();
            if (!error) {
                // Here the cached turns go before the event, so a listener that reloads the game
                // does not get them back from the cache.
                if (self) self->RemoveCachedGameTurnDtos(gameId);
                DomainEvents::Raise(GameboardEvents::TripleReplayUsedEvent::Instance());
            }
            if (callback) callback(envelope ? envelope->Data : nullptr, error);
        });
    NetworkService::QueueNetworkRequest(request);
}

// ---- nudges ----

void GamesManager::NudgeUser(const std::string& gameId, PlainReplyCallback callback) {
    NetworkService::QueueNetworkRequest(Factory().NudgeUser(
        gameId, [callback = std::move(callback)](const ErrorPtr& error, const auto& envelope) {
            if (callback) callback(error, envelope);
        }));
    // Noted as soon as the request is queued, without waiting for the reply, so the wait for the
    // next nudge begins now. The reply, even a failed one, does not change the note.
    RecordNudge(gameId, Duvevoze::Common::DateTime::UtcNow());
}

bool GamesManager::HasNudgeTimeElapsed(const GameInfoDto& game) const {
    // A game without an id and one with no nudge on record are treated alike: the check below gets
    // no nudge time and has only the last move to go by.
    const Ptr<GameNudgeStatus> status = game.GameId ? FindNudgeStatus(*game.GameId) : nullptr;
    return NudgeTime::HasElapsed(game.LastMoveDate,
                                 status ? std::optional(status->LastNudgedTime) : std::nullopt,
                                 ApproximateServerTime());
}

// ---- hiding ----

void GamesManager::HideGame(const std::string& gameId, PlainReplyCallback callback) {
    // Fetched before the erase, since it is the only way to bring the entry back if the server
    // refuses. It is null for an unknown game; the request is sent even then.
    Ptr<GameInfoDto> backup = FindGameSummary(gameId);
    if (backup) _gameSummariesById.erase(gameId);
    // Announced right away, so the game leaves the list without waiting for the server.
    RaisePropertyChanged("Games");
    NetworkService::QueueNetworkRequest(Factory().HideGame(
        gameId, [self = Engine::Ref<GamesManager>(this), gameId, backup, callback = std::move(callback)](
                    const ErrorPtr& error, const auto& envelope) {
            // A summary that came back meanwhile (a sync) is newer than the backup. [dc:hide-restore-newer]
            if (error && backup && self && !self->FindGameSummary(gameId)) {
                // Puts the old entry back only when the request failed, there was one, and none
                // has appeared since. The list is then announced a second time.
                self->_gameSummariesById[gameId] = backup;
                self->RaisePropertyChanged("Games");
            }
            if (callback) callback(error, envelope);
        }));
}

// ---- forfeits ----

void GamesManager::ForfeitGame(const std::shared_ptr<Game>& game, std::function<void(std::shared_ptr<Game>)> callback,
                               std::function<void()> callbackDismiss, bool isGiftRecipientPlayer1stForfeitDialog) {
    using Duvevoze::Common::GameStatus;
    if (!game) return;
    // Refuses while a player is missing, while an opponent is being searched for, or while the
    // request is open, unless the flag lets a gift's recipient out of it. With both players there
    // and status Requested, the flag true leads on to the question and false ends here. The code
    // further down reads both players without testing them and relies on this check.
    if (!game->Player1 || !game->Player2 || game->Status == GameStatus::Searching ||
        (game->Status == GameStatus::Requested && !isGiftRecipientPlayer1stForfeitDialog)) {
        Alert(GetLocalizedString("CantForfeitYetTitle", "Oops...", "Title of the cannot forfeit alert"),
              GetLocalizedString("CantForfeitYetMessage", "You cannot forfeit until both parties have accepted the game",
                                 "Message of the cannot forfeit alert"));
        // Runs at once, not when the alert is closed, unlike the dismissal of the question below.
        if (callbackDismiss) callbackDismiss();
        return;
    }
    const int32_t device = DeviceUserId();
    const bool gift = game->IsGiftingGame();
    AlertEvent confirm;
    confirm.IsConfirm = true;
    confirm.Title = GetLocalizedString("ForfeitConfirmDialogTitle", "Forfeiting", "Title of the forfeit confirmation");
    confirm.Message = GetLocalizedString("ForfeitConfirmDialogMessage", "Are you sure you want to forfeit the game?",
                                         "Message of the forfeit confirmation");
    confirm.ActionLabel = GetLocalizedString("Yes", "Yes", "Yes");
    confirm.DeclineLabel = GetLocalizedString("No", "No", "No");
    confirm.CustomData = std::make_shared<KivoGUI::CustomAlertPayload>(
        gift ? KivoGUI::CustomAlertPayload::AlertType::GiftForfeit : KivoGUI::CustomAlertPayload::AlertType::Default,
        std::map<std::string, Engine::Value>{{"IsGiftGameForfeit", Engine::Value(gift)},
                                             {"IsGiftGameRecipientPlayer", Engine::Value(game->Player1->UserId != device)}});
    confirm.OnDismiss = callbackDismiss;
    // The game is held by the handler, so it stays alive while the question is open. Nothing about
    // it changes until the player accepts.
    confirm.OnAccept = [self = Engine::Ref<GamesManager>(this), game, callback] {
        if (self) self->ForfeitConfirmed(game, callback);
    };
    DomainEvents::Raise(confirm);
}

void GamesManager::ForfeitConfirmed(const std::shared_ptr<Game>& game, std::function<void(std::shared_ptr<Game>)> callback) {
    using Duvevoze::Common::GameStatus;
    const int32_t device = DeviceUserId();
    // Writes a resignation by the device user into any record handed to it, which lets the local
    // game and the copy share it. With device user 7 as Player1 and 9 as Player2, the winner is 9;
    // with the seats swapped it is still 9.
    const auto resign = [device](GameDto& record) {
        record.ResigningPlayerId = device;
        record.LastMoveDate = ApproximateServerTime();
        record.Status = GameStatus::Resigned;
        record.WinningPlayerId = record.Player1->UserId == device ? record.Player2->UserId : record.Player1->UserId;
    };
    if (game->IsLocalGame()) {
        resign(*game);
        game->GameOverDate = ApproximateServerTime();
        // In a local game the side whose turn it is gives up, which need not be the device user.
        // These ids therefore replace those that resign has just set: on the device user's turn
        // the loser is the device user and the winner -1, otherwise the reverse.
        if (game->CurrentPlayerId == device) {
            game->ResigningPlayerId = device;
            game->WinningPlayerId = -1;
        } else {
            game->ResigningPlayerId = -1;
            game->WinningPlayerId = device;
        }
        // A local game needs no server: the result is stored and the callback runs before this
        // method returns.
        UpdateCachedLocalGame(game, true);
        if (callback) callback(game);
        return;
    }
    // The resignation goes out on a copy: the game itself changes only once
    // the server has accepted it. [dc:forfeit-on-copy]
    auto copy = std::make_shared<Game>(game.get(), game->EndGameReward(), game->RewardsDto());
    resign(*copy);
    // Read before sending, because the reply copies the server's fields over this game and the
    // tier may not survive that.
    const bool wagering = game->PvPWageringTier != nullptr;
    // Of the four flags only the second, resigned, is set. The reply handler below holds the
    // original game, as that is the object to bring up to date.
    SubmitTurn(copy, false, true, false, false,
               [self = Engine::Ref<GamesManager>(this), game, wagering, callback](ErrorPtr error,
                                                                                   std::shared_ptr<Game> updated) {
                   if (error) {
                       // An expired game gets its own text, since trying again can't help there;
                       // every other error asks the player to try again.
                       if (Same(error, Errors::Turns::GameNotPlayable()))
                           Alert(GetLocalizedString("GameExpiredErrorTitle", "This game has expired.",
                                                    "Title of the expired game alert"),
                                 GetLocalizedString("GameExpiredErrorMessage",
                                                    "The game you are trying to play has expired.",
                                                    "Message of the expired game alert"));
                       else
                           Alert(GetLocalizedString("SubmitTurnError", "Unable to Submit Turn",
                                                    "Title of the submit turn error"),
                                 GetLocalizedString("SubmitTurnErrorMessage",
                                                    "We ran into an error while submitting your turn. Please try again in a moment.",
                                                    "Message of the submit turn error"));
                       // Null tells the caller that the forfeit failed. It is called without
                       // waiting for the alert to close, and the original game still has its old
                       // status.
                       if (callback) callback(nullptr);
                       return;
                   }
                   // Copies into the existing object, so that whoever holds this game sees the
                   // resignation without having to swap it for the new one.
                   if (updated) Game::CopyRecordFields(*updated, *game);
                   if (self && updated) self->UpdateGameSummary(*updated);
                   if (callback) callback(updated);
                   // Raised only for a wagering game and only if the main menu is showing when the
                   // reply arrives. It follows the callback, so a callback that moves to the menu
                   // can make this true.
                   if (wagering && OnMainMenu())
                       DomainEvents::Raise(ForfeitedPvpWageringGameEvent{});
               });
}

// ---- daily achievements ----

void GamesManager::ShowDailyAchievement() {
    auto* awards = FindService<IGameAwards>();
    // Shows nothing once the player has seen the daily achievements, or while there is no awards
    // service.
    if (!awards || awards->HasSeenDailyAchievements()) return;
    std::vector<std::shared_ptr<Toast>> toasts;
    // Null entries are passed over, so there may be fewer toasts than awards, or none.
    for (const auto& achievement : awards->DailyAwards())
        if (achievement) toasts.push_back(std::make_shared<DailyAchievementToast>(*achievement));
    // The toaster is checked for only when there is something to show; without it the toasts are
    // dropped.
    if (toasts.empty() || !CommonServiceFactory::ServiceExists<ToasterManager>()) return;
    // Handed over as one batch, in the order of the awards.
    CommonServiceFactory::GetService<ToasterManager>().Enqueue(toasts);
}

void GamesManager::TestError() { Engine::World::Current()->GetConsole().LogError("Something bad happened!"); }

}  // namespace Zidavo::Client
