/*
 * Runs a turn of the dice game on the device, from the first roll through holds and the score pick
 * to the end of the submission, and tells the views and the event bus about each step. SetGame
 * clears the turn and requests the cached one; LoadGameRollData restores it and opens rolling.
 * RollLogic and HoldDie then change the dice and cache the turn, PlayDice sets the pending score,
 * and ScoreTurn opens a submission that EndSubmission closes. These steps share the roll number,
 * the five values, the holds and the count of dealt dice used. Late replies check that the board
 * still exists before touching it.
 */
#include "gameplay/legacy/BaseGameBoardViewModel.h"

#include <algorithm>
#include <utility>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "dice/BuildSettings.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEntityEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IBonusRollPrompts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/IInviteSentPopup.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/rules/IRollService.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/local/LocalRecords.h"
#include "services/accounts/UserEvents.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::PlayerDto;
using RollRecord = Duvevoze::Zidavo::Common::Roll;
namespace E = GameboardEvents;

// RollCategory values double as indexes into the score card, with 0 to 5 as the upper section.
// Reordering the enum would move scores to other cells.
constexpr int VuzezuvCell = static_cast<int>(RollCategory::Vuzezuv);

// A state of its own, card included: writing a turn edits the state and its
// card in place, and the cached turn in progress must keep what it had until
// the turn is accepted (a refused turn puts it back).
Ptr<ClientGameState> CopyOfState(const Ptr<ClientGameState>& state)
{
    if (!state) return nullptr;
    auto copy = state->Clone();
    if (copy->GameBoard) copy->GameBoard = std::make_shared<RecordModel::ArrayOf<int>>(*copy->GameBoard);
    return copy;
}

// The scripted tutorial runs (the tutorial layer's state; none: it does not).
bool TutorialRunning()
{
    const auto* tutorial = FindService<ITutorialState>();
    return tutorial && tutorial->IsTutorial();
}

void Alert(std::string message)
{
    AlertEvent alert;
    alert.Message = std::move(message);
    DomainEvents::Raise(alert);
}

std::string FreeCaps()
{
    return GetLocalizedString("FreeCaps", "FREE", "Shown as the cost on a button when the cost is free should be capitalized");
}

// The test on the first die keeps an unrolled board out: five zeros are equal but give false,
// while five fours give true.
bool FiveOfAKind(const std::array<int, 5>& dice)
{
    return dice[0] >= 1 && std::all_of(dice.begin(), dice.end(), [&](int d) { return d == dice[0]; });
}

std::array<int, 5> Sorted(std::array<int, 5> dice)
{
    std::sort(dice.begin(), dice.end());
    return dice;
}

int Sum(const std::array<int, 5>& dice)
{
    int sum = 0;
    for (int d : dice) sum += d;
    return sum;
}

// Looks for four consecutive values among the five dice. Such a run leaves room for one duplicate
// at most, so a single pass that moves duplicates back is enough. For 1 2 2 3 4 the second 2 moves
// to the end, giving 1 2 3 4 2, and the run from the first place scores 30.
int SmallStraight(std::array<int, 5> a)
{
    std::sort(a.begin(), a.end());
    // Each duplicate moves to the end, so the distinct values lead in order.
    for (int i = 0; i < 4; ++i)
        if (a[i] == a[i + 1]) std::rotate(a.begin() + i + 1, a.begin() + i + 2, a.end());
    const auto run = [&](int from) {
        for (int k = from; k < from + 3; ++k)
            if (a[k + 1] != a[k] + 1) return false;
        return true;
    };
    // The run may start at the first or second place: 1 3 4 5 6 fails from the first and succeeds
    // from the second.
    return run(0) || run(1) ? 30 : 0;
}

// Waits out the submission (at most 3 s), then 1.35 s, then asks for the advert.
Engine::Routine PlayAdDeferred(Engine::Ref<BaseGameBoardViewModel> board, std::string context, int turnCount)
{
    for (int frame = 0; board && board->IsSubmittingTurn() && frame < 180; ++frame) co_await Engine::WaitSeconds(1.0f / 60);
    co_await Engine::WaitSeconds(1.35f);
    // The board is not touched from here on, so the advert can follow even if the board has gone.
    // The context and turn count were copied when the turn was played.
    auto& ads = BoardScreenPorts().Ads;
    if (ads.ShouldShowInterstitialAd(context, turnCount)) ads.ShowInterstitial();
}

}  // namespace

// Scores five dice for one category without touching the board. The dice are sorted first, so
// equal ends of a stretch mean that the whole stretch is equal: in 2 2 2 5 6 the first and third
// match, and three of a kind pays the sum of all five, 17.
int LegacyScore(RollCategory category, const std::array<int, 5>& dice)
{
    const auto a = Sorted(dice);
    switch (category) {
    case RollCategory::ThreeOfAKind:
        return (a[0] == a[2] || a[1] == a[3] || a[2] == a[4]) ? Sum(a) : 0;
    case RollCategory::FourOfAKind: return (a[0] == a[3] || a[1] == a[4]) ? Sum(a) : 0;
    case RollCategory::FullHouse:
        // Accepts a pair below a triple or a triple below a pair, so 2 2 6 6 6 and 3 3 3 5 5 both
        // give 25. The comparison of the first and fourth dice shuts out five equal dice, which
        // score 0 here.
        return ((a[0] == a[1] && a[2] == a[4] && a[0] != a[3]) || (a[0] == a[2] && a[3] == a[4] && a[0] != a[3])) ? 25 : 0;
    case RollCategory::SmallStraight: return SmallStraight(dice);
    case RollCategory::LargeStraight:
        for (int i = 0; i < 4; ++i)
            if (a[i + 1] != a[i] + 1) return 0;
        return 40;
    case RollCategory::Vuzezuv: return FiveOfAKind(dice) ? 50 : 0;
    case RollCategory::Chance: return Sum(a);
    default: {
        // The upper categories run from 0 for ones, so the face is the category value plus 1.
        // Category value 3 counts fours: 4 4 1 2 4 gives 12.
        const int face = static_cast<int>(category) + 1;
        int sum = 0;
        for (int d : dice)
            if (d == face) sum += d;
        return sum;
    }
    }
}

