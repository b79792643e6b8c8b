#include "app/ApplicationRootPagesWiring.h"

#include <array>
#include <functional>

#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Toggle.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/ApplicationRootPages.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/PressFeedback.h"

namespace Zidavo::Client {

namespace {

using RootScreens = ApplicationRootViewModel::RootScreens;

// The storefront the header's store button opens, whose context the store reports.
constexpr const char* RootPageStoreContext = "BonusRollStore";

KivoGUI::ViewModel* RootPagesMainMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? views->MainMenu() : nullptr;
}

// A screen that one of the other pages brings up.
bool IsRootPageScreen(KivoGUI::ViewModel* view) {
    return dynamic_cast<AwardsMenuViewModel*>(view) || dynamic_cast<TournamentLobbyViewModel*>(view) ||
           dynamic_cast<IStorefrontViewModel*>(view);
}

// Only another page's screen is taken down: the lobby button closes no
// board, dialog or sign-in that came over it.
void ShowMainLobbyPage() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* menu = RootPagesMainMenu();
    if (!stack || !menu || !stack->IsViewInStack(menu) || !IsRootPageScreen(stack->Current())) return;
    stack->Pop(menu);
}

void ShowGoalsPage() {
    auto* menu = FindService<AwardsMenuViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!menu || !stack) return;
    menu->OpenAwardsMenu();
    if (stack->Current() != menu) stack->Push(menu, false, true);
}

void ShowArenasPage() {
    // The lobby's level: the tournament lobby opened as the main menu opens it.
    TournamentLobbyViewModel::Open(ShowContext::MainMenu);
}

void ShowStorePage() {
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowMainStorefront(RootPageStoreContext);
}

struct RootPage {
    RootScreens Page;
    const char* Command;
    const char* Button;
    const char* Object;
    std::function<void()> Open;  // none: the page has no screen of its own to bring up
};

const std::array<RootPage, 5>& RootPages() {
    static const std::array<RootPage, 5> pages = {{
        {RootScreens::MainLobby, "OpenMainLobby", "MainLobbyButton", "MainLobbyPage", ShowMainLobbyPage},
        {RootScreens::Goals, "OpenGoals", "GoalsButton", "GoalsPage", ShowGoalsPage},
        {RootScreens::Arenas, "OpenArenas", "ArenasButton", "ArenasPage", ShowArenasPage},
        // The buddies strip lives for the whole session; the page only shows it.
        {RootScreens::Buddies, "OpenBuddies", "BuddiesButton", "BuddiesPage", nullptr},
        {RootScreens::Store, "OpenStore", "StoreButton", "StorePage", ShowStorePage},
    }};
    return pages;
}

const RootPage& PageOf(RootScreens page) { return RootPages()[static_cast<std::size_t>(page)]; }

Engine::GameObject& AddPageRect(Engine::Scene& scene, const char* name, Engine::GameObject& parent, Engine::Vec2 position) {
    auto& object = scene.CreateObject(name);
    object.SetParent(&parent, false);
    object.AddComponent<Engine::UI::RectTransform>();
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// The client packs no art: each look of a page button is a named 16 by 16
// placeholder, as the shared images are.
Engine::Value PageButtonSprite(const std::string& name) {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, name), {0, 0, 16, 16},
                                             {0.5f, 0.5f}, 100, {});
    sprite->name = name;
    return Engine::Value::BoxShared(std::move(sprite));
}

// A page button is a tab: its plate and its icon take their pressed looks
// while the finger is down, and its toggle, one of the bar's group, stays lit
// for the page last chosen.
void AddPageButtonLooks(Engine::Scene& scene, Engine::GameObject& button, const RootPage& page) {
    const std::string name = page.Button;
    auto& plate = button.AddComponent<Engine::UI::Image>();
    plate.SetSprite(PageButtonSprite(name + "Plate"));
    auto& swap = button.AddComponent<ButtonImageSwap>();
    swap._image = Engine::Ref<Engine::UI::Image>(&plate);
    swap.SetTextures(plate.Sprite(), PageButtonSprite(name + "PlatePressed"));
    auto& toggle = button.AddComponent<Engine::UI::Toggle>();
    toggle.SetIsOn(page.Page == RootScreens::MainLobby);
    button.AddComponent<EnrollInToggleGroup>();
    button.AddComponent<ButtonStateUpdate>();
    auto& icon = AddPageRect(scene, RootPageIconName, button, {0, 0});
    icon.AddComponent<Engine::UI::Image>().SetSprite(PageButtonSprite(name + "Icon"));
    icon.AddComponent<ButtonSpriteBinding>().Highlighted = PageButtonSprite(name + "IconPressed");
}

}  // namespace

const char* RootPageButtonName(RootScreens page) { return PageOf(page).Button; }
const char* RootPageObjectName(RootScreens page) { return PageOf(page).Object; }

void AddRootPageSwitcher(Engine::Scene& scene, Engine::GameObject& root) {
    auto& switcher = AddPageRect(scene, RootPageSwitcherName, root, {0, 0});
    switcher.AddComponent<Engine::UI::ToggleGroup>();  // one page button lit at a time
    float x = -400;
    for (const RootPage& page : RootPages()) {
        // The bar of buttons along the bottom, one per page, left to right.
        auto& button = AddPageRect(scene, page.Button, switcher, {x, -960});
        button.AddComponent<KivoGUI::ClickBinding>().methodName = page.Command;
        AddPageButtonLooks(scene, button, page);
        x += 200;
        auto& shown = AddPageRect(scene, page.Object, switcher, {0, 0});
        auto& binding = shown.AddComponent<KivoGUI::IntEqualActiveBinding>();
        binding.propertyName = "ActivePage";
        binding._targetInt = static_cast<int>(page.Page);
        if (!page.Open) continue;
        // On the switcher, which stays active: a hidden page still hears its announcement.
        auto& opener = switcher.AddComponent<RootPageScreenBinding>();
        opener.propertyName = "ActivePage";
        opener._page = static_cast<int>(page.Page);
        opener._open = page.Open;
    }
}

}  // namespace Zidavo::Client
