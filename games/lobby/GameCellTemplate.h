#pragma once
// The lobby's game-cell template and the list that makes one cell per
// summary. The template is a small scene part: the cell's view model on the
// root, and one child per shown value, named after the property it binds
// (a Text with a TextBinding for the texts, an Image with an ImageBinding for
// the pictures, ActiveBindings for the flags, a ColorBinding and an
// ImageAlphaBinding for the backdrop and the action button), and a part per
// button whose tap runs the command of that name ("OpenGame", "Rematch",
// "ShowNudge/Shown/NudgeUser", "ShowForfeitButton/Shown/Forfeit"; a finished
// game's cell also "HideGame", its delete control):
//
//   RegisterGameCellTemplate(world);                       // once per world
//   auto& list = AddGameCellList(world, "YourTurn", parent);
//   list.SetGames(games.YourTurnGames());                  // one cell per summary, in the next frame
//   GameCellList::TextOf(*list.Cells()[0], "OpponentName");
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/sync/GamePartitions.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

inline constexpr const char* GameCellTemplateName = "GameCell";
// A finished game's cell: the game cell whose content follows the main
// menu's edit mode ("ShowDelete"), sliding open to show its delete control.
inline constexpr const char* FinishedGameCellTemplateName = "FinishedGameCell";
// Where a finished game's cell stands while it is open for deleting.
inline constexpr float FinishedGameCellOpenX = -160.0f;

// The texts a cell shows, each on a child of that name.
const std::vector<std::string_view>& GameCellTextProperties();
// The flags a cell shows or hides, each on a child of that name.
const std::vector<std::string_view>& GameCellFlagProperties();

// Registers both cell templates.
void RegisterGameCellTemplate(Engine::World& world);

// A list of game cells: its "Games" sequence drives a collection binding on
// its "Cells" child.
class GameCellList : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameCellList, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameCellList>& c);
    const std::vector<Engine::Value>& Games() const { return _games; }
    void SetGames(const SummaryList& games);
    // The cells made so far, in list order (a list never reorders its rows).
    std::vector<GameCellViewModel*> Cells() const;
    // The cell showing the summary, or null.
    GameCellViewModel* CellOf(const Duvevoze::Zidavo::Common::GameInfoDto* summary) const;

    // What the cell's tree shows: the text of the child bound to `property`
    // (empty when absent), and whether the flag's child is active.
    static std::string TextOf(const GameCellViewModel& cell, std::string_view property);
    static bool FlagOf(const GameCellViewModel& cell, std::string_view property);

private:
    std::vector<Engine::Value> _games;
};

// A GameCellList object (with its "Cells" child) under `parent`.
GameCellList& AddGameCellList(Engine::World& world, const std::string& name, Engine::GameObject* parent = nullptr);

void RegisterGameCellListTypes();

}  // namespace Zidavo::Client