// Binds the board's properties and methods to the names the views use. The strings must match
// those passed to RaisePropertyChanged, or a view would miss its update. Optional texts are turned
// into empty strings here. PlayerLevel yields the badge sprite, while the number itself is bound
// as DevicePlayerLevelNumber.
void BaseGameBoardViewModel::Describe(Engine::ClassBuilder<BaseGameBoardViewModel>& c)
{
    c.Property("HasGame", &BaseGameBoardViewModel::HasGame)
        .Property("IsGameOver", [](const BaseGameBoardViewModel& v) { return v.IsGameOver(); })
        .Property("IsPlayerTurn", [](const BaseGameBoardViewModel& v) { return v.IsPlayerTurn(); })
        .Property("IsGamePlayable", [](const BaseGameBoardViewModel& v) { return v.IsGamePlayable(); })
        .Property("DevicePlayerHasRolled", [](const BaseGameBoardViewModel& v) { return v.DevicePlayerHasRolled(); })
        .Property("CanRoll", [](const BaseGameBoardViewModel& v) { return v.CanRoll(); })
        .Property("IsFirstFiveOfKind", [](const BaseGameBoardViewModel& v) { return v.IsFirstFiveOfKind(); })
        .Property("HasScored", &BaseGameBoardViewModel::HasScored)
        .Property("CanSubmit", [](const BaseGameBoardViewModel& v) { return v.CanSubmit(); })
        .Property("IsSubmittingTurn", [](const BaseGameBoardViewModel& v) { return v.IsSubmittingTurn(); })
        .Property("TotalPlayerScore", [](const BaseGameBoardViewModel& v) { return v.TotalPlayerScore(); })
        .Property("TotalOpponentScore", [](const BaseGameBoardViewModel& v) { return v.TotalOpponentScore(); })
        .Property("PlayerUpperSubtotal", [](const BaseGameBoardViewModel& v) { return v.PlayerUpperSubtotal(); })
        .Property("PlayerUpperBonus", [](const BaseGameBoardViewModel& v) { return v.PlayerUpperBonus(); })
        .Property("PlayerUpperTotal", [](const BaseGameBoardViewModel& v) { return v.PlayerUpperTotal(); })
        .Property("PlayerLowerTotal", [](const BaseGameBoardViewModel& v) { return v.PlayerLowerTotal(); })
        .Property("OpponentUpperSubtotal", [](const BaseGameBoardViewModel& v) { return v.OpponentUpperSubtotal(); })
        .Property("OpponentUpperBonus", [](const BaseGameBoardViewModel& v) { return v.OpponentUpperBonus(); })
        .Property("OpponentUpperTotal", [](const BaseGameBoardViewModel& v) { return v.OpponentUpperTotal(); })
        .Property("OpponentLowerTotal", [](const BaseGameBoardViewModel& v) { return v.OpponentLowerTotal(); })
        .Property("TurnsRemaining", [](const BaseGameBoardViewModel& v) { return v.TurnsRemaining(); })
        .Property("TurnsRemainingText", [](const BaseGameBoardViewModel& v) { return v.TurnsRemainingText(); })
        .Property("IsBonusRoll", [](const BaseGameBoardViewModel& v) { return v.IsBonusRoll(); })
        .Property("UsedBonusRoll", [](const BaseGameBoardViewModel& v) { return v.UsedBonusRoll(); })
        .Property("HaveBonusRolls", [](const BaseGameBoardViewModel& v) { return v.HaveBonusRolls(); })
        .Property("OfferBuyBonusRolls", [](const BaseGameBoardViewModel& v) { return v.OfferBuyBonusRolls(); })
        .Property("IsIncentivizedVideoAvailable", &BaseGameBoardViewModel::IsIncentivizedVideoAvailable)
        .Property("ShowBonusRollButtons", &BaseGameBoardViewModel::ShowBonusRollButtons)
        .Property("ShowNoRollsButtons", &BaseGameBoardViewModel::ShowNoRollsButtons)
        .Property("ShowPlayButton", [](const BaseGameBoardViewModel& v) { return v.ShowPlayButton(); })
        .Property("RollsRemaining", [](const BaseGameBoardViewModel& v) { return v.RollsRemaining(); })
        .Property("WatchVideoLabel", [](const BaseGameBoardViewModel& v) { return v.WatchVideoLabel(); })
        .Property("IsTripleReplayTurn", [](const BaseGameBoardViewModel& v) { return v.IsTripleReplayTurn(); })
        .Property("ShowTripleReplayButton", &BaseGameBoardViewModel::ShowTripleReplayButton)
        .Property("UsedTripleReplay", [](const BaseGameBoardViewModel& v) { return v.UsedTripleReplay(); })
        .Property("HasFreeTripleReplay", [](const BaseGameBoardViewModel& v) { return v.HasFreeTripleReplay(); })
        .Property("TripleReplayCost", [](const BaseGameBoardViewModel& v) { return v.TripleReplayCost(); })
        .Property("TripleReplayRollsRemaining",
                  [](const BaseGameBoardViewModel& v) { return v.TripleReplayRollsRemaining(); })
        .Property("PlayerName", [](const BaseGameBoardViewModel& v) { return v.PlayerName().value_or(""); })
        .Property("OpponentName", [](const BaseGameBoardViewModel& v) { return v.OpponentName().value_or(""); })
        .Property("OpponentNameWithPresence",
                  [](const BaseGameBoardViewModel& v) { return v.OpponentNameWithPresence().value_or(""); })
        .Property("PlayerProfilePicture", [](const BaseGameBoardViewModel& v) { return v.PlayerProfilePicture(); })
        .Property("PlayerVanityFrame", [](const BaseGameBoardViewModel& v) { return v.PlayerVanityFrame(); })
        .Property("OpponentProfilePicture", &BaseGameBoardViewModel::OpponentProfilePicture,
                  &BaseGameBoardViewModel::SetOpponentProfilePicture)
        .Property("OpponentVanityFrame", &BaseGameBoardViewModel::OpponentVanityFrame)
        .Property("PlayerLevel", &BaseGameBoardViewModel::PlayerLevelBadge)
        .Property("DevicePlayerLevelNumber", &BaseGameBoardViewModel::PlayerLevel)
        .Property("DevicePlayerBadgeTitleColor",
                  [](const BaseGameBoardViewModel& v) { return BoardScreenPorts().Content.BadgeTitleColor(v.PlayerLevel()); })
        .Property("LastTurnPlayed", [](const BaseGameBoardViewModel& v) { return v.LastTurnPlayed().value_or(""); })
        .Property("UnreadMessageCount", &BaseGameBoardViewModel::UnreadMessageCount,
                  &BaseGameBoardViewModel::SetUnreadMessageCount)
        .Property("HasUnreadMessages", [](const BaseGameBoardViewModel& v) { return v.UnreadMessageCount() > 0; })
        .Property("UnreadMessages", [](const BaseGameBoardViewModel& v) { return std::to_string(v.UnreadMessageCount()); })
        .Property("HasOpponent", &BaseGameBoardViewModel::HasOpponent)
        .Property("ShowForfeitButton", &BaseGameBoardViewModel::ShowForfeitButton)
        .Property("HasOtherGames", &BaseGameBoardViewModel::HasOtherGames)
        .Property("DoesGameBoardDisplayDoubleColumns", &BaseGameBoardViewModel::DoesGameBoardDisplayDoubleColumns)
        .Property("GameBoardFontSizeState", &BaseGameBoardViewModel::GameBoardFontSizeState)
        .Method("NavigateBack", [](BaseGameBoardViewModel& v) { v.NavigateBack(); })
        .Method("ForfeitButton", [](BaseGameBoardViewModel& v) { v.ForfeitButton(); })
        .Method("InfoButton", [](BaseGameBoardViewModel& v) { v.InfoButton(); })
        .Method("ChatButton", [](BaseGameBoardViewModel& v) { v.ChatButton(); })
        .Method("OnLoaded", [](BaseGameBoardViewModel& v) { v.OnLoaded(); })
        .Method("Roll", [](BaseGameBoardViewModel& v) { v.Roll(); })
        .Method("SubmitTurn", [](BaseGameBoardViewModel& v) { v.SubmitTurn(); })
        .Method("BuyMoreRolls", [](BaseGameBoardViewModel& v) { v.BuyMoreRolls(); })
        .Method("WatchVideo", [](BaseGameBoardViewModel& v) { v.WatchVideo(); })
        .Method("ToggleDieHeld", [](BaseGameBoardViewModel& v, int index) { v.ToggleDieHeld(index); });
}

BaseGameBoardViewModel::BaseGameBoardViewModel() = default;

// ---- structure and life cycle ----

void BaseGameBoardViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    const std::function<int()> top[6] = {[this] { return ScoreTop(1); }, [this] { return ScoreTop(2); },
                                         [this] { return ScoreTop(3); }, [this] { return ScoreTop(4); },
                                         [this] { return ScoreTop(5); }, [this] { return ScoreTop(6); }};
    // The table is emptied and filled afresh, so running this again leaves one judge for each
    // category. PlayDice looks its judge up here and scores with LegacyScore when it finds none.
    _categoryJudges.clear();
    for (int i = 0; i < 6; ++i) _categoryJudges[static_cast<RollCategory>(i)] = top[i];
    _categoryJudges[RollCategory::ThreeOfAKind] = [this] { return ScoreThreeOfAKind(); };
    _categoryJudges[RollCategory::FourOfAKind] = [this] { return ScoreFourOfAKind(); };
    _categoryJudges[RollCategory::FullHouse] = [this] { return ScoreFullHouse(); };
    _categoryJudges[RollCategory::SmallStraight] = [this] { return ScoreSmallStraight(); };
    _categoryJudges[RollCategory::LargeStraight] = [this] { return ScoreLargeStraight(); };
    _categoryJudges[RollCategory::Vuzezuv] = [this] { return ScoreFiveOfAKind(); };
    _categoryJudges[RollCategory::Chance] = [this] { return ScoreChance(); };
    RefreshGameBoard(false);
    FollowBusEvents();
}

// Handlers end with the board's teardown (RegisterVersionChangeHandler).
void BaseGameBoardViewModel::FollowBusEvents()
{
    const Engine::Ref<BaseGameBoardViewModel> self(this);
    RegisterVersionChangeHandler<DomainEntityReceivedEvent<Game>>([self](const DomainEntityReceivedEvent<Game>& e) {
        // Only a newer copy of the game already shown is taken; a game with another id does not
        // replace it.
        if (!self || !self->_game || !e.Entity || e.Entity->GameId != self->_game->GameId) return;
        // A hidden or leaving board ignores the update, since SetGame would reset its turn and
        // start loading pictures for a screen that is going away.
        if (!self->IsActiveAndEnabled() || !self->IsVisible() || self->_isTransitioningOut) return;
        self->SetGame(e.Entity);
        self->RaiseGameOverEvent();
    });
    RegisterVersionChangeHandler<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self || TutorialRunning() || !self->IsActiveAndOnTopOfViewStack()) return;
        // Navigation is locked while a turn or forfeit is in flight, so the hardware back key
        // cannot leave the board in the middle of it.
        if (!self->IsNavigationLocked()) self->NavigateBack();
    });
    RegisterVersionChangeHandler<AdsAvailabilityChangedEvent>([self](const auto&) {
        if (self && self->IsActiveAndOnTopOfViewStack()) self->RaiseAllPropertiesChanged();
    });
    RegisterVersionChangeHandler<InventoryItemUpdatedEvent>([self](const auto&) {
        if (!self || !self->IsVisible()) return;
        // The button texts and the panel's state depend on the quantity of bonus rolls owned, so
        // both are refreshed when the inventory changes. The new values are computed here and sent
        // with the notifications.
        self->RaisePropertyChanged("TripleReplayRollsRemaining", self->TripleReplayRollsRemaining());
        self->RaisePropertyChanged("HaveBonusRolls", self->HaveBonusRolls());
        self->RaisePropertyChanged("ShowBonusRollButtons", self->ShowBonusRollButtons());
        self->RaisePropertyChanged("RollsRemaining", self->RollsRemaining());
        self->RaisePropertyChanged("ShowNoRollsButtons", self->ShowNoRollsButtons());
        self->UpdateRollPlayAnimationState(true);
    });
    RegisterVersionChangeHandler<PlayedTurnEvent>([self](const PlayedTurnEvent&) {
        if (!self || !self->IsVisible() || !self->IsActiveAndEnabled() || !self->_game) return;
        const auto me = self->DevicePlayer();
        if (!TutorialRunning() && me && me->State) {
            // The context and turn count are read now, because the board may show another game by
            // the time the advert is due.
            auto& ads = BoardScreenPorts().Ads;
            const std::string context = ads.InterstitialContextForGameType(static_cast<int>(self->_game->GameMode));
            // The advert waits on the application host, past the board's deactivation.
            KivoGUI::KivoApplication::StartApplicationRoutine(PlayAdDeferred(self, context, me->State->TurnCount));
        }
        if (self->_game->IsPhantom() && self->_invitableFriend)
            if (auto* popup = FindService<IInviteSentPopup>()) popup->Show(self->_invitableFriend);
    });
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("OpponentNameWithPresence");
    });
    RegisterVersionChangeHandler<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        // After a login the game on a visible board is taken off, as it was shown for whoever used
        // the board before.
        if (self && self->GetGameObject().ActiveInHierarchy() && self->IsVisible() && self->_game) self->SetGame(nullptr);
    });
}

