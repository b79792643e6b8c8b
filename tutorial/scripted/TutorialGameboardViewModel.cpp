/*
 * Runs a practice game on the device by standing between the player's taps and the ordinary board
 * logic of DMSGameBoardViewModel. Showing the board builds a local two-player game, creates or
 * refreshes the one shared TutorialFlow, and restarts that flow on this board. From then on a
 * roll, hold, box tap or played turn looks up the flow's current step, checks the script's
 * switches and locks, and calls the base board and the step's handler in an order that differs by
 * action. The handlers in turn set the guidance properties published in Describe. A missing flow,
 * step or handler is normal and is checked at each lookup.
 */
#include "tutorial/scripted/TutorialGameboardViewModel.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "accounts/screens/LoginViewModel.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "platform/ScreenManager.h"
#include "records/gamestate/ClientGameState.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "tutorial/scripted/TutorialFlow.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {
using namespace GameboardEvents;
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::PlayerDto;

// The one slot for the flow, handed out by reference so that OnWillTransitionIn can fill it and
// ResetFlow can empty it. It outlives any single board, which is why a board shown later can find
// a flow already there.
std::unique_ptr<TutorialFlow>& SharedFlow()
{
    static std::unique_ptr<TutorialFlow> flow;
    return flow;
}

// Builds a level 1 player with an empty scoreboard, no score and no turns taken. The single game
// bonus roll matters to RollsRemaining, which shows the free label instead of "0" while that count
// is above zero.
Ptr<PlayerDto> NewPlayer(int userId, const std::string& name)
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = userId;
    player->Name = name;
    player->DisplayName = name;
    player->Level = 1;
    player->Score = 0;
    player->RolledDice = RecordModel::MakeArray<int32_t>();
    player->RolledDice->assign(20, 0);
    auto state = RecordModel::Make<ClientGameState>();
    state->GameOver = false;
    state->TurnCount = 0;
    state->GameBoard = ClientGameState::CreateEmptyGameboard();
    player->State = state;
    player->EquippedVanityItems = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>();
    player->GameBonusRollCount = 1;
    return player;
}

// A player's name goes into rich text: its markup opening is written as an
// entity so that a chosen name cannot restyle the banner. [dc:tutorial-banner-escape]
std::string EscapeMarkup(const std::string& text)
{
    // Only the opening bracket is replaced, so "a<b>" becomes "a&lt;b>"; with no opening bracket
    // left, no tag can start.
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

}  // namespace

