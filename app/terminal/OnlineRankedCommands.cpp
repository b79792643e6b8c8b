// Ranked play in `dice-client online`: "ranked" opens the Rure Rarur menu on
// its main tab (the season's header, wins, average, the rank and the next one,
// the progress, the play button, the next free duel and the recent duels);
// "tab N" switches its tabs (1 main, 2 leaderboard, 3 prizes). The
// leaderboard tab prints the season's community figures, how to reach the
// Master tier and the two frames it gives away ("lb" opens the ranked
// leaderboard, OnlineRankedBoardCommands.cpp); the prizes tab the time left,
// the progress to the next rank, the prizes of this rank and the next, the
// tiers' sections, the Masters and the time to the rank prizes. "duel" presses the Varo Duel's play
// button of the tab shown (elsewhere it starts a duel as that button does), the create-game screen's "5" the same. The
// confirmation prints its buy-in, the forfeit rule, the reward of a win and
// its button, and asks "yes"/"no"; a short ante opens the store's shortage
// screen instead. Once the server made the duel its details print both
// players with their ranks, what both receive and what the winner receives;
// "ok" presses OK and the board opens. A tier reached opens the rank-up
// dialog over the menu (the rank and what came with it); "ok" continues. A finished duel's consequence screen
// prints its outcome, the scores, the rank held and the next one with the
// progress towards it and the prize; "close" closes it.
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/ranked/RankedMenuTabs.h"
#include "competition/ranked/RankedPlayManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "records/game/GameReplies.h"
#include "services/config/ConfigManager.h"
#include "competition/ranked/RankedScreens.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/consequence/RankedGameConsequenceViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

// Null both when no stack is registered and when nothing is on it, so one test at the caller
// covers the two cases.
KivoGUI::ViewModel* TopOfStack() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

// A sprite by the name the terminal reads it by.
std::string SpriteText(const Engine::Value& sprite) {
    // A value that holds no sprite, a null sprite and a sprite without a name all end as "-", so
    // the result can be joined into a line without further checks.
    const auto picture = sprite.TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr);
    return picture && !picture->name.empty() ? Console::TerminalText(picture->name) : std::string("-");
}

