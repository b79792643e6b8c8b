#pragma once
// The terminal's end-of-game overlay: when the overlay has taken a finished
// game, prints what it shows (the outcome line, both names and totals once
// the tally is done, each reward card as it is revealed, the controls the
// pages show) and presses its controls by key.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace Engine {
class World;
}

namespace Zidavo::Client {

enum class EndOfGameChoice {
    NotShown,      // the overlay did not take the game
    Closed,        // closed, or left on a rematch that is not local
    LocalRematch,  // a new pass-and-play game is on the legacy board
};

class EndOfGameViewModel;

// The overlay as the terminal shows it: PrintNew prints what has changed on
// it since the last print, Press presses a control by its key. Holds the
// overlay by reference: once it has gone, nothing is printed or pressed.
class EndOfGameOverlayConsole {
public:
    EndOfGameOverlayConsole(EndOfGameViewModel& screen, std::ostream& out);
    ~EndOfGameOverlayConsole();
    EndOfGameOverlayConsole(const EndOfGameOverlayConsole&) = delete;
    EndOfGameOverlayConsole& operator=(const EndOfGameOverlayConsole&) = delete;

    bool Shown() const;
    bool IsLocalGame() const;
    void PrintNew();
    // True when the key is one of the overlay's (pressed, or refused with a reason).
    bool Press(const std::string& key);
    bool RematchPressed() const;

private:
    struct Printer;
    std::unique_ptr<Printer> _state;
};

// The registered overlay when it is on screen, or none.
EndOfGameViewModel* ShownEndOfGameOverlay();

// `settle` steps the frames that let the overlay's pages run; it is called
// before the first print and after every key.
EndOfGameChoice RunEndOfGameConsole(std::istream& in, std::ostream& out, const std::function<void()>& settle);

}  // namespace Zidavo::Client