// An active board counts as topmost when no view stack is registered.
bool BaseGameBoardViewModel::IsActiveAndOnTopOfViewStack() const
{
    if (!IsActiveAndEnabled()) return false;
    const auto* stack = FindService<KivoGUI::RootViewStack>();
    return !stack || stack->Current() == this;
}

void BaseGameBoardViewModel::OnLoaded() { CommonServiceFactory::Register<BaseGameBoardViewModel>(*this); }

void BaseGameBoardViewModel::Show(bool ignoreOngoingTransition)
{
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true, ignoreOngoingTransition);
    else GetGameObject().SetActive(true);
    SetIsVisible(true);
}

void BaseGameBoardViewModel::OnTeardown()
{
    ViewModel::OnTeardown();
    ReleaseDeliveredPictures();
    // Only the board that is still registered removes the entry, so a board loaded later keeps its
    // registration when an older one is torn down.
    if (FindService<BaseGameBoardViewModel>() == this) CommonServiceFactory::Unregister<BaseGameBoardViewModel>();
    for (LegacyBoardKind kind :
         {LegacyBoardKind::Dms, LegacyBoardKind::Tournament, LegacyBoardKind::Tutorial, LegacyBoardKind::TreeClimb})
        UnregisterLegacyBoard(kind, *this);
}

// Puts the turn back to before its first roll. The roll number runs from -1 for none, through 0, 1
// and 2 for the three ordinary rolls, to 3 for the bonus roll. Lowering _loadedCachedRolls also
// blocks CanRoll until LoadGameRollData has answered.
void BaseGameBoardViewModel::ResetTurn()
{
    _currentRollSequenceNumber = -1;
    _heldDice.fill(0);
    _currentValues.fill(0);
    _heldCountedDice.fill(false);
    _scoreType.reset();
    _score = 0;
    _numDieUsed = 0;
    _usedBonusRoll = _isBonusRoll = _usedTurnBonus = _hasVuzezuvBonus = false;
    _loadedCachedRolls = false;
    _showPlayerDice = true;
}

// Puts a game, or none, on the board. The order matters: the turn is reset before the cached turn
// is requested, and the assignment number rises before any request captures it. A newer copy of
// the same game passes through here too and starts from a cleared turn, which the cache then fills
// in again.
void BaseGameBoardViewModel::SetGame(std::shared_ptr<Game> game)
{
    _onGameProperty = {};
    // Sent only when one game replaces another with a different id; an update of the same game or
    // the first game on an empty board sends nothing.
    if (_game && game && game->GameId != _game->GameId)
        GetGameObject().BroadcastMessage("OnGameChanged", {}, Engine::SendMessageOptions::DontRequireReceiver);
    _game = std::move(game);
    if (_game) {
        _onGameProperty = _game->ListenOnPropertyChanged(
            [self = Engine::Ref<BaseGameBoardViewModel>(this)](const std::string& name) {
                if (self) self->HandleGamePropertyChanged(name);
            });
        // An empty id or 0 is not taken over, so _universalGameID keeps the last usable id, and
        // the scroll back to the first cell below happens only when that id changes.
        const std::string id = _game->GameId.value_or("");
        if (!id.empty() && id != "0") _universalGameID = id;
    }
    if (_universalGameID != _previousGameID) ScrollToScore(RollCategory::Ones);
    _previousGameID = _universalGameID;
    // Has to come before the rolls are requested below. Their answer raises _loadedCachedRolls,
    // and a later reset would lower it again and leave the roll button shut.
    ResetTurn();
    RaiseHeldDiceChanged();
    // A game comes onto the board with no submission of its own in flight.
    // [dc:legacy-assignment-ends-submission]
    _isSubmittingTurn = false;
    // With the submitting flag down, an EndSubmission that arrives after this assignment raises no
    // played-turn event.
    _submittedCategory.reset();
    if (const auto me = DevicePlayer()) _playerLevel = me->Level;
    if (IsActiveAndEnabled())
        if (RollPlayAnimationViewModel* panel = ActiveRollPlayAnimationViewModel()) panel->ResetAnimState();
    if (GetGameObject().ActiveInHierarchy() && IsVisible()) UpdatePlayerDice();
    // Each assignment gets its own number, which the rolls request here and the picture requests
    // in LoadImages capture. Raising it after those requests would make the board drop their
    // answers as outdated.
    const uint64_t assignment = ++_assignment;
    if (_game) {
        if (IGamesManager* games = FindGamesManager()) {
            const Engine::Ref<BaseGameBoardViewModel> self(this);
            games->GetGameRollsData(_universalGameID, [self, assignment](Ptr<LocalDtos::GameRollData> data) {
                // An answer for an earlier assignment is dropped.
                if (self && self->_assignment == assignment) self->LoadGameRollData(std::move(data));
            });
        } else {
            // Without a games manager there is no cache to ask, so the board goes on as if nothing
            // was cached and rolling opens at once.
            LoadGameRollData(nullptr);
        }
    }
    ClearAllScores();
    ClearAllOppScores();
    if (IsActiveAndEnabled() && _game) LoadImages(false);
    RefreshAllProperties(false);
    OnGameSet();
    // Lowered last, so that whatever runs during the assignment can still see that it came from a
    // triple replay. OnSuccessfulTripleReplay raises it just before calling SetGame.
    _hasRefreshedFromTripleReplay = false;
}

void BaseGameBoardViewModel::HandleGamePropertyChanged(const std::string& propertyName)
{
    // An empty name stands for a change of the whole game. Changes of a single named property are
    // ignored here.
    if (propertyName.empty()) RefreshAllProperties(false);
}

void BaseGameBoardViewModel::UpdatePlayerDice()
{
    StartRoutine(UpdatePanelLater());
    _showPlayerDice = true;
    RaisePropertyChanged("DevicePlayerHasRolled", DevicePlayerHasRolled());
}

Engine::Routine BaseGameBoardViewModel::UpdatePanelLater()
{
    // Gives the panel 0.2 seconds after the dice are shown before its state is set from the roll
    // number then in force.
    co_await Engine::WaitSeconds(0.2f);
    UpdateRollPlayAnimationState(true);
}

bool BaseGameBoardViewModel::DevicePlayerHasRolled() const
{
    // The values stay in place after a submission, so the flag is needed to hide the dice:
    // DelayForSubmitTurnEffect lowers it, and a new roll raises it again.
    return _showPlayerDice && std::any_of(_currentValues.begin(), _currentValues.end(), [](int v) { return v > 0; });
}

Ptr<PlayerDto> BaseGameBoardViewModel::DevicePlayer() const { return _game ? _game->DevicePlayer() : nullptr; }
Ptr<PlayerDto> BaseGameBoardViewModel::Opponent() const { return _game ? _game->OpponentPlayer() : nullptr; }

bool BaseGameBoardViewModel::IsPlayerTurn() const
{
    const auto me = DevicePlayer();
    return _game && me && _game->CurrentPlayerId == me->UserId && !_game->IsGameOver();
}

bool BaseGameBoardViewModel::IsGamePlayable() const { return _game && IsPlayerTurn() && !_game->GameOverDate.has_value(); }

// Hands the game to each cell and wipes its pending score, and loads the pictures too unless only
// the cells are wanted. RefreshAllProperties is the one to use when a pending score must not be
// cleared by the board.
void BaseGameBoardViewModel::RefreshGameBoard(bool cellsOnly)
{
    if (!cellsOnly && _game) LoadImages(false);
    for (GameBoardCellViewModel* cell : Cells()) {
        cell->SetGame(_game);
        cell->ClearScore();
    }
}

void BaseGameBoardViewModel::RefreshAllProperties(bool cellsOnly)
{
    if (!cellsOnly) {
        UpdateRollPlayAnimationState(true);
        RaiseAllPropertiesChanged();
    }
    for (GameBoardCellViewModel* cell : Cells()) {
        cell->SetGame(_game);
        cell->RefreshAllProperties();
    }
}