// One object serves the commands and the watcher. The commands mostly just press or open
// something; the text appears when Watch later finds the new screen on top. The fields remember
// what was last printed, so that a watcher running again and again speaks only on a change.
class OnlineRanked {
public:
    // weak_from_this gives a usable pointer only if the terminal is already owned by a shared_ptr;
    // otherwise every Print here would do nothing. The second lambda keeps `this`, so the object
    // must stay at its address, which make_shared in AddRankedCommands provides.
    explicit OnlineRanked(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       // The name returned here marks a view as one of ranked play's, and Fill
                       // then supplies its words. The two lists go together: a view type added to
                       // one needs its branch in the other. Every other view gives nullopt.
                       if (dynamic_cast<ConfirmDiceDuelDialogViewModel*>(&view)) return "Varo Duel";
                       if (dynamic_cast<DiceDuelDetailsViewModel*>(&view)) return "Varo Duel details";
                       if (dynamic_cast<VizaDidavMenuViewModel*>(&view)) return "Rure Rarur";
                       if (dynamic_cast<VizaDidavRankUpViewModel*>(&view)) return "Rank up";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    // The duel's result screen is looked up in the world rather than on the view stack, so it is
    // handled before the early returns below, which depend on the top view.
    void Watch() {
        _screens.Follow();
        WatchConsequence();
        KivoGUI::ViewModel* top = TopOfStack();
        // Nothing is forgotten during a transition: the fields stay as they are and a later pass
        // prints the view once it has settled.
        if (!top || top->IsTransitioning()) return;
        auto* confirm = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(top);
        auto* details = dynamic_cast<DiceDuelDetailsViewModel*>(top);
        // The menu leaves before the clear below, because it is compared by its content and can be
        // printed many times while it stays on top, where the dialogs are compared by identity and
        // printed once.
        if (auto* menu = dynamic_cast<VizaDidavMenuViewModel*>(top)) return WatchMenu(*menu);
        // Another view covers the menu or has replaced it. With the shape emptied, the menu is
        // printed in full when it comes back, even if nothing on it changed.
        _menuShape.clear();
        if (auto* rankUp = dynamic_cast<VizaDidavRankUpViewModel*>(top)) {
            // The same object still on top was already announced; without this test the dialog
            // would be printed on every pass.
            if (_printed.Get() == top) return;
            _printed = Engine::Ref<KivoGUI::ViewModel>(top);
            Print("Rank up! " + Console::TerminalText(rankUp->RankAchieved().value_or("")));
            if (const auto reward = rankUp->Reward()) Print("  " + Console::TerminalText(*reward));
            return Print("[Continue] (ok)");
        }
        // Some unrelated view, such as the board, is on top. Forgetting the last printed view lets
        // the same dialog object be announced again if it is reused for the next duel.
        if (!confirm && !details) {
            _printed = {};
            _menuShape.clear();
            return;
        }
        // From here exactly one of confirm and details is set, so the last line can use details
        // without a test of its own.
        if (_printed.Get() == top) return;
        _printed = Engine::Ref<KivoGUI::ViewModel>(top);
        if (confirm) return PrintConfirm(*confirm);
        PrintDetails(*details);
    }

    // A missing configuration service counts as switched off. Only the opening line is printed
    // here; the menu's own text comes from WatchMenu when the view is on top and at rest.
    void OpenMenu() {
        auto* config = FindService<Duvevoze::Client::Services::ConfigManager>();
        if (!config || !config->RankedPlayEnabled()) return Print("Ranked play is switched off.");
        Print("Opening Rure Rarur...");
        RankedPlayManager::OpenMenu();
    }

    // The season is checked first, so no button is pressed and no game is asked for between
    // seasons. The confirmation that may follow is printed by Watch.
    void Duel() {
        auto* manager = FindService<RankedPlayManager>();
        if (!manager || !manager->ActiveSeason()) return Print("No ranked season is running.");
        // On the menu, the play button of the tab shown is pressed, as on the device.
        if (auto* menu = dynamic_cast<VizaDidavMenuViewModel*>(TopOfStack())) {
            // MenuState is a plain int and is cast to the enum to compare it. A tab whose view
            // model can't be found doesn't end the command: control falls through to the direct
            // request at the end.
            const auto state = static_cast<VizaDidavMenuState>(menu->MenuState());
            if (state == VizaDidavMenuState::Main)
                if (auto* tab = FindService<VizaDidavMainTabViewModel>()) return tab->CreateRankedGameButtonPressed();
            if (state == VizaDidavMenuState::Leaderboard)
                if (auto* tab = LeaderboardTab(*menu)) return tab->CreateRankedGameButtonPressed();
            if (state == VizaDidavMenuState::Prizes)
                if (auto* tab = FindService<VizaDidavRewardsViewModel>()) return tab->StartDiceDuel();
        }
        // Reached away from the menu, on a state with no branch above, or when the shown tab's
        // view model was not found.
        manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayHub);
    }

private:
    // Marking the menu as the last printed view also makes a dialog opened over it count as new,
    // even when it is the same dialog object as before.
    void WatchMenu(VizaDidavMenuViewModel& menu) {
        _printed = Engine::Ref<KivoGUI::ViewModel>(&menu);
        auto* tab = FindService<VizaDidavMainTabViewModel>();
        // The shape stands for all that is worth a reprint. It is empty after another view was on
        // top, so the first pass on the menu always differs and prints.
        if (const std::string shape = MenuShape(menu, tab); shape != _menuShape) {
            _menuShape = shape;
            PrintMenu(menu, tab);
            // The banner line belongs under the menu just printed, so it is forgotten here and
            // told again below even if the picture is the same.
            _bannerPrinted.clear();
        }
        // The season's banner picture lands a moment after the menu: told on
        // its own line whenever it changes.
        if (const std::string banner = MenuBanner(menu); banner != _bannerPrinted) {
            // Stored even when it is "none", which is not printed. A picture that goes away and
            // returns therefore counts as a change and gets its line again.
            _bannerPrinted = banner;
            if (banner != "none") Print("  Banner: " + banner);
        }
    }

