// The guidance surface of the tutorial board: what the script switches on and
// off, points at, locks, dims and delays, and the setters of both players' game
// state.
#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/support/LocalizedText.h"
#include "records/gamestate/ClientGameState.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::PlayerDto;

// The row is the FooterButtons value; column 0 starts the bounce and column 1 returns the button
// to normal. StartBounce and StopBounce index by the cast enum value without a range check, so the
// rows must keep the enum's order.
const char* const BounceTriggers[3][2] = {{"RollBounce", "RollNormal"}, {"PlayBounce", "PlayNormal"}, {"NextBounce", "NextNormal"}};

// Creates and attaches a state on first use, so the setters below can write to a player that has
// none yet. The player itself must not be null, which is why each caller tests it first.
ClientGameState& StateOf(const Ptr<PlayerDto>& player)
{
    if (!player->State) player->State = RecordModel::Make<ClientGameState>();
    return *player->State;
}

}  // namespace

// The field is stored before the notification goes out, so a listener that reads the property back
// sees the new value. The notification is raised even when the value did not change.
void TutorialGameboardViewModel::SetFlag(bool& field, const char* name, bool value)
{
    field = value;
    RaisePropertyChanged(name, value);
}

void TutorialGameboardViewModel::SetCurrentTutorialMessage(std::string message)
{
    _currentTutorialMessage = std::move(message);
    // Reads the member, because the parameter has been moved from by now.
    RaisePropertyChanged("CurrentTutorialMessage", _currentTutorialMessage);
}

void TutorialGameboardViewModel::SetShowHeader(bool v)
{
    // The tutorial's roll popups stay up while the header is shown.
    if (v) RaiseMessageToChildViewModels("SetForceDisplayPopupEnabled");
    SetFlag(_showHeader, "ShowHeader", v);
}

// The notification carries what the HideFullButtons getter answers after the store, not the raw
// argument; listeners must see the same value as a direct read.
void TutorialGameboardViewModel::SetHideFullButtons(bool v)
{
    _hideFullButtons = v;
    RaisePropertyChanged("HideFullButtons", HideFullButtons());
}

// The button's flag and its overlay are kept equal here. Setting only one of them would let the
// button look different from how it behaves.
void TutorialGameboardViewModel::SetDisableNext(bool v)
{
    SetFlag(_disableNext, "DisableNext", v);
    SetFlag(_nextButtonOverlay, "NextButtonOverlay", v);
}

// CanSubmit is announced too, evaluated after the new flag is stored, so bindings on it do not
// stay at the earlier answer.
void TutorialGameboardViewModel::SetSubmitTurnsDisabled(bool v)
{
    SetFlag(_disableSubmitTurns, "SubmitTurnsDisabled", v);
    RaisePropertyChanged("CanSubmit", CanSubmit());
}

void TutorialGameboardViewModel::SetForceHideRoll(bool v)
{
    _forceHideRoll = v;
    RaisePropertyChanged("DevicePlayerHasRolled", DevicePlayerHasRolled());
}

// A pending roll-first hint is ended first, which puts the tutorial message back before click
// detection changes. Called with no hint pending, that step does nothing.
void TutorialGameboardViewModel::SetDetectGameboardClick(bool v)
{
    ClearRollReset();
    SetFlag(_detectPlayFirstTurn, "DetectGameboardClick", v);
}

// Slots count from 1 while the array counts from 0, so slot 1 reads entry 0. A slot outside 1 to
// NumDice answers false instead of reading past the array.
bool TutorialGameboardViewModel::ShowDieArrow(int slot) const
{
    return slot >= 1 && slot <= NumDice && _showDieArrow[static_cast<size_t>(slot - 1)];
}

// ---- attention animations and arrows ----

void TutorialGameboardViewModel::StartBounce(FooterButtons button)
{
    const auto b = static_cast<size_t>(button);
    // Only the roll button ignores a repeated start. The other buttons raise their trigger again
    // on each call, even while they are marked as bouncing.
    if (button == FooterButtons::ROLL && _bouncing[b]) return;
    _bouncing[b] = true;
    RaiseTrigger(BounceTriggers[b][0]);
}

