// The competition side of `dice-client online`. The lobby's feature row shows
// the main menu's tournament cells (the free daily: "NAME — 5 hours left to
// enter for free!"; the tournament lobby's entry); "daily" presses the daily
// cell. "tournaments" lists, through their cells, the tournaments that can be
// entered (name, prize line, entry cost, end timer), those waiting for their
// results (time left, standing), the fast-play tiers and the player's fast-play
// entries; "entry N" presses the button of waiting or fast-play entry eN. "t N" opens tournament N's screen, printed once it is on top;
// "enter" enters the tournament of the screen on top: a paid entry's dialog
// prints its buy-in and grand prize and takes "yes" or "no", a shortage opens
// the store's shortage screen (the store's watcher prints it). The game plays
// on the games' board. Its standings print when they come on top: "again"
// enters again, "video" watches the offered rewarded video (which pays the
// entry), "back" returns to the lobby. "fp N" (or "fpenter N") opens fast-play
// tier N's details, whose terminal part is OnlineFastPlayCommands.cpp; "lb"
// opens the leaderboard of the competition screen on top. The lobby ("tlobby")
// prints its banner (the running season's name), its sections, and numbers
// its waiting and completed entries rN: "results N" opens what the entry's
// cell opens (a tournament's screen, a fast play's standings).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/CompetitionWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalScreenPrinter.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "competition/tournaments/TournamentCells.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/SeasonHistoryCells.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/tournaments/TournamentMenuCells.h"
#include "competition/tournaments/TournamentScreens.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuViewModel.h"
#include "records/game/GameEnums.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/WarpableText.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using Duvevoze::Common::StartContext;

// A bound property's text as printed (rich text plain), empty for none.
std::string Read(KivoGUI::ViewModel& viewModel, const std::string& property) {
    // Looks the property up by name in the view model's type information, so one function serves
    // cells of different types. An unknown name gives the same empty text as an unset value, so a
    // misspelt name shows up just as a missing part of a line.
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    if (!info) return "";
    const Engine::Value value = info->Get(viewModel);
    if (const auto text = value.TryAs<std::string>()) return Console::TerminalText(*text);
    // Whole numbers are tried in both widths. A value that is neither text nor one of these prints
    // as empty.
    if (const auto number = value.TryAs<int64_t>()) return std::to_string(*number);
    if (const auto number = value.TryAs<int32_t>()) return std::to_string(*number);
    return "";
}

// One line of a cell's texts, the empty ones left out.
std::string Joined(KivoGUI::ViewModel& cell, std::initializer_list<const char*> properties) {
    // With the texts "Cup", an empty one and "2 h", the line reads "Cup  |  2 h".
    std::string line;
    for (const char* property : properties) {
        std::string text = Read(cell, property);
        // An entry takes one terminal line, so breaks inside a cell's text become spaces.
        for (char& c : text)
            if (c == '\n') c = ' ';
        // The separator is put before a text and just when the line already has one, so skipped
        // texts leave no doubled bars.
        if (!text.empty()) line += (line.empty() ? "" : "  |  ") + text;
    }
    return line;
}

// Gives null while there is no views service or while its main menu is not this kind of view;
// callers must test for it.
MainMenuViewModel* CompetitionMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

// Finds the menu's cell by its type among the menu's children, and gives null when either the menu
// or the cell is not there.
template <class Cell>
Cell* MenuCell() {
    MainMenuViewModel* menu = CompetitionMenu();
    return menu ? menu->GetGameObject().GetComponentInChildren<Cell>() : nullptr;
}

// The registry of the terminals' competition words: each terminal's, kept
// alive by the terminal's own words.
std::vector<std::pair<std::weak_ptr<OnlineTerminal>, std::weak_ptr<CompetitionWords>>>& CompetitionTerminalsRegistered() {
    // One list for the whole process, made on first use. Both pointers are weak, so the list keeps
    // neither a terminal nor its words alive; For clears out the entries that have died.
    static std::vector<std::pair<std::weak_ptr<OnlineTerminal>, std::weak_ptr<CompetitionWords>>> registered;
    return registered;
}

// Turns the tournaments and fast plays into numbered lists and lets the words act on those
// numbers. Each numbered line has a real cell behind it, made by List or PrintLobby, and a word
// presses that cell. Both refill the tournament and tier lists, so "t N" and "fp N" mean the
// latest printout of the two; "entry N" belongs to List, "claim N" and "results N" to PrintLobby.
class OnlineCompetition final : TerminalScreenPrinter {
public:
    // A further kind of screen has to be added in four places: the names here, the words in Fill,
    // and in Watch both the test for known screens and the chain that prints them.
    explicit OnlineCompetition(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<TournamentConfirmViewModel*>(&view)) return "Tournament entry";
                       if (dynamic_cast<TournamentViewModel*>(&view)) return "Tournament";
                       if (dynamic_cast<StandingsViewModel*>(&view)) return "Standings";
                       if (dynamic_cast<TournamentLobbyViewModel*>(&view)) return "Tournament lobby";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    // "Daily Dice — 5 hours left to enter for free!", read from the main menu's cell.
    static std::optional<std::string> DailyCellText() {
        // No cell gives no value at all, while a cell without a name gives a line saying there is
        // none today.
        auto* cell = MenuCell<DailyTournamentCellViewModel>();
        if (!cell) return std::nullopt;
        const std::string name = Read(*cell, "Name");
        if (name.empty()) return "Daily tournament: none today";
        const std::string time = Read(*cell, "TimeRemaining");
        return name + (time.empty() ? "" : " \u2014 " + time);
    }

