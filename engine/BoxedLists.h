#pragma once
// A list as a list binding reads it: every element boxed on its own, as the
// binding hands it to its cell (a shared element boxed as itself, so the
// cell receives the very record; a value element as a boxed copy).
//
//   .Property("Entries", [](const V& vm) { return Engine::BoxEach(vm.Entries()); })
#include <vector>

#include "engine/Value.h"

namespace Engine {

template <class Elements>
std::vector<Value> BoxEach(const Elements& elements) {
    std::vector<Value> values;
    for (const auto& element : elements) values.push_back(Value::From(element));
    return values;
}

}  // namespace Engine