void BaseGameBoardViewModel::ClearAllScores()
{
    for (GameBoardCellViewModel* cell : Cells()) {
        cell->SetGame(_game);
        cell->ClearScore();
    }
}

void BaseGameBoardViewModel::ClearAllOppScores()
{
    for (GameBoardCellViewModel* cell : Cells()) cell->ClearOppScore();
}

// Found on first use and kept. An empty result is not final: the next call searches again.
// Inactive children are left out, and ScrollToScore indexes the list by category, so the cells
// must stand in the hierarchy in category order.
const std::vector<GameBoardCellViewModel*>& BaseGameBoardViewModel::Cells()
{
    if (_cells.empty())
        for (GameBoardCellViewModel* cell : GetGameObject().GetComponentsInChildren<GameBoardCellViewModel>(false))
            _cells.push_back(cell);
    return _cells;
}

// The tablet panel is used in landscape if there is one, otherwise the ordinary panel. The result
// can be null, and callers have to test it.
RollPlayAnimationViewModel* BaseGameBoardViewModel::ActiveRollPlayAnimationViewModel() const
{
    if (BoardScreenPorts().Screen.IsLandscape() && _rollPlayAnimationVMTabletPortrait)
        return _rollPlayAnimationVMTabletPortrait.Get();
    return _rollPlayAnimationVM.Get();
}

void BaseGameBoardViewModel::HandleSegueComplete()
{
    ViewModel::HandleSegueComplete();
    // Releases the opponent's roll replay, which waits for both this flag and the opponent's dice
    // skin.
    _transitionSegueComplete = true;
    if (GetGameObject().ActiveInHierarchy() && IsVisible()) {
        UpdatePlayerDice();
        // Lowered on each presentation, so a finished game opened again announces its result
        // again.
        _hasRaisedGameOver = false;
        if (_game) {
            // Comes before the replay routine starts: loading the images lowers the skin flag, and
            // the routine then waits for the new answer instead of going ahead on an old one.
            RefreshGameBoard(false);
            StartRoutine(RollOpponentDiceDefferred());
        }
        RaiseAllPropertiesChanged();
        if (IsGameOver() && !IsTournament()) StartRoutine(AnnounceGameOverLater());
    }
    // Raised even when the board is hidden or empty; the Game pointer is then null for a board
    // without a game, and listeners must allow for that.
    GameboardPresentedEvent presented;
    presented.Game = _game.get();
    presented.Gameboard = this;
    DomainEvents::Raise(presented);
}

Engine::Routine BaseGameBoardViewModel::AnnounceGameOverLater()
{
    co_await Engine::WaitSeconds(1.0f);
    RaiseGameOverEvent();
}

void BaseGameBoardViewModel::OnWillTransitionIn()
{
    ViewModel::OnWillTransitionIn();
    _isTransitioningOut = _transitionSegueComplete = false;
}

void BaseGameBoardViewModel::OnWillTransitionOut()
{
    ViewModel::OnWillTransitionOut();
    _isTransitioningOut = true;
}

// Announces the end of the game once for each presentation. Callers need not test the status
// first: a running game, or one already announced, returns at once. The received-game handler, the
// forfeit and the delayed announcement can therefore all call it for the same ending.
void BaseGameBoardViewModel::RaiseGameOverEvent()
{
    if (!IsGameOver() || _hasRaisedGameOver) return;
    if (auto* inventory = FindService<IGameplayInventory>())
        inventory->UpdateInventory([](bool ok) {
            if (!ok) GameplayLog().Warn("Failed to update inventory from PvP Game Consequence view:");
        });
    GameOverEvent over(_game, _game->EndGameReward(), _game->RewardsDto(), GameType::PvP);
    DomainEvents::Raise(over);
    // The game's awards and goals have moved on the server.
    if (auto* awards = FindService<IDailyAwards>()) awards->UpdateAwards(true);
    _hasRaisedGameOver = true;
}

void BaseGameBoardViewModel::OnDeactivated()
{
    ViewModel::OnDeactivated();
    // The routine that ends the roll wait runs on the board, and the board is now inactive. If the
    // flag stayed up, CanRoll would still be false when the board came back.
    if (_waitingForPlayerRollAnim) {
        _waitingForPlayerRollAnim = false;
        RaisePropertyChanged("CanRoll", CanRoll());
    }
}

// ---- the turn written on the device ----

void BaseGameBoardViewModel::WriteDevicePlayerTurn(PlayerDto& me)
{
    // Writes the picked score into the player's own record as a finished turn. A game must be on
    // the board and a category picked, since both are read without a test. The state is edited in
    // place, which is why the cached turn is made from a copy.
    if (!me.State) me.State = RecordModel::Make<ClientGameState>();
    ClientGameState& state = *me.State;
    state.NeedsToPlay = true;
    state.TurnOver = true;
    state.TurnCount += 1;
    state.IncrementTimestamp();
    // The pending score already holds a five-of-a-kind bonus.
    state.SetCell(static_cast<int>(*_scoreType), _score);
    // Playing a turn as Player2 accepts the game; a turn by Player1 leaves the acceptance as it
    // is.
    if (_game->Player2 && _game->Player2->UserId == me.UserId) _game->IsGameAccepted = true;
    _game->LastMoveDate = ApproximateServerTime();
    // The same threshold and bonus as in UpperBonus: 35 points once the upper section reaches 63.
    // The two places must change together, or the stored total and the displayed bonus would
    // disagree.
    me.Score = state.GetTotalScore(63, 35);
    me.Rolls = RecordModel::MakeArray<RecordModel::Array<Ptr<RollRecord>>>();
    if (state.Rolls)
        for (const auto& roll : *state.Rolls)
            me.Rolls->push_back(std::make_shared<RecordModel::ArrayOf<Ptr<RollRecord>>>(roll->begin(), roll->end()));
    // The final throw becomes the current turn, with 0 for a missing die. The test for an empty
    // list is needed because the last element is read directly.
    if (state.Rolls && !state.Rolls->empty()) {
        state.CurrentTurn = RecordModel::MakeArray<int>();
        for (const auto& die : *state.Rolls->back()) state.CurrentTurn->push_back(die ? die->Die : 0);
    }
}

// ---- rolling and holding ----

bool BaseGameBoardViewModel::InventoryLoaded() const { return FindService<IGameplayInventory>() != nullptr; }

// Answers 0 both for owning none and for an inventory that is not there yet. Callers that must
// tell the two apart test InventoryLoaded first, as RollLogic does.
int BaseGameBoardViewModel::OwnedQuantity(const std::string& key) const
{
    const auto* inventory = FindService<IGameplayInventory>();
    return inventory ? inventory->OwnedQuantity(key) : 0;
}

// Rolling also waits for the cached turn. A roll made before LoadGameRollData answers would be
// overwritten by the restored values.
bool BaseGameBoardViewModel::CanRoll() const
{
    return !IsSubmittingTurn() && IsGamePlayable() && _loadedCachedRolls && !_waitingForPlayerRollAnim;
}

// True while the five-of-a-kind cell holds less than 1, which covers an unplayed card and a cell
// scored as 0. RollLogic and LoadGameRollData test the cell for 0 separately, because a zero there
// earns no bonus.
bool BaseGameBoardViewModel::IsFirstFiveOfKind() const
{
    const auto me = DevicePlayer();
    if (!me || !me->State || !me->State->GameBoard || me->State->GameBoard->empty()) return true;
    return me->State->Cell(VuzezuvCell) < 1;
}

void BaseGameBoardViewModel::Roll()
{
    BoardScreenPorts().Ads.LoadInterstitial();
    RollLogic(false);
}

