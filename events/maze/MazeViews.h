#pragma once
// What the maze service and the main-menu entry ask of the maze's screens:
// the tile, the maze screen and the maze dialog implement these beside their
// view-model base. The screen and the dialog store themselves in `Views`
// under their names (`views.SetNamed(MazeScreenViewName, this)`); a tile
// binds itself into `MazeManager::MazeTileViewModels` when it is given its
// tile (`MazeManager::BindTileViewModel`).
//
//   if (auto* screen = MazeScreenView()) screen->PrepareToShow([screen] { screen->OnMazeOpen(); });

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Value.h"
#include "events/maze/TileData.h"
#include "records/events/MazeRecords.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

inline constexpr const char* MazeScreenViewName = "MazeViewModel";
inline constexpr const char* MazeDialogViewName = "MazeDialogViewModel";

// One tile of the maze screen.
class IMazeTileView {
public:
    virtual ~IMazeTileView() = default;
    // The tile's own data (its copy of the service's tile).
    virtual const TileData* Tile() const = 0;
    // Clears the tile's IsPulsing and stops its pulse.
    virtual void StopPulsing() = 0;
    // Plays the single-reward icon; raises ExploreMazeResponseReadyEvent when it ends.
    virtual void AnimateSingleRewardIcon() = 0;
    virtual void SetIsExploreActive(bool active) = 0;
    // The tile's position in its parent (the grid).
    virtual Engine::Vec2 LocalPosition() const = 0;
};

// The maze screen.
class IMazeScreen {
public:
    virtual ~IMazeScreen() = default;
    // Loads what the screen needs, then calls `ready` once (also when art is missing).
    virtual void PrepareToShow(std::function<void()> ready) = 0;
    // After `ready`: whether the screen has what it needs to open (its art
    // holder arrived); the main-menu entry then opens it, else says so.
    virtual bool IsPrepared() const { return true; }
    virtual void OnMazeOpen() = 0;
    // The tile the player selected, none without one.
    virtual IMazeTileView* SelectedTile() const = 0;
};

// The maze dialog, as the service fills it before a vanity reward's celebration.
class IMazeDialog {
public:
    virtual ~IMazeDialog() = default;
    virtual void SetReward(const std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto>& reward) = 0;
    virtual void SetReward(const std::string& commodityKey) = 0;
    virtual void SetVanitySprites(const std::vector<Engine::Value>& sprites) = 0;
};

// The screens stored in `Views`, none before their scene loaded.
KivoGUI::ViewModel* MazeScreenViewModel();
IMazeScreen* MazeScreenView();
IMazeDialog* MazeDialogView();

}  // namespace Zidavo::Client
