#pragma once
// The board's camera and the 3-D objects of the dice board that stand in
// front of it. The board's canvas is an overlay, whose world units are screen
// pixels; the camera's view is kept on those pixels (centred on the screen,
// half the screen high), so a point of the board and the same point of the
// camera's view are one place, and the conversions that take the main
// camera give what they gave without one.
//
//   Engine::GameObject& camera = AddBoardCamera(world);  // before the board
//   Engine::GameObject& board = BuildGameboard(world, &canvas);
//   AddBoardModels(world, camera, board);
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* BoardCameraName = "BoardCamera";
// Where the dice cup is held: the middle of the dice row, 650 below the
// middle of the 2000-high board.
inline constexpr float BoardDiceCupViewportX = 0.5f;
inline constexpr float BoardDiceCupViewportY = 0.175f;
// How far in front of the camera the cup and the dice stand.
inline constexpr float BoardModelDistance = 500.0f;

// Keeps its camera's view on the screen's pixels, whatever the screen's size
// and orientation.
class BoardCameraFit : public Engine::Component {
    ENGINE_CLASS(BoardCameraFit, Engine::Component)
public:
    void Fit();

protected:
    void OnCreated() override { Fit(); }
    void OnFrame() override { Fit(); }
};

// The main camera while the board is loaded; it also draws the root canvas
// when that has no camera of its own, so the overlays that take the root
// canvas's camera are drawn by the board's.
Engine::GameObject& AddBoardCamera(Engine::World& world);
// The felt that fills the camera's view, the dice cup held over the dice row
// and each die slot's 3-D die, kept on the line of sight to its slot.
void AddBoardModels(Engine::World& world, Engine::GameObject& camera, Engine::GameObject& board);

}  // namespace Zidavo::Client
