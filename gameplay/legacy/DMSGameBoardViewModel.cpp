/*
 * Runs a turn of a tower challenge on the legacy board: it scores the turn, sends it and puts the
 * returned game on the board. SetDMSGame is the entry for a new game state; it wraps the record
 * and the tower in a Game for the base board. A submission keeps a backup of the record, writes
 * the turn into the live one and waits for HandleTurnReply, which either shows the game after the
 * master's answer or hands over to RestoreAfterFailedTurn. Two marks block play meanwhile: one
 * until the reply arrives, the other for two seconds after it. Overlay, lessons, awards and skin
 * are looked up as optional services at the moment of use.
 */
#include "gameplay/legacy/DMSGameBoardViewModel.h"

#include <algorithm>
#include <utility>

#include "core/events/DomainEntityEvents.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/serialization/Errors.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::Errors;
using Duvevoze::Zidavo::Common::GameModel;
using Duvevoze::Zidavo::Common::TowerInfoModel;

// A copy of the tower game that the turn's writing leaves alone: the
// challenger, its state and its board are copied (the board on the device
// shares its cells with the game it was made from).
std::shared_ptr<GameModel> DmsBoardBackupOf(const GameModel& model)
{
    // Each level below is replaced by its own copy, so a later write to the live challenger, state
    // or cells cannot reach the backup. A level that is null stays as Clone left it.
    auto copy = model.Clone();
    if (model.Player1) {
        copy->Player1 = model.Player1->Clone();
        if (const auto& state = model.Player1->State) {
            copy->Player1->State = state->Clone();
            if (state->GameBoard)
                copy->Player1->State->GameBoard = std::make_shared<RecordModel::ArrayOf<int32_t>>(*state->GameBoard);
        }
    }
    return copy;
}

// A null at any level, or an empty reward list, counts as no timed chests. The answer becomes
// IsDms2 in the tower's game-over event.
bool DmsBoardHasTimedChests(const TowerInfoModel* tower)
{
    return tower && tower->Tower && tower->Tower->DynamicChestRewards && !tower->Tower->DynamicChestRewards->empty();
}

std::string DmsBoardText(const char* key, const char* english, const char* comment)
{
    return GetLocalizedString(key, english, comment);
}

}  // namespace

// The names registered here are the strings the RaisePropertyChanged calls below use, so a rename
// has to touch both. The three skin values go through lambdas taking a mutable board, since
// reading one may fill the skin cache.
void DMSGameBoardViewModel::Describe(Engine::ClassBuilder<DMSGameBoardViewModel>& c)
{
    c.Namespace("Zidavo.Client")
        .Property("GameboardTower", &DMSGameBoardViewModel::GameboardTower)
        .Property("WaitingForDMSTurn", &DMSGameBoardViewModel::WaitingForDMSTurn)
        .Property("IsGamePlayable", &DMSGameBoardViewModel::IsGamePlayable)
        .Property("CanRewind", &DMSGameBoardViewModel::CanRewind)
        .Property("FreeRewindAvailable", &DMSGameBoardViewModel::FreeRewindAvailable)
        .Property("FreshStartCost", &DMSGameBoardViewModel::FreshStartCost)
        .Property("FreshStartNuxText", &DMSGameBoardViewModel::FreshStartNuxText)
        .Property("FreshStartText", &DMSGameBoardViewModel::FreshStartText)
        .Property("IsRequestingRewind", &DMSGameBoardViewModel::IsRequestingRewind)
        .Property("IsFreshStartNuxShown", &DMSGameBoardViewModel::IsFreshStartNuxShown)
        .Property("DiceMasterIsPlaying", &DMSGameBoardViewModel::DiceMasterIsPlaying)
        .Property("StreakText", &DMSGameBoardViewModel::StreakText)
        .Property("StreakPrizeBannerTexture", &DMSGameBoardViewModel::StreakPrizeBannerTexture)
        .Property("BlurColor", [](DMSGameBoardViewModel& vm) { return vm.BlurColor(); })
        .Property("DifficultyContainerBackgroundColor",
                  [](DMSGameBoardViewModel& vm) { return vm.DifficultyContainerBackgroundColor(); })
        .Property("MasterBackgroundTexture", [](DMSGameBoardViewModel& vm) { return vm.MasterBackgroundTexture(); })
        .Property("CurrentGameInitialMasterTierIndex", &DMSGameBoardViewModel::CurrentGameInitialMasterTierIndex)
        .Property("CurrentGameInitialMasterIndex", &DMSGameBoardViewModel::CurrentGameInitialMasterIndex)
        .Method("RequestRewindDMSGame", &DMSGameBoardViewModel::RequestRewindDMSGame)
        .Method("PressRiskIt", &DMSGameBoardViewModel::PressRiskIt)
        .Method("ShowFreshStart", &DMSGameBoardViewModel::ShowFreshStart)
        .Method("DmsAutoplayWin", &DMSGameBoardViewModel::DmsAutoplayWin)
        .Method("DmsAutoplayLose", &DMSGameBoardViewModel::DmsAutoplayLose);
}

