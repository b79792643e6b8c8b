#include "ui/framework/viewmodel/PropertyChangedListeners.h"

#include <algorithm>
#include <utility>

namespace KivoGUI {

struct PropertyChangedListeners::Slot {
    int id = 0;
    bool live = true;
    Callback callback;
    // The list of its property; null for a listener of every change.
    std::vector<Slot*>* named = nullptr;
};

// Shared with the invocations running, so that a listener destroying the
// owner does not pull the lists from under them; ended subscriptions hold it
// weakly.
struct PropertyChangedListeners::State {
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Every listener in subscription order (ids ascending): the "all
    // properties" notification walks this one. It owns the slots.
    std::vector<std::unique_ptr<Slot>> all;
    // The listeners of every change, and those of each name, also in order.
    std::vector<Slot*> general;
    // Lists are never erased: a running invocation may be walking one.
    std::unordered_map<std::string, std::vector<Slot*>, NameHash, std::equal_to<>> byName;
    int nextId = 1;
    // Lists only grow while an invocation runs; ended listeners are taken
    // out when the outermost one ends.
    int invoking = 0;
    bool hasEnded = false;

    void End(int id) {
        auto it = std::lower_bound(all.begin(), all.end(), id,
                                   [](const std::unique_ptr<Slot>& s, int wanted) { return s->id < wanted; });
        if (it == all.end() || (*it)->id != id || !(*it)->live) return;
        (*it)->live = false;
        hasEnded = true;
        if (invoking == 0) DropEnded();
    }

    void DropEnded() {
        if (!hasEnded) return;
        hasEnded = false;
        const auto ended = [](const Slot* s) { return !s->live; };
        for (const auto& s : all)
            if (!s->live) std::erase_if(s->named ? *s->named : general, ended);
        std::erase_if(all, [](const std::unique_ptr<Slot>& s) { return !s->live; });
    }
};

namespace {
// Counts the invocations running; the outermost one to end tidies up (also
// when a listener throws).
template <class State>
struct Invoking {
    State& state;
    explicit Invoking(State& s) : state(s) { ++state.invoking; }
    ~Invoking() {
        if (--state.invoking == 0) state.DropEnded();
    }
    Invoking(const Invoking&) = delete;
    Invoking& operator=(const Invoking&) = delete;
};
}  // namespace

PropertyChangedListeners::PropertyChangedListeners() : state_(std::make_shared<State>()) {}
PropertyChangedListeners::PropertyChangedListeners(const PropertyChangedListeners&)
    : state_(std::make_shared<State>()) {}
PropertyChangedListeners& PropertyChangedListeners::operator=(const PropertyChangedListeners&) { return *this; }
PropertyChangedListeners::~PropertyChangedListeners() = default;

int PropertyChangedListeners::Add(std::optional<std::string_view> propertyName, Callback callback) {
    State& state = *state_;
    auto slot = std::make_unique<Slot>();
    slot->id = state.nextId++;
    slot->callback = std::move(callback);
    if (propertyName) {
        auto it = state.byName.find(*propertyName);
        if (it == state.byName.end()) it = state.byName.emplace(std::string(*propertyName), std::vector<Slot*>{}).first;
        slot->named = &it->second;
    }
    (slot->named ? *slot->named : state.general).push_back(slot.get());
    state.all.push_back(std::move(slot));
    return state.all.back()->id;
}

int PropertyChangedListeners::Subscribe(Callback callback) { return Add(std::nullopt, std::move(callback)); }

int PropertyChangedListeners::Subscribe(std::string_view propertyName, Callback callback) {
    return Add(propertyName, std::move(callback));
}

Engine::Subscription PropertyChangedListeners::EndingOf(int id) {
    return Engine::Subscription([state = std::weak_ptr<State>(state_), id] {
        if (auto s = state.lock()) s->End(id);
    });
}

Engine::Subscription PropertyChangedListeners::Connect(Callback callback) { return EndingOf(Subscribe(std::move(callback))); }

Engine::Subscription PropertyChangedListeners::Connect(std::string_view propertyName, Callback callback) {
    return EndingOf(Subscribe(propertyName, std::move(callback)));
}

void PropertyChangedListeners::Unsubscribe(int id) { state_->End(id); }

std::size_t PropertyChangedListeners::Count() const {
    return static_cast<std::size_t>(
        std::count_if(state_->all.begin(), state_->all.end(), [](const std::unique_ptr<Slot>& s) { return s->live; }));
}

void PropertyChangedListeners::Invoke(PropertyName propertyName, const Engine::Value& value) const {
    if (state_->all.empty()) return;
    const std::shared_ptr<State> keep = state_;
    State& state = *keep;
    const int end = state.nextId;  // listeners added from here on wait for the next invocation
    Invoking<State> invoking(state);
    // Indexes, not iterators: a listener may add listeners (lists grow), and
    // the slots stay where they are until the outermost invocation ends.
    if (!propertyName) {
        for (std::size_t i = 0; i < state.all.size() && state.all[i]->id < end; ++i) {
            Slot& slot = *state.all[i];
            if (slot.live) slot.callback(propertyName, value);
        }
        return;
    }
    const auto found = state.byName.find(*propertyName);
    const std::vector<Slot*>* named = found == state.byName.end() ? nullptr : &found->second;
    const std::vector<Slot*>& general = state.general;
    // The two lists merged by id: subscription order across both.
    std::size_t g = 0;
    std::size_t n = 0;
    for (;;) {
        Slot* a = g < general.size() && general[g]->id < end ? general[g] : nullptr;
        Slot* b = named && n < named->size() && (*named)[n]->id < end ? (*named)[n] : nullptr;
        Slot* next = nullptr;
        if (a && (!b || a->id < b->id)) {
            next = a;
            ++g;
        } else if (b) {
            next = b;
            ++n;
        } else {
            break;
        }
        if (next->live) next->callback(propertyName, value);
    }
}

}  // namespace KivoGUI