    // The picture across the top of the menu: the prizes tab draws its own.
    static std::string MenuBanner(VizaDidavMenuViewModel& menu) {
        // If the prizes tab is shown but its view model isn't found, the menu's own picture is
        // named instead.
        if (menu.MenuState() == static_cast<int>(VizaDidavMenuState::Prizes))
            if (auto* prizes = FindService<VizaDidavRewardsViewModel>()) return PictureValueName(prizes->TopMarquee());
        return PictureValueName(menu.TopMarquee());
    }

    // Searched below the menu's own object, inactive children included, so the tab is found even
    // while its object is switched off. Null when the menu has no such tab; the callers test for
    // it.
    static VizaDidavLeaderboardTabViewModel* LeaderboardTab(VizaDidavMenuViewModel& menu) {
        return menu.GetGameObject().GetComponentInChildren<VizaDidavLeaderboardTabViewModel>(/*includeInactive=*/true);
    }

    // What the menu shows, less the countdowns.
    std::string MenuShape(VizaDidavMenuViewModel& menu, VizaDidavMainTabViewModel* tab) {
        // The pieces are joined with "|" into one string that is only compared, never printed. A
        // value that ticks, such as the time left, must stay out of it, or the whole menu would be
        // printed again at each tick. Something new on a tab that should cause a reprint has to be
        // added here as well as to its print method.
        std::string shape = std::to_string(menu.MenuState()) + "|" + menu.SeasonTitle();
        // Only the texts of the tab shown go in, so a change on a hidden tab prints nothing.
        // Without the tab's view model the shape is just the state and the title.
        if (menu.MenuState() == static_cast<int>(VizaDidavMenuState::Leaderboard)) {
            if (auto* board = LeaderboardTab(menu))
                shape += "|" + board->RankedCommunityProgress() + "|" + board->ReachMasterTier() + "|" + board->DuelMasterFrameName() +
                         "|" + board->DuelChampionFrameName();
            return shape;
        }
        // The three tier flags become digits: silver and emerald shown with gold hidden gives
        // "101". A section that opens or closes thus changes the shape even if its text does not.
        if (menu.MenuState() == static_cast<int>(VizaDidavMenuState::Prizes)) {
            if (auto* prizes = FindService<VizaDidavRewardsViewModel>())
                shape += "|" + prizes->CurrentProgressToNextRankString() + "|" + prizes->CurrentRankPrizeString() + "|" +
                         prizes->NextRankPrizeString() + "|" + std::to_string(prizes->ShowSilverTier()) +
                         std::to_string(prizes->ShowGoldTier()) + std::to_string(prizes->ShowEmeraldTier()) + "|" +
                         prizes->PlayersReachedMasterString();
            return shape;
        }
        // No main tab found: the state and title alone decide, and PrintMenu then prints only its
        // first and last lines.
        if (!tab) return shape;
        // The progress is a share of 1 and is rounded to a whole percent as PrintMenu does: 0.426
        // becomes 42.6, plus 0.5 is 43.1, cut to 43. A change too small to alter the printed
        // number therefore causes no reprint.
        shape += "|" + tab->RankedWins() + "|" + tab->AverageScore() + "|" + tab->PlayText() + "|" + SpriteText(tab->ProfileImage()) +
                 "|" + SpriteText(tab->Frame()) + "|" +
                 std::to_string(static_cast<int>(tab->GamesToNextRank() * 100.0f + 0.5f));
        // A duel counts by its id and status, so a new duel or a change of status reprints the
        // list while a running turn clock does not. Null entries are passed over.
        for (const auto& game : tab->RankedGames())
            if (game) shape += "|" + game->GameId.value_or("") + ":" + std::to_string(static_cast<int>(game->Status));
        return shape;
    }

