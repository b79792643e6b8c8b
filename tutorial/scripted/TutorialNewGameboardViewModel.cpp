/*
 * Runs the scripted tutorial on the newer board layout, adding to the base board's state the
 * bindings, texts and colours this layout shows. The roll counter and the bonus-roll facts are
 * turned into a named roll state, which drives both the button panel and the subheader. A
 * submitted turn is scored, checked for the upper bonus, announced and then passed on to the
 * script. Tips and bonus animations travel as domain events, some of which come back through the
 * subscriptions made on the first frame. Score cells are lit through a highlighter service instead
 * of resized panels, once both the upper and the lower shade have been asked for.
 */
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "core/text/StringExtensions.h"
#include "gameplay/board/AvatarData.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "tutorial/scripted/GameBoardCellTutorialViewModel.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/scripted/TutorialFlow.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {
using namespace GameboardEvents;
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::PlayerDto;

// Without a registered tutorial state the answer is false.
bool TutorialRunning()
{
    const auto* state = FindService<ITutorialState>();
    return state && state->IsTutorial();
}

// A fraction from 0 to 1 for the progress bar: 45 points of 60 needed give 0.75, and 70 points are
// capped at 1. A missing player or state gives 0, as does a needed score of zero or less, which
// would otherwise break the division.
double Progress(const Ptr<PlayerDto>& player, int needed)
{
    if (!player || !player->State || needed <= 0) return 0;
    const double value = static_cast<double>(player->State->GetUpperScoreForBonus()) / needed;
    return std::clamp(value, 0.0, 1.0);
}

// Gives text such as 45/60, or nothing once the bonus is attained or when there is no state to
// read. Both numbers are already grouped strings when they reach the formatter.
std::optional<std::string> ProgressText(const Ptr<PlayerDto>& player, bool attained, int needed)
{
    if (!player || !player->State || attained) return std::nullopt;
    return FormatShownText(std::string("{0:n0}/{1:n0}"), IntExtensions::GroupedString(player->State->GetUpperScoreForBonus()),
                           IntExtensions::GroupedString(needed));
}

// Looked up on each use and possibly null, so callers test the result before touching it.
HighlighterViewModel* Highlighter() { return FindService<HighlighterViewModel>(); }

std::string BonusRollSprite()
{
    return Duvevoze::Client::Services::CommodityStringHelper::GetSprite(std::string(BaseGameBoardViewModel::BonusRollCommodity))
        .value_or("");
}

// "LastRollString" reads "~, ~": its markers are filled, and numbered
// placeholders of a text that has them instead. [dc:tutorial-last-roll-markers]
std::string LastRollText(int points, const std::string& category)
{
    const std::string text = GetLocalizedString("LastRollString", "~, ~", "String to show for last roll");
    // With the default text, 25 points in a category shown as Chance read "25, Chance". The marker
    // test has to come first, since it decides which of the two formatters understands the text.
    if (text.find('~') != std::string::npos) return StringExtensions::LeanFormat(text, points, category);
    return FormatShownText(text, std::to_string(points), category);
}

}  // namespace

