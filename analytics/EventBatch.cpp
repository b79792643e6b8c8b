/*
 * Prepares a batch of events for sending: RemoveDuplicates() shrinks repeated events in place, and
 * Serialize() turns a copy of the batch into MessagePack bytes. Serialize() does not look for
 * repetitions itself, so the marking has to be done before it.
 */
#include "analytics/EventBatch.h"

#include "services/serialization/msgpack/MsgPackSerializer.h"

namespace Talvion {

namespace {

// The wire view of a batch: its members in order, the source last.
struct BatchWire {
    std::string DeviceToken;
    std::string Session;
    int32_t Sequence = 0;
    int32_t BuildType = 0;
    std::vector<Event> Events;
    std::string EventSource;

    // The index is the member's position in the array, so changing one changes the wire format.
    static constexpr auto MessagePackMembers() {
        using Platform::MessagePack::MessagePackMember;
        return std::tuple{MessagePackMember(0, "DeviceToken", &BatchWire::DeviceToken),
                          MessagePackMember(1, "Session", &BatchWire::Session),
                          MessagePackMember(2, "Sequence", &BatchWire::Sequence),
                          MessagePackMember(3, "BuildType", &BatchWire::BuildType),
                          MessagePackMember(4, "Events", &BatchWire::Events),
                          MessagePackMember(5, "EventSource", &BatchWire::EventSource)};
    }
};

// Only the keys must be present, not equal values; the later event may have additional ones.
bool Matches(const Event& later, const Event& earlier) {
    if (later.Name != earlier.Name || later.EventType != earlier.EventType) return false;
    for (const auto& [key, value] : earlier.Parameters)
        if (!later.Parameters.Contains(key)) return false;
    return true;
}

}  // namespace

EventBatch EventBatch::Clone() const {
    EventBatch copy;
    copy.DeviceToken = DeviceToken;
    copy.Session = Session;
    copy.Sequence = Sequence;
    copy.BuildType = BuildType;
    copy.Events.reserve(Events.size());
    for (const auto& e : Events) copy.Events.push_back(e.Clone());
    return copy;
}

// Works from the last event back, so an earlier event still has its name and all its parameters
// when later ones are compared with it.
void EventBatch::RemoveDuplicates() {
    if (Events.size() < 2) return;
    // The size check above keeps size() - 1 from wrapping on an empty batch.
    for (size_t i = Events.size() - 1; i >= 1; --i) {
        Event& later = Events[i];
        // The search runs on past a match, but the matched event has lost its
        // name and so matches no named event after it: the first earlier match stands.
        for (size_t j = 0; j < i; ++j) {
            const Event& earlier = Events[j];
            if (!Matches(later, earlier)) continue;
            later.Name.reset();
            later.DupeIndex = static_cast<int32_t>(j);
            // With {a:1, b:2} earlier and {a:1, b:3, c:4} later, the later event keeps {b:3, c:4}.
            for (const auto& [key, value] : earlier.Parameters) {
                const ParameterValue* mine = later.Parameters.Find(key);
                if (mine && *mine == value) later.Parameters.Remove(key);
            }
        }
    }
}

// The members are moved out of a clone, so the batch itself stays unchanged.
std::vector<uint8_t> EventBatch::Serialize() const {
    EventBatch copy = Clone();
    BatchWire wire{std::move(copy.DeviceToken), std::move(copy.Session), copy.Sequence,
                   copy.BuildType,              std::move(copy.Events),  EVENT_SOURCE_NAME};
    return Platform::MessagePack::MsgPackSerializer::SerializeObject(wire);
}

}  // namespace Talvion
