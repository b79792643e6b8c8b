#include "games/lobby/HeaderView.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/StyledText.h"
#include "games/lobby/OverflowMenuViewModel.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/segues/ConcreteSegues.h"

namespace Zidavo::Client {

namespace {

constexpr const char* HeaderSaleStores[] = {"IsBonusRollSaleRunning", "IsMazeStoreSaleRunning"};

// A header button: shown while `shownBy` holds, its tap calls `command`.
Engine::GameObject& AddHeaderButton(Engine::World& world, Engine::GameObject& header, const char* name, const char* shownBy,
                                    const char* command) {
    auto& shown = KivoGUI::AddFlagPart(world, header, name, shownBy);
    shown.AddComponent<KivoGUI::ClickBinding>().methodName = command;
    return shown;
}

// A currency of the bar: its picture and its count.
Engine::GameObject& AddHeaderCount(Engine::World& world, Engine::GameObject& header, const char* name, const char* image,
                                   const char* count) {
    auto& holder = KivoGUI::AddPart(world, header, name);
    KivoGUI::AddBoundImage(world, holder, "Icon", image);
    KivoGUI::AddBoundText(world, holder, "Count", count);
    return holder;
}

// The signed-in player's badge: the picture inside the equipped frame, and
// the level on its badge with the title in the level's colour.
void AddPlayerBadge(Engine::World& world, Engine::GameObject& header) {
    auto& badge = KivoGUI::AddPart(world, header, "PlayerBadge");
    KivoGUI::AddBoundImage(world, badge, "PlayerAvatar");
    KivoGUI::AddBoundImage(world, badge, "PlayerVanityFrame");
    auto& level = KivoGUI::AddFlagPart(world, badge, "ShowLevel", "ShowLevel");
    KivoGUI::AddBoundImage(world, level, "LevelImage");
    KivoGUI::AddBoundText(world, level, "Level");
    auto& title = KivoGUI::AddPart(world, level, "BadgeTitleColor");
    title.AddComponent<Engine::UI::Image>();
    title.AddComponent<KivoGUI::ColorBinding>().propertyName = "BadgeTitleColor";
}

}  // namespace

HeaderViewModel& AddHeaderView(Engine::World& world, Engine::GameObject& parent, bool isOnMainMenu) {
    // The header wakes once placed, with its flag set: its registration reads it.
    Engine::World::BuildScope placing(world);
    auto& root = KivoGUI::AddPart(world, parent, "Header");
    auto& header = root.AddComponent<HeaderViewModel>();
    header._isOnMainMenu = isOnMainMenu;
    // The holder keeps the on/off binding alive while its child is off.
    auto& shown = KivoGUI::AddFlagPart(world, root, "SaleBanner", "ShowSaleBanner");
    // The fade goes through the text's own canvas group.
    shown.AddComponent<Engine::UI::CanvasGroup>();
    shown.AddComponent<Engine::UI::StyledText>();
    shown.AddComponent<KivoGUI::StyledTextFadeBinding>().propertyName = "SaleBannerText";
    // Under the banner while a sale runs: when it ends, and which stores it is in.
    auto& sale = KivoGUI::AddFlagPart(world, shown, "IsSaleRunning", "IsSaleRunning");
    KivoGUI::AddBoundText(world, sale, "SaleTimeRemaining");
    for (const char* store : HeaderSaleStores) KivoGUI::AddFlagPart(world, sale, store, store);
    AddHeaderButton(world, root, "BackButton", "CanNavigateBack", "NavigateBack");
    AddPlayerBadge(world, root);
    // The awards button carries the count of awards ready, shown while there are some.
    auto& awards = AddHeaderButton(world, root, "AwardsButton", "ShowAwardsButton", "ShowAwards");
    KivoGUI::AddBoundText(world, KivoGUI::AddFlagPart(world, awards, "HasAwards", "HasAwards"), "AwardsCount");
    AddHeaderButton(world, root, "StatsButton", "ShowStatsButton", "ShowStats");
    AddHeaderButton(world, root, "GooglePlayLoginButton", "OfferGooglePlayLogin", "LoginGooglePlay");
    AddHeaderButton(world, root, "GooglePlayLeaderboardButton", "OfferGooglePlayLeaderboard", "ShowLeaderboard");
    // "Get More" under the bonus rolls while no sale banner takes its place.
    KivoGUI::AddBoundText(world, AddHeaderCount(world, root, "BonusRolls", "BonusRollsImage", "BonusRolls"),
                          "BonusRollsMainHeaderLabel");
    AddHeaderCount(world, root, "Diamonds", "DiamondsImage", "Diamonds");
    // The counts' button into the store, on every header.
    KivoGUI::AddPart(world, root, "StoreButton").AddComponent<KivoGUI::ClickBinding>().methodName = "ShowStore";
    auto& button = KivoGUI::AddPartShownBy(world, root, "OverflowMenuButton", "ShowOverflowMenuButton");
    button.AddComponent<KivoGUI::ClickBinding>().methodName = "ShowOverflowMenu";
    auto& open = KivoGUI::AddFlagPart(world, root, "OverflowMenu", "IsOverflowMenuVisible");
    // Its own object below the binding: the binding's view model is the header's.
    auto& menu = KivoGUI::AddPart(world, open, "Menu");
    menu.AddComponent<Engine::UI::CanvasGroup>();
    // A drop-down: each opening slides the menu down from the top edge, and
    // touches wait until it has come to rest.
    menu.AddComponent<KivoGUI::SlideSegue>().edge = KivoGUI::TransitionEdge::Top;
    // The menu's buttons call the header's commands (the binding finds the
    // header above the menu); buttons, so that the menu's group holds them
    // while it segues.
    for (const char* command : {"ShowSettings", "OpenScratchers", "ShowHelp"}) KivoGUI::AddCommandButton(world, menu, command);
    auto& overflow = menu.AddComponent<OverflowMenuViewModel>();
    overflow._overflowMenuButton = Engine::Ref<Engine::GameObject>(&button);
    overflow.segueOnEnable = true;
    return header;
}

HeaderViewModel* ScreenHeader(const KivoGUI::ViewModel& screen) {
    // Hidden screens count: the header is looked up before the screen shows.
    return screen.GetGameObject().GetComponentInChildren<HeaderViewModel>(true);
}

std::optional<std::string> HeaderSaleBanner(const HeaderViewModel& header) {
    const Engine::GameObject* banner = header.GetGameObject().Find("SaleBanner");
    const Engine::GameObject* shown = banner ? banner->Find("Shown") : nullptr;
    if (!shown || !shown->ActiveInHierarchy()) return std::nullopt;
    const auto* text = shown->GetComponent<Engine::UI::StyledText>();
    if (!text) return std::nullopt;
    return text->GetText();
}

std::vector<HeaderButton> HeaderButtonsShown(const HeaderViewModel& header) {
    std::vector<HeaderButton> shown;
    for (Engine::GameObject* holder : header.GetGameObject().Children()) {
        Engine::GameObject* button = holder->Find("Shown");
        // The store and overflow buttons are their own objects; the other buttons sit below their holders.
        if (!button && (holder->Name() == "OverflowMenuButton" || holder->Name() == "StoreButton")) button = holder;
        auto* tap = button ? button->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (tap && button->ActiveInHierarchy()) shown.push_back({holder->Name(), tap});
    }
    return shown;
}

std::vector<std::string> HeaderStoresOnSale(const HeaderViewModel& header) {
    std::vector<std::string> stores;
    const Engine::GameObject* sale = header.GetGameObject().Find("SaleBanner/Shown/IsSaleRunning/Shown");
    if (!sale || !sale->ActiveInHierarchy()) return stores;
    for (const char* store : HeaderSaleStores)
        if (const Engine::GameObject* marker = sale->Find(std::string(store) + "/Shown"); marker && marker->ActiveInHierarchy())
            stores.emplace_back(store);
    return stores;
}

std::string HeaderSaleEnd(const HeaderViewModel& header) {
    const Engine::GameObject* end = header.GetGameObject().Find("SaleBanner/Shown/IsSaleRunning/Shown/SaleTimeRemaining");
    const auto* text = end && end->ActiveInHierarchy() ? end->GetComponent<Engine::UI::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool HeaderOverflowMenuShown(const HeaderViewModel& header) {
    const Engine::GameObject* overflow = header.GetGameObject().Find("OverflowMenu");
    const Engine::GameObject* open = overflow ? overflow->Find("Shown") : nullptr;
    // Until its binding has bound the part keeps the state it was made in.
    return open && open->ActiveInHierarchy() && header.IsOverflowMenuVisible();
}

bool HeaderOverflowMenuMoving(const HeaderViewModel& header) {
    const Engine::GameObject* menu = header.GetGameObject().Find("OverflowMenu/Shown/Menu");
    const auto* overflow = menu ? menu->GetComponent<OverflowMenuViewModel>() : nullptr;
    return overflow && overflow->IsTransitioning();
}

bool TapOverflowMenuButton(const HeaderViewModel& header, std::string_view command) {
    const Engine::GameObject* menu = header.GetGameObject().Find("OverflowMenu/Shown/Menu");
    Engine::GameObject* button = menu ? menu->Find(command) : nullptr;
    auto* tap = button && button->ActiveInHierarchy() ? button->GetComponent<KivoGUI::ClickBinding>() : nullptr;
    if (!tap) return false;
    Engine::UI::PointerEventData press;
    tap->OnPointerClick(press);
    return true;
}

}  // namespace Zidavo::Client