// Publishes the board to scene bindings and scripts by name. The strings must stay equal to those
// passed to SetFlag and RaisePropertyChanged, or a change is announced under a name nobody reads.
// Entries with a getter alone, such as HeldDice or ShowSkipDialog, can't be written by name. The
// die arrows are numbered 1 to 5, while HoldDie takes an index from 0 to 4.
void TutorialGameboardViewModel::Describe(Engine::ClassBuilder<TutorialGameboardViewModel>& c)
{
    using V = TutorialGameboardViewModel;
    // The guidance properties are the script's switches: each is written by
    // name too.
    c.Property("CurrentTutorialMessage", [](const V& v) { return v.CurrentTutorialMessage(); }, &V::SetCurrentTutorialMessage)
        .Property("ShowTutorialMessage", &V::ShowTutorialMessage, &V::SetShowTutorialMessage)
        .Property("ShowTutorialMessageGameboard", &V::ShowTutorialMessageGameboard, &V::SetShowTutorialMessageGameboard)
        .Property("ShowHeader", &V::ShowHeader, &V::SetShowHeader)
        .Property("ShowOpponentsRoll", &V::ShowOpponentsRoll, &V::SetShowOpponentsRoll)
        .Property("ShowDiceRoll", &V::ShowDiceRoll, &V::SetShowDiceRoll)
        .Property("ShowRollCount", &V::ShowRollCount, &V::SetShowRollCount)
        .Property("ShowRoll", &V::ShowRoll, &V::SetShowRoll)
        .Property("ShowPlay", &V::ShowPlay, &V::SetShowPlay)
        .Property("ShowNext", &V::ShowNext, &V::SetShowNext)
        .Property("HideFullButtons", &V::HideFullButtons, &V::SetHideFullButtons)
        .Property("DisableNext", &V::DisableNext, &V::SetDisableNext)
        .Property("NextButtonOverlay", &V::NextButtonOverlay, &V::SetNextButtonOverlay)
        .Property("RollButtonOverlay", &V::RollButtonOverlay, &V::SetRollButtonOverlay)
        .Property("SubmitTurnsDisabled", &V::SubmitTurnsDisabled, &V::SetSubmitTurnsDisabled)
        .Property("ForceHideRoll", &V::ForceHideRoll, &V::SetForceHideRoll)
        .Property("DetectGameboardClick", &V::DetectGameboardClick, &V::SetDetectGameboardClick)
        .Property("DisableProgressTutorialOnRoll", &V::DisableProgressTutorialOnRoll, &V::SetDisableProgressTutorialOnRoll)
        .Property("ScoreboardScrolls", &V::ScoreboardScrolls, &V::SetScoreboardScrolls)
        .Property("ShowScoreArrows", &V::ShowScoreArrows, &V::SetShowScoreArrows)
        .Property("ShowRollArrows", &V::ShowRollArrows, &V::SetShowRollArrows)
        .Property("ShowDieArrows", &V::ShowDieArrows, &V::SetShowDieArrows)
        .Property("ShowDie1Arrow", [](const V& v) { return v.ShowDieArrow(1); })
        .Property("ShowDie2Arrow", [](const V& v) { return v.ShowDieArrow(2); })
        .Property("ShowDie3Arrow", [](const V& v) { return v.ShowDieArrow(3); })
        .Property("ShowDie4Arrow", [](const V& v) { return v.ShowDieArrow(4); })
        .Property("ShowDie5Arrow", [](const V& v) { return v.ShowDieArrow(5); })
        .Property("ShowSkipDialog", &V::ShowSkipDialog)
        .Property("ShowRemainingTurns", &V::ShowRemainingTurns)
        .Property("DisableBonusRolls", &V::DisableBonusRolls)
        .Property("HeldDice", [](const V& v) { return std::vector<int>(v.HeldDice().begin(), v.HeldDice().end()); })
        .Property("TotalShadeArea", [](const V& v) { return v._totalShadeArea; })
        .Property("OpponentUpperBonusProgress", [](const V& v) { return v.OpponentUpperBonusProgress(); })
        .Property("OpponentUpperBonusProgressText", [](const V& v) { return v.OpponentUpperBonusProgressText(); })
        .Method("ProgressTutorial", [](V& v) { v.ProgressTutorial(); })
        .Method("TrySkip", [](V& v) { v.TrySkip(); })
        .Method("CancelSkip", [](V& v) { v.CancelSkip(); })
        .Method("Skip", [](V& v) { v.Skip(); })
        .Method("PlayedDiceBeforeRoll", [](V& v) { v.PlayedDiceBeforeRoll(); })
        .Method("HoldDie", [](V& v, int index, bool held) { v.HoldDie(index, held); });
}

TutorialGameboardViewModel::TutorialGameboardViewModel() = default;

// Null until a board has first transitioned in, and again after ResetFlow, which destroys the
// flow; a pointer from here must not be kept across that call.
TutorialFlow* TutorialGameboardViewModel::Flow() { return SharedFlow().get(); }
void TutorialGameboardViewModel::ResetFlow() { SharedFlow().reset(); }

// ---- life cycle ----

void TutorialGameboardViewModel::OnLoaded()
{
    // The ladder board's own load step is not run: the tutorial board is not
    // the ladder's board and has none of its back-key handling.
    CommonServiceFactory::Register<TutorialGameboardViewModel>(*this);
    RegisterLegacyBoard(LegacyBoardKind::Tutorial, *this);
    _dmsConsequenceEnabled = false;
}

void TutorialGameboardViewModel::OnFirstFrame()
{
    DMSGameBoardViewModel::OnFirstFrame();
    // The handler holds a Ref and tests it before use, because a layout event may arrive when the
    // board is already gone.
    const Engine::Ref<TutorialGameboardViewModel> self(this);
    _onLayoutChanged = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const ScreenLayoutChangedEvent&) {
        if (self) self->OrientationChange();
    });
}

