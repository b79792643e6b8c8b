#pragma once
// A small map that keeps its entries in the order their keys were first
// added: setting an existing key changes the value in place, removing an
// entry leaves the others' order alone. Lookups are linear; it holds the
// handful of parameters of one analytics event.

#include <algorithm>
#include <utility>
#include <vector>

namespace Talvion::Platform::MessagePack {

template <class K, class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;

    void Set(const K& key, V value) {
        if (auto* found = Find(key)) *found = std::move(value);
        else _entries.emplace_back(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    V* Find(const K& key) {
        for (auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const InsertionOrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace Talvion::Platform::MessagePack
