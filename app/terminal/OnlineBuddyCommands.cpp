// Buddies in `dice-client online`: "strip" prints the strip of recommended
// buddies (the match of the day first, then the friends to invite, then the
// promoted buddies), "tip N" taps cell N, which shows or hides its tooltip.
//
// With buddy matching on, a wagering tier card ("tier N") opens the opponent
// picker, which prints its rows ("1. Ann — Games played: 3 (pick 1)", or the
// reason a buddy cannot be challenged: "Not Accepting Wagers", "Challenge
// pending..."); on it "/TEXT" searches by name, "pick N" challenges buddy N
// (the wagering dialog follows), "lucky" a random opponent, "retry" asks for
// a list that could not load, "back" returns.
//
// On a wagering game's board the chat bubble prints when it comes, with its
// countdown; "dismiss" swipes it up through the engine's touch input. The
// invite-sent popup prints when it comes over the board; "ok" closes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/NewGameBoardPvpWageringBubbleViewModel.h"
#include "social/buddies/BuddiesStrip.h"
#include "social/buddies/InviteCells.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/ToolTipViewModel.h"

namespace Zidavo::Client {

namespace {

using BuddyArgs = OnlineTerminal::Arguments;
using Duvevoze::Zidavo::Common::SuggestedUserType;

// Reads the first argument as a number, with 0 for no argument, for text that does not start with
// a number and for one too large for an int. std::stoi stops at the first character that is no
// digit, so "3x" gives 3, and "-2" gives -2. The callers therefore test for n < 1 before they
// index with n - 1.
int BuddyNumber(const BuddyArgs& args) {
    try {
        return args.empty() ? 0 : std::stoi(args[0]);
    } catch (...) {
        return 0;
    }
}

// Any type without a case of its own still gets a word, so a strip line has something in its
// brackets.
std::string BuddyKind(SuggestedUserType type) {
    switch (type) {
        case SuggestedUserType::MatchOfTheDay: return "match of the day";
        case SuggestedUserType::FacebookFriendsWithoutAccounts: return "friend to invite";
        case SuggestedUserType::PromotedBuddy: return "promoted buddy";
        default: return "suggested";
    }
}

// What each state of the strip's tooltip explains.
std::string BuddyTooltipText(int state) {
    // The numbers are the tooltip view's CurrentState(), which Tip() passes on. A state outside 0
    // to 2 gives no text, and the line then ends after the player's name.
    switch (state) {
        case 0: return "A promoted buddy: a player the game thinks you will enjoy playing.";
        case 1: return "The match of the day: today's opponent picked for you.";
        case 2: return "A friend who does not play yet: invite them to a game.";
        default: return "";
    }
}

// Holds what the buddy words need between two commands and between two frames. Typed words mostly
// change a view, set a flag or queue touches; Watch(), run by the terminal's watcher, then
// compares what is on screen with what was last announced and prints the difference. The numbers a
// player types are positions in _cells and _rows, so these lists must stay as they were printed
// until the next printing.
class OnlineBuddies final {
public:
    // The terminal must already be owned by a shared_ptr: otherwise weak_from_this() gives an
    // empty pointer and Print() drops its lines. The picker's callback captures this, so the
    // object must not be copied or moved; AddBuddyCommands creates it in place with make_shared.
    explicit OnlineBuddies(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _pickerWords(terminal,
                       [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                           if (dynamic_cast<SelectBuddyPVPWageringViewModel*>(&view)) return "Opponent picker";
                           return std::nullopt;
                       },
                       [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { FillPicker(view, words); }),
          _popupWords(terminal,
                      [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                          if (dynamic_cast<InviteSentViewModel*>(&view)) return "Invite sent";
                          return std::nullopt;
                      },
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          // The word holds a Ref and casts it again when typed, since the popup
                          // may have closed after the word was added; a null pointer stays null
                          // through dynamic_cast and "ok" then does nothing.
                          words.Add("ok", "close the invite-sent popup", [ref = Engine::Ref<KivoGUI::ViewModel>(&view)](const BuddyArgs&) {
                              if (auto* popup = dynamic_cast<InviteSentViewModel*>(ref.Get())) popup->Continue();
                          });
                      }) {}

    // ---- the strip ----

    void Strip() {
        auto* strip = BuddiesViewModel::Find();
        if (!strip) return Print("The buddies strip is not available.");
        // The cells are built anew for each printing, which makes "tip N" refer to the strip
        // printed last.
        MakeCells(*strip);
        if (_cells.empty()) return Print("No recommended buddies yet.");
        Print("Recommended buddies:");
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            auto* cell = _cells[i].Get();
            // A skipped cell keeps its number: if cell 2 has no user, the list shows 1 and 3, and
            // "tip 3" still reaches _cells[2].
            if (!cell || !cell->SuggestedUser()) continue;
            Print("  " + std::to_string(i + 1) + ". " + Console::TerminalText(cell->PlayerName()) + " (" +
                  BuddyKind(cell->SuggestedUser()->Type) + ", tip " + std::to_string(i + 1) + ")");
        }
    }