// Makes one roll: checks that it is allowed and paid for, takes new values for the free dice from
// the dealt sequence, records the throw and announces it. The values are not random here; they
// come in order from RolledDice. After the payment nothing returns early, so a paid roll is
// carried through to the end.
void BaseGameBoardViewModel::RollLogic(bool isTutorial)
{
    if (_waitingForPlayerRollAnim || !CanRoll()) return;
    // A roll with all five dice held would change nothing and could still cost a bonus roll, so it
    // is refused with a message.
    if (std::all_of(_heldCountedDice.begin(), _heldCountedDice.end(), [](bool b) { return b; })) {
        Alert(GetLocalizedString("TurnWithAllHeld", "You cannot roll with all dice selected!",
                                 "This message is called when a user tries roll when they have all 5 dice held"));
        return;
    }
    // Number 3 is the bonus roll, the last one of a turn.
    if (_currentRollSequenceNumber > 2) return;
    const auto me = DevicePlayer();
    if (!me) return;

    // Everything that can refuse the roll is checked before anything changes:
    // the payment of the bonus roll and the length of the dealt sequence.
    const int sequence = _currentRollSequenceNumber + 1;
    // Finds where this roll starts in the dealt sequence. The first roll takes dice 0 to 4.
    // Holding two of them raises _numDieUsed to 2, and the three free dice just replaced bring it
    // to 5, so the second roll reads 5, 6 and 7. With the same holds the third starts at 5 plus 3,
    // which is 8. The first roll skips the addition, since no dice came before it.
    int used = _numDieUsed;
    int freeDice = 0;
    for (int held : _heldDice)
        if (held == 0) ++freeDice;
    if (sequence >= 1) used += freeDice;
    const int dealt = me->RolledDice ? static_cast<int>(me->RolledDice->size()) : 0;
    enum class Payment { None, Free, Inventory } payment = Payment::None;
    // Only the roll after the third has to be paid for. A free bonus roll of the game is used
    // first, then one from the inventory; with neither, the press does nothing.
    if (_currentRollSequenceNumber == 2) {
        // The tutorial's game gives its own free bonus roll: no inventory is asked.
        if (isTutorial && me->GameBonusRollCount >= 1) payment = Payment::Free;
        else if (!InventoryLoaded()) {
            Alert(GetLocalizedString("BonusRollUnavailable", "Your bonus rolls are still loading. Please try again.",
                                     "Shown when the bonus roll is pressed before the inventory has loaded"));
            return;
        }
        if (me->GameBonusRollCount >= 1) payment = Payment::Free;
        else if (OwnedQuantity(BonusRollCommodity) >= 1) payment = Payment::Inventory;
        else return;
    }
    // The sequence must reach past the last die needed: starting at 5 with three free dice takes
    // at least 8 dealt dice. A missing sequence counts as length 0 and ends here too.
    if (dealt < used + freeDice) {
        const DealtDiceExhaustedError error(freeDice, std::max(0, dealt - used));
        GameplayLog().Warn(error.what());
        Alert(GetLocalizedString("DealtDiceExhausted", "These dice cannot be rolled right now. Please reload the game.",
                                 "Shown when the dice dealt for the turn have run out"));
        return;
    }
    // The last check, so a bonus roll is taken from the inventory only when nothing else can
    // refuse the throw. A non-null answer means that the adjustment failed, and the turn is left
    // as it was.
    if (payment == Payment::Inventory &&
        FindService<IGameplayInventory>()->AdjustInventoryLocally(BonusRollCommodity, -1) != nullptr)
        return;

    _showPlayerDice = true;
    RaisePropertyChanged("DevicePlayerHasRolled", DevicePlayerHasRolled());
    _waitingForPlayerRollAnim = true;
    RaisePropertyChanged("CanRoll", CanRoll());
    // On an inactive board no routine is started to end the wait, so the flag is lowered at once
    // and CanRoll can open again.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(WaitForPlayerRollAnim());
    else {
        _waitingForPlayerRollAnim = false;
        RaisePropertyChanged("CanRoll", CanRoll());
    }

    // New dice void the score picked for the old ones; the player has to pick again before
    // submitting. The five-of-a-kind bonus is dropped as well and judged anew below.
    _scoreType.reset();
    RaisePropertyChanged("HasScored", false);
    _hasVuzezuvBonus = false;
    if (payment != Payment::None) {
        _usedBonusRoll = true;
        RaiseBonusRollUsedEvent(payment == Payment::Free);
    }
    _currentRollSequenceNumber = sequence;
    if (sequence == 3) _usedTurnBonus = true;
    // Raised with the third roll, before any bonus roll is made: it says that the next roll would
    // be one. LoadGameRollData restores it by the same rule.
    if (sequence == 2) _isBonusRoll = true;
    _numDieUsed = used;
    // The new-user prompts of the bonus roll, outside the tutorial and local games
    // and unless the screen is held in landscape.
    const auto& environment = KivoGUI::RootViewStack::Environment();
    const bool forcedLandscape = environment.IsForceLandscape && environment.IsForceLandscape();
    if (auto* prompts = FindService<IBonusRollPrompts>(); prompts && !TutorialRunning() && !IsLocalGame() && !forcedLandscape) {
        if (payment != Payment::None) prompts->StartPostBonusRollNUX();
        else if (sequence == 2) prompts->StartBonusRollNUX();
    }

    auto& state = me->State;
    if (!state) state = RecordModel::Make<ClientGameState>();
    if (!state->GameBoard) state->GameBoard = ClientGameState::CreateEmptyGameboard();
    if (!state->CurrentTurn) state->CurrentTurn = RecordModel::MakeArray<int>({0, 0, 0, 0, 0});
    if (!state->RollDice) state->RollDice = RecordModel::MakeArray<bool>({true, true, true, true, true});
    // The first roll starts a new list, so throws of an earlier turn do not stay in this turn's
    // record.
    if (!state->Rolls || sequence == 0) state->Rolls = RecordModel::MakeList<RecordModel::List<Ptr<RollRecord>>>();

    int taken = 0;
    // A held die keeps its value and takes nothing from the sequence. Starting at 5 with the
    // second and fourth dice held, the other three take entries 5, 6 and 7 in order.
    for (int i = 0; i < NumDice; ++i)
        _currentValues[i] = _heldDice[i] != 0 ? _heldDice[i] : (*me->RolledDice)[static_cast<size_t>(_numDieUsed + taken++)];
    state->CurrentTurn->assign(_currentValues.begin(), _currentValues.end());

    auto roll = RecordModel::MakeList<Ptr<RollRecord>>();
    for (int value : _currentValues) {
        auto die = RecordModel::Make<RollRecord>();
        die->Die = value;
        die->Kept = true;
        roll->push_back(die);
    }
    state->Rolls->push_back(roll);
    // A die is recorded as kept until the next roll proves otherwise. The previous throw is
    // compared place by place with the holds: after 4 2 4 with holds 4 0 4, only the 2 is marked
    // as not kept. Dice without a value are passed over and do not advance the place.
    if (state->Rolls->size() > 1) {
        const auto& previous = (*state->Rolls)[state->Rolls->size() - 2];
        size_t k = 0;
        for (const auto& die : *previous) {
            if (!die || die->Die < 1) continue;
            if (k < _heldDice.size() && die->Die != _heldDice[k]) die->Kept = false;
            ++k;
        }
    }
    ++state->Move;
    me->Rolls = RecordModel::MakeArray<RecordModel::Array<Ptr<RollRecord>>>();
    for (const auto& r : *state->Rolls)
        me->Rolls->push_back(std::make_shared<RecordModel::ArrayOf<Ptr<RollRecord>>>(r->begin(), r->end()));
    RefreshGameBoard(true);

    // Five equal dice are held at once, unless the five-of-a-kind cell was already scored as 0. A
    // cell below 0 makes this the first one; a cell with a score, such as 50, makes it an extra
    // one and earns the bonus that PlayDice adds. Another roll is then refused until a die is
    // released.
    if (FiveOfAKind(_currentValues) && state->Cell(VuzezuvCell) != 0) {
        for (int i = 0; i < NumDice; ++i) HoldDie(i, true);
        _heldCountedDice.fill(true);
        const bool first = IsFirstFiveOfKind();
        if (!first) _hasVuzezuvBonus = true;
        if (first) DomainEvents::Raise(E::FirstVuzezuvRolledEvent::Instance());
        else DomainEvents::Raise(E::ExtraVuzezuvRolledEvent::Instance());
    }
    UpdateRollPlayAnimationState(true);
    RaiseAllPropertiesChanged();

    AnnounceRoll(false);
    RaiseTrigger("DevicePlayerRolled");
    // Comes last, so the cached turn has the new values, the holds and the throw just recorded,
    // and a restart brings back this roll.
    CacheTurnInProgress();
}

// Tells the dice helpers (bus) and the dice rows (message) about the shown roll.
void BaseGameBoardViewModel::AnnounceRoll(bool skipAnimation)
{
    PlayerRollsSkipAnimEvent skip;
    skip.SkipRollAnimation = skipAnimation;
    skip.HeldDice.assign(_heldDice.begin(), _heldDice.end());
    skip.GameID = _universalGameID;
    DomainEvents::Raise(skip);
    // The same message as in the opponent's replay, told apart by IsDevicePlayer.
    auto rolled = std::make_shared<PlayerRolledEvent>();
    rolled->IsDevicePlayer = true;
    rolled->Game = _game;
    rolled->DieSkin = _dieSkin;
    rolled->Rolls = _currentValues;
    rolled->SkipAnimation = skipAnimation;
    RaiseMessageToChildViewModels("PlayerRolled", Engine::Value::BoxShared(rolled));
}

// Stores the turn after each roll and each hold. LoadGameRollData reads these values back, so a
// value added to the turn has to be handled in both places. Without a games manager the turn is
// kept on the board alone.
void BaseGameBoardViewModel::CacheTurnInProgress()
{
    IGamesManager* games = FindGamesManager();
    if (!games) return;
    Ptr<PlayerDto> player = DevicePlayer();
    if (player) {
        player = player->Clone();
        player->State = CopyOfState(player->State);
    }
    auto data = RecordModel::Make<LocalDtos::GameRollData>(
        _universalGameID, _currentRollSequenceNumber, _usedBonusRoll, std::move(player),
        RecordModel::MakeArray<int32_t>(), RecordModel::MakeArray<int32_t>(), RecordModel::MakeArray<bool>(),
        _numDieUsed);
    data->heldDice->assign(_heldDice.begin(), _heldDice.end());
    data->currentValues->assign(_currentValues.begin(), _currentValues.end());
    data->heldCountedDice->assign(_heldCountedDice.begin(), _heldCountedDice.end());
    games->UpdateCachedGameRolls(std::move(data));
}

Engine::Routine BaseGameBoardViewModel::WaitForPlayerRollAnim()
{
    co_await Engine::WaitSeconds(_dieRollAnimationDuration);
    _waitingForPlayerRollAnim = false;
    RaisePropertyChanged("CanRoll", CanRoll());
}

