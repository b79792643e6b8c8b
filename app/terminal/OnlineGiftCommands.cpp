// The gifting game in `dice-client online`. The server's offer (or
// ":ggEvent KEY" outside release builds) pushes the gift-duplicate panel,
// which prints once it is on top: its title, the dice with its rarity pips,
// the player and the buddy slot. "gift" prints it again, "gift buddies"
// opens the buddy picker over it (its rows with the games played together),
// "gift start" starts the game; "close" gives the prize up, after the
// gifting forfeit alert's "FORFEIT PRIZE?" (yes/no). On the picker "/TEXT"
// searches by name, "pick N" chooses row N and returns to the panel,
// "lucky" starts against a random opponent and "back" returns.
//
// The recipient's gifting game opens ("o N") on the request popup ("Ann
// sent you Mistery Varo!"): "gift accept" opens the board, "gift decline"
// forfeits it (after the forfeit alert).
//
// At the game's end the recipient's first look prints the mystery-dice
// reveal: "gift swipe" flicks the die through the engine's touch input (a
// swipe across the screen, one touch phase a frame). Then each player's
// gift-complete screen prints (subtitle, main gift, gifts line, rarity):
// "close" closes it, "gift rematch" asks for a new game. A player whose
// opponent ended the game sees it on opening the finished game ("o payout N"
// or "o N"), after its consequence screen. ":loadmisterydiceanim" plays the
// reveal alone outside release builds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Input.h"
#include "events/gifting/GiftCompleteScreens.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/GiftingScreens.h"
#include "gameplay/ports/Registry.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using GiftArgs = OnlineTerminal::Arguments;

// Gives the view on top of the stack as a T, or null when there is no stack, the top view is of
// another type, or it is still in transition. Null therefore doesn't prove that the view has gone:
// callers that forget state on null look at the stack again first.
template <class T>
T* GiftTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* top = stack ? dynamic_cast<T*>(stack->Current()) : nullptr;
    return top && !top->IsTransitioning() ? top : nullptr;
}

// Builds a callable that answers with the title for a view of type T and with nullopt for any
// other. The title is captured by value, so the callable doesn't depend on the caller's string.
template <class T>
StackScreenWords::Title GiftTitled(std::string title) {
    return [title](KivoGUI::ViewModel& view) -> std::optional<std::string> {
        return dynamic_cast<T*>(&view) ? std::optional<std::string>(title) : std::nullopt;
    };
}

// Draws the four rarity icons in order and counts the lit ones. With icons 1 and 2 lit the result
// is "**-- (2 of 4)". The icons are numbered from 1, not 0.
std::string Pips(const RecurringChallengeGiftDuplicateViewModel& panel) {
    std::string pips;
    int lit = 0;
    for (int n = 1; n <= 4; ++n) {
        pips += panel.RarityIcon(n) ? "*" : "-";
        lit += panel.RarityIcon(n) ? 1 : 0;
    }
    return pips + " (" + std::to_string(lit) + " of 4)";
}