void TutorialGameboardViewModel::StopBounce(FooterButtons button)
{
    const auto b = static_cast<size_t>(button);
    // The counterpart of the guard in StartBounce: a roll button that is not bouncing gets no stop
    // trigger, while the others get one each time.
    if (button == FooterButtons::ROLL && !_bouncing[b]) return;
    _bouncing[b] = false;
    RaiseTrigger(BounceTriggers[b][1]);
}

// Starting records the given cells, and stopping goes by that record: the categories argument is
// ignored when animated is false. A caller can therefore stop the animation without knowing which
// cells were started last.
void TutorialGameboardViewModel::SetGameboardCellsAnimated(bool animated, std::vector<RollCategory> categories)
{
    if (animated) {
        _animatedCells = std::move(categories);
        // The trigger is the enum's own name with a suffix, so renaming a RollCategory value also
        // changes the trigger that the view has to know.
        for (RollCategory c : _animatedCells) RaiseTrigger(std::string(RecordModel::EnumName(c).value_or("")) + "Wiggle");
        return;
    }
    for (RollCategory c : _animatedCells) RaiseTrigger(std::string(RecordModel::EnumName(c).value_or("")) + "Normal");
    _animatedCells.clear();
}

// Unlike the cell animation, stopping needs the slots to be named, and only those are stopped.
// Slots count from 1, so slot 3 raises Die3Wiggle or Die3Normal; slots out of range are skipped
// without ending the loop.
void TutorialGameboardViewModel::SetGameboardDieAnimated(bool animated, std::vector<int> slots)
{
    for (int slot : slots) {
        if (slot < 1 || slot > NumDice) continue;
        RaiseTrigger("Die" + std::to_string(slot) + (animated ? "Wiggle" : "Normal"));
        if (animated) _animatedDice.insert(slot);
        else _animatedDice.erase(slot);
    }
}

// Takes zero-based die indices, whereas ShowDiceArrow takes slots from 1: the list {0, 4} shows
// the arrows of slots 1 and 5. Everything is hidden first, so arrows from an earlier call do not
// remain beside the new ones.
void TutorialGameboardViewModel::ShowDiceArrows(const std::vector<int>& dice)
{
    HideAllDieArrows();
    SetShowDieArrows(true);
    for (int index : dice) ShowDiceArrow(index + 1, true);
}

// Keeps three things in step: the list of shown slots, the per-slot flag and the bound property.
// Showing an arrow does not raise the common ShowDieArrows flag; ShowDiceArrows does that before
// it comes here.
void TutorialGameboardViewModel::ShowDiceArrow(int slot, bool show)
{
    if (slot < 1 || slot > NumDice) return;
    // The search keeps each slot in the list at most once, so a repeated show adds nothing and a
    // single erase is enough to hide it.
    const auto found = std::find(_shownArrow.begin(), _shownArrow.end(), slot);
    if (show && found == _shownArrow.end()) _shownArrow.push_back(slot);
    if (!show && found != _shownArrow.end()) _shownArrow.erase(found);
    // The common flag drops with the last arrow. With slots 2 and 5 shown, hiding 2 leaves the
    // list at {5} and the flag alone; hiding 5 empties the list and clears the flag.
    if (_shownArrow.empty()) SetShowDieArrows(false);
    _showDieArrow[static_cast<size_t>(slot - 1)] = show;
    RaisePropertyChanged("ShowDie" + std::to_string(slot) + "Arrow", show);
}

// Announces false for every slot, including those already hidden, so the view ends in a known
// state whatever it showed before.
void TutorialGameboardViewModel::HideAllDieArrows()
{
    SetShowDieArrows(false);
    _shownArrow.clear();
    for (int slot = 1; slot <= NumDice; ++slot) {
        _showDieArrow[static_cast<size_t>(slot - 1)] = false;
        RaisePropertyChanged("ShowDie" + std::to_string(slot) + "Arrow", false);
    }
}

void TutorialGameboardViewModel::ClearAllArrows()
{
    SetShowRollArrows(false);
    SetShowScoreArrows(false);
    HideAllDieArrows();
}

void TutorialGameboardViewModel::ScrollToLowerSection() { RaiseTrigger("LowerSectionScroll"); }

