#pragma once
// What the stats pages read of the community events, which a layer above owns
// (the community event manager registers it): the event the community screens
// show and the opening of an event's screen. Without it the stats page's
// events button does nothing.
#include <memory>

namespace Duvevoze::Common {
struct CommunityEventModel;
}

namespace Zidavo::Client {

class IProgressCommunityEvents {
public:
    // The name the community event screen stores itself under in `Views`.
    static constexpr const char* EventView = "CommunityEventView";

    virtual ~IProgressCommunityEvents() = default;
    // The event the event screen shows, none before one was opened.
    virtual std::shared_ptr<Duvevoze::Common::CommunityEventModel> CurrentEvent() const = 0;
    // Refreshes the events, then shows the refreshed event of that key on its screen.
    virtual void OpenCommunityEventDetails(std::shared_ptr<Duvevoze::Common::CommunityEventModel> event) = 0;
};

}  // namespace Zidavo::Client
