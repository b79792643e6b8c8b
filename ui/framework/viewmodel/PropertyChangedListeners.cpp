#include "ui/framework/viewmodel/PropertyChangedListeners.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace KivoGUI {

namespace {

std::size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return HashOf(name); }
};

// Property names are few and shared by every view model of a class: each is
// kept once for the process, so that comparing a raised name with a
// listener's reads memory that every cell of a list has just read too.
// Never destroyed: a listener may compare names during the process's exit.
std::string_view Interned(std::string_view name) {
    static std::mutex guard;
    static auto* const names = new std::unordered_set<std::string, NameHash, std::equal_to<>>();
    const std::lock_guard<std::mutex> lock(guard);
    auto it = names->find(name);
    if (it == names->end()) it = names->emplace(name).first;
    return *it;
}

// A listener's name is kept once for the process, and so is a name of a
// PropertyNameList: the same text there is the same address, and comparing
// the letters is left for names raised from elsewhere.
bool SameName(std::string_view kept, std::string_view raised) {
    return (kept.data() == raised.data() && kept.size() == raised.size()) || kept == raised;
}

}  // namespace

// What an invocation reads fills the first line (a slot starts one).
struct alignas(64) PropertyChangedListeners::Slot {
    int id = 0;
    bool live = true;
    bool everyName = false;  // a listener of every change
    std::string_view name;   // interned; for a listener of one property
    Callback callback;
    ListenerMemory memory;
};

PropertyNameList::PropertyNameList(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) Add(name);
}

void PropertyNameList::Add(std::string_view name) {
    const std::string_view kept = Interned(name);
    names_.push_back(Name{kept, HashOf(kept), kept});
}

// The listeners of one owner, laid out for a lobby refresh: the slots sit in
// one array in subscription order, and a small sorted index of name hashes
// leads to those of a name, so that a change costs a search in a few hot
// lines and one look at the slot it calls.
//
// During an invocation the arrays do not change: listeners subscribed then
// wait in `pending` (a deque: adding keeps the others where they are, as a
// nested invocation may be calling one), where the invocations that start
// later find them; ended ones are only marked. The outermost invocation to
// end tidies up.
// A listener that destroys the owner must not pull the arrays from under the
// running invocations: the owner's destructor then hands the state to itself
// (`orphan`), and the outermost invocation lets it go as it ends. So an
// invocation takes no reference of its own: a lobby refresh makes tens of
// thousands, and each atomic count would also make the processor wait for
// the previous binding's memory before it starts on the next one. Ended
// subscriptions hold the state weakly.
struct PropertyChangedListeners::State {
    struct Key {
        std::size_t hash = 0;
        std::uint32_t index = 0;  // into slots
    };

    std::vector<Slot> slots;               // ids ascending
    std::deque<Slot> pending;              // subscribed during an invocation, ids ascending
    std::vector<Key> keys;                 // the named slots, by (hash, index)
    std::vector<std::uint32_t> everyName;  // the indexes of the listeners of every change, ascending
    int nextId = 1;
    int invoking = 0;
    bool hasEnded = false;
    std::shared_ptr<State> orphan;  // itself, once the owner has gone mid-invocation
    // Counts the changes of the slots' positions; a warm plan is good for one.
    std::uint32_t layout = 0;
    // For the run last warmed, what each name's first listener touches (its
    // slot's line, then its memory), in the run's order, kept while the layout
    // stays: a cell's next refresh looks up no name, and the Warmer reads one
    // array front to back instead of each slot before its memory.
    struct alignas(64) WarmLines {
        const void* slot = nullptr;
        ListenerMemory memory;
    };
    struct WarmPlan {
        const PropertyNameList* names = nullptr;
        std::uint32_t layout = 0;
        std::vector<WarmLines> lines;
        // The slots each name's raise reaches, in calling order: those of
        // name i are calls[callsEnd[i - 1], callsEnd[i]) (from 0 for the first).
        std::vector<std::uint32_t> calls;
        std::vector<std::uint32_t> callsEnd;
    } plan;

    // What a raise of `name` reaches, in the order Invoke calls it: the
    // listeners of the name and those of every change, merged by position.
    template <class Reach>
    void ForEachReached(std::string_view name, std::size_t hash, Reach&& reach) const {
        std::size_t k = static_cast<std::size_t>(
            std::lower_bound(keys.begin(), keys.end(), hash, [](const Key& key, std::size_t h) { return key.hash < h; }) -
            keys.begin());
        std::size_t e = 0;
        for (;;) {
            const bool named = k < keys.size() && keys[k].hash == hash;
            const bool every = e < everyName.size();
            if (named && (!every || keys[k].index < everyName[e])) {
                const std::uint32_t index = keys[k++].index;
                if (SameName(slots[index].name, name)) reach(index);  // else another name of the same hash
            } else if (every) {
                reach(everyName[e++]);
            } else {
                break;
            }
        }
    }

