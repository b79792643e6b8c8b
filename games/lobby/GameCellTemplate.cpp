#include "games/lobby/GameCellTemplate.h"

#include "engine/BoxedLists.h"
#include "engine/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/LobbyPanels.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"

namespace Zidavo::Client {

const std::vector<std::string_view>& GameCellTextProperties() {
    static const std::vector<std::string_view> names{
        "OpponentName", "LocalizedTurnString", "GameOverSummary", "FinalScore", "TurnsRemaining", "Score",
        "TurnClock", "TimeRemaining", "LastTurnTime", "PvpActionText", "PVPWageringGameSummary",
        "PVPWageringTimeRemaining", "TournamentName", "FastPlayName", "TierName", "Rank", "RankedPrizeText",
        "TreeClimbName", "TreeClimbFinishedText", "GiftingGameRecipientSubtitle"};
    return names;
}

const std::vector<std::string_view>& GameCellFlagProperties() {
    static const std::vector<std::string_view> names{
        "IsYourTurn", "IsGameOver", "IsPvP", "IsRanked", "ShowLevel", "ShowNudge", "ShowForfeitButton",
        "NewChatMessage", "IsPVPWagering", "IsWageringGameRequested", "IsTournament", "IsFastPlay", "IsTreeClimb",
        "IsTournamentOrFastPlayOrTreeClimb", "IsRankedTimerCountdown", "IsGiftGame", "IsGiftGameNormalCell",
        "IsRecipientGiftGameNotStarted", "IsLoading"};
    return names;
}

namespace {

constexpr std::string_view kImages[] = {"OpponentPicture", "OpponentVanityFrame", "LevelImage",
                                        "TournamentImage", "FastPlayImage", "TreeClimbImage",
                                        "GameCellBackgroundImage", "GameCellStroke", "WageringResults",
                                        "RequestedGame", "RankedPlayRankBadge"};

Engine::GameObject& Part(Engine::World& world, Engine::GameObject& root, std::string_view name) {
    auto& part = world.CreateObject(std::string(name), &root);
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

// The first child of that name, or null.
Engine::GameObject* Child(const Engine::GameObject& parent, std::string_view name) {
    for (Engine::GameObject* child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

// The cell's parts, as every game cell has them.
void BuildGameCell(Engine::World& world, Engine::GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>();
    root.AddComponent<GameCellViewModel>();
    for (std::string_view name : GameCellTextProperties()) {
        auto& part = Part(world, root, name);
        part.AddComponent<Engine::UI::Text>();
        part.AddComponent<KivoGUI::TextBinding>().propertyName = std::string(name);
    }
    for (std::string_view name : kImages) {
        auto& part = Part(world, root, name);
        part.AddComponent<Engine::UI::Image>();
        part.AddComponent<KivoGUI::ImageBinding>().propertyName = std::string(name);
    }
    // Flags switch a holder's child on and off; the holder keeps the binding alive.
    for (std::string_view name : GameCellFlagProperties()) {
        auto& holder = Part(world, root, name);
        auto& shown = Part(world, holder, "Shown");
        shown.AddComponent<KivoGUI::ActiveBinding>().propertyName = std::string(name);
    }
    auto& backdrop = Part(world, root, "BackdropColor");
    backdrop.AddComponent<Engine::UI::Image>();
    backdrop.AddComponent<KivoGUI::ColorBinding>().propertyName = "BackdropColor";
    // A wagering game's tier tint (white for any other game).
    auto& tier = Part(world, root, "WageringTierColor");
    tier.AddComponent<Engine::UI::Image>();
    tier.AddComponent<KivoGUI::ColorBinding>().propertyName = "WageringTierColor";
    auto& action = Part(world, root, "ActionButtonAlpha");
    action.AddComponent<Engine::UI::Image>();
    action.AddComponent<KivoGUI::ImageAlphaBinding>().propertyName = "ActionButtonAlpha";
}

}  // namespace

void RegisterGameCellTemplate(Engine::World& world) {
    world.RegisterTemplate(GameCellTemplateName, [&world](Engine::GameObject& root) { BuildGameCell(world, root); });
    world.RegisterTemplate(FinishedGameCellTemplateName, [&world](Engine::GameObject& root) {
        BuildGameCell(world, root);
        // The cell has no ShowDelete of its own: the binding finds the main menu's above it.
        auto& slide = root.AddComponent<GameEditDrag>();
        slide.toScroll = Engine::Ref<Engine::UI::RectTransform>(root.GetComponent<Engine::UI::RectTransform>());
        slide.slideX = FinishedGameCellOpenX;
        slide.defaultX = 0.0f;
        slide.propertyName = "ShowDelete";
    });
}

void GameCellList::Describe(Engine::ClassBuilder<GameCellList>& c) { c.Property("Games", &GameCellList::Games); }

void GameCellList::SetGames(const SummaryList& games) {
    _games = Engine::BoxEach(games);
    RaisePropertyChanged("Games", Engine::Value::Box(_games));
}

std::vector<GameCellViewModel*> GameCellList::Cells() const {
    std::vector<GameCellViewModel*> cells;
    if (Engine::GameObject* list = Child(GetGameObject(), "Cells"))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<GameCellViewModel>(); cell && !cell->IsDestroyed()) cells.push_back(cell);
    return cells;
}

GameCellViewModel* GameCellList::CellOf(const Duvevoze::Zidavo::Common::GameInfoDto* summary) const {
    for (GameCellViewModel* cell : Cells())
        if (cell->GameInfo().get() == summary) return cell;
    return nullptr;
}

std::string GameCellList::TextOf(const GameCellViewModel& cell, std::string_view property) {
    const Engine::GameObject* part = Child(cell.GetGameObject(), property);
    const auto* text = part ? part->GetComponent<Engine::UI::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool GameCellList::FlagOf(const GameCellViewModel& cell, std::string_view property) {
    const Engine::GameObject* holder = Child(cell.GetGameObject(), property);
    const Engine::GameObject* shown = holder ? Child(*holder, "Shown") : nullptr;
    return shown && shown->ActiveSelf();
}

GameCellList& AddGameCellList(Engine::World& world, const std::string& name, Engine::GameObject* parent) {
    auto& host = world.CreateObject(name, parent);
    host.AddComponent<Engine::UI::RectTransform>();
    auto& list = host.AddComponent<GameCellList>();
    auto& cells = world.CreateObject("Cells", &host);
    cells.AddComponent<Engine::UI::RectTransform>();
    auto& binding = cells.AddComponent<KivoGUI::CollectionBinding>();
    binding.propertyName = "Games";
    binding.itemTemplate = GameCellTemplateName;
    return list;
}

void RegisterGameCellListTypes() { Engine::TypeRegistry::Instance().Register<GameCellList>("Games"); }

}  // namespace Zidavo::Client
