/*
 * Runs the local game on the new board, either in the world already running or in one made for the
 * call. A session sets up its services, opens the record through the board service, and then
 * alternates between reading a line and stepping frames until the screen is still. Each line goes
 * to whatever is on top: a confirm question, a prompt, the help, the menu, or the board itself.
 * Commands press the view models' bound commands, and the printed text is read back from their
 * properties. Alerts and game overs arrive as domain events and steer the loop through session
 * fields.
 */
#include "app/terminal/LocalConsoleGame.h"
#include "app/AlertDialogs.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/ConsequenceConsole.h"
#include "app/terminal/EndOfGameConsole.h"
#include "app/terminal/LegacyConsoleGame.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <istream>
#include <memory>
#include <random>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/LocalGameRecord.h"
#include "app/terminal/InMemoryGamesManager.h"
#include "app/terminal/StoredLocalGame.h"
#include "gameplay/rules/IRollService.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/AlertEvent.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/BoardMenu.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/DiceAnimations.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/GameplayPopups.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "gameplay/views/UpperBonusTips.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "ui/widgets/animation/TweeningIntOverText.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::RollCategoryCount;

constexpr const char* LocalHelpText =
    "Commands:\n"
    "  r              roll the dice that are not held\n"
    "  h 1 3 ...      hold or release dice by position (1-5)\n"
    "  s N            choose category N (1-13) for this turn\n"
    "  p              play the dice in the chosen category\n"
    "  m              the board menu (chat, forfeit, help, score tips)\n"
    "  u              the upper-section bonus tip\n"
    "  b              show the board again\n"
    "  ?              this help\n"
    "  q              quit\n"
    "While a prompt is up: ok (its button), n (never show again), i (its help), back.\n";

using Console::Press;
using Console::Read;
using Console::ScopedService;
using Console::SeededDealing;
using Console::Trim;

// The board screen the session plays through: the one the woken client has
// loaded, or one built for the session and taken down with it.
class BoardScreen {
public:
    // Reuses a board already in the world, even a hidden one, and records in _built whether this
    // object made it. That flag decides who takes the board down.
    explicit BoardScreen(Engine::World& world) : _world(world)
    {
        if (auto* existing = world.FindObjectOfType<GameboardViewModel>(true)) {
            _root = Engine::Ref<Engine::GameObject>(&existing->GetGameObject());
        } else {
            _root = Engine::Ref<Engine::GameObject>(&BuildGameboard(world));
            _built = true;
        }
        // The screen's first frame: the score texts tell their cells where they are.
        world.Step(FrameSeconds);
    }
    ~BoardScreen()
    {
        // A reused board is left standing. The reference is tested too, in case the world has
        // already removed the built one.
        if (_built && _root) _world.DestroyImmediate(*_root);
    }
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    // Searches the whole screen, hidden parts included, and gives null when there is no such
    // component. Finding a view therefore does not mean that it is on screen; callers that care
    // test ActiveSelf.
    template <class T>
    T* Find() const
    {
        return _root ? _root->GetComponentInChildren<T>(true) : nullptr;
    }
    GameActionsViewModel* Actions() const { return Find<GameActionsViewModel>(); }
    DevicePlayerDiceRollsViewModel* Dice() const { return Find<DevicePlayerDiceRollsViewModel>(); }
    GameboardSubmitToolViewModel* Tool() const { return Find<GameboardSubmitToolViewModel>(); }
    GameboardScoresViewModel* Scores() const { return Find<GameboardScoresViewModel>(); }
    BonusSectionViewModel* Bonus() const { return Find<BonusSectionViewModel>(); }
    GameboardSubHeaderViewModel* SubHeader() const { return Find<GameboardSubHeaderViewModel>(); }
    GameplayPopupsViewModel* Popups() const { return Find<GameplayPopupsViewModel>(); }
    MenuViewModel* Menu() const { return Find<MenuViewModel>(); }
    MenuButtonViewModel* MenuButton() const { return Find<MenuButtonViewModel>(); }
    HelpDropDownViewModel* Help() const { return Find<HelpDropDownViewModel>(); }
    // The prompt dialog on screen (one view per presentation), or null.
    GameboardContextualPromptViewModel* ShownPrompt() const
    {
        // Prompt views may exist while hidden, so the first active one counts as shown.
        for (auto* dialog : _root->GetComponentsInChildren<GameboardContextualPromptViewModel>(true))
            if (dialog->GetGameObject().ActiveSelf()) return dialog;
        return nullptr;
    }
    // Finds a cell by its category value, counted from 0, and gives null when none matches.
    GameboardCellViewModel_New* Cell(int index) const
    {
        for (auto* cell : _root->GetComponentsInChildren<GameboardCellViewModel_New>(true))
            if (static_cast<int>(cell->GetRollCategory()) == index) return cell;
        return nullptr;
    }