    // Static like DailyCellText, so the feature row can ask for the text without holding a
    // competition object.
    static std::optional<std::string> LobbyCellText() {
        auto* cell = MenuCell<TournamentLobbyMainMenuCellViewModel>();
        if (!cell) return std::nullopt;
        return Read(*cell, "SeasonsTournamentName") + ": " + Read(*cell, "SeasonsTournamentSubtitle");
    }

    void PressDaily() {
        // The lesson covers the cell as it covers it on the device.
        if (const auto covering = Console::LessonInTheWay()) return Say(*covering);
        // Without the menu or its cell there is nothing to press, and the player is told why the
        // lobby cannot be reached.
        auto* cell = MenuCell<DailyTournamentCellViewModel>();
        if (!cell) return Say(Console::LobbyOutOfReach());
        auto* manager = FindService<TournamentManager>();
        // The cell can be there while no free daily is, so the manager is asked before the press;
        // otherwise the terminal would announce an entry that cannot happen.
        if (!manager || !manager->GetFreeDaily()) return Say("No free daily tournament to enter now.");
        Say("Entering " + Console::TerminalText(Read(*cell, "Name")) + "...");
        cell->EnterDailyDiceTournament();
    }

    // Either manager is enough: Rebuild takes null for the missing one and that part of the list
    // stays empty. Just when both are missing is the list refused.
    void List() {
        auto* tournaments = FindService<TournamentManager>();
        auto* fastPlay = FindService<FastPlayManager>();
        if (!tournaments && !fastPlay) return Say("The tournaments are not loaded yet.");
        // Must run before the printing, since the numbers printed below are positions in the
        // vectors it fills.
        Rebuild(tournaments, fastPlay);
        Say("Tournaments:");
        if (_enterable.empty()) Say("  (none)");
        // The number comes from the position and not from a count of printed lines, so a cell that
        // is gone leaves a gap and the others keep the number "t N" expects.
        for (std::size_t i = 0; i < _enterable.size(); ++i)
            if (auto* cell = _enterable[i].Get())
                Say("  " + std::to_string(i + 1) + ". " + Joined(*cell, {"Name", "PrizeLine", "EntryCost", "EndTimer"}));
        // Emptied here and filled by SayListed as the lines are printed. Waiting tournaments and
        // fast-play entries share one numbering: two of the first and three of the second give e1
        // to e2 and e3 to e5.
        _listed.clear();
        if (!_pending.empty()) Say("Waiting for results:");
        for (const auto& pending : _pending)
            if (auto* cell = pending.Get())
                SayListed(*cell, Read(*cell, "Title"), Joined(*cell, {"Title", "TimeRemaining", "Standing"}),
                          [](KivoGUI::ViewModel& c) { static_cast<EnteredTournamentCellViewModel&>(c).EnterTournament(); });
        // Said next to whatever is already known, so a short list is not taken for the full one.
        if (tournaments && !tournaments->TournamentsReady()) Say("(the tournament list is being fetched)");
        Say("Fast play tiers:");
        if (_tiers.empty()) Say("  (none)");
        for (std::size_t i = 0; i < _tiers.size(); ++i) Say("  " + std::to_string(i + 1) + ". " + TierText(*_tiers[i]));
        if (!_entries.empty()) Say("Fast play entries:");
        // These follow the waiting tournaments in _listed. The stored function knows the cell's
        // real type, so PressEntry can treat both kinds alike.
        for (const auto& entry : _entries)
            if (auto* cell = entry.Get())
                SayListed(*cell, Read(*cell, "Title"), Joined(*cell, {"Title", "Standing", "PlayersEntered"}),
                          [](KivoGUI::ViewModel& c) { static_cast<EnteredFastPlayCellViewModel&>(c).EnterFastPlayStandings(); });
        if (!_enterable.empty()) Say("(\"t N\" opens tournament N)");
        if (!_listed.empty()) Say("(\"entry N\" presses entry eN: a waiting tournament is entered again, a fast play shows its standings)");
        if (!_tiers.empty()) Say("(\"fp N\" opens fast-play tier N)");
    }

    void OpenTournament(const Args& args) {
        // The position is used directly as an index while the list is printed from 1, so "t 1"
        // means index 0. The second test refuses a number whose cell no longer exists.
        const auto n = Console::ListPosition(args, 0, _enterable.size());
        if (!n || !_enterable[*n]) return Say("t N: N is a tournament of the list \"tournaments\" printed.");
        auto* manager = FindService<TournamentManager>();
        // A list still being fetched does not stop the press; the line just explains why the
        // screen may take a while.
        if (manager && !manager->TournamentsReady()) Say("The tournaments are being fetched; the screen opens after.");
        _enterable[*n]->ClickOnTournamentCell();
    }

    // "entry N": the button of entry eN of the list "tournaments" printed.
    void PressEntry(const Args& args) {
        // Works on _listed, which List alone fills, so "entry N" is refused until "tournaments"
        // has been typed.
        const auto n = Console::ListPosition(args, 0, _listed.size());
        if (!n || !_listed[*n].Cell) return Say("entry N: N is an entry listed as eN by \"tournaments\".");
        Say("Opening " + _listed[*n].Name + "...");
        // The entry carries its own action: entering a waiting tournament again, or showing a fast
        // play's standings.
        _listed[*n].Open(*_listed[*n].Cell);
    }

