// The tournament leaderboard of `dice-client online`: "lb" on a tournament's
// screen or its standings opens it. The global list prints "#RANK NAME SCORE"
// rows (the player's marked "(you)", those that can be challenged "(play)"),
// the block around the player under "Near you:" and placeholders "#- ---" up
// to six rows; the buddies list prints the friends on the board and, under
// "Invite:", the friends who have not entered ("invite N" invites one,
// "inviteall" every one not yet invited; without a linked social network it
// says so). "more" loads the next players, "near" more around the player,
// "me" scrolls between the player's row and the leader's, "vs N" asks the
// player ranked N for a game, "enter" enters the tournament, "back" leaves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/CompetitionWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalBoardWords.h"
#include "app/terminal/TerminalLeaderboards.h"
#include "app/terminal/TerminalScreenPrinter.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/tournaments/TournamentLeaderboard.h"
#include "competition/tournaments/TournamentScreens.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using Board = TournamentLeaderboardViewModel;

// Each printed line is backed by a cell component built for it, and "vs N" and "invite N" act
// through the cells of the last print. Watch decides when to print, Print fills the two lists of
// cells, and the word handlers read them.
class OnlineTournamentBoard final : public ITerminalLeaderboard, TerminalScreenPrinter {
public:
    // Both base and _screens get the terminal. The second lambda keeps a plain this, so the object
    // must stay at one address while its words are in use; AddTournamentBoardCommands creates it
    // with make_shared and does not move it.
    explicit OnlineTournamentBoard(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       // Only the tournament leaderboard gets a title here. Any other view yields
                       // nullopt, which marks it as not belonging to this object.
                       if (dynamic_cast<Board*>(&view)) return "Tournament leaderboard";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    // Called from the terminal's watcher, so it has to be cheap to repeat: it follows the screen
    // stack first, then returns early unless a settled board is on top whose shape calls for a
    // print.
    void Watch() {
        _screens.Follow();
        auto* board = dynamic_cast<Board*>(Top());
        if (!board) return Forget();
        // A board still moving in or still loading is left alone without recording anything, so a
        // later Watch can print it once its lists are complete.
        if (board->IsTransitioning() || !board->IsSettled()) return;
        if (ShouldPrint(*board, Shape(*board))) Print(*board);
    }

    // Each handler receives the top view and returns true only if it handled the word. False means
    // the view is not one it knows; "lb" typed on the leaderboard itself, for instance, matches
    // neither cast and returns false.
    void PlugWords(CompetitionWords& words) {
        words.Plug("lb", [this](KivoGUI::ViewModel& top) {
            if (auto* screen = dynamic_cast<TournamentViewModel*>(&top)) {
                Say("Opening the tournament's leaderboard...");
                screen->EnterLeaderboards();
                return true;
            }
            if (auto* standings = dynamic_cast<StandingsViewModel*>(&top)) {
                Say("Opening the tournament's leaderboard...");
                standings->EnterLeaderboards();
                return true;
            }
            return false;
        });
        words.Plug("enter", [this](KivoGUI::ViewModel& top) {
            auto* board = dynamic_cast<Board*>(&top);
            if (!board) return false;
            Say("Entering " + Console::TerminalText(board->TournamentName()) + "...");
            board->EnterTournament();
            return true;
        });
    }

    void Previous(OnlineTerminal& t) override { t.Print("The board starts at its top; \"me\" scrolls to the leaders."); }
    void Nearby(OnlineTerminal& t) override {
        auto* board = dynamic_cast<Board*>(Top());
        if (!board) return;
        // The buddies list gets the same answer as an exhausted block, since nearby players are
        // loaded only for the global list.
        if (!board->IsGlobalList() || !board->HasMoreNearby()) return t.Print("No more players around you.");
        t.Print("Loading more players around you...");
        board->LoadMoreNearby();
    }
    // Nothing is printed here. Print is called only from Watch, so the switched list appears on a
    // later Watch, after Reprint and once the board has settled again.
    void Buddies(OnlineTerminal& t) override {
        auto* board = dynamic_cast<Board*>(Top());
        if (!board) return;
        board->ToggleBuddyList();
        Reprint();
        (void)t;
    }
    void Global(OnlineTerminal& t) override {
        auto* board = dynamic_cast<Board*>(Top());
        if (!board) return;
        board->ToggleGlobalList();
        Reprint();
        (void)t;
    }
    // N is a place on the board, not a position in the printout: "vs 57" looks for the shown row
    // whose Rank is 57, even if it is the third line under "Near you:". Places that were not in
    // the last print are refused.
    void Versus(OnlineTerminal& t, int64_t rank) override {
        TournamentLeaderboardCellViewModel* cell = Row(rank);
        if (!cell) return t.Print("No row #" + std::to_string(rank) + " is shown.");
        if (!cell->IsUserPlayable()) return t.Print("Only the players marked (play) can be asked for a game.");
        // An entry may come without a player, and a player without a name; both cases give an
        // empty name in the message and the game is still asked for.
        const auto& player = cell->LeaderboardEntry()->Player;
        t.Print("Asking " + Console::TerminalText(player ? player->Name.value_or("") : std::string()) + " for a game...");
        cell->CreatePVPGame();
    }
    void Who(OnlineTerminal& t, int64_t) override { t.Print("The tournament's board shows no player's stats."); }

private:
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        // The handlers keep this reference instead of the bare view and cast it again on each use.
        // A reference that has become empty casts to null, and the word then does nothing.
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        // The entry makes this object the one that answers the shared leaderboard words for the
        // view. It is kept in a member so that it outlives this call; the next Fill replaces it.
        _entry = TerminalLeaderboards::Show(&view, *this);
        words.Add("more", "the next players of the board", [this, ref](const Args&) {
            auto* board = dynamic_cast<Board*>(ref.Get());
            if (!board) return;
            if (!board->IsGlobalList() || !board->HasMoreGlobal()) return Say("No more players.");
            Say("Loading the next players...");
            board->LoadMoreGlobal();
        });
        words.Add("me", "scroll to your row, or back to the leaders", [this, ref](const Args&) {
            auto* board = dynamic_cast<Board*>(ref.Get());
            if (!board) return;
            // Read before the scroll is made, because the messages below must name the direction
            // that was asked for even if the call changes what ScrollsToPlayer answers. The button
            // text, in contrast, is read after the call.
            const bool toPlayer = board->ScrollsToPlayer();
            if (!board->TournamentViewMyScore()) return Say(toPlayer ? "Your row is not shown." : "The leaders' row is not shown.");
            const auto& me = board->DeviceUser();
            Say(toPlayer && me ? "Scrolled to your row: #" + std::to_string(me->Rank) + " (you)" : "Scrolled to the leaders: #1");
            Say("[" + Console::TerminalText(board->ViewMyScoreText()) + "] (me)");
        });
        words.Add("invite", "invite N: invite friend N of the buddies list's invitations", [this, ref](const Args& args) {
            auto* board = dynamic_cast<Board*>(ref.Get());
            if (!board) return;
            // Exactly one argument is accepted, so "invite" and "invite 1 2" both end in the usage
            // line. The position is checked against the invitations of the last print and then
            // used directly as an index into _invites.
            const auto n = args.size() == 1 ? Console::ListPosition(args, 0, _invites.size()) : std::nullopt;
            if (!n || !_invites[*n]) return Say("invite N: N is a friend listed under \"Invite:\" (\"buddies\" shows them).");
            auto* cell = _invites[*n].Get();
            // Friends already invited keep their number in the list, so the refusal has to happen
            // here and not by leaving them out.
            if (cell->InvitedToTournament()) return Say("Already invited.");
            Say("Inviting " + Console::TerminalText(cell->UserNameText()) + "...");
            cell->InviteToTournament();
        });
        words.Add("inviteall", "invite every friend not yet invited", [this, ref](const Args&) {
            auto* board = dynamic_cast<Board*>(ref.Get());
            if (!board) return;
            if (!board->InviteAll()) return Say("Nobody to invite.");
            Say("Sending the invitations...");
        });
        words.Add("back", "leave the leaderboard", [ref](const Args&) {
            if (auto* board = dynamic_cast<Board*>(ref.Get())) board->OnPressBack();
        });
    }

