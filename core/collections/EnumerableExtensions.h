#pragma once
// Sequence helpers, and the weighted random pick.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <ranges>
#include <type_traits>

#include "core/common/Exceptions.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"

namespace Duvevoze::Common {

struct EnumerableExtensions {
    // None or no elements.
    template <std::ranges::sized_range C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || std::ranges::empty(*collection);
    }

    template <std::ranges::range R, class Action>
    static void ForEach(R&& items, Action action) {
        for (auto&& item : items) std::invoke(action, item);
    }

    // A weighted pick in one pass: each element with a weight above 0 is picked
    // with probability weight / (sum of the positive weights). No weight
    // function weighs every element 1; no generator uses the IRandom service's.
    // Returns false, with value the default, when no element weighs more than 0.
    // Source none: ArgumentNullException("source"); a weight sum beyond the
    // int range: OverflowException.
    template <std::ranges::range R, class T = std::ranges::range_value_t<R>>
    static bool TryRandom(const R* source, const std::type_identity_t<std::function<int(const T&)>>& weightFunc,
                          RandomGenerator* random, T& value) {
        if (source == nullptr) throw ArgumentNullException("source");
        RandomGenerator& generator = random != nullptr ? *random : CommonServiceFactory::GetService<IRandom>().Random();
        std::optional<T> pick;
        int total = 0;
        for (const auto& element : *source) {
            const int weight = weightFunc ? weightFunc(element) : 1;
            if (weight <= 0) continue;
            if (!pick) {
                pick = element;
                total = weight;
                continue;
            }
            int sum = 0;
            if (__builtin_add_overflow(total, weight, &sum)) throw OverflowException();
            std::uniform_int_distribution<int> draw(0, sum - 1);
            if (draw(generator) < weight) pick = element;
            total = sum;
        }
        if (!pick) {
            value = T{};
            return false;
        }
        value = std::move(*pick);
        return true;
    }

    // TryRandom, or ArgumentException("source contains no elements having weight > 0.", "source").
    template <std::ranges::range R, class T = std::ranges::range_value_t<R>>
    static T Random(const R* source, const std::type_identity_t<std::function<int(const T&)>>& weightFunc,
                    RandomGenerator* random) {
        T value{};
        if (!TryRandom(source, weightFunc, random, value)) {
            throw ArgumentException("source contains no elements having weight > 0.", "source");
        }
        return value;
    }
};

}  // namespace Duvevoze::Common