    // Opens the tier's details, where "enter" enters it.
    void OpenFastPlay(const Args& args, const char* word) {
        // The word typed is passed in just for the hint, as "fp" and "fpenter" do the same thing.
        auto* manager = FindService<FastPlayManager>();
        if (!manager) return Say("Fast play is not loaded yet.");
        // Lets "fp N" work before a list was printed. The numbers are then those of the manager's
        // own order, and _fastPlayCells stays empty, so the details are opened without a cell.
        if (_tiers.empty()) _tiers = manager->FastPlayTiers();
        const auto n = Console::ListPosition(args, 0, _tiers.size());
        if (!n) return Say(std::string(word) + " N: N is a fast-play tier of the list \"tournaments\" printed.");
        const SitAndGoTierPtr tier = _tiers[*n];
        // The details are not opened for a tier without metadata, so this is answered before a
        // cell or the manager is asked.
        if (!tier || !tier->TierMetadata) return Say("That tier has no details.");
        if (!manager->FastPlayReady()) return Say("Fast play is being fetched; try again in a moment.");
        // The tier's cell is pressed, as on the device; a list printed before any cell opens the details itself.
        if (*n < _fastPlayCells.size() && _fastPlayCells[*n]) return _fastPlayCells[*n]->ClickOnFastPlayCell();
        manager->EnterFastPlayDetails(tier);
    }

    void Watch() {
        // Comes before the tests below, so the words keep up with the view stack even on passes
        // that print nothing.
        _screens.Follow();
        KivoGUI::ViewModel* top = Top();
        // Worked out before the test for movement, so a screen of another kind leads to Forget at
        // once, while a known one that still moves is left for a later pass.
        const bool known = top && (dynamic_cast<TournamentViewModel*>(top) || dynamic_cast<StandingsViewModel*>(top) ||
                                   dynamic_cast<TournamentConfirmViewModel*>(top) || dynamic_cast<TournamentLobbyViewModel*>(top));
        if (!known) return Forget();
        // ShouldPrint is not asked while the screen moves, as the left side of the test ends it
        // first; the printing then falls to the first pass with the screen at rest.
        if (top->IsTransitioning() || !ShouldPrint(*top)) return;
        if (auto* screen = dynamic_cast<TournamentViewModel*>(top)) return PrintTournament(*screen);
        if (auto* dialog = dynamic_cast<TournamentConfirmViewModel*>(top)) return PrintConfirm(*dialog);
        if (auto* standings = dynamic_cast<StandingsViewModel*>(top)) return PrintStandings(*standings);
        if (auto* lobby = dynamic_cast<TournamentLobbyViewModel*>(top)) return PrintLobby(*lobby);
    }

    // "tlobby": the lobby through the main menu's entry (printed once it is on top).
    void OpenLobby() {
        // With the lobby already on top nothing is opened; it is printed again, which also makes
        // fresh cells and numbers.
        if (auto* lobby = dynamic_cast<TournamentLobbyViewModel*>(Top())) return PrintLobby(*lobby);
        MainMenuViewModel* menu = CompetitionMenu();
        if (!menu) return Say("The main menu is not loaded yet.");
        // The view model is looked up just to choose this message; the menu is asked to show the
        // lobby in both cases.
        if (!FindService<TournamentLobbyViewModel>()) Say("The tournament lobby is loading; it opens when it is in.");
        menu->ShowTournamentLobby();
    }

