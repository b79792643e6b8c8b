#pragma once
// PropertyChangedListeners: the listeners of one view model's property
// changes, kept by the property they listen to.
//
// A lobby refresh raises every property of hundreds of cells, each with dozens
// of bindings; handing every change to every binding made that quadratic in
// the bindings of a cell. A listener here names its property (or none, for
// every change): a change of "Score" reaches the listeners of "Score" and those
// of every change; the "all properties" notification (no name) reaches all.
//
//   Engine::Subscription _onScore = listeners.Connect("Score", [](PropertyName, const Engine::Value& v) { ... });
//   listeners.Invoke("Score", 3);      // the "Score" listeners and the general ones
//   listeners.Invoke(std::nullopt, {}); // everyone
//
// The rules are those of Engine::UI::Signal: the listeners reached run in
// subscription order; one added during an invocation first runs on the next
// one; one removed during an invocation is not called any more, not even
// later in that same invocation; ending a subscription after the listeners
// have gone is safe; an exception from a listener reaches the caller of
// Invoke (the rest of that invocation is skipped). An invocation allocates
// nothing, and the owner may be destroyed by a listener mid-invocation.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Subscription.h"
#include "engine/Value.h"

namespace KivoGUI {

// A property name as raised: none means "every property".
using PropertyName = std::optional<std::string_view>;

class PropertyChangedListeners {
public:
    using Callback = std::function<void(PropertyName, const Engine::Value&)>;

    PropertyChangedListeners();
    // Listeners belong to their owner: copies start with none.
    PropertyChangedListeners(const PropertyChangedListeners&);
    PropertyChangedListeners& operator=(const PropertyChangedListeners&);
    ~PropertyChangedListeners();

    // Every change. Returns the id Unsubscribe takes (never 0).
    int Subscribe(Callback callback);
    // The changes of `propertyName` and the "all properties" notification.
    int Subscribe(std::string_view propertyName, Callback callback);
    // As Subscribe, until the returned subscription ends.
    Engine::Subscription Connect(Callback callback);
    Engine::Subscription Connect(std::string_view propertyName, Callback callback);
    // Unknown ids (and 0) are ignored.
    void Unsubscribe(int id);

    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    void Invoke(PropertyName propertyName, const Engine::Value& value) const;

private:
    struct Slot;
    struct State;
    int Add(std::optional<std::string_view> propertyName, Callback callback);
    Engine::Subscription EndingOf(int id);

    std::shared_ptr<State> state_;
};

}  // namespace KivoGUI