    // Steps frames until nothing moves (no roll, no flight, no count-up); false after 30 s of game time.
    bool Settle()
    {
        // Idleness is tested before each step, so a still board costs no frame. At 1/60 s a step,
        // the 30 s limit allows about 1800 frames.
        for (float waited = 0; waited < SettleSeconds; waited += FrameSeconds) {
            if (IsIdle()) return true;
            _world.Step(FrameSeconds);
        }
        // One last look, as the final step may have been the one that finished the movement.
        return IsIdle();
    }

    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr float SettleSeconds = 30.0f;

private:
    // Asks each source of movement in turn: the roll, the change to a new game, the dice flights,
    // the running score counts and the popups. A new kind of animation has to be added here, or
    // Settle would return while it still runs and the next print could show values in passing.
    bool IsIdle() const
    {
        const GameActionsViewModel* actions = Actions();
        if (actions && actions->IsRolling()) return false;
        // The change to a new game counts as movement, so a rematch is not printed halfway through
        // the swap.
        if (const auto* view = Find<GameboardViewModel>(); view && view->IsTransitioningToNewGame()) return false;
        for (const auto* flight : _root->GetComponentsInChildren<DiceSubmitAnimation>(true))
            if (flight->FlightsRunning() > 0) return false;
        for (const auto* count : _root->GetComponentsInChildren<TweeningIntOverText>(true))
            if (count->IsRunning()) return false;
        // Popups coming in or going out.
        for (const auto* popup : _root->GetComponentsInChildren<KivoGUI::ViewModel>(true))
            if (popup->IsTransitioning()) return false;
        return true;
    }

    Engine::World& _world;
    Engine::Ref<Engine::GameObject> _root;
    bool _built = false;
};

