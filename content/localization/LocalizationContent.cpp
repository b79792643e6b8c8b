/*
 * Converts a language's string table between its packed JSON text and two parallel lists. Load
 * fetches the text and passes it to Parse, while Set followed by Pack goes the other way. Both
 * directions keep the lists the same length, which Read relies on when it pairs them by index.
 */
#include "content/localization/LocalizationContent.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace Zidavo::Client {

std::string LocalizationContent::ResourcePath(std::string_view languageCode) {
    return "Localization/" + std::string(languageCode) + "/LocalizationContent";
}

std::optional<LocalizationContent> LocalizationContent::Load(const Engine::Resources& resources,
                                                             std::string_view languageCode) {
    auto packed = resources.LoadText(ResourcePath(languageCode));
    if (!packed) return std::nullopt;
    return Parse(*packed);
}

std::optional<LocalizationContent> LocalizationContent::Parse(std::string_view packed) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const auto json = nlohmann::json::parse(packed, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto keys = json.find("_keys");
    const auto values = json.find("_values");
    if (keys == json.end() || values == json.end() || !keys->is_array() || !values->is_array() ||
        keys->size() != values->size())
        return std::nullopt;
    LocalizationContent content;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        // One entry that is not a string rejects the whole table, so callers never receive part of
        // it.
        if (!(*keys)[i].is_string() || !(*values)[i].is_string()) return std::nullopt;
        content._keys.push_back((*keys)[i].get<std::string>());
        content._values.push_back((*values)[i].get<std::string>());
    }
    return content;
}

std::string LocalizationContent::Pack() const {
    // Unlike Parse, dump() throws if a string is not valid UTF-8.
    return nlohmann::json{{"_keys", _keys}, {"_values", _values}}.dump();
}

std::unordered_map<std::string, std::string> LocalizationContent::Read() const {
    std::unordered_map<std::string, std::string> strings;
    strings.reserve(_keys.size());
    for (std::size_t i = 0; i < _keys.size(); ++i) strings[_keys[i]] = _values[i];
    return strings;
}

void LocalizationContent::Set(const std::map<std::string, LocalizableString>& strings) {
    _keys.clear();
    _values.clear();
    for (const auto& [key, value] : strings) {
        _keys.push_back(key);
        _values.push_back(value.LocalizedValue);
    }
}

}  // namespace Zidavo::Client
