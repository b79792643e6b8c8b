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
//
// A run of raises (a cell's "raise all") goes faster with its names listed
// once (PropertyNameList: each name kept and hashed once) and a Warmer that
// asks the processor, a few raises ahead, for the memory the next listeners
// will touch (each listener may name it when it subscribes: ListenerMemory).
// Warming is only a hint: it calls nothing and changes nothing, so a run of
// raises keeps every rule above, listener by listener and raise by raise.
//
//   static const PropertyNameList names{"Score", "Title"};
//   PropertyChangedListeners::Warmer warmer(listeners, names);
//   for (std::size_t i = 0; i < names.Size(); ++i) { warmer.Step(i); warmer.Invoke(i, ValueOf(i)); }
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// A fixed list of property names raised together, in order: each name kept
// once for the process and hashed once. Lives as long as its users (usually
// a function's static).
class PropertyNameList {
public:
    struct Name {
        std::string_view text;  // kept for the process
        std::size_t hash = 0;
        // The name as listeners receive it, made once: handing over a copy
        // of an old value spares the processor a stall on a fresh one.
        PropertyName raised;
    };
    PropertyNameList(std::initializer_list<std::string_view> names);
    template <class Names>
    explicit PropertyNameList(const Names& names) {
        for (const auto& name : names) Add(name);
    }

    std::size_t Size() const { return names_.size(); }
    const Name& operator[](std::size_t i) const { return names_[i]; }
    auto begin() const { return names_.begin(); }
    auto end() const { return names_.end(); }

private:
    void Add(std::string_view name);
    std::vector<Name> names_;
};

// The memory a listener touches when it is called (its own object, the view
// it writes to...), up to a few addresses, so that a run of raises can fetch
// it ahead. Addresses only: never read through, and a stale one costs only
// a useless fetch.
struct ListenerMemory {
    static constexpr std::size_t Capacity = 6;  // with its slot's address, one line of a warm plan
    std::array<const void*, Capacity> at{};
    std::uint8_t count = 0;

    void Add(const void* address) {
        if (address != nullptr && count < Capacity) at[count++] = address;
    }
    // Every line of [begin, end) (a run of fields).
    void AddRange(const void* begin, const void* end) {
        constexpr std::uintptr_t line = 64;
        const auto from = reinterpret_cast<std::uintptr_t>(begin) & ~(line - 1);
        const auto to = reinterpret_cast<std::uintptr_t>(end);
        for (std::uintptr_t p = from; p < to; p += line) Add(reinterpret_cast<const void*>(p));
    }
};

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
    // As above, naming the memory the callback touches (see Warmer).
    Engine::Subscription Connect(std::string_view propertyName, Callback callback, const ListenerMemory& memory);
    // Unknown ids (and 0) are ignored.
    void Unsubscribe(int id);

    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    void Invoke(PropertyName propertyName, const Engine::Value& value) const;
    // The same as Invoke(name.text, value), without hashing the name again.
    void Invoke(const PropertyNameList::Name& name, const Engine::Value& value) const;

private:
    struct State;

public:
    // Fetches ahead the memory of the listeners of a run of raises: Step(i),
    // called just before names[i] is raised, asks for the first listener of
    // the names a few places further on (what each name's listener touches is
    // looked up once, and again only after listeners came or went). It calls
    // no listener and changes nothing, so the listeners may change under it
    // (a listener added or gone is simply fetched or not); a name past the
    // first MaxNames is not warmed. Lives on the stack of the run, within the
    // owner's lifetime.
    //
    // Invoke(i, value) is Invoke(names[i], value) itself, listener by listener,
    // with the listeners that name reaches taken from the same plan while it
    // holds (no listener came or went, none waits to join): a lobby refresh
    // then searches no name at all.
    class Warmer {
    public:
        static constexpr std::size_t MaxNames = 256;
        Warmer(const PropertyChangedListeners& listeners, const PropertyNameList& names);
        void Step(std::size_t i);
        void Invoke(std::size_t i, const Engine::Value& value) const;

    private:
        void FetchLines(std::size_t name) const;

        const PropertyChangedListeners* listeners_;  // for a raise the plan does not hold
        const PropertyNameList* names_;
        State* state_;
        const void* lines_ = nullptr;  // the state's plan for these names
        std::size_t count_ = 0;
    };

private:
    struct Slot;
    int Add(std::optional<std::string_view> propertyName, Callback callback, const ListenerMemory& memory = {});
    void Invoke(std::string_view name, std::size_t hash, const Engine::Value& value) const;
    Engine::Subscription EndingOf(int id);

    std::shared_ptr<State> state_;
};

}  // namespace KivoGUI