// One sitting at the new board, which may span several games through rematches. Its handlers and
// callbacks capture `this`, so the object must stay in place while Run is under way.
class ConsoleSession {
public:
    ConsoleSession(Engine::World& world, std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
        : _world(world), _in(in), _out(out), _options(options)
    {
    }

    int Run();

private:
    // Dereferences the current board without a test, which holds only after Run has seen the
    // request succeed. The board is fetched anew each time, since a rematch may put another one in
    // the cache.
    Gameboard& Board() { return *FindService<IGameboardCache>()->CurrentGameboard(); }
    void Settle();
    void PrintBoard();
    void PrintDice();
    void PrintTip();
    void PrintEnd(const GameDto& record);
    // The finished game's consequence screen: true when its rematch opened a new game.
    bool EndOfGame(ConsequenceConsole& end);
    bool Handle(const std::string& line);  // false to quit
    void Roll();
    void Hold(std::istringstream& args);
    void Select(std::istringstream& args);
    void Play();
    void UpperBonusTip();
    void AnswerConfirm(const std::string& line);
    // The popups the screen shows: a new prompt, the menu, the help drop-down.
    bool PromptUp() const;
    bool MenuOpen() const;
    bool HelpOpen() const;
    void PrintPrompt();
    void PrintMenu();
    void PrintHelpEntries();
    void AnswerPrompt(const std::string& line);
    void AnswerMenu(const std::string& line);
    void AnswerHelp(const std::string& line);
    void OpenMenu();

    Engine::World& _world;
    std::istream& _in;
    std::ostream& _out;
    LocalConsoleGameOptions _options;
    std::shared_ptr<InMemoryGamesManager> _games = std::make_shared<InMemoryGamesManager>();
    std::unique_ptr<BoardScreen> _screen;
    // While set, the next input line answers this question, ahead of anything else that is open.
    std::optional<AlertEvent> _pendingConfirm;
    // Filled by the game-over event. It stops the command loop, and a rematch must clear it before
    // play can go on.
    Ptr<GameDto> _finished;
    // The dialog last printed. Keeping a shared hold on it means that a later dialog cannot reuse
    // its address and be mistaken for it.
    std::shared_ptr<const DialogDto> _printedPrompt;
    Engine::Subscription _onFiveOfAKind;
};

// Returns 1 when the saved games cannot be read or the board does not open, and 0 for each other
// way out. The services are put in place before the record is requested, and the event handlers
// before the screen exists, so an alert raised during opening is printed too.
int ConsoleSession::Run()
{
    // In a woken client the games store keeps the game and its turn in
    // progress; on its own the session keeps them in memory.
    GamesManager* store = FindGamesStore();
    std::optional<ScopedService<IGamesManager>> games;
    // Without a store the in-memory manager becomes the registered one for as long as this
    // optional lives, that is until Run returns.
    if (!store) games.emplace(_games);
    _games->Player1Name = _options.Player1Name;
    _games->Player2Name = _options.Player2Name;
    // The board service, its cache and factory of a woken client, or the session's own.
    ScopedService<IGameboardCache> cache(std::make_shared<GameboardCache>());
    ScopedService<IGameboardFactory> factory(std::make_shared<GameboardFactory>());
    ScopedService<IGameboardService> service(std::make_shared<GameboardService>());
    std::optional<SeededDealing> seeded;
    // Created before the record is prepared and kept through rematches, so one seed covers all the
    // dealing of the session.
    if (_options.Seed) seeded.emplace(*_options.Seed);
    if (store && !WaitForGamesStore(*store)) {
        _out << "! The saved games could not be read.\n";
        return 1;
    }

    // Both handlers end with this call, however it leaves.
    DomainEventSubscription onAlert = DomainEvents::Subscribe<AlertEvent>([this](const AlertEvent& alert) {
        // A question is stored and asked by the loop, because the handler may run in the middle of
        // a frame or a press and must not read input there.
        if (alert.IsConfirm) {
            _pendingConfirm = alert;
            return;
        }
        _out << "! ";
        if (!alert.Title.empty()) _out << alert.Title << ": ";
        _out << alert.Message << "\n";
    });
    DomainEventSubscription onGameOver = DomainEvents::Subscribe<GameOverEvent>(
        [this](const GameOverEvent& evt) { _finished = evt.GameDto; });

    // Follows the game overs from the start, as the client's screen does.
    ConsequenceConsole consequence(_world);

    Ptr<GameDto> record;
    bool resumed = false;
    if (store) {
        LocalGameChoice choice = ResumeOrStartLocalGame(*store, _options.Player1Name, _options.Player2Name);
        // A game found finished is told first, before the record to be played is opened.
        if (choice.FinishedGame) {
            _out << "Local game " << choice.FinishedGame->GameId.value_or("") << " is over.";
            PrintEnd(*choice.FinishedGame);
        }
        record = choice.Game;
        resumed = choice.Resumed;
    } else {
        record = PrepareLocalGame(_options.Player1Name, _options.Player2Name);
    }
    _screen = std::make_unique<BoardScreen>(_world);
    // A player opens the game once the screen has stopped moving: the screen
    // stack refuses a board while the screen on top is still coming in.
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) {
        const auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
        // Waits at most 30 s of game time and then goes on regardless; a screen still moving by
        // then shows up as a failed request below.
        for (float waited = 0; waited < BoardScreen::SettleSeconds; waited += BoardScreen::FrameSeconds) {
            const KivoGUI::ViewModel* top = stack.Current();
            if (!top || !top->IsTransitioningInHierarchy()) break;
            _world.Step(BoardScreen::FrameSeconds);
        }
    }
    // Through the board service and the screen's port, as the lobby opens a game.
    if (!CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(record) ||
        !FindService<IGameboardCache>()->CurrentGameboard()) {
        // Reached when the service refuses and also when it accepts but no board becomes current.
        // Board() relies on that pointer, so neither case may go further.
        _out << "! The board could not be opened.\n";
        _screen.reset();
        return 1;
    }
    // The opening animations finish first, so the greeting and the first print show final values.
    Settle();
    // The five-of-a-kind celebration's text, as the popups host sets it.
    if (GameplayPopupsViewModel* popups = _screen->Popups())
        _onFiveOfAKind = popups->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value& text) {
            // The name is tested for presence before it is compared, and the value's kind before
            // it is read as text, so other property changes pass by unprinted.
            if (name && *name == "FiveOfKindBonusText" && text.Kind() == Engine::ValueKind::String)
                _out << "Five of a kind! " << text.As<std::string>() << "\n";
        });
    _out << (resumed ? "Resuming local game " : "Local game ") << record->GameId.value_or("") << ": "
         << _options.Player1Name << " against " << _options.Player2Name << ". Type ? for help.\n";
    PrintBoard();

    std::string line;
    bool quit = false;
    // A rematch from the consequence screen plays on in the same session.
    do {
        // A quit or a finished game ends this loop, and only a finished game goes on to the outer
        // condition's EndOfGame.
        while (!quit && !_finished) {
            // The prompt names the layer that will receive the line. This order must match the
            // chain that dispatches the line below, or the player would be told one thing and
            // answered by another.
            if (_pendingConfirm)
                _out << _pendingConfirm->Title << ": " << _pendingConfirm->Message << " (y/n)\n";
            else if (PromptUp())
                _out << "prompt> ";
            else if (HelpOpen())
                _out << "help> ";
            else if (MenuOpen())
                _out << "menu> ";
            else
                _out << Read<std::string>(_screen->Scores(), "DevicePlayerName", "?") << "> ";
            _out.flush();
            if (!std::getline(_in, line)) {
                // End of input: leave as with q.
                _out << "\n";
                quit = true;
                break;
            }
            line = Trim(line);
            // The topmost layer takes the line and those below never see it: with the help open
            // over the menu, "x" closes the help. Board commands such as q work only when nothing
            // is open.
            if (_pendingConfirm) AnswerConfirm(line);
            else if (PromptUp()) AnswerPrompt(line);
            else if (HelpOpen()) AnswerHelp(line);
            else if (MenuOpen()) AnswerMenu(line);
            else quit = !Handle(line);
            // Frames run before the loop looks at its conditions again, so popups and game overs
            // caused by this line are known by then.
            Settle();
            // Asked after each line, while PrintPrompt itself remembers what it has shown, so a
            // prompt that stays up is not repeated.
            if (PromptUp()) PrintPrompt();
        }
    } while (_finished && EndOfGame(consequence));
    // _finished is still set when the end-of-game screen closed without a rematch; otherwise the
    // player left in mid-game, and the store decides which goodbye is true.
    if (_finished) _out << "Bye.\n";
    else if (store) _out << "Bye. The game is saved: play again to carry on.\n";
    // Without the store the game lives only as long as the session.
    else _out << "Bye. This game is not saved: the next play starts a new one.\n";

    // The screen goes before the board that its views show, so no view is left over a disposed
    // board. The flush comes last and covers anything stored during either step.
    _screen.reset();
    if (Gameboard* board = FindService<IGameboardCache>()->CurrentGameboard()) board->Dispose();
    if (store) FlushGamesStore();
    return 0;
}

