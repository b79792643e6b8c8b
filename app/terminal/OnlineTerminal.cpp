/*
 * Turns typed lines into answers, commands or key presses for a running game client, and prints
 * what comes of them. Receive queues lines, OnFrame takes at most one per frame once the screens
 * stand still, and HandleLine decides who gets it. A question at the front of the queue holds back
 * everything but a lone "quit"; after that come the screen keys, the registered words, and
 * developer commands where the build allows them. Areas fill the tables through the Add methods,
 * which HandleLine, PrintHelp and OnFrame then read.
 */
#include "app/terminal/OnlineTerminal.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "app/terminal/ConsoleSupport.h"
#include "core/commands/CommandRegistry.h"
#include "core/startup/BuildPolicy.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

namespace {

// Splits at whitespace, so no word is ever empty; a blank line gives an empty list, which callers
// must check before they read words[0].
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Lowered(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // text, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

OnlineTerminal::OnlineTerminal(Engine::World& world, std::ostream& out) : _world(world), _out(out) {}

bool OnlineTerminal::AddCommand(std::string name, std::string help, Handler handler) {
    // Copied before `name` is moved into the word table, because the area is recorded under it
    // afterwards.
    const std::string word = name;
    const bool added = !_words.AddGlobal(std::move(name), std::move(help), [this, handler = std::move(handler)](const Arguments& args) {
        handler(*this, args);
    });
    // A refused duplicate must not change the area of the word that was there first. Words added
    // with no area begun stay out of the map, and help lists them first.
    if (added && !_area.empty()) _areaOfWord[word] = _area;
    return added;
}

void OnlineTerminal::BeginArea(std::string feature) {
    // A feature begun twice keeps its first place in help. An empty name is not listed; it ends
    // the current area, so words added next belong to none.
    if (!feature.empty() && std::find(_areas.begin(), _areas.end(), feature) == _areas.end()) _areas.push_back(feature);
    _area = std::move(feature);
}

TerminalWords::Registration OnlineTerminal::ScreenWords(std::string title, const KivoGUI::ViewModel* view) {
    // The stack's entries are compared as view models: the same address whatever the screen's class.
    return _words.Screen(std::move(title), static_cast<const void*>(view));
}

void OnlineTerminal::AddEntryPoint(std::string feature, std::string word) {
    // A second word for the same feature replaces the first.
    _entryPoints[std::move(feature)] = std::move(word);
}

void OnlineTerminal::AddFeatureCellText(std::string feature, std::function<std::optional<std::string>()> text) {
    _featureCellTexts[std::move(feature)] = std::move(text);
}

std::optional<std::string> OnlineTerminal::FeatureCellText(const std::string& feature) const {
    const auto found = _featureCellTexts.find(feature);
    // None comes back in three cases: no entry for the feature, an entry holding an empty
    // function, or a function that itself returns none.
    return found != _featureCellTexts.end() && found->second ? found->second() : std::nullopt;
}

void OnlineTerminal::AddWatcher(std::function<void(OnlineTerminal&)> watcher) {
    _watchers.push_back(std::move(watcher));
}

void OnlineTerminal::AddScreenKeys(std::function<bool(OnlineTerminal&, const Arguments&)> keys) {
    _screenKeys.push_back(std::move(keys));
}

void OnlineTerminal::Ask(std::string question, std::function<void(bool)> answer, Buttons buttons) {
    Ask(std::move(question), std::move(answer), std::move(buttons), DialogControls{});
}

void OnlineTerminal::Ask(std::string question, std::function<void(bool)> answer, Buttons buttons, DialogControls controls) {
    // AnswerOf compares against a lowered line, so the buttons' words are trimmed and lowered once
    // here: " Connect " is stored as "connect".
    buttons.Yes = Lowered(Console::Trim(buttons.Yes));
    buttons.No = Lowered(Console::Trim(buttons.No));
    _questions.push_back({std::move(question), std::move(answer), std::move(buttons), std::move(controls)});
    // Printed now only if nothing was waiting; a question further back is printed by HandleLine
    // when its turn comes.
    if (_questions.size() == 1) Print(AskedLine(_questions.front()));
}

void OnlineTerminal::Print(const std::string& line) { _out << line << std::endl; }

std::string OnlineTerminal::AskedLine(const Question& question) {
    const std::string& picture = question.Controls.Picture;
    return question.Text + " (yes/no)" + (picture.empty() ? "" : " [picture: " + picture + "]") +
           (question.Controls.Big ? " (big dialog)" : "");
}

// The line as the question's answer: its words joined by one space, any case.
std::optional<bool> OnlineTerminal::AnswerOf(const Question& question, const std::string& line) const {
    std::string said;
    for (const auto& word : SplitWords(Lowered(line))) said += (said.empty() ? "" : " ") + word;
    // The empty check matters: a blank line leaves `said` empty, and without the check it would
    // equal a button that has no word and count as yes.
    if (said == "y" || said == "yes" || (!question.Words.Yes.empty() && said == question.Words.Yes)) return true;
    // "back" gets this far only for a question that accepts it; HandleLine turns it away earlier
    // when the dialog refuses the back key.
    if (said == "n" || said == "no" || said == "back" || said == "close" ||
        (!question.Words.No.empty() && said == question.Words.No))
        return false;
    return std::nullopt;
}

// "\"connect\" or \"yes\", \"later\" or \"no\" (\"back\" and \"close\" are \"later\")"
std::string OnlineTerminal::AnswerWords(const Question& question) const {
    // A button without a word of its own, or whose word is already "yes" or "no", is named once
    // instead of twice.
    const auto either = [](const std::string& button, const char* word) {
        return button.empty() || button == word ? "\"" + std::string(word) + "\""
                                                : "\"" + button + "\" or \"" + word + "\"";
    };
    const std::string cancel = question.Words.No.empty() ? "no" : question.Words.No;
    const std::string cancels = question.Controls.RefusesBack ? " (\"close\" is \"" : " (\"back\" and \"close\" are \"";
    return either(question.Words.Yes, "yes") + ", " + either(question.Words.No, "no") + cancels + cancel + "\")" +
           (question.Controls.Corner ? ", \"x\" its corner's close" +
                                           std::string(question.Controls.CornerLeavesUnanswered ? ", which leaves it unanswered" : "")
                                     : "");
}

void OnlineTerminal::PrintHelp() {
    const TerminalWords::Listing listing = _words.Help();
    if (!listing.Screen.empty()) {
        Print(listing.Screen + ":");
        for (const auto* word : listing.ScreenWords) Print("  " + word->Name + "  " + word->Help);
    }
    // The global words under their feature's name, so that a feature's words
    // are found by its name; the words of no feature first.
    Print(listing.Screen.empty() ? "Commands:" : "Everywhere:");
    // The map sorts by name, so the loop below walks `_areas` to print the features in the order
    // they were begun.
    std::map<std::string, std::vector<const TerminalWords::Word*>> byArea;
    for (const auto* word : listing.GlobalWords) {
        const auto area = _areaOfWord.find(word->Name);
        byArea[area == _areaOfWord.end() ? std::string() : area->second].push_back(word);
    }
    for (const auto* word : byArea[std::string()]) Print("  " + word->Name + "  " + word->Help);
    for (const auto& area : _areas) {
        const auto words = byArea.find(area);
        // An area that was begun but has no listed words gets no heading.
        if (words == byArea.end()) continue;
        Print(" " + area + ":");
        for (const auto* word : words->second) Print("  " + word->Name + "  " + word->Help);
    }
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) Print("  :NAME  a developer command (\":\" lists them)");
    Print("  help  list the commands");
    Print("  quit  leave (the account stays signed in on this device)");
}

// Looked up as typed: a manager that started after the terminal offers its
// commands as soon as it has registered them.
void OnlineTerminal::RunDeveloperCommand(const std::string& line) {
    using Duvevoze::Common::CommandRegistry;
    // ":realtime on" becomes the command "realtime on" and the verb "realtime"; a verb with
    // nothing after it is taken whole.
    const std::string command = Console::Trim(line.substr(line.find(':') + 1));
    if (command.empty()) return PrintDeveloperCommands();
    const std::string verb = command.substr(0, command.find_first_of(" \t"));
    // Looked up before running, so that an unknown name and a command that failed to run give
    // different messages.
    if (!CommandRegistry::Instance().Find(verb)) {
        Print("Unknown developer command \":" + verb + "\"; \":\" lists them.");
        return;
    }
    bool ran = false;
    // The range is evaluated once, before the loop body: the command runs there, and its gathered
    // lines are printed afterwards.
    for (const auto& said : Console::LinesWrittenDuring(_world, [&] { ran = CommandRegistry::Instance().Execute(command); }))
        Print(said);
    if (!ran) Print("! The command did not run: " + command);
}

void OnlineTerminal::PrintDeveloperCommands() {
    Print("Developer commands:");
    for (const auto& command : Duvevoze::Common::CommandRegistry::Instance().AllCommands())
        Print("  :" + command.Name + "  " + command.Description);
}

void OnlineTerminal::HandleLine(const std::string& line) {
    const auto words = SplitWords(line);
    // Leaving is always open, a question on screen or not: it is the
    // window's close, not a tap on the screen.
    if (words.size() == 1 && words[0] == "quit") return Quit();
    if (!_questions.empty()) {
        const Question& front = _questions.front();
        const bool oneWord = words.size() == 1;
        // Must come before AnswerOf, which would take "back" as no and close the question.
        if (oneWord && words[0] == "back" && front.Controls.RefusesBack) {
            Print("The back key leaves this question up: " + AnswerWords(front) + ". " + AskedLine(front));
            return;
        }
        if (oneWord && words[0] == "x" && front.Controls.Corner) {
            auto closed = std::move(_questions.front());
            _questions.erase(_questions.begin());
            Print("Alert closed.");
            closed.Controls.Corner();
            if (!_questions.empty()) Print(AskedLine(_questions.front()));
            return;
        }
        const auto answer = AnswerOf(_questions.front(), line);
        // The question stays at the front, so the line is dropped and the next one is tried as its
        // answer again.
        if (!answer) {
            // The question holds the screen, as its dialog does on the device.
            Print((words.empty() ? std::string("The question") : "\"" + words[0] + "\" waits: the question") +
                  " on screen needs its answer first: " + AnswerWords(_questions.front()) + ". " +
                  AskedLine(_questions.front()));
            return;
        }
        // Taken out of the queue before its answer runs, since the answer may ask again. With A
        // and B queued, a C asked by A's answer lands behind B without printing, and B is printed
        // below. With A alone, C is first and prints itself; `waiting`, read beforehand, keeps it
        // from being printed twice.
        auto asked = std::move(_questions.front());
        _questions.erase(_questions.begin());
        // A question the answer itself asks prints itself (Ask).
        const bool waiting = !_questions.empty();
        asked.Answer(*answer);
        if (waiting) Print(AskedLine(_questions.front()));
        return;
    }
    if (words.empty()) return;
    // Reached by "quit" followed by more words, which leaves too when no question is up; during a
    // question such a line is treated as an attempted answer.
    if (words[0] == "quit") return Quit();
    if (words[0] == "help") return PrintHelp();
    for (std::size_t i = 0; i < _screenKeys.size(); ++i)
        if (_screenKeys[i](*this, words)) return;
    const Arguments args(words.begin() + 1, words.end());
    // "/TEXT": the text after the slash, as typed, to the "/" word.
    const TerminalWords::Word* word = words[0].size() > 1 && words[0][0] == '/' ? _words.Find("/") : nullptr;
    if (word) {
        const auto run = word->Run;  // the word may end its own registration
        // The rest is cut from the raw line rather than joined from the words, so inner spacing
        // survives: "/good  game" passes "good  game" as one argument. A lone "/" goes through the
        // ordinary lookup below with no arguments.
        return run(Arguments{line.substr(line.find('/') + 1)});
    }
    if ((word = _words.Find(words[0]))) {
        const auto run = word->Run;
        return run(args);
    }
    // Comes after the word lookup, so a registered word that starts with ":" wins. In a release
    // build such a line falls through to the replies below.
    if (words[0][0] == ':' && !BuildPolicy::FromBuildSettings().ReleaseBuild) return RunDeveloperCommand(line);
    for (const auto& shared : TerminalWords::SharedWords())
        if (shared.Name == words[0]) return Print(std::string(shared.Unanswered));
    Print("Unknown command \"" + words[0] + "\"; \"help\" lists the commands.");
}

void OnlineTerminal::Receive(std::optional<std::string> line) {
    // The clock starts only when the queue was empty; later lines must not lengthen the wait of
    // the one in front.
    if (_typed.empty()) _typedWaitingSince = std::chrono::steady_clock::now();
    _typed.push_back(std::move(line));
}

void OnlineTerminal::OnFrame() {
    // One typed line per frame, once no transition waits or plays. A
    // transition takes about a second; one that seems never to end does not
    // hold the terminal for ever.
    constexpr auto longestHold = std::chrono::seconds(20);
    if (!_typed.empty()) {
        // IsActive is tested first so that Instance is not called without an active application;
        // with none, nothing counts as moving.
        const bool moving = KivoGUI::KivoApplication::IsActive() && KivoGUI::KivoApplication::Instance().SegueManager().IsMoving();
        if (!moving || std::chrono::steady_clock::now() - _typedWaitingSince > longestHold) {
            // Moved out and removed before it is handled, so the queue is already consistent if
            // the handler calls Receive.
            const std::optional<std::string> line = std::move(_typed.front());
            _typed.pop_front();
            // Restarted for the next line, which gets its own full hold: if the first line waited
            // 20 seconds, the second may still wait 20 more.
            _typedWaitingSince = std::chrono::steady_clock::now();
            if (line) HandleLine(*line);
            else Quit();
        }
    }
    // Runs on every frame, even while a line is held or a question is up, and after the line is
    // handled, so watchers see its effects in the same frame.
    for (std::size_t i = 0; i < _watchers.size(); ++i) _watchers[i](*this);
}

}  // namespace Zidavo::Client
