// The ranked leaderboard of `dice-client online`: "lb" on the Rure Rarur
// menu opens it (as the leaderboard tab's button does). It prints the prize
// cell (the season's time left and the champion's frame), "# RANK NAME N
// Wins" rows (the player's marked "(you)", buddies that can be asked for a
// game "(play)") and the block around the player under "Near you:". "more"
// loads the next 20 players, "buddies"/"global" switch the lists, "vs N"
// asks buddy N for a game, "back" leaves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/CompetitionWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "app/terminal/TerminalBoardWords.h"
#include "app/terminal/TerminalLeaderboards.h"
#include "app/terminal/TerminalScreenPrinter.h"
#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/ranked/RankedMenuTabs.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using RankedBoardScreen = RankedPlayLeaderboardViewModel;

// Watch prints the board when its shape changes, and Print leaves behind the cells that "vs N"
// searches. The overrides answer the shared leaderboard words, while Fill adds those that belong
// to this screen alone.
class OnlineRankedBoard final : public ITerminalLeaderboard, TerminalScreenPrinter {
public:
    explicit OnlineRankedBoard(OnlineTerminal& terminal)
        : TerminalScreenPrinter(terminal),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<RankedBoardScreen*>(&view)) return "Ranked leaderboard";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    // Nothing is compared or printed during a transition or before the board has settled, so a
    // list in between is not taken for the final one.
    void Watch() {
        _screens.Follow();
        auto* board = dynamic_cast<RankedBoardScreen*>(Top());
        if (!board) return Forget();
        if (board->IsTransitioning() || !board->IsSettled()) return;
        // A short fingerprint of the lists: 20 global, 5 nearby and no buddy entries, with more to
        // load and the nearby block on, give "g20/5/0mn". Loading 20 more makes it "g40/5/0mn" and
        // the board prints again. Names and scores are not part of it, so a change in those alone
        // does not print.
        const std::string shape = std::string(board->IsGlobalList() ? "g" : "b") + std::to_string(board->GlobalEntries().size()) +
                                  "/" + std::to_string(board->NearbyEntries().size()) + "/" +
                                  std::to_string(board->BuddiesEntries().size()) + (board->HasMoreGlobal() ? "m" : "") +
                                  (board->ShowNearbyUsers() ? "n" : "");
        if (ShouldPrint(*board, shape)) Print(*board);
    }

    // The handler returns false when the top view is not the ranked menu, and true once it has
    // answered, even if the answer is that there is no leaderboard.
    void PlugWords(CompetitionWords& words) {
        words.Plug("lb", [this](KivoGUI::ViewModel& top) {
            auto* menu = dynamic_cast<VizaDidavMenuViewModel*>(&top);
            if (!menu) return false;
            // Inactive objects are searched too, so the word works while the menu shows another
            // tab.
            auto* tab = menu->GetGameObject().GetComponentInChildren<VizaDidavLeaderboardTabViewModel>(/*includeInactive=*/true);
            if (!tab) {
                Say("The ranked leaderboard is not in this build.");
                return true;
            }
            Say("Opening the ranked leaderboard...");
            // Only opens the board; its rows are printed by Watch once it is on top and settled.
            tab->OpenRankedLeaderboard();
            return true;
        });
    }

    void Previous(OnlineTerminal& t) override { TerminalBoardWords::StartsAtTop(t); }
    void Nearby(OnlineTerminal& t) override { TerminalBoardWords::NearbyShown(t); }
    // The view on top is looked up at the moment of the word, and Reprint follows whether or not
    // the toggle changed the list. Global works the same way.
    void Buddies(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<RankedBoardScreen>(Top(), &RankedBoardScreen::ToggleBuddyList);
        Reprint();
    }
    void Global(OnlineTerminal&) override {
        TerminalBoardWords::Toggle<RankedBoardScreen>(Top(), &RankedBoardScreen::ToggleGlobalList);
        Reprint();
    }
    // Searches the cells of the last printing, so the number refers to the rows the player has
    // just read.
    void Versus(OnlineTerminal& t, int64_t rank) override { TerminalBoardWords::AskRowForGame(t, _rows, rank); }
    // The rank is ignored, as the answer is the same for all rows.
    void Who(OnlineTerminal& t, int64_t) override { t.Print("The ranked board shows no player's stats."); }