    // Works on the cells of the last "strip" and does not build them itself, so before the first
    // "strip" any N gets the usage line.
    void Tip(const BuddyArgs& args) {
        const int n = BuddyNumber(args);
        if (n < 1 || static_cast<std::size_t>(n) > _cells.size() || !_cells[n - 1])
            return Print("tip N: N is a buddy of the strip printed by \"strip\".");
        auto* cell = _cells[n - 1].Get();
        auto* strip = BuddiesViewModel::Find();
        // The tap comes before the checks because it may either open or close the tooltip; which
        // of the two happened can be read from the strip and the cell only afterwards.
        cell->ShowTooltip();
        auto* tooltip = KivoGUI::ToolTipViewModel::Find();
        if (!strip || !tooltip || !strip->IsTooltipVisible() || !cell->TooltipState()) return Print("The tooltip is hidden.");
        Print(Console::TerminalText(cell->PlayerName()) + ": " + BuddyTooltipText(tooltip->CurrentState()));
    }

    // ---- every frame ----

    void Watch() {
        _pickerWords.Follow();
        _popupWords.Follow();
        WatchPicker();
        WatchBubbles();
        WatchPopup();
        WatchSwipe();
    }

    void Dismiss() {
        if (!ShownBubble()) return Print("No bubble to dismiss.");
        // While a swipe is still queued, a second "dismiss" adds nothing, so two gestures cannot
        // run into each other.
        if (!_swipe.empty()) return;
        Print("Swiping the bubble away...");
        // The two entries share x 500 and differ in y, from 900 to 1000, which makes a movement of
        // 100 straight along y. They are only queued here; WatchSwipe() hands them to the engine
        // on separate frames.
        _swipe.push_back({0, {500.0f, 900.0f}, Engine::TouchPhase::Began});
        _swipe.push_back({0, {500.0f, 1000.0f}, Engine::TouchPhase::Ended});
    }

private:
    // The strip's cells, as its list makes them from "RecommendedBuddies": under the strip, one each.
    void MakeCells(BuddiesViewModel& strip) {
        auto terminal = _terminal.lock();
        if (!terminal) return;
        // The old cells must be destroyed before the list is cleared: the Refs are this class's
        // only hold on them, and the earlier cells would otherwise stay under the strip beside the
        // new ones.
        for (auto& cell : _cells)
            if (cell) cell->GetGameObject().Destroy();
        _cells.clear();
        for (const auto& user : strip.RecommendedBuddies()) {
            Engine::GameObject* object = terminal->World().Instantiate(InviteCellTemplateName, &strip.GetGameObject());
            auto* cell = object ? object->GetComponent<InviteCellViewModel>() : nullptr;
            // A user whose cell cannot be made takes no number: if the second of three users
            // fails, the third becomes buddy 2.
            if (!cell) continue;
            cell->SetData(Engine::Value::BoxShared(user));
            _cells.emplace_back(cell);
        }
    }

    // ---- the opponent picker ----

    static SelectBuddyPVPWageringViewModel* ShownPicker() {
        // A picker that exists may still lie under another view, so it counts as shown only while
        // it is the stack's current view. The picker's words call this when typed, not when added,
        // and so do nothing once the picker has gone.
        auto* picker = SelectBuddyPVPWageringViewModel::Find();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        if (!picker || !stack || stack->Current() != picker) return nullptr;
        return picker;
    }

