#include "app/terminal/OnlineSession.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <sstream>
#include <thread>

#include "app/RealTimeLoop.h"
#include "app/WakeUpClient.h"
#include "app/terminal/ConsoleSupport.h"
#include "core/commands/CommandRegistry.h"
#include "core/startup/BuildPolicy.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads lines from a descriptor on its own thread and posts each to the main
// thread; the end of input posts none. Stops within a tenth of a second of
// being asked (it never blocks in read without data waiting).
class LineReader {
public:
    using Deliver = std::function<void(std::optional<std::string>)>;
    LineReader(Engine::World& world, int fd, Deliver deliver)
        : _thread([this, &world, fd, deliver = std::move(deliver)] { Run(world, fd, deliver); }) {}
    ~LineReader() {
        _stop = true;
        _thread.join();
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void Run(Engine::World& world, int fd, const Deliver& deliver) {
        std::string pending;
        char chunk[4096];
        while (!_stop) {
            pollfd ready{fd, POLLIN, 0};
            const int polled = ::poll(&ready, 1, 100);
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0) continue;
            const ssize_t n = polled < 0 ? -1 : ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (!pending.empty()) world.PostToMainThread([deliver, line = pending] { deliver(line); });
                world.PostToMainThread([deliver] { deliver(std::nullopt); });
                return;
            }
            pending.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                world.PostToMainThread([deliver, line = std::move(line)] { deliver(line); });
            }
        }
    }

    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace

OnlineTerminal::OnlineTerminal(Engine::World& world, std::ostream& out) : _world(world), _out(out) {}

bool OnlineTerminal::AddCommand(std::string name, std::string help, Handler handler) {
    const std::string word = name;
    const bool added = !_words.AddGlobal(std::move(name), std::move(help), [this, handler = std::move(handler)](const Arguments& args) {
        handler(*this, args);
    });
    if (added && !_area.empty()) _areaOfWord[word] = _area;
    return added;
}

void OnlineTerminal::BeginArea(std::string feature) {
    if (!feature.empty() && std::find(_areas.begin(), _areas.end(), feature) == _areas.end()) _areas.push_back(feature);
    _area = std::move(feature);
}

TerminalWords::Registration OnlineTerminal::ScreenWords(std::string title, const KivoGUI::ViewModel* view) {
    // The stack's entries are compared as view models: the same address whatever the screen's class.
    return _words.Screen(std::move(title), static_cast<const void*>(view));
}

void OnlineTerminal::AddEntryPoint(std::string feature, std::string word) {
    _entryPoints[std::move(feature)] = std::move(word);
}

void OnlineTerminal::AddFeatureCellText(std::string feature, std::function<std::optional<std::string>()> text) {
    _featureCellTexts[std::move(feature)] = std::move(text);
}

std::optional<std::string> OnlineTerminal::FeatureCellText(const std::string& feature) const {
    const auto found = _featureCellTexts.find(feature);
    return found != _featureCellTexts.end() && found->second ? found->second() : std::nullopt;
}

void OnlineTerminal::AddWatcher(std::function<void(OnlineTerminal&)> watcher) {
    _watchers.push_back(std::move(watcher));
}

void OnlineTerminal::AddScreenKeys(std::function<bool(OnlineTerminal&, const Arguments&)> keys) {
    _screenKeys.push_back(std::move(keys));
}

void OnlineTerminal::Ask(std::string question, std::function<void(bool)> answer, Buttons buttons) {
    buttons.Yes = Lowered(Console::Trim(buttons.Yes));
    buttons.No = Lowered(Console::Trim(buttons.No));
    _questions.push_back({std::move(question), std::move(answer), std::move(buttons)});
    if (_questions.size() == 1) Print(_questions.front().Text + " (yes/no)");
}

void OnlineTerminal::Print(const std::string& line) { _out << line << std::endl; }

// The line as the question's answer: its words joined by one space, any case.
std::optional<bool> OnlineTerminal::AnswerOf(const Question& question, const std::string& line) const {
    std::string said;
    for (const auto& word : SplitWords(Lowered(line))) said += (said.empty() ? "" : " ") + word;
    if (said == "y" || said == "yes" || (!question.Words.Yes.empty() && said == question.Words.Yes)) return true;
    if (said == "n" || said == "no" || said == "back" || said == "close" ||
        (!question.Words.No.empty() && said == question.Words.No))
        return false;
    return std::nullopt;
}

