#pragma once
// `dice-client online`: the client woken against a game server and driven by
// lines typed in the terminal, while the frame loop keeps running. A reader
// thread reads the lines and hands each to the main thread
// (World::PostToMainThread); commands run there, between frames.
//
// The words follow the root view stack (TerminalWords.h): the screen on top
// answers first with its own words, then the global words answer. Each area
// adds its global words in a file of its own, called from AddOnlineCommands
// (OnlineSession.cpp):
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
namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
struct GameInfoDto;
}

namespace Zidavo::Client {

struct AvatarData;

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
    };
    std::optional<bool> AnswerOf(const Question& question, const std::string& line) const;
    std::string AnswerWords(const Question& question) const;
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

// The commands of every area (accounts first; games join here).
void AddOnlineCommands(OnlineTerminal& terminal);
// The account commands and the sign-in at start (OnlineAccountCommands.cpp).
void AddAccountCommands(OnlineTerminal& terminal);
// The games lists, the board and the games commands (OnlineGamesCommands.cpp).
void AddGamesCommands(OnlineTerminal& terminal);
// The holdings and their changes (OnlineEconomyCommands.cpp).
void AddEconomyCommands(OnlineTerminal& terminal);
// The store and its purchases (OnlineStoreCommands.cpp).
void AddStoreCommands(OnlineTerminal& terminal);
// The update the server offers ("update" opens its store page) and the
// leaderboard (OnlinePeripheryCommands.cpp).
void AddPeripheryCommands(OnlineTerminal& terminal);
// The create-game and rematch screens (OnlineNewGameCommands.cpp).
void AddNewGameCommands(OnlineTerminal& terminal);
// The game listed under the number in `args` in the lobby's lists, none (the
// reason printed) otherwise (OnlineGamesCommands.cpp).
std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> ListedGame(const OnlineTerminal::Arguments& args);
// The chat, the block list, pushes and the push pre-prompt (OnlineSocialCommands.cpp).
void AddSocialCommands(OnlineTerminal& terminal);
// The settings screen (OnlineSettingsCommands.cpp).
void AddSettingsCommands(OnlineTerminal& terminal);
// The end-of-game overlay and the consequence screen of a finished game (OnlineGameEndCommands.cpp).
void AddGameEndCommands(OnlineTerminal& terminal);
// The event lobby, its details screen, the reward inbox and the games' payouts (OnlineEventCommands.cpp).
void AddEventCommands(OnlineTerminal& terminal);
// The weekly challenge: its menu entry, lobby, popups and reward screen (OnlineWeeklyCommands.cpp).
void AddWeeklyCommands(OnlineTerminal& terminal);
// The suggested match and match-of-the-day cells of the lobby (OnlineSuggestionCommands.cpp).
void AddSuggestionCommands(OnlineTerminal& terminal);
// The aid screen and its rows (OnlineAidCommands.cpp).
void AddAidCommands(OnlineTerminal& terminal);
// The photo-select screen, its crop view and the new picture (OnlinePhotoCommands.cpp).
void AddPhotoCommands(OnlineTerminal& terminal);
void AddGiftCommands(OnlineTerminal& terminal);
// The vanity items: the level-up overlay and ":vanity" (OnlineVanityCommands.cpp).
void AddVanityCommands(OnlineTerminal& terminal);
// "Paws die, Legendary 2 frame": what a player of a board wears, read from
// the board's avatar data and die key as the avatar view and the dice read
// them (the device player as the vanity items' manager holds it).
std::string PlayerVanityText(const AvatarData& avatar, const std::string& diceKey, bool devicePlayer);
// The player stats page (OnlineStatsCommands.cpp).
void AddStatsCommands(OnlineTerminal& terminal);
// The connectivity screen's banners and the not-logged-in curtain (OnlineScreenCommands.cpp).
void AddScreenWatchers(OnlineTerminal& terminal);
// The lesson screen and the new-user hints (OnlineTutorialCommands.cpp).
void AddTutorialCommands(OnlineTerminal& terminal);
// The scripted tutorial: its entry screen, its board and its consequence screen (OnlineScriptedTutorialCommands.cpp).
void AddScriptedTutorialCommands(OnlineTerminal& terminal);
// The awards list and its claims (OnlineAwardsCommands.cpp).
void AddAwardsCommands(OnlineTerminal& terminal);
// The tournaments and fast play: the main menu's cells, the lists, the tournament
// screen, the entry dialog and the standings (OnlineCompetitionCommands.cpp).
void AddCompetitionCommands(OnlineTerminal& terminal);
void AddFastPlayCommands(OnlineTerminal& terminal);
void AddTournamentBoardCommands(OnlineTerminal& terminal);
// Ranked play: "duel", the duel's confirmation and details (OnlineRankedCommands.cpp).
void AddRankedCommands(OnlineTerminal& terminal);
void AddRankedBoardCommands(OnlineTerminal& terminal);
void AddWageringCommands(OnlineTerminal& terminal);
// The first version's scratchers: the header's button, the card, its strokes (OnlineScratcherCommands.cpp).
void AddScratcherCommands(OnlineTerminal& terminal);
// The towers (OnlineTowerCommands.cpp).
void AddTowerCommands(OnlineTerminal& terminal);
// The maze: its entry, screen, tiles, strip and dialog (OnlineMazeCommands.cpp).
void AddMazeCommands(OnlineTerminal& terminal);
// The tower's legacy board: its play words and prints (OnlineTowerBoardCommands.cpp).
void AddTowerBoardCommands(OnlineTerminal& terminal);
// The community events (OnlineCommunityCommands.cpp).
void AddCommunityCommands(OnlineTerminal& terminal);
// The events and rewards screen: "hub", "events", "event N", "inbox" (and
// "inbox claim N"); on the screen "tab N", "claim N" and "close"
// (app/terminal/OnlineHubCommands.cpp).
void AddHubCommands(OnlineTerminal& terminal);
// The community event's screens and their words (OnlineCommunityScreenCommands.cpp);
// the result opens event N of the list ("community N").
std::function<void(OnlineTerminal&, int)> AddCommunityScreenCommands(OnlineTerminal& terminal);
// The rivalries: the head-to-head page and its words, the rivals carousel (OnlineRivalryCommands.cpp).
void AddRivalryCommands(OnlineTerminal& terminal);
// The head-to-head page for a game's opponent (the list's record of them), as
// the board's stats button opens it; false when the client has no
// head-to-head screen.
bool OpenHeadToHeadPage(OnlineTerminal& terminal, const Duvevoze::Zidavo::Common::GameInfoDto& game,
                        std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent);
// The head-to-head page the stats header is moving to (a duel page of its
// row), printed once it is in; false without the head-to-head screen.
bool FollowHeadToHeadPage(OnlineTerminal& terminal, std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> opponent);
// The Vuzo Vadevi lobby, the expired-tower prompt, the first tower game's overlay (OnlineDmsLobbyCommands.cpp).
void AddDmsLobbyCommands(OnlineTerminal& terminal);
// The buddies strip, the wagering opponent picker and bubble, the invite-sent popup.
void AddBuddyCommands(OnlineTerminal& terminal);
// The tree climb: its menu entry, both lobbies, the climb, the reward screens, the results (OnlineTreeClimbCommands.cpp).
void AddTreeClimbCommands(OnlineTerminal& terminal);
// The tree climb's legacy board: its play words and prints (OnlineTreeClimbBoardCommands.cpp).
void AddTreeClimbBoardCommands(OnlineTerminal& terminal);

// Wakes the client, signs in, and runs the terminal on `inputFd` until
// "quit", the end of input or `stop`. Returns the exit status.
int RunOnlineSession(Engine::World& world, int inputFd, std::ostream& out, std::function<bool()> stop);

}  // namespace Zidavo::Client
