/*
 * Connects configured event types to sounds. Creation starts a routine that waits for the audio
 * manager, then looks up each type's registration function and subscribes; a raised event comes
 * back as its type name, which selects the clip.
 */
#include "content/audio/EventSoundPlayer.h"

#include "content/audio/AudioManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void EventSoundPlayer::Describe(Engine::ClassBuilder<EventSoundPlayer>& c) { c.Namespace("Zidavo.Client"); }

std::map<std::string, EventSoundPlayer::Registration>& EventSoundPlayer::Table() {
    // Built on first use, so types can be registered before any player exists.
    static std::map<std::string, Registration> table;
    return table;
}

void EventSoundPlayer::OnCreated() {
    Component::OnCreated();
    KivoGUI::KivoApplication::StartApplicationRoutine(Initialise(Engine::Ref<EventSoundPlayer>(this)));
}

bool EventSoundPlayer::ReadyToGetAudioManager() { return CommonServiceFactory::ServiceExists<AudioManager>(); }

Engine::Routine EventSoundPlayer::Initialise(Engine::Ref<EventSoundPlayer> self) {
    // The wait also ends when the component is gone, as the routine belongs to the application and
    // would otherwise wait on; the check after it then stops the routine.
    auto ready = Engine::WaitUntil([self] { return !self || ReadyToGetAudioManager(); });
    co_await ready;
    if (!self) co_return;
    self->_sounds.clear();
    for (const auto& mapping : self->_eventToAudioClipMappings) {
        self->_sounds[mapping.eventType] = mapping.clipName;
        self->RegisterEventHandler(mapping.eventType);
    }
    self->_initialised = true;
}

void EventSoundPlayer::RegisterEventHandler(const std::string& eventType) {
    auto registration = Table().find(eventType);
    // An unknown type is skipped and not looked up again, so types must be registered before the
    // audio manager appears.
    if (registration == Table().end()) {
        GetWorld().GetConsole().LogWarning("EventSoundPlayer: Unknown event type " + eventType);
        return;
    }
    _subscriptions.push_back(registration->second([self = Engine::Ref<EventSoundPlayer>(this)](const std::string& type) {
        if (self) self->PlaySoundForEvent(type);
    }));
}

void EventSoundPlayer::PlaySoundForEvent(const std::string& eventType) {
    auto sound = _sounds.find(eventType);
    if (sound == _sounds.end()) {
        GetWorld().GetConsole().LogWarning("EventSoundPlayer: No sound is associated with event " + eventType);
        return;
    }
    // The manager may have gone since initialisation.
    if (CommonServiceFactory::ServiceExists<AudioManager>()) CommonServiceFactory::GetService<AudioManager>().Play(sound->second);
}

}  // namespace Zidavo::Client
