#pragma once
// The busy overlay and the toasts of a woken client, as terminal lines:
//
//   (busy) Creating game          while the overlay is in (again when its text changes)
//   * Achievement Unlocked! First win x3     one line per toast as it comes on
//
// Built after the wake-up (the overlay and the toast manager exist then) and
// kept for as long as the terminal prints; the world must be stepped for the
// toasts to come and go.
#include <iosfwd>
#include <string>

#include "engine/Subscription.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class Toast;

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
