#pragma once
// The maze dialog's scene, built in code: the host `MazeDialogViewModel` (off
// screen until it shows a kind) with its contents, each a child shown while
// the host's flag of its kind is on. The generic box and the out-of-coins
// offer are built here; the reward contents join through
// SetMazeDialogContent, keyed by their name, before the scene is built.
// Listed on the main scene's loader list behind the feature "Maze".
//
//   SetMazeDialogContent("MazeCompletedReward", "IsCompleteReward", [](Engine::GameObject& content) {
//       content.AddComponent<MazeCompletedRewardViewModel>();
//   });
#include <functional>
#include <string>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* MazeDialogSceneName = "MazeDialog";

// A content of the host, built into an active child named `name` that
// already carries the binding to its kind's flag (`activeProperty`, such as
// "IsCompleteReward"). A second content of one name replaces the first.
using MazeDialogContentBuilder = std::function<void(Engine::GameObject& content)>;
void SetMazeDialogContent(const std::string& name, const std::string& activeProperty, MazeDialogContentBuilder build);

void RegisterMazeDialogScene(Engine::World& world);
void ListMazeDialogScene(SceneLoader& loader);
// The scene is on the main scene's loader list.
bool IsMazeDialogSceneListed();

}  // namespace Zidavo::Client