void TutorialNewGameboardViewModel::Describe(Engine::ClassBuilder<TutorialNewGameboardViewModel>& c)
{
    using V = TutorialNewGameboardViewModel;
    // Bindings get plain values: optionals become an empty string and the subheader enum an int,
    // the same forms that the change notifications send. Names such as IsScrollable, ShowInventory
    // and IsTreeClimb have a fixed answer here, whatever the state of the game.
    c.Property("RollState", [](const V& v) { return v.RollState(); })
        .Property("SubheaderState", [](const V& v) { return static_cast<int>(v.SubheaderState()); })
        .Property("DevicePlayerHasAttainedBonus", &V::DevicePlayerHasAttainedBonus)
        .Property("OpponentHasAttainedBonus", &V::OpponentHasAttainedBonus)
        .Property("UpperBonusProgress", &V::UpperBonusProgress)
        .Property("UpperBonusProgressText", [](const V& v) { return v.UpperBonusProgressText().value_or(""); })
        .Property("BonusRollCost", &V::BonusRollCost)
        .Property("BonusRollInventory", &V::BonusRollInventory)
        .Property("GetMoreLabel", &V::GetMoreLabel)
        .Property("GameboardIsPlayerTurn", [](V& v) { return v.GameboardIsPlayerTurn(); })
        .Property("SubheaderBackgroundColor", &V::SubheaderBackgroundColor)
        .Property("TreeClimbImage", [](const V&) { return std::shared_ptr<Engine::UI::Sprite>(); })
        .Property("AvatarInfo", [](const V&) { return AvatarData(); })
        .Property("LastOpponentTurnPlayed", [](const V& v) { return v.LastOpponentTurnPlayed().value_or(""); })
        .Property("IsScoreTipDisplayed", &V::IsScoreTipDisplayed)
        .Property("CurrentRollSequenceNumber", [](const V& v) { return v.GetCurrentRollSequenceNumber(); })
        .Property("IsScrollable", [](const V&) { return false; })
        .Property("IsSoloGameMode", [](const V&) { return false; })
        .Property("ShowOpponentAvatar", [](const V&) { return false; })
        .Property("ShowInventory", [](const V&) { return false; })
        .Property("ShowTournamentName", [](const V&) { return false; })
        .Property("IsTreeClimb", [](const V&) { return false; })
        .Property("TournamentName", [](const V&) { return std::string(); })
        .Property("ShowDefault", [](const V& v) { return v.IsPlayerTurn(); })
        .Property("ShowDefaultBackground", [](const V& v) { return v.IsPlayerTurn(); })
        .Property("ShowOpponentTurn", [](const V& v) { return !v.IsPlayerTurn(); })
        .Method("Dismiss", [](V& v) { v.Dismiss(); })
        .Method("OpenUpperBonusTip", [](V& v) { v.OpenUpperBonusTip(); })
        .Method("OnInventoryTapped", [](V& v) { v.OnInventoryTapped(); })
        .Method("CloseAllTooltips", [](V& v) { v.CloseAllTooltips(); })
        .Method("UpdateRollState", [](V& v) { v.UpdateRollState(); })
        .Method("LogRollState", [](V& v) { v.LogRollState(); });
}

// A rules service is in place from construction on, so code that runs before the first frame does
// not meet a null pointer. OnFirstFrame then puts a new instance in its place.
TutorialNewGameboardViewModel::TutorialNewGameboardViewModel() : _rulesService(std::make_shared<DefaultRulesService>()) {}

void TutorialNewGameboardViewModel::OnFirstFrame()
{
    TutorialGameboardViewModel::OnFirstFrame();
    _rulesService = std::make_shared<DefaultRulesService>();
    // The handlers capture this reference by value and test it before use, because an event can
    // still arrive after the board object is gone.
    const Engine::Ref<TutorialNewGameboardViewModel> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<GameboardEvents::ToggleSubmitToolEvent>([self](const auto& e) {
        if (self) self->SetIsScoreTipDisplayed(e.shouldDisplay);
    }));
    // The back button raises the navigation event and, if the score tip is still open after that,
    // closes it. The closing goes out as an event too, and the subscription above turns it into
    // the change of the flag.
    _subscriptions.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self) return;
        DomainEvents::Raise(GameboardEvents::NavigateBackEvent::Instance());
        if (self->_isScoreTipDisplayed) {
            GameboardEvents::ToggleSubmitToolEvent close;
            close.shouldDisplay = false;
            DomainEvents::Raise(close);
        }
    }));
}

// The argument has no effect: the base is called with false either way. The bonus tip is then
// closed, so the board does not appear with a tip left open.
void TutorialNewGameboardViewModel::Show(bool ignoreOngoingTransition)
{
    (void)ignoreOngoingTransition;
    TutorialGameboardViewModel::Show(false);
    DomainEvents::Raise(CloseUpperBonusTipEvent(false));
}

std::unique_ptr<TutorialFlow> TutorialNewGameboardViewModel::CreateTutorialFlow()
{
    return std::make_unique<TutorialFlow>(*this, true);
}

// Both bindings are announced after the store because the subheader is worked out from the roll
// state. The panel may not exist at this moment; the state is kept all the same.
void TutorialNewGameboardViewModel::SetRollState(std::string state, bool useTransitions)
{
    _rollState = std::move(state);
    RaisePropertyChanged("RollState", _rollState);
    RaisePropertyChanged("SubheaderState", static_cast<int>(SubheaderState()));
    if (RollPlayAnimationViewModel* panel = ActiveRollPlayAnimationViewModel()) panel->SetState(_rollState, useTransitions);
}