// Raises the trigger only once the device player has a turn count above zero. A missing player, a
// missing state or a count of 0 leaves the view untouched.
void TutorialGameboardViewModel::StartDevicePlayerTurn()
{
    const auto me = DevicePlayer();
    if (me && me->State && me->State->TurnCount > 0) RaiseTrigger("DevicePlayerTurn");
}

// ---- roll permission ----

void TutorialGameboardViewModel::SetCanRoll(bool ignoreBase, bool canRollOverride)
{
    // Both fields must be stored before CanRoll is announced, since the notification evaluates the
    // getter at that moment.
    _ignoreBaseCanRoll = ignoreBase;
    _canRollOverride = canRollOverride;
    RaisePropertyChanged("CanRoll", CanRoll());
    // The overlay follows the override when the base rule is ignored, and otherwise the base
    // class's own answer, called by its qualified name to get past any override. SetCanRoll(true,
    // false) turns the overlay off whatever the base would say.
    SetFlag(_rollButtonOverlay, "RollButtonOverlay", ignoreBase ? canRollOverride : DMSGameBoardViewModel::CanRoll());
}

// ---- locks ----

void TutorialGameboardViewModel::LockAllCellsExcept(const std::vector<RollCategory>& categories)
{
    // Listed cells are actively unlocked, not merely left as they were, so the call sets the lock
    // of the whole board. An empty list locks every cell.
    for (GameBoardCellViewModel* cell : Cells()) {
        const bool listed = std::find(categories.begin(), categories.end(), cell->GetRollCategory()) != categories.end();
        cell->SetPendingScoreLock(!listed);
    }
}

void TutorialGameboardViewModel::SetLockAllCells(bool locked)
{
    for (GameBoardCellViewModel* cell : Cells()) cell->SetPendingScoreLock(locked);
}

// Stops at the first cell of the category; if no cell has it, nothing changes.
void TutorialGameboardViewModel::SetLockCell(RollCategory category, bool locked)
{
    for (GameBoardCellViewModel* cell : Cells()) {
        if (cell->GetRollCategory() != category) continue;
        cell->SetPendingScoreLock(locked);
        return;
    }
}

// A category without a cell counts as unlocked.
bool TutorialGameboardViewModel::IsCellLocked(RollCategory category)
{
    for (GameBoardCellViewModel* cell : Cells())
        if (cell->GetRollCategory() == category) return cell->IsPendingScoreLocked();
    return false;
}

// Replaces the whole lock pattern and rebuilds the desired dice from it, so nothing of an earlier
// pattern carries over.
void TutorialGameboardViewModel::SetDieHoldLocks(const std::array<bool, NumDice>& locks)
{
    _hasHoldLocks = true;
    _heldDiceLocks = locks;
    _desiredDiceState = locks;
    // Dice held at this moment are added to the desired ones. With a lock on die 0 only and die 1
    // already held, the desired state is true for dice 0 and 1 and false for the rest.
    for (size_t i = 0; i < locks.size(); ++i)
        if (_heldDice[i] != 0) _desiredDiceState[i] = true;
}

// Goes through HoldDie for each entry with a zero-based index. Entries beyond NumDice are ignored,
// and dice beyond the end of a short list keep their state.
void TutorialGameboardViewModel::SetDieHeldStates(const std::vector<bool>& held)
{
    for (size_t i = 0; i < held.size() && i < static_cast<size_t>(NumDice); ++i) HoldDie(static_cast<int>(i), held[i]);
}

void TutorialGameboardViewModel::SetGameboardLock(RollCategory category, bool locked)
{
    const auto index = static_cast<size_t>(category);
    // Expects the 13 entries set before; a missing one is not invented.
    if (index < _gameboardLocks.size()) _gameboardLocks[index] = locked;
}

// ---- shades ----

Engine::UI::RectTransform* TutorialGameboardViewModel::GetLayoutRectOfScoreCell(RollCategory category)
{
    // Here the category's number is taken as the position in Cells(), so this lookup relies on the
    // cells standing in enum order. A position past the end or an empty entry gives null.
    const auto& cells = Cells();
    const auto index = static_cast<size_t>(category);
    if (index >= cells.size() || !cells[index]) return nullptr;
    return cells[index]->GetGameObject().GetComponent<Engine::UI::RectTransform>();
}

