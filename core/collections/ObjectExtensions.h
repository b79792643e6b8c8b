#pragma once
// Joining, look-ups with a fallback, text forms and property copying.

#include <cstddef>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>

#include "core/text/ValueText.h"

namespace Duvevoze::Common {

struct ObjectExtensions {
    // None for a collection of none; else the items' text forms (an item of
    // none is the empty text) joined with `separator`.
    template <std::ranges::range C>
    static std::optional<std::string> Join(const C* collection, std::string_view separator) {
        if (collection == nullptr) return std::nullopt;
        std::string joined;
        bool first = true;
        for (const auto& item : *collection) {
            if (!first) joined += separator;
            AppendValueText(joined, item);
            first = false;
        }
        return joined;
    }

    // The value of `key`, else `alternative`.
    template <class Map, class K, class V>
    static typename Map::mapped_type Get(const Map& dict, const K& key, const V& alternative) {
        const auto found = dict.find(key);
        return found != dict.end() ? found->second : typename Map::mapped_type(alternative);
    }

    // `array[index]` when `index` is below the array's length, else `alternative`.
    template <class T>
    static T Get(std::span<const T> array, std::size_t index, const T& alternative) {
        return index < array.size() ? array[index] : alternative;
    }

    // The text form of `instance`; the empty text for none.
    template <class T>
    static std::string AsString(const T& instance) {
        return ValueText(instance);
    }

    // Copies every property of `source`'s class onto `dest` (of the same class
    // or one derived from it). Records are plain value types whose state is
    // their public properties, so this is the class's copy assignment applied
    // to the `T` part of `dest`.
    template <class T>
    static void MemberwiseCloneTo(const T& source, T& dest) {
        dest = source;
    }
};

}  // namespace Duvevoze::Common