// Picks the panel's state from the roll counter, in which 0 and 1 mean that rolls remain, 2 that
// the regular ones are used up and 3 that an extra roll was taken. The result goes through
// SetRollState, which informs the bindings and the panel.
void TutorialNewGameboardViewModel::UpdateRollPlayAnimationState(bool useTransitions)
{
    const int n = _currentRollSequenceNumber;
    std::string state;
    // The order of the tests decides. A used bonus roll or a local game leaves only playing; next
    // come the no-rolls buttons, where an offer to buy becomes BuyWatch if a video is available
    // and BuyPlay if not; then an owned bonus roll. A free triple replay counts only when no bonus
    // roll is owned.
    if (n == 2) {
        if (_usedBonusRoll || IsLocalGame()) state = "PlayFull";
        else if (ShowNoRollsButtons())
            state = OfferBuyBonusRolls() ? (IsIncentivizedVideoAvailable() ? "BuyWatch" : "BuyPlay") : "PlayFull";
        else if (HaveBonusRolls()) state = "BonusRoll";
        else state = HasFreeTripleReplay() ? "TripleReplay" : "BonusRoll";
    } else if (n == 3) {
        // After the extra roll, a triple replay is offered only if its button is shown, the game
        // is not local and it has not been used; otherwise the player can only play.
        state = ShowTripleReplayButton() && !IsLocalGame() && !UsedTripleReplay() ? "TripleReplay" : "PlayFull";
    } else {
        // A negative counter means nothing has been rolled this turn, so only rolling is offered.
        // SetRollsRemaining(3) stores -1 and leads to RollFull, while SetRollsRemaining(1) stores
        // 1 and leads to RollPlay.
        state = n >= 0 ? "RollPlay" : "RollFull";
    }
    SetRollState(std::move(state), useTransitions);
}

// The opponent's turn is tested first, but not after the game has ended. While the tutorial runs
// the player's side stays at Default, so the inventory subheader cannot appear even if the roll
// state is BonusRoll.
SubheaderStateType TutorialNewGameboardViewModel::SubheaderState() const
{
    if (!IsPlayerTurn() && !IsGameOver()) return SubheaderStateType::OpponentTurn;
    if (TutorialRunning()) return SubheaderStateType::Default;
    // The roll states that offer an extra roll. The names must match those set in
    // UpdateRollPlayAnimationState, or the subheader falls back to Default without any error.
    static const std::vector<std::string> inventory = {"TripleReplay", "BuyWatch", "BuyPlay", "BonusRoll"};
    return std::find(inventory.begin(), inventory.end(), _rollState) != inventory.end() ? SubheaderStateType::BonusRollInventory
                                                                                       : SubheaderStateType::Default;
}

// The colour comes from the active theme's database by key. White stands in when there is no
// active database or it lacks the entry, so the binding has a colour in either case.
Engine::Color TutorialNewGameboardViewModel::SubheaderBackgroundColor() const
{
    const char* key = IsPlayerTurn() ? "BVThemeGameboardSubHeaderBackground" : "BVThemeGameboardSubHeaderAlternateBackground";
    const auto active = ActiveColorDatabase::Instance(GetWorld());
    const auto entry = active ? active->ColorDatabase->GetEntry(key) : std::nullopt;
    return entry ? entry->colorValue : Engine::Color::White();
}

// On this board Player1 is taken as the device player and Player2 as the opponent; the two
// progress pairs differ only in that.
double TutorialNewGameboardViewModel::UpperBonusProgress() const
{
    return _game ? Progress(_game->Player1, UpperScoreNeededForBonus()) : 0;
}

std::optional<std::string> TutorialNewGameboardViewModel::UpperBonusProgressText() const
{
    return _game ? ProgressText(_game->Player1, DevicePlayerHasAttainedBonus(), UpperScoreNeededForBonus()) : std::nullopt;
}

double TutorialNewGameboardViewModel::OpponentUpperBonusProgress() const
{
    return _game ? Progress(_game->Player2, UpperScoreNeededForBonus()) : 0;
}

// This override returns a plain string, so the missing text of an attained bonus becomes an empty
// one.
std::string TutorialNewGameboardViewModel::OpponentUpperBonusProgressText() const
{
    if (!_game) return {};
    return ProgressText(_game->Player2, OpponentHasAttainedBonus(), UpperScoreNeededForBonus()).value_or("");
}

// A player who has free bonus rolls left in this game sees the word for free. Otherwise the cost
// is a 1 followed by the inline sprite tag, which the text renderer has to support.
std::string TutorialNewGameboardViewModel::BonusRollCost() const
{
    if (!_game) return {};
    if (_game->Player1 && _game->Player1->GameBonusRollCount > 0)
        return GetLocalizedString("FreeCaps", "FREE", "Shown as the cost on a button when the cost is free should be capitalized");
    return "1<sprite name=\"BonusRolls\">";
}