// Holds the state shared by the "gift" command and the watcher. Commands act on the screens or
// queue work; the Watch methods poll the screens, print what is new and remember what was printed,
// so that a screen that stays open isn't printed again on each pass.
class OnlineGift final {
public:
    // The terminal must already be owned by a shared_ptr here: otherwise weak_from_this() gives an
    // empty pointer and Print drops its lines.
    explicit OnlineGift(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _panelWords(terminal, GiftTitled<RecurringChallengeGiftDuplicateViewModel>("Gifting game"),
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          auto* panel = dynamic_cast<RecurringChallengeGiftDuplicateViewModel*>(&view);
                          // The handler runs later, when the word is typed, so it keeps an
                          // Engine::Ref and tests it instead of trusting the raw pointer from
                          // registration time.
                          words.Add("close", "give the prize up (asks first)",
                                    [ref = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(panel)](const GiftArgs&) {
                                        if (ref) ref->Close();
                                    });
                      }),
          _popupWords(terminal, GiftTitled<RecurringChallengeGiftingGameChallengeRequestViewModel>("Gifting game request"),
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          auto* popup = dynamic_cast<RecurringChallengeGiftingGameChallengeRequestViewModel*>(&view);
                          // Calls the same Dismiss() as "gift decline", so both words take the
                          // same path.
                          words.Add("close", "decline the gifting game (asks first)",
                                    [ref = Engine::Ref<RecurringChallengeGiftingGameChallengeRequestViewModel>(popup)](
                                        const GiftArgs&) {
                                        if (ref) ref->Dismiss();
                                    });
                      }) {}

    // The words for the reveal, the gift-complete screen and the request popup are handled first,
    // because they must work with no duplicate panel on top. Everything after them needs the
    // panel, so an unknown word typed without it gets "No gifting game is being set up." and not
    // the word list.
    void Gift(const GiftArgs& args) {
        const std::string word = args.empty() ? "" : args[0];
        if (word == "swipe") {
            auto* sequence = RecurringChallengeMysteryDiceSequenceViewModel::Find();
            if (!sequence || !sequence->IsRevealing()) return Print("No mystery dice to swipe.");
            // Touches still queued belong to an unfinished swipe. Adding a second one would put a
            // new Began behind them.
            if (!_swipe.empty()) return Print("The die is spinning already.");
            Print("Swiping the mystery dice...");
            // Only queues the touches; WatchSwipe delivers them one per pass. The finger goes down
            // at x 100, moves through 400, 700 and 1000 at a constant y of 900, and is lifted at
            // 1000, which makes five touches in all.
            for (float x : {100.0f, 400.0f, 700.0f, 1000.0f}) _swipe.push_back({0, {x, 900.0f}, x == 100.0f ? Engine::TouchPhase::Began : Engine::TouchPhase::Moved});
            _swipe.push_back({0, {1000.0f, 900.0f}, Engine::TouchPhase::Ended});
            return;
        }
        if (word == "rematch") {
            auto* complete = RecurringChallengeGiftCompleteViewModel::Find();
            // The "close" registration doubles as the sign that the screen is open: WatchComplete
            // makes it when it prints the screen and resets it once the manager no longer shows
            // it.
            if (!complete || !_completeWords.Active()) return Print("No gift-complete screen is open.");
            Print("Asking for a rematch...");
            return complete->Rematch();
        }
        if (word == "accept" || word == "decline") {
            // Found through GiftTop, so a popup that is still in transition is refused like a
            // missing one.
            auto* popup = GiftTop<RecurringChallengeGiftingGameChallengeRequestViewModel>();
            if (!popup) return Print("No gifting game request is open: \"o N\" opens one from the lists.");
            if (word == "accept") {
                Print("Opening the gifting game...");
                return popup->Accept();
            }
            return popup->Dismiss();
        }
        auto* panel = GiftTop<RecurringChallengeGiftDuplicateViewModel>();
        if (!panel) return Print("No gifting game is being set up.");
        if (word.empty()) return PrintPanel(*panel);
        if (word == "buddies") {
            Print("Opening the buddies...");
            return panel->CallSelectFriend();
        }
        if (word == "start") {
            // Checked before the start so that the player is told what to do next. PrintPanel uses
            // the same test to choose its hint.
            if (!panel->IsFriendSelectedOrFeelingLucky())
                return Print("Choose who receives the dice first: \"gift buddies\".");
            Print("Starting the gifting game...");
            return panel->StartGiftGame();
        }
        Print("gift, gift buddies, gift start, gift accept, gift decline");
    }

    // Called again and again by the terminal's watcher. Each step must be quick and stay silent
    // when nothing has changed since the previous pass.
    void Watch() {
        _panelWords.Follow();
        _popupWords.Follow();
        WatchPanel();
        WatchPicker();
        WatchPopup();
        WatchForfeit();
        WatchSwipe();
        WatchReveal();
        WatchComplete();
    }