// Gives the cell's height and the position of its centre relative to the top edge of the shade
// area, in that area's own coordinates. The second number is negative for a cell below the top. A
// result also proves that _totalShadeArea exists, which the callers rely on when they dereference
// it.
std::optional<std::pair<float, float>> TutorialGameboardViewModel::ShadeMeasure(RollCategory category)
{
    Engine::UI::RectTransform* cell = GetLayoutRectOfScoreCell(category);
    if (!cell || !_totalShadeArea) return std::nullopt;
    const Engine::Rect inArea = cell->BoundsIn(_totalShadeArea->GetGameObject().GetTransform());
    const float top = _totalShadeArea->GetRect().YMax();
    return std::make_pair(inArea.height, inArea.Center().y - top);
}

// Clamped at zero, because a cell reaching past the edge of the area would otherwise give a
// negative panel height. A missing panel is ignored.
void TutorialGameboardViewModel::SetShadeHeight(Engine::UI::RectTransform* panel, float height)
{
    if (panel) panel->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, std::max(0.0f, height));
}

void TutorialGameboardViewModel::HighlightRollCategory(RollCategory category)
{
    // Both panels around the same cell; the new board's setters highlight
    // through its own override, so the base setters are not called here.
    _entireShade = false;
    _upperShadeCategory = category;
    _lowerShadeCategory = category;
    // The categories are recorded before this, so HighlightedCategory answers correctly even when
    // there is no layout to measure.
    if (const auto measure = ShadeMeasure(category)) {
        const auto [height, y] = *measure;
        // The panels meet the cell's top and bottom edges. In an area 1000 high, with a cell 100
        // high centred 300 below the top, y is -300: the upper panel gets -50 + 300 = 250 and the
        // lower one 1000 - (50 + 300) = 650, leaving 100 for the cell.
        SetShadeHeight(_upperShade.Get(), -0.5f * height - y);
        SetShadeHeight(_lowerShade.Get(), _totalShadeArea->GetRect().height - (0.5f * height - y));
    }
}

// Moves only the upper panel, down to the top edge of the cell; the lower panel keeps its height
// and its category. Different categories above and below leave a whole range of cells open.
void TutorialGameboardViewModel::SetUpperShadeRollCategory(RollCategory category)
{
    _entireShade = false;
    _upperShadeCategory = category;
    if (const auto measure = ShadeMeasure(category)) SetShadeHeight(_upperShade.Get(), -0.5f * measure->first - measure->second);
}

// The lower panel reaches up from the bottom of the area to the cell's bottom edge, and the upper
// panel is not touched.
void TutorialGameboardViewModel::SetLowerShadeRollCategory(RollCategory category)
{
    _entireShade = false;
    _lowerShadeCategory = category;
    if (const auto measure = ShadeMeasure(category))
        SetShadeHeight(_lowerShade.Get(), _totalShadeArea->GetRect().height - (0.5f * measure->first - measure->second));
}

// The upper panel alone covers the full area and the lower one shrinks to nothing, so the two do
// not overlap. The categories are dropped because no cell is lit.
void TutorialGameboardViewModel::ShadeEntireBoard()
{
    _entireShade = true;
    _upperShadeCategory.reset();
    _lowerShadeCategory.reset();
    if (_totalShadeArea) SetShadeHeight(_upperShade.Get(), _totalShadeArea->GetRect().height);
    SetShadeHeight(_lowerShade.Get(), 0);
}

void TutorialGameboardViewModel::ClearShades()
{
    _entireShade = false;
    _upperShadeCategory.reset();
    _lowerShadeCategory.reset();
    SetShadeHeight(_upperShade.Get(), 0);
    SetShadeHeight(_lowerShade.Get(), 0);
}

// A cell counts as highlighted only when both panels were set around the same one; two different
// categories or a missing one give no answer.
std::optional<RollCategory> TutorialGameboardViewModel::HighlightedCategory() const
{
    if (_upperShadeCategory && _lowerShadeCategory && *_upperShadeCategory == *_lowerShadeCategory) return _upperShadeCategory;
    return std::nullopt;
}

// ---- delayed actions ----

void TutorialGameboardViewModel::DelayAction(float seconds, std::function<void()> callback)
{
    // The shared pointer is more than storage: its address identifies this particular delay, and
    // DelayRoutine compares it with the record to learn whether a later delay has taken over.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    _delayedCallback = shared;
    _delayedAction = StartRoutine(DelayRoutine(seconds, shared));
}