void TutorialGameboardViewModel::OnFrame()
{
    DMSGameBoardViewModel::OnFrame();
    // The back key toggles the dialog: a first press opens it and a second closes it again.
    if (GetWorld().GetInput().GetKeyDown(Engine::KeyCode::Back)) SetShowSkipDialog(!_showSkipDialog);
}

// Clears the tutorial switch however the board came to be deactivated; Skip relies on this for a
// logged-in user.
void TutorialGameboardViewModel::OnDeactivated()
{
    DMSGameBoardViewModel::OnDeactivated();
    SetTutorialRunning(false);
}

void TutorialGameboardViewModel::OnWillTransitionIn()
{
    DMSGameBoardViewModel::OnWillTransitionIn();
    // Three cases. With no flow, the game is created first because the script is built on this
    // board and its game. With a started flow, the previous run has left its marks, so the game
    // and the properties are made fresh. With a flow that has not started, the board is left as it
    // is. While CreateTutorialFlow runs the slot is still empty, so Flow() returns null to
    // anything the build calls.
    auto& flow = SharedFlow();
    if (!flow) {
        CreateBasicGameData();
        flow = CreateTutorialFlow();
    } else if (flow->TutorialStarted()) {
        CreateBasicGameData();
        ResetProperties();
    }
    SetIsNavigationLocked(true);
}

std::unique_ptr<TutorialFlow> TutorialGameboardViewModel::CreateTutorialFlow()
{
    // False selects the legacy script; a derived board overrides this method to supply another
    // flow.
    return std::make_unique<TutorialFlow>(*this, false);
}

void TutorialGameboardViewModel::Show(bool ignoreOngoingTransition)
{
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) {
        stack->Push(this, false, true, ignoreOngoingTransition);
    } else {
        // No view stack (a board on its own): the transition-in step runs here.
        GetGameObject().SetActive(true);
        OnWillTransitionIn();
    }
    SetIsVisible(true);
    // Must come after the transition-in step, which is where a first flow is created. Restart is
    // also what binds an existing flow to this board instead of the one it last ran on.
    if (TutorialFlow* flow = Flow()) flow->Restart(*this);
}

void TutorialGameboardViewModel::CreateBasicGameData()
{
    // The signed-in user plays under their own id and display name; without a user the id is -1
    // and the name a localized default. The opponent's id is -2, so the two never collide in the
    // signed-out case, and OtherPlayerBannerName can tell whose turn it is by comparing ids.
    Ptr<PlayerDto> me;
    const auto& user = UserService::Instance().User();
    if (user) {
        me = NewPlayer(user->Id, user->Name.value_or(""));
        me->DisplayName = user->GetDisplayName();
    } else {
        me = NewPlayer(-1, GetLocalizedString("TutorialDefaultUsername", "You", "Name of the tutorial player"));
    }
    me->PlayerType = Duvevoze::Common::PlayerType::Human;
    auto opponent = NewPlayer(-2, GetLocalizedString("TutorialOpponentName", "Lady Tumblewick",
                                                     "Name of the opponent during the tutorial"));
    GameDto record;
    record.Player1 = me;
    record.Player2 = opponent;
    record.CurrentPlayerId = me->UserId;
    record.Status = Duvevoze::Common::GameStatus::Playing;
    auto game = std::make_shared<Game>(&record, nullptr, nullptr);
    // The device player is Player1 by convention here, and RollsRemaining and
    // OtherPlayerBannerName read Player1 directly on that basis.
    game->SetDevicePlayer(game->Player1);
    game->SetOpponentPlayer(game->Player2);
    SetGame(game);
}

// ---- overridden queries ----

bool TutorialGameboardViewModel::CanRoll() const
{
    // While the script ignores the base, its override is the whole answer and can allow a roll the
    // base would refuse. The three queries after this one can only turn a base "yes" into "no".
    return _ignoreBaseCanRoll ? _canRollOverride : DMSGameBoardViewModel::CanRoll();
}

bool TutorialGameboardViewModel::CanSubmit() const
{
    return !_disableSubmitTurns && DMSGameBoardViewModel::CanSubmit();
}

bool TutorialGameboardViewModel::HaveBonusRolls() const
{
    return !_disableBonusRolls && DMSGameBoardViewModel::HaveBonusRolls();
}

