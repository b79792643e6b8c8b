#pragma once
// RivalriesAssetsProvider: the one place that holds the layouts of the
// rivalry pieces, as the names of the templates the screens make them from:
// the track panel, the stats panel, the rivals carousel, the hands-played
// panel of the statistics screen and the rivalry-state badges of the
// suggested-opponent card and of the rematch list cell. It sits in the
// rivalry assets scene, which the rivalries manager loads after its first
// successful download; callers use no template while it is not registered.
// Main thread.
#include <string>

#include "engine/Routine.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class RivalriesAssetsProvider : public PropertyNotifyingComponent {
    ENGINE_CLASS(RivalriesAssetsProvider, PropertyNotifyingComponent)
public:
    std::string _rivalryTrackTemplate;
    std::string _rivalryStatsTemplate;
    std::string _rivalryCarouselTemplate;
    std::string _handsPlayedPerGameTemplate;
    std::string _swipeoMatchCardRivalryStateTemplate;
    std::string _buddyListCardRivalryStateTemplate;

    const std::string& GetRivalryTrackTemplate() const { return _rivalryTrackTemplate; }
    const std::string& GetRivalryStatsTemplate() const { return _rivalryStatsTemplate; }
    const std::string& GetRivalryCarouselTemplate() const { return _rivalryCarouselTemplate; }
    const std::string& GetHandsPlayedPerGameTemplate() const { return _handsPlayedPerGameTemplate; }
    const std::string& GetSwipeoMatchCardRivalryStateTemplate() const { return _swipeoMatchCardRivalryStateTemplate; }
    const std::string& GetBuddyListCardRivalryStateTemplate() const { return _buddyListCardRivalryStateTemplate; }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine RegisterRoutine();
    bool _registered = false;
};

}  // namespace Zidavo::Client
