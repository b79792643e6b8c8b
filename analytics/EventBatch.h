#pragma once
// One tracked analytics event and the batch that carries events to the
// collector. Both travel as MessagePack arrays of their members in member
// order; the stored batch file holds the same bytes as the POST body.

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "records/model/Types.h"
#include "services/serialization/msgpack/InsertionOrderedMap.h"
#include "services/serialization/msgpack/MsgPackMapper.h"

namespace Talvion {

enum class AnalyticsEventPriority : int32_t { Low = 0, Medium = 1, High = 2 };
enum class AnalyticsEventType : int32_t {
    Game = 0,
    DeviceProperty = 1,
    UnregisterDeviceProperty = 2,
    ClearDeviceProperties = 3,
    ABTest = 4,
    Business = 5,
    Advertisement = 6,
    Error = 7,
    Custom = 8,
};
enum class AnalyticsBuildType : int32_t { Debug = 0, Production = 1, AdHoc = 2 };

// An enumeration value kept as a parameter: written as its name.
struct EnumParameter {
    std::string Name;
    const std::string& MessagePackText() const { return Name; }
    bool operator==(const EnumParameter&) const = default;
};

// A parameter value. Equality is of the same type only: 5 as a 32-bit
// integer differs from 5 as a 64-bit one.
using ParameterValue = std::variant<std::monostate, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                                    int64_t, uint64_t, float, double, std::string, EnumParameter>;
using EventParameters = Platform::MessagePack::InsertionOrderedMap<std::string, ParameterValue>;

struct Event {
    int64_t Time = 0;  // milliseconds since 1970-01-01 UTC
    int32_t Priority = static_cast<int32_t>(AnalyticsEventPriority::Low);
    int32_t EventType = static_cast<int32_t>(AnalyticsEventType::Game);
    RecordModel::Text Name; // null in an event marked as a repetition
    int32_t DupeIndex = -1; // the earlier event a repetition repeats
    EventParameters Parameters;

    Event Clone() const { return *this; }

    static constexpr auto MessagePackMembers() {
        using Platform::MessagePack::MessagePackMember;
        return std::tuple{MessagePackMember(0, "Time", &Event::Time), MessagePackMember(1, "Priority", &Event::Priority),
                          MessagePackMember(2, "EventType", &Event::EventType), MessagePackMember(3, "Name", &Event::Name),
                          MessagePackMember(4, "DupeIndex", &Event::DupeIndex),
                          MessagePackMember(5, "Parameters", &Event::Parameters)};
    }
};

class EventBatch {
public:
    static constexpr const char* EVENT_SOURCE_NAME = "client";

    std::string DeviceToken;
    std::string Session;
    int32_t Sequence = 0;
    int32_t BuildType = static_cast<int32_t>(AnalyticsBuildType::Debug);
    std::vector<Event> Events;

    // Always "client"; there is nothing to set.
    std::string EventSource() const { return EVENT_SOURCE_NAME; }

    EventBatch Clone() const;
    // Marks repeated events and trims their parameters to what differs.
    void RemoveDuplicates();
    std::vector<uint8_t> Serialize() const;
};

}  // namespace Talvion