bool TutorialGameboardViewModel::DevicePlayerHasRolled() const
{
    return !_forceHideRoll && DMSGameBoardViewModel::DevicePlayerHasRolled();
}

void TutorialGameboardViewModel::SetIsSubmittingTurn(bool value)
{
    DMSGameBoardViewModel::SetIsSubmittingTurn(value);
    // The tutorial is left through its skip dialog only.
    SetIsNavigationLocked(true);
}

std::string TutorialGameboardViewModel::RollsRemaining() const
{
    // The sequence number counts from 0 for the first roll: 0 gives "2", 1 gives "1", and from 2
    // on the text is the free label or "0". Without a game there is no bonus roll, so the last
    // case gives "0".
    const int sequence = _currentRollSequenceNumber;
    const auto me = _game ? _game->Player1 : nullptr;
    const bool hasGameBonusRoll = me && me->GameBonusRollCount > 0;
    if (sequence > 1) {
        return hasGameBonusRoll ? GetLocalizedString("FreeCaps", "FREE",
                                                     "Shown as the cost on a button when the cost is free should be capitalized")
                                : "0";
    }
    return std::to_string(2 - sequence);
}

std::optional<std::string> TutorialGameboardViewModel::LastTurnPlayed() const
{
    if (!_game) return std::nullopt;
    return FormatShownText(GetLocalizedString("LastTurnPlayedText", "{0} played {1}",
                                              "Shown on the gameboard banner to display the last player's move"),
                           OtherPlayerBannerName(), _game->LastMove.value_or(""));
}

std::string TutorialGameboardViewModel::OtherPlayerBannerName() const
{
    if (!_game) return {};
    const auto me = _game->Player1;
    // If the device player is to move, the other player is Player2; otherwise it is the device
    // player. A missing Player1 falls to the second branch and yields an empty name.
    const auto other = me && _game->CurrentPlayerId == me->UserId ? _game->Player2 : me;
    return other ? EscapeMarkup(other->DisplayName.value_or(other->Name.value_or(""))) : std::string();
}

void TutorialGameboardViewModel::LoadImages(bool isTutorial)
{
    (void)isTutorial;
    // The argument is ignored and the base always gets true, so a caller can't load the images of
    // a normal game onto this board.
    DMSGameBoardViewModel::LoadImages(true);
}

void TutorialGameboardViewModel::ScrollToScore(RollCategory category)
{
    // Remembered so that OrientationChange can bring the same box back into view after a layout
    // change.
    _focusCategory = category;
    DMSGameBoardViewModel::ScrollToScore(category);
}

// ---- player actions ----

void TutorialGameboardViewModel::Roll()
{
    if (!RollForStep()) return;
    if (_hideTutorialCallback) {
        // The callback is taken out of the member before it runs, so it fires once and may set a
        // new one without having it wiped afterwards. A refused roll returns earlier and leaves it
        // waiting.
        const auto hide = std::exchange(_hideTutorialCallback, nullptr);
        hide();
    }
}

bool TutorialGameboardViewModel::RollForStep()
{
    TutorialFlow* flow = Flow();
    TutorialStep* step = flow ? flow->CurrentStep() : nullptr;
    if (!step) return false;
    // A step's own RollCheck replaces CanRoll entirely; CanRoll is asked only when the step has
    // none.
    if (step->RollCheck) {
        if (!step->RollCheck()) return false;
    } else if (!CanRoll()) {
        return false;
    }
    SetDieHoldLocks({false, false, false, false, false});
    StopBounce(FooterButtons::ROLL);
    // Raised before RollLogic, so listeners get the dice held going into the roll.
    PlayerRollsSkipAnimEvent skip;
    skip.SkipRollAnimation = false;
    skip.HeldDice.assign(_heldDice.begin(), _heldDice.end());
    DomainEvents::Raise(skip);
    const int before = _currentRollSequenceNumber;
    RollLogic(true);
    // The board's own rules refused the roll (no roll left, every die held):
    // the script hears nothing, or its step would pass on for a roll never
    // made. [dc:tutorial-refused-roll-silent]
    if (_currentRollSequenceNumber == before) return false;
    if (_currentRollSequenceNumber >= 0) SetDetectGameboardClick(false);
    // With bonus rolls off, the last normal roll has to close the turn. A roll that brings the
    // sequence number to 2 passes this test and is lifted to 3 with the turn bonus marked as used,
    // while a number of 1 is left alone. OrientationChange looks for exactly this 3.
    if (_disableBonusRolls && _currentRollSequenceNumber > 1) {
        _currentRollSequenceNumber = 3;
        _usedTurnBonus = true;
        RaiseAllPropertiesChanged();
    }
    // When the script has switched this off, the roll still counts as made and true is returned,
    // but moving on is left to the script.
    if (!_disableProgressTutorialOnRoll) ProgressTutorial();
    return true;
}

