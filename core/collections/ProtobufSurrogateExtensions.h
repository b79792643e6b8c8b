#pragma once
// A list of lists carried on the wire as a table keyed by position (the
// records' roll containers), and back. Any list type with size/operator[] and
// any map from int works (std::vector / std::map and the record containers).

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

struct ProtobufSurrogateExtensions {
    // None for a list of none or an empty list; else position -> inner list.
    template <class Outer>
    static auto ToListDictionary(const Outer* list) -> std::optional<std::map<int, typename Outer::value_type>> {
        if (list == nullptr || list->empty()) return std::nullopt;
        std::map<int, typename Outer::value_type> table;
        for (std::size_t i = 0; i < list->size(); ++i) table.emplace(static_cast<int>(i), (*list)[i]);
        return table;
    }

    // None for a table of none or an empty table; else the list of lists with
    // each inner list at its key's position. The keys are 0 to count - 1; a
    // table with any other key is refused (ArgumentException "dictionary").
    template <class Table>
    static auto ToNestedList(const Table* dictionary) -> std::optional<std::vector<typename Table::mapped_type>> {
        if (dictionary == nullptr || dictionary->empty()) return std::nullopt;
        std::vector<typename Table::mapped_type> list(dictionary->size());
        for (const auto& [key, inner] : *dictionary) {
            if (key < 0 || static_cast<std::size_t>(key) >= list.size()) {
                throw ArgumentException("The table's keys must be the positions 0 to count - 1.", "dictionary");
            }
            list[static_cast<std::size_t>(key)] = inner;
        }
        return list;
    }
};

}  // namespace Duvevoze::Common
