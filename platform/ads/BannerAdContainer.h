#pragma once
// The banner advert's place on a lobby screen. Its banner is up while the
// container is active and the ads manager says banners are to show (never
// here: no banner network), and comes down when the container is switched
// off, as a screen change does. A screen that goes somewhere the banner
// should follow (the events lobby, back from a sub-menu) asks it to keep the
// banner through the next switch-off only.
#include "engine/Component.h"

namespace Zidavo::Client {

class BannerAdContainer : public Engine::Component {
    ENGINE_CLASS(BannerAdContainer, Engine::Component)
public:
    void IgnoreNextDeactivate() { _ignoreNextDeactivate = true; }
    bool IgnoresNextDeactivate() const { return _ignoreNextDeactivate; }
    bool IsBannerUp() const { return _bannerUp; }
    // How many switch-offs took the banner down (the kept ones not counted).
    int TakenDown() const { return _takenDown; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool _ignoreNextDeactivate = false;
    bool _bannerUp = false;
    int _takenDown = 0;
};

}  // namespace Zidavo::Client
