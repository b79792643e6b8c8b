#pragma once
// Null-safe sequence tests and the largest element by a key. A sequence given
// by pointer may be none (nullptr).

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>

#include "core/common/Exceptions.h"

struct ListExtensions {
    // 0 for none, else the number of elements.
    template <std::ranges::range R>
    static std::size_t NullSafeCount(const R* values) {
        if (values == nullptr) return 0;
        if constexpr (std::ranges::sized_range<const R>) {
            return static_cast<std::size_t>(std::ranges::size(*values));
        } else {
            return static_cast<std::size_t>(std::ranges::distance(*values));
        }
    }
    template <std::ranges::range R>
    static bool NullSafeEmpty(const R* values) { return NullSafeCount(values) == 0; }
    template <std::ranges::range R>
    static bool NullSafeAny(const R* values) { return !NullSafeEmpty(values); }

    // `*values`, or an empty sequence for none.
    template <std::ranges::range R>
        requires std::default_initializable<R>
    static const R& NullSafeEnumerable(const R* values) {
        static const R empty{};
        return values != nullptr ? *values : empty;
    }

    // The element with the largest key (the first among equal keys). For an
    // empty sequence: none when `defaultIfEmpty`, otherwise InvalidOperationException.
    template <std::ranges::range R, class Map>
    static auto MaxBy(const R& values, Map mapFunc, bool defaultIfEmpty)
        -> std::optional<std::ranges::range_value_t<R>> {
        auto it = std::ranges::begin(values);
        const auto end = std::ranges::end(values);
        if (it == end) {
            if (defaultIfEmpty) return std::nullopt;
            throw Duvevoze::Common::InvalidOperationException(
                "MaxBy has encountered an empty Enumerable. Please use the defaultIfEmpty parameter if you want "
                "support for this.");
        }
        auto best = it;
        auto bestKey = std::invoke(mapFunc, *it);
        for (++it; it != end; ++it) {
            auto key = std::invoke(mapFunc, *it);
            if (bestKey < key) {
                best = it;
                bestKey = std::move(key);
            }
        }
        return *best;
    }
};
