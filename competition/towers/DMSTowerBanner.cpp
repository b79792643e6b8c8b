/*
 * Feeds the season banner from the season manager, reading the active season afresh on each call
 * and keeping no copy. OnCreated looks the manager up and listens to it; with no manager the
 * getters fall back to the ladder's title and to no season. Each seasons notice then raises the
 * bound values again.
 */
#include "competition/towers/DMSTowerBanner.h"

#include "competition/CompetitionSupport.h"
#include "competition/towers/DMSSeasonManager.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

void DMSBannerViewModel::Describe(Engine::ClassBuilder<DMSBannerViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("SeasonName", &DMSBannerViewModel::SeasonName)
        .Property("HasActiveSeason", &DMSBannerViewModel::HasActiveSeason)
        .Property("HasSeason", &DMSBannerViewModel::HasActiveSeason);
}

std::string DMSBannerViewModel::SeasonName() const {
    const DMSSeasonManager* seasons = _tm.Get();
    const auto active = seasons ? seasons->ActiveSeason() : nullptr;
    // The season, its inner record and its name can each be missing; any gap leads to the
    // localized title below.
    if (active && active->Season && active->Season->Name) return *active->Season->Name;
    return Competition::Localized("DMSLobbyCellTitle", "Duzu Rivodu Vevadeve",
                                  "The title of the dms Lobby cell in the main menu and banner in Events/Rewards");
}

bool DMSBannerViewModel::HasActiveSeason() const {
    const DMSSeasonManager* seasons = _tm.Get();
    return seasons && seasons->ActiveSeason() != nullptr;
}

void DMSBannerViewModel::OnCreated() {
    ViewModel::OnCreated();
    _tm = Engine::Ref<DMSSeasonManager>(FindService<DMSSeasonManager>());
    DMSSeasonManager* seasons = _tm.Get();
    if (!seasons) return;
    // The listener holds a Ref and tests it first, so a notice that outlives the banner does
    // nothing.
    _onSeasons = seasons->ListenOnPropertyChanged([self = Engine::Ref<DMSBannerViewModel>(this)](const std::string& name) {
        if (!self || name != DMSSeasonManager::SeasonProperty) return;
        self->RaisePropertyChanged("SeasonName", self->SeasonName());
        self->RaisePropertyChanged("HasSeason", self->HasActiveSeason());
    });
}

void RegisterDMSTowerBannerTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DMSBannerViewModel>();
    types.Register<DMSTowerOverlayViewModel>();
}

}  // namespace Zidavo::Client
