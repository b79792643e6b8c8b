#pragma once
// The wagering art, the wagering lobby and the wagering consequence screen in the scene
// "PvPWageringLobby" (built in code, loaded in the background while
// "PvPWagering" is on, so that the screen after a game and a received
// challenge in the games lists are there for it): the lobby under a canvas of its own,
// with its strip of tier cards (a sticky scroll view, one card per tier) and
// its list of completed games; the consequence screen with its move-up
// animation. Also the templates of a tier card and a completed-game cell, and
// the wagering manager's way to open the lobby.
namespace Engine {
class Scene;
class World;
}

namespace Zidavo::Client {

inline constexpr const char* PvPWageringLobbySceneName = "PvPWageringLobby";
inline constexpr const char* WageringTierCardTemplate = "PvpWagering/TierCard";
inline constexpr const char* WageringGameCellTemplate = "PvpWagering/LobbyGameCell";

// The two screens, added to the scene being built.
void AddWageringLobbyScreens(Engine::Scene& scene);
// The templates and the lobby opener, registered with the world.
void RegisterWageringLobbyTemplates(Engine::World& world);

}  // namespace Zidavo::Client