void BaseGameBoardViewModel::ToggleDieHeld(int index)
{
    if (index < 0 || index >= NumDice) return;
    // A held value of 0 stands for a free die, so the toggle holds a free die and releases a held
    // one.
    HoldDie(index, _heldDice[static_cast<size_t>(index)] == 0);
}

// Holds or releases one die and keeps _numDieUsed in step, because RollLogic works out its place
// in the dealt sequence from that count. An index outside 0 to 4 is ignored.
void BaseGameBoardViewModel::HoldDie(int index, bool isHeld)
{
    if (index < 0 || index >= NumDice) return;
    const auto i = static_cast<size_t>(index);
    if (isHeld) {
        _heldDice[i] = _currentValues[i];
        // The second array remembers that the die has been counted. Holding it twice adds 1 only
        // once, and releasing it takes that 1 off again, so changing one's mind does not move the
        // start of the next roll. Before the first roll nothing has been dealt, and the count
        // stays still.
        if (!_heldCountedDice[i]) {
            if (_currentRollSequenceNumber != -1) ++_numDieUsed;
            _heldCountedDice[i] = true;
        }
    } else {
        _heldDice[i] = 0;
        if (_heldCountedDice[i]) {
            if (_currentRollSequenceNumber != -1) --_numDieUsed;
            _heldCountedDice[i] = false;
        }
    }
    CacheTurnInProgress();
    RaiseTrigger("Select" + std::to_string(index));
    RaiseTrigger("HoldDie");
    RaiseHeldDiceChanged();
}

void BaseGameBoardViewModel::RaiseHeldDiceChanged()
{
    PlayerHeldDiceChangedEvent changed;
    for (int i = 0; i < NumDice; ++i) changed.DiceHeld[i] = _heldDice[i] > 0;
    changed.isTutorial = false;
    DomainEvents::Raise(changed);
}

void BaseGameBoardViewModel::RaiseBonusRollUsedEvent(bool isFree)
{
    BonusRollUsedEvent used;
    used.WasFree = isFree;
    used.Game = _game.get();
    DomainEvents::Raise(used);
}

// Takes the answer to SetGame's request and puts the cached turn back on the board. Null data
// means that nothing is cached and simply opens rolling. A finished turn raises TurnCount by 1, so
// a cached turn with count 4 is dropped once the game itself shows 5.
void BaseGameBoardViewModel::LoadGameRollData(Ptr<LocalDtos::GameRollData> data)
{
    // The game has moved past the cached turn: the server took it before its
    // reply reached a killed client. Played again it would be refused.
    // [dc:turn-kept-until-accepted]
    if (const auto device = DevicePlayer(); data && data->gameId == _universalGameID && data->player &&
                                            data->player->State && device && device->State &&
                                            device->State->TurnCount > data->player->State->TurnCount) {
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameRolls(_universalGameID);
        data = nullptr;
    }
    if (!data) {
        _loadedCachedRolls = true;
        RaisePropertyChanged("CanRoll", CanRoll());
        return;
    }
    // Copies only as many entries as both sides have, so a short or missing array leaves the
    // remaining values at what ResetTurn set.
    const auto copy = [](const auto& from, auto& to) {
        if (!from) return;
        for (size_t i = 0; i < to.size() && i < from->size(); ++i) to[i] = (*from)[i];
    };
    if (data->gameId == _universalGameID) {
        _currentRollSequenceNumber = data->currentRollSequence;
        _usedBonusRoll = data->didUseBonusRoll;
        if (_usedBonusRoll) _usedTurnBonus = true;
        // The same rule as in RollLogic: from the third roll on, number 2 or 3, the next step is
        // the bonus roll or what follows it.
        if (_currentRollSequenceNumber > 1) _isBonusRoll = true;
        copy(data->currentValues, _currentValues);
        copy(data->heldDice, _heldDice);
        copy(data->heldCountedDice, _heldCountedDice);
        _numDieUsed = data->numDieUsed;
        RaiseHeldDiceChanged();
        if (const auto me = DevicePlayer(); me && data->player) {
            me->Rolls = data->player->Rolls;
            // Copied again on the way in, because WriteDevicePlayerTurn will edit this state while
            // the cached one has to stay as it was.
            me->State = CopyOfState(data->player->State);
        }
    }
    const auto me = DevicePlayer();
    // The bonus is not part of the cached data, so it is worked out again from the restored dice
    // and card.
    if (FiveOfAKind(_currentValues) && !IsFirstFiveOfKind() && me && me->State && me->State->Cell(VuzezuvCell) != 0)
        _hasVuzezuvBonus = true;
    UpdateRollPlayAnimationState(true);
    RaiseAllPropertiesChanged();
    if (DevicePlayerHasRolled()) AnnounceRoll(true);
    _loadedCachedRolls = true;
}

void BaseGameBoardViewModel::MakeNextRollVuzezuv(int value)
{
    const auto me = DevicePlayer();
    if (Dice::BuildSettings::ReleaseBuild || !me || !me->RolledDice || value < 1 || value > 6) {
        GameplayLog().Warn("Developer dice are not available here.");
        return;
    }
    // Overwrites the whole dealt sequence, so the later rolls of the turn show the same value as
    // well as the next one.
    std::fill(me->RolledDice->begin(), me->RolledDice->end(), value);
    _disableRollValidation = true;
    GameplayLog().Info("Vuzezuv of {0}s locked & loaded", value);
}

void BaseGameBoardViewModel::CustomizeNextRoll(const std::string& text)
{
    const auto me = DevicePlayer();
    const bool valid = text.size() == 5 && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '1' && ch <= '6'; });
    if (!valid) {
        GameplayLog().Warn("Please provide 5 numbers ranging from 1 to 6 (no spaces)");
        return;
    }
    if (Dice::BuildSettings::ReleaseBuild || !me || !me->RolledDice) {
        GameplayLog().Warn("Developer dice are not available here.");
        return;
    }
    // The five digits repeat along the whole sequence: with 12345, entry 7 takes the digit at 2,
    // which is 3. Subtracting the character 0 turns the digit into its number.
    for (size_t i = 0; i < me->RolledDice->size(); ++i) (*me->RolledDice)[i] = text[i % 5] - '0';
    _disableRollValidation = true;
    GameplayLog().Info("Custom roll of {0} locked & loaded", text);
}

// ---- scoring and submission ----

int BaseGameBoardViewModel::ScoreTop(int number)
{
    // Faces 1 to 6 map to categories 0 to 5. Like the other scorers this also sets the pending
    // category and score, so calling it to peek at a score changes the player's pick.
    _scoreType = static_cast<RollCategory>(number - 1);
    return _score = LegacyScore(*_scoreType, _currentValues);
}

// Each scorer made here records its category and score as the pending pick before returning the
// score.
#define DICE_LEGACY_SCORER(Name, Category)                      \
    int BaseGameBoardViewModel::Name()                          \
    {                                                           \
        _scoreType = RollCategory::Category;                    \
        return _score = LegacyScore(*_scoreType, _currentValues); \
    }
DICE_LEGACY_SCORER(ScoreThreeOfAKind, ThreeOfAKind)
DICE_LEGACY_SCORER(ScoreFourOfAKind, FourOfAKind)
DICE_LEGACY_SCORER(ScoreFullHouse, FullHouse)
DICE_LEGACY_SCORER(ScoreSmallStraight, SmallStraight)
DICE_LEGACY_SCORER(ScoreLargeStraight, LargeStraight)
DICE_LEGACY_SCORER(ScoreChance, Chance)
#undef DICE_LEGACY_SCORER

int BaseGameBoardViewModel::ScoreFiveOfAKind()
{
    // Before the first roll nothing is recorded: the earlier category and score stay as they were.
    if (_currentValues[0] == 0) return 0;
    _scoreType = RollCategory::Vuzezuv;
    return _score = LegacyScore(RollCategory::Vuzezuv, _currentValues);
}

// Makes a category the pending pick and returns its score with any extra five-of-a-kind bonus.
// Nothing is written to the card yet; WriteDevicePlayerTurn does that with the score stored here.
int BaseGameBoardViewModel::PlayDice(RollCategory category)
{
    // Set before the notifications, since CanSubmit asks whether a category has been picked.
    _scoreType = category;
    RaisePropertyChanged("HasScored", true);
    RaisePropertyChanged("CanSubmit", CanSubmit());
    const bool bonus = _hasVuzezuvBonus;
    const auto judge = _categoryJudges.find(category);
    int score = judge != _categoryJudges.end() ? judge->second() : LegacyScore(category, _currentValues);
    _scoreType = category;
    // An extra five of a kind adds 50 in whichever category is played: five fours scored as fours
    // give 20 plus 50, which is 70.
    if (bonus) score += 50;
    _score = score;
    return score;
}

bool BaseGameBoardViewModel::CanSubmit() const { return !IsSubmittingTurn() && IsGamePlayable() && _scoreType.has_value(); }

// The submitting flag and the navigation lock move together here, and the two bound values that
// depend on the flag are raised after the change.
void BaseGameBoardViewModel::SetIsSubmittingTurn(bool value)
{
    _isSubmittingTurn = value;
    SetIsNavigationLocked(value);
    RaisePropertyChanged("CanRoll", CanRoll());
    RaisePropertyChanged("CanSubmit", CanSubmit());
}