// Only a game without a last move is handled here; with one, the base's text is used unchanged.
std::optional<std::string> TutorialNewGameboardViewModel::LastTurnPlayed() const
{
    if (!_game) return std::nullopt;
    if (!_game->LastMove || _game->LastMove->empty()) return GetLocalizedString("NoTurns", "", "");
    return TutorialGameboardViewModel::LastTurnPlayed();
}

// Works through the cases in order: no move yet, a resigned game, then the last move itself. The
// first test also covers a game still searching for an opponent, whose name could not be shown
// yet.
std::optional<std::string> TutorialNewGameboardViewModel::LastOpponentTurnPlayed() const
{
    if (!_game) return std::nullopt;
    auto& game = *_game;
    if (!game.LastMove || game.LastMove->empty()) {
        if (game.Status == Duvevoze::Common::GameStatus::Searching)
            return GetLocalizedString("FindingOpponent", "Currently finding you an opponent", "Detail text in game cells in the main menu");
        return GetLocalizedString("NoTurns", "No turns have been made",
                                  "Detail text in game cells in the main menu, shown in place of the opponent's last move");
    }
    // The name goes into rich text as on the legacy banner. [dc:tutorial-banner-escape]
    const std::string name = OtherPlayerBannerName();
    if (game.Status == Duvevoze::Common::GameStatus::Resigned)
        return FormatShownText(GetLocalizedString("PlayerResigned", "{0} resigned!",
                                                  "Shown on the gameboard banner to display if one of the players resigned"),
                               name);
    const auto opponent = game.Player2;
    const bool local = IsLocalGame();
    // Outside local games the text is built from the opponent's last roll, so without one there is
    // nothing to say. This return is also what makes the dereference of opponent below valid.
    if (!local && (!opponent || !opponent->LastRoll)) return std::nullopt;
    // A local game uses the recorded move text as it stands; other games combine the points with
    // the localized category name. For an opponent shown as Guest, the second form gives "Guest
    // played 25, Chance" with the default texts.
    const std::string move =
        local ? *game.LastMove
              : LastRollText(opponent->LastRoll->Points, RollCategoryLocalizedNames::GetLocalizedName(opponent->LastRoll->Category));
    return FormatShownText(GetLocalizedString("LastTurnPlayedText", "{0} played {1}",
                                              "Shown on the gameboard banner to display the last player's move"),
                           name, move);
}

// A cell counts as played from 0 upwards, since a player may score zero in a category; a negative
// entry marks an open cell. Missing data or an index past the end counts as not played.
bool TutorialNewGameboardViewModel::IsCellPlayed(RollCategory category) const
{
    const auto me = _game ? _game->Player1 : nullptr;
    if (!me || !me->State || !me->State->GameBoard) return false;
    const auto index = static_cast<size_t>(category);
    return index < me->State->GameBoard->size() && (*me->State->GameBoard)[index] >= 0;
}

// Close events also arrive when the tip is already closed, for example through Dismiss, so an
// unchanged value ends here without a notification.
void TutorialNewGameboardViewModel::SetIsScoreTipDisplayed(bool displayed)
{
    if (_isScoreTipDisplayed == displayed) return;
    _isScoreTipDisplayed = displayed;
    RaisePropertyChanged("IsScoreTipDisplayed", displayed);
}

// The base stores the number before this board's extra binding is announced.
void TutorialNewGameboardViewModel::SetCurrentRollSequenceNumber(int n)
{
    TutorialGameboardViewModel::SetCurrentRollSequenceNumber(n);
    RaisePropertyChanged("CurrentRollSequenceNumber", n);
}

void TutorialNewGameboardViewModel::Roll()
{
    // This board runs no hide callback after a roll.
    RollForStep();
}

// Logs after the update, so the line shows the state just chosen.
void TutorialNewGameboardViewModel::UpdateRollState()
{
    UpdateRollPlayAnimationState(true);
    LogRollState();
}

void TutorialNewGameboardViewModel::LogRollState() const { GameplayLog().Info("RollState = " + _rollState); }