private:
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        // The words hold this handle instead of the raw view. If it no longer yields a ranked
        // board, the cast gives null and the word does nothing.
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        // Stored in a member so that the entry outlasts this call; a later Fill replaces it.
        _entry = TerminalLeaderboards::Show(&view, *this);
        words.Add("more", "the next 20 players of the ranked season", [this, ref](const Args&) {
            auto* board = dynamic_cast<RankedBoardScreen*>(ref.Get());
            if (!board) return;
            // The buddies list has no further pages, so it gets the same answer as a global list
            // that has reached its end.
            if (!board->IsGlobalList() || !board->HasMoreGlobal()) return Say("No more players.");
            // Stops a second request while one is still running.
            if (board->IsLoading()) return Say("The next players are on their way.");
            Say("Loading the next players...");
            // The new players are not printed here: the larger count changes the shape, and Watch
            // then prints the whole list again from its first row.
            board->LoadMoreGlobal();
        });
        words.Add("back", "leave the ranked leaderboard", [ref](const Args&) {
            if (auto* board = dynamic_cast<RankedBoardScreen*>(ref.Get())) board->OnPressBack();
        });
    }

    // A value that holds no sprite, a null sprite and a sprite without a name all print as "-".
    static std::string FrameText(const Engine::Value& frame) {
        const auto picture = frame.TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr);
        return picture && !picture->name.empty() ? Console::TerminalText(picture->name) : std::string("-");
    }

    void Print(RankedBoardScreen& board) {
        std::string header = Console::TerminalText(board.HeaderTitle()) + ": Rure Rarur";
        // The prize cell is found even when inactive. Without one the header is only the title,
        // and an empty countdown is left out together with its separator.
        if (auto* prize = board.GetGameObject().GetComponentInChildren<RankedPlayLeaderboardPrizeCellTemplateViewModel>(true)) {
            if (const std::string countdown = prize->CountdownText(); !countdown.empty()) header += " | " + Console::TerminalText(countdown);
            header += " | champion's frame: " + FrameText(prize->ChampionFrame());
        }
        Say(header);
        auto& list = NewRowList("TerminalRankedRows", /*scrolls=*/false);
        // Emptied for each printing, so "vs N" cannot reach a row from an earlier list.
        _rows.clear();
        // Each entry is put into a real leaderboard cell and the line is read from it, so rank,
        // score and the "(play)" mark follow the cell's own rules instead of a second set here.
        const auto row = [this, &list](const RankedBoardScreen::Entry& entry) {
            auto& cell = World().CreateObject("TerminalRankedRow", &list).AddComponent<RankedPlayLeaderboardCellViewModel>();
            // Has to come before the reads below, which take their texts from the data given here.
            cell.SetData(Engine::Value::BoxShared(entry));
            _rows.push_back(Engine::Ref<RankedPlayLeaderboardCellViewModel>(&cell));
            std::string line = "  " + cell.RankText() + " " + Console::TerminalText(cell.UserNameText()) + "  " +
                               Console::TerminalText(cell.ScoreText());
            if (cell.IsDeviceUser()) line += "  (you)";
            if (cell.IsUserPlayable()) line += "  (play)";
            Say(line);
        };
        if (board.IsGlobalList()) {
            if (!board.HasGlobalUsers()) Say("  (no players yet)");
            for (const auto& entry : board.GlobalEntries()) row(entry);
            if (board.HasMoreGlobal()) Say("  (more)");
            // These rows go through the same lambda, so a player who is also in the list above
            // gets a second cell in _rows.
            if (board.ShowNearbyUsers() && !board.NearbyEntries().empty()) {
                Say("Near you:");
                for (const auto& entry : board.NearbyEntries()) row(entry);
            }
            Say(std::string("Type \"buddies\" for your friends,") + (board.HasMoreGlobal() ? " \"more\" for the next players," : "") +
                " \"back\" leaves.");
            return;
        }
        Say("Buddies:");
        for (const auto& entry : board.BuddiesEntries()) row(entry);
        // With no buddies the loop prints nothing, and the flag decides between a list still
        // expected and an account with no network linked.
        if (board.BuddiesEntries().empty())
            Say(board.ShowEmptyBuddyText() ? "  Your friends are on their way." : "  Link your social network to see your friends here.");
        Say("Type \"global\" for everyone, \"vs N\" to challenge; \"back\" leaves.");
    }

    StackScreenWords _screens;
    // Filled by Print in printed order and read by Versus.
    std::vector<Engine::Ref<RankedPlayLeaderboardCellViewModel>> _rows;
    TerminalLeaderboards::Entry _entry;
};

}  // namespace

void AddRankedBoardCommands(OnlineTerminal& terminal) {
    auto board = std::make_shared<OnlineRankedBoard>(terminal);
    // The plugged word holds a bare pointer to the board, so it relies on the watcher below to
    // keep the board alive.
    board->PlugWords(CompetitionWords::For(terminal));
    terminal.AddWatcher([board](OnlineTerminal&) { board->Watch(); });
}

}  // namespace Zidavo::Client
