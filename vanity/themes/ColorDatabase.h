#pragma once
// A palette: named colours of one art theme. The stored entries are kept
// sorted by key and indexed by key once the dictionary is built; before that
// every lookup answers none and nothing can be added or removed.
//
//   ColorDatabase palette({{"BVThemeColorOffWhite", {0.96f, 0.95f, 0.92f, 1}}});
//   palette.RecreateDictionary();
//   if (auto entry = palette.GetEntry("BVThemeColorOffWhite")) text.SetColor(entry->colorValue);
//
// Keys compare exactly (case matters). Read-only once built; main thread.
//
// [dc:palette-no-live-mode] No live-mode switch and no list of accessors to
// repaint: nothing in the client would set or read them.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace Zidavo::Client {

struct ColorDatabaseEntry {
    // Unique within a palette.
    std::string entryKey;
    Engine::Color colorValue;

    bool operator==(const ColorDatabaseEntry&) const = default;
};

class ColorDatabase {
public:
    ColorDatabase() = default;
    // The stored entries, not yet indexed.
    explicit ColorDatabase(std::vector<ColorDatabaseEntry> colorLibrary) : _colorLibrary(std::move(colorLibrary)) {}

    // Sorts the library by key (stable) and indexes it. A key met twice
    // cannot be indexed: false, and the palette is left without a dictionary.
    bool RecreateDictionary();
    bool HasDictionary() const { return _colorDictionary.has_value(); }

    bool EntryExists(const std::string& key) const;
    std::optional<ColorDatabaseEntry> GetEntry(const std::string& key) const;
    // False without a dictionary or when the key is already there.
    bool AddEntry(ColorDatabaseEntry entry);
    // False without a dictionary or when the key is absent.
    bool RemoveEntry(const std::string& key);
    // The entries themselves, sorted by key after each rebuild.
    const std::vector<ColorDatabaseEntry>& GetColorLibrary() const { return _colorLibrary; }

private:
    std::vector<ColorDatabaseEntry> _colorLibrary;
    // Key to the entry's place in the library; none until the first rebuild.
    std::optional<std::unordered_map<std::string, std::size_t>> _colorDictionary;
};

}  // namespace Zidavo::Client