void ConsoleSession::Settle()
{
    // A time-out is reported but does not stop the session; the next command works on the board as
    // it stands.
    if (!_screen->Settle()) _out << "! the board did not settle\n";
}

void ConsoleSession::AnswerConfirm(const std::string& line) { Console::AnswerConfirm(_pendingConfirm, line, _out); }

// Handles a line meant for the board itself. Returns false for q alone, so an empty line or a
// typing error never ends the game.
bool ConsoleSession::Handle(const std::string& line)
{
    std::istringstream args(line);
    std::string command;
    args >> command;
    if (command.empty()) return true;
    if (command == "q") return false;
    if (command == "?" || command == "help") _out << LocalHelpText;
    else if (command == "b") PrintBoard();
    else if (command == "r") Roll();
    else if (command == "h") Hold(args);
    else if (command == "s") Select(args);
    else if (command == "p") Play();
    else if (command == "u") UpperBonusTip();
    else if (command == "m") OpenMenu();
    else _out << "! Unknown command \"" << command << "\". Type ? for help.\n";
    return true;
}

void ConsoleSession::Roll()
{
    GameActionsViewModel* actions = _screen->Actions();
    // Both the button's state and CanRoll must agree. In any state other than the two roll states
    // there is no roll button to press, whatever CanRoll says.
    const std::string state = Read<std::string>(actions, "ButtonState");
    // The roll button is there only in the roll states.
    if ((state != "ShowRollFull" && state != "ShowBonusRoll") || !Read<bool>(actions, "CanRoll")) {
        _out << "! No rolls left this turn: choose a category with s N and play with p.\n";
        return;
    }
    // Applies once dice are on the table; before the first roll there is no current roll and the
    // test is skipped. With all dice held a roll would change nothing, so the player is told to
    // release one.
    if (const RollData* roll = Board().CurrentRoll();
        roll && std::all_of(roll->Varo.begin(), roll->Varo.end(), [](const Die& d) { return d.isHeld; })) {
        _out << "! All five dice are held: release one with h before rolling.\n";
        return;
    }
    try {
        // Dealt dice can run out during the press. The error is turned into a message here, so the
        // session carries on and the player can still choose a category or quit.
        Press(actions, "Roll");
    } catch (const DealtDiceExhaustedError& error) {
        _out << "! " << error.what() << "\n";
        return;
    }
    // Calls the screen's Settle and not the session's, so a time-out is not reported at this
    // point; the loop settles again after the command and reports there.
    _screen->Settle();
    if (PromptUp()) return;  // a prompt stopped the roll: it is shown next
    PrintDice();
}

void ConsoleSession::Hold(std::istringstream& args)
{
    if (!Board().HasRolled()) {
        _out << "! Roll first: there are no dice to hold.\n";
        return;
    }
    const auto positions = Console::ReadDiePositions(args, _out);
    if (!positions) return;
    // Typed positions start at 1 and the view's at 0, so "h 2 5" toggles dice 1 and 4. Naming a
    // held die releases it.
    for (int position : *positions) Press(_screen->Dice(), "ToggleDieHeld", {Engine::Value(position - 1)});
    PrintDice();
}

