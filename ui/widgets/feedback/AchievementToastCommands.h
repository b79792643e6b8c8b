#pragma once
// What the toast banner's commands open, as a port in the service registry:
// the feature that owns each destination installs it (the awards screen, a
// rematch, the scratchers, the event rewards). Without a port a command only
// counts as used.
#include <memory>

namespace Zidavo::Client {

class Toast;

class IAchievementToastCommands {
public:
    virtual ~IAchievementToastCommands() = default;
    // A tap on an achievement, daily or vanity-unlock toast: the awards list.
    virtual void OpenAwards() = 0;
    // A ranked game-over toast's rematch.
    virtual void Rematch(const std::shared_ptr<const Toast>& toast) = 0;
    virtual void Scratch() = 0;
    virtual void EventsPage() = 0;
};

}  // namespace Zidavo::Client