    // The time left is read here, at the moment of printing, and is not refreshed afterwards,
    // because MenuShape leaves it out.
    void PrintMenu(VizaDidavMenuViewModel& menu, VizaDidavMainTabViewModel* tab) {
        const std::string expires = menu.SeasonExpires();
        Print("Rure Rarur: " + Console::TerminalText(menu.SeasonTitle()) + " - " + Console::TerminalText(menu.SeasonSubtitle()) +
              (expires.empty() ? std::string() : " | ends in " + expires));
        // Any state other than leaderboard and prizes is treated as the main tab, provided its
        // view model exists.
        const int state = menu.MenuState();
        if (state == static_cast<int>(VizaDidavMenuState::Leaderboard)) {
            PrintLeaderboardTab(menu);
        } else if (state == static_cast<int>(VizaDidavMenuState::Prizes)) {
            PrintPrizesTab();
        } else if (tab) {
            Print("  " + Console::TerminalText(tab->PlayerName()) + ": " + tab->RankedWins() + " wins, average " + tab->AverageScore());
            Print("  Picture: " + SpriteText(tab->ProfileImage()) + ", frame: " + SpriteText(tab->Frame()));
            Print("  Rank: " + SpriteText(tab->RankIcon()) + ", next: " + SpriteText(tab->NextRankIcon()) + ", progress " +
                  std::to_string(static_cast<int>(tab->GamesToNextRank() * 100.0f + 0.5f)) + "%");
            Print("  [" + Console::TerminalText(tab->PlayText()) + "] (duel)");
            // With a free duel at hand the line is printed only if something follows ": ". "Next
            // free: 3h" has it at 9, and 11 is less than 13, so it prints; "Next free: " has
            // length 11 and is left out. A title without ": " wraps npos + 2 round to 1, so two
            // characters or more are enough to print it. Without a free duel the line is always
            // printed.
            if (!tab->HasFreeDuel() || tab->NextFreeTitle().find(": ") + 2 < tab->NextFreeTitle().size())
                Print("  " + Console::TerminalText(tab->NextFreeTitle()));
            PrintRecent(*tab);
        }
        Print("\"tab 1\" main, \"tab 2\" leaderboard, \"tab 3\" prizes; \"back\" leaves.");
    }

    // Rich text with its line breaks kept, each line indented.
    void PrintLines(const std::string& text, const std::string& indent = "  ") {
        // "a\n\nb" prints "a", skips the empty piece and prints "b". The bound is `<=` because a
        // text ending in a line break leaves `from` equal to the size; substr still accepts that
        // and gives an empty piece, and the missing next break ends the loop. An empty text prints
        // nothing.
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t end = text.find('\n', from);
            const std::string line = Console::TerminalText(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (!line.empty()) Print(indent + line);
            if (end == std::string::npos) break;
            from = end + 1;
        }
    }

    void PrintLeaderboardTab(VizaDidavMenuViewModel& menu) {
        auto* board = LeaderboardTab(menu);
        // The tab is looked up again rather than passed in, so its absence has to be answered here
        // too.
        if (!board) return Print("  The leaderboard tab is not in this build.");
        PrintLines(board->RankedCommunityProgress());
        PrintLines(board->ReachMasterTier());
        // A frame whose name is still empty shows as "-". Both names are part of the menu's shape,
        // so the tab is printed again when one arrives.
        const auto frame = [](const std::string& name) { return name.empty() ? std::string("-") : Console::TerminalText(name); };
        Print("  Frames: Varo Duel Master " + frame(board->DuelMasterFrameName()) + ", champion " + frame(board->DuelChampionFrameName()));
        Print("  [Leaderboard] (lb)  [Play] (duel)");
    }