// The two markers stand side by side, so the count is followed directly by the sprite: 3 owned
// rolls read as 3 and the icon. Without an inventory service the count is 0.
std::string TutorialNewGameboardViewModel::BonusRollInventory() const
{
    const auto* inventory = FindService<IGameplayInventory>();
    const int quantity = inventory ? inventory->OwnedQuantity(BonusRollCommodity) : 0;
    return StringExtensions::LeanFormat("~~", quantity, BonusRollSprite());
}

std::string TutorialNewGameboardViewModel::GetMoreLabel() const
{
    return FormatShownText(GetLocalizedString("GetMore", "", ""), BonusRollSprite());
}

// Asks the parent view model and not this board's own turn check, with false as the answer when no
// value is found.
bool TutorialNewGameboardViewModel::GameboardIsPlayerTurn() { return GetParentViewModelValue<bool>("IsPlayerTurn", false); }

// Scores first and stops there if the turn was not played. The bonus check and the progress
// notifications follow while the board still shows this turn; only then does the script advance,
// which may already change the board for its next step.
void TutorialNewGameboardViewModel::SubmitTurn()
{
    // A turn that was not played moves nothing on. [dc:tutorial-unplayed-turn]
    if (!ScoreTurnOnBoard()) return;
    CheckLeftSectionBonus();
    RaisePropertyChanged("UpperBonusProgressText", UpperBonusProgressText().value_or(""));
    RaisePropertyChanged("UpperBonusProgress", UpperBonusProgress());
    ProgressTutorial();
    // No wait for the submission flag here: the tutorial raises and drops it
    // in one call, and the scoring has fired the submitted-turn trigger
    // already. [dc:tutorial-no-post-submit-wait]
    RaiseTrigger("OpponentTurn");
}

// Only asks the question; nothing is skipped until the player accepts, and then Skip does the
// work.
void TutorialNewGameboardViewModel::TrySkip()
{
    SetShowSkipDialog(true);
    RaiseTrigger("SkipBtn");
    AlertEvent alert;
    alert.Title = GetLocalizedString("SkipDialogTitle", "Skip", "Title of the dialog that allows the user to skip the tutorial");
    alert.Message = GetLocalizedString("SkipDialogMessage", "Are you sure you want to skip?",
                                       "Message of the dialog that allows the user to skip the tutorial");
    alert.IsConfirm = true;
    alert.IsConfirmOnRight = true;
    alert.ActionLabel = GetLocalizedString("Yes", "Yes", "Used on confirm dialogs to accept");
    alert.DeclineLabel = GetLocalizedString("No", "No", "Used on confirm dialogs to decline");
    // The dialog can outlive the board, so the accept handler holds a checked reference in place
    // of a bare this pointer.
    const Engine::Ref<TutorialNewGameboardViewModel> self(this);
    alert.OnAccept = [self] {
        if (self) self->Skip();
    };
    DomainEvents::Raise(alert);
}

// The highlight belongs to a separate service, so it is removed here before the base ends the
// tutorial; otherwise a cell could stay lit after the skip.
void TutorialNewGameboardViewModel::Skip()
{
    if (auto* highlighter = Highlighter()) highlighter->Clear();
    TutorialGameboardViewModel::Skip();
}

// The base stores the roll first. The opponent's text is built from exactly that roll, so
// announcing it any earlier would show the move before.
void TutorialNewGameboardViewModel::SetOpponentLastRoll(Ptr<LastRollDto> lastRoll)
{
    TutorialGameboardViewModel::SetOpponentLastRoll(std::move(lastRoll));
    RaisePropertyChanged("LastOpponentTurnPlayed", LastOpponentTurnPlayed().value_or(""));
    CheckOpponentLeftSectionBonus();
}

// Does not touch the flag itself: the event reaches the subscription made in OnFirstFrame, which
// updates it, and other listeners hear of the closing as well.
void TutorialNewGameboardViewModel::Dismiss()
{
    GameboardEvents::ToggleSubmitToolEvent close;
    close.shouldDisplay = false;
    DomainEvents::Raise(close);
}

// The event is marked as coming from the tutorial, so its handlers can tell this opening from one
// on a regular board.
void TutorialNewGameboardViewModel::OpenUpperBonusTip()
{
    OpenUpperBonusTipEvent open;
    open.IsTutorial = true;
    DomainEvents::Raise(open);
}

void TutorialNewGameboardViewModel::OnInventoryTapped()
{
    // The inventory is hidden on this board; a tap that still comes is
    // logged, never thrown out of the binding. [dc:tutorial-inventory-tap]
    GameplayLog().Error("The tutorial board has no inventory to open.");
}