    void Print(Board& board) {
        Say(Console::TerminalText(board.HeaderTitle()) + ": " + Console::TerminalText(board.TournamentName()));
        // Must come before the first row: PrintRow and the invite loop hang their cells under the
        // new row list and append to the vectors emptied here.
        Rebuild();
        if (board.IsGlobalList()) {
            for (const auto& entry : board.GlobalEntries()) PrintRow(entry);
            if (board.HasMoreGlobal()) Say("  (more)");
            // The heading needs both the board's consent and at least one entry, so "Near you:" is
            // not printed above nothing.
            if (board.ShowNearbyUsers() && !board.NearbyEntries().empty()) {
                Say("Near you:");
                for (const auto& entry : board.NearbyEntries()) PrintRow(entry);
            }
            for (int32_t i = 0; i < board.EmptyGlobalCellCount(); ++i) Say("  #- ---");
            std::string words = " \"buddies\" for your friends,";
            if (board.HasMoreGlobal()) words += " \"more\" for the next players,";
            if (board.HasMoreNearby()) words += " \"near\" for more around you,";
            words += " \"me\" (" + Console::TerminalText(board.ViewMyScoreText()) + "), \"vs N\" to challenge";
            Say("Type" + words + ", [" + Console::TerminalText(board.EnterTournamentText()) + "] (enter); \"back\" leaves.");
            return;
        }
        Say("Buddies:");
        if (board.ShowBuddyCallToAction()) Say("  Link your social network to see your friends here.");
        for (const auto& entry : board.BuddiesEntries()) PrintRow(entry);
        if (!board.InviteEntries().empty()) Say("Invite:");
        int n = 0;
        for (const auto& invite : board.InviteEntries()) {
            auto& cell = World().CreateObject("TerminalInviteRow", RowList()).AddComponent<TournamentLeaderboardInviteCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(invite));
            // Pushed once per printed line, in step with n, so the friend printed as number 3 is
            // _invites[2]. Skipping a friend in only one of the two would make "invite N" reach
            // the wrong one.
            _invites.push_back(Engine::Ref<TournamentLeaderboardInviteCellViewModel>(&cell));
            const std::string number = std::to_string(++n);
            Say("  " + number + ". " + Console::TerminalText(cell.UserNameText()) + (invite->Invited ? "  (invited)" : "") +
                "  (invite " + number + ")");
        }
        for (int32_t i = 0; i < board.EmptyBuddyCellCount(); ++i) Say("  #- ---");
        Say(std::string("Type \"global\" for everyone,") + (board.ShowInviteAll() ? " \"inviteall\" to invite every friend," : "") +
            " \"vs N\" to challenge; \"back\" leaves.");
    }

    // The data is set before any text is read, since rank, name, score and the two marks all come
    // from the cell. The cell stays referenced in _rows so that "vs N" can later start the game
    // through it.
    void PrintRow(const Board::Entry& entry) {
        auto& cell = World().CreateObject("TerminalTournamentRow", RowList()).AddComponent<TournamentLeaderboardCellViewModel>();
        cell.GetGameObject().AddComponent<Engine::UI::RectTransform>();
        cell.SetData(Engine::Value::BoxShared(entry));
        _rows.push_back(Engine::Ref<TournamentLeaderboardCellViewModel>(&cell));
        // From place 100 on the rank column is hidden: the name column holds the place, the score column name and score.
        std::string line = cell.ShowRank() ? "  #" + cell.RankText() + " " + Console::TerminalText(cell.UserNameText()) + "  " +
                                                 Console::TerminalText(cell.ScoreText())
                                           : "  #" + cell.UserNameText() + " " + Console::TerminalText(cell.ScoreText());
        if (cell.IsDeviceUser()) line += "  (you)";
        if (cell.IsUserPlayable()) line += "  (play)";
        Say(line);
    }

    // The first match in print order wins, so a player shown both in the global list and under
    // "Near you:" is reached through the global row. Rows whose cell is gone or has no entry are
    // skipped.
    TournamentLeaderboardCellViewModel* Row(int64_t rank) {
        for (const auto& row : _rows)
            if (row && row->LeaderboardEntry() && row->LeaderboardEntry()->Rank == rank) return row.Get();
        return nullptr;
    }

    // A summary compared between Watch calls to notice that the lists changed. A global list of 20
    // entries with 5 nearby, no buddies, invitations or empty cells, more on both sides and a
    // known player gives "g20/5/0/0/0mnd". Names and scores are not part of it.
    static std::string Shape(const Board& board) {
        return std::string(board.IsGlobalList() ? "g" : "b") + std::to_string(board.GlobalEntries().size()) + "/" +
               std::to_string(board.NearbyEntries().size()) + "/" + std::to_string(board.BuddiesEntries().size()) + "/" +
               std::to_string(board.InviteEntries().size()) + "/" + std::to_string(board.EmptyGlobalCellCount()) +
               (board.HasMoreGlobal() ? "m" : "") + (board.HasMoreNearby() ? "n" : "") + (board.DeviceUser() ? "d" : "");
    }

    // List and references are renewed together, so after a print the words can reach only rows and
    // invitations of that print.
    void Rebuild() {
        NewRowList("TerminalTournamentRows", /*scrolls=*/true);
        _rows.clear();
        _invites.clear();
    }

    StackScreenWords _screens;
    std::vector<Engine::Ref<TournamentLeaderboardCellViewModel>> _rows;
    // Index is the printed invitation number minus one; empty after a print of the global list.
    std::vector<Engine::Ref<TournamentLeaderboardInviteCellViewModel>> _invites;
    TerminalLeaderboards::Entry _entry;
};