DMSGameBoardViewModel::DMSGameBoardViewModel() = default;

// ---- the game ----

void DMSGameBoardViewModel::SetDMSGame(GameModelPtr gameModel, TowerPtr towerModel, bool isInitialState, bool isFreshStart)
{
    _dmsGameModel = std::move(gameModel);
    // Another tower has another skin.
    if (towerModel != _tower) _skin.reset();
    // The skin check has to come before this move, while _tower still holds the previous tower. It
    // compares pointers: a tower object whose Status alone was replaced keeps its skin.
    _tower = std::move(towerModel);
    // Either one missing leaves the board without a game, but the two members keep whatever was
    // passed in.
    if (!_dmsGameModel || !_tower) {
        SetGame(nullptr);
        return;
    }
    auto game = std::make_shared<Game>(*_dmsGameModel, *_tower);
    // The tower's requests and the caches know the game by the tower status's id.
    game->GameId = _tower->Status ? _tower->Status->GameId : std::nullopt;
    // The challenger is the device player and the master the opponent; both are assigned before
    // SetGame, so the base board receives a complete game.
    game->SetDevicePlayer(game->Player1);
    game->SetOpponentPlayer(game->Player2);
    SetGame(std::move(game));
    // Turn replies, triple replays and restored games pass false. The initial indexes therefore
    // keep naming the place where this game began even after the tower's status has moved on, and
    // the overlay gets no new data.
    if (!isInitialState) return;
    _initialTierIndex = _tower->Status ? _tower->Status->TierIndex() : 0;
    _initialMasterIndex = _tower->Status ? _tower->Status->MasterChallengeIndex() : 0;
    if (auto* overlay = FindService<IDmsBoardOverlay>()) overlay->SetPreGameData(_dmsGameModel, _tower, isFreshStart);
}

// Counts the scored boxes of the tower record, not of the Game. An open box holds -1, so a box
// scored with 0 still counts: cells of -1, 12, 0 and -1 give 2. A record without a board gives 0.
int DMSGameBoardViewModel::GetTurnCount() const
{
    if (!_dmsGameModel || !_dmsGameModel->Player1 || !_dmsGameModel->Player1->State ||
        !_dmsGameModel->Player1->State->GameBoard)
        return 0;
    const auto& cells = *_dmsGameModel->Player1->State->GameBoard;
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int32_t cell) { return cell != -1; }));
}

// ---- life cycle ----

void DMSGameBoardViewModel::OnLoaded()
{
    CommonServiceFactory::Register<DMSGameBoardViewModel>(*this);
    RegisterLegacyBoard(LegacyBoardKind::Dms, *this);
    // The listeners set up in OnFirstFrame and the overlay shown before the first turn do nothing
    // until this flag is set.
    _dmsConsequenceEnabled = true;
    _freshStartNuxShown = false;
    if (_freshStartNux) _freshStartNux->GetGameObject().SetActive(false);
}

void DMSGameBoardViewModel::OnFirstFrame()
{
    BaseGameBoardViewModel::OnFirstFrame();
    // The fresh-start lesson starts as soon as the game offers a fresh start.
    const Engine::Ref<DMSGameBoardViewModel> self(this);
    // Any property change on the board runs this check, so no single event has to announce the
    // offer. The shown flag, set by TransitionFreshStartNux, ends the repeated starts. The
    // reference is tested first in case the board is gone.
    _onAnyProperty = ListenOnPropertyChanged([self](KivoGUI::PropertyName, const Engine::Value&) {
        if (!self || !self->_dmsConsequenceEnabled || self->_freshStartNuxShown || !self->CanRewind()) return;
        if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->StartFreshStartLesson();
    });
    // The back key also ends the fresh-start lesson, but just for a board that is active and
    // enabled.
    RegisterVersionChangeHandler<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self || !self->_dmsConsequenceEnabled || !self->IsActiveAndEnabled()) return;
        if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->CompleteFreshStartLesson();
    });
}

