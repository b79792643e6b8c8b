#pragma once
// The Vuzo Vadevi season banner of the tower screens: the running season's
// name (the ladder's title without one) and whether a season runs, raised
// again on each change of the season manager's seasons; and the tower's
// overlay screen, whose content lies in its view. Main thread.
//
//   banner.SeasonName();   // "Season of the Cliff", or "Duzu Rivodu Vevadeve"
#include <string>

#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DMSSeasonManager;

class DMSBannerViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSBannerViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSBannerViewModel>& c);
    std::string SeasonName() const;
    bool HasActiveSeason() const;

protected:
    // The season manager is taken when the banner wakes, so that a season
    // notice before its first frame reaches it.
    void OnCreated() override;

private:
    Engine::Ref<DMSSeasonManager> _tm;
    Engine::Subscription _onSeasons;
};

class DMSTowerOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DMSTowerOverlayViewModel, KivoGUI::ViewModel)
};

void RegisterDMSTowerBannerTypes();

}  // namespace Zidavo::Client
