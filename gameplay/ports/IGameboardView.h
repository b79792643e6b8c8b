#pragma once

namespace Zidavo::Client {

// What the board service needs of the board screen (its view model
// registers itself under this interface when its scene has loaded).
class IGameboardView {
public:
    virtual ~IGameboardView() = default;
    // Busy switching from one game to another: no game can be opened now.
    virtual bool IsTransitioningToNewGame() const = 0;
    // Brings the board screen up for the cache's current board; false when the
    // screen stack refused it (a modal screen on top, a screen change under way).
    virtual bool Show() = 0;
    // The board screen is the current root view (nothing on top of it).
    virtual bool IsCurrentRootView() const = 0;
};

}  // namespace Zidavo::Client