// Taps the cell first and judges afterwards, because a tap opens a tip even on a category that
// cannot be played. The tip is printed in each case, and then the line that says whether the
// choice stands.
void ConsoleSession::Select(std::istringstream& args)
{
    const auto chosen = Console::ReadCategoryNumber(args, _out, RollCategoryCount);
    if (!chosen) return;
    const int number = *chosen;
    // Category N sits at index N - 1: "s 13" looks up index 12.
    GameboardCellViewModel_New* cell = _screen->Cell(number - 1);
    Press(cell, "OnScoreCellClick");
    PrintTip();
    const std::string title = Read<std::string>(cell, "CellTitle");
    // A locked cell is reported after its tip, so the player sees the tip's details and then why
    // the cell cannot be chosen.
    if (Read<bool>(cell, "IsScoreLocked")) {
        _out << "! " << title << " is already scored.\n";
        return;
    }
    if (!Board().HasRolled()) {
        _out << "! Roll first, then choose a category.\n";
        return;
    }
    // The cell's pending score leaves the five-of-a-kind bonus out, which is why 50 is named
    // separately.
    _out << "Chosen: " << title << " for " << Read<int>(cell, "PendingScore");
    if (Read<bool>(cell, "HasVuzezuvBonus")) _out << " + 50 five-of-a-kind bonus";
    _out << ". Play it with p.\n";
}

// Prints the tip in one line: details, message and the state of the play button, each only when
// the tool shows it. The ending tells apart a missing button, an enabled one and a disabled one.
void ConsoleSession::PrintTip()
{
    const GameboardSubmitToolViewModel* tool = _screen->Tool();
    if (!Read<bool>(tool, "ShowTip")) return;
    _out << "Tip:";
    if (Read<bool>(tool, "ShowDetails"))
        _out << " " << Read<std::string>(tool, "Category") << ": " << Read<std::string>(tool, "Description") << " ("
             << Read<std::string>(tool, "Score") << ")";
    if (const std::string message = Read<std::string>(tool, "MessageText"); !message.empty()) _out << " " << message;
    if (!Read<bool>(tool, "ShowSubmit")) _out << " [no play button]";
    else _out << (Read<bool>(tool, "EnableSubmit") ? " [play: p]" : " [play: disabled]");
    _out << "\n";
}

// Submits through the tip's button and reports the result once the board is still. A press without
// a chosen category is let through, so that the board shows its own refusal.
void ConsoleSession::Play()
{
    if (!Board().HasRolled()) {
        _out << "! Roll first.\n";
        return;
    }
    GameboardSubmitToolViewModel* tool = _screen->Tool();
    // The button counts as missing only while a tip is up. With no tip the press goes ahead and
    // the board answers for itself.
    if (Read<bool>(tool, "ShowTip") && !Read<bool>(tool, "ShowSubmit")) {
        _out << "! This category is already scored: its tip has no play button.\n";
        return;
    }
    // Name and category are both read before the press, since submitting may pass the turn to the
    // other seat and clear the choice.
    const std::string player = Read<std::string>(_screen->Scores(), "DevicePlayerName");
    const auto category = Board().SelectedRollCategory();
    Press(tool, "SubmitTurn");
    if (!category) return;  // refused: the board has shown why
    _screen->Settle();
    // A prompt here means that the play did not go through, so no score may be announced; the loop
    // prints the prompt after this returns.
    if (PromptUp()) return;  // a prompt stopped the play: it is shown next
    _out << player << " scored " << RollCategoryLocalizedNames::GetLocalizedName(*category) << ".\n";
    // After the last turn the end-of-game path prints the result, so the board is left out.
    if (!_finished) PrintBoard();
}

// Builds the line from the view's text and not from the board, so it shows what the screen shows.
// An empty text means that nothing has been rolled this turn.
void ConsoleSession::PrintDice()
{
    const std::string dice = Read<std::string>(_screen->Dice(), "DiceText");
    _out << "Dice:";
    if (dice.empty()) {
        _out << " (not rolled)";
    } else {
        std::istringstream faces(dice);
        std::string face;
        // The text holds one word per die, with a star on held ones: "3* 5" prints as "1:3*" and
        // "2:5". The star is cut off the face and added back as the mark, with a blank in its
        // place for free dice.
        for (int position = 1; faces >> face; ++position) {
            const bool held = face.back() == '*';
            if (held) face.pop_back();
            _out << "  " << position << ":" << face << (held ? "*" : " ");
        }
    }
    // Clamped, so a count below zero is printed as 0.
    _out << "   rolls left: " << std::max(0, Read<int>(_screen->Actions(), "RollsRemaining"));
    if (!dice.empty()) _out << "   (* held)";
    _out << "\n";
}