void DMSGameBoardViewModel::OnTeardown()
{
    BaseGameBoardViewModel::OnTeardown();
    // Pairs with the registration at the end of Show.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    // Another board may have registered itself since; its entry must survive the teardown of this
    // one.
    if (FindService<DMSGameBoardViewModel>() == this) CommonServiceFactory::Unregister<DMSGameBoardViewModel>();
}

void DMSGameBoardViewModel::Show(bool ignoreOngoingTransition)
{
    if (BoardScreenPorts().Screen.IsLandscape()) {
        // In landscape the board comes without a transition.
        GetGameObject().SetActive(true);
        SetIsVisible(true);
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true, true);
        // With no transition to wait for, the landscape path reports the end of the segue itself,
        // so the lesson check and the overlay before the first turn run as they do in portrait.
        HandleSegueComplete();
    } else {
        BaseGameBoardViewModel::Show(ignoreOngoingTransition);
    }
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void DMSGameBoardViewModel::HandleSegueComplete()
{
    BaseGameBoardViewModel::HandleSegueComplete();
    if (!IsActiveAndEnabled() || !IsVisible()) return;
    if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->CheckBoardLessons();
    // All 13 turns still open means that nothing has been scored yet. Once one box is filled, 12
    // remain and the overlay stays away.
    if (!_dmsConsequenceEnabled || !_game || TurnsRemaining() != MaxTurns) return;
    // In landscape this can run inside Show, in the very call that pushes the board, so the
    // overlay waits for the next frame. Portrait arrives after its transition and shows it at
    // once.
    if (BoardScreenPorts().Screen.IsLandscape()) KivoGUI::KivoApplication::StartApplicationRoutine(PushOverlayNextFrame());
    else ShowPreGameOverlay();
}

Engine::Routine DMSGameBoardViewModel::PushOverlayNextFrame()
{
    // The routine belongs to the application, not to the board, so the board may be destroyed
    // during the wait; the reference is tested again before use.
    const Engine::Ref<DMSGameBoardViewModel> self(this);
    co_await Engine::WaitFrame();
    if (self) self->ShowPreGameOverlay();
}

void DMSGameBoardViewModel::ShowPreGameOverlay()
{
    if (auto* overlay = FindService<IDmsBoardOverlay>()) overlay->ShowPreGame();
}

void DMSGameBoardViewModel::LoadImages(bool isTutorial)
{
    BaseGameBoardViewModel::LoadImages(isTutorial);
    if (_tower) RaisePropertyChanged("MasterBackgroundTexture", MasterBackgroundTexture());
}

// The skin is looked up on first use and then kept. If there is no skin service or no tower at
// that moment, the default colours are kept too, until SetDMSGame brings a different tower or
// another reset happens.
const DmsBoardSkin& DMSGameBoardViewModel::Skin()
{
    if (!_skin) {
        _skin = std::make_shared<DmsBoardSkin>();
        if (auto* skins = FindService<IDmsBoardSkin>(); skins && _tower) *_skin = skins->SkinOf(*_tower);
    }
    return *_skin;
}

Engine::Color DMSGameBoardViewModel::BlurColor() { return Skin().BlurColor; }

Engine::Color DMSGameBoardViewModel::DifficultyContainerBackgroundColor()
{
    return Skin().DifficultyContainerBackgroundColor;
}

Engine::Value DMSGameBoardViewModel::MasterBackgroundTexture() { return Skin().MasterBackgroundTexture; }

// ---- turns ----

void DMSGameBoardViewModel::SetWaitingForDMSTurn(bool waiting)
{
    _waitingForDMSTurn = waiting;
    RaisePropertyChanged("WaitingForDMSTurn", waiting);
    // Whether the player may roll is announced together with the waiting mark, so that bound views
    // read both again.
    RaisePropertyChanged("CanRoll", CanRoll());
}

// The held mark outlasts the base flag: EndSubmission drops the base one as the reply is handled,
// yet the board still answers that it is submitting until the hold ends.
bool DMSGameBoardViewModel::IsSubmittingTurn() const
{
    return _holdingSubmittingMark || BaseGameBoardViewModel::IsSubmittingTurn();
}

