/*
 * Builds the main menu as a tree of named objects and reads back what it shows. AddMainMenu puts
 * the view model on the root, then adds children whose bindings follow its properties by name; the
 * reading functions find those children by the same names, so a name changed in one place has to
 * change in the others. The feature cells sit in a list of their own, where their position setters
 * move them once the ordering is initialized.
 */
#include "games/lobby/MainMenuScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"

namespace Zidavo::Client {

namespace {

constexpr std::string_view FeatureCellsTopName = "Top";

}  // namespace

// The children are created in this order, which makes it the order on screen. Each property name
// is also the name of the section's child and must be one that MainMenuViewModel describes.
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
                                                     "HasFreeTournamentEntry", "ShowEdit", "ShowBannerAds"};
    return names;
}

MainMenuViewModel& AddMainMenu(Engine::World& world, Engine::GameObject* parent) {
    auto& root = world.CreateObject("MainMenu", parent);
    root.AddComponent<Engine::UI::RectTransform>();
    auto& menu = root.AddComponent<MainMenuViewModel>();
    for (const MainMenuSection& section : MainMenuSections()) {
        auto& binding = KivoGUI::AddPart(world, root, section.property).AddComponent<KivoGUI::CollectionBinding>();
        binding.propertyName = section.property;
        binding.itemTemplate = section.itemTemplate;
    }
    // The feature cells' list: its first child is never a feature cell's, the
    // cells take their places after it in the configured order as they come.
    auto& features = KivoGUI::AddPart(world, root, MainMenuFeatureCellsName);
    // This child holds sibling index 0; the first recorded cell gets 1 from FindPosition.
    KivoGUI::AddPart(world, features, FeatureCellsTopName);
    KivoGUI::AddPart(world, features, "NewGame").AddComponent<MainMenuPositionSetter>().featureName = "NewGame";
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
    // Its ticking line and its button.
    KivoGUI::AddBoundText(world, buddies, "SubtitleText");
    KivoGUI::AddCommandPart(world, buddies, "PlayBuddySignUp");
    // Woken last, once the components have their property and feature names and the line and the
    // button exist.
    buddies.SetActive(true);
    for (std::string_view name : MainMenuTextProperties()) KivoGUI::AddBoundText(world, root, name);
    // Holder and property share one name, which is how MainMenuFlag finds the part again.
    for (std::string_view name : MainMenuFlagProperties()) KivoGUI::AddFlagPart(world, root, name, name);
    return menu;
}

// Children without a view model, or whose view model is destroyed, are left out, so the result can
// be shorter than the section's child list.
std::vector<KivoGUI::ViewModel*> MainMenuRows(const MainMenuViewModel& menu, std::string_view section) {
    std::vector<KivoGUI::ViewModel*> rows;
    if (Engine::GameObject* list = menu.GetGameObject().Find(section))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<KivoGUI::ViewModel>(); cell && !cell->IsDestroyed()) rows.push_back(cell);
    return rows;
}

// The cells are read from the tree, not from the ordering manager's record, which also keeps the
// names of cells that are hidden now. While the menu itself is inactive no cell is active in the
// hierarchy, so the result is empty.
std::vector<std::string> MainMenuFeatureCells(const MainMenuViewModel& menu) {
    std::vector<std::string> cells;
    const Engine::GameObject* list = menu.GetGameObject().Find(MainMenuFeatureCellsName);
    if (!list) return cells;
    for (const Engine::GameObject* cell : list->Children()) {
        if (cell->Name() == FeatureCellsTopName || cell->IsDestroyRequested() || !cell->ActiveInHierarchy()) continue;
        const auto* placed = cell->GetComponent<MainMenuPositionSetter>();
        cells.push_back(placed && !placed->featureName.empty() ? placed->featureName : std::string(cell->Name()));
    }
    return cells;
}

// Gives null when the list or the cell is not found, when the cell or anything above it is
// inactive, or when it is about to be destroyed. Ask again at each use, since the bound flag can
// hide the cell at any time.
PlayYourBuddyMainMenuCellViewModel* ShownPlayYourBuddiesCell(const MainMenuViewModel& menu) {
    const Engine::GameObject* list = menu.GetGameObject().Find(MainMenuFeatureCellsName);
    Engine::GameObject* cell = list ? list->Find(PlayYourBuddiesCellName) : nullptr;
    if (!cell || !cell->ActiveInHierarchy() || cell->IsDestroyRequested()) return nullptr;
    return cell->GetComponent<PlayYourBuddyMainMenuCellViewModel>();
}

std::string MainMenuText(const MainMenuViewModel& menu, std::string_view property) {
    return KivoGUI::BoundPartText(menu.GetGameObject(), property);
}

bool MainMenuFlag(const MainMenuViewModel& menu, std::string_view property) {
    return KivoGUI::FlagPartShown(menu.GetGameObject(), property);
}

}  // namespace Zidavo::Client
