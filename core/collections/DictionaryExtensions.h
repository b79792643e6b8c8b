#pragma once

#include <utility>

namespace Duvevoze::Common {

struct DictionaryExtensions {
    // Replaces the value of an existing key, else adds the key.
    template <class Map, class K, class V>
    static void Set(Map& dictionary, K&& key, V&& value) {
        dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }
};

}  // namespace Duvevoze::Common
