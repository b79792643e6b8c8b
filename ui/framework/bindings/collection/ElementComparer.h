#pragma once
// How a collection binding tells elements apart. By default elements are
// equal by Engine::Value equality (scalars by value, numbers across kinds,
// objects and boxed records by identity). A view model that wants records
// compared by content publishes a property "<Name>Comparer" next to the bound
// list "<Name>", of type ElementComparer:
//
//   c.Property("Games", &Lobby::Games).Property("GamesComparer", &Lobby::GamesComparer);
//   KivoGUI::ElementComparer GamesComparer() const {
//       return {[](const Engine::Value& a, const Engine::Value& b) { return IdOf(a) == IdOf(b); },
//               [](const Engine::Value& v) { return std::hash<std::string>()(IdOf(v)); }};
//   }
// Elements that are equal must hash alike.
#include <cstddef>
#include <functional>

#include "engine/Value.h"

namespace KivoGUI {

struct ElementComparer {
    std::function<bool(const Engine::Value&, const Engine::Value&)> equals;
    std::function<std::size_t(const Engine::Value&)> hash;

    bool Equals(const Engine::Value& a, const Engine::Value& b) const { return equals ? equals(a, b) : a == b; }
    std::size_t Hash(const Engine::Value& v) const { return hash ? hash(v) : DefaultHash(v); }
    // Consistent with Engine::Value equality.
    static std::size_t DefaultHash(const Engine::Value& v);
};

}  // namespace KivoGUI
