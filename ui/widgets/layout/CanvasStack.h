#pragma once
// The client's stacking of its separate canvases, in one place: the project's
// sorting layers, the manager's groups bottom to top, and where each screen,
// overlay and effect sits among them. A canvas placed here takes its layer
// from the SortingLayerManager whatever order its scene loads in.
//
//   Zidavo::Client::CanvasStack::Place(canvasObject, CanvasStack::Gameboard);
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/SortingLayers.h"

namespace Zidavo::Client {

class SortingLayerManager;
class SortingLayerController;

namespace CanvasStack {

// The manager's groups, bottom to top.
inline constexpr const char* ScreensGroup = "Screens";
inline constexpr const char* OverlaysGroup = "Overlays";

struct Slot {
    const char* group;
    int orderInGroup;
};

// The screens: the lobby's root canvas at the bottom, then the screens opened
// over it. The maze sits over the awards screen it opens (and lifts that
// screen into its own layer when it does).
inline constexpr Slot Lobby{ScreensGroup, 0};
inline constexpr Slot Gameboard{ScreensGroup, 1};
inline constexpr Slot Consequence{ScreensGroup, 2};
inline constexpr Slot Stats{ScreensGroup, 3};
inline constexpr Slot StatsLeaderboard{ScreensGroup, 4};
inline constexpr Slot AwardsMenu{ScreensGroup, 5};
inline constexpr Slot Maze{ScreensGroup, 6};
// The overlays over any screen.
inline constexpr Slot EndOfTurn{OverlaysGroup, 0};
inline constexpr Slot LevelUp{OverlaysGroup, 1};
inline constexpr Slot Vanity{OverlaysGroup, 2};

// "Default" first, for every canvas no controller moves, then one layer per
// slot above.
std::vector<Engine::UI::SortingLayer> ProjectLayers();
std::vector<std::string> Groups();
// The first layer the manager hands out: the one after "Default".
inline constexpr int FirstAvailableLayer = 1;

// Sets the project's layers and adds the manager to a persistent object.
SortingLayerManager& AddManager(Engine::GameObject& host);
// Puts a canvas's object in its slot.
SortingLayerController& Place(Engine::GameObject& canvas, Slot slot);

}  // namespace CanvasStack
}  // namespace Zidavo::Client
