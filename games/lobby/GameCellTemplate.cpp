/*
 * Builds the scene parts a lobby cell is made of and the list that turns summaries into cells.
 * Both templates run the same builder; the finished-game one then adds a delete command and a
 * sliding part. A list boxes its summaries and announces them as "Games", the collection binding
 * on its "Cells" child makes the rows, and the lookups walk those rows back to their view models.
 * The name lists hold this together: an entry is both the name of a child and the name of the
 * property it shows, so the lookups by property find the right part.
 */
#include "games/lobby/GameCellTemplate.h"

#include "engine/BoxedLists.h"
#include "engine/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/LobbyPanels.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"

namespace Zidavo::Client {

const std::vector<std::string_view>& GameCellTextProperties() {
    // Built on the first call and shared from then on. A name here has to match one announced in
    // GameCellViewModel::Describe, because the binding joins the two by text alone and the
    // compiler cannot check it.
    static const std::vector<std::string_view> names{
        "OpponentName", "LocalizedTurnString", "GameOverSummary", "FinalScore", "TurnsRemaining", "Score",
        "TurnClock", "TimeRemaining", "LastTurnTime", "PvpActionText", "PVPWageringGameSummary",
        "PVPWageringTimeRemaining", "TournamentName", "FastPlayName", "TierName", "Rank", "RankedPrizeText",
        "TreeClimbName", "TreeClimbFinishedText", "GiftingGameRecipientSubtitle", "Level"};
    return names;
}

const std::vector<std::string_view>& GameCellFlagProperties() {
    // An entry makes a part whose shown child follows the flag. "ShowNudge" and
    // "ShowForfeitButton" also carry buttons inside that child, so dropping either from this list
    // drops its button from the cell too.
    static const std::vector<std::string_view> names{
        "IsYourTurn", "IsGameOver", "IsPvP", "IsRanked", "ShowLevel", "ShowNudge", "ShowForfeitButton",
        "NewChatMessage", "IsPVPWagering", "IsWageringGameRequested", "IsTournament", "IsFastPlay", "IsTreeClimb",
        "IsTournamentOrFastPlayOrTreeClimb", "IsRankedTimerCountdown", "IsGiftGame", "IsGiftGameNormalCell",
        "IsRecipientGiftGameNotStarted", "IsLoading", "ShowTimer", "HasOpponent", "IsDms"};
    return names;
}

namespace {

constexpr std::string_view kImages[] = {"OpponentPicture", "OpponentVanityFrame", "LevelImage",
                                        "TournamentImage", "FastPlayImage", "TreeClimbImage",
                                        "GameCellBackgroundImage", "GameCellStroke", "WageringResults",
                                        "RequestedGame", "RankedPlayRankBadge", "GiftingGameRewardImage"};

// The cell's parts, as every game cell has them.
void BuildGameCell(Engine::World& world, Engine::GameObject& root) {
    // The transform and the view model go on the root before any part is added. The finished
    // cell's slide later reads this same transform back from the root.
    root.AddComponent<Engine::UI::RectTransform>();
    root.AddComponent<GameCellViewModel>();
    for (std::string_view name : GameCellTextProperties()) KivoGUI::AddBoundText(world, root, name);
    for (std::string_view name : kImages) KivoGUI::AddBoundImage(world, root, name);
    for (std::string_view name : GameCellFlagProperties()) KivoGUI::AddFlagPart(world, root, name, name);
    // The cell's buttons: the whole cell opens its game; the nudge and
    // forfeit buttons show only where the cell offers them.
    KivoGUI::AddCommandPart(world, root, "OpenGame");
    KivoGUI::AddCommandPart(world, root, "Rematch");
    // These paths exist only after the flag loop above has made the parts, so the order matters:
    // run earlier, Find would return null and the button would be left out without any error.
    if (Engine::GameObject* nudge = root.Find("ShowNudge/Shown")) KivoGUI::AddCommandPart(world, *nudge, "NudgeUser");
    if (Engine::GameObject* forfeit = root.Find("ShowForfeitButton/Shown")) KivoGUI::AddCommandPart(world, *forfeit, "Forfeit");
    auto& backdrop = KivoGUI::AddPart(world, root, "BackdropColor");
    backdrop.AddComponent<Engine::UI::Image>();
    backdrop.AddComponent<KivoGUI::ColorBinding>().propertyName = "BackdropColor";
    // The level badge's title, in the colour of the opponent's level.
    auto& badgeTitle = KivoGUI::AddPart(world, root, "BadgeTitleColor");
    badgeTitle.AddComponent<Engine::UI::Image>();
    badgeTitle.AddComponent<KivoGUI::ColorBinding>().propertyName = "BadgeTitleColor";
    // A wagering game's tier tint (white for any other game).
    auto& tier = KivoGUI::AddPart(world, root, "WageringTierColor");
    tier.AddComponent<Engine::UI::Image>();
    tier.AddComponent<KivoGUI::ColorBinding>().propertyName = "WageringTierColor";
    auto& action = KivoGUI::AddPart(world, root, "ActionButtonAlpha");
    action.AddComponent<Engine::UI::Image>();
    action.AddComponent<KivoGUI::ImageAlphaBinding>().propertyName = "ActionButtonAlpha";
}

}  // namespace

void RegisterGameCellTemplate(Engine::World& world) {
    world.RegisterTemplate(GameCellTemplateName, [&world](Engine::GameObject& root) { BuildGameCell(world, root); });
    world.RegisterTemplate(FinishedGameCellTemplateName, [&world](Engine::GameObject& root) {
        BuildGameCell(world, root);
        // The delete control the slide reveals.
        KivoGUI::AddCommandPart(world, root, "HideGame");
        // The cell has no ShowDelete of its own: the binding finds the main menu's above it.
        auto& slide = root.AddComponent<GameEditDrag>();
        // The slide moves the cell's own root, so BuildGameCell must have run first to put the
        // transform there. It stands at x = 0 while closed and at x = -160 while open for
        // deleting.
        slide.toScroll = Engine::Ref<Engine::UI::RectTransform>(root.GetComponent<Engine::UI::RectTransform>());
        slide.slideX = FinishedGameCellOpenX;
        slide.defaultX = 0.0f;
        slide.propertyName = "ShowDelete";
    });
}

void GameCellList::Describe(Engine::ClassBuilder<GameCellList>& c) { c.Property("Games", &GameCellList::Games); }

void GameCellList::SetGames(const SummaryList& games) {
    // The boxed list replaces the old one whole and is stored before the announcement, so Games()
    // already returns the new list to anyone who reacts to it.
    _games = Engine::BoxEach(games);
    RaisePropertyChanged("Games", Engine::Value::Box(_games));
}

std::vector<GameCellViewModel*> GameCellList::Cells() const {
    std::vector<GameCellViewModel*> cells;
    // Without a "Cells" child the result is empty. Rows that carry no cell view model, or one
    // already destroyed, are left out, so an index here need not equal the row's index among the
    // children.
    if (Engine::GameObject* list = GetGameObject().Find("Cells"))
        for (Engine::GameObject* row : list->Children())
            if (auto* cell = row->GetComponent<GameCellViewModel>(); cell && !cell->IsDestroyed()) cells.push_back(cell);
    return cells;
}

GameCellViewModel* GameCellList::CellOf(const Duvevoze::Zidavo::Common::GameInfoDto* summary) const {
    // Compares addresses, not game ids: a second summary object for the same game does not match
    // the cell that shows the first.
    for (GameCellViewModel* cell : Cells())
        if (cell->GameInfo().get() == summary) return cell;
    return nullptr;
}

std::string GameCellList::TextOf(const GameCellViewModel& cell, std::string_view property) {
    return KivoGUI::BoundPartText(cell.GetGameObject(), property);
}

bool GameCellList::FlagOf(const GameCellViewModel& cell, std::string_view property) {
    return KivoGUI::FlagPartShown(cell.GetGameObject(), property);
}

GameCellList& AddGameCellList(Engine::World& world, const std::string& name, Engine::GameObject* parent) {
    auto& host = world.CreateObject(name, parent);
    host.AddComponent<Engine::UI::RectTransform>();
    auto& list = host.AddComponent<GameCellList>();
    // The rows come from the template named here, so RegisterGameCellTemplate has to run on the
    // same world before the list makes its cells.
    auto& binding = KivoGUI::AddPart(world, host, "Cells").AddComponent<KivoGUI::CollectionBinding>();
    binding.propertyName = "Games";
    binding.itemTemplate = GameCellTemplateName;
    return list;
}

void RegisterGameCellListTypes() { Engine::TypeRegistry::Instance().Register<GameCellList>("Games"); }

}  // namespace Zidavo::Client