private:
    void WatchPanel() {
        auto* panel = GiftTop<RecurringChallengeGiftDuplicateViewModel>();
        if (!panel) {
            auto* stack = FindService<KivoGUI::RootViewStack>();
            // Forgets the panel only when something else is on top. A panel that is on top but in
            // transition stays remembered, so it isn't printed twice; one that was covered by
            // another view is printed again on its return.
            if (!stack || !dynamic_cast<RecurringChallengeGiftDuplicateViewModel*>(stack->Current())) _printedPanel = {};
            return;
        }
        if (_printedPanel.Get() == panel) return;
        _printedPanel = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(panel);
        PrintPanel(*panel);
    }

    // Serves both the first sight of the panel and a bare "gift", so it reads every value afresh
    // and leaves _printedPanel alone.
    void PrintPanel(RecurringChallengeGiftDuplicateViewModel& panel) {
        Print("Gifting game: " + Console::TerminalText(panel.GiftPanelTitle()));
        std::string dice = Console::TerminalText(panel.GiftPanelSubTitle());
        if (const std::string key = panel.GiftDuplicateCommodityKey(); !key.empty())
            dice += " (" + Console::TerminalText(key) + ")";
        Print("  Dice: " + dice);
        Print("  Rarity: " + Pips(panel));
        Print("  You: " + Console::TerminalText(panel.PlayerDisplayName()));
        Print("  Buddy: " + Console::TerminalText(panel.SelectedFriendDisplayName()));
        Print(panel.IsFriendSelectedOrFeelingLucky()
                  ? "(\"gift start\" starts the game, \"gift buddies\" changes the buddy, \"close\" gives the prize up)"
                  : "(\"gift buddies\" chooses who receives the dice, \"close\" gives the prize up)");
    }

    // Sets up the picker's words and listener when it is first seen, prints the rows when they are
    // due, and undoes all of it when the picker is no longer shown.
    void WatchPicker() {
        auto* picker = SelectBuddyGiftDuplicateViewModel::Find();
        const bool shown = picker && picker->IsShown();
        // Also runs on each pass while the picker is hidden; after the first time there is nothing
        // left to destroy. The row references are dropped before their parent object is destroyed.
        if (!shown) {
            _pickerWords.Reset();
            _onRows = {};
            _rows.clear();
            if (_rowsObject) _rowsObject->Destroy();
            _rowsObject = {};
            return;
        }
        // Active words mean that the setup is done. Without this test each pass would register the
        // words and subscribe again.
        if (!_pickerWords.Active()) {
            const auto terminal = _terminal.lock();
            if (!terminal) return;
            _pickerWords = terminal->ScreenWords("Buddy picker", nullptr);
            _pickerWords.Add("/", "/TEXT: search the buddies by name (\"/\" alone shows them all)",
                             [this](const GiftArgs& args) { Search(args.empty() ? "" : args[0]); });
            _pickerWords.Add("pick", "pick N: buddy N receives the dice", [this](const GiftArgs& args) { Pick(args); });
            // Looks the picker up when the word is typed instead of keeping the pointer from this
            // pass.
            _pickerWords.Add("lucky", "feeling lucky: start against a random opponent", [](const GiftArgs&) {
                if (auto* current = SelectBuddyGiftDuplicateViewModel::Find()) current->SelectRandomBuddy();
            });
            _pickerWords.Add("back", "back to the gifting game", [](const GiftArgs&) {
                if (auto* current = SelectBuddyGiftDuplicateViewModel::Find()) current->NavigateBack();
            });
            // The listener only raises a flag, and the printing waits for a pass of this method.
            // Several changes between two passes thus give one printed list.
            _onRows = picker->ListenOnPropertyChanged("SelectBuddyCellChallengeData",
                                                     [this](auto, const Engine::Value&) { _rowsDue = true; });
            // Raised by hand so that the rows already present are printed without waiting for a
            // change.
            _rowsDue = true;
        }
        if (!_rowsDue) return;
        // Lowered before printing, so that a change reported while the rows are rebuilt leads to
        // another print and isn't lost.
        _rowsDue = false;
        PrintRows(*picker);
    }

    // Rebuilds _rows before printing, because Pick uses the printed numbers as positions in that
    // same vector.
    void PrintRows(SelectBuddyGiftDuplicateViewModel& picker) {
        RebuildRows(picker);
        Print("Buddies: " + std::to_string(_rows.size()));
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            auto* row = _rows[i].Get();
            // A row that has gone is skipped but keeps its number, so the rows after it still
            // match what Pick expects.
            if (!row) continue;
            const std::string games = row->GamesPlayed();
            // The count is text, so the singular is chosen by comparing with "1": "1 game", but "0
            // games" and "12 games".
            Print("  " + std::to_string(i + 1) + ". " + Console::TerminalText(row->BuddyName()) + " \u2014 " + games +
                  (games == "1" ? " game" : " games") + " played (pick " + std::to_string(i + 1) + ")");
        }
        Print("(\"/TEXT\" searches, \"pick N\" chooses, \"lucky\" a random opponent, \"back\" returns)");
    }

    // The rows as the picker's collection binding makes them: one view each, given its model.
    void RebuildRows(SelectBuddyGiftDuplicateViewModel& picker) {
        // The previous list goes first, so repeated searches don't pile up row objects in the
        // world. If no world is found below, _rows stays empty and Pick refuses every number.
        if (_rowsObject) _rowsObject->Destroy();
        _rows.clear();
        const auto terminal = _terminal.lock();
        Engine::World* world = terminal ? &terminal->World() : Engine::World::Current();
        if (!world) return;
        auto& list = world->CreateObject("TerminalGiftBuddies");
        _rowsObject = Engine::Ref<Engine::GameObject>(&list);
        // Rows are made in the order of the picker's data, and that order gives the numbers for
        // "pick N".
        for (const auto& model : picker.SelectBuddyCellChallengeData()) {
            auto& row = world->CreateObject("SelectBuddyGitfDuplicateCell", &list).AddComponent<SelectBuddyGitfDuplicateCellViewModel>();
            row.SetData(Engine::Value::Box(model));
            _rows.push_back(Engine::Ref<SelectBuddyGitfDuplicateCellViewModel>(&row));
        }
    }

    // A term that is blank after trimming is set on the picker but starts no SearchBuddies() call.
    // Nothing is printed here: the rows appear again when the picker reports a change of its data.
    void Search(const std::string& text) {
        auto* picker = SelectBuddyGiftDuplicateViewModel::Find();
        if (!picker) return;
        picker->SetSearchTerm(Console::Trim(text));
        if (!picker->SearchTerm().empty()) picker->SearchBuddies();
    }

    // Takes the printed number, which starts at 1: "pick 3" selects _rows[2]. Text that isn't a
    // number, or is too large for an int, makes std::stoi throw; n then stays 0 and is refused by
    // the range check.
    void Pick(const GiftArgs& args) {
        int n = 0;
        try {
            n = args.empty() ? 0 : std::stoi(args[0]);
        } catch (...) {
        }
        // The order matters: both bounds are tested before _rows is indexed, and the last test
        // refuses a row whose view has gone.
        if (n < 1 || static_cast<std::size_t>(n) > _rows.size() || !_rows[n - 1])
            return Print("pick N: N is a buddy's row of the list printed.");
        // The name is read before SelectBuddy() runs, while the row is known to exist.
        Print(Console::TerminalText(_rows[n - 1]->BuddyName()) + " receives the dice.");
        _rows[n - 1]->SelectBuddy();
        // Back on the panel: printed again with the buddy filled in.
        _printedPanel = {};
    }

    // Follows the same rule as WatchPanel: the popup is printed once when it settles on top, and
    // is forgotten only when another view takes its place.
    void WatchPopup() {
        auto* popup = GiftTop<RecurringChallengeGiftingGameChallengeRequestViewModel>();
        if (!popup) {
            auto* stack = FindService<KivoGUI::RootViewStack>();
            if (!stack || !dynamic_cast<RecurringChallengeGiftingGameChallengeRequestViewModel*>(stack->Current()))
                _printedPopup = {};
            return;
        }
        if (_printedPopup.Get() == popup) return;
        _printedPopup = Engine::Ref<RecurringChallengeGiftingGameChallengeRequestViewModel>(popup);
        Print(Console::TerminalText(popup->GiftPanelTitle()) + ": " + Console::TerminalText(popup->SubTitle()));
        Print("(\"gift accept\" plays it, \"gift decline\" gives it up)");
    }

    // Compares show counts instead of asking whether the alert is visible, so the same alert
    // object asks again each time it is shown: a count going from 1 to 2 brings a second question.
    void WatchForfeit() {
        auto* alert = FindService<RecurringChallengeGiftForfeitAlertViewModel>();
        if (!alert || alert->ShownCount() == _askedForfeits) return;
        // Stored before the question is put, so that later passes don't ask again while the answer
        // is pending.
        _askedForfeits = alert->ShownCount();
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        terminal->Ask(Console::TerminalText(alert->ChallengeForfeitTitle()),
                      [ref = Engine::Ref<RecurringChallengeGiftForfeitAlertViewModel>(alert)](bool yes) {
                          if (!ref) return;
                          if (yes) ref->Accept();
                          else ref->Dismiss();
                      });
    }

    // One touch phase a frame, then no touch: the engine's input as a finger gives it.
    void WatchSwipe() {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        if (_swipe.empty()) {
            // Clears the touches once, on the pass after the Ended touch. _touching keeps later
            // passes from clearing input that this swipe didn't set.
            if (_touching) terminal->World().GetInput().ClearTouches();
            _touching = false;
            return;
        }
        terminal->World().GetInput().SetTouches({_swipe.front()});
        _swipe.erase(_swipe.begin());
        _touching = true;
    }

    void WatchReveal() {
        auto* sequence = RecurringChallengeMysteryDiceSequenceViewModel::Find();
        const bool revealing = sequence && sequence->IsRevealing();
        if (revealing && !_revealPrinted) {
            Print("Mystery dice: a mystery die waits to be revealed. (\"gift swipe\" flicks it)");
            _revealPrinted = true;
        }
        // Rearms the message when the reveal ends, so the next reveal is announced too.
        if (!revealing) _revealPrinted = false;
    }

    // Prints each showing of the gift-complete screen once, by its show count, and ties the
    // "close" word to the time the screen is open.
    void WatchComplete() {
        auto* complete = RecurringChallengeGiftCompleteViewModel::Find();
        auto* manager = FindService<RecurringChallengeGiftCompleteManager>();
        if (!complete || !manager) return;
        // Comes before the count test, since closing the screen needn't change the count; after
        // that test, the word could stay registered on a closed screen.
        if (_completeWords.Active() && !manager->RcGiftCompleteShowing()) _completeWords.Reset();
        if (complete->ShownCount() == _printedCompletes) return;
        _printedCompletes = complete->ShownCount();
        Print("Gift complete: " + Console::TerminalText(complete->Subtitle()));
        std::string main = "(none)";
        if (!complete->Gifts().empty()) {
            // The first gift is taken as the main one. Its quantity is put in front only above 1:
            // a quantity of 3 gives "3 " and the name, a single gift just the name.
            const auto& first = *complete->Gifts().front();
            main = (first.Quantity > 1 ? std::to_string(first.Quantity) + " " : std::string()) +
                   Console::CommodityName(first.CommodityKey.value_or(""), first.Quantity);
        }
        Print("  Main gift: " + main);
        if (const auto line = complete->GiftsLine()) Print("  Gifts: " + Console::TerminalText(*line));
        if (complete->HasDice()) Print("  " + Console::TerminalText(complete->RarityLine()) + ": " + std::to_string(complete->Rarity()));
        Print("(\"close\" closes it, \"gift rematch\" asks for a new game)");
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        _completeWords = terminal->ScreenWords("Gift complete", nullptr);
        _completeWords.Add("close", "close the gift-complete screen", [](const GiftArgs&) {
            if (auto* current = RecurringChallengeGiftCompleteViewModel::Find()) current->Close();
        });
    }

    // Drops the line silently when the terminal no longer exists.
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    // Weak because the terminal's own command and watcher hold this object; a shared_ptr back to
    // the terminal would form a cycle that keeps both alive.
    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _panelWords;
    StackScreenWords _popupWords;
    TerminalWords::Registration _pickerWords;
    Engine::Subscription _onRows;
    bool _rowsDue = false;
    // Parent of the row views in _rows. It is replaced whenever the list is rebuilt and destroyed
    // when the picker goes.
    Engine::Ref<Engine::GameObject> _rowsObject;
    std::vector<Engine::Ref<SelectBuddyGitfDuplicateCellViewModel>> _rows;
    Engine::Ref<RecurringChallengeGiftDuplicateViewModel> _printedPanel;
    Engine::Ref<RecurringChallengeGiftingGameChallengeRequestViewModel> _printedPopup;
    int _askedForfeits = 0;
    // Touches still to be delivered, taken from the front. Empty means that no swipe is in
    // progress.
    std::vector<Engine::Touch> _swipe;
    bool _touching = false;
    bool _revealPrinted = false;
    // The ShownCount() last printed; a different count means a new showing.
    int _printedCompletes = 0;
    TerminalWords::Registration _completeWords;
};

}  // namespace

// Both lambdas share one OnlineGift, so what a command changes, such as the queued swipe or the
// forgotten panel, is seen by the next Watch(). The object lives as long as either lambda is kept.
void AddGiftCommands(OnlineTerminal& terminal) {
    auto gift = std::make_shared<OnlineGift>(terminal);
    terminal.AddCommand("gift", "the gifting game: gift, gift buddies, gift start, gift accept, gift decline",
                        [gift](OnlineTerminal&, const GiftArgs& args) { gift->Gift(args); });
    terminal.AddWatcher([gift](OnlineTerminal&) { gift->Watch(); });
}

}  // namespace Zidavo::Client
