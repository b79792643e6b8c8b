#pragma once
// LocalizationContent: one language's string table as packed with the app,
// the text resource "Localization/{code}/LocalizationContent". Two parallel
// lists, keys and texts, kept as a JSON object {"_keys": [...], "_values": [...]}.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Resources;
}

namespace Zidavo::Client {

// A text and its note for translators, as tables are authored.
struct LocalizableString {
    std::string Context;
    std::string LocalizedValue;
};
struct LocalizableStringValue {
    std::string LocalizedValue;
};

class LocalizationContent {
public:
    static std::string ResourcePath(std::string_view languageCode);

    // The packed table of a language; none when missing or unreadable.
    static std::optional<LocalizationContent> Load(const Engine::Resources& resources, std::string_view languageCode);
    static std::optional<LocalizationContent> Parse(std::string_view packed);
    std::string Pack() const;

    // Key to text, walking the lists in order: a key listed twice keeps its later text.
    std::unordered_map<std::string, std::string> Read() const;
    // Both lists replaced by the map's keys and texts, in its order.
    void Set(const std::map<std::string, LocalizableString>& strings);

    const std::vector<std::string>& Keys() const { return _keys; }
    const std::vector<std::string>& Values() const { return _values; }

private:
    std::vector<std::string> _keys;
    std::vector<std::string> _values;
};

}  // namespace Zidavo::Client
