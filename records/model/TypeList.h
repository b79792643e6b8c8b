#pragma once
// Compile-time lists of record and enumeration types. Every topic folder
// publishes one (e.g. GameRecordTypes in records/game/GameRecordTypes.h);
// the defaults test and the wire key table walk them.

#include <cstddef>
#include <type_traits>

namespace RecordModel {

template <class... T>
struct TypeList {
    static constexpr size_t Size = sizeof...(T);
};

template <class... Lists>
struct ConcatTypeLists;
template <>
struct ConcatTypeLists<> {
    using Type = TypeList<>;
};
template <class... A>
struct ConcatTypeLists<TypeList<A...>> {
    using Type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct ConcatTypeLists<TypeList<A...>, TypeList<B...>, Rest...> {
    using Type = typename ConcatTypeLists<TypeList<A..., B...>, Rest...>::Type;
};
template <class... Lists>
using ConcatTypeListsT = typename ConcatTypeLists<Lists...>::Type;

// f.template operator()<T>() for each T, in order.
template <class... T, class F>
constexpr void ForEachType(TypeList<T...>, F&& f) {
    (f.template operator()<T>(), ...);
}

}  // namespace RecordModel