// "\"connect\" or \"yes\", \"later\" or \"no\" (\"back\" and \"close\" are \"later\")"
std::string OnlineTerminal::AnswerWords(const Question& question) const {
    const auto either = [](const std::string& button, const char* word) {
        return button.empty() || button == word ? "\"" + std::string(word) + "\""
                                                : "\"" + button + "\" or \"" + word + "\"";
    };
    const std::string cancel = question.Words.No.empty() ? "no" : question.Words.No;
    return either(question.Words.Yes, "yes") + ", " + either(question.Words.No, "no") + " (\"back\" and \"close\" are \"" +
           cancel + "\")";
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
    std::map<std::string, std::vector<const TerminalWords::Word*>> byArea;
    for (const auto* word : listing.GlobalWords) {
        const auto area = _areaOfWord.find(word->Name);
        byArea[area == _areaOfWord.end() ? std::string() : area->second].push_back(word);
    }
    for (const auto* word : byArea[std::string()]) Print("  " + word->Name + "  " + word->Help);
    for (const auto& area : _areas) {
        const auto words = byArea.find(area);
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
    const std::string command = Console::Trim(line.substr(line.find(':') + 1));
    if (command.empty()) return PrintDeveloperCommands();
    const std::string verb = command.substr(0, command.find_first_of(" \t"));
    if (!CommandRegistry::Instance().Find(verb)) {
        Print("Unknown developer command \":" + verb + "\"; \":\" lists them.");
        return;
    }
    bool ran = false;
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
    if (!_questions.empty()) {
        const auto answer = AnswerOf(_questions.front(), line);
        if (!answer) {
            // The question holds the screen, as its dialog does on the device.
            Print((words.empty() ? std::string("The question") : "\"" + words[0] + "\" waits: the question") +
                  " on screen needs its answer first: " + AnswerWords(_questions.front()) + ". " +
                  _questions.front().Text + " (yes/no)");
            return;
        }
        auto asked = std::move(_questions.front());
        _questions.erase(_questions.begin());
        // A question the answer itself asks prints itself (Ask).
        const bool waiting = !_questions.empty();
        asked.Answer(*answer);
        if (waiting) Print(_questions.front().Text + " (yes/no)");
        return;
    }
    if (words.empty()) return;
    if (words[0] == "quit") return Quit();
    if (words[0] == "help") return PrintHelp();
    for (std::size_t i = 0; i < _screenKeys.size(); ++i)
        if (_screenKeys[i](*this, words)) return;
    const Arguments args(words.begin() + 1, words.end());
    // "/TEXT": the text after the slash, as typed, to the "/" word.
    const TerminalWords::Word* word = words[0].size() > 1 && words[0][0] == '/' ? _words.Find("/") : nullptr;
    if (word) {
        const auto run = word->Run;  // the word may end its own registration
        return run(Arguments{line.substr(line.find('/') + 1)});
    }
    if ((word = _words.Find(words[0]))) {
        const auto run = word->Run;
        return run(args);
    }
    if (words[0][0] == ':' && !BuildPolicy::FromBuildSettings().ReleaseBuild) return RunDeveloperCommand(line);
    for (const auto& shared : TerminalWords::SharedWords())
        if (shared.Name == words[0]) return Print(std::string(shared.Unanswered));
    Print("Unknown command \"" + words[0] + "\"; \"help\" lists the commands.");
}

void OnlineTerminal::Receive(std::optional<std::string> line) {
    if (_typed.empty()) _typedWaitingSince = std::chrono::steady_clock::now();
    _typed.push_back(std::move(line));
}

void OnlineTerminal::OnFrame() {
    // One typed line per frame, once no transition waits or plays. A
    // transition takes about a second; one that seems never to end does not
    // hold the terminal for ever.
    constexpr auto longestHold = std::chrono::seconds(20);
    if (!_typed.empty()) {
        const bool moving = KivoGUI::KivoApplication::IsActive() && KivoGUI::KivoApplication::Instance().SegueManager().IsMoving();
        if (!moving || std::chrono::steady_clock::now() - _typedWaitingSince > longestHold) {
            const std::optional<std::string> line = std::move(_typed.front());
            _typed.pop_front();
            _typedWaitingSince = std::chrono::steady_clock::now();
            if (line) HandleLine(*line);
            else Quit();
        }
    }
    for (std::size_t i = 0; i < _watchers.size(); ++i) _watchers[i](*this);
}

void AddOnlineCommands(OnlineTerminal& terminal) {
    terminal.BeginArea("Account");
    AddAccountCommands(terminal);
    terminal.BeginArea("Lobby and boards");
    AddGamesCommands(terminal);
    terminal.BeginArea("Holdings");
    AddEconomyCommands(terminal);
    terminal.BeginArea("Store");
    AddStoreCommands(terminal);
    terminal.BeginArea("Update and leaderboard");
    AddPeripheryCommands(terminal);
    terminal.BeginArea("New game");
    AddNewGameCommands(terminal);
    terminal.BeginArea("Settings");
    AddSettingsCommands(terminal);
    terminal.BeginArea("Chat, blocking and pushes");
    AddSocialCommands(terminal);
    terminal.BeginArea("Game end");
    AddGameEndCommands(terminal);
    terminal.BeginArea("Events");
    AddEventCommands(terminal);
    terminal.BeginArea("Weekly challenge");
    AddWeeklyCommands(terminal);
    terminal.BeginArea("Vanity items");
    AddVanityCommands(terminal);
    terminal.BeginArea("Stats");
    AddStatsCommands(terminal);
    terminal.BeginArea("Connectivity");
    AddScreenWatchers(terminal);
    terminal.BeginArea("Lessons");
    AddTutorialCommands(terminal);
    terminal.BeginArea("Tutorial");
    AddScriptedTutorialCommands(terminal);
    terminal.BeginArea("Awards");
    AddAwardsCommands(terminal);
    terminal.BeginArea("Tournaments");
    AddCompetitionCommands(terminal);
    terminal.BeginArea("Fast play");
    AddFastPlayCommands(terminal);
    terminal.BeginArea("Tournament boards");
    AddTournamentBoardCommands(terminal);
    terminal.BeginArea("Ranked play");
    AddRankedCommands(terminal);
    terminal.BeginArea("Ranked boards");
    AddRankedBoardCommands(terminal);
    terminal.BeginArea("Wagering");
    AddWageringCommands(terminal);
    terminal.BeginArea("Scratchers");
    AddScratcherCommands(terminal);
    terminal.BeginArea("Suggested matches");
    AddSuggestionCommands(terminal);
    terminal.BeginArea("Aid");
    AddAidCommands(terminal);
    terminal.BeginArea("Photos");
    AddPhotoCommands(terminal);
    terminal.BeginArea("Gifting");
    AddGiftCommands(terminal);
    terminal.BeginArea("Towers");
    AddTowerCommands(terminal);
    terminal.BeginArea("Tower board");
    AddTowerBoardCommands(terminal);
    terminal.BeginArea("Community events");
    AddCommunityCommands(terminal);
    terminal.BeginArea("Events and rewards");
    AddHubCommands(terminal);
    terminal.BeginArea("Rivalries");
    AddRivalryCommands(terminal);
    terminal.BeginArea("Tower lobby");
    AddDmsLobbyCommands(terminal);
    terminal.BeginArea("Buddies");
    AddBuddyCommands(terminal);
    terminal.BeginArea("Maze");
    AddMazeCommands(terminal);
    terminal.BeginArea("Tree climb");
    AddTreeClimbCommands(terminal);
    terminal.BeginArea("Tree climb board");
    AddTreeClimbBoardCommands(terminal);
    terminal.BeginArea("");
    // Other areas add theirs here.
}

int RunOnlineSession(Engine::World& world, int inputFd, std::ostream& out, std::function<bool()> stop) {
    auto terminal = std::make_shared<OnlineTerminal>(world, out);
    if (!StepUntilAwake(world)) {
        terminal->Print("The client did not finish waking up.");
        return 1;
    }
    AddOnlineCommands(*terminal);
    {
        const std::weak_ptr<OnlineTerminal> weak = terminal;
        LineReader reader(world, inputFd, [weak](std::optional<std::string> line) {
            const auto live = weak.lock();
            if (!live) return;
            live->Receive(std::move(line));
        });
        StepInRealTime(world, [&] {
            terminal->OnFrame();
            return terminal->QuitRequested() || stop();
        });
    }
    return 0;
}

}  // namespace Zidavo::Client