    // Texts that are empty are left out one by one, so the tab can be printed before all of its
    // data is in; MenuShape brings it back when the prizes or the progress change.
    void PrintPrizesTab() {
        auto* prizes = FindService<VizaDidavRewardsViewModel>();
        if (!prizes) return Print("  The prizes tab is not in this build.");
        if (const std::string left = prizes->MarqueeTimeRemainingString(); !left.empty()) Print("  Ends in " + left);
        Print("  Rank: " + SpriteText(prizes->RankIcon()) + ", next: " + SpriteText(prizes->NextRankIcon()) + ", wins " +
              prizes->CurrentProgressToNextRankString() + " (" +
              std::to_string(static_cast<int>(prizes->CurrentProgressToNextRank() * 100.0f + 0.5f)) + "%)");
        // A player with the top tier finished has no next rank to count wins towards, so the
        // congratulations take the place of that line.
        if (prizes->IsMasterTierFinished()) PrintLines(prizes->CongratulationsMessage());
        else PrintLines(prizes->WinsToNextRankString());
        if (const std::string now = prizes->CurrentRankPrizeString(); !now.empty()) Print("  This rank: " + Console::TerminalText(now));
        if (const std::string next = prizes->NextRankPrizeString(); !next.empty()) Print("  Next rank: " + Console::TerminalText(next));
        // Each section pairs its flag with its text, in the order of printing. The Master section
        // has no flag of its own and is always on, but like the others it still needs a text to
        // appear.
        const std::pair<bool, std::string> sections[] = {{prizes->ShowSilverTier(), prizes->SilverTierRewardsString()},
                                                         {prizes->ShowGoldTier(), prizes->GoldTierRewardsString()},
                                                         {prizes->ShowEmeraldTier(), prizes->EmeraldTierRewardsString()},
                                                         {true, prizes->MasterTierRewardsString()}};
        for (const auto& [shown, text] : sections)
            if (shown && !text.empty()) PrintLines(text);
        PrintLines(prizes->PlayersReachedMasterString());
        PrintLines(prizes->RankedPrizesAvailibleTimeString());
        Print("  [Play] (duel)");
    }

    // The rows are read through the same cell view model the menu uses, one built per game, so
    // that names, results and clocks come out in its wording instead of being worked out again
    // here.
    void PrintRecent(VizaDidavMainTabViewModel& tab) {
        const auto games = tab.RankedGames();
        if (games.empty()) return Print("  Recent games: (none)");
        Print("  Recent games:");
        auto terminal = _terminal.lock();
        if (!terminal) return;
        // The list of the previous print is destroyed first, and its cells hang below it. Without
        // this each reprint of the menu would leave another set of objects in the world.
        if (_cells) _cells->Destroy();
        auto& list = terminal->World().CreateObject("TerminalRecentDuels");
        list.AddComponent<Engine::UI::RectTransform>();
        _cells = Engine::Ref<Engine::GameObject>(&list);
        int row = 0;
        for (const auto& game : games) {
            auto& cell = terminal->World().CreateObject("TerminalRecentDuel", &list).AddComponent<RecentGameCellViewModel>();
            // The cell must be given its game before any of its texts are read, since they all
            // describe that game.
            cell.SetData(Engine::Value::BoxShared(game));
            std::string line = "  " + std::to_string(++row) + ". " + Console::TerminalText(cell.OpponentName()) + "  |  " +
                               Console::TerminalText(cell.Result());
            // The clock is optional and is tested before it is used. It is added only for a
            // running duel and only if it differs from the result text, so the same words don't
            // appear twice in a row.
            if (const auto clock = cell.TurnClock(); clock && cell.InProgress() && *clock != cell.Result())
                line += "  |  " + Console::TerminalText(*clock);
            if (!cell.InProgress()) line += "  (finished)";
            Print(line);
        }
    }