// The season's leaderboard ("season" in the lobby): the countdown, the prize
// tiers, "#RANK NAME SCORE" rows (the player's "(you)"), the block around the
// player under "Near you:"; "more" loads the next 20, "buddies"/"global"
// switch the lists, "vs N" challenges a buddy, "who N" shows the stats of the
// player of place N (printed by the stats view), "back" leaves.
class OnlineSeasonBoard final : public ITerminalLeaderboard, TerminalScreenPrinter {
public:
    using Season = SeasonsLeaderboardViewModel;
    explicit OnlineSeasonBoard(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<Season*>(&view)) return "Season leaderboard";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    void Watch() {
        _screens.Follow();
        auto* board = dynamic_cast<Season*>(Top());
        if (!board) return Forget();
        if (board->IsTransitioning() || !board->IsSettled()) return;
        // Same idea as the tournament board's Shape with fewer parts: 20 global entries, 5 nearby,
        // no buddies and more to load give "g20/5/0m".
        const std::string shape = std::string(board->IsGlobalList() ? "g" : "b") + std::to_string(board->GlobalEntries().size()) +
                                  "/" + std::to_string(board->NearbyEntries().size()) + "/" +
                                  std::to_string(board->BuddiesEntries().size()) + (board->HasMoreGlobal() ? "m" : "");
        if (ShouldPrint(*board, shape)) Print(*board);
    }