    void Append(Slot slot) {
        ++layout;
        const auto index = static_cast<std::uint32_t>(slots.size());
        if (slot.everyName) {
            everyName.push_back(index);
        } else {
            const std::size_t hash = HashOf(slot.name);
            // The new index is the largest: after every key of the same hash.
            const auto at = std::upper_bound(keys.begin(), keys.end(), hash,
                                             [](std::size_t h, const Key& k) { return h < k.hash; });
            keys.insert(at, Key{hash, index});
        }
        slots.push_back(std::move(slot));
    }

    void Add(Slot slot) {
        if (invoking > 0) pending.push_back(std::move(slot));
        else Append(std::move(slot));
    }

    void End(int id) {
        const auto it = std::lower_bound(slots.begin(), slots.end(), id,
                                         [](const Slot& s, int wanted) { return s.id < wanted; });
        Slot* slot = it != slots.end() && it->id == id ? &*it : nullptr;
        if (!slot)
            for (Slot& p : pending)
                if (p.id == id) slot = &p;
        if (!slot || !slot->live) return;
        slot->live = false;
        hasEnded = true;
        if (invoking == 0) Tidy();
    }

    // Outside invocations only: drops the ended slots and lets the pending ones in.
    void Tidy() {
        if (hasEnded) {
            hasEnded = false;
            ++layout;
            std::erase_if(slots, [](const Slot& s) { return !s.live; });
            std::erase_if(pending, [](const Slot& s) { return !s.live; });
            keys.clear();
            everyName.clear();
            std::vector<Slot> kept = std::exchange(slots, {});
            slots.reserve(kept.size());
            for (Slot& s : kept) Append(std::move(s));
        }
        if (!pending.empty()) {
            for (Slot& s : pending) Append(std::move(s));
            pending.clear();
        }
    }

    std::size_t Count() const {
        const auto live = [](const Slot& s) { return s.live; };
        return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), live) +
                                        std::count_if(pending.begin(), pending.end(), live));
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
        if (--state.invoking != 0) return;
        // Released last, after the state's final use.
        const std::shared_ptr<State> orphan = std::move(state.orphan);
        if (state.hasEnded || !state.pending.empty()) state.Tidy();
    }
    Invoking(const Invoking&) = delete;
    Invoking& operator=(const Invoking&) = delete;
};
}  // namespace

PropertyChangedListeners::PropertyChangedListeners() : state_(std::make_shared<State>()) {}
PropertyChangedListeners::PropertyChangedListeners(const PropertyChangedListeners&)
    : state_(std::make_shared<State>()) {}
PropertyChangedListeners& PropertyChangedListeners::operator=(const PropertyChangedListeners&) { return *this; }
PropertyChangedListeners::~PropertyChangedListeners() {
    if (state_ && state_->invoking > 0) {
        State& state = *state_;
        state.orphan = std::move(state_);
    }
}

int PropertyChangedListeners::Add(std::optional<std::string_view> propertyName, Callback callback,
                                   const ListenerMemory& memory) {
    State& state = *state_;
    Slot slot;
    slot.id = state.nextId++;
    slot.everyName = !propertyName;
    if (propertyName) slot.name = Interned(*propertyName);
    slot.callback = std::move(callback);
    slot.memory = memory;
    const int id = slot.id;
    state.Add(std::move(slot));
    return id;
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

Engine::Subscription PropertyChangedListeners::Connect(std::string_view propertyName, Callback callback,
                                                       const ListenerMemory& memory) {
    return EndingOf(Add(propertyName, std::move(callback), memory));
}

void PropertyChangedListeners::Unsubscribe(int id) { state_->End(id); }

std::size_t PropertyChangedListeners::Count() const { return state_->Count(); }

void PropertyChangedListeners::Invoke(PropertyName propertyName, const Engine::Value& value) const {
    if (propertyName) return Invoke(*propertyName, HashOf(*propertyName), value);
    State& state = *state_;
    if (state.slots.empty() && state.pending.empty()) return;
    // Listeners subscribed from here on first run on the next invocation.
    const int end = state.nextId;
    Invoking<State> invoking(state);
    for (Slot& slot : state.slots)  // fixed until the outermost invocation ends
        if (slot.live) slot.callback(propertyName, value);
    // Then those subscribed during an enclosing invocation, before this one began.
    for (std::size_t i = 0; i < state.pending.size() && state.pending[i].id < end; ++i) {
        Slot& slot = state.pending[i];
        if (slot.live) slot.callback(propertyName, value);
    }
}

void PropertyChangedListeners::Invoke(const PropertyNameList::Name& name, const Engine::Value& value) const {
    Invoke(name.text, name.hash, value);
}

void PropertyChangedListeners::Invoke(std::string_view name, std::size_t hash, const Engine::Value& value) const {
    State& state = *state_;
    if (state.slots.empty() && state.pending.empty()) return;
    const PropertyName propertyName = name;
    // Listeners subscribed from here on first run on the next invocation.
    const int end = state.nextId;
    Invoking<State> invoking(state);
    std::vector<Slot>& slots = state.slots;  // fixed until the outermost invocation ends
    // Then those subscribed during an enclosing invocation, before this one began.
    const auto callPending = [&](auto matches) {
        for (std::size_t i = 0; i < state.pending.size() && state.pending[i].id < end; ++i) {
            Slot& slot = state.pending[i];
            if (slot.live && matches(slot)) slot.callback(propertyName, value);
        }
    };
    // The two ascending index lists merged: subscription order across both.
    state.ForEachReached(name, hash, [&](std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.live) slot.callback(propertyName, value);
    });
    callPending([name](const Slot& slot) { return slot.everyName || SameName(slot.name, name); });
}