// The callback pointer is taken by value, so the coroutine's frame keeps the function alive across
// the wait even after the member was reset or replaced.
Engine::Routine TutorialGameboardViewModel::DelayRoutine(float seconds, std::shared_ptr<std::function<void()>> callback)
{
    co_await Engine::WaitSeconds(seconds);
    // A later delay replaced the record: this wait still runs its own
    // callback but leaves the later record alone, so that the later one can
    // still be advanced or cleared. The record goes before the callback runs,
    // which may start the next delay. [dc:tutorial-delay-own-record]
    if (_delayedCallback == callback) {
        _delayedCallback.reset();
        _delayedAction = {};
    }
    // Calling an empty std::function throws, so a delay without a callback just ends.
    if (*callback) (*callback)();
}

// Runs the waiting callback now instead of when its time is up, and stops the wait so that it
// cannot run a second time. Does nothing when no delay is recorded.
void TutorialGameboardViewModel::AdvanceDelayedAction()
{
    if (!_delayedCallback) return;
    // The record is emptied before the callback runs, since the callback may call DelayAction;
    // clearing afterwards would erase that new delay. The local copy keeps the function alive
    // meanwhile.
    const auto callback = std::exchange(_delayedCallback, nullptr);
    StopRoutine(std::exchange(_delayedAction, {}));
    if (*callback) (*callback)();
}

// Drops the recorded delay without running its callback, unlike AdvanceDelayedAction.
void TutorialGameboardViewModel::ClearDelayedAction()
{
    StopRoutine(std::exchange(_delayedAction, {}));
    _delayedCallback.reset();
}

// This wait is not kept in _delayedAction, so advancing or clearing the delayed action does not
// affect it. ResetProperties ends it by stopping all routines.
void TutorialGameboardViewModel::DelayNextEnable(float seconds)
{
    SetDisableNext(true);
    StartRoutine(NextEnableRoutine(seconds));
}

Engine::Routine TutorialGameboardViewModel::NextEnableRoutine(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    SetDisableNext(false);
}

// The first callback wins: while one is set, a later one is discarded.
void TutorialGameboardViewModel::SetHideAction(std::function<void()> callback)
{
    if (!_hideTutorialCallback) _hideTutorialCallback = std::move(callback);
}

// ---- roll-first hint ----

void TutorialGameboardViewModel::PlayedDiceBeforeRoll()
{
    // A set _rollReset means the hint is already up. Without this return, a second tap would save
    // the hint's own text as the message to restore.
    if (_rollReset) return;
    // The message and both visibility flags are saved before the setters below change them.
    const std::string message = _currentTutorialMessage;
    const bool headerMessage = _showTutorialMessage;
    const bool cardMessage = _showTutorialMessageGameboard;
    SetShowRollArrows(true);
    SetShowHeader(true);
    // If the card on the game board is already showing, the hint borrows it; otherwise the header
    // message is opened for it.
    if (!cardMessage) SetShowTutorialMessage(true);
    SetCurrentTutorialMessage(GetLocalizedString("PlayBeforeRollText", "Please Roll first in order to unlock the game board",
                                                 "Shown during the tutorial when the player selects a gameboard cell before rolling."));
    // Captures the saved values by copy, as it runs after this call has returned. If a message was
    // visible before, its text comes back; if none was, both message places are closed instead of
    // showing stale text.
    _rollReset = [this, message, headerMessage, cardMessage] {
        SetShowRollArrows(false);
        if (headerMessage || cardMessage) {
            SetCurrentTutorialMessage(message);
        } else {
            SetShowTutorialMessageGameboard(false);
            SetShowTutorialMessage(false);
        }
    };
    _rollResetDelay = StartRoutine(RollResetRoutine(_beforeRollMsgDuration));
}

Engine::Routine TutorialGameboardViewModel::RollResetRoutine(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // The handle is dropped first because this routine is already finishing, so a ClearRollReset
    // reached from the callback has nothing to stop.
    _rollResetDelay = {};
    if (const auto reset = std::exchange(_rollReset, nullptr)) reset();
}

