// The scratchers side of `dice-client online`. "scratchers" presses the lobby
// header's scratchers button. While the card screen is on top the card is
// printed each time it changes: the count held and six cells ("?" covered,
// amount and name uncovered), then the pop-up (banner, prize, call to action,
// count) when it shows. "scratch N" drags the pointer through the engine's
// input over cell N's targets (the pad reports what it uncovered), "scratch
// all" over every covered cell, "scratch next" presses the play-again
// button; "howto" turns the card to its help side and "back" turns it back;
// "more" goes to the scratchers' store and "close" leaves. When the used
// card's page has slid away "next card" is printed. The toast of new
// scratchers is the feedback's ("+N scratchers").
//
// "scratchers", "scratch" and "howto" are registered once, here; while the
// second version's lobby is on top they act on its front card
// (OnlineScratcherV2Screens.h).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineScratcherV2Screens.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/HeaderViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

ScratcherViewModel* TopCard() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<ScratcherViewModel*>(stack->Current()) : nullptr;
}

class OnlineScratchers final {
public:
    explicit OnlineScratchers(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<ScratcherViewModel*>(&view) ? std::optional<std::string>("Scratcher")
                                                                       : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                       words.Add("more", "get more scratchers (the store)", [this](const Args&) { GetMore(); });
                       words.Add("back", "turn the card back from its help side", [this](const Args&) { Back(); });
                       words.Add("close", "leave the scratchers", [this](const Args&) { Close(); });
                   }),
          _second(terminal) {}

    void Open() {
        auto* header = FindService<HeaderViewModel>();
        if (!header) return Print(Console::LobbyOutOfReach());
        Print("Opening the scratchers...");
        header->OpenScratchers();
    }

    void Scratch(const Args& args) {
        if (ScratcherV2Lobby* lobby = OnlineScratchersV2::TopLobby()) return _second.Scratch(*lobby, args);
        ScratcherViewModel* card = TopCard();
        if (!card) return Print("No scratcher card is open.");
        const std::string what = args.empty() ? "" : args[0];
        if (what == "next") {
            if (card->PopUpButtonLockout()) return Print("The pop-up's buttons are not ready yet.");
            if (!card->HasScratchers()) return Print("No scratcher left: \"more\" gets more.");
            return card->PlayAnotherScratcher();
        }
        if (!card->CanScratch()) return Print(card->IsLoading() ? "The cards are loading." : "The card cannot be scratched now.");
        SketchPad* pad = card->_sketchPad.Get();
        if (!pad) return Print("The card has no scratch pad.");
        std::vector<int> cells;
        if (what == "all") {
            for (int i = 0; i < ScratcherViewModel::CellCount; ++i)
                if (!card->CellRevealed(i)) cells.push_back(i);
        } else {
            int n = 0;
            try {
                n = std::stoi(what);
            } catch (...) {
            }
            if (n < 1 || n > ScratcherViewModel::CellCount) return Print("scratch N|all|next: N is a cell, 1 to 6.");
            cells.push_back(n - 1);
        }
        // One stroke per cell through its targets, a frame per point.
        for (int cell : cells) {
            const auto points = pad->TargetScreenPoints(cell);
            for (std::size_t i = 0; i < points.size(); ++i) _strokes.push_back({points[i], true});
            if (!points.empty()) _strokes.push_back({points.back(), false});
        }
    }

    void HowTo() {
        if (ScratcherV2Lobby* lobby = OnlineScratchersV2::TopLobby()) return _second.HowTo(*lobby);
        ScratcherViewModel* card = TopCard();
        if (!card) return Print("No scratcher card is open.");
        card->HowToPlay();
        Print("How to play: scratch the card; three matching prizes win them.");
    }

    void Watch() {
        _second.Watch();
        _screens.Follow();
        Stroke();
        ScratcherViewModel* card = TopCard();
        if (!card || card->IsTransitioning()) {
            if (!card) {
                _printed.clear();
                _popUpPrinted = _hintPrinted = false;
                _wasFlipping = false;
            }
            return;
        }
        if (_wasFlipping && !card->IsFlipping()) Print("next card");
        _wasFlipping = card->IsFlipping();
        // The card as it stands once a stroke has ended.
        const std::string text = CardText(*card);
        if (text != _printed && _strokes.empty()) {
            _printed = text;
            Print(text);
        }
        if (card->ShowPopUp() && !_popUpPrinted) {
            _popUpPrinted = true;
            Print(Console::TerminalText(card->BannerTitle() + " | " + card->PrizeLabel() + " | " +
                                        card->CallToActionLabel() + " | Scratchers: " +
                                        std::to_string(card->ScratcherCount())));
        }
        // Its buttons answer once their lock has passed.
        if (card->ShowPopUp() && _popUpPrinted && !_hintPrinted && !card->PopUpButtonLockout()) {
            _hintPrinted = true;
            Print(card->HasScratchers() ? "(\"scratch next\" plays the next card, \"more\" gets more)"
                                        : "(\"more\" gets more scratchers)");
        }
        if (!card->ShowPopUp()) _popUpPrinted = _hintPrinted = false;
    }

