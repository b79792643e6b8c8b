#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Duvevoze::Client::Services {

// Text-to-text map that keeps keys in the order they were first added;
// setting an existing key replaces its value in place. Headers and query
// parameters are listed on the wire in this order.
class OrderedStringMap {
public:
    using Entry = std::pair<std::string, std::string>;

    OrderedStringMap() = default;
    OrderedStringMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    void Set(std::string key, std::string value) {
        for (auto& e : _entries)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        _entries.emplace_back(std::move(key), std::move(value));
    }
    std::optional<std::string> Get(std::string_view key) const {
        for (const auto& e : _entries)
            if (e.first == key) return e.second;
        return std::nullopt;
    }
    bool Contains(std::string_view key) const { return Get(key).has_value(); }
    bool Remove(std::string_view key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        return false;
    }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace Duvevoze::Client::Services
