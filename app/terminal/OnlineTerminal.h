#pragma once
// The terminal of `dice-client online`: its words, its watchers and the
// keys of the screens over the others, on the main thread. The areas of the
// terminal (one file each: OnlineAccountCommands.cpp, ...) add their words
// through it; the session's assembly (OnlineCommandAreas.cpp) says which
// areas are added, and the session (OnlineSession.cpp) runs it. The way runs
// one direction: this file knows no area, an area knows only this file (and
// what another area offers it, OnlineTerminalLinks.h).
//
// The words follow the root view stack (TerminalWords.h): the screen on top
// answers first with its own words, then the global words answer. An area
// adds its global words under its feature's name:
//
//   void AddAccountCommands(OnlineTerminal& terminal) {
//       terminal.AddCommand("logout", "sign out of this device", [](OnlineTerminal& t, const auto&) { ... });
//   }
//
// and a screen's words while it is shown (its watcher opens and lets go of
// the registration: `terminal.ScreenWords("Store", storefront)`).
//
// Developer commands are the command registry's (core/commands): a manager
// that offers "realtime" in its `Commands()` is reached as ":realtime" as
// soon as it has registered, looked up when the line is typed; ":" lists
// them. An "AddCommand(":name", ...)" of the terminal's own comes first.
//
// "help", "quit" and ":" are the terminal's own. End of input quits.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/terminal/TerminalWords.h"

namespace Engine {
class World;
}
namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class OnlineTerminal : public std::enable_shared_from_this<OnlineTerminal> {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(OnlineTerminal&, const Arguments&)>;

    OnlineTerminal(Engine::World& world, std::ostream& out);

    // A global word: `name` is the first word of the line; `help` its
    // one-line description. A name is added once: a second one is refused,
    // false, with the error logged.
    bool AddCommand(std::string name, std::string help, Handler handler);
    // The feature whose global words are added next ("Awards"): help lists
    // the global words under their feature's name, in the order begun.
    void BeginArea(std::string feature);
    // The words of a screen while it is shown: `view` is the screen on the
    // root view stack, none for an overlay over it. Words go with the handle.
    [[nodiscard]] TerminalWords::Registration ScreenWords(std::string title, const KivoGUI::ViewModel* view);
    TerminalWords& Words() { return _words; }
    // The terminal word that opens the main menu's feature cell `feature`
    // (its name in the cells' order, "NewGame"), for the lobby's feature row.
    void AddEntryPoint(std::string feature, std::string word);
    const std::map<std::string, std::string>& EntryPoints() const { return _entryPoints; }
    // What the lobby's feature row prints for the feature's cell in place of
    // its name (the cell's own texts); none from `text`: its name.
    void AddFeatureCellText(std::string feature, std::function<std::optional<std::string>()> text);
    std::optional<std::string> FeatureCellText(const std::string& feature) const;
    // Runs every frame (after the frame's work): watchers print what changed.
    void AddWatcher(std::function<void(OnlineTerminal&)> watcher);
    // The keys of a screen over the others (an overlay): asked first, in the
    // order added, with the line's words; true when the screen took the line.
    void AddScreenKeys(std::function<bool(OnlineTerminal&, const Arguments&)> keys);

    // The words of a question's two buttons ("Connect", "Later"): typed,
    // each is its answer, as "yes" and "no" are.
    struct Buttons {
        std::string Yes;
        std::string No;
    };
    // Prints `question` and hands the next line's yes or no to `answer`:
    // "yes", "no", the buttons' words, and "back" or "close" as the cancel
    // button's no. Other lines say what the question waits for and ask again.
    // Questions wait their turn.
    void Ask(std::string question, std::function<void(bool)> answer, Buttons buttons = {});
    // The controls of the dialog a question stands for, beside its two
    // buttons: "x" is its corner's close (which answers neither way), and
    // one that refuses the back key stays up on "back" until a button
    // answers it. `Picture` names the picture the dialog shows beside its
    // text ("" for none) and `Big` says the question fills the big dialog,
    // both told after the question.
    struct DialogControls {
        std::function<void()> Corner;
        // The corner closes the dialog without running its decline.
        bool CornerLeavesUnanswered = false;
        bool RefusesBack = false;
        std::string Picture;
        bool Big = false;
    };
    void Ask(std::string question, std::function<void(bool)> answer, Buttons buttons, DialogControls controls);
    void Print(const std::string& line);
    bool Asking() const { return !_questions.empty(); }
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

    // Main thread. A typed line waits (Receive) while the screens move, as a
    // finger waits for them to settle: views ignore taps during a transition,
    // so a command run then would be lost. None is the end of the input: the
    // terminal quits after the lines before it. HandleLine runs one at once.
    void Receive(std::optional<std::string> line);
    void HandleLine(const std::string& line);
    void OnFrame();
    Engine::World& World() { return _world; }

private:
    struct Question {
        std::string Text;
        std::function<void(bool)> Answer;
        Buttons Words;
        DialogControls Controls;
    };
    std::optional<bool> AnswerOf(const Question& question, const std::string& line) const;
    std::string AnswerWords(const Question& question) const;
    // The question as it is put: its text, "(yes/no)", and its dialog's picture.
    static std::string AskedLine(const Question& question);
    void PrintHelp();
    void RunDeveloperCommand(const std::string& line);
    void PrintDeveloperCommands();

    Engine::World& _world;
    std::ostream& _out;
    TerminalWords _words;
    std::map<std::string, std::string> _entryPoints;
    std::vector<std::string> _areas;  // in the order begun
    std::string _area;
    std::map<std::string, std::string> _areaOfWord;
    std::map<std::string, std::function<std::optional<std::string>()>> _featureCellTexts;
    std::vector<std::function<void(OnlineTerminal&)>> _watchers;
    std::vector<std::function<bool(OnlineTerminal&, const Arguments&)>> _screenKeys;
    std::vector<Question> _questions;  // the first is the one asked
    std::deque<std::optional<std::string>> _typed;  // lines waiting for the screens to settle
    std::chrono::steady_clock::time_point _typedWaitingSince;
    bool _quit = false;
};

}  // namespace Zidavo::Client