    void FillPicker(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        (void)view;
        words.Add("/", "/TEXT: search the buddies by name (\"/\" alone shows them all)", [this](const BuddyArgs& args) {
            auto* picker = ShownPicker();
            if (!picker) return;
            picker->SetSearchTerm(Console::Trim(args.empty() ? std::string() : args[0]));
            // Asks for a new printing directly, so the search gets an answer even if the picker
            // reports no change. WatchPicker() prints it once the list is ready.
            _rowsDue = true;
        });
        words.Add("pick", "pick N: challenge buddy N", [this](const BuddyArgs& args) { Pick(args); });
        words.Add("lucky", "challenge a random opponent", [](const BuddyArgs&) {
            if (auto* picker = ShownPicker()) picker->SelectRandomBuddy();
        });
        words.Add("retry", "ask again for buddies that could not load", [](const BuddyArgs&) {
            if (auto* picker = ShownPicker()) picker->RetryLoad();
        });
        words.Add("back", "close the opponent picker", [](const BuddyArgs&) {
            if (auto* picker = ShownPicker()) picker->NavigateBack();
        });
    }

    void WatchPicker() {
        auto* picker = ShownPicker();
        // A picker in transition is left for a later frame with the state kept. Once no picker is
        // shown, everything is forgotten and the rows are destroyed, so that reopening it prints
        // the heading again and "pick N" cannot reach old rows.
        if (!picker || picker->IsTransitioning()) {
            if (!picker) {
                _onPicker = {};
                _pickerShown = {};
                _loadingSaid = _failureSaid = false;
                DestroyRows();
            }
            return;
        }
        if (_pickerShown.Get() != picker) {
            _pickerShown = Engine::Ref<SelectBuddyPVPWageringViewModel>(picker);
            // The listener only raises a flag, so several changes before the next look at the
            // picker give one printing. A notification without a name counts as a change of the
            // rows too.
            _onPicker = picker->ListenOnPropertyChanged([this](auto name, const Engine::Value&) {
                if (!name || *name == "SelectBuddyCellChallengeData") _rowsDue = true;
            });
            // The list may have been ready before the listener was attached, in which case no
            // change would announce it. If it is not ready yet, the rows wait for the listener.
            _rowsDue = picker->CanUpdateList();
            const auto* wagering = FindService<PVPWageringManager>();
            const auto& tier = wagering ? wagering->SelectedTier() : nullptr;
            Print("Select an opponent" + (tier && tier->TierName ? " for " + Console::TerminalText(*tier->TierName) : std::string()) +
                  ":");
        }
        // A failure is told once for as long as it lasts. Clearing _loadingSaid lets a load
        // started by "retry" print its loading line again.
        if (picker->LoadFailed()) {
            if (!_failureSaid) Print(Console::TerminalText(picker->LoadFailedText()) + " (\"retry\" asks again, \"back\" returns)");
            _failureSaid = true;
            _loadingSaid = false;
            return;
        }
        _failureSaid = false;
        // _rowsDue is left as it is on this path, so rows asked for during a load are printed when
        // it ends.
        if (picker->IsLoading() || !picker->CanUpdateList()) {
            if (!_loadingSaid && picker->IsLoading()) Print("Loading your buddies...");
            _loadingSaid = picker->IsLoading();
            return;
        }
        _loadingSaid = false;
        if (!_rowsDue) return;
        // Cleared before printing: a change reported while the rows are being built raises the
        // flag again and leads to another printing, where clearing it afterwards would lose that
        // change.
        _rowsDue = false;
        PrintRows(*picker);
    }

