#pragma once
// The player's age, birthday, gender and last known location for ad
// targeting. Age, birthday and gender come from the segment service's answers
// (kept in memory for the process); the location from the profile call
// (player preferences). Owned by the platform object. Main thread only.
#include <string>

#include "platform/talvion/ExperimentPort.h"

namespace Engine {
class World;
}

namespace Talvion {

class PlayerInfoManager {
public:
    static constexpr const char* LatitudeKey = "TP.PlayerInfo.Latitude";
    static constexpr const char* LongitudeKey = "TP.PlayerInfo.Longitude";

    explicit PlayerInfoManager(Engine::World& world) : _world(world) {}

    float Latitude() const;
    float Longitude() const;
    void SetLocation(float latitude, float longitude);
    // Reads "segments"."talvion" of every element; a later element overrides
    // what an earlier one set. Malformed text is ignored (what was read stays).
    void ParseUserSegmentJson(const std::string& json);
    void UpdateAGL(const std::string& segmentJson) { ParseUserSegmentJson(segmentJson); }
    // "age", "birthday", "gender", "latitude", "longitude", "birthdayYear",
    // "birthdayMonth", "birthdayDay", in this order.
    AnyValue GetAGL() const;
    int GetBirthdayYear() const { return GetBirthDayPart(0); }
    int GetBirthdayMonth() const { return GetBirthDayPart(1); }
    int GetBirthdayDay() const { return GetBirthDayPart(2); }
    int Age() const { return age; }
    const std::string& Birthday() const { return birthday; }
    const std::string& PlayerGender() const { return gender; }

private:
    int GetBirthDayPart(int index) const;

    Engine::World& _world;
    int age = 0;
    std::string birthday;
    std::string gender;
};

}  // namespace Talvion