    // Works on edges: hidden to shown prints the result and adds its words, shown to hidden takes
    // the words away, and while it stays shown only a changed rank line is printed.
    void WatchConsequence() {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        // The world is searched only while no screen is known. If several are found, the last one
        // is kept.
        if (!_consequence)
            for (auto* screen : terminal->World().FindObjectsOfType<RankedGameConsequenceViewModel>(true))
                _consequence = Engine::Ref<RankedGameConsequenceViewModel>(screen);
        auto* screen = _consequence.Get();
        // A screen that exists may still be hidden, so it also has to be active and at rest. A
        // closing animation therefore already counts as not shown and ends its words.
        const bool shown = screen && screen->GetGameObject().ActiveInHierarchy() && !screen->IsTransitioning();
        if (shown && !_consequenceShown) {
            PrintConsequence(*screen);
            _consequenceWords = terminal->ScreenWords("Varo Duel over", nullptr);
            // The screen is fetched again when the word is typed, because it may have gone since
            // the word was added.
            _consequenceWords.Add("close", "close the duel's result", [this](const Args&) {
                if (auto* shownScreen = _consequence.Get()) shownScreen->Dismiss();
            });
            // The same word as the general command of AddRankedCommands, but here it leaves
            // through the result screen's own button.
            _consequenceWords.Add("ranked", "leave the result for Rure Rarur, ranked play's menu", [this](const Args&) {
                if (auto* shownScreen = _consequence.Get()) Console::Press(shownScreen, "EnterVizaDidav");
            });
        }
        // The standing the seasons' refresh brings after the game's end.
        if (shown && _consequenceShown && RankLine(*screen) != _rankLine) {
            _rankLine = RankLine(*screen);
            Print(_rankLine);
        }
        // Assigning an empty registration gives up the words, so "close" does not outlive the
        // screen.
        if (!shown && _consequenceShown) _consequenceWords = {};
        // Must come last: the tests above compare this pass with the previous one.
        _consequenceShown = shown;
    }

    // Serves both as the text to print and as the value to compare, so a difference in it is by
    // definition a visible one. Despite its name, the percentage is a share of 1: 0.4 prints as
    // "40%".
    static std::string RankLine(RankedGameConsequenceViewModel& screen) {
        const auto sprite = [](const SpritePtr& picture) {
            return picture && !picture->name.empty() ? Console::TerminalText(picture->name) : std::string("-");
        };
        return "  Rank: " + sprite(screen.PlayerRank()) + ", next: " + sprite(screen.NextRank()) + ", wins " +
               screen.RankProgress() + " (" + std::to_string(static_cast<int>(screen.RankProgressPercentage() * 100.0f + 0.5f)) +
               "%)";
    }

    void PrintConsequence(RankedGameConsequenceViewModel& screen) {
        Print("Varo Duel over: " + Console::TerminalText(screen.GameOutcomeText().value_or("")) + " " +
              std::to_string(screen.TotalPlayerScore()) + "-" + std::to_string(screen.TotalOpponentScore()));
        // Remembered before printing, as the starting point for the comparison in
        // WatchConsequence.
        _rankLine = RankLine(screen);
        Print(_rankLine);
        if (const std::string prize = screen.WinRewardLeftSide(); !prize.empty()) Print("  Your prize: " + Console::TerminalText(prize));
        Print("[Close] (close)");
        Print("[Rure Rarur] (ranked)");
    }

