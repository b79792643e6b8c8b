#pragma once
// What the progress screens read of the community events, which a layer above
// owns (the community event manager registers it): the event the community
// screens show, the opening of an event's screen, an event by its key and the
// toast of event currency won with a turn. Without it the stats page's events
// button does nothing and a turn's event rewards are not announced.
#include <memory>
#include <string>

namespace Duvevoze::Common {
struct CommunityEventModel;
struct RewardModel;
}  // namespace Duvevoze::Common

namespace Zidavo::Client {

class Toast;

class IProgressCommunityEvents {
public:
    // The name the community event screen stores itself under in `Views`.
    static constexpr const char* EventView = "CommunityEventView";

    virtual ~IProgressCommunityEvents() = default;
    // The event the event screen shows, none before one was opened.
    virtual std::shared_ptr<Duvevoze::Common::CommunityEventModel> CurrentEvent() const = 0;
    // Refreshes the events, then shows the refreshed event of that key on its screen.
    virtual void OpenCommunityEventDetails(std::shared_ptr<Duvevoze::Common::CommunityEventModel> event) = 0;
    // The event of that key among the fetched ones, none when unknown.
    virtual std::shared_ptr<Duvevoze::Common::CommunityEventModel> GetEvent(const std::string& key) const = 0;
    // The toast announcing the reward of event currency won in the event.
    virtual std::shared_ptr<Toast> CurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel& event,
                                                       const Duvevoze::Common::RewardModel& reward) const = 0;
};

}  // namespace Zidavo::Client