// Navigation stays locked for the same span as the held mark, in addition to the base board's own
// reasons.
bool DMSGameBoardViewModel::IsNavigationLocked() const
{
    return _holdingSubmittingMark || BaseGameBoardViewModel::IsNavigationLocked();
}

void DMSGameBoardViewModel::HoldSubmittingAfterReply()
{
    // Each hold takes a new number, and a routine clears the mark only if its number is still the
    // latest. If hold 2 begins 1.5 s after hold 1, the first routine wakes at 2.0 s, finds 2
    // instead of 1 and leaves; the second clears the mark at 3.5 s.
    const uint64_t hold = ++_submittingHold;
    _holdingSubmittingMark = true;
    // The host outlives the board's scene and its deactivation, so the mark is
    // always cleared; without a host (the end of the run) nothing would.
    if (!KivoGUI::KivoApplication::StartApplicationRoutine(ClearSubmittingAfterReply(Engine::Ref<DMSGameBoardViewModel>(this), hold))) {
        // The routine was not started, so both marks are taken down at once, without the two
        // seconds.
        _holdingSubmittingMark = false;
        SetWaitingForDMSTurn(false);
    }
}

Engine::Routine DMSGameBoardViewModel::ClearSubmittingAfterReply(Engine::Ref<DMSGameBoardViewModel> self, uint64_t hold)
{
    // Waiting for the server ends as soon as the routine runs; just the submitting mark lasts
    // through the delay below.
    if (self) self->SetWaitingForDMSTurn(false);
    co_await Engine::WaitSeconds(2.0);
    // The board may have been destroyed during the delay, or a newer hold may own the mark now.
    if (!self || self->_submittingHold != hold) co_return;
    self->_holdingSubmittingMark = false;
    // A turn submitted meanwhile keeps its own mark.
    if (!self->BaseGameBoardViewModel::IsSubmittingTurn()) self->SetIsSubmittingTurn(false);
}

// A turn waiting for its reply overrides everything else. Otherwise the base board's yes is
// enough, and its no can still be overruled by the tower's entry window. The start is exclusive
// and the end inclusive: with a window from 10:00 to 12:00, exactly 10:00 is refused and exactly
// 12:00 accepted. A missing start counts as open, a missing end as not playable.
bool DMSGameBoardViewModel::IsGamePlayable() const
{
    if (_waitingForDMSTurn) return false;
    if (BaseGameBoardViewModel::IsGamePlayable()) return true;
    if (!_tower || !_tower->Status) return false;
    const auto& status = *_tower->Status;
    const auto now = ApproximateServerTime();
    if (status.EntryStartTime && !(now > *status.EntryStartTime)) return false;
    return status.EntryEndTime && !(now > *status.EntryEndTime);
}

void DMSGameBoardViewModel::Roll()
{
    // The board lesson ends on the press itself, even when the roll is then refused.
    if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->CompleteBoardLesson();
    if (!CanRoll()) return;
    const auto me = DevicePlayer();
    // When the triple replay is on offer and at least one remains in this game, the press asks the
    // server for the replay instead of throwing dice. The dice come with the game that
    // OnSuccessfulTripleReplay puts on the board.
    if (ShowTripleReplayButton() && me && me->DoOverStatus && me->DoOverStatus->NumberRemainingInGame >= 1 &&
        !_isUsingTripleReplay && _tower && _tower->Tower) {
        IGamesManager* games = FindGamesManager();
        if (!games) return;
        // Set before the request goes out, so another press while it is pending does not send a
        // second activation from here.
        _isUsingTripleReplay = true;
        const Engine::Ref<DMSGameBoardViewModel> self(this);
        games->ActivateDMSTripleReplay(_tower->Tower->Id.value_or(""), _game->GameId.value_or(""), me,
                                       [self](Ptr<Duvevoze::Zidavo::Common::MutateGameResponse> reply, IGamesManager::ErrorPtr error) {
                                           if (self) self->OnSuccessfulTripleReplay(std::move(reply), std::move(error));
                                       });
        return;
    }
    BaseGameBoardViewModel::Roll();
}

