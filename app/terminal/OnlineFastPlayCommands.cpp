// The fast-play screens of `dice-client online`. A tier's details print when
// they come on top ("fp N" or "fpenter N" opens them): name, players, the
// prize steps with the lifetime wins beside the grand prize, and the entry
// button, which "enter" presses. After a room's game its standings print
// (event, score, place "2 of 3", prizes, results pending): "again" enters the
// tier again, "lb" opens the room's leaderboard. The leaderboard prints its
// rows "#RANK NAME SCORE", the player's row marked "(you)" and the rows that
// can be challenged "(play)", with placeholders "#- ..." up to six rows;
// "more" loads the next players, "near" more around the player, "me"
// scrolls between the player's row and the leaders, "vs N" asks the player
// ranked N for a game, "enter" enters the tier again; "back" leaves each.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/CompetitionWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalLeaderboards.h"
#include "app/terminal/TerminalScreenPrinter.h"
#include "competition/fastplay/FastPlayLeaderboard.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;


// An absent text becomes an empty string, so callers can join the result into a line without
// testing it first.
std::string Plain(const std::optional<std::string>& text) { return text ? Console::TerminalText(*text) : std::string(); }

// Watch prints whichever of the three fast-play screens is on top, the plugged and added words act
// on that screen, and the ITerminalLeaderboard overrides answer for the room's board.
// TerminalScreenPrinter is a private base, so Say, Top and the row list are for this class's own
// use. Handlers capture the bare this pointer, so the object must stay at one address and outlive
// them.
class OnlineFastPlay final : public ITerminalLeaderboard, TerminalScreenPrinter {
public:
    explicit OnlineFastPlay(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       // The screens named here are the ones Fill has words for and Watch can
                       // print. A further screen needs a branch in all three places; any other
                       // view gets no name.
                       if (dynamic_cast<FastPlayDetailsViewModel*>(&view)) return "Fast play";
                       if (dynamic_cast<FastPlayStandingsViewModel*>(&view)) return "Fast play standings";
                       if (dynamic_cast<FastPlayLeaderboardViewModel*>(&view)) return "Room leaderboard";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    void Watch() {
        // Follow runs before the early returns below, so the screen words are followed even on a
        // frame with no top view or one still in transition.
        _screens.Follow();
        KivoGUI::ViewModel* top = Top();
        if (!top || top->IsTransitioning()) return;
        if (auto* board = dynamic_cast<FastPlayLeaderboardViewModel*>(top)) {
            // IsSettled is tested first, so ShouldPrint is not asked about a board that is still
            // changing. The shape goes with the question because the same board can gain rows
            // while it stays on top.
            if (board->IsSettled() && ShouldPrint(*board, Shape(*board))) PrintBoard(*board);
            return;
        }
        const bool known = dynamic_cast<FastPlayDetailsViewModel*>(top) || dynamic_cast<FastPlayStandingsViewModel*>(top);
        // Only a settled view of another kind gets here. A missing or moving top has already
        // returned, so a transition by itself does not make the printer forget.
        if (!known) return Forget();
        if (!ShouldPrint(*top)) return;
        if (auto* details = dynamic_cast<FastPlayDetailsViewModel*>(top)) return PrintDetails(*details);
        if (auto* standings = dynamic_cast<FastPlayStandingsViewModel*>(top)) return PrintStandings(*standings);
    }

    // Each handler returns true when it has dealt with the word and false when the top view is not
    // one of its screens. "enter" serves two screens, the tier's details and the room's board, and
    // tells them apart by the cast.
    void PlugWords(CompetitionWords& words) {
        words.Plug("enter", [this](KivoGUI::ViewModel& top) {
            if (auto* details = dynamic_cast<FastPlayDetailsViewModel*>(&top)) {
                // Without a tier the word still counts as taken: the player gets the message, and
                // true is returned although no challenge is issued.
                if (!details->Tier()) {
                    Say("No tier to enter.");
                    return true;
                }
                Say("Entering " + Console::TerminalText(details->TournamentName()) + "...");
                details->IssueChallenge();
                return true;
            }
            if (auto* board = dynamic_cast<FastPlayLeaderboardViewModel*>(&top)) {
                Say("Entering again...");
                board->EnterTournament();
                return true;
            }
            return false;
        });
        words.Plug("again", [this](KivoGUI::ViewModel& top) {
            auto* standings = dynamic_cast<FastPlayStandingsViewModel*>(&top);
            if (!standings) return false;
            Say("Entering again...");
            standings->EnterTournament();
            return true;
        });
        words.Plug("lb", [this](KivoGUI::ViewModel& top) {
            auto* standings = dynamic_cast<FastPlayStandingsViewModel*>(&top);
            if (!standings) return false;
            Say("Opening the room's leaderboard...");
            standings->EnterLeaderboards();
            return true;
        });
    }

    // ---- the leaderboard words ----
    void Previous(OnlineTerminal& t) override { t.Print("The room's board starts at its top; \"me\" scrolls to the leaders."); }
    void Nearby(OnlineTerminal& t) override {
        // Board() is null whenever the room's leaderboard is not the top view, and then the word
        // does nothing and prints nothing.
        auto* board = Board();
        if (!board) return;
        if (!board->HasMoreNearby()) return t.Print("No more players around you.");
        t.Print("Loading more players around you...");
        board->LoadMoreNearby();
    }
    void Buddies(OnlineTerminal& t) override { t.Print("The room's board has no buddies list."); }
    // Prints at once, without the IsSettled test that Watch makes, so it shows the entries the
    // board holds at this moment.
    void Global(OnlineTerminal& t) override {
        Reprint();
        if (auto* board = Board()) PrintBoard(*board);
        else t.Print("No leaderboard is open.");
    }
    void Versus(OnlineTerminal& t, int64_t rank) override {
        // The rank is looked up among the rows last printed, not in the board's entries, so a
        // player loaded since then cannot be asked until the board is printed again.
        FastPlayLeaderboardCellViewModel* cell = Row(rank);
        if (!cell) return t.Print("No row #" + std::to_string(rank) + " is shown.");
        if (!cell->IsUserPlayable()) return t.Print("Only the players marked (play) can be asked for a game.");
        // Row only returns cells that have an entry, so the entry needs no test here. Its Player
        // can still be null, which leaves the name empty.
        t.Print("Asking " + Plain(cell->LeaderboardEntry()->Player ? cell->LeaderboardEntry()->Player->Name : std::nullopt) +
                " for a game...");
        cell->CreatePVPGame();
    }
    void Who(OnlineTerminal& t, int64_t) override { t.Print("The room's board shows no player's stats."); }

private:
    // A dynamic_cast of a null pointer gives null, so having no top view and having another screen
    // on top both come out as null.
    static FastPlayLeaderboardViewModel* Board() { return dynamic_cast<FastPlayLeaderboardViewModel*>(Top()); }

    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        // The words keep this Ref instead of the view reference, and each one gets and casts it
        // again when typed. If the Ref then gives null, the cast does too and the word does
        // nothing.
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<FastPlayDetailsViewModel*>(&view)) {
            words.Add("back", "leave the tier's details", [ref](const Args&) {
                if (auto* details = dynamic_cast<FastPlayDetailsViewModel*>(ref.Get())) details->OnPressBack();
            });
            return;
        }
        if (dynamic_cast<FastPlayStandingsViewModel*>(&view)) {
            words.Add("back", "return to the lobby", [ref](const Args&) {
                if (auto* standings = dynamic_cast<FastPlayStandingsViewModel*>(ref.Get())) standings->NavigateBack();
            });
            return;
        }
        if (dynamic_cast<FastPlayLeaderboardViewModel*>(&view)) {
            // Makes this object the leaderboard that answers for the view, through the overrides
            // above. Filling the words for another board replaces the entry held before.
            _entry = TerminalLeaderboards::Show(&view, *this);
            words.Add("more", "the next players of the room", [this, ref](const Args&) {
                auto* board = dynamic_cast<FastPlayLeaderboardViewModel*>(ref.Get());
                if (!board) return;
                if (!board->HasMoreEntries()) return Say("No more players.");
                Say("Loading the next players...");
                board->LoadMore();
            });
            words.Add("me", "scroll to your row, or back to the leaders", [this, ref](const Args&) {
                auto* board = dynamic_cast<FastPlayLeaderboardViewModel*>(ref.Get());
                if (!board) return;
                // Read before the scroll, so the message names the move that was asked for. The
                // button's label further down is read after the scroll and shows what the board
                // offers next.
                const bool toPlayer = board->ScrollsToPlayer();
                if (!board->FastPlayViewMyScore())
                    return Say(toPlayer ? "Your row is not shown." : "The leaders' row is not shown.");
                const auto& me = board->DeviceUser();
                Say(toPlayer && me ? "Scrolled to your row: #" + std::to_string(me->Rank) + " (you)" : "Scrolled to the leaders: #1");
                Say("[" + Console::TerminalText(board->ViewMyScoreText()) + "] (me)");
            });
            words.Add("back", "leave the leaderboard", [ref](const Args&) {
                if (auto* board = dynamic_cast<FastPlayLeaderboardViewModel*>(ref.Get())) board->OnPressBack();
            });
        }
    }

    void PrintDetails(FastPlayDetailsViewModel& details) {
        Say("Fast play: " + Console::TerminalText(details.TournamentName()));
        if (const auto players = details.MaxPlayers()) Say("  " + Plain(players));
        // Clears the printed rows as well as starting a new list, so after a tier's details no row
        // of an earlier board is left for Versus to find.
        Rebuild();
        for (const Engine::Value& step : details.RewardCells()) {
            // A cell is made for each prize step only to have its texts worked out by the view
            // model. SetData has to come before the reads. With place "1st", commodity "50 rolls"
            // and 3 lifetime wins shown, the line is "  1st 50 rolls  (lifetime wins: 3)".
            auto& cell = World().CreateObject("TerminalFastPlayPrize", RowList()).AddComponent<FastPlayDetailCellsViewModel>();
            cell.SetData(step);
            std::string line = "  " + Console::TerminalText(cell.PlaceString()) + " " + Console::TerminalText(cell.CommodityString());
            if (cell.ShowLiftetimeWins()) line += "  (lifetime wins: " + std::to_string(cell.LifetimeWins()) + ")";
            Say(line);
        }
        if (const auto button = details.EnterTournamentText()) Say("[" + Plain(button) + "] (enter); \"back\" leaves");
    }

    void PrintStandings(FastPlayStandingsViewModel& standings) {
        Say(Console::TerminalText(standings.HeaderTitle()) + ": " + Plain(standings.EventName()));
        Say("  Score: " + std::to_string(standings.Score()));
        if (const auto rank = standings.Rank()) Say("  Rank: " + Plain(rank));
        if (standings.ResultsPending()) Say("  The results are pending.");
        if (const auto grand = standings.FastPlayGrandPrizes()) Say("  Grand prize: " + Plain(grand));
        if (const auto place = standings.PlacePrizes()) Say("  Place prize: " + Plain(place));
        // The grand prize goes first: a player who qualifies for both is told of that one only.
        if (standings.QualifyForGrandPrize()) Say("  You won the grand prize!");
        else if (standings.QualifyForPlacePrize()) Say("  You won a place prize!");
        const auto cost = standings.EnterAgainCost();
        // With a cost of "5" the button reads "[Enter again: 5]"; with no cost it reads "[Enter
        // again]".
        Say("[Enter again" + (cost ? ": " + Plain(cost) : std::string()) + "] (again); [Leaderboard] (lb); \"back\" returns to the lobby");
    }

    // Rebuild must come before the first PrintRow, which creates its cell under the new list and
    // adds it to _rows. Leaders are added before nearby players, and Row depends on that order.
    void PrintBoard(FastPlayLeaderboardViewModel& board) {
        Say(Console::TerminalText(board.HeaderTitle()) + ": " + Console::TerminalText(board.TournamentName()));
        Rebuild();
        _rows.clear();
        for (const auto& entry : board.LeaderboardEntries()) PrintRow(entry);
        // Both conditions are needed: the second keeps the "Near you:" heading from standing over
        // an empty list.
        if (board.ShowNearbyUsers() && !board.NearbyEntries().empty()) {
            Say("Near you:");
            for (const auto& entry : board.NearbyEntries()) PrintRow(entry);
        }
        for (int32_t i = 0; i < board.EmptyCellCount(); ++i) Say("  #- ---");
        std::string words;
        // Each piece brings its own leading space and, except the last, its comma. With only more
        // entries to load, the line begins: Type "more" for the next players, "me" (...), "vs N"
        // to challenge.
        if (board.HasMoreEntries()) words += " \"more\" for the next players,";
        if (board.HasMoreNearby()) words += " \"near\" for more around you,";
        words += " \"me\" (" + Console::TerminalText(board.ViewMyScoreText()) + "), \"vs N\" to challenge";
        if (const auto enter = board.EnterTournamentText()) words += ", [" + Plain(enter) + "] (enter)";
        Say("Type" + words + "; \"back\" leaves.");
    }

    void PrintRow(const FastPlayLeaderboardViewModel::Entry& entry) {
        auto& cell = World().CreateObject("TerminalRoomRow", RowList()).AddComponent<FastPlayLeaderboardCellViewModel>();
        cell.GetGameObject().AddComponent<Engine::UI::RectTransform>();
        cell.SetData(Engine::Value::BoxShared(entry));
        // Kept after printing because Versus later calls CreatePVPGame on this very cell.
        _rows.push_back(Engine::Ref<FastPlayLeaderboardCellViewModel>(&cell));
        // Below place 100 the rank column is hidden: the name column holds the place, the score column name and score.
        std::string line = cell.ShowRank() ? "  #" + cell.RankText() + " " + Console::TerminalText(cell.UserNameText()) + "  " +
                                                 Plain(cell.ScoreText())
                                           : "  #" + cell.UserNameText() + " " + Plain(cell.ScoreText());
        if (cell.IsDeviceUser()) line += "  (you)";
        if (cell.IsUserPlayable()) line += "  (play)";
        Say(line);
    }

    FastPlayLeaderboardCellViewModel* Row(int64_t rank) {
        // The first match wins, so a rank printed both among the leaders and under "Near you:"
        // gives the leaders' cell. Refs that are empty and cells without an entry are passed over.
        for (const auto& row : _rows)
            if (row && row->LeaderboardEntry() && row->LeaderboardEntry()->Rank == rank) return row.Get();
        return nullptr;
    }

    // A short key of what the board holds: the three counts, then a letter for each flag that is
    // set. Six entries, two nearby, no placeholders, more to load and a known device user give
    // "6/2/0/md". Names and scores are not part of it.
    static std::string Shape(const FastPlayLeaderboardViewModel& board) {
        return std::to_string(board.LeaderboardEntries().size()) + "/" + std::to_string(board.NearbyEntries().size()) + "/" +
               std::to_string(board.EmptyCellCount()) + "/" + (board.HasMoreEntries() ? "m" : "") +
               (board.HasMoreNearby() ? "n" : "") + (board.DeviceUser() ? "d" : "");
    }

    // The rows' cells under a scroll view of their own, as a list binding makes them.
    void Rebuild() {
        NewRowList("TerminalFastPlayRows", /*scrolls=*/true);
        // Goes together with the new list: a Ref kept from the former one would let "vs N" act on
        // a row no longer printed.
        _rows.clear();
    }

    StackScreenWords _screens;
    std::vector<Engine::Ref<FastPlayLeaderboardCellViewModel>> _rows;
    TerminalLeaderboards::Entry _entry;
};

}  // namespace

void AddFastPlayCommands(OnlineTerminal& terminal) {
    // The plugged words hold only a bare pointer to this object. The watcher's lambda holds the
    // shared_ptr that keeps it alive after this function returns, so the watcher is needed for the
    // words too.
    auto fastPlay = std::make_shared<OnlineFastPlay>(terminal);
    fastPlay->PlugWords(CompetitionWords::For(terminal));
    terminal.AddWatcher([fastPlay](OnlineTerminal&) { fastPlay->Watch(); });
}

}  // namespace Zidavo::Client
