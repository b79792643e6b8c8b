/*
 * Holds palette entries in a vector sorted by key, with a hash map from key to position beside it.
 * Lookups go through the map, and adding or removing an entry rebuilds both.
 */
#include "vanity/themes/ColorDatabase.h"

#include <algorithm>

namespace Zidavo::Client {

bool ColorDatabase::RecreateDictionary() {
    // Sorting comes first because the dictionary stores positions, which a later sort would
    // invalidate.
    std::stable_sort(_colorLibrary.begin(), _colorLibrary.end(),
                     [](const ColorDatabaseEntry& a, const ColorDatabaseEntry& b) { return a.entryKey < b.entryKey; });
    std::unordered_map<std::string, std::size_t> dictionary;
    dictionary.reserve(_colorLibrary.size());
    for (std::size_t i = 0; i < _colorLibrary.size(); ++i) {
        if (!dictionary.emplace(_colorLibrary[i].entryKey, i).second) {
            _colorDictionary.reset();
            return false;
        }
    }
    _colorDictionary = std::move(dictionary);
    return true;
}

bool ColorDatabase::EntryExists(const std::string& key) const {
    return _colorDictionary && _colorDictionary->count(key) > 0;
}

std::optional<ColorDatabaseEntry> ColorDatabase::GetEntry(const std::string& key) const {
    if (!_colorDictionary) return std::nullopt;
    const auto found = _colorDictionary->find(key);
    if (found == _colorDictionary->end()) return std::nullopt;
    return _colorLibrary[found->second];
}

bool ColorDatabase::AddEntry(ColorDatabaseEntry entry) {
    if (!_colorDictionary || _colorDictionary->count(entry.entryKey) > 0) return false;
    // The new entry starts at the end: adding B to A, C puts it at 2, and the rebuild moves it to
    // 1 and C to 2.
    _colorLibrary.push_back(std::move(entry));
    return RecreateDictionary();
}

bool ColorDatabase::RemoveEntry(const std::string& key) {
    if (!_colorDictionary) return false;
    const auto found = _colorDictionary->find(key);
    if (found == _colorDictionary->end()) return false;
    // Erasing shifts later entries down by one, so their indexed positions are stale until the
    // rebuild.
    _colorLibrary.erase(_colorLibrary.begin() + static_cast<std::ptrdiff_t>(found->second));
    return RecreateDictionary();
}

}  // namespace Zidavo::Client
