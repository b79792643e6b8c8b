#pragma once
// Sequences carried in Engine::Values: what "a collection" is for the
// bindings (collection bindings, the active tests, dropdown options, text
// lists). A view model publishes a list as a property of a registered vector
// type; std::vector<Engine::Value> carries elements of any kind:
//
//   c.Property("Games", &LobbyViewModel::Games);   // std::vector<Engine::Value>
//   std::vector<Engine::Value> elements;
//   if (KivoGUI::ValueSequence::TryGet(value, elements)) ...
//
// Registered at start: vectors of Engine::Value, std::string, bool, int,
// std::int64_t, float, double and Engine::Color. A screen with a list of its
// own record type registers it once: ValueSequence::Register<GameSummary>().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Value.h"

namespace KivoGUI {

class ValueSequence {
public:
    // The elements of a sequence value; false (out untouched) when the value
    // is not a sequence (null and text included).
    static bool TryGet(const Engine::Value& value, std::vector<Engine::Value>& out);
    static bool IsSequence(const Engine::Value& value);
    // The texts of a sequence whose elements are all texts.
    static std::optional<std::vector<std::string>> Strings(const Engine::Value& value);

    template <class T>
    static void Register() {
        Add(typeid(std::vector<T>), [](const Engine::BoxedValue& box, std::vector<Engine::Value>& out) {
            const auto& items = *static_cast<const std::vector<T>*>(box.ptr.get());
            out.clear();
            out.reserve(items.size());
            for (const T& item : items) out.push_back(Engine::Value::From(item));
        });
    }

private:
    using Reader = std::function<void(const Engine::BoxedValue&, std::vector<Engine::Value>&)>;
    static void Add(std::type_index type, Reader reader);
};

}  // namespace KivoGUI
