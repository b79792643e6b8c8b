#pragma once
// The second version's scratcher screens built in code: the lobby's scene
// (the lobby with its stack of card screens, the capture stage and the card
// art), the card and cell templates with their timed animations, the rewards
// screen's scene (header, swap binding, three flight slots) and the
// all-rewards screen's scene (its scrolling list of reward cells). Each scene
// is listed on the main scene's loader, to load when its screen is first
// asked for.
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* ScratchersV2LobbySceneName = "ScratchersV2Lobby";
inline constexpr const char* ScratchersV2RewardsSceneName = "ScratchersV2Rewards";
inline constexpr const char* ScratchersV2AllRewardsSceneName = "ScratchersV2AllRewards";
inline constexpr const char* ScratcherV2CardTemplate = "ScratcherV2Card";
inline constexpr const char* ScratcherV2CellTemplate = "ScratcherV2Cell";
inline constexpr const char* ScratchersV2RewardCellTemplate = "ScratchersV2RewardCell";
inline constexpr const char* ScratchersV2DooberTemplate = "ScratchersV2Doober";

void RegisterScratchersV2Scenes(Engine::World& world);
void ListScratchersV2Scenes(SceneLoader& loader);
// The awards menu's scratchers cell, under `parent`.
void AddScratchersV2AwardsMenuCell(Engine::World& world, Engine::GameObject& parent);

}  // namespace Zidavo::Client