    void Previous(OnlineTerminal& t) override { TerminalBoardWords::StartsAtTop(t); }
    void Nearby(OnlineTerminal& t) override { TerminalBoardWords::NearbyShown(t); }
    void Buddies(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<Season>(Top(), &Season::ToggleBuddyList);
        Reprint();
    }
    void Global(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<Season>(Top(), &Season::ToggleGlobalList);
        Reprint();
    }
    void Versus(OnlineTerminal& t, int64_t rank) override { TerminalBoardWords::AskRowForGame(t, _rows, rank); }
    // "who N": the stats of the player of the shown row of place N, as tapping the row shows them.
    void Who(OnlineTerminal& t, int64_t rank) override {
        // The row is looked for before the stats service is checked, so a place that is not shown
        // gets the "No row" answer whether or not stats are available.
        for (const auto& row : _rows)
            if (row && row->LeaderboardEntry() && row->LeaderboardEntry()->Rank == rank) {
                if (!FindService<StatsHeaderViewModel>()) return t.Print("The stats are not available yet.");
                // Has to precede FollowStatsPage, which expects the row to have pushed the stats
                // header already. The message follows only if that page is really being followed.
                row->ShowStats();
                if (FollowStatsPage(t, row->LeaderboardEntry()->UserId)) t.Print("Fetching the stats...");
                return;
            }
        t.Print("No row #" + std::to_string(rank) + " is shown.");
    }

private:
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        _entry = TerminalLeaderboards::Show(&view, *this);
        words.Add("more", "the next 20 players of the season", [this, ref](const Args&) {
            auto* board = dynamic_cast<Season*>(ref.Get());
            if (!board) return;
            if (!board->IsGlobalList() || !board->HasMoreGlobal()) return Say("No more players.");
            Say("Loading the next players...");
            board->LoadMoreGlobal();
        });
        words.Add("back", "leave the season's leaderboard", [ref](const Args&) {
            if (auto* board = dynamic_cast<Season*>(ref.Get())) board->OnPressBack();
        });
    }

    void Print(Season& board) {
        Say(Console::TerminalText(board.HeaderTitle()) + ": " + Console::TerminalText(board.CountdownText()));
        // Prize tiers and player rows share this one list, but only player rows enter _rows, so a
        // place number cannot pick a prize tier.
        auto& list = NewRowList("TerminalSeasonRows", /*scrolls=*/false);
        _rows.clear();
        for (const auto& tier : board.PrizeCells()) {
            auto& cell = World().CreateObject("TerminalSeasonPrize", &list).AddComponent<SeasonsLeaderboardPrizesCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(tier));
            Say("  " + Console::TerminalText(cell.TierTitleText()) + ": " + Console::TerminalText(cell.PrizeText()));
        }
        // Captures the list by reference, which is fine because the lambda is used only within
        // this call.
        const auto row = [this, &list](const Season::Entry& entry) {
            auto& cell = World().CreateObject("TerminalSeasonRow", &list).AddComponent<SeasonsTournamentLeaderboardCellViewModel>();
            cell.SetData(Engine::Value::BoxShared(entry));
            _rows.push_back(Engine::Ref<SeasonsTournamentLeaderboardCellViewModel>(&cell));
            std::string line = "  #" + cell.RankText() + " " + Console::TerminalText(cell.UserNameText()) + "  " +
                               Console::TerminalText(cell.ScoreText().value_or(""));
            if (cell.IsDeviceUser()) line += "  (you)";
            if (cell.IsUserPlayable()) line += "  (play)";
            Say(line);
        };
        if (board.IsGlobalList()) {
            for (const auto& entry : board.GlobalEntries()) row(entry);
            if (board.HasMoreGlobal()) Say("  (more)");
            if (board.ShowNearbyUsers() && !board.NearbyEntries().empty()) {
                Say("Near you:");
                for (const auto& entry : board.NearbyEntries()) row(entry);
            }
            Say(std::string("Type \"buddies\" for your friends,") + (board.HasMoreGlobal() ? " \"more\" for the next players," : "") +
                " \"who N\" for a player's stats, \"back\" leaves.");
            return;
        }
        Say("Buddies:");
        const auto buddies = board.BuddiesEntries();
        for (const auto& entry : buddies) row(entry);
        // An empty list has two causes, and ShowEmptyBuddyText tells them apart: true means no
        // friend has played, false means no social network is linked.
        if (buddies.empty()) Say(board.ShowEmptyBuddyText() ? "  None of your friends has played this season." : "  Link your social network to see your friends here.");
        Say("Type \"global\" for everyone, \"vs N\" to challenge, \"who N\" for a player's stats; \"back\" leaves.");
    }

    StackScreenWords _screens;
    std::vector<Engine::Ref<SeasonsTournamentLeaderboardCellViewModel>> _rows;
    TerminalLeaderboards::Entry _entry;
};

}  // namespace

void AddTournamentBoardCommands(OnlineTerminal& terminal) {
    auto board = std::make_shared<OnlineTournamentBoard>(terminal);
    // The plugged words hold only a plain this; the watcher added next holds the shared pointer
    // that keeps the board alive after this function returns.
    board->PlugWords(CompetitionWords::For(terminal));
    terminal.AddWatcher([board](OnlineTerminal&) { board->Watch(); });
    auto season = std::make_shared<OnlineSeasonBoard>(terminal);
    // The season board plugs no competition words; its watcher is likewise its only owner once
    // this function ends.
    terminal.AddWatcher([season](OnlineTerminal&) { season->Watch(); });
}

}  // namespace Zidavo::Client
