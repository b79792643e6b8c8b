#pragma once
// The lobby's part of the assembled client: the game-cell template and the
// cell and list types, registered with the world before the scenes load.
namespace Engine {
class World;
}

namespace Zidavo::Client {

void RegisterLobbyTemplates(Engine::World& world);

}  // namespace Zidavo::Client