    // Gives each view the words that act on it. The lambdas keep a Ref and cast it again when the
    // word is typed; if the view is gone the cast gives null and the word does nothing.
    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<ConfirmDiceDuelDialogViewModel*>(&view)) {
            words.Add("yes", "start the Varo Duel", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(ref.Get())) {
                    // Printed before the press, so that it stands ahead of anything the press
                    // itself leads to.
                    Print("Starting the Varo Duel...");
                    dialog->OnOK();
                }
            });
            words.Add("no", "keep your ante", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(ref.Get())) {
                    Print("Varo Duel cancelled.");
                    dialog->OnCancel();
                }
            });
            // "back" goes through the dialog's back handler and "no" through its cancel button, so
            // each follows its own path in the dialog even though the printed line is the same.
            words.Add("back", "cancel the Varo Duel", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(ref.Get())) {
                    Print("Varo Duel cancelled.");
                    dialog->OnPressBack();
                }
            });
            return;
        }
        // "ok" is offered by this view and by the rank-up dialog; the view's type decides which
        // handler it reaches.
        if (dynamic_cast<DiceDuelDetailsViewModel*>(&view))
            words.Add("ok", "open the duel's board", [ref](const Args&) {
                if (auto* details = dynamic_cast<DiceDuelDetailsViewModel*>(ref.Get())) details->OnOk();
            });
        if (dynamic_cast<VizaDidavRankUpViewModel*>(&view))
            words.Add("ok", "continue", [ref](const Args&) {
                if (auto* rankUp = dynamic_cast<VizaDidavRankUpViewModel*>(ref.Get())) rankUp->ClickContinue();
            });
        if (dynamic_cast<VizaDidavMenuViewModel*>(&view)) {
            words.Add("tab", "tab N: 1 main, 2 leaderboard, 3 prizes", [this, ref](const Args& args) {
                auto* menu = dynamic_cast<VizaDidavMenuViewModel*>(ref.Get());
                if (!menu) return;
                // The argument is compared as text, so "tab" alone, "tab 4" and "tab 01" all get
                // the hint. The new tab is printed by WatchMenu, since the state is part of the
                // shape.
                const std::string which = args.empty() ? std::string() : args[0];
                if (which == "1") menu->OpenMainMenu();
                else if (which == "2") menu->OpenLeaderboardMenu();
                else if (which == "3") menu->OpenPrizesMenu();
                else Print("tab 1, tab 2 or tab 3.");
            });
            words.Add("back", "leave Rure Rarur", [ref](const Args&) {
                auto* stack = FindService<KivoGUI::RootViewStack>();
                // Pop takes whatever is on top, so it is called only while that is still this
                // menu; otherwise a dialog over it would be closed instead.
                if (ref && stack && stack->Current() == ref.Get()) stack->Pop(nullptr);
            });
        }
    }

    void PrintConfirm(ConfirmDiceDuelDialogViewModel& dialog) {
        Print("Start a Varo Duel?");
        // The ante's line is left out when the dialog has no text for it; the other lines are
        // printed as they come.
        if (const std::string buyIn = dialog.BuyInText(); !buyIn.empty()) Print("  " + Console::TerminalText(buyIn));
        Print("  " + Console::TerminalText(dialog.ForfeitRules()));
        Print("  " + Console::TerminalText(dialog.RewardText()));
        Print("[" + Console::TerminalText(dialog.ButtonText()) + "] (yes/no)");
    }

    // Without an opponent yet, the name is printed alone, with no rank in brackets after it.
    void PrintDetails(DiceDuelDetailsViewModel& details) {
        Print("Varo Duel: " + Console::TerminalText(details.PlayerName()) + " (" + SpriteText(details.PlayerRankImage()) + ") vs " +
              Console::TerminalText(details.OpponentName()) +
              (details.HasOpponent() ? " (" + SpriteText(details.OpponentRankImage()) + ")" : std::string()));
        Print("  " + Console::TerminalText(details.BothPlayerReward()));
        Print("  " + Console::TerminalText(details.WinnerReward()));
        Print("[OK] (ok)");
    }

    // Every line of this class goes through here, so once the terminal is gone they are all
    // dropped quietly.
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    // Weak because the terminal's commands and watcher hold this object; a shared pointer back
    // would keep both alive for ever.
    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    // The view last announced, or the menu while it is on top. Used only for comparing with the
    // top view.
    Engine::Ref<KivoGUI::ViewModel> _printed;
    Engine::Ref<RankedGameConsequenceViewModel> _consequence;
    TerminalWords::Registration _consequenceWords;
    bool _consequenceShown = false;
    std::string _rankLine;
    // Empty means the menu has to be printed in full the next time it is seen.
    std::string _menuShape;
    std::string _bannerPrinted;
    // The helper list behind the recent duels. It stays in the world until the next print replaces
    // it.
    Engine::Ref<Engine::GameObject> _cells;
};

}  // namespace

// The three lambdas share one object and keep it alive for as long as the terminal keeps them. The
// watcher is as necessary as the commands: without it the screens would open but nothing on them
// would be printed.
void AddRankedCommands(OnlineTerminal& terminal) {
    auto ranked = std::make_shared<OnlineRanked>(terminal);
    terminal.AddCommand("duel", "start a Varo Duel (ranked play)", [ranked](OnlineTerminal&, const Args&) { ranked->Duel(); });
    terminal.AddCommand("ranked", "open Rure Rarur, ranked play's menu", [ranked](OnlineTerminal&, const Args&) { ranked->OpenMenu(); });
    terminal.AddWatcher([ranked](OnlineTerminal&) { ranked->Watch(); });
}

}  // namespace Zidavo::Client