// Plays the turn by one of two routes. An autoplay skips scoring and sends the wanted outcome. A
// normal turn goes through fixed steps: score, back up, write into the Game, copy into the tower
// record, send. An autoplay value without submitToServer, or in the tutorial, takes the normal
// route and is ignored.
void DMSGameBoardViewModel::SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin)
{
    // The tower plays an autoplayed game out itself, before the first turn:
    // there is no box to score and no turn of the player's to write.
    // [dc:dms-autoplay-without-turn]
    const bool autoplay = autoplayWin.has_value() && submitToServer && !isTutorial;
    if (autoplay) {
        // ScoreTurn is not called on this route, so its refusals are made here and the submitting
        // flag is raised by hand.
        if (IsSubmittingTurn() || _waitingForDMSTurn || !_tower || !_tower->Tower || !_dmsGameModel) return;
        SetIsSubmittingTurn(true);
        _backupGameModel = DmsBoardBackupOf(*_dmsGameModel);
    } else {
        ScoreTurn(isTutorial);
        // A turn with no box picked was refused by the scoring (its alert shown).
        if (!IsSubmittingTurn() || !ScoreType()) return;
        const auto me = DevicePlayer();
        if (!me || !_game || (!isTutorial && (!_tower || !_tower->Tower || !_dmsGameModel))) {
            // The scoring has already raised the submitting flag; leaving without EndSubmission
            // would keep the board locked.
            EndSubmission(false);
            return;
        }
        // Must precede WriteDevicePlayerTurn: the Game shares its cells with this record, so a
        // later backup would already contain the turn.
        if (!isTutorial) _backupGameModel = DmsBoardBackupOf(*_dmsGameModel);
        WriteDevicePlayerTurn(*me);
        if (!isTutorial) {
            // Held by reference, so a challenger created on the next line is stored in the record
            // itself.
            auto& challenger = _dmsGameModel->Player1;
            if (!challenger) challenger = RecordModel::Make<Duvevoze::Zidavo::Common::GameChallengerModel>();
            if (!challenger->State) challenger->State = RecordModel::Make<Duvevoze::Zidavo::Common::ClientGameStateModel>();
            challenger->State->TurnCount = me->State->TurnCount;
            // A new array: the backup keeps the board before the turn.
            challenger->State->GameBoard = me->State->GameBoard
                                               ? std::make_shared<RecordModel::ArrayOf<int32_t>>(me->State->GameBoard->begin(),
                                                                                                 me->State->GameBoard->end())
                                               : nullptr;
        }
        // A turn that is not sent ends here as accepted: there is no reply to wait for and no
        // restore.
        if (!submitToServer) {
            EndSubmission(true);
            return;
        }
    }

    IDiceNetworkRequestFactory* requests = FindService<IDiceNetworkRequestFactory>();
    if (!requests) {
        GameplayLog().Error("A tower turn needs the request factory.");
        // The turn is already written or the flag raised, so even this early failure has to go
        // through the restore.
        RestoreAfterFailedTurn(nullptr);
        return;
    }
    SetWaitingForDMSTurn(true);
    const std::string towerId = _tower->Tower->Id.value_or("");
    const std::weak_ptr<bool> alive = _alive;
    const Engine::Ref<DMSGameBoardViewModel> self(this);
    // The reply may arrive after the board is gone. It is dropped when the token has expired or
    // holds false, or when the reference is empty.
    auto onReply = [self, alive](IDiceNetworkRequestFactory::PlayTurnReply reply) {
        const auto token = alive.lock();
        if (token && *token && self) self->HandleTurnReply(reply);
    };
    if (autoplay) return requests->DmsAutoPlay(towerId, autoplayWin, std::move(onReply));
    const auto me = DevicePlayer();
    using RollArrays = IDiceNetworkRequestFactory::RollArrays;
    // The request gets its own copy of the rolls; a player without any sends an empty array rather
    // than null.
    auto rolls = me->Rolls ? std::make_shared<RollArrays::element_type>(me->Rolls->begin(), me->Rolls->end())
                           : std::make_shared<RollArrays::element_type>();
    const std::string gameId = _tower->Status ? _tower->Status->GameId.value_or("") : std::string();
    // The box just scored is already in the tower record, so the count is one ahead of the
    // zero-based turn index: the first turn sends 1 - 1 = 0, the thirteenth 12. Sending before the
    // copy into the record would shift the index.
    requests->DmsSubmitTurn(towerId, gameId, GetTurnCount() - 1, std::move(rolls), static_cast<int>(*ScoreType()),
                            DisableRollValidation(), std::move(onReply));
}

