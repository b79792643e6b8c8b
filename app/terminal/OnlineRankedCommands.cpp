// Ranked play in `dice-client online`: "duel" presses the Varo Duel's play
// button (as the menu's does), the create-game screen's "5" the same. The
// confirmation prints its buy-in, the forfeit rule, the reward of a win and
// its button, and asks "yes"/"no"; a short ante opens the store's shortage
// screen instead. Once the server made the duel its details print both
// players with their ranks, what both receive and what the winner receives;
// "ok" presses OK and the board opens. A finished duel's consequence screen
// prints its outcome, the scores, the rank held and the next one with the
// progress towards it and the prize; "close" closes it.
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/ranked/RankedScreens.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/consequence/RankedGameConsequenceViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

KivoGUI::ViewModel* TopOfStack() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

// A sprite by the name the terminal reads it by.
std::string SpriteText(const Engine::Value& sprite) {
    const auto picture = sprite.TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr);
    return picture && !picture->name.empty() ? Console::TerminalText(picture->name) : std::string("-");
}

class OnlineRanked {
public:
    explicit OnlineRanked(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) -> std::optional<std::string> {
                       if (dynamic_cast<ConfirmDiceDuelDialogViewModel*>(&view)) return "Varo Duel";
                       if (dynamic_cast<DiceDuelDetailsViewModel*>(&view)) return "Varo Duel details";
                       return std::nullopt;
                   },
                   [this](KivoGUI::ViewModel& view, TerminalWords::Registration& words) { Fill(view, words); }) {}

    void Watch() {
        _screens.Follow();
        WatchConsequence();
        KivoGUI::ViewModel* top = TopOfStack();
        if (!top || top->IsTransitioning()) return;
        auto* confirm = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(top);
        auto* details = dynamic_cast<DiceDuelDetailsViewModel*>(top);
        if (!confirm && !details) {
            _printed = {};
            return;
        }
        if (_printed.Get() == top) return;
        _printed = Engine::Ref<KivoGUI::ViewModel>(top);
        if (confirm) return PrintConfirm(*confirm);
        PrintDetails(*details);
    }

    void Duel() {
        auto* manager = FindService<RankedPlayManager>();
        if (!manager || !manager->ActiveSeason()) return Print("No ranked season is running.");
        manager->CreateRankedGame(Duvevoze::Common::StartContext::RankedPlayHub);
    }

private:
    void WatchConsequence() {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        if (!_consequence)
            for (auto* screen : terminal->World().FindObjectsOfType<RankedGameConsequenceViewModel>(true))
                _consequence = Engine::Ref<RankedGameConsequenceViewModel>(screen);
        auto* screen = _consequence.Get();
        const bool shown = screen && screen->GetGameObject().ActiveInHierarchy() && !screen->IsTransitioning();
        if (shown && !_consequenceShown) {
            PrintConsequence(*screen);
            _consequenceWords = terminal->ScreenWords("Varo Duel over", nullptr);
            _consequenceWords.Add("close", "close the duel's result", [this](const Args&) {
                if (auto* shownScreen = _consequence.Get()) shownScreen->Dismiss();
            });
        }
        // The standing the seasons' refresh brings after the game's end.
        if (shown && _consequenceShown && RankLine(*screen) != _rankLine) {
            _rankLine = RankLine(*screen);
            Print(_rankLine);
        }
        if (!shown && _consequenceShown) _consequenceWords = {};
        _consequenceShown = shown;
    }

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
        _rankLine = RankLine(screen);
        Print(_rankLine);
        if (const std::string prize = screen.WinRewardLeftSide(); !prize.empty()) Print("  Your prize: " + Console::TerminalText(prize));
        Print("[Close] (close)");
    }

    void Fill(KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
        const Engine::Ref<KivoGUI::ViewModel> ref(&view);
        if (dynamic_cast<ConfirmDiceDuelDialogViewModel*>(&view)) {
            words.Add("yes", "start the Varo Duel", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(ref.Get())) {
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
            words.Add("back", "cancel the Varo Duel", [this, ref](const Args&) {
                if (auto* dialog = dynamic_cast<ConfirmDiceDuelDialogViewModel*>(ref.Get())) {
                    Print("Varo Duel cancelled.");
                    dialog->OnPressBack();
                }
            });
            return;
        }
        if (dynamic_cast<DiceDuelDetailsViewModel*>(&view))
            words.Add("ok", "open the duel's board", [ref](const Args&) {
                if (auto* details = dynamic_cast<DiceDuelDetailsViewModel*>(ref.Get())) details->OnOk();
            });
    }

    void PrintConfirm(ConfirmDiceDuelDialogViewModel& dialog) {
        Print("Start a Varo Duel?");
        if (const std::string buyIn = dialog.BuyInText(); !buyIn.empty()) Print("  " + Console::TerminalText(buyIn));
        Print("  " + Console::TerminalText(dialog.ForfeitRules()));
        Print("  " + Console::TerminalText(dialog.RewardText()));
        Print("[" + Console::TerminalText(dialog.ButtonText()) + "] (yes/no)");
    }

    void PrintDetails(DiceDuelDetailsViewModel& details) {
        Print("Varo Duel: " + Console::TerminalText(details.PlayerName()) + " (" + SpriteText(details.PlayerRankImage()) + ") vs " +
              Console::TerminalText(details.OpponentName()) +
              (details.HasOpponent() ? " (" + SpriteText(details.OpponentRankImage()) + ")" : std::string()));
        Print("  " + Console::TerminalText(details.BothPlayerReward()));
        Print("  " + Console::TerminalText(details.WinnerReward()));
        Print("[OK] (ok)");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    Engine::Ref<KivoGUI::ViewModel> _printed;
    Engine::Ref<RankedGameConsequenceViewModel> _consequence;
    TerminalWords::Registration _consequenceWords;
    bool _consequenceShown = false;
    std::string _rankLine;
};

}  // namespace

void AddRankedCommands(OnlineTerminal& terminal) {
    auto ranked = std::make_shared<OnlineRanked>(terminal);
    terminal.AddCommand("duel", "start a Varo Duel (ranked play)", [ranked](OnlineTerminal&, const Args&) { ranked->Duel(); });
    terminal.AddWatcher([ranked](OnlineTerminal&) { ranked->Watch(); });
}

}  // namespace Zidavo::Client
