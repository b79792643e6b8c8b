// The end of a game in `dice-client online`: the screen the client presents
// for a finished game, printed once it has come in, with its controls by key
// while it is shown. With the feature "EndOfGameOverlay" on that is the
// end-of-game overlay (its pages, cards and controls as they appear);
// otherwise the two-player consequence screen (outcome, totals, rematch and
// close). Both come by themselves after the game-over event; the terminal
// only follows them.
#include <memory>
#include <sstream>

#include "app/terminal/ConsequenceConsole.h"
#include "app/terminal/EndOfGameConsole.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "engine/World.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"

namespace Zidavo::Client {
namespace {

using Args = OnlineTerminal::Arguments;

class OnlineGameEnd {
public:
    explicit OnlineGameEnd(OnlineTerminal& terminal) : _terminal(terminal), _consequence(terminal.World()) {}

    void Watch() {
        WatchOverlay();
        WatchConsequence();
    }

    // The shown screen's keys; false when no end screen is shown or the key is not one of its.
    bool Press(const Args& words) {
        if (words.size() != 1) return false;
        if (_overlay && _overlay->Shown()) {
            const bool taken = _overlay->Press(words[0]);
            Drain();
            return taken;
        }
        if (_consequenceShown) return _consequence.Answer(words[0]) != ConsequenceConsole::Choice::Unknown;
        return false;
    }

private:
    void WatchOverlay() {
        EndOfGameViewModel* shown = ShownEndOfGameOverlay();
        if (shown && (!_overlay || _overlayScreen.Get() != shown)) {
            _overlayScreen = Engine::Ref<EndOfGameViewModel>(shown);
            _overlay = std::make_unique<EndOfGameOverlayConsole>(*shown, _buffer);
        }
        if (shown && !shown->IsTransitioning()) {
            _overlay->PrintNew();
            Drain();
        }
        if (!shown && _overlay) {
            _overlay.reset();
            _terminal.Print("The end-of-game overlay is closed.");
        }
    }

    void WatchConsequence() {
        const PVPGameConsequenceViewModel* screen = _consequence.Screen();
        const bool shown = screen && screen->GetGameObject().ActiveInHierarchy() && !screen->IsTransitioning();
        if (shown && !_consequenceShown) {
            _consequence.Print(_buffer);
            Drain();
            _headToHeadShown = false;
        }
        // The two players' statistics come a moment after the screen.
        if (shown && !_headToHeadShown && _consequence.PrintHeadToHead(_buffer)) {
            _headToHeadShown = true;
            Drain();
        }
        _consequenceShown = shown;
    }

    // What the consoles wrote, line by line.
    void Drain() {
        std::string line;
        std::istringstream written(_buffer.str());
        while (std::getline(written, line)) _terminal.Print(line);
        _buffer.str({});
        _buffer.clear();
    }

    OnlineTerminal& _terminal;
    std::ostringstream _buffer;
    Engine::Ref<EndOfGameViewModel> _overlayScreen;
    std::unique_ptr<EndOfGameOverlayConsole> _overlay;
    ConsequenceConsole _consequence;
    bool _consequenceShown = false;
    bool _headToHeadShown = false;
};

}  // namespace

void AddGameEndCommands(OnlineTerminal& terminal) {
    auto end = std::make_shared<OnlineGameEnd>(terminal);
    terminal.AddWatcher([end](OnlineTerminal&) { end->Watch(); });
    terminal.AddScreenKeys([end](OnlineTerminal&, const Args& words) { return end->Press(words); });
}

}  // namespace Zidavo::Client
