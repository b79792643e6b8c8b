#pragma once
// A two-value pair with read-write items and value equality.
//
//   auto pair = Tuple<>::Create(3, std::string("three"));   // Tuple<int, std::string>
//   pair.Item1 = 4;

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Duvevoze::Common {

template <class T1 = void, class T2 = void>
class Tuple {
public:
    Tuple() = default;
    Tuple(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

    T1 Item1{};
    T2 Item2{};

    // Equal when both items are equal by their types' own equality.
    bool operator==(const Tuple& other) const { return Item1 == other.Item1 && Item2 == other.Item2; }

    // The items' hashes combined with exclusive or; an item of none counts as
    // 1 (first) or 2 (second).
    std::size_t GetHashCode() const { return HashOf(Item1, 1) ^ HashOf(Item2, 2); }

private:
    template <class T>
    static std::size_t HashOf(const T& item, std::size_t noneHash) {
        if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
            if (item == nullptr) return noneHash;
            return std::hash<T>()(item);
        } else if constexpr (requires { item.has_value(); *item; }) {
            if (!item.has_value()) return noneHash;
            return std::hash<std::remove_cvref_t<decltype(*item)>>()(*item);
        } else if constexpr (requires { item == nullptr; item.get(); }) {
            if (item == nullptr) return noneHash;
            return std::hash<T>()(item);
        } else {
            return std::hash<T>()(item);
        }
    }
};

// Tuple<>::Create(a, b) makes a Tuple<A, B>.
template <>
class Tuple<void, void> {
public:
    template <class A, class B>
    static Tuple<std::decay_t<A>, std::decay_t<B>> Create(A&& item1, B&& item2) {
        return {std::forward<A>(item1), std::forward<B>(item2)};
    }
};

template <class T1, class T2>
Tuple(T1, T2) -> Tuple<T1, T2>;

}  // namespace Duvevoze::Common

template <class T1, class T2>
struct std::hash<Duvevoze::Common::Tuple<T1, T2>> {
    std::size_t operator()(const Duvevoze::Common::Tuple<T1, T2>& t) const { return t.GetHashCode(); }
};