void TutorialGameboardViewModel::ToggleDieHeld(int index)
{
    if (index < 0 || index >= NumDice) return;
    // Locks bind only during guided play; with FreePlay set the player may toggle any die.
    if (!FreePlay && _heldDiceLocks[static_cast<size_t>(index)]) return;
    DMSGameBoardViewModel::ToggleDieHeld(index);
}

void TutorialGameboardViewModel::HoldDie(int index, bool isHeld)
{
    if (index < 0 || index >= NumDice) return;
    const auto i = static_cast<size_t>(index);
    if (!FreePlay && _heldDiceLocks[i]) return;
    DMSGameBoardViewModel::HoldDie(index, isHeld);
    if (FreePlay) return;
    // Before any step has said which dice it wants there is no desired state
    // to follow: a hold then points at nothing and wiggles nothing.
    if (_hasHoldLocks) {
        // A held die has done what was asked, so its wiggle and arrow go; releasing it brings them
        // back. Arrays count from 0 and slots from 1: holding index 2 sets _desiredDiceState[2]
        // and clears the arrow of slot 3.
        _desiredDiceState[i] = isHeld;
        SetGameboardDieAnimated(!isHeld, {index + 1});
        ShowDiceArrow(index + 1, !isHeld);
    }
    CheckAllDiceHeld();
}

void TutorialGameboardViewModel::CheckAllDiceHeld()
{
    if (!_hasHoldLocks) return;
    TutorialFlow* flow = Flow();
    TutorialStep* step = flow ? flow->CurrentStep() : nullptr;
    if (!step || !step->AllDiceSelected) return;
    // The step is told on every check, not just on success. With {true, true, false, true, true}
    // it hears false, and once index 2 is held it hears true.
    const bool all = std::all_of(_desiredDiceState.begin(), _desiredDiceState.end(), [](bool b) { return b; });
    // The handler is copied before the call because it may move the script on, and the step that
    // stores it might not survive that. The other handler calls in this class copy for the same
    // reason, and none touches the step afterwards.
    const auto report = step->AllDiceSelected;
    report(all);
}

void TutorialGameboardViewModel::RaiseHeldDiceChanged()
{
    PlayerHeldDiceChangedEvent changed;
    // The event carries plain flags while the property carries the raw numbers: held dice of {0,
    // 3, 0, 0, 6} give flags for the second and fifth die only.
    for (int i = 0; i < NumDice; ++i) changed.DiceHeld[i] = _heldDice[static_cast<size_t>(i)] > 0;
    changed.isTutorial = true;
    DomainEvents::Raise(changed);
    RaisePropertyChanged("HeldDice", Engine::Value::Box(std::vector<int>(_heldDice.begin(), _heldDice.end())));
}

int TutorialGameboardViewModel::PlayDice(RollCategory category)
{
    TutorialFlow* flow = Flow();
    // The step hears of the tap before the base plays it, so locks or messages the handler changes
    // are already in force when the base runs.
    if (TutorialStep* step = flow ? flow->CurrentStep() : nullptr; step && step->OnScoreClicked) {
        const auto clicked = step->OnScoreClicked;
        clicked(category);
    }
    return DMSGameBoardViewModel::PlayDice(category);
}

// A tap on a locked box reaches the step just as a playable one does, so the script can react to a
// wrong choice, but nothing is played.
void TutorialGameboardViewModel::LockedCellClicked(RollCategory category)
{
    TutorialFlow* flow = Flow();
    if (TutorialStep* step = flow ? flow->CurrentStep() : nullptr; step && step->OnScoreClicked) {
        const auto clicked = step->OnScoreClicked;
        clicked(category);
    }
}

