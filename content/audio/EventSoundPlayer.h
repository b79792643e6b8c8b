#pragma once
// EventSoundPlayer: plays a named sound when a domain event of a configured
// type is raised. Event types are named in the configuration and resolved
// through an explicit table of registration functions (RegisterEventType),
// filled by the app at start-up. Subscribes once the audio manager exists.
//
//   EventSoundPlayer::RegisterEventType<GameOverEvent>("GameOverEvent");
//   player->_eventToAudioClipMappings = {{"GameOverEvent", "game_over"}};
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

struct EventToAudioClipMapping {
    std::string eventType;
    std::string clipName;
};

class EventSoundPlayer : public Engine::Component {
    ENGINE_CLASS(EventSoundPlayer, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<EventSoundPlayer>& c);
    // Subscribes `play` (called with the event's type name) for one event type.
    using Registration = std::function<Duvevoze::Client::Services::DomainEventSubscription(
        std::function<void(const std::string& eventType)> play)>;

    template <Duvevoze::Common::DomainEvent T>
    static void RegisterEventType(const std::string& name) {
        Table()[name] = [name](std::function<void(const std::string&)> play) {
            return Duvevoze::Client::Services::DomainEvents::Subscribe<T>(
                [name, play = std::move(play)](const T&) { play(name); });
        };
    }
    static bool IsEventTypeKnown(const std::string& name) { return Table().count(name) != 0; }
    static void ResetEventTypesForTests() { Table().clear(); }

    std::vector<EventToAudioClipMapping> _eventToAudioClipMappings;

    bool IsInitialised() const { return _initialised; }

protected:
    void OnCreated() override;

private:
    static std::map<std::string, Registration>& Table();
    static Engine::Routine Initialise(Engine::Ref<EventSoundPlayer> self);
    static bool ReadyToGetAudioManager();
    void PlaySoundForEvent(const std::string& eventType);
    void RegisterEventHandler(const std::string& eventType);

    std::map<std::string, std::string> _sounds;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
    bool _initialised = false;
};

}  // namespace Zidavo::Client
