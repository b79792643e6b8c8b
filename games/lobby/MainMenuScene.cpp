#include "games/lobby/MainMenuScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/text/TextBindings.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject* SceneChild(const Engine::GameObject& parent, std::string_view name) {
    for (Engine::GameObject* child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

constexpr std::string_view FeatureCellsTopName = "Top";

}  // namespace

const std::vector<MainMenuSection>& MainMenuSections() {
    static const std::vector<MainMenuSection> sections{
        {"YourTurnGames", GameCellTemplateName},
        {"TheirTurnGames", GameCellTemplateName},
        {"PendingCompletedGames", CompletedGameCellTemplateName},
        {"FinishedWageringGames", CompletedGameCellTemplateName},
        {"FinishedGames", FinishedGameCellTemplateName},
    };
    return sections;
}

const std::vector<std::string_view>& MainMenuTextProperties() {
    static const std::vector<std::string_view> names{"NewGameSubtitle", "EditGames"};
    return names;
}

const std::vector<std::string_view>& MainMenuFlagProperties() {
    static const std::vector<std::string_view> names{"HasAnyTheirTurnGames", "HasSuggestedMatch",
                                                     "HasFreeTournamentEntry"};
    return names;
}

MainMenuViewModel& AddMainMenu(Engine::World& world, Engine::GameObject* parent) {
    auto& root = world.CreateObject("MainMenu", parent);
    root.AddComponent<Engine::UI::RectTransform>();
    auto& menu = root.AddComponent<MainMenuViewModel>();
    for (const MainMenuSection& section : MainMenuSections()) {
        auto& rows = world.CreateObject(section.property, &root);
        rows.AddComponent<Engine::UI::RectTransform>();
        auto& binding = rows.AddComponent<KivoGUI::CollectionBinding>();
        binding.propertyName = section.property;
        binding.itemTemplate = section.itemTemplate;
    }
    // The feature cells' list: its first child is never a feature cell's, the
    // cells take their places after it in the configured order as they come.
    auto& features = world.CreateObject(MainMenuFeatureCellsName, &root);
    features.AddComponent<Engine::UI::RectTransform>();
    world.CreateObject(std::string(FeatureCellsTopName), &features).AddComponent<Engine::UI::RectTransform>();
    auto& newGame = world.CreateObject("NewGame", &features);
    newGame.AddComponent<Engine::UI::RectTransform>();
    newGame.AddComponent<MainMenuPositionSetter>().featureName = "NewGame";
    // The binding comes first: a cell hidden at its first frame starts its
    // position setter, and so takes its place, only when it first shows.
    auto& buddies = world.CreateObject(PlayYourBuddiesCellName, &features);
    buddies.SetActive(false);  // the cell takes its lines before it wakes
    buddies.AddComponent<Engine::UI::RectTransform>();
    buddies.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowPlayYourBuddiesCell";
    buddies.AddComponent<MainMenuPositionSetter>().featureName = PlayYourBuddiesCellName;
    auto& invitation = buddies.AddComponent<PlayYourBuddyMainMenuCellViewModel>();
    invitation.tickerSubtitles = {{"FBNotConnectedNewGameSubtext", "Connect to Facebook for more!",
                                   "Shown on new game cell in the main menu as one of the available options while "
                                   "not connected to Facebook"}};
    buddies.SetActive(true);
    for (std::string_view name : MainMenuTextProperties()) {
        auto& part = world.CreateObject(std::string(name), &root);
        part.AddComponent<Engine::UI::RectTransform>();
        part.AddComponent<Engine::UI::Text>();
        part.AddComponent<KivoGUI::TextBinding>().propertyName = std::string(name);
    }
    // The holder stays active so its binding keeps listening while the part is hidden.
    for (std::string_view name : MainMenuFlagProperties()) {
        auto& holder = world.CreateObject(std::string(name), &root);
        holder.AddComponent<Engine::UI::RectTransform>();
        auto& shown = world.CreateObject("Shown", &holder);
        shown.AddComponent<Engine::UI::RectTransform>();
        shown.AddComponent<KivoGUI::ActiveBinding>().propertyName = std::string(name);
    }
    return menu;
}

std::vector<KivoGUI::ViewModel*> MainMenuRows(const MainMenuViewModel& menu, std::string_view section) {
    std::vector<KivoGUI::ViewModel*> rows;
    if (Engine::GameObject* list = SceneChild(menu.GetGameObject(), section))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<KivoGUI::ViewModel>(); cell && !cell->IsDestroyed()) rows.push_back(cell);
    return rows;
}

std::vector<std::string> MainMenuFeatureCells(const MainMenuViewModel& menu) {
    std::vector<std::string> cells;
    const Engine::GameObject* list = SceneChild(menu.GetGameObject(), MainMenuFeatureCellsName);
    if (!list) return cells;
    for (const Engine::GameObject* cell : list->Children()) {
        if (cell->Name() == FeatureCellsTopName || cell->IsDestroyRequested() || !cell->ActiveInHierarchy()) continue;
        const auto* placed = cell->GetComponent<MainMenuPositionSetter>();
        cells.push_back(placed && !placed->featureName.empty() ? placed->featureName : std::string(cell->Name()));
    }
    return cells;
}

PlayYourBuddyMainMenuCellViewModel* ShownPlayYourBuddiesCell(const MainMenuViewModel& menu) {
    const Engine::GameObject* list = SceneChild(menu.GetGameObject(), MainMenuFeatureCellsName);
    Engine::GameObject* cell = list ? SceneChild(*list, PlayYourBuddiesCellName) : nullptr;
    if (!cell || !cell->ActiveInHierarchy() || cell->IsDestroyRequested()) return nullptr;
    return cell->GetComponent<PlayYourBuddyMainMenuCellViewModel>();
}

std::string MainMenuText(const MainMenuViewModel& menu, std::string_view property) {
    const Engine::GameObject* part = SceneChild(menu.GetGameObject(), property);
    const auto* text = part ? part->GetComponent<Engine::UI::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool MainMenuFlag(const MainMenuViewModel& menu, std::string_view property) {
    const Engine::GameObject* holder = SceneChild(menu.GetGameObject(), property);
    const Engine::GameObject* shown = holder ? SceneChild(*holder, "Shown") : nullptr;
    return shown && shown->ActiveSelf();
}

}  // namespace Zidavo::Client