    void PrintRows(SelectBuddyPVPWageringViewModel& picker) {
        // Rows are rebuilt right before they are numbered, so that the N printed here is the index
        // + 1 that Pick() looks up.
        RebuildRows(picker);
        if (_rows.empty()) {
            if (picker.IsSearchingAndNoResults()) Print("No buddy's name holds \"" + Console::TerminalText(picker.SearchTerm()) + "\".");
            else Print("No buddies to challenge in this tier.");
        } else {
            Print("Buddies: " + std::to_string(_rows.size()));
        }
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            auto* row = _rows[i].Get();
            if (!row) continue;
            std::string line = "  " + std::to_string(i + 1) + ". " + Console::TerminalText(row->BuddyName()) + " \u2014 " +
                               Console::TerminalText(row->SelectOpponentSubText());
            // A row with a hidden button shows its reason without a pick number, but it still
            // counts: with buddy 2 unavailable, the next one is "pick 3".
            if (!row->IsButtonHidden()) line += " " + row->GamesPlayed() + " (pick " + std::to_string(i + 1) + ")";
            Print(line);
        }
        Print("(\"/TEXT\" searches, \"pick N\" challenges, \"lucky\" a random opponent, \"back\" returns)");
    }

    // The rows as the picker's list makes them: one view each, given its model.
    void RebuildRows(SelectBuddyPVPWageringViewModel& picker) {
        DestroyRows();
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        // One parent object holds the rows, which gives DestroyRows() a single object to destroy.
        auto& list = terminal->World().CreateObject("TerminalWageringBuddies");
        _rowsObject = Engine::Ref<Engine::GameObject>(&list);
        for (const auto& model : picker.SelectBuddyCellChallengeData()) {
            auto& object = terminal->World().CreateObject("SelectBuddyPVPWageringCell", &list);
            object.AddComponent<Engine::UI::RectTransform>();
            auto& row = object.AddComponent<SelectBuddyPVPWageringCellViewModel>();
            row.SetData(Engine::Value::Box(model));
            _rows.emplace_back(&row);
        }
    }

    // Can be called with nothing built, as WatchPicker() does on each frame without a picker: the
    // Ref is tested first and emptied afterwards.
    void DestroyRows() {
        if (_rowsObject) _rowsObject->Destroy();
        _rowsObject = {};
        _rows.clear();
    }

    void Pick(const BuddyArgs& args) {
        const int n = BuddyNumber(args);
        // With two rows, "pick 3" fails on 3 > 2 and "pick x" on 0 < 1; the last test catches a
        // row whose view is gone.
        if (n < 1 || static_cast<std::size_t>(n) > _rows.size() || !_rows[n - 1])
            return Print("pick N: N is a buddy's row of the list printed.");
        auto* row = _rows[n - 1].Get();
        // Picking a buddy without a button repeats the reason from the list and sends no
        // challenge.
        if (row->IsButtonHidden())
            return Print(Console::TerminalText(row->BuddyName()) + ": " + Console::TerminalText(row->SelectOpponentSubText()));
        Print("Challenging " + Console::TerminalText(row->BuddyName()) + "...");
        row->SelectBuddy();
    }

    // ---- the wagering bubble ----

    KivoGUI::ViewModel* ShownBubble() const {
        const auto terminal = _terminal.lock();
        if (!terminal) return nullptr;
        // The newer board's bubble is looked for first and wins if both kinds are showing. A
        // bubble must be both active as a bubble and enabled in the scene to count.
        for (auto* bubble : terminal->World().FindObjectsOfType<NewGameBoardPvpWageringBubbleViewModel>())
            if (bubble->IsBubbleActive() && bubble->IsActiveAndEnabled()) return bubble;
        for (auto* bubble : terminal->World().FindObjectsOfType<PvpWageringBubbleViewModel>())
            if (bubble->IsBubbleActive() && bubble->IsActiveAndEnabled()) return bubble;
        return nullptr;
    }

