#pragma once
// The legacy board's scene, built in code: the PvP board at its root with
// the thirteen score cells, the roll-and-play panel with its animator and
// transitions, and the two dice rows (the device player's, and the
// opponent's, hidden until the opponent's first roll), each die with its
// stagger and replay helpers, the wagering chat bubble and the triple replay
// banner; beside it, a root of its own, the triple replay reward popup. Each
// root broadcasts "OnLoaded" when it wakes.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

// The name under which the scene is registered and listed by the scene loader.
inline constexpr const char* LegacyGameboardSceneName = "LegacyGameboard";

// On the board's root: the views built beside the board go with it.
class LegacyBoardCompanions : public Engine::Component {
    ENGINE_CLASS(LegacyBoardCompanions, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LegacyBoardCompanions>&) {}
    std::vector<Engine::Ref<Engine::GameObject>> companions;

protected:
    void OnTeardown() override;
};

class BaseGameBoardViewModel;

// What every legacy board's scene has, under its root: the classic die, the
// thirteen score cells, both dice rows and the roll-and-play panel moving
// through `rollPlayStates`.
void AddLegacyBoardParts(Engine::World& world, Engine::GameObject& root, BaseGameBoardViewModel& board,
                         std::vector<std::string> rollPlayStates);

// What a board that plays all its turns without waiting for the other player
// has around those parts (the tournament's and the tree climb's): a header,
// the panel's five states, a footer with the roll and play buttons.
void AddNoAlternateTurnsBoardParts(Engine::World& world, Engine::GameObject& root, BaseGameBoardViewModel& board);

// Builds the board under `parent` (a root of the current scene when null)
// and returns its root object.
Engine::GameObject& BuildLegacyGameboard(Engine::World& world, Engine::GameObject* parent = nullptr);
// Registers the scene "LegacyGameboard" with the world.
void RegisterLegacyGameboardScene(Engine::World& world);

struct DieSkinHolder;
// The classic die's faces, as the screen carries them: every board built on
// the legacy board starts with it.
std::shared_ptr<const DieSkinHolder> ClassicDieSkin();

}  // namespace Zidavo::Client
