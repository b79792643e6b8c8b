#pragma once
// The new board's scene, built in code: the board view model at its root
// with the thirteen cells, the score panel with its two score animators, the
// bonus section, the actions, five dice (each with its animator, adapter and
// flight), the submit tool with its score tip, the sub-header, the theming,
// the swap view, the intro, the turn marker, the bonus celebrations, the
// overlay that replays the opponent's last roll, the board menu and the
// popups host with its overlays (prompts, five of a kind, restart turn,
// fresh start, help). The root broadcasts "OnLoaded" to the whole
// board when it wakes.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace Zidavo::Client {

// The name under which the scene is registered and listed by the scene loader.
inline constexpr const char* GameboardSceneName = "Gameboard";

// Broadcasts "OnLoaded" to its object and everything below, once, when it wakes.
class GameboardSceneRoot : public Engine::Component {
    ENGINE_CLASS(GameboardSceneRoot, Engine::Component)
protected:
    void OnCreated() override;
};

// Seconds a die's roll clip runs (half out of sight, half landing).
inline constexpr float DieRollSeconds = 0.5f;
// Seconds the five-of-a-kind celebration and the restart-turn banner stay up.
inline constexpr float FiveOfAKindCelebrationSeconds = 2.5f;
inline constexpr float TripleReplayBannerSeconds = 2.0f;
// The order at which a prompt's highlight lifts a cell or the menu's score tips.
inline constexpr int PromptHighlightSortingOrder = 20;
// Seconds the upper-bonus celebration plays.
inline constexpr float BonusCelebrationSeconds = 1.0f;

// A child of `parent` with a rectangle of `size` at `position`: the step
// both boards' scenes are built from.
Engine::GameObject& AddRectChild(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                                 Engine::Vec2 size, Engine::Vec2 position);

// Builds the board under `parent` (a root of the current scene when null)
// and returns its root object. Under a canvas the cells and the menu's
// score tips get canvases of their own, which the prompts' highlights lift.
Engine::GameObject& BuildGameboard(Engine::World& world, Engine::GameObject* parent = nullptr);
// The parts that features above the board add to its popups host (the tower
// game's risk-it prompt), each built with the board before its root
// broadcasts "OnLoaded", in the order of their names. The app sets them
// before the scene loads; a part set again under its name replaces it, none
// removes it.
using GameboardPopupPart = std::function<void(Engine::World& world, Engine::GameObject& popups)>;
void SetGameboardFeaturePopup(const std::string& name, GameboardPopupPart part);
bool HasGameboardFeaturePopup(const std::string& name);
// What a layer above adds to each of the device player's five dice (the
// skin's effect from its bundle), built with the board; none: nothing.
void SetGameboardDiePart(GameboardPopupPart part);
// Registers the scene "Gameboard" with the world: the board on a root canvas.
void RegisterGameboardScene(Engine::World& world);

}  // namespace Zidavo::Client
