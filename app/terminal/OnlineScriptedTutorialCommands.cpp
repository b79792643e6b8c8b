// The scripted tutorial in `dice-client online`: the entry screen's line and
// its two words while it is on top ("tutorial", "skip"); the tutorial board's
// words while it is (r, h, s, p, next, skip with yes or no) and what it shows
// each time that changes; the tutorial's consequence screen with its close.
#include <memory>
#include <sstream>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TutorialConsole.h"
#include "engine/World.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {
namespace {

using Args = TerminalWords::Arguments;

// Ties the tutorial's three screens to the terminal. FillEntry and FillBoard supply the words for
// the entry screen and the board, Watch prints what has changed, and Press closes the consequence
// screen that Watch last saw.
class OnlineTutorial {
public:
    // The fill callbacks capture this, so the object has to stay at one address for as long as
    // they can be called.
    explicit OnlineTutorial(OnlineTerminal& terminal)
        : _terminal(terminal),
          _entry(terminal,
                 [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                     return dynamic_cast<TutorialViewModel*>(&view) ? std::optional<std::string>("Tutorial") : std::nullopt;
                 },
                 [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { FillEntry(view, words); }),
          _boards(terminal,
                  [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                      return dynamic_cast<TutorialGameboardViewModel*>(&view) ? std::optional<std::string>("Tutorial board")
                                                                               : std::nullopt;
                  },
                  [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { FillBoard(view, words); })
    {
    }

    void Watch()
    {
        _entry.Follow();
        _boards.Follow();
        // What the board shows, once it has settled a little after a change.
        if (_console && _console->HasBoard() && ++_frames % 6 == 0) {
            // The frame count advances only while a board exists, and the status is read on every
            // sixth such pass. A state that comes and goes between two reads is not printed.
            const std::string now = _console->Status();
            if (now != _shown) {
                _shown = now;
                PrintLines(now);
            }
        }
        PVPGameConsequenceViewModel* end = ShownTutorialConsequence(_terminal.World());
        if (end && !_endShown) PrintLines(TutorialConsequenceText(*end));
        // Set after the test above, so the text is printed once each time the screen appears, and
        // again if it leaves and returns.
        _endShown = end != nullptr;
        _end = Engine::Ref<PVPGameConsequenceViewModel>(end);
    }

    // Relies on what the last Watch stored. Returns true only when a lone "close" or "back" was
    // pressed on the consequence screen; otherwise it does nothing and returns false.
    bool Press(const Args& words)
    {
        if (!_endShown || !_end || words.size() != 1) return false;
        if (words[0] != "close" && words[0] != "back") return false;
        Console::Press(_end.Get(), "TutorialEnd");
        _terminal.Print("The tutorial is over.");
        return true;
    }

private:
    void FillEntry(KivoGUI::ViewModel& view, TerminalWords::Registration& words)
    {
        // The handlers run later, when the screen may be gone, so they hold a Ref and test it
        // before each press.
        const Engine::Ref<KivoGUI::ViewModel> entry(&view);
        _terminal.Print(TutorialEntryText);
        words.Add("tutorial", "play the guided game against Lady Tumblewick", [entry](const Args&) {
            if (entry) Console::Press(entry.Get(), "StartTutorial");
        });
        words.Add("skip", "skip the tutorial for the login screen", [entry](const Args&) {
            if (entry) Console::Press(entry.Get(), "Skip");
        });
    }

    void FillBoard(KivoGUI::ViewModel& view, TerminalWords::Registration& words)
    {
        auto* board = dynamic_cast<TutorialGameboardViewModel*>(&view);
        if (!board) return;
        // Replaces any earlier board's console. Words registered for that one hold weak pointers,
        // so they do nothing once it is released.
        _console = std::make_shared<TutorialBoardConsole>(*board);
        _terminal.Print("The tutorial: a guided game against Lady Tumblewick.");
        PrintLines(_console->ScoreCard());
        // Forgets the previous board's status, so that the new board's is printed even if the text
        // is identical.
        _shown.clear();
        const std::weak_ptr<TutorialBoardConsole> console = _console;
        // The name is kept as a bare pointer, which works because each call below passes a string
        // literal. With card set, the score card is printed after the word, whatever Handle
        // returned.
        const auto add = [this, &words, console](const char* name, const char* help, bool card) {
            words.Add(name, help, [this, console, name, card](const Args& args) {
                const auto shared = console.lock();
                if (!shared) return;
                // Handle expects the word itself in front: "h 1 3" arrives as the arguments 1 and
                // 3 and is passed on as h, 1, 3.
                std::vector<std::string> line{name};
                line.insert(line.end(), args.begin(), args.end());
                std::ostringstream out;
                if (!shared->Handle(line, out)) out << "! Nothing asks a yes or no.\n";
                if (card) out << shared->ScoreCard();
                PrintLines(out.str());
            });
        };
        add("r", "tap Roll", false);
        add("h", "h 1 3: hold or release dice by position", false);
        add("s", "s N: tap box N (1-13) of the score card", true);
        add("p", "tap Play", true);
        add("next", "tap Next", false);
        add("skip", "leave the tutorial (asks first)", false);
        add("yes", "skip dialog: leave the tutorial", false);
        add("no", "skip dialog: stay", false);
        add("b", "show the board again", false);
        add("u", "the upper-section bonus tip (u again closes it)", false);
    }

    // Prints one terminal line per text line. Empty text prints nothing, and a final newline adds
    // no blank line.
    void PrintLines(const std::string& text)
    {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) _terminal.Print(line);
    }

    OnlineTerminal& _terminal;
    StackScreenWords _entry;
    StackScreenWords _boards;
    std::shared_ptr<TutorialBoardConsole> _console;
    std::string _shown;
    int _frames = 0;
    bool _endShown = false;
    Engine::Ref<PVPGameConsequenceViewModel> _end;
};

}  // namespace

void AddScriptedTutorialCommands(OnlineTerminal& terminal)
{
    // Both callbacks share this one object, so Press sees the state Watch stored, and it lives as
    // long as either callback does.
    auto tutorial = std::make_shared<OnlineTutorial>(terminal);
    terminal.AddWatcher([tutorial](OnlineTerminal&) { tutorial->Watch(); });
    terminal.AddScreenKeys([tutorial](OnlineTerminal&, const Args& words) { return tutorial->Press(words); });
}

}  // namespace Zidavo::Client
