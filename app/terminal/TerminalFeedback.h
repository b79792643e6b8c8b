#pragma once
// The busy overlay and the toasts of a woken client, as terminal lines:
//
//   (busy) Creating game          while the overlay is in (again when its text changes)
//   * Achievement Unlocked! First win x3     one line per toast as it comes on
//
// Built after the wake-up (the overlay and the toast manager exist then) and
// kept for as long as the terminal prints; the world must be stepped for the
// toasts to come and go.
//
// TerminalOutput is the one door to the player's terminal: for as long as it
// lives, every line any printer writes to its stream goes through
// Console::TerminalText (rich text as plain text, control characters and bad
// bytes made visible), so no printer can forget it.
//
//   const TerminalOutput terminal(std::cout);   // main(), before anything prints
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/Subscription.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class Toast;

class TerminalOutput {
public:
    explicit TerminalOutput(std::ostream& out);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

private:
    class Filter;
    std::ostream& _out;
    std::unique_ptr<Filter> _filter;
    std::streambuf* _previous;
};

class TerminalFeedback {
public:
    TerminalFeedback(Engine::World& world, std::ostream& out);

    static std::string ToastLine(const Toast& toast);

private:
    void OverlayChanged();

    Engine::World& _world;
    std::ostream& _out;
    std::string _lastBusyText;
    bool _busy = false;
    Engine::Subscription _onOverlay;
    Engine::Subscription _onToast;
};

}  // namespace Zidavo::Client