void BaseGameBoardViewModel::EndSubmission(bool accepted)
{
    // Read before the flag is lowered. It separates a real submission from a late call after
    // SetGame has put a new game on the board, which must not raise the event again.
    const bool wasSubmitting = _isSubmittingTurn;
    SetIsSubmittingTurn(false);
    // Dropped before anyone hears of the played turn: a board given the game
    // again reloads the cached turn.
    if (std::exchange(_dropCachedTurnWhenAccepted, false) && accepted)
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameRolls(_universalGameID);
    // A refusal ends here with the cached turn still in place, so the player can go back to the
    // same dice.
    if (!wasSubmitting || !accepted) return;
    PlayedTurnEvent played;
    const auto me = DevicePlayer();
    const auto opponent = Opponent();
    played.TurnNumber = me && me->State ? me->State->TurnCount : 0;
    if (_game && me && opponent) {
        played.GameId = _game->GameId.value_or("");
        played.IsLocalGame = IsLocalGame();
        played.PlayerDto = me;
        played.IsWinning = me->Score > opponent->Score;
        if (_submittedCategory) {
            const int category = static_cast<int>(*_submittedCategory);
            const int stored = me->State ? me->State->Cell(category) : -1;
            // The bonus is recognised from the stored score alone. Outside the five-of-a-kind
            // category the highest plain score is 40, so 50 or more must contain it: 70 is
            // reported as 20 with the bonus. An unreadable cell counts as -1 and is reported as 0.
            const bool bonus = stored >= 50 && *_submittedCategory != RollCategory::Vuzezuv;
            played.DevicePlayerScore = bonus ? stored - 50 : std::max(stored, 0);
            played.HasVuzezuvBonus = bonus;
            played.IsUpperCell = category < 6;
        }
    }
    _submittedCategory.reset();
    DomainEvents::Raise(played);
}

// Opens a submission from the pending pick and starts its effect on the picked cell. The board
// stays locked on return; EndSubmission has to be called with the outcome to unlock it.
void BaseGameBoardViewModel::ScoreTurn(bool isTutorial)
{
    SetIsSubmittingTurn(true);
    if (!_scoreType) {
        Alert(GetLocalizedString("TurnWithNoScore", "Tap on a score combination on the scoreboard before playing your dice",
                                 "This message is called when a user tries to submit their turn without playing any die."));
        SetIsSubmittingTurn(false);
        return;
    }
    // Kept apart from _scoreType so that EndSubmission can read this category's score back from
    // the card.
    _submittedCategory = _scoreType;
    // The cached turn in progress stays until the turn is accepted
    // (EndSubmission): a kill, a crash or a refusal before then must not lose
    // the player's rolls and holds. [dc:turn-kept-until-accepted]
    _dropCachedTurnWhenAccepted = !isTutorial;
    // Only the first cell with a pending score is used. The tutorial raises its trigger at once,
    // while other games wait 0.2 seconds, during which the scroll to the cell can begin.
    for (GameBoardCellViewModel* cell : Cells()) {
        if (!cell->HasPendingScore()) continue;
        if (!IsLocalGame()) _scoredCell = Engine::Ref<GameBoardCellViewModel>(cell);
        if (!IsTournament()) cell->BeginScrollTo(0.1f);
        if (!GetGameObject().ActiveInHierarchy()) return;
        if (isTutorial) RaiseTrigger("DevicePlayerSubmittedTurn", Engine::Value(cell->ScoreTargetTransform()));
        else StartRoutine(DelayForSubmitTurnEffect(0.2f, Engine::Ref<GameBoardCellViewModel>(cell)));
        return;
    }
}

Engine::Routine BaseGameBoardViewModel::DelayForSubmitTurnEffect(float delay, Engine::Ref<GameBoardCellViewModel> cell)
{
    co_await Engine::WaitSeconds(delay);
    // The dice are hidden before the trigger goes out, and the trigger carries the cell's target
    // for the effect, or an empty value if the cell has gone in the meantime.
    _showPlayerDice = false;
    RaisePropertyChanged("DevicePlayerHasRolled", DevicePlayerHasRolled());
    RaiseTrigger("DevicePlayerSubmittedTurn", cell ? Engine::Value(cell->ScoreTargetTransform()) : Engine::Value());
}

void BaseGameBoardViewModel::ScrollToScore(RollCategory scoreCategory)
{
    const auto index = static_cast<size_t>(scoreCategory);
    const auto& cells = Cells();
    // The category value is the cell's place in the list, and a category without a cell is passed
    // over.
    if (index < cells.size() && cells[index]) cells[index]->BeginScrollTo(1.0f);
}

namespace {
// Reads a number from a player's state and gives 0 when the player or the state is missing, so the
// totals below work on an empty board.
template <class F>
int OfState(const Ptr<PlayerDto>& player, F read)
{
    return player && player->State ? read(*player->State) : 0;
}
// The bonus is all or nothing: a subtotal of 62 gives 0 and 63 gives 35.
int UpperBonus(int subtotal) { return subtotal >= 63 ? 35 : 0; }
}  // namespace

// Reads the total stored with the player and does not add up the card again, so it changes only
// when Score is written.
int BaseGameBoardViewModel::TotalPlayerScore() const { return DevicePlayer() ? DevicePlayer()->Score : 0; }
int BaseGameBoardViewModel::TotalOpponentScore() const { return Opponent() ? Opponent()->Score : 0; }
int BaseGameBoardViewModel::PlayerUpperSubtotal() const
{
    return OfState(DevicePlayer(), [](const ClientGameState& s) { return s.GetUpperScoreForBonus(); });
}
int BaseGameBoardViewModel::OpponentUpperSubtotal() const
{
    return OfState(Opponent(), [](const ClientGameState& s) { return s.GetUpperScoreForBonus(); });
}
int BaseGameBoardViewModel::PlayerUpperBonus() const
{
    return OfState(DevicePlayer(), [](const ClientGameState& s) { return UpperBonus(s.GetUpperScoreForBonus()); });
}
int BaseGameBoardViewModel::OpponentUpperBonus() const
{
    return OfState(Opponent(), [](const ClientGameState& s) { return UpperBonus(s.GetUpperScoreForBonus()); });
}
int BaseGameBoardViewModel::PlayerUpperTotal() const
{
    // The bonus is judged on GetUpperScoreForBonus but added to GetUpperScore, so the two must not
    // be swapped. With both at 65 the total is 100.
    return OfState(DevicePlayer(),
                   [](const ClientGameState& s) { return s.GetUpperScore() + UpperBonus(s.GetUpperScoreForBonus()); });
}
int BaseGameBoardViewModel::OpponentUpperTotal() const
{
    return OfState(Opponent(),
                   [](const ClientGameState& s) { return s.GetUpperScore() + UpperBonus(s.GetUpperScoreForBonus()); });
}
int BaseGameBoardViewModel::PlayerLowerTotal() const
{
    return OfState(DevicePlayer(), [](const ClientGameState& s) { return s.GetLowerScore(); });
}
int BaseGameBoardViewModel::OpponentLowerTotal() const
{
    return OfState(Opponent(), [](const ClientGameState& s) { return s.GetLowerScore(); });
}
int BaseGameBoardViewModel::TurnsRemaining() const
{
    const auto me = DevicePlayer();
    // A player without a state has played nothing, so all turns remain.
    return me && me->State ? MaxTurns - me->State->TurnCount : MaxTurns;
}
std::string BaseGameBoardViewModel::TurnsRemainingText() const
{
    return StringExtensions::LeanFormat(
        GetLocalizedString("TurnsRemainingText", "~ turns left", "Turns remaining text shown on gameboard"),
        TurnsRemaining());
}

// ---- panel ----

bool BaseGameBoardViewModel::HaveBonusRolls() const
{
    const auto me = DevicePlayer();
    // The game's own bonus rolls count without an inventory or a signed-in user.
    if (me && me->GameBonusRollCount > 0) return true;
    // The inventory's bonus rolls are a signed-in player's.
    return InventoryLoaded() && SignedInUserId().has_value() && OwnedQuantity(BonusRollCommodity) >= 1;
}

bool BaseGameBoardViewModel::IsIncentivizedVideoAvailable() const
{
    return IsBonusRoll() && _currentRollSequenceNumber <= 2 &&
           BoardScreenPorts().Ads.IsIncentivizedVideoAvailable(BonusRollCommodity);
}

// A triple replay comes up when no ordinary way to roll remains: after the bonus roll, or after
// the third roll when no bonus roll is to be had.
bool BaseGameBoardViewModel::IsTripleReplayTurn() const
{
    return _currentRollSequenceNumber == 3 || (_currentRollSequenceNumber == 2 && !HaveBonusRolls());
}

bool BaseGameBoardViewModel::ShowTripleReplayButton() const
{
    const auto me = DevicePlayer();
    if (!_game || !me || !me->DoOverStatus) return false;
    const auto& d = *me->DoOverStatus;
    // After the third roll IsTripleReplayTurn already requires that no bonus roll is left, so
    // there only the global free replay can satisfy the first condition. After the bonus roll
    // either one will do.
    return (HaveBonusRolls() || d.HasGlobalFreeDoOver) && IsTripleReplayTurn() && d.NumberRemainingInGame > 0 &&
           d.NumberAvailable > 0;
}