// Ends the hint early by running its restore step at once, not by discarding it. The timer is
// stopped first, and the member is emptied before the call so the restore happens once.
void TutorialGameboardViewModel::ClearRollReset()
{
    if (!_rollReset) return;
    StopRoutine(std::exchange(_rollResetDelay, {}));
    const auto reset = std::exchange(_rollReset, nullptr);
    reset();
}

// ---- game state of the two players ----

void TutorialGameboardViewModel::SetPlayerRolledDie(const std::vector<int>& dice)
{
    // Installs a fresh array, so empty input leaves an empty array and not a null one. No property
    // is announced here.
    const auto me = DevicePlayer();
    if (!me) return;
    me->RolledDice = RecordModel::MakeArray<int32_t>();
    me->RolledDice->assign(dice.begin(), dice.end());
}

// The board counts rolls taken, from -1 upwards, rather than rolls left: 3 remaining stores -1, 2
// stores 0 and 0 stores 2. RollsRemaining is then announced through its getter.
void TutorialGameboardViewModel::SetRollsRemaining(int remaining)
{
    _currentRollSequenceNumber = 2 - remaining;
    RaisePropertyChanged("RollsRemaining", RollsRemaining());
}

void TutorialGameboardViewModel::SetBonusRollUsed(bool used)
{
    _usedBonusRoll = used;
    RaisePropertyChanged("UsedBonusRoll", UsedBonusRoll());
}

// Writes the count silently; StartDevicePlayerTurn reads it later to decide on its trigger.
void TutorialGameboardViewModel::SetPlayerTurnCount(int n)
{
    if (const auto me = DevicePlayer()) StateOf(me).TurnCount = n;
}

void TutorialGameboardViewModel::SetOpponentTurnCount(int n)
{
    if (const auto other = Opponent()) StateOf(other).TurnCount = n;
}

void TutorialGameboardViewModel::SetPlayerScore(int n)
{
    if (const auto me = DevicePlayer()) me->Score = n;
}

void TutorialGameboardViewModel::SetOpponentScore(int n)
{
    if (const auto other = Opponent()) other->Score = n;
}

// Replaces the whole array instead of editing it, then refreshes the board so the cells pick up
// the new scores. SetPlayerGameboardScore changes a single cell.
void TutorialGameboardViewModel::SetPlayerGameboard(const std::vector<int>& cells)
{
    const auto me = DevicePlayer();
    if (!me) return;
    StateOf(me).GameBoard = RecordModel::MakeArray<int>();
    StateOf(me).GameBoard->assign(cells.begin(), cells.end());
    RefreshGameBoard(true);
}

void TutorialGameboardViewModel::SetOpponentGameboard(const std::vector<int>& cells)
{
    const auto other = Opponent();
    if (!other) return;
    StateOf(other).GameBoard = RecordModel::MakeArray<int>();
    StateOf(other).GameBoard->assign(cells.begin(), cells.end());
    RefreshGameBoard(true);
}

void TutorialGameboardViewModel::SetPlayerGameboardScore(RollCategory category, int score)
{
    const auto me = DevicePlayer();
    if (!me) return;
    StateOf(me).SetCell(static_cast<int>(category), score);
    RefreshGameBoard(true);
}

void TutorialGameboardViewModel::SetOpponentGameboardScore(RollCategory category, int score)
{
    const auto other = Opponent();
    if (!other) return;
    StateOf(other).SetCell(static_cast<int>(category), score);
    RefreshGameBoard(true);
}

// Fills two containers of different types from the same input: the player's array of arrays and
// the state's list of lists. Both point to the same copied records, so a change to a die through
// one is visible through the other.
void TutorialGameboardViewModel::SetPlayerRolls(const std::vector<std::vector<RollRecord>>& rolls)
{
    const auto me = DevicePlayer();
    if (!me) return;
    auto list = RecordModel::MakeList<RecordModel::List<Ptr<RollRecord>>>();
    me->Rolls = RecordModel::MakeArray<RecordModel::Array<Ptr<RollRecord>>>();
    for (const auto& roll : rolls) {
        auto dice = RecordModel::MakeList<Ptr<RollRecord>>();
        for (const auto& die : roll) dice->push_back(std::make_shared<RollRecord>(die));
        list->push_back(dice);
        me->Rolls->push_back(std::make_shared<RecordModel::ArrayOf<Ptr<RollRecord>>>(dice->begin(), dice->end()));
    }
    StateOf(me).Rolls = list;
}