    void WatchBubbles() {
        KivoGUI::ViewModel* shown = ShownBubble();
        if (!shown) {
            // Forgetting the bubble when none is shown lets the same view be announced again when
            // it comes back.
            _bubbleShown = {};
            return;
        }
        if (_bubbleShown.Get() == shown) return;
        _bubbleShown = Engine::Ref<KivoGUI::ViewModel>(shown);
        std::string text, timer;
        // ShownBubble() returns the common base, so the kind has to be found again here. The time
        // left is read once, when the bubble is first seen, and is not printed again as it runs
        // down.
        if (auto* bubble = dynamic_cast<NewGameBoardPvpWageringBubbleViewModel*>(shown)) {
            text = bubble->PvpWageringBubbleText();
            timer = bubble->TimerText();
        } else if (auto* legacy = dynamic_cast<PvpWageringBubbleViewModel*>(shown)) {
            text = legacy->PvpWageringBubbleText();
            timer = legacy->TimerText();
        }
        if (text.empty()) return;
        Print("Bubble: " + Console::TerminalText(text) + " (" + timer + " left; \"dismiss\" swipes it away)");
    }

    // One touch phase a frame, then no touch: the engine's input as a finger gives it.
    void WatchSwipe() {
        // A "dismiss" takes three calls: the first sets the Began touch, the second the Ended one,
        // the third clears the touches. _touching limits the clearing to the call right after a
        // swipe, so touches set elsewhere are not wiped on other frames.
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        if (_swipe.empty()) {
            if (_touching) terminal->World().GetInput().ClearTouches();
            _touching = false;
            return;
        }
        terminal->World().GetInput().SetTouches({_swipe.front()});
        _swipe.erase(_swipe.begin());
        _touching = true;
    }

    // ---- the invite-sent popup ----

    void WatchPopup() {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        auto* popup = stack ? dynamic_cast<InviteSentViewModel*>(stack->Current()) : nullptr;
        // While the popup is in transition it is neither announced nor forgotten; it is forgotten
        // once another view is current, so the next invite prints again.
        if (!popup || popup->IsTransitioning()) {
            if (!popup) _popupShown = {};
            return;
        }
        if (_popupShown.Get() == popup) return;
        _popupShown = Engine::Ref<InviteSentViewModel>(popup);
        Print("Invite sent to " + Console::TerminalText(popup->PlayerName().value_or("your friend")) + ".");
        if (const std::string reward = popup->RewardText(); !reward.empty()) Print("  " + Console::TerminalText(reward));
        Print("(\"ok\" continues)");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    // Weak because the terminal's commands hold this object through a shared_ptr; an owning
    // pointer back would keep both alive.
    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _pickerWords;
    StackScreenWords _popupWords;
    // The cells of the last "strip"; buddy N is at index N - 1.
    std::vector<Engine::Ref<InviteCellViewModel>> _cells;
    Engine::Ref<SelectBuddyPVPWageringViewModel> _pickerShown;
    Engine::Subscription _onPicker;
    // Set when rows should be printed; it stays set while the picker loads or has failed.
    bool _rowsDue = false;
    bool _loadingSaid = false;
    bool _failureSaid = false;
    Engine::Ref<Engine::GameObject> _rowsObject;
    std::vector<Engine::Ref<SelectBuddyPVPWageringCellViewModel>> _rows;
    Engine::Ref<KivoGUI::ViewModel> _bubbleShown;
    // Touches still to be sent, the next one in front.
    std::vector<Engine::Touch> _swipe;
    bool _touching = false;
    Engine::Ref<InviteSentViewModel> _popupShown;
};

}  // namespace

// The commands and the watcher share one OnlineBuddies, which lives as long as one of them does.
// The picker's and the popup's words are not added here, since they belong to their screens.
void AddBuddyCommands(OnlineTerminal& terminal) {
    auto buddies = std::make_shared<OnlineBuddies>(terminal);
    terminal.AddCommand("strip", "show the recommended buddies", [buddies](OnlineTerminal&, const BuddyArgs&) { buddies->Strip(); });
    terminal.AddCommand("tip", "tip N: show the tooltip of recommended buddy N", [buddies](OnlineTerminal&, const BuddyArgs& args) {
        buddies->Tip(args);
    });
    terminal.AddCommand("dismiss", "swipe the board's wagering bubble away", [buddies](OnlineTerminal&, const BuddyArgs&) {
        buddies->Dismiss();
    });
    // Without this watcher a queued swipe would not reach the engine, and neither the picker, the
    // bubble nor the popup would be announced.
    terminal.AddWatcher([buddies](OnlineTerminal&) { buddies->Watch(); });
}

}  // namespace Zidavo::Client