// Prints the score card in columns of 20, 12 and 12 characters, then the sub-header, the button
// and the dice. Values come from the view models, apart from the size of the upper bonus and the
// turn count, which are asked of the board.
void ConsoleSession::PrintBoard()
{
    const GameboardScoresViewModel* scores = _screen->Scores();
    const BonusSectionViewModel* bonus = _screen->Bonus();
    const std::string mover = Read<std::string>(scores, "DevicePlayerName");
    const std::string other = Read<std::string>(scores, "OpponentName");

    // A scored cell prints its number, the chosen one a star and brackets, and any other a dash:
    // "30", "*(30)", "-". Locked is tested first, so a scored cell is never shown as pending. A
    // bonus follows the score as "+50" and is not added in.
    const auto mine = [&](const GameboardCellViewModel_New* cell) -> std::string {
        if (Read<bool>(cell, "IsScoreLocked"))
            return std::to_string(Read<int>(cell, "DevicePlayerScore")) + (Read<bool>(cell, "HasVuzezuvBonus") ? "+50" : "");
        if (Read<bool>(cell, "HasPendingScore"))
            return "*(" + std::to_string(Read<int>(cell, "PendingScore")) + ")" +
                   (Read<bool>(cell, "HasVuzezuvBonus") ? "+50" : "");
        return "-";
    };
    // The flag is asked instead of testing for zero, because a category scored as 0 must print "0"
    // and not a dash.
    const auto theirs = [&](const GameboardCellViewModel_New* cell) -> std::string {
        if (!Read<bool>(cell, "HasOpponentScore")) return "-";
        return std::to_string(Read<int>(cell, "OpponentPlayerScore")) +
               (Read<bool>(cell, "OpponentHasVuzezuvBonus") ? "+50" : "");
    };

    _out << "\n" << std::left << std::setw(20) << "" << std::right << std::setw(12) << mover << std::setw(12) << other
         << "\n";
    for (int i = 0; i < RollCategoryCount; ++i) {
        const GameboardCellViewModel_New* cell = _screen->Cell(i);
        std::ostringstream label;
        label << std::setw(2) << (i + 1) << " " << Read<std::string>(cell, "CellTitle");
        _out << std::left << std::setw(20) << label.str() << std::right << std::setw(12) << mine(cell) << std::setw(12)
             << theirs(cell) << "\n";
        // The sixth row closes the upper section, so its bonus lines go in here, ahead of row 7.
        if (i == 5) {
            const int bonusPoints = Board().UpperScoreBonus();
            _out << std::left << std::setw(20) << "   Upper (for bonus)" << std::right << std::setw(12)
                 << Read<std::string>(bonus, "DevicePlayerBonus") << std::setw(12)
                 << Read<std::string>(bonus, "OpponentBonus") << "\n";
            // The bonus is all or nothing: the board's full amount once the view says it is
            // attained, and 0 until then.
            _out << std::left << std::setw(20) << "   Upper bonus" << std::right << std::setw(12)
                 << (Read<bool>(bonus, "DevicePlayerHasAttainedBonus") ? bonusPoints : 0) << std::setw(12)
                 << (Read<bool>(bonus, "OpponentHasAttainedBonus") ? bonusPoints : 0) << "\n";
        }
    }
    _out << std::left << std::setw(20) << "   Total" << std::right << std::setw(12) << Read<int>(scores, "PlayerScore")
         << std::setw(12) << Read<std::string>(scores, "OpponentScore") << "\n\n";
    const GameboardSubHeaderViewModel* subHeader = _screen->SubHeader();
    std::string header = "default";
    // The first flag that is set wins, so the opponent's turn hides the inventory, and the
    // inventory hides a tournament's name.
    if (Read<bool>(subHeader, "ShowOpponentTurn")) header = "opponent's turn";
    else if (Read<bool>(subHeader, "ShowInventory")) header = "inventory " + Read<std::string>(subHeader, "Inventory");
    else if (Read<bool>(subHeader, "ShowTournamentName")) header = Read<std::string>(subHeader, "TournamentName");
    _out << "Sub-header: " << header << ". Button: " << Read<std::string>(_screen->Actions(), "ButtonState") << ".\n";
    // The opponent's last roll, while the screen replays it (online games only).
    if (const auto* replay = _screen->Find<OpponentDiceRollsViewModel>(); replay && replay->GetGameObject().ActiveSelf())
        if (const std::string banner = Read<std::string>(replay, "OpponentRoll"); !banner.empty())
            _out << "Last turn: " << banner << "\n";
    // The count starts at 0, so a new game prints "Turn 1 of 13" and a count of 12 prints the last
    // turn.
    _out << "Turn " << (Board().TurnCount() + 1) << " of 13 for " << mover << ". ";
    PrintDice();
}

// The bonus section's tips, as a tap on it opens them on screen.
void ConsoleSession::UpperBonusTip()
{
    // The press decides what the tip shows. Nothing is printed when it leaves the tip's flag off.
    Press(_screen->Bonus(), "ShowTips");
    const auto* tip = _screen->Find<GameboardUpperSectionBonusTipViewModel>();
    if (tip && Read<bool>(tip, "ShowUpperBonusTip"))
        _out << "Upper bonus: " << Read<std::string>(tip, "UpperBonusTipDescription") << "\n";
}