private:
    struct PointerStep {
        Engine::Vec2 At;
        bool Held = false;
    };

    static std::string CardText(ScratcherViewModel& card) {
        if (card.IsLoading()) return Console::TerminalText(card.LoadingLabel());
        std::string text = "Scratcher card (" + std::to_string(card.ScratcherCount()) + " held):";
        for (int i = 0; i < ScratcherViewModel::CellCount; ++i) {
            text += i % 3 == 0 ? "\n  " : "  |  ";
            text += std::to_string(i + 1) + ": ";
            text += card.CellRevealed(i) ? std::to_string(card.CellValue(i)) + " " + card.CellCommodity(i) : std::string("?");
        }
        return Console::TerminalText(text);
    }

    // One pointer step a frame: pressed and moved through a cell's targets, then let go.
    void Stroke() {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        Engine::Input& input = terminal->World().GetInput();
        if (_strokes.empty()) return;
        const PointerStep step = _strokes.front();
        _strokes.pop_front();
        input.SetMousePresent(true);
        input.SetMousePosition(step.At);
        input.SetMouseButton(0, step.Held);
    }

    void GetMore() {
        if (ScratcherViewModel* card = TopCard()) {
            if (card->PopUpButtonLockout()) return Print("The pop-up's buttons are not ready yet.");
            Print("Going to the scratchers' store.");
            card->GetMoreScratchers();
        }
    }

    void Back() {
        if (ScratcherViewModel* card = TopCard()) {
            if (!card->IsHelpShowing()) return card->Dismiss();
            card->BackToScratcher();
            Print("Back to the card.");
        }
    }

    void Close() {
        if (ScratcherViewModel* card = TopCard()) card->Dismiss();
        Print("Scratchers closed.");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    OnlineScratchersV2 _second;
    std::deque<PointerStep> _strokes;
    std::string _printed;
    bool _popUpPrinted = false;
    bool _hintPrinted = false;
    bool _wasFlipping = false;
};

}  // namespace

void AddScratcherCommands(OnlineTerminal& terminal) {
    auto scratchers = std::make_shared<OnlineScratchers>(terminal);
    terminal.AddCommand("scratchers", "open the scratchers (the header's button)",
                        [scratchers](OnlineTerminal&, const Args&) { scratchers->Open(); });
    terminal.AddCommand("scratch", "scratch N|all: uncover cell N or every cell; scratch next: the next card (first version)",
                        [scratchers](OnlineTerminal&, const Args& args) { scratchers->Scratch(args); });
    terminal.AddCommand("howto", "turn the scratcher card to its help side",
                        [scratchers](OnlineTerminal&, const Args&) { scratchers->HowTo(); });
    terminal.AddWatcher([scratchers](OnlineTerminal&) { scratchers->Watch(); });
}

}  // namespace Zidavo::Client
