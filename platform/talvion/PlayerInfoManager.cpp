/*
 * Keeps the player's details from two sources: the location is read from and written to the
 * preferences each time, while age, birthday and gender are members filled by
 * ParseUserSegmentJson. The birthday stays as text and is split only when a part is asked for.
 * GetAGL gathers both sources into one object, with zeros and empty strings for what was never
 * set.
 */
#include "platform/talvion/PlayerInfoManager.h"

#include <charconv>
#include <regex>

#include "engine/World.h"

namespace Talvion {

float PlayerInfoManager::Latitude() const { return _world.GetPrefs().GetFloat(LatitudeKey, 0.0f); }
float PlayerInfoManager::Longitude() const { return _world.GetPrefs().GetFloat(LongitudeKey, 0.0f); }

void PlayerInfoManager::SetLocation(float latitude, float longitude) {
    _world.GetPrefs().SetFloat(LatitudeKey, latitude);
    _world.GetPrefs().SetFloat(LongitudeKey, longitude);
}

void PlayerInfoManager::ParseUserSegmentJson(const std::string& json) {
    auto readElement = [this](const AnyValue& child) {
        if (!child.is_object() || !child.contains("segments")) return;
        const AnyValue& segments = child["segments"];
        if (!segments.is_object() || !segments.contains("talvion") || !segments["talvion"].is_object()) return;
        const AnyValue& talvion = segments["talvion"];
        if (talvion.contains("age")) {
            const AnyValue& value = talvion["age"];
            int reading = 0;  // a value that is not a number reads as 0
            if (value.is_number()) {
                // Beyond the range of an int is no age either (and no undefined conversion).
                const double number = value.get<double>();
                // The cast drops the fraction, so the bounds lie one beyond the int limits:
                // 2147483647.9 still fits and becomes 2147483647.
                if (number > -2147483649.0 && number < 2147483648.0) reading = static_cast<int>(number);
            }
            else if (value.is_string()) {
                // Only a whole number counts: "25 years" is no age.
                const std::string text = value.get<std::string>();
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), reading);
                if (ec != std::errc() || end != text.data() + text.size()) reading = 0;
            }
            // A negative reading keeps the earlier age, whereas text such as "25 years" has become
            // 0 and replaces it.
            if (reading >= 0) age = reading;
        }
        // A value that is not a string is kept as its JSON text: the number 1990 becomes "1990".
        auto text = [](const AnyValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
        if (talvion.contains("birthday")) birthday = text(talvion["birthday"]);
        if (talvion.contains("gender")) gender = text(talvion["gender"]);
    };
    // Each element of the answer is taken as soon as it has been read, so an
    // answer broken further on keeps what its earlier elements said.
    (void)AnyValue::parse(
        json,
        [&readElement](int depth, AnyValue::parse_event_t event, AnyValue& parsed) {
            // Depth 1 is an object directly inside the outermost array or object; a lone outermost
            // object has depth 0 and is not read itself. Returning true keeps each parsed value,
            // and the final false makes broken text end the parse without an exception.
            if (depth == 1 && event == AnyValue::parse_event_t::object_end) readElement(parsed);
            return true;
        },
        false);
}

// Index 0 is the first part, and the + 1 skips the whole match. "1990-05-17" gives 1990, 5 and 17.
// With "1990-05-17T00:00" the third group is "17T00", which is not a whole number, so the day is 0
// while year and month still read.
int PlayerInfoManager::GetBirthDayPart(int index) const {
    if (birthday.empty()) return 0;
    static const std::regex parts(R"((\w*)-(\w*)-(\w*))");
    std::smatch match;
    if (!std::regex_search(birthday, match, parts)) return 0;
    const std::string group = match[index + 1].str();
    int value = 0;
    auto [end, ec] = std::from_chars(group.data(), group.data() + group.size(), value);
    return ec == std::errc() && end == group.data() + group.size() && !group.empty() ? value : 0;
}

AnyValue PlayerInfoManager::GetAGL() const {
    AnyValue agl = AnyValue::object();
    agl["age"] = age;
    agl["birthday"] = birthday;
    agl["gender"] = gender;
    agl["latitude"] = Latitude();
    agl["longitude"] = Longitude();
    agl["birthdayYear"] = GetBirthdayYear();
    agl["birthdayMonth"] = GetBirthdayMonth();
    agl["birthdayDay"] = GetBirthdayDay();
    return agl;
}

}  // namespace Talvion