    // Gives this object's answers to words shared with other competition screens. An action
    // returns false when the top screen is not its kind, so that Run tries the next one, and true
    // once it has dealt with the word, even by refusing it. Returning false after a refusal would
    // add Run's own "nothing here" message to it.
    void PlugWords(CompetitionWords& words) {
        words.Plug("enter", [this](KivoGUI::ViewModel& top) {
            auto* screen = dynamic_cast<TournamentViewModel*>(&top);
            if (!screen) return false;
            // The refusal still returns true: the word was meant for this screen.
            if (!screen->IsEnterable()) {
                Say("This tournament cannot be entered now.");
                return true;
            }
            Say("Entering " + Console::TerminalText(screen->TournamentName()) + "...");
            screen->EnterTournament();
            return true;
        });
        words.Plug("again", [this](KivoGUI::ViewModel& top) {
            auto* standings = dynamic_cast<StandingsViewModel*>(&top);
            if (!standings) return false;
            // A closed tournament is told here, so the standings are not asked to enter it.
            if (!standings->TournamentAvailable()) {
                Say("This tournament has closed.");
                return true;
            }
            Say("Entering again...");
            standings->EnterTournament();
            return true;
        });
        words.Plug("video", [this](KivoGUI::ViewModel& top) {
            auto* standings = dynamic_cast<StandingsViewModel*>(&top);
            if (!standings) return false;
            // The offer is tested when the word is typed, as it may have changed since the
            // standings were printed.
            if (!standings->IsIncentivizedVideoAvailable()) {
                Say("No video is offered now.");
                return true;
            }
            Say("Watching the video for a free entry...");
            standings->WatchVideo();
            return true;
        });
    }

private:
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        // The handlers outlive this call, so they hold a Ref and cast it again when typed; a
        // screen that is gone makes the cast null and the word does nothing.
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<TournamentConfirmViewModel*>(&view)) {
            words.Add("yes", "pay the entry and play", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<TournamentConfirmViewModel*>(ref.Get())) {
                    Say("Entry confirmed.");
                    dialog->OnOK();
                }
            });
            words.Add("no", "keep your commodities", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<TournamentConfirmViewModel*>(ref.Get())) {
                    Say("Entry cancelled.");
                    dialog->OnCancel();
                }
            });
            // Calls the dialog's own back action, not the cancel button that "no" presses, so each
            // word takes the path of its control on the screen.
            words.Add("back", "cancel the entry", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<TournamentConfirmViewModel*>(ref.Get())) {
                    Say("Entry cancelled.");
                    dialog->OnPressBack();
                }
            });
            return;
        }
        if (dynamic_cast<TournamentViewModel*>(&view)) {
            words.Add("back", "leave the tournament", [ref](const Args&) {
                if (auto* screen = dynamic_cast<TournamentViewModel*>(ref.Get())) screen->OnPressBack();
            });
            return;
        }
        if (dynamic_cast<StandingsViewModel*>(&view))
            words.Add("back", "return to the lobby", [ref](const Args&) {
                if (auto* standings = dynamic_cast<StandingsViewModel*>(ref.Get())) standings->NavigateBack();
            });
        if (dynamic_cast<TournamentLobbyViewModel*>(&view)) {
            // The number points into _rewards, which PrintLobby fills in the order of its lines.
            words.Add("claim", "claim N: claim reward N of the lobby", [this](const Args& args) {
                const auto n = Console::ListPosition(args, 0, _rewards.size());
                if (!n || !_rewards[*n]) return Say("claim N: N is a reward listed under \"Rewards:\".");
                auto* cell = _rewards[*n].Get();
                // Keeps a repeated "claim N" from pressing the cell a second time while the first
                // claim is under way.
                if (cell->ClaimingReward()) return Say("That reward is being claimed.");
                Say("Claiming " + Read(*cell, "Title") + "...");
                cell->OnClickReward();
            });
            // One numbering covers four kinds of entry; the function stored with each one knows
            // which standings to open.
            words.Add("results", "results N: open entry rN of the lobby's waiting and completed entries", [this](const Args& args) {
                const auto n = Console::ListPosition(args, 0, _history.size());
                if (!n || !_history[*n].Cell) return Say("results N: N is an entry listed as rN under \"Waiting for results:\" or \"Completed this season:\".");
                Say("Opening " + _history[*n].Name + "...");
                _history[*n].Open(*_history[*n].Cell);
            });
            words.Add("season", "the season's leaderboard", [this, ref](const Args&) {
                auto* lobby = dynamic_cast<TournamentLobbyViewModel*>(ref.Get());
                if (!lobby) return;
                // The season may have ended since the lobby was printed, so it is asked for again
                // here.
                if (!lobby->HasActiveSeason()) return Say("No season is running.");
                Say("Opening the season's leaderboard...");
                lobby->SeasonLeaderboard();
            });
            words.Add("back", "return to the main menu", [ref](const Args&) {
                if (auto* lobby = dynamic_cast<TournamentLobbyViewModel*>(ref.Get())) lobby->OnPressBack();
            });
        }
    }

    void PrintTournament(TournamentViewModel& screen) {
        Say("Tournament: " + Read(screen, "TournamentName") + (screen.IsPremium() ? "  (premium)" : ""));
        if (const std::string text = Read(screen, "CountdownText"); !text.empty()) Say("  Ends in: " + text);
        Say("  " + Read(screen, "PlayerScore"));
        // Refills _details from the screen's standings, so it must come before the test for an
        // empty list below.
        RebuildTiers(screen.TournamentCells());
        if (!_details.empty()) Say("  Prizes:");
        for (const auto& tier : _details)
            if (auto* cell = tier.Get())
                Say("    " + Read(*cell, "PlaceTitle") + ": " + Read(*cell, "CommodityString") + "  (score " +
                      std::to_string(cell->RankScore()) + ")");
        // Both are needed for the offer: a tournament that is open but has no button text yet
        // prints the line for closed entries.
        const std::string button = Read(screen, "EnterTournamentText");
        if (screen.IsEnterable() && !button.empty()) Say("[" + button + "] (enter); \"lb\" its leaderboard; \"back\" leaves");
        else Say("Not open for entries; \"lb\" its leaderboard; \"back\" leaves");
    }

    void PrintConfirm(TournamentConfirmViewModel& dialog) {
        // The dialog's data, its metadata and the name may each be missing; the question then
        // speaks of "the tournament".
        Say("Enter " + Console::TerminalText(dialog.TournamentData() && dialog.TournamentData()->TournamentMetadata
                                                   ? dialog.TournamentData()->TournamentMetadata->Name.value_or("the tournament")
                                                   : std::string("the tournament")) +
              "?");
        if (const std::string text = Read(dialog, "TournamentBuyIn"); !text.empty()) Say("  " + text);
        if (const std::string text = Read(dialog, "GrandPrize"); !text.empty()) Say("  " + text);
        Say("Pay and play? (yes/no)");
    }

    void PrintStandings(StandingsViewModel& standings) {
        Say(Read(standings, "HeaderTitle") + ": " + Read(standings, "EventName"));
        Say("  Score: " + std::to_string(standings.Score()));
        if (standings.ResultsPending()) Say("  The results are pending.");
        // The order here is the order of the lines, and a property without text takes no line.
        for (const char* property : {"QualifiedText", "HighScoreText", "HighScorePrizeText", "ScoreToBeatText", "ScoreToBeatPrizeText"})
            if (const std::string text = Read(standings, property); !text.empty()) Say("  " + text);
        // Gathers just the controls that work now. With both offers the line reads "[Enter again:
        // ...] (again); [Watch a video to enter free] (video); "back" returns to the lobby", and
        // with neither just its last part is left.
        std::string controls;
        if (standings.TournamentAvailable()) {
            const std::string again = Read(standings, "EnterAgainCostTime");
            controls = "[Enter again: " + again + "] (again)";
        }
        if (standings.IsIncentivizedVideoAvailable())
            controls += std::string(controls.empty() ? "" : "; ") + "[Watch a video to enter free] (video)";
        Say((controls.empty() ? std::string() : controls + "; ") + "\"back\" returns to the lobby");
    }

    // The lobby's sections its flags show, each list through the cells a binding would make.
    void PrintLobby(TournamentLobbyViewModel& lobby) {
        // Destroys the cells of the last printout, those made by List included, as both share
        // _list. The vectors below refer to them and are therefore emptied at the same time.
        // _listed is not, so its entries still refer to the old cells; PressEntry tests the cell
        // before using it.
        Engine::GameObject& list = FreshList(_list, "TerminalLobbyCells");
        _enterable.clear();
        _pending.clear();
        _entries.clear();
        _rewards.clear();
        _history.clear();
        Say("Tournament lobby");
        if (auto* banner = lobby.GetGameObject().GetComponentInChildren<TournamentBannerViewModel>()) {
            // The season's name arches across the banner while its label bends it.
            const Engine::GameObject* title = banner->GetGameObject().Find("SeasonName");
            // A banner without that title object gives no label, and the arch is then not
            // mentioned.
            const auto* label = title ? title->GetComponent<WarpableText>() : nullptr;
            // Bending switched on is not enough: the title must also be active in the scene for
            // the arch to be seen.
            const bool arched = label && label->enableVertexWarping && title->ActiveInHierarchy();
            Say("  " + Console::TerminalText(banner->SeasonName()) + (banner->HasSeason() ? "  (season running)" : "") +
                (arched ? "  (arched across the banner)" : ""));
        }
        if (lobby.HasActiveSeason())
            Say("  " + Read(lobby, "SeasonEndLabel") + "  |  Trophies: " + lobby.Trophies() + "  |  Average score: " +
                  lobby.AvgScore() + "  |  Games played: " + lobby.GamesPlayed());
        // The lists are taken once, before the first section is printed. Headings depend on the
        // lobby's flags and rows on the lists themselves, so the two are decided apart.
        const auto tournaments = lobby.Tournaments();
        const auto tiers = lobby.FastPlay();
        const auto rewards = lobby.Rewards();
        const auto completedFastPlays = lobby.CompletedFastPlays();
        const auto completedTournaments = lobby.CompletedTournaments();
        const auto enteredTournaments = lobby.EnteredTournaments();
        const auto enteredFastPlays = lobby.EnteredFastPlays();
        if (lobby.HasTournaments()) Say("Tournaments:");
        for (const TournamentPtr& dto : tournaments) {
            // The texts are read from a cell and not from the record, so a line shows what the
            // cell would show. SetData has to come before Joined, which reads the cell's
            // properties.
            auto& cell = World().CreateObject("TournamentCell", &list).AddComponent<TournamentCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(dto));
            _enterable.push_back(Engine::Ref<TournamentCellViewModel>(&cell));
            // The size after adding is the number printed, so the first tournament is 1 and sits
            // at index 0.
            Say("  " + std::to_string(_enterable.size()) + ". " + Joined(cell, {"Name", "PrizeLine", "EntryCost", "EndTimer"}));
        }
        if (lobby.HasFastPlay()) Say("Fast play:");
        // The tiers and their cells are replaced together and in the same order. OpenFastPlay uses
        // one index for both, so a tier left out of just one of them would open the wrong details.
        _tiers = tiers;
        _fastPlayCells.clear();
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            auto& cell = World().CreateObject("FastPlayCell", &list).AddComponent<FastPlayCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(tiers[i]));
            _fastPlayCells.push_back(Engine::Ref<FastPlayCellViewModel>(&cell));
            Say("  " + std::to_string(i + 1) + ". " + Joined(cell, {"Name", "PrizeLine", "PlayerCount", "EntryCost"}));
        }
        if (lobby.HasRewards()) Say("Rewards:");
        for (const auto& reward : rewards) {
            auto& cell = World().CreateObject("RewardCell", &list).AddComponent<RewardCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(reward));
            _rewards.push_back(Engine::Ref<RewardCellViewModel>(&cell));
            // The number is printed twice, as the line's own and in the word to type, and both are
            // the reward's place in _rewards plus 1.
            Say("  " + std::to_string(_rewards.size()) + ". " + Joined(cell, {"Title", "PrizeLine"}) + "  (claim " +
                  std::to_string(_rewards.size()) + ")");
        }
        if (lobby.HasPending()) Say("Waiting for results:");
        // Starts the numbering of "results N", which runs on through the three loops after it: one
        // waiting tournament, two waiting fast plays and one completed tournament give r1, r2 to
        // r3 and r4.
        for (const TournamentPtr& dto : enteredTournaments) {
            auto& cell = World().CreateObject("PendingTournamentCell", &list).AddComponent<SeasonsTournamentPendingTournamentCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(dto));
            SayHistory(cell, Joined(cell, {"Name", "EndTimer", "Subtitle"}),
                       [](KivoGUI::ViewModel& c) { static_cast<SeasonsTournamentPendingTournamentCellViewModel&>(c).TournamentStandings(); });
        }
        for (const SitAndGoEntryPtr& entry : enteredFastPlays) {
            auto& cell = World().CreateObject("PendingFastPlayCell", &list).AddComponent<SeasonsTournamentPendingFastPlayCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(entry));
            SayHistory(cell, Joined(cell, {"Name", "PlayersCompleted", "Standing"}),
                       [](KivoGUI::ViewModel& c) { static_cast<SeasonsTournamentPendingFastPlayCellViewModel&>(c).FastPlayStandings(); });
        }
        // The heading needs the lobby's flag and at least one completed entry, since the flag also
        // stands for rewards.
        if (lobby.HasRewardsOrHistory() && (!completedTournaments.empty() || !completedFastPlays.empty()))
            Say("Completed this season:");
        for (const auto& record : completedTournaments) {
            auto& cell = World().CreateObject("CompletedTournamentCell", &list).AddComponent<SeasonsTournamentCompletedViewModel>();
            cell.SetData(Engine::Value::BoxShared(record));
            SayHistory(cell, Joined(cell, {"Name", "TournamentSubtitle", "TimeElapsed"}),
                       [](KivoGUI::ViewModel& c) { static_cast<SeasonsTournamentCompletedViewModel&>(c).TournamentStandings(); });
        }
        for (const SitAndGoEntryPtr& entry : completedFastPlays) {
            auto& cell = World().CreateObject("CompletedFastPlayCell", &list).AddComponent<SeasonsTournamentCompletedFastPlayViewModel>();
            cell.SetData(Engine::Value::BoxShared(entry));
            SayHistory(cell, Joined(cell, {"Name", "FastPlaySubtitle", "TimeElapsed"}),
                       [](KivoGUI::ViewModel& c) { static_cast<SeasonsTournamentCompletedFastPlayViewModel&>(c).FastPlayStandings(); });
        }
        // Offers just the words that have something to act on now. In a lobby with one reward and
        // nothing else, the line reads: Type "claim N" claims reward N, "back" returns to the main
        // menu.
        std::string words;
        if (!_enterable.empty()) words += " \"t N\" opens tournament N,";
        if (!_tiers.empty()) words += " \"fp N\" fast-play tier N,";
        if (!_rewards.empty()) words += " \"claim N\" claims reward N,";
        if (!_history.empty()) words += " \"results N\" opens entry rN,";
        if (lobby.HasActiveSeason()) words += " \"season\" the season's leaderboard,";
        Say("Type" + words + " \"back\" returns to the main menu.");
    }

    // A waiting tournament or a fast-play entry of the list, numbered for "entry N", which runs its cell's command.
    void SayListed(KivoGUI::ViewModel& cell, const std::string& name, const std::string& line,
                   std::function<void(KivoGUI::ViewModel&)> open) {
        // Added before the line is printed, so that the size gives the number: the first entry is
        // e1 and is found at index 0.
        _listed.push_back({Engine::Ref<KivoGUI::ViewModel>(&cell), Console::TerminalText(name), std::move(open)});
        Say("  e" + std::to_string(_listed.size()) + ". " + line);
    }

    // A waiting or completed entry of the lobby, numbered for "results N", which runs its cell's command.
    void SayHistory(KivoGUI::ViewModel& cell, const std::string& line, std::function<void(KivoGUI::ViewModel&)> open) {
        // Reads the name from the cell for the later "Opening ..." message, so the cell must have
        // its record by now.
        _history.push_back({Engine::Ref<KivoGUI::ViewModel>(&cell), Console::TerminalText(Read(cell, "Name")), std::move(open)});
        Say("  r" + std::to_string(_history.size()) + ". " + line);
    }

    static std::string TierText(const Duvevoze::Common::SitAndGoTierModel& tier) {
        // The metadata may be missing, so each use below tests it first; without a name the line
        // starts with "Tier".
        const auto& meta = tier.TierMetadata;
        std::string line = Console::TerminalText(meta && meta->TierName ? *meta->TierName : "Tier");
        if (meta && meta->TierDescription && !meta->TierDescription->empty())
            line += "  |  " + Console::TerminalText(*meta->TierDescription);
        // The cost is that of the player's next entry, so a tier can read "FREE" now and show a
        // price after that entry is used.
        line += tier.IsNextEntryFree() ? "  |  FREE"
                                       : "  |  " + std::to_string(tier.NextEntryCommodityQuantity) + " " +
                                             Console::CommodityName(tier.NextEntryCommodityKey.value_or(""),
                                                                    tier.NextEntryCommodityQuantity);
        // A player limit of 0 is left out. A tier named Small with a price of 50 and 8 players
        // reads "Small", its description if it has one, the 50 with its commodity, then "rooms of
        // 8".
        if (meta && meta->MaxPlayers > 0) line += "  |  rooms of " + std::to_string(meta->MaxPlayers);
        return line;
    }

    // The lists' cells as a collection binding makes them: one object each, given its record.
    void Rebuild(TournamentManager* tournaments, FastPlayManager* fastPlay) {
        // Destroys the old cells first, and the vectors that refer to them are emptied right
        // after. Either manager may be null.
        Engine::GameObject& list = FreshList(_list, "TerminalTournamentCells");
        _enterable.clear();
        _pending.clear();
        _entries.clear();
        _tiers.clear();
        if (tournaments && tournaments->ActiveTournaments())
            for (const TournamentPtr& dto : *tournaments->ActiveTournaments()) {
                if (!dto) continue;
                // Being enterable is tested first, so a tournament already played that can be
                // entered again is listed among the open ones and not as waiting. One that is
                // neither enterable nor played appears in no list.
                if (TournamentRules::IsEnterable(*dto)) {
                    auto& cell = World().CreateObject("TournamentCell", &list).AddComponent<TournamentCellViewModel>();
                    cell.SetData(Engine::Value::BoxShared(dto));
                    _enterable.push_back(Engine::Ref<TournamentCellViewModel>(&cell));
                } else if (dto->PlayerData && dto->PlayerData->NumEntries > 0) {  // played, the results to come
                    auto& cell = World().CreateObject("EnteredTournamentCell", &list).AddComponent<EnteredTournamentCellViewModel>();
                    cell.SetData(Engine::Value::BoxShared(dto));
                    _pending.push_back(Engine::Ref<EnteredTournamentCellViewModel>(&cell));
                }
            }
        // Stands before the early return, so that no old cells are left beside an empty tier list
        // when fast play is not loaded.
        _fastPlayCells.clear();
        if (!fastPlay) return;
        _tiers = fastPlay->FastPlayTiers();
        // No tier is skipped here, not even a null one, because cell i has to stand for tier i.
        for (const SitAndGoTierPtr& tier : _tiers) {
            auto& cell = World().CreateObject("FastPlayCell", &list).AddComponent<FastPlayCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(tier));
            _fastPlayCells.push_back(Engine::Ref<FastPlayCellViewModel>(&cell));
        }
        for (const SitAndGoEntryPtr& entry : fastPlay->RecentEntries()) {
            // Null entries can be dropped here, since their numbers are given later, from _listed.
            if (!entry) continue;
            auto& cell = World().CreateObject("EnteredFastPlayCell", &list).AddComponent<EnteredFastPlayCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(entry));
            _entries.push_back(Engine::Ref<EnteredFastPlayCellViewModel>(&cell));
        }
    }

    void RebuildTiers(const std::vector<Engine::Value>& standings) {
        // Uses a list object of its own. Sharing _list would destroy the cells behind "t N" and
        // "fp N" each time a tournament's screen is printed.
        Engine::GameObject& list = FreshList(_detailList, "TerminalTournamentTiers");
        _details.clear();
        for (const Engine::Value& standing : standings) {
            auto& cell = World().CreateObject("TournamentDetailCell", &list).AddComponent<TournamentDetailCellViewModel>();
            // The standings come as values already, so they are handed on without the boxing the
            // other cells need.
            cell.SetData(standing);
            _details.push_back(Engine::Ref<TournamentDetailCellViewModel>(&cell));
        }
    }

    // Destroys the list held so far and puts a new, empty one in its place. The caller must also
    // empty its vectors of references to the old list's cells.
    Engine::GameObject& FreshList(Engine::Ref<Engine::GameObject>& held, const char* name) {
        if (held) held->Destroy();
        auto& list = World().CreateObject(name);
        held = Engine::Ref<Engine::GameObject>(&list);
        return list;
    }

    StackScreenWords _screens;
    // Parent of the cells made by List and by PrintLobby; whichever runs last replaces it.
    Engine::Ref<Engine::GameObject> _list;
    // Parent of the prize cells of the tournament screen printed last.
    Engine::Ref<Engine::GameObject> _detailList;
    // Behind "t N": position N - 1, filled by List or by the lobby's printout.
    std::vector<Engine::Ref<TournamentCellViewModel>> _enterable;
    std::vector<Engine::Ref<EnteredTournamentCellViewModel>> _pending;
    std::vector<Engine::Ref<EnteredFastPlayCellViewModel>> _entries;
    std::vector<Engine::Ref<FastPlayCellViewModel>> _fastPlayCells;  // one per entry of _tiers, in its order
    std::vector<Engine::Ref<TournamentDetailCellViewModel>> _details;
    // Behind "claim N"; filled by the lobby's printout alone.
    std::vector<Engine::Ref<RewardCellViewModel>> _rewards;
    // One numbered line that can be opened. Open casts the cell to its real type, so it must be
    // given the Cell stored beside it, and that has to be tested first because the cell may be
    // gone.
    struct HistoryEntry {
        Engine::Ref<KivoGUI::ViewModel> Cell;
        std::string Name;
        std::function<void(KivoGUI::ViewModel&)> Open;
    };
    // Behind "results N", in the order of the lobby's rN lines.
    std::vector<HistoryEntry> _history;
    // Behind "entry N", in the order of the eN lines List prints.
    std::vector<HistoryEntry> _listed;
    // Behind "fp N". List and the lobby's printout fill it along with _fastPlayCells, while
    // OpenFastPlay may fill it alone.
    std::vector<SitAndGoTierPtr> _tiers;
};

}  // namespace