// ---------------------------------------------------------------- popups

bool ConsoleSession::PromptUp() const
{
    const GameplayPopupsViewModel* popups = _screen->Popups();
    return popups && Read<bool>(popups, "IsModalActive") && _screen->ShownPrompt();
}

bool ConsoleSession::MenuOpen() const { return Read<bool>(_screen->Menu(), "ShowMenu"); }

bool ConsoleSession::HelpOpen() const
{
    const HelpDropDownViewModel* help = _screen->Help();
    // The view exists while closed, so being active, and not being found, is what marks the help
    // as open.
    return help && help->GetGameObject().ActiveSelf();
}

// A prompt once, when it comes up: its texts and the controls it offers.
void ConsoleSession::PrintPrompt()
{
    const GameplayPopupsViewModel* popups = _screen->Popups();
    // Compares the dialog objects and not their texts: the same dialog is printed once, while a
    // new one with equal words is printed again.
    if (!popups || popups->CurrentDialogDto() == _printedPrompt) return;
    _printedPrompt = popups->CurrentDialogDto();
    const GameboardContextualPromptViewModel* dialog = _screen->ShownPrompt();
    _out << "== " << Read<std::string>(dialog, "Title") << " ==\n"
         << Read<std::string>(dialog, "Message") << "\n"
         << "  ok    " << Read<std::string>(dialog, "ActionLabel") << "\n";
    if (Read<bool>(dialog, "ShowPlayerPref"))
        _out << "  n     never show again: " << (Read<bool>(dialog, "NeverShowAgain") ? "on" : "off") << "\n";
    if (Read<bool>(dialog, "ShouldShowHelp")) _out << "  i     help\n";
    _out << "  back  close\n";
}

// Accepts an optional answer only while the dialog shows its control. An "n" or "i" that is not
// offered falls through to the reminder, which lists the answers that do apply.
void ConsoleSession::AnswerPrompt(const std::string& line)
{
    GameboardContextualPromptViewModel* dialog = _screen->ShownPrompt();
    if (line == "ok") {
        // "ok" goes through the dialog's button and "back" through Dismiss; the two are separate
        // commands and not interchangeable.
        Press(dialog, "OnClose");
    } else if (line == "back") {
        // The back key's step: seen, without the button's store.
        Press(dialog, "Dismiss");
    } else if (line == "n" && Read<bool>(dialog, "ShowPlayerPref")) {
        Press(dialog, "ToggleShouldNotShowAgain");
        _out << "Never show again: " << (Read<bool>(dialog, "NeverShowAgain") ? "on" : "off") << "\n";
    } else if (line == "i" && Read<bool>(dialog, "ShouldShowHelp")) {
        Press(dialog, "ToggleEnableHelp");
        // The command is a toggle, so the text is printed when it opens the help and nothing when
        // it closes it again.
        if (Read<bool>(dialog, "ShowHelp")) _out << Read<std::string>(dialog, "Help") << "\n";
    } else {
        _out << "! A prompt is open: answer ok";
        if (Read<bool>(dialog, "ShowPlayerPref")) _out << ", n (never show again)";
        if (Read<bool>(dialog, "ShouldShowHelp")) _out << ", i (help)";
        _out << " or back.\n";
    }
}

void ConsoleSession::OpenMenu()
{
    Press(_screen->MenuButton(), "OpenMenu");
    PrintMenu();
}

// Lists an entry under the same condition that AnswerMenu tests before accepting it, so the two
// have to be changed together.
void ConsoleSession::PrintMenu()
{
    const MenuViewModel* menu = _screen->Menu();
    _out << "Menu:\n";
    if (Read<bool>(menu, "IsChatAvailable"))
        _out << "  c     chat (" << Read<int>(menu, "UnreadMessages") << " unread)\n";
    if (Read<bool>(menu, "IsForfeitAvailable")) _out << "  f     forfeit the game\n";
    _out << "  h     help\n"
         << "  t     score tips: " << (Read<bool>(menu, "AreScoreTipsEnabled") ? "on" : "off") << "\n"
         << "  x     close the menu\n";
}

// Chat and forfeit are taken only while available; otherwise their letters end in the reminder,
// which prints the menu again.
void ConsoleSession::AnswerMenu(const std::string& line)
{
    MenuViewModel* menu = _screen->Menu();
    if (line == "c" && Read<bool>(menu, "IsChatAvailable")) {
        Press(menu, "Chat");
        _out << "(No chat screen on this machine: the game's messages are marked read.)\n";
    } else if (line == "f" && Read<bool>(menu, "IsForfeitAvailable")) {
        Press(menu, "Forfeit");
    } else if (line == "h") {
        Press(menu, "ShowHelp");
        // Frames must run before the entries are printed: PrintHelpEntries stays silent unless the
        // help is already active on screen.
        Settle();
        PrintHelpEntries();
    } else if (line == "t") {
        Press(menu, "ToggleScoreTips");
        // The state is read back after the toggle, so the line reports what the menu now holds.
        _out << "Score tips: " << (Read<bool>(menu, "AreScoreTipsEnabled") ? "on" : "off") << "\n";
    } else if (line == "x" || line == "back") {
        Press(menu, "Dismiss");
    } else {
        _out << "! The menu is open: choose one of its entries or x to close it.\n";
        PrintMenu();
    }
}

