/*
 * Builds the audio object that turns game-over and played-turn events into sounds, and registers
 * those event types by name for its table.
 */
#include "app/ClientSounds.h"

#include <string>

#include "content/audio/AudioManager.h"
#include "content/audio/EventSoundPlayer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/controls/AudioSource.h"
#include "gameplay/board/GameOutcomeEvents.h"

namespace Zidavo::Client {

void RegisterSoundEventTypes() {
    EventSoundPlayer::RegisterEventType<GameOverEvent>("GameOverEvent");
    EventSoundPlayer::RegisterEventType<PlayedTurnEvent>("PlayedTurnEvent");
}

void AddClientSounds(Engine::Scene& scene) {
    auto& audio = scene.CreateObject("Audio");
    audio.AddComponent<Engine::UI::AudioSource>();
    // Set with the scene: the manager reads its clips when the scene's build ends.
    auto& manager = audio.AddComponent<AudioManager>();
    manager._clips = {{std::string(GameOverClip)}, {std::string(TurnPlayedClip)}};
    auto& sounds = audio.AddComponent<EventSoundPlayer>();
    // Each event name here repeats one given to RegisterSoundEventTypes and each clip one listed
    // in _clips, so a new sound needs an entry in all three places.
    sounds._eventToAudioClipMappings = {{"GameOverEvent", std::string(GameOverClip)},
                                        {"PlayedTurnEvent", std::string(TurnPlayedClip)}};
}

}  // namespace Zidavo::Client
