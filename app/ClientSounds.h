#pragma once
// The assembled client's sounds: the main scene's audio object (an audio
// source, the audio manager with the client's clips, and the event sound
// player with its table of which event plays which clip), and the event
// types that table may name.
//
//   event type        clip
//   GameOverEvent     "game_over"
//   PlayedTurnEvent   "turn_played"
#include <string_view>

namespace Engine {
class Scene;
}

namespace Zidavo::Client {

inline constexpr std::string_view GameOverClip = "game_over";
inline constexpr std::string_view TurnPlayedClip = "turn_played";

// The event types the sound table may name (once per start; the table keeps
// one entry per name).
void RegisterSoundEventTypes();
// The audio object, on the main scene.
void AddClientSounds(Engine::Scene& scene);

}  // namespace Zidavo::Client