// Gives the terminal its one set of shared words, making it and adding the commands on the first
// call. Later calls find the same set, so several areas can plug actions into "enter" without
// adding the command again.
CompetitionWords& CompetitionWords::For(OnlineTerminal& terminal) {
    auto& registered = CompetitionTerminalsRegistered();
    // Clears dead entries before the search, so the words found below can be locked and used
    // without a further test.
    std::erase_if(registered, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    // Needs a terminal already owned by a shared pointer, otherwise the standard library throws;
    // it cannot be called while the terminal is being constructed.
    const auto self = terminal.shared_from_this();
    for (const auto& [owner, words] : registered)
        if (owner.lock() == self) return *words.lock();
    // Owned by the terminal's three words: it lives as long as they do.
    auto words = std::make_shared<CompetitionWords>();
    // Kept weakly, as Run's lock shows. The terminal's commands own the words, so a strong pointer
    // back would form a ring and neither would be freed.
    words->_terminal = self;
    registered.emplace_back(self, words);
    terminal.AddCommand("enter", "enter the tournament of the screen on top",
                        [words](OnlineTerminal&, const Args&) { words->Run("enter"); });
    terminal.AddCommand("again", "enter again from the standings on top",
                        [words](OnlineTerminal&, const Args&) { words->Run("again"); });
    terminal.AddCommand("video", "watch the rewarded video the screen on top offers",
                        [words](OnlineTerminal&, const Args&) { words->Run("video"); });
    terminal.AddCommand("lb", "open the leaderboard of the competition screen on top",
                        [words](OnlineTerminal&, const Args&) { words->Run("lb"); });
    return *words;
}

// Actions are added at the end and nothing is replaced. Several may share one word, and the one
// plugged first is asked first.
void CompetitionWords::Plug(const std::string& word, Action action) { _plugged.push_back({word, std::move(action)}); }

// Offers the top screen to the word's actions in the order they were plugged and stops at the
// first that returns true. With no screen on top, or no action that takes it, the terminal prints
// a message for the word and the result is false.
bool CompetitionWords::Run(const std::string& word) {
    if (KivoGUI::ViewModel* top = TerminalScreenPrinter::Top())
        for (const Plugged& plugged : _plugged)
            if (plugged.Word == word && plugged.Run(*top)) return true;
    // The terminal may be gone by now, and then nothing is printed. "enter" has no case of its own
    // and gets the last message.
    if (const auto terminal = _terminal.lock())
        terminal->Print(word == "video"   ? "No video is offered here."
                        : word == "again" ? "Nothing to enter again here."
                        : word == "lb"    ? "No leaderboard to open here."
                                          : "Nothing to enter here.");
    return false;
}

// Makes one competition object and shares it among the commands and the watcher, which keep it
// alive as long as the terminal holds them.
void AddCompetitionCommands(OnlineTerminal& terminal) {
    auto competition = std::make_shared<OnlineCompetition>(terminal);
    // The plugged actions hold the object by plain pointer and do not own it. They rely on the
    // commands and the watcher added below to keep it alive.
    competition->PlugWords(CompetitionWords::For(terminal));
    terminal.AddEntryPoint(DailyTournamentCellViewModel::FeatureName, "daily");
    // The text functions are static and capture nothing, so the feature row does not share in
    // owning the object.
    terminal.AddFeatureCellText(DailyTournamentCellViewModel::FeatureName, [] { return OnlineCompetition::DailyCellText(); });
    terminal.AddEntryPoint(TournamentLobbyMainMenuCellViewModel::FeatureName, "tournaments");
    terminal.AddFeatureCellText(TournamentLobbyMainMenuCellViewModel::FeatureName, [] { return OnlineCompetition::LobbyCellText(); });
    terminal.AddCommand("tlobby", "open the tournament lobby, as the main menu's entry does",
                        [competition](OnlineTerminal&, const Args&) { competition->OpenLobby(); });
    terminal.AddCommand("daily", "enter the free daily tournament, as its cell does",
                        [competition](OnlineTerminal&, const Args&) { competition->PressDaily(); });
    terminal.AddCommand("tournaments", "list the tournaments, those waiting for results, the fast-play tiers and entries",
                        [competition](OnlineTerminal&, const Args&) { competition->List(); });
    terminal.AddCommand("entry", "entry N: press entry eN of the list \"tournaments\" printed",
                        [competition](OnlineTerminal&, const Args& args) { competition->PressEntry(args); });
    terminal.AddCommand("t", "t N: open tournament N of the list \"tournaments\" printed",
                        [competition](OnlineTerminal&, const Args& args) { competition->OpenTournament(args); });
    // Shares its method with "fpenter"; just the word shown in the hint differs.
    terminal.AddCommand("fp", "fp N: the details of fast-play tier N, where \"enter\" enters it",
                        [competition](OnlineTerminal&, const Args& args) { competition->OpenFastPlay(args, "fp"); });
    terminal.AddCommand("fpenter", "fpenter N: the details of fast-play tier N, where \"enter\" enters it",
                        [competition](OnlineTerminal&, const Args& args) { competition->OpenFastPlay(args, "fpenter"); });
    // The watcher is what prints a screen once it is on top; the commands above mostly just open
    // it.
    terminal.AddWatcher([competition](OnlineTerminal&) { competition->Watch(); });
}

}  // namespace Zidavo::Client