void DMSGameBoardViewModel::HandleTurnReply(const IDiceNetworkRequestFactory::PlayTurnReply& reply)
{
    // The switch covers the turn just sent and no later one, so it is cleared whatever the reply
    // says.
    ClearDisableRollValidation();
    // Every reply, taken or refused, holds the mark: the game put back on the
    // board (the master's answer, or the game before a refused turn) is seen
    // before the player can roll again.
    HoldSubmittingAfterReply();
    const auto* error = reply ? reply->Error.get() : nullptr;
    // No reply, an error and a reply without data all count as a turn not taken. The error may be
    // null, which leads to the general alert.
    if (!reply || error || !reply->Data) return RestoreAfterFailedTurn(error);

    // The refresh runs beside the turn: its failure shows an alert and undoes nothing.
    if (auto* inventory = FindService<IGameplayInventory>())
        inventory->UpdateInventory([](bool succeeded) {
            if (succeeded) return;
            RaiseAlert(DmsBoardText("InventoryRefreshError", "Sorry!", "Title of the inventory refresh error"),
                       DmsBoardText("InventoryRefreshErrorMessage",
                                    "We ran into an error while updating your account. Please try again in a moment.",
                                    "Message of the inventory refresh error"));
        });

    const auto& states = reply->Data->States;
    if (!states || states->empty()) GameplayLog().Warn("Response from DmsSubitTurn contained no updated games - ignoring");
    // The game after the master's answer is the second state: a reply without
    // it did not take the turn, which the player plays again.
    // [dc:dms-board-short-reply-fails]
    if (!states || states->size() < 2 || !(*states)[1] || !(*states)[1]->Game) {
        if (states && !states->empty()) GameplayLog().Error("Tower turn reply without the game state after the turn.");
        return RestoreAfterFailedTurn(nullptr);
    }
    const auto& data = *reply->Data;
    // Rewards without a completed achievement also reach the awards manager, with an empty list.
    if (!data.RewardsGranted()->empty() || !data.CompletedAchievements()->empty())
        if (auto* awards = FindService<IDmsBoardAwards>())
            awards->HandleTurnAwards({data.CompletedAchievements()->begin(), data.CompletedAchievements()->end()});
    // Two states are an ordinary exchange of turns; a third one makes the end of the game raise
    // the tower's own event as well.
    const int stateCount = static_cast<int>(states->size());
    const GameModelPtr game = (*states)[1]->Game;
    const TowerPtr tower = _tower;
    // The last state carries the newest status: the second of two, the third of three. It has to
    // be in place before SetDMSGame, which takes the game id from it.
    if (states->back() && states->back()->TowerStatus) tower->Status = states->back()->TowerStatus;

    // The turn counts: the cached turn goes and the played turn is announced
    // before the next state of the game replaces it on the board.
    EndSubmission(true);
    // The turn is taken, so a later failure must not find this backup and put the old game back.
    _backupGameModel = nullptr;
    SetDMSGame(game, tower, false, false);
    // The status was replaced inside the same tower object, so holders of that object learn of the
    // change through this event alone.
    Entities<TowerInfoModel>::RaiseEntityChanged(tower);
    // The opponent's last roll is shown only while the board is active in its scene.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(RollOpponentDiceDefferred());
    if (!_game || !_game->IsGameOver()) {
        RaiseAllPropertiesChanged();
        return;
    }

    // The game-over event is raised when there is no end-of-game service or its new overlay is
    // active; otherwise the service shows its own screen. Both receive the game directly, since
    // the board lets go of it below.
    IDmsEndOfGame* endOfGame = FindService<IDmsEndOfGame>();
    if (!endOfGame || endOfGame->IsNewEndOfGameOverlayActive())
        DomainEvents::Raise(GameOverEvent(std::make_shared<DmsGameData>(*game, tower)));
    else
        endOfGame->ShowPostGameScreen(game);
    if (stateCount == 3) {
        DMSGameOverEvent over;
        over.WinningPlayerId = _game->WinningPlayerId;
        over.TowerId = tower && tower->Tower ? tower->Tower->Id.value_or("") : std::string();
        over.Tower = tower;
        over.IsDms2 = DmsBoardHasTimedChests(tower.get());
        DomainEvents::Raise(over);
    }
    // The board waits for the tower screen's next game.
    _dmsGameModel = nullptr;
    // Called directly rather than through SetDMSGame(nullptr, ...), so the tower and its skin stay
    // for the next game.
    SetGame(nullptr);
    RaisePropertyChanged("HasGame", false);
}

