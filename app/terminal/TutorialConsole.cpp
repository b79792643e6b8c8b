/*
 * Plays the scripted tutorial game through text. RunTutorialConsole makes a TutorialSession, which
 * opens the board's scene, prints the board, and then reads a line, passes it to
 * TutorialBoardConsole::Handle and steps the world so that the press can take effect. Handle
 * presses the same view-model commands as the buttons, and Status and ScoreCard read the board
 * back as text. Nothing moves while the console waits for input: game time passes only in the
 * world steps made here. Alerts and the end of the game arrive as domain events during those steps
 * and are acted on by the loop.
 */
#include "app/terminal/TutorialConsole.h"

#include <algorithm>
#include <iomanip>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/AlertDialogs.h"
#include "app/terminal/ConsoleSupport.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "games/store/GamesManager.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "tutorial/scripted/GameBoardCellTutorialViewModel.h"
#include "tutorial/scripted/TutorialBoardWidgets.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialSubmitToolViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {
namespace {

using Console::Read;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;
using RollCategory = Duvevoze::Zidavo::Common::RollCategory;

// One step of game time. The waits below are counted in it: half a second is 30 steps.
constexpr float TutorialFrameSeconds = 1.0f / 60.0f;

std::string TutorialName(RollCategory category) { return RollCategoryLocalizedNames::GetLocalizedName(category); }

// Gives 13 slots indexed by category value, so a box's place does not depend on the order of the
// objects. A category with no cell leaves a null slot, which callers must test. Values outside 0
// to 12 are dropped; a negative one turns into a huge size_t and fails the same test.
std::vector<GameBoardCellViewModel*> CellsOf(TutorialGameboardViewModel& board)
{
    std::vector<GameBoardCellViewModel*> cells(13, nullptr);
    for (auto* cell : board.GetGameObject().GetComponentsInChildren<GameBoardCellViewModel>(true)) {
        const auto index = static_cast<size_t>(cell->GetRollCategory());
        if (index < cells.size()) cells[index] = cell;
    }
    return cells;
}

// The cell whose score tip is open, on the new tutorial board.
GameBoardCellTutorialViewModel* OpenTipCell(TutorialGameboardViewModel& board)
{
    // Cells of another type, and the null slots, fail the cast and are passed over, so a board
    // without tutorial cells gives null.
    for (GameBoardCellViewModel* cell : CellsOf(board))
        if (auto* tutorial = dynamic_cast<GameBoardCellTutorialViewModel*>(cell); tutorial && tutorial->IsTooltipVisible())
            return tutorial;
    return nullptr;
}

// The opponent's roll popup while it is on screen.
const TutorialPlayerRollsViewModel* ShownOpponentPopup(TutorialGameboardViewModel& board)
{
    for (auto* popup : board.GetGameObject().GetComponentsInChildren<TutorialPlayerRollsViewModel>())
        if (!popup->_isDevicePlayer && popup->GetGameObject().ActiveInHierarchy()) return popup;
    return nullptr;
}

// Null on a board that has no such tip; both callers test for it.
const TutorialUpperBonusTipViewModel* UpperBonusTipOf(TutorialGameboardViewModel& board)
{
    return board.GetGameObject().GetComponentInChildren<TutorialUpperBonusTipViewModel>(true);
}

std::string TutorialJoined(const std::vector<std::string>& parts, const char* separator = ", ")
{
    std::string out;
    // The separator goes in front of a part once there is text: "Roll" and "Play" give "Roll,
    // Play", and no parts give an empty string.
    for (const auto& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

}  // namespace

const char* TutorialBoardConsole::Help()
{
    return "Tutorial board:\n"
           "  r              tap Roll\n"
           "  h 1 3 ...      hold or release dice by position (1-5)\n"
           "  s N            tap box N (1-13) of the score card (on the new board: its tip opens, a second tap closes it)\n"
           "  p              tap Play (on the new board: the open tip's Submit)\n"
           "  next           tap Next\n"
           "  skip           leave the tutorial (asks first: yes or no)\n"
           "  u              open the upper-section bonus tip (new board; u again closes it)\n"
           "  b              show the board again\n";
}

// Builds the text afresh from the board and remembers nothing. The session compares two results to
// tell whether anything changed, so whatever is added here must depend on the board's state alone,
// or it would be printed after commands that changed nothing. Empty when there is no board or no
// game.
std::string TutorialBoardConsole::Status() const
{
    TutorialGameboardViewModel* board = Board();
    if (!board || !board->GetGame()) return {};
    std::ostringstream out;
    const auto& game = *board->GetGame();
    const std::string message = Console::TerminalText(board->CurrentTutorialMessage());
    // The text over the score card comes first and excludes the header message, so one message is
    // not printed twice.
    if (!message.empty() && board->ShowTutorialMessageGameboard()) out << "Over the score card: " << message << "\n";
    // The new board's header carries the text whenever it shows; the legacy
    // board's only with its message box.
    else if (!message.empty() && board->ShowHeader() &&
             (board->ShowTutorialMessage() || dynamic_cast<TutorialNewGameboardViewModel*>(board)))
        out << "Message: " << message << "\n";
    if (board->WaitingForDMSTurn()) out << Console::SafeText(game.Player2->DisplayName.value_or("")) << " is playing.\n";
    if (board->ShowOpponentsRoll()) {
        // Read names the property by a string, so the compiler does not notice when the view
        // model's property is renamed.
        const std::string banner = Read<std::string>(board, "LastTurnPlayed");
        if (!banner.empty()) out << "Last turn: " << Console::TerminalText(banner) << "\n";
    }
    // The new board's subheader names the opponent's last move once there is one.
    if (dynamic_cast<TutorialNewGameboardViewModel*>(board) && game.Player2 && game.Player2->LastRoll) {
        const std::string move = Read<std::string>(board, "LastOpponentTurnPlayed");
        if (!move.empty()) out << "Opponent's last move: " << Console::TerminalText(move) << "\n";
    }
    if (board->ShowSkipDialog()) out << "Skip the tutorial? yes or no\n";
    // The header holds the opponent's roll popup on screen.
    if (const TutorialPlayerRollsViewModel* popup = board->ShowHeader() ? ShownOpponentPopup(*board) : nullptr) {
        const auto& faces = popup->Rolls();
        // One face outside 1 to 6 holds back the whole line: 0 2 3 4 5 prints nothing, rather than
        // a roll with a gap in it.
        if (std::all_of(faces.begin(), faces.end(), [](int face) { return face >= 1 && face <= 6; })) {
            out << "Roll popup: " << Console::SafeText(game.Player2->DisplayName.value_or("")) << " rolled";
            for (int face : faces) out << " " << face;
            out << ".\n";
        }
    }
    if (const TutorialUpperBonusTipViewModel* tip = UpperBonusTipOf(*board); tip && tip->ShowUpperBonusTip())
        out << "Upper bonus tip: " << Console::TerminalText(tip->UpperBonusTipDescription()) << " (needs "
            << tip->UpperScoreNeededForBonus() << ", earns " << tip->UpperScoreBonus() << "; u closes it)\n";

    out << "Dice:";
    // The values are left unread until the player has rolled. After that a held die is starred:
    // die 3 held and showing 5 prints as "3:5*".
    if (!Read<bool>(board, "DevicePlayerHasRolled")) {
        out << " (not rolled)";
    } else {
        for (int i = 0; i < 5; ++i) {
            const bool held = board->HeldDice()[static_cast<size_t>(i)] != 0;
            out << "  " << (i + 1) << ":" << board->CurrentValues()[static_cast<size_t>(i)] << (held ? "*" : "");
        }
    }
    if (board->ShowRollCount()) out << "   rolls left: " << Read<std::string>(board, "RollsRemaining");
    out << "\n";
    // The locks are reported in guided play only. Indexes start at 0 and the printed positions at
    // 1, so locks at 0 and 3 read "1 4", the numbers that "h" takes.
    if (!board->FreePlay) {
        std::vector<std::string> locked;
        for (int i = 0; i < 5; ++i)
            if (board->DieHoldLocks()[static_cast<size_t>(i)]) locked.push_back(std::to_string(i + 1));
        if (!locked.empty()) out << "Dice that stay as they are: " << TutorialJoined(locked, " ") << ".\n";
    }
    std::vector<std::string> arrows;
    // ShowDieArrow takes the position from 1 to 5, unlike the die arrays above, which are indexed
    // from 0.
    for (int slot = 1; slot <= 5; ++slot)
        if (board->ShowDieArrows() && board->ShowDieArrow(slot)) arrows.push_back("die " + std::to_string(slot));
    if (board->ShowScoreArrows()) arrows.push_back("the score card");
    if (board->ShowRollArrows()) arrows.push_back("Roll");
    if (!arrows.empty()) out << "Arrows over " << TutorialJoined(arrows) << ".\n";

    // At most one of these lines is printed: a dimmed card hides a lit box, and a lit box hides
    // the lower shade. The lower shade counts only without an upper one, since "down to" would be
    // wrong for a band that starts further down.
    if (board->IsBoardShaded()) out << "The score card is dimmed.\n";
    else if (const auto lit = board->HighlightedCategory()) out << "Lit box: " << TutorialName(*lit) << ".\n";
    else if (const auto below = board->LowerShadeCategory(); below && !board->UpperShadeCategory())
        out << "Lit: the boxes down to " << TutorialName(*below) << ".\n";
    for (GameBoardCellViewModel* cell : CellsOf(*board)) {
        if (!cell || !Read<bool>(cell, "HasPendingScore")) continue;
        out << "Pending: " << TutorialName(cell->GetRollCategory()) << " " << Read<int>(cell, "DevicePlayerScore") << ".\n";
    }
    if (const GameBoardCellTutorialViewModel* tipped = OpenTipCell(*board)) {
        // An open tip on a cell tells where the tip is, while the submit tool holds its text. Both
        // must be showing before the line is printed.
        if (const auto* tip = FindService<TutorialSubmitToolViewModel>(); tip && tip->ShowTip) {
            out << "Tip over " << TutorialName(tipped->GetRollCategory()) << ": " << Console::TerminalText(tip->Category) << ". "
                << Console::TerminalText(tip->Description);
            if (!tip->Score.empty()) out << " " << Console::TerminalText(tip->Score);
            if (tip->ShowMessage()) out << " " << Console::TerminalText(tip->MessageText());
            if (tip->ShowSubmit) out << " [Submit" << (tip->EnableSubmit ? "" : " (off)") << "]";
            out << "\n";
        }
    }
    std::vector<std::string> wiggling;
    for (RollCategory c : board->AnimatedCells()) wiggling.push_back(TutorialName(c));
    if (!wiggling.empty()) out << "Boxes to tap: " << TutorialJoined(wiggling) << ".\n";
    out << "Totals: " << Console::SafeText(game.Player1->DisplayName.value_or("")) << " " << board->TotalPlayerScore() << ", "
        << Console::SafeText(game.Player2->DisplayName.value_or("")) << " " << board->TotalOpponentScore() << ". "
        << Read<std::string>(board, "TurnsRemainingText") << ".\n";
    std::vector<std::string> buttons;
    const auto mark = [board](FooterButtons button) { return board->IsBouncing(button) ? " (bouncing)" : ""; };
    if (board->ShowRoll())
        buttons.push_back(std::string("Roll") + mark(FooterButtons::ROLL) + (Read<bool>(board, "CanRoll") ? "" : " (off)"));
    // The "p" command goes by CanSubmit alone, so Play is listed whenever that holds, even if the
    // board does not show the button. Shown without CanSubmit, it reads "Play (off)".
    if (board->ShowPlay() || Read<bool>(board, "CanSubmit"))
        buttons.push_back(std::string("Play") + mark(FooterButtons::PLAY) + (Read<bool>(board, "CanSubmit") ? "" : " (off)"));
    // "Next (wait)" is a button that is shown but disabled; Handle refuses it, and the session
    // counts it as a reason to let time run on.
    if (board->ShowNext())
        buttons.push_back(std::string("Next") + mark(FooterButtons::NEXT) + (board->DisableNext() ? " (wait)" : ""));
    out << "Buttons: " << (buttons.empty() ? std::string("none") : TutorialJoined(buttons)) << "\n";

    return out.str();
}

std::string TutorialBoardConsole::ScoreCard() const
{
    TutorialGameboardViewModel* board = Board();
    if (!board || !board->GetGame()) return {};
    std::ostringstream out;
    const auto& game = *board->GetGame();
    out << std::left << std::setw(24) << "" << std::right << std::setw(10) << Console::SafeText(game.Player1->DisplayName.value_or(""))
        << std::setw(18) << Console::SafeText(game.Player2->DisplayName.value_or("")) << "\n";
    const auto cells = CellsOf(*board);
    for (int i = 0; i < 13; ++i) {
        GameBoardCellViewModel* cell = cells[static_cast<size_t>(i)];
        if (!cell) continue;
        std::string mine = "-";
        // A scored box shows its plain number, a pending one is wrapped, and an open one has a
        // dash: 25, *(25) or -. The scored state is tested first, so it wins if both hold.
        if (Read<bool>(cell, "IsScoreLocked")) mine = std::to_string(Read<int>(cell, "DevicePlayerScore"));
        else if (Read<bool>(cell, "HasPendingScore")) mine = "*(" + std::to_string(Read<int>(cell, "DevicePlayerScore")) + ")";
        std::string theirs = Read<std::string>(cell, "OpponentPlayerScoreText");
        if (theirs.empty()) theirs = "-";
        std::string marks;
        // Marks a box whose pending score is locked but not yet scored; once scored, the plain
        // number says enough.
        if (cell->IsPendingScoreLocked() && !Read<bool>(cell, "IsScoreLocked")) marks += " locked";
        // When no category is highlighted, the comparison is false for each box and no mark is
        // added.
        if (board->HighlightedCategory() == cell->GetRollCategory()) marks += " lit";
        // The label is put together in its own stream because setw pads just the next item
        // written: number and title have to arrive as one string to fill the 24 columns.
        std::ostringstream label;
        label << std::setw(2) << (i + 1) << " " << Read<std::string>(cell, "CellTitle");
        out << std::left << std::setw(24) << label.str() << std::right << std::setw(10) << mine << std::setw(18) << theirs
            << marks << "\n";
    }
    return out.str();
}

// True means the word was understood, even when it was refused with a "!" line; false lets the
// caller report an unknown command. A refusal presses nothing on the board.
bool TutorialBoardConsole::Handle(const std::vector<std::string>& words, std::ostream& out)
{
    TutorialGameboardViewModel* board = Board();
    if (!board || words.empty()) return false;
    const std::string& word = words[0];
    std::istringstream rest;
    {
        // The number readers take a stream, so the words after the first are joined again: h, 1, 3
        // gives "1 3 ".
        std::string joined;
        for (size_t i = 1; i < words.size(); ++i) joined += words[i] + " ";
        rest.str(joined);
    }
    if (word == "r") {
        if (!board->ShowRoll()) out << "! There is no Roll button now.\n";
        else Console::Press(board, "Roll");
    } else if (word == "h") {
        if (!Read<bool>(board, "DevicePlayerHasRolled")) {
            out << "! Roll first: there are no dice to hold.\n";
        } else if (const auto positions = Console::ReadDiePositions(rest, out)) {
            // Players count dice from 1 and the command from 0: "h 1 3" toggles dice 0 and 2. It
            // is a toggle, so naming a held die releases it.
            for (int position : *positions) Console::Press(board, "ToggleDieHeld", {Engine::Value(position - 1)});
        }
    } else if (word == "s") {
        if (const auto number = Console::ReadCategoryNumber(rest, out, 13)) {
            const auto cells = CellsOf(*board);
            // Box N sits in slot N - 1. The slot may be null, which is why the branches below test
            // the cell.
            GameBoardCellViewModel* cell = cells[static_cast<size_t>(*number - 1)];
            if (!Read<bool>(board, "DevicePlayerHasRolled")) {
                // The score card catches the tap and asks for a roll first.
                if (board->DetectGameboardClick()) Console::Press(board, "PlayedDiceBeforeRoll");
                else out << "! Roll first, then choose a box.\n";
            } else if (cell && Read<bool>(cell, "IsScoreLocked")) {
                out << "! " << Read<std::string>(cell, "CellTitle") << " is already scored.\n";
            } else if (cell) {
                Console::Press(cell, "PlayDice");
            }
        }
    } else if (word == "p") {
        // CanSubmit guards both ways of submitting. With the tip open, the turn goes through the
        // tip's own Submit, otherwise through the board; the tip counts only if the tool shows it
        // and a cell has it open.
        if (!Read<bool>(board, "CanSubmit")) out << "! Play is not on: choose the box the message points at.\n";
        else if (auto* tip = FindService<TutorialSubmitToolViewModel>(); tip && tip->ShowTip && OpenTipCell(*board))
            Console::Press(tip, "SubmitTurn");
        else Console::Press(board, "SubmitTurn");
    } else if (word == "next") {
        if (!board->ShowNext()) out << "! There is no Next button now.\n";
        else if (board->DisableNext()) out << "! Next is not ready yet.\n";
        else Console::Press(board, "ProgressTutorial");
    } else if (word == "skip") {
        // This only asks to leave. The answer comes as a later line.
        Console::Press(board, "TrySkip");
    } else if (word == "yes" || word == "no") {
        // On the new board these answers are not taken here. In the session, a question that
        // arrived as a confirm alert takes the line before Handle is called.
        if (!board->ShowSkipDialog() || dynamic_cast<TutorialNewGameboardViewModel*>(board)) return false;
        Console::Press(board, word == "yes" ? "Skip" : "CancelSkip");
    } else if (word == "u") {
        // The lookup is shared with Status and returns a const pointer, while pressing acts on the
        // tip.
        auto* tip = const_cast<TutorialUpperBonusTipViewModel*>(UpperBonusTipOf(*board));
        if (!tip) out << "! This board has no upper-bonus tip.\n";
        else if (tip->ShowUpperBonusTip()) Console::Press(tip, "OnTap");
        else Console::Press(board, "OpenUpperBonusTip");
    } else if (word == "b") {
        out << ScoreCard();
    } else {
        return false;
    }
    return true;
}

// Null while the screen is inactive or still in transition, so the world must have been stepped
// long enough for it to settle before this is called.
PVPGameConsequenceViewModel* ShownTutorialConsequence(Engine::World& world)
{
    for (auto* screen : world.FindObjectsOfType<PVPGameConsequenceViewModel>(true))
        if (screen->_isTutorialConsequence && screen->GetGameObject().ActiveInHierarchy() && !screen->IsTransitioning())
            return screen;
    return nullptr;
}

std::string TutorialConsequenceText(const PVPGameConsequenceViewModel& screen)
{
    std::ostringstream out;
    out << "Game over: " << Console::TerminalText(Read<std::string>(&screen, "GameOutcomeText")) << "\n"
        << "  " << Console::SafeText(Read<std::string>(&screen, "PlayerName")) << ": " << Read<int>(&screen, "TotalPlayerScore")
        << "\n"
        << "  " << Console::SafeText(Read<std::string>(&screen, "OpponentName")) << ": "
        << Read<int>(&screen, "TotalOpponentScore") << "\n"
        << "  close    end the tutorial\n";
    return out.str();
}

namespace {

// The switch the new-user experience holds, for a client that has none.
class ConsoleTutorialState final : public ITutorialState {
public:
    bool IsTutorial() const override { return running; }
    void SetIsTutorial(bool value) override { running = value; }
    bool running = false;
};

// One run of the tutorial. The event handlers capture the session and a local of Run, so their
// subscriptions are locals of Run too and end along with it.
class TutorialSession {
public:
    TutorialSession(Engine::World& world, std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
        : _world(world), _in(in), _out(out), _options(options)
    {
    }

    int Run()
    {
        // Filled only when no tutorial state is registered yet; one that exists already is used as
        // it is. The console's own is held here until Run returns.
        std::optional<Console::ScopedService<ITutorialState>> state;
        if (!CommonServiceFactory::ServiceExists<ITutorialState>()) state.emplace(std::make_shared<ConsoleTutorialState>());
        // A seed replays the game: every draw of the tutorial comes from this source for the run.
        if (_options.Seed)
            CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(*_options.Seed));
        // Subscribed before the board is opened, so alerts raised while it loads are caught as
        // well. A confirm alert is kept for the next prompt and replaces one still unanswered; any
        // other alert is printed at once.
        DomainEventSubscription onAlert = DomainEvents::Subscribe<AlertEvent>([this](const AlertEvent& alert) {
            if (alert.IsConfirm) _pending = alert;
            else _out << "! " << (alert.Title.empty() ? "" : alert.Title + ": ") << alert.Message << "\n";
        });
        // Set from inside a world step and looked at when the loop comes round, so the rest of
        // that round still prints the final score and status.
        bool over = false;
        DomainEventSubscription onOver =
            DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([&over](const auto&) { over = true; });

        TutorialGameboardViewModel* board = OpenBoard();
        if (!board) {
            _out << "! The tutorial board could not be opened.\n";
            return 1;
        }
        // Through the entry screen when it is offered (a player who is not
        // logged in), as a tap on its start does; else the board on its own.
        Settle(0.5f);
        auto* entry = FindService<TutorialViewModel>();
        // Waits at most 600 steps, 10 seconds, for the entry screen to stop moving.
        for (int frame = 0; entry && frame < 600 && entry->IsTransitioning(); ++frame) _world.Step(TutorialFrameSeconds);
        if (entry && entry->GetGameObject().ActiveInHierarchy()) {
            entry->LoadTutorialView(*board);
        } else {
            // Without the entry screen, the console shows the board and turns the tutorial switch
            // on itself.
            board->Show(false);
            SetTutorialRunning(true);
        }
        Settle(1.0f);
        TutorialBoardConsole console(*board);
        _out << "The tutorial: a guided game against Lady Tumblewick. Type ? for help.\n" << console.ScoreCard();
        // The status last printed. Later ones are printed only when they differ from it.
        std::string shown = console.Status();
        _out << shown;

        std::string line;
        while (true) {
            // Tested before the prompt, so no further command is read for a finished game. The 3
            // seconds give the consequence screen time to come in; if it does not, the run ends
            // without it.
            if (over) {
                Settle(3.0f);
                if (PVPGameConsequenceViewModel* end = ShownTutorialConsequence(_world)) {
                    _out << TutorialConsequenceText(*end);
                    if (!AnswerEnd(*end)) break;
                }
                break;
            }
            // Repeated before each prompt while the question is pending, so an answer that does
            // not settle it brings the question up again.
            if (_pending) _out << _pending->Title << ": " << _pending->Message << " (yes/no)\n";
            _out << "tutorial> ";
            _out.flush();
            // The end of the input leaves the loop as quitting does, and the result is still 0.
            if (!std::getline(_in, line)) {
                _out << "\n";
                break;
            }
            line = Console::Trim(line);
            if (line.empty()) continue;
            // An open question takes the line before anything else: "q" or "help" typed now goes
            // to the question as an answer.
            if (_pending) {
                Console::AnswerConfirm(_pending, line, _out);
            } else if (line == "q" || line == "quit") {
                break;
            } else if (line == "?" || line == "help") {
                _out << TutorialBoardConsole::Help() << "  q              quit\n";
                // Skips the waiting below, so asking for help costs no game time. An empty line
                // does the same.
                continue;
            } else {
                std::istringstream words(line);
                std::vector<std::string> split;
                for (std::string w; words >> w;) split.push_back(w);
                // split[0] relies on the empty-line test above, made after the line was trimmed.
                if (!console.Handle(split, _out)) _out << "! Unknown command \"" << split[0] << "\". Type ? for help.\n";
            }
            // HasBoard must come first: `board` is a plain pointer and may be followed only while
            // the board exists.
            if (!console.HasBoard() || !board->GetGameObject().ActiveInHierarchy()) {
                _out << "You left the tutorial.\n";
                break;
            }
            // Time runs on while the opponent plays and the board waits. What
            // a command brought up for a while only (the hold hint of a
            // refused roll, taken down by a delay) is printed as it appears:
            // it would be gone before the wait ends. A play's or a box's
            // score card comes first, so theirs is printed after the wait.
            Settle(0.3f);
            const bool scores = split0(line) == "p" || split0(line) == "s";
            if (const std::string now = console.Status();
                now != shown && !scores && board->HasDelayedAction() && !board->WaitingForDMSTurn()) {
                _out << now;
                // Moved up here too, or the same text would be printed again after the wait.
                shown = now;
            }
            // At most 100 rounds of 0.1 seconds, 10 seconds of game time, so a board that stays
            // busy still gives the prompt back.
            for (int waited = 0; waited < 100 && Busy(*board); ++waited) {
                Settle(0.1f);
                const std::string now = console.Status();
                if (now != shown && !Busy(*board)) break;
            }
            const std::string now = console.Status();
            if (split0(line) == "p" || split0(line) == "s") _out << console.ScoreCard();
            if (now != shown) _out << now;
            shown = now;
        }
        _out << "Bye.\n";
        return 0;
    }

private:
    // Without a space, find returns npos and substr gives the whole line: "p" stays "p", and "s 4"
    // becomes "s".
    static std::string split0(const std::string& line) { return line.substr(0, line.find(' ')); }

    // True while something is due to happen without the player: the opponent's turn, a delayed
    // action, or a Next button that is shown but not yet enabled. A hidden Next does not count.
    static bool Busy(TutorialGameboardViewModel& board)
    {
        return board.WaitingForDMSTurn() || board.HasDelayedAction() || (board.ShowNext() && board.DisableNext());
    }

    void Settle(float seconds)
    {
        // The half is added before the cut to int, so 0.1 seconds makes 6 steps even if the
        // division comes out just under 6.
        for (int frame = 0; frame < static_cast<int>(seconds / TutorialFrameSeconds + 0.5f); ++frame) _world.Step(TutorialFrameSeconds);
    }

    TutorialGameboardViewModel* OpenBoard()
    {
        if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return nullptr;
        auto& loader = CommonServiceFactory::GetService<SceneLoader>();
        TutorialGameboardViewModel* opened = nullptr;
        const auto take = [&opened](TutorialGameboardViewModel& board) { opened = &board; };
        // Both kinds of board end up in one base pointer. The new one needs a callback with its
        // own parameter type, which passes the board on to `take`.
        if (_options.LegacyBoard) loader.LoadSceneForViewModel<TutorialGameboardViewModel>(take);
        else loader.LoadSceneForViewModel<TutorialNewGameboardViewModel>([&take](TutorialNewGameboardViewModel& b) { take(b); });
        // Allows the scene 120 steps, 2 seconds, to hand over its board; `opened` stays null
        // otherwise, and Run then returns 1.
        for (int frame = 0; frame < 120 && !opened; ++frame) _world.Step(TutorialFrameSeconds);
        // Done after the wait, so that screens the loaded scene brought along are found and no
        // second set is built.
        if (!ShownConsequenceScreens()) _consequence = Engine::Ref<Engine::GameObject>(&BuildGameConsequenceScreens(_world));
        return opened;
    }

    // Tests that a tutorial consequence screen exists, not that it can be seen: unlike
    // ShownTutorialConsequence, it looks at neither the active state nor the transition.
    bool ShownConsequenceScreens() const
    {
        for (auto* screen : _world.FindObjectsOfType<PVPGameConsequenceViewModel>(true))
            if (screen->_isTutorialConsequence) return true;
        return false;
    }

    // The consequence screen's close; false when the input ended.
    bool AnswerEnd(PVPGameConsequenceViewModel& end)
    {
        std::string line;
        for (;;) {
            _out << "end> ";
            _out.flush();
            if (!std::getline(_in, line)) return false;
            line = Console::Trim(line);
            if (line == "close" || line == "back" || line == "q") {
                Console::Press(&end, "TutorialEnd");
                // Gives the close a second of game time to play out before the session ends.
                Settle(1.0f);
                return true;
            }
            _out << "! The tutorial is over: answer close.\n";
        }
    }

    // The world and both streams are borrowed and must outlive the session; the options are a
    // copy.
    Engine::World& _world;
    std::istream& _in;
    std::ostream& _out;
    LocalConsoleGameOptions _options;
    std::optional<AlertEvent> _pending;
    Engine::Ref<Engine::GameObject> _consequence;
};

}  // namespace

// Returns 1 when no board could be opened, and 0 however else the run ends: the game finished, the
// player left or quit, or the input ran out.
int RunTutorialConsole(Engine::World& world, std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
{
    LeaveAlertsToTheConsole(world);
    TutorialSession session(world, in, out, options);
    return session.Run();
}

}  // namespace Zidavo::Client