void ConsoleSession::PrintHelpEntries()
{
    if (!HelpOpen()) return;
    _out << "Help:\n"
         << "  1     the tutorial\n"
         << "  2     score combinations (help article " << HelpDropDownViewModel::ScoreCombosArticle << ")\n"
         << "  3     the help guide (the help centre's articles)\n"
         << "  x     close\n";
}

// The choices press the same commands as the drop-down's buttons, and a note says what would open
// elsewhere. No note is needed for closing, as the next input prompt shows which layer is left.
void ConsoleSession::AnswerHelp(const std::string& line)
{
    HelpDropDownViewModel* help = _screen->Help();
    if (line == "1") {
        Press(help, "ViewTutorial");
        _out << "(No tutorial board on this machine.)\n";
    } else if (line == "2") {
        Press(help, "ViewScoreCombos");
        _out << "Would open help article " << HelpDropDownViewModel::ScoreCombosArticle << ".\n";
    } else if (line == "3") {
        Press(help, "ViewHelpGuide");
        _out << "Would open the help centre's article list.\n";
    } else if (line == "x" || line == "back") {
        Press(help, "HideHelp");
    } else {
        _out << "! The help is open: choose 1, 2, 3 or x.\n";
    }
}

void ConsoleSession::PrintEnd(const GameDto& record) { Console::PrintGameEnd(_out, record); }

// Returns true when play goes on in this session. The consequence screen can lead to that; the
// other end-of-game screen is run to its close and its answer is not used.
bool ConsoleSession::EndOfGame(ConsequenceConsole& end)
{
    if (!end.IsShown()) {
        // Another end-of-game screen took the game: the board's own record
        // tells its end, then the end-of-game overlay, when it is the one
        // that took it. Its rematch of a local game is the classic board's
        // (a new game there), which this board's session does not play on:
        // the session ends as after a close.
        PrintEnd(*_finished);
        // Three rounds give pages that follow one another time to appear. Each round stops as soon
        // as the screen is still, so the waits are often much shorter than their limit.
        const auto settle = [this] { for (int i = 0; i < 3; ++i) Settle(); };
        RunEndOfGameConsole(_in, _out, settle);
        return false;
    }
    // Run gets the finished game's id and a way to ask for the current board's id, so a new game
    // can be recognised by its different id.
    const auto rematch = end.Run(
        _in, _out, _finished->GameId.value_or(""),
        [] {
            const Gameboard* board = FindService<IGameboardCache>()->CurrentGameboard();
            // There may be no board for a moment between two games; an empty id stands for that.
            return board ? board->GameId() : std::string();
        },
        [this] { Settle(); });
    if (!rematch) return false;
    // Cleared before returning true, or the command loop would see a finished game and not start.
    _finished.reset();
    _out << "Rematch: local game " << *rematch << ". Type ? for help.\n";
    PrintBoard();
    return true;
}

}  // namespace

// Entry for a world that already exists, which it neither steps to an end nor shuts down. Alerts
// are handed to the console before the board is chosen, so both kinds of session print them
// themselves.
int RunLocalConsoleGame(Engine::World& world, std::istream& in, std::ostream& out,
                        const LocalConsoleGameOptions& options)
{
    LeaveAlertsToTheConsole(world);
    if (options.LegacyBoard) return RunLegacyConsoleGame(world, in, out, options);
    ConsoleSession session(world, in, out, options);
    return session.Run();
}

int RunLocalConsoleGame(std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
{
    // A current world is used as it stands and left running; the setup and shutdown below are for
    // a call made with no world at all.
    if (Engine::World* world = Engine::World::Current()) return RunLocalConsoleGame(*world, in, out, options);
    // A world of its own is a new run of the app: the application host that
    // runs the board's routines (swaps, flights) starts afresh with it.
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::WorldOptions worldOptions;
    // The world's own console echo is switched off, which keeps its output from mixing with the
    // game's text.
    worldOptions.echoConsole = false;
    Engine::World world(worldOptions);
    const int status = RunLocalConsoleGame(world, in, out, options);
    // The session has already ended inside the call above, so no view or subscription of it is
    // left when the world shuts down. The application host is reset after that, so nothing of this
    // world carries over into the next run.
    world.Shutdown();
    KivoGUI::KivoApplication::ResetForNewWorld();
    return status;
}

}  // namespace Zidavo::Client
