#pragma once
// The list a record's Fields() returns: RecordModel::FieldList{DICE_FIELD(...), ...}.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace RecordModel {

// The own fields of one record level, as Fields() returns them. A plain
// aggregate of its descriptors: a record declaration costs the compiler one
// small class per level (a std::tuple of descriptors would cost it a deep
// chain of constrained constructors per record, the bulk of a unit that
// includes every record). Fields() may also return a std::tuple.
namespace Detail {
template <size_t I, class F>
struct FieldListLeaf {
    F Field;
};
template <class Indexes, class... F>
struct FieldListBase;
template <size_t... I, class... F>
struct FieldListBase<std::index_sequence<I...>, F...> : FieldListLeaf<I, F>... {
    constexpr FieldListBase(F... fields) : FieldListLeaf<I, F>{fields}... {}
};
template <size_t I, class F>
constexpr const F& FieldListAt(const FieldListLeaf<I, F>& leaf) {
    return leaf.Field;
}
}  // namespace Detail

template <class... F>
struct FieldList : Detail::FieldListBase<std::index_sequence_for<F...>, F...> {
    static constexpr size_t Size = sizeof...(F);
    using Detail::FieldListBase<std::index_sequence_for<F...>, F...>::FieldListBase;
};
template <class... F>
FieldList(F...) -> FieldList<F...>;

template <class L>
struct FieldCountOf;
template <class... F>
struct FieldCountOf<FieldList<F...>> : std::integral_constant<size_t, sizeof...(F)> {};
template <class... F>
struct FieldCountOf<std::tuple<F...>> : std::integral_constant<size_t, sizeof...(F)> {};

// The I-th descriptor of a level's list.
template <size_t I, class... F>
constexpr const auto& FieldAt(const FieldList<F...>& list) {
    return Detail::FieldListAt<I>(list);
}
template <size_t I, class... F>
constexpr const auto& FieldAt(const std::tuple<F...>& list) {
    return std::get<I>(list);
}

// f(descriptor) for each descriptor of one level's list, in order.
template <class L, class Fn>
constexpr void ForEachInFieldList(const L& list, Fn&& f) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (f(FieldAt<I>(list)), ...);
    }(std::make_index_sequence<FieldCountOf<L>::value>{});
}

}  // namespace RecordModel