// Undoes a turn that was not taken. EndSubmission(false) comes first because it keeps the cached
// turn in progress, which the restored game then finds again. The scores are cleared after the
// game is back, and the final refresh shows the result.
void DMSGameBoardViewModel::RestoreAfterFailedTurn(const Duvevoze::Common::Error* error)
{
    EndSubmission(false);
    // The game as it was before the turn: the turn in progress, still cached, comes back with it.
    if (_backupGameModel) SetDMSGame(std::exchange(_backupGameModel, nullptr), _tower, false, false);
    ClearAllScores();
    // The errors are matched by code, not by object. A null error, as from a short reply, takes
    // the general alert.
    if (error && (error->ErrorCode == Errors::MasterShowdown::ChallengeExpired()->ErrorCode ||
                  error->ErrorCode == Errors::MasterShowdown::TowerExpired()->ErrorCode))
        RaiseAlert(DmsBoardText("ChallengeExpiredTitle", "This challenge has expired", "Title of the expired challenge alert"),
                   DmsBoardText("ChallengeExpiredMessage", "The game you are trying to play is no longer playable.",
                                "Message of the expired challenge alert"));
    else
        RaiseAlert(DmsBoardText("SubmitTurnError", "Unable to Submit Turn", "Title of the submit turn error"),
                   DmsBoardText("SubmitTurnErrorMessage",
                                "We ran into an error while submitting your turn. Please try again in a moment.",
                                "Message of the submit turn error"));
    RaiseAllPropertiesChanged();
}

void DMSGameBoardViewModel::RaiseBonusRollUsedEvent(bool isFree)
{
    BonusRollUsedEvent used;
    used.WasFree = isFree;
    // Both pointers are borrowed from the board, and the tower may be null; a handler that needs
    // them later must not keep them.
    used.Game = _game.get();
    used.Tower = _tower.get();
    DomainEvents::Raise(used);
}

// ---- triple replay and fresh start ----

void DMSGameBoardViewModel::OnSuccessfulTripleReplay(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse> reply,
                                                     std::shared_ptr<const Duvevoze::Common::Error> error)
{
    if (reply && !error && reply->Game && _tower) {
        _isUsingTripleReplay = false;
        RaiseTrigger("TripleReplay");
        if (reply->TowerStatus) _tower->Status = reply->TowerStatus;
        // Setting a game looks up its cached rolls, so the replaced game's rolls have to go first
        // or they could return with the new one.
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameRolls(_universalGameID);
        SetDMSGame(reply->Game, _tower, false, false);
        RaiseAllPropertiesChanged();
        return;
    }
    // The retry alert when the player could pay, else the store for what is missing.
    BaseGameBoardViewModel::OnSuccessfulTripleReplay(nullptr, error ? std::move(error) : std::make_shared<Duvevoze::Common::Error>());
}

void DMSGameBoardViewModel::RequestRewindDMSGame()
{
    // Asking for a fresh start ends its lesson even when no request follows.
    if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->CompleteFreshStartLesson();
    if (_isRequestingRewind || !_tower || !_tower->Tower || !_dmsGameModel) return;
    IDmsFreshStart* towers = FindService<IDmsFreshStart>();
    if (!towers) return;
    _isRequestingRewind = true;
    RaisePropertyChanged("IsRequestingRewind", true);
    const Engine::Ref<DMSGameBoardViewModel> self(this);
    // Held for the callback, so the fresh game is paired with the tower it was requested for, even
    // if the board has moved to another one.
    const TowerPtr tower = _tower;
    towers->RequestRewindDMSGame(tower->Tower->Id.value_or(""), _dmsGameModel->RewindCostKey, _dmsGameModel->RewindCost,
                                 [self, tower](bool success, GameModelPtr game) {
                                     if (!self) return;
                                     // Cleared before the result is examined, so that a failed
                                     // request leaves the button usable.
                                     self->_isRequestingRewind = false;
                                     self->RaisePropertyChanged("IsRequestingRewind", false);
                                     if (!success || !game) return;  // the towers showed why
                                     DomainEvents::Raise(GameboardEvents::FreshStartEvent{});
                                     // A fresh start counts as an initial state: the initial
                                     // indexes are recorded again and the overlay gets new data,
                                     // marked as a fresh start.
                                     self->SetDMSGame(std::move(game), tower, true, true);
                                 });
}

void DMSGameBoardViewModel::PressRiskIt()
{
    if (auto* lessons = FindService<IDmsBoardLessons>()) lessons->CompleteFreshStartLesson();
    // Declining changes the held record alone; nothing is sent from here. A game set later brings
    // its own value.
    if (_dmsGameModel) _dmsGameModel->ShowRewindPrompt = false;
    RaisePropertyChanged("CanRewind", CanRewind());
}