// The state object is shared with the caller, not copied. Passing null removes the state, and a
// later setter that goes through StateOf creates a new one.
void TutorialGameboardViewModel::SetPlayerState(Ptr<ClientGameState> state)
{
    const auto me = DevicePlayer();
    if (!me) return;
    me->State = std::move(state);
    RefreshAllProperties(false);
}

void TutorialGameboardViewModel::SetOpponentState(Ptr<ClientGameState> state)
{
    const auto other = Opponent();
    if (!other) return;
    other->State = std::move(state);
    RefreshAllProperties(false);
}

// Stores the roll, then plays it to the child view models as if the opponent had just rolled. The
// store comes first so that LastTurnPlayed, announced at the end, is worked out from the new data.
void TutorialGameboardViewModel::SetOpponentLastRoll(Ptr<LastRollDto> lastRoll)
{
    const auto other = Opponent();
    if (!other) return;
    other->LastRoll = lastRoll;
    auto rolled = std::make_shared<PlayerRolledEvent>();
    rolled->IsDevicePlayer = false;
    rolled->Game = _game;
    rolled->DieSkin = OpponentDieSkin();
    // Copies only as many dice as both sides hold. With no last roll the event is still sent, its
    // dice left at their initial values.
    if (lastRoll && lastRoll->Varo)
        for (size_t i = 0; i < rolled->Rolls.size() && i < lastRoll->Varo->size(); ++i) rolled->Rolls[i] = (*lastRoll->Varo)[i];
    rolled->SkipAnimation = false;
    RaiseMessageToChildViewModels("PlayerRolled", Engine::Value::BoxShared(rolled));
    RaisePropertyChanged("LastTurnPlayed", LastTurnPlayed().value_or(""));
}

// Sets both name fields alike, so a reader of either one gets the same text.
void TutorialGameboardViewModel::SetOpponentName(const std::string& name)
{
    const auto other = Opponent();
    if (!other) return;
    other->Name = name;
    other->DisplayName = name;
}

void TutorialGameboardViewModel::UpdatePlayerScore()
{
    RaisePropertyChanged("TotalPlayerScore", TotalPlayerScore());
    RefreshAllProperties(true);
}

void TutorialGameboardViewModel::UpdateOpponentScore()
{
    RaisePropertyChanged("TotalOpponentScore", TotalOpponentScore());
    RaisePropertyChanged("OpponentUpperBonusProgress", OpponentUpperBonusProgress());
    RaisePropertyChanged("OpponentUpperBonusProgressText", OpponentUpperBonusProgressText());
}

// Brings the board back to its starting state for a fresh run. Routines are stopped before any
// field is cleared, or a wait that ends later could write into the reset board.
void TutorialGameboardViewModel::ResetProperties()
{
    StopAllRoutines();
    _delayedAction = {};
    _rollResetDelay = {};
    _disableBonusRolls = HasShownBonusHint = FreePlay = false;
    SetShowScoreArrows(false);
    SetShowRollArrows(false);
    SetShowDieArrows(false);
    // These flags are written directly, without a notification each; the single announcement at
    // the end covers them together.
    _disableSubmitTurns = _showPlay = _hideFullButtons = _showRoll = _canRollOverride = _forceHideRoll = false;
    _showNext = _disableNext = _showTutorialMessageGameboard = _showHeader = _showOpponentsRoll = false;
    _showDiceRoll = _showTutorialMessage = _detectPlayFirstTurn = _showSkipDialog = _showRollCount = false;
    _disableProgressTutorialOnRoll = false;
    // StartBounce refuses a roll button that is marked as bouncing, so a flag left set here would
    // keep the button still in the next run. The other buttons have no such guard.
    _bouncing[static_cast<size_t>(FooterButtons::ROLL)] = false;
    _currentTutorialMessage.clear();
    _scoreboardScrolls = true;
    // The pending callback is dropped without being run.
    _delayedCallback.reset();
    ClearAllScores();
    ClearAllOppScores();
    SetLockAllCells(false);
    HideAllDieArrows();
    // Comes last, so that bindings read every value after the reset and none halfway through.
    RaiseAllPropertiesChanged();
}

}  // namespace Zidavo::Client
