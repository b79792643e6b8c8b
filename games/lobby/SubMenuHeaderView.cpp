#include "games/lobby/SubMenuHeaderView.h"

#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

SubMenuHeaderViewModel& AddSubMenuHeaderView(Engine::World& world, Engine::GameObject& screen, bool keepBannerAdsOnBack) {
    auto& root = world.CreateObject("SubMenuHeader", &screen);
    root.AddComponent<Engine::UI::RectTransform>();
    auto& header = root.AddComponent<SubMenuHeaderViewModel>();
    header._keepBannerAdsOnBack = keepBannerAdsOnBack;
    return header;
}

SubMenuHeaderViewModel* ScreenSubMenuHeader(const KivoGUI::ViewModel& screen) {
    // Hidden screens count: the header is looked up before the screen shows.
    return screen.GetGameObject().GetComponentInChildren<SubMenuHeaderViewModel>(true);
}

}  // namespace Zidavo::Client
