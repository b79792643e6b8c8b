#pragma once
// Copies every field of a record's table from one record into another of the
// same type: plain members by assignment, properties through their accessors
// when they can be both read and written. The copy is shallow: nested
// records, lists and maps are shared with the source.
#include "records/model/Fields.h"

namespace Zidavo::Client {

template <class T>
void CopyFieldTable(const T& from, T& to)
{
    RecordModel::ForEachFieldDescriptor<T>([&](const auto& field) {
        using Owner = typename std::remove_cvref_t<decltype(field)>::OwnerType;
        if constexpr (!std::remove_cvref_t<decltype(field)>::IsProperty) {
            static_cast<Owner&>(to).*field.Member = static_cast<const Owner&>(from).*field.Member;
        } else {
            if (field.CanGet() && field.CanSet()) field.Set(static_cast<Owner&>(to), field.Get(static_cast<const Owner&>(from)));
        }
    });
}

}  // namespace Zidavo::Client