// --- Warmer ----------------------------------------------------------------

namespace {
// How many raises ahead a listener's memory is asked for (the plan's own
// entries twice as far): enough for the lines to arrive under a loaded memory
// system, few enough for the processor to keep them all in flight.
constexpr std::size_t kWarmAhead = 4;

// A prefetch the compiler keeps: it takes a function that only calls
// __builtin_prefetch for one without effects and drops calls to it.
inline void Fetch(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 0, 3);
    asm volatile("" : : "r"(address));
#endif
}

template <class T>
inline void FetchAll(const std::vector<T>& items) {
    const char* at = reinterpret_cast<const char*>(items.data());
    const char* end = at + items.size() * sizeof(T);
    for (; at < end; at += 64) Fetch(at);
}
}  // namespace

PropertyChangedListeners::Warmer::Warmer(const PropertyChangedListeners& listeners, const PropertyNameList& names)
    : listeners_(&listeners), names_(&names), state_(listeners.state_.get()) {
    State& state = *state_;
    if (state.slots.empty()) return;
    State::WarmPlan& plan = state.plan;
    if (plan.names != &names || plan.layout != state.layout) {
        plan.names = &names;
        plan.layout = state.layout;
        const std::size_t count = std::min(names.Size(), MaxNames);
        plan.lines.assign(count, {});
        plan.calls.clear();
        plan.callsEnd.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            state.ForEachReached(names[i].text, names[i].hash, [&](std::uint32_t index) {
                const Slot& slot = state.slots[index];
                // The first named listener is the one worth fetching ahead.
                if (plan.lines[i].slot == nullptr && !slot.everyName) plan.lines[i] = {&slot, slot.memory};
                plan.calls.push_back(index);
            });
            plan.callsEnd[i] = static_cast<std::uint32_t>(plan.calls.size());
        }
    }
    lines_ = plan.lines.data();
    count_ = plan.lines.size();
    // The plan's first entries and the listeners lists, asked for together
    // before the first entries are read.
    for (std::size_t i = 0; i < 2 * kWarmAhead && i < count_; ++i) Fetch(&plan.lines[i]);
    FetchAll(plan.callsEnd);
    FetchAll(plan.calls);
    for (std::size_t i = 0; i < kWarmAhead && i < count_; ++i) FetchLines(i);
}

void PropertyChangedListeners::Warmer::Invoke(std::size_t i, const Engine::Value& value) const {
    State& state = *state_;
    const State::WarmPlan& plan = state.plan;
    // The plan holds for these names while no listener came or went and none
    // waits to join (a nested run may have made it anew: it is then as good).
    const bool planned = plan.names == names_ && plan.layout == state.layout && state.pending.empty() &&
                         i < plan.callsEnd.size();
    if (!planned) return listeners_->Invoke((*names_)[i], value);
    const std::uint32_t from = i == 0 ? 0 : plan.callsEnd[i - 1];
    const std::uint32_t to = plan.callsEnd[i];
    // Kept apart from the plan, which a listener's own run may replace.
    constexpr std::uint32_t kMostReached = 8;
    if (to - from > kMostReached) return listeners_->Invoke((*names_)[i], value);
    std::array<std::uint32_t, kMostReached> reached;
    std::copy(plan.calls.begin() + from, plan.calls.begin() + to, reached.begin());
    const PropertyName& propertyName = (*names_)[i].raised;
    Invoking<State> invoking(state);
    for (std::uint32_t k = 0; k < to - from; ++k) {
        Slot& slot = state.slots[reached[k]];  // fixed until the outermost invocation ends
        if (slot.live) slot.callback(propertyName, value);
    }
}

void PropertyChangedListeners::Warmer::Step(std::size_t i) {
    // The plan itself, ahead of its use.
    if (i + 2 * kWarmAhead < count_) Fetch(static_cast<const State::WarmLines*>(lines_) + i + 2 * kWarmAhead);
    if (i + kWarmAhead < count_) FetchLines(i + kWarmAhead);
}

// A run may raise a name whose listener makes another run on this owner,
// which plans anew: the plan is then another array, and this run fetches
// nothing more. Addresses in a plan made before a listener came or went are
// only fetched, never read.
void PropertyChangedListeners::Warmer::FetchLines(std::size_t name) const {
    const State::WarmPlan& plan = state_->plan;
    if (plan.lines.data() != lines_ || name >= plan.lines.size()) return;
    const State::WarmLines& lines = plan.lines[name];
    if (lines.slot == nullptr) return;
    Fetch(lines.slot);
    const std::size_t count = std::min<std::size_t>(lines.memory.count, ListenerMemory::Capacity);
    for (std::size_t k = 0; k < count; ++k) Fetch(lines.memory.at[k]);
}

}  // namespace KivoGUI
