#pragma once

#include <utility>

namespace Duvevoze::Common {

struct DictionaryExtensions {
    // Replaces the value of an existing key, else adds the key.
    template <class Map, class K, class V>
    static void Set(Map& dictionary, K&& key, V&& value) {
        dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }

    // The same for a list of (key, value) pairs kept in the order the keys
    // first came (each key once): an existing key's value is replaced in its
    // place, a new key goes at the end.
    //
    //   std::vector<std::pair<int, Ptr<Tier>>> tiers;
    //   DictionaryExtensions::Put(tiers, tier->Id, tier);
    template <class Pairs, class K, class V>
    static void Put(Pairs& pairs, const K& key, V&& value) {
        for (auto& pair : pairs)
            if (pair.first == key) {
                pair.second = std::forward<V>(value);
                return;
            }
        pairs.emplace_back(key, std::forward<V>(value));
    }
};

}  // namespace Duvevoze::Common