void TutorialNewGameboardViewModel::CloseAllTooltips()
{
    // Cells of other types have no tooltip to close and are passed over, as the cast yields null
    // for them.
    for (GameBoardCellViewModel* cell : Cells())
        if (auto* tutorial = dynamic_cast<GameBoardCellTutorialViewModel*>(cell)) tutorial->CloseTooltip();
}

// Announces the player's upper bonus once in the lifetime of this object, at the first submitted
// turn after which it is at least 1. The flag is set before the event is raised, so a handler that
// leads back here cannot announce it twice.
void TutorialNewGameboardViewModel::CheckLeftSectionBonus()
{
    if (_devicePlayerBonusAnimationPlayed || PlayerUpperBonus() < 1) return;
    _devicePlayerBonusAnimationPlayed = true;
    BonusAttainedEvent attained;
    attained.IsDevicePlayer = true;
    attained.IsTutorial = true;
    DomainEvents::Raise(attained);
}

// The same rule for the opponent, with a flag of its own, so one side's bonus does not suppress
// the other's. It is checked whenever the script sets the opponent's last roll.
void TutorialNewGameboardViewModel::CheckOpponentLeftSectionBonus()
{
    if (_opponentBonusAnimationPlayed || OpponentUpperBonus() < 1) return;
    _opponentBonusAnimationPlayed = true;
    BonusAttainedEvent attained;
    attained.IsDevicePlayer = false;
    attained.IsTutorial = true;
    DomainEvents::Raise(attained);
}

// ---- shades through the highlighter ----

Engine::UI::RectTransform* TutorialNewGameboardViewModel::GetLayoutRectOfScoreCell(RollCategory category)
{
    // Finds the cell by its category and not by its position as the base does, so the order of the
    // cells on this layout does not matter.
    for (GameBoardCellViewModel* cell : Cells())
        if (cell->GetRollCategory() == category) return cell->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    // A missing cell is logged and gives null; HighlightRollCategory then lights nothing but keeps
    // its record.
    GameplayLog().Warn("No layout rectangle for the tutorial's score cell " +
                       std::string(RecordModel::EnumName(category).value_or("?")) + ".");
    return nullptr;
}

void TutorialNewGameboardViewModel::SetShadeAreaActive(bool active)
{
    if (_totalShadeArea) _totalShadeArea->GetGameObject().SetActive(active);
}

void TutorialNewGameboardViewModel::HighlightRollCategory(RollCategory category)
{
    // The base keeps the record of the lit box (the terminal reads it); the
    // highlighter draws it on this board.
    RecordShades(category, category, false);
    Engine::UI::RectTransform* rect = GetLayoutRectOfScoreCell(category);
    if (auto* highlighter = Highlighter(); highlighter && rect) highlighter->Highlight(rect);
}

// Setting one shade alone lights nothing; the highlight is drawn when both have been asked for, in
// either order. After SetLowerShadeRollCategory, this call lights the cell of its own category, as
// the category given to the first call is not kept.
void TutorialNewGameboardViewModel::SetUpperShadeRollCategory(RollCategory category)
{
    SetShadeAreaActive(false);
    _isUpperShadeSet = true;
    if (_isLowerShadeSet) HighlightRollCategory(category);
}

// Mirrors the upper setter. The shade area is switched off in both, because the highlighter does
// the drawing and the full shade would cover the lit cell.
void TutorialNewGameboardViewModel::SetLowerShadeRollCategory(RollCategory category)
{
    SetShadeAreaActive(false);
    _isLowerShadeSet = true;
    if (_isUpperShadeSet) HighlightRollCategory(category);
}

// The highlighter is cleared before the full shade is switched on, so no cell stays lit on a board
// that is meant to be dark.
void TutorialNewGameboardViewModel::ShadeEntireBoard()
{
    RecordShades(std::nullopt, std::nullopt, true);
    if (auto* highlighter = Highlighter()) highlighter->Clear();
    SetShadeAreaActive(true);
}

void TutorialNewGameboardViewModel::ClearShades()
{
    RecordShades(std::nullopt, std::nullopt, false);
    if (auto* highlighter = Highlighter()) highlighter->Clear();
    SetShadeAreaActive(false);
    // Both marks are dropped, so the next highlight again needs an upper and a lower call. If one
    // were left set, a single call would be enough to light a cell.
    _isUpperShadeSet = _isLowerShadeSet = false;
}

}  // namespace Zidavo::Client
