#pragma once
// Signal<Args...>: a multicast callback list, the event type of the UI tree and
// of the view-model framework (button clicks, property changes, state changes).
//
//   Engine::Subscription _onClick = button.OnClick().Connect([this] { Submit(); });
//   // ends when the member goes; safe if the signal has gone first
//
// Subscribe/Unsubscribe by id remain for the signal's owner itself.
//
// Invoke calls the callbacks subscribed when it began, in subscription order.
// A callback added during an invocation first runs on the next one; a callback
// removed during an invocation is not called any more, not even later in that
// same invocation, so an owner that unsubscribes in its teardown is never
// called back afterwards. An exception from a callback reaches the caller of
// Invoke (the rest of that invocation is skipped).
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace Engine::UI {

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to its owner: copies start with no subscribers.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // Returns the id to unsubscribe with (never 0).
    int Subscribe(Callback callback) {
        DropEnded();
        auto slot = std::make_shared<Slot>();
        slot->id = nextId_++;
        slot->callback = std::move(callback);
        slots_.push_back(slot);
        return slot->id;
    }
    // Subscribes `callback` until the returned subscription ends. Ending it
    // after the signal itself is gone is safe.
    Subscription Connect(Callback callback) {
        Subscribe(std::move(callback));
        return Subscription([slot = std::weak_ptr<Slot>(slots_.back())] {
            if (auto s = slot.lock()) s->live = false;  // the signal drops it on its next change
        });
    }
    // Unknown ids (and 0) are ignored.
    void Unsubscribe(int id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                slots_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        std::size_t live = 0;
        for (const auto& s : slots_) live += s->live ? 1 : 0;
        return live;
    }

    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        const std::size_t count = slots_.size();
        if (count == 0) return;
        // The call runs over its own copy of the list, so a callback that
        // changes the list or ends the signal's owner leaves it whole. Most
        // signals have a few callbacks: their copy stays on the stack, and a
        // notice sent every second allocates nothing.
        if (count <= InlineSnapshot) {
            std::array<std::shared_ptr<Slot>, InlineSnapshot> snapshot;
            std::copy(slots_.begin(), slots_.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i)
                if (snapshot[i]->live) snapshot[i]->callback(args...);
            return;
        }
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot)
            if (slot->live) slot->callback(args...);
    }

private:
    static constexpr std::size_t InlineSnapshot = 8;
    struct Slot {
        int id = 0;
        bool live = true;
        Callback callback;
    };
    void DropEnded() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int nextId_ = 1;
};

}  // namespace Engine::UI
