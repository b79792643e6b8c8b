#include "games/lobby/SubMenuHeaderView.h"

#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"

namespace Zidavo::Client {

SubMenuHeaderViewModel& AddSubMenuHeaderView(Engine::World& world, Engine::GameObject& screen, bool keepBannerAdsOnBack) {
    auto& root = world.CreateObject("SubMenuHeader", &screen);
    root.AddComponent<Engine::UI::RectTransform>();
    auto& header = root.AddComponent<SubMenuHeaderViewModel>();
    header._keepBannerAdsOnBack = keepBannerAdsOnBack;
    // The bar: the back button, the three counts as their bindings show
    // them, the store button and the button into the awards' dice tab.
    const auto button = [&world, &root](const char* name, const char* command) {
        KivoGUI::AddPart(world, root, name).AddComponent<KivoGUI::ClickBinding>().methodName = command;
    };
    button("BackButton", "NavigateBack");
    for (const char* count : {"BonusRolls", "Diamonds", "MazeCoins"}) KivoGUI::AddBoundText(world, root, count);
    button("StoreButton", "ShowStore");
    button("AwardsDiceButton", "ShowAwardsDice");
    return header;
}

SubMenuHeaderViewModel* ScreenSubMenuHeader(const KivoGUI::ViewModel& screen) {
    // Hidden screens count: the header is looked up before the screen shows.
    return screen.GetGameObject().GetComponentInChildren<SubMenuHeaderViewModel>(true);
}

std::string SubMenuHeaderCount(const SubMenuHeaderViewModel& header, std::string_view count) {
    return KivoGUI::BoundPartText(header.GetGameObject(), count);
}

bool TapSubMenuHeaderButton(const SubMenuHeaderViewModel& header, std::string_view button) {
    const Engine::GameObject* part = header.GetGameObject().Find(button);
    auto* tap = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
    if (!tap) return false;
    Engine::UI::PointerEventData press;
    tap->OnPointerClick(press);
    return true;
}

}  // namespace Zidavo::Client
