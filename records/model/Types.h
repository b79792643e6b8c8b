#pragma once
// The value types that record fields are made of. Chosen once for every
// record; see docs/drafts/records.md.
//
//   Text              string that may be absent (absent differs from "")
//   std::optional<T>  a value "or none"
//   Ptr<T>            nested record, shared by reference, may be absent
//   List<T>           "list of T": shared, may be absent; a read appends to it
//   Array<T>          "array of T": shared, may be absent; a read makes a new one
//   Map<K, V>         "map from K to V": shared, may be absent
//   Set<T>            "set of T": shared, may be absent
//   Array<uint8_t>    a byte array (one length-delimited value on the wire)
//
// Elements of collections are never absent themselves except records
// (Ptr<T>), which records share and sub-class: List<Ptr<Roll>>.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "core/values/Decimal.h"
#include "core/values/TimeSpan.h"

namespace RecordModel {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::TimeSpan;

template <class T>
using Ptr = std::shared_ptr<T>;

using Text = std::optional<std::string>;

// Growable sequence: the wire reader appends to an existing list.
template <class T>
class ListOf : public std::vector<T> {
public:
    using std::vector<T>::vector;
};

// Fixed sequence: the wire reader replaces an array by a new one (old
// elements followed by the new), so a shared empty array is never filled.
template <class T>
class ArrayOf : public std::vector<T> {
public:
    using std::vector<T>::vector;
};

template <class K, class V>
class MapOf : public std::map<K, V> {
public:
    using std::map<K, V>::map;
};

template <class T>
class SetOf : public std::set<T> {
public:
    using std::set<T>::set;
};

template <class T>
using List = std::shared_ptr<ListOf<T>>;
template <class T>
using Array = std::shared_ptr<ArrayOf<T>>;
template <class K, class V>
using Map = std::shared_ptr<MapOf<K, V>>;
template <class T>
using Set = std::shared_ptr<SetOf<T>>;
using Bytes = Array<uint8_t>;

template <class T, class... Args>
Ptr<T> Make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}
template <class T>
List<T> MakeList(std::initializer_list<T> items = {}) {
    return std::make_shared<ListOf<T>>(items);
}
template <class T>
Array<T> MakeArray(std::initializer_list<T> items = {}) {
    return std::make_shared<ArrayOf<T>>(items);
}
template <class K, class V>
Map<K, V> MakeMap(std::initializer_list<std::pair<const K, V>> items = {}) {
    return std::make_shared<MapOf<K, V>>(items);
}
template <class T>
Set<T> MakeSet(std::initializer_list<T> items = {}) {
    return std::make_shared<SetOf<T>>(items);
}

// Kind tests over the field types, for the codec and the generic visitors.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsPtr : std::false_type {};
template <class T> struct IsPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsListOf : std::false_type {};
template <class T> struct IsListOf<ListOf<T>> : std::true_type {};
template <class T> struct IsArrayOf : std::false_type {};
template <class T> struct IsArrayOf<ArrayOf<T>> : std::true_type {};
template <class T> struct IsMapOf : std::false_type {};
template <class K, class V> struct IsMapOf<MapOf<K, V>> : std::true_type {};
template <class T> struct IsSetOf : std::false_type {};
template <class T> struct IsSetOf<SetOf<T>> : std::true_type {};

}  // namespace RecordModel