// A price needs both an amount other than 0 and a non-empty commodity key. An amount of 50 with an
// empty key is therefore free. Without a game there is no offer, so the answer is no.
bool DMSGameBoardViewModel::FreeRewindAvailable() const
{
    if (!_dmsGameModel) return false;
    return !_dmsGameModel->RewindCost || *_dmsGameModel->RewindCost == 0 || !_dmsGameModel->RewindCostKey ||
           _dmsGameModel->RewindCostKey->empty();
}

std::string DMSGameBoardViewModel::FreshStartCost() const
{
    const std::string label = DmsBoardText("LabelFreshStart", "Fresh Start", "Label of the fresh start button");
    if (FreeRewindAvailable())
        return StringExtensions::LeanFormat("~:~", label, DmsBoardText("Free", "Free", "A price of nothing"));
    // Each ~ takes the next argument: a price of 50 gives "Fresh Start:50 " followed by the
    // commodity's sprite, or by nothing when it has none.
    if (_dmsGameModel && _dmsGameModel->RewindCostKey && _dmsGameModel->RewindCost)
        return StringExtensions::LeanFormat(
            "~:~ ~", label, std::to_string(*_dmsGameModel->RewindCost),
            Duvevoze::Client::Services::CommodityStringHelper::GetSprite(_dmsGameModel->RewindCostKey).value_or(""));
    // Reached only without a game, since a record lacking a price or key already counted as free.
    return label;
}

std::string DMSGameBoardViewModel::FreshStartNuxText() const
{
    // The bold tags belong to the translated text and {0} takes the opponent's name, which is
    // empty when there is none.
    return Duvevoze::Common::Format(
        DmsBoardText("FreeFreshStartTextBolded",
                     "Oh no, <b>{0}</b> is pulling ahead! Use a <b>Fresh Start!</b> to save your Streak Chest!",
                     "The fresh-start lesson on the tower board"),
        OpponentName().value_or(""));
}

std::string DMSGameBoardViewModel::FreshStartText() const
{
    return DmsBoardText("PayFreshStartText", "Don't risk your Streak Chest! Fresh Start now for another chance to win!",
                        "The fresh-start offer on the tower board");
}

// ---- texts ----

std::optional<std::string> DMSGameBoardViewModel::DiceMasterIsPlaying() const
{
    if (!_game) return std::nullopt;
    const auto me = DevicePlayer();
    const bool mine = me && _game->CurrentPlayerId == me->UserId;
    const auto opponent = Opponent();
    // An opponent's own DisplayName is preferred to the header's OpponentName().
    const std::optional<std::string> name =
        !mine ? PlayerName() : opponent && opponent->DisplayName ? opponent->DisplayName : OpponentName();
    return name.value_or("") + " " + DmsBoardText("IsPlaying", "is playing...", "Who is playing on the tower board");
}

std::optional<std::string> DMSGameBoardViewModel::StreakText() const
{
    // The overlay may still hold data of a finished game; without a game on the board none of it
    // is shown.
    if (!_game) return std::nullopt;
    const auto* overlay = FindService<IDmsBoardOverlay>();
    return overlay ? overlay->StreakText() : std::nullopt;
}

Engine::Value DMSGameBoardViewModel::StreakPrizeBannerTexture() const
{
    // Follows the same rule as StreakText, with an empty value in place of no text.
    if (!_game) return {};
    const auto* overlay = FindService<IDmsBoardOverlay>();
    return overlay ? overlay->StreakPrizeBannerTexture() : Engine::Value{};
}

// ---- the fresh-start first-use overlay ----

void DMSGameBoardViewModel::TransitionFreshStartNux(bool show)
{
    if (!IsActiveAndEnabled()) return;
    // A call during the overlay's transition is dropped whole: neither the flag nor the object
    // changes, and the caller is not told.
    if (_freshStartNux && _freshStartNux->IsTransitioning()) return;
    // Must be set before the property is raised: that raise also reaches the listener from
    // OnFirstFrame, which would start the lesson again if it still read false.
    _freshStartNuxShown = show;
    if (_freshStartNux) _freshStartNux->GetGameObject().SetActive(show);
    RaisePropertyChanged("IsFreshStartNuxShown", show);
}

}  // namespace Zidavo::Client