void TutorialGameboardViewModel::SubmitTurn() { SubmitTurnWithFlag(false, true, std::nullopt); }

void TutorialGameboardViewModel::SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin)
{
    (void)submitToServer;
    (void)isTutorial;
    (void)autoplayWin;
    // Whatever it is asked, the tutorial scores on the board only. A turn
    // that was not played (no box picked, or playing not allowed yet) does
    // not move the script on. [dc:tutorial-unplayed-turn]
    if (ScoreTurnOnBoard()) ProgressTutorial();
}

bool TutorialGameboardViewModel::ScoreTurnOnBoard()
{
    if (_disableSubmitTurns) return false;
    // Read before the base submits, since the pick belongs to the turn about to be scored. The
    // result reports this pick; with submitting disabled the base isn't called at all.
    const bool picked = ScoreType().has_value();
    DMSGameBoardViewModel::SubmitTurnWithFlag(false, true, std::nullopt);
    return picked;
}

void TutorialGameboardViewModel::ProgressTutorial()
{
    TutorialFlow* flow = Flow();
    TutorialStep* step = flow ? flow->CurrentStep() : nullptr;
    if (!step || !step->ProgressTutorial) return;
    const auto progress = step->ProgressTutorial;
    progress();
}

// Ends the wait for the other side's turn. SetIsSubmittingTurn also locks navigation again, so the
// skip dialog remains the way out.
void TutorialGameboardViewModel::DMSTurnFinished()
{
    SetWaitingForDMSTurn(false);
    SetIsSubmittingTurn(false);
    ClearAllScores();
}

void TutorialGameboardViewModel::OrientationChange()
{
    // Scrolls back only once the rolls are used up with bonus rolls off, that is at sequence
    // number 3, when the player is choosing a box. Without a flow, or while rolls don't advance
    // the script, the view is left where it is.
    if (!IsActiveAndEnabled() || !Flow() || _disableProgressTutorialOnRoll) return;
    if (_currentRollSequenceNumber == 3 && _disableBonusRolls) ScrollToScore(_focusCategory);
}

void TutorialGameboardViewModel::Skip()
{
    SetShowSkipDialog(false);
    // The end screen may lie over the board, and is closed first so that the test below sees the
    // board on top. It must be made dismissable before Dismiss is called.
    if (PVPGameConsequenceViewModel* end = TutorialConsequenceScreen(); end && KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(end)) {
        end->SetCanDismiss(true);
        end->Dismiss();
    }
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // A board that is not on top, or a forced landscape layout, transitions out by itself.
    // Otherwise the stack pops to the main menu, or gets null when no Views service is found. With
    // no stack the object is simply deactivated.
    if (!IsActiveAndOnTopOfViewStack() || ScreenManager::ForceLandscape()) {
        TransitionOut(false);
    } else if (stack) {
        const auto* views = FindService<KivoGUI::Views>();
        stack->Pop(views ? views->MainMenu() : nullptr);
    } else {
        GetGameObject().SetActive(false);
    }
    // A logged-in user is done here. Only a player without an account goes on to the login screen
    // and has the skipped tutorial announced.
    if (UserService::Instance().IsLoggedIn()) return;
    LoginViewModel::Show(nullptr, nullptr, true);
    TutorialCompletedEvent skipped;
    skipped.Skipped = true;
    DomainEvents::Raise(skipped);
    SetTutorialRunning(false);
}

PVPGameConsequenceViewModel* TutorialConsequenceScreen()
{
    auto* world = Engine::World::Current();
    if (!world) return nullptr;
    // The same screen class serves other games too, so the flag picks out the tutorial's own; the
    // first match is returned, and null when there is none.
    for (auto* screen : world->FindObjectsOfType<PVPGameConsequenceViewModel>(true))
        if (screen->_isTutorialConsequence) return screen;
    return nullptr;
}

void SetTutorialRunning(bool running)
{
    // Does nothing when no ITutorialState service is found, so a board on its own can still be
    // deactivated or skipped.
    if (auto* state = FindService<ITutorialState>()) state->SetIsTutorial(running);
}

}  // namespace Zidavo::Client