bool BaseGameBoardViewModel::ShowPlayButton() const
{
    if (!_game) return false;
    // From the first to the third roll the player can score the dice at any time. After the bonus
    // roll the button depends on a triple replay being available, and before the first roll it is
    // hidden.
    if (_currentRollSequenceNumber >= 0 && _currentRollSequenceNumber <= 2) return true;
    const auto me = DevicePlayer();
    return me && me->DoOverStatus && IsTripleReplayTurn() && me->DoOverStatus->NumberAvailable > 0;
}

bool BaseGameBoardViewModel::UsedTripleReplay() const
{
    const auto me = DevicePlayer();
    if (!_game || !me || !me->DoOverStatus) return UsedBonusRoll();
    return UsedBonusRoll() && me->DoOverStatus->NumberAvailable == 0;
}

bool BaseGameBoardViewModel::HasFreeTripleReplay() const
{
    const auto me = DevicePlayer();
    if (!_game || IsLocalGame() || !me || !me->DoOverStatus) return false;
    const auto& d = *me->DoOverStatus;
    return d.Cost == 0 || d.HasGlobalFreeDoOver || d.FreeNumberAvailable > 0;
}

// Turns the roll number into the panel's state name: -1 gives RollFull, 0 and 1 give RollPlay, and
// 2 depends on what can still be rolled. There the order decides: a bonus roll in hand comes
// before a triple replay, and that before buying or watching a video.
std::string BaseGameBoardViewModel::PanelState() const
{
    switch (_currentRollSequenceNumber) {
    case -1: return "RollFull";
    case 0:
    case 1: return "RollPlay";
    case 2:
        if (_usedBonusRoll || IsLocalGame()) return "PlayFull";
        if (HaveBonusRolls()) return "BonusRoll";
        if (ShowTripleReplayButton()) return HasFreeTripleReplay() ? "TripleReplay" : "BonusRoll";
        if (OfferBuyBonusRolls()) return IsIncentivizedVideoAvailable() ? "BuyWatch" : "BuyPlay";
        return "PlayFull";
    default:
        return ShowTripleReplayButton() && !IsLocalGame() && !UsedTripleReplay() ? "TripleReplay" : "PlayFull";
    }
}

void BaseGameBoardViewModel::UpdateRollPlayAnimationState(bool useTransitions)
{
    if (RollPlayAnimationViewModel* panel = ActiveRollPlayAnimationViewModel()) panel->SetState(PanelState(), useTransitions);
}

// Shows the ordinary rolls left as 2 minus the roll number: 3 before the first roll, then 2, 1 and
// 0. From the third roll on it shows the bonus rolls instead: the free text if the game gives one,
// else the number owned, or 0 without an inventory.
std::string BaseGameBoardViewModel::RollsRemaining() const
{
    if (!_game) return {};
    const int sequence = _currentRollSequenceNumber;
    const std::string r = std::to_string(2 - sequence);
    if (!InventoryLoaded()) return sequence > 1 ? "0" : r;
    const auto me = DevicePlayer();
    if (me && me->GameBonusRollCount >= 1) return sequence > 1 ? FreeCaps() : r;
    const int owned = OwnedQuantity(BonusRollCommodity);
    if (owned < 1) return sequence > 1 ? "0" : r;
    return sequence < 2 ? r : std::to_string(owned);
}

std::string BaseGameBoardViewModel::WatchVideoLabel() const
{
    if (!BoardScreenPorts().Ads.IsIncentivizedVideoAvailable(BonusRollCommodity))
        return GetLocalizedString("NoInventivizedVideosAvailable", "No videos available right now",
                                  "Shown when no incentivized ads are ready to be shown");
    std::string text = GetLocalizedString("WatchInventivizedForRoll", "Watch Video\nFor {0:n0} Free {1}",
                                          "The watch video button label on the gameboard");
    // The placeholders are replaced as plain text, the first occurrence of each, because one
    // carries a number format inside its braces. A translation that lacks a placeholder is left as
    // it is.
    for (const auto& [tag, value] :
         {std::pair<std::string, std::string>{"{0:n0}", "1"}, {"{1}", CommoditySpriteTag(BonusRollCommodity)}})
        if (const auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), value);
    return text;
}

namespace {
// The icon text of a commodity, optionally with a size offset.
std::string CommodityIcon(const std::string& key, std::optional<int> size = std::nullopt)
{
    const std::string tag = CommoditySpriteTag(key);
    return size ? "<size=" + std::to_string(*size) + ">" + tag + "</size>" : tag;
}
}  // namespace

std::string BaseGameBoardViewModel::TripleReplayCost() const
{
    const auto me = DevicePlayer();
    if (!_game || IsLocalGame()) return {};
    const std::string label = GetLocalizedString("TripleReplay", "Triple Replay", "Triple Replay Button Text");
    // The free case is tested before the status is needed for a price. A cost of 3 gives the
    // label, a 3 and the commodity's icon in a smaller size.
    if (HasFreeTripleReplay()) return label + " " + FreeCaps();
    if (!me || !me->DoOverStatus) return label + " ";
    return label + " " + std::to_string(me->DoOverStatus->Cost) + CommodityIcon(me->DoOverStatus->CostCommodityKey.value_or(""), -5);
}

std::string BaseGameBoardViewModel::TripleReplayRollsRemaining() const
{
    const auto me = DevicePlayer();
    // Without a commodity key there is nothing to count, and without an inventory the quantity
    // would read as 0, so both give empty text instead of a misleading number.
    if (!_game || IsLocalGame() || !me || !me->DoOverStatus || me->DoOverStatus->CostCommodityKey.value_or("").empty() ||
        !InventoryLoaded())
        return {};
    const std::string key = me->DoOverStatus->CostCommodityKey.value_or("");
    const bool landscape = BoardScreenPorts().Screen.IsLandscape();
    // In landscape the icon is wrapped in a smaller size. The opening and closing parts hang on
    // the same flag and must stay paired.
    return GetLocalizedString("YouHave", "You have: ",
                              "Shown as the message on the Triple Replay button showing how many bonus rolls are left.") +
           std::to_string(OwnedQuantity(key)) + (landscape ? "<size=-5>" : "") + CommodityIcon(key) +
           (landscape ? "</size>" : "");
}

void BaseGameBoardViewModel::BuyMoreRolls()
{
    if (auto* inventory = FindService<IGameplayInventory>()) inventory->ShowStorefrontPopup("BonusRollStore");
}

void BaseGameBoardViewModel::WatchVideo()
{
    auto& ads = BoardScreenPorts().Ads;
    // Asked again at the press, because a video that was ready when the button was drawn may have
    // gone since.
    if (!ads.IsIncentivizedVideoAvailable(BonusRollCommodity)) return;
    const Engine::Ref<BaseGameBoardViewModel> self(this);
    ads.ShowIncentivizedAd(BonusRollCommodity, [self](bool) {
        // The outcome is not read and no roll is added here; the board only refreshes what it
        // shows.
        if (self) self->RaiseAllPropertiesChanged();
    });
}

// Takes both outcomes of the triple replay request. Success needs a response and no error;
// anything else goes on to tell a failed call from too small a balance.
void BaseGameBoardViewModel::OnSuccessfulTripleReplay(Ptr<Duvevoze::Zidavo::Common::GameGetResponse> gameResponse,
                                                      std::shared_ptr<const Duvevoze::Common::Error> error)
{
    _isUsingTripleReplay = false;
    if (!error && gameResponse) {
        // Removed before SetGame, which requests the cached turn again and would otherwise bring
        // the replaced rolls back onto the new game.
        if (IGamesManager* games = FindGamesManager()) games->RemoveCachedGameRolls(_universalGameID);
        _hasRefreshedFromTripleReplay = true;
        SetGame(std::make_shared<Game>(gameResponse.get()));
        ClearAllScores();
        RefreshAllProperties(false);
        RaiseAllPropertiesChanged();
        return;
    }
    const auto me = DevicePlayer();
    if (!me || !me->DoOverStatus) return;
    const auto& d = *me->DoOverStatus;
    const std::string key = d.CostCommodityKey.value_or("");
    const int owned = OwnedQuantity(key);
    // Enough of the commodity means that the balance was not the reason, so the player is asked to
    // try again. Otherwise the store opens for the shortfall: a cost of 3 with 1 owned asks for 2.
    if (owned >= d.Cost) {
        Alert(GetLocalizedString("TripleReplayFailed", "Using Triple Replay failed. Please try again.",
                                 "This message is called when a user tries to use the Triple Replay feature but "
                                 "something goes wrong on the server call."));
        return;
    }
    if (auto* inventory = FindService<IGameplayInventory>())
        inventory->ShowStorefrontWithMessage(
            d.Cost - owned, key,
            GetLocalizedString("InsufficientTripleReplayCommodity", "use a Triple Replay!",
                               "Shown as the action text when the user doesn't have enough inventory to use a Triple "
                               "Replay"),
            "BonusRollStore");
}

}  // namespace Zidavo::Client
