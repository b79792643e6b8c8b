#pragma once
// A subscription that ends itself: it holds what undoes a registration
// (an event handler, a property listener, a signal callback) and runs it when
// it is destroyed, reassigned or cancelled. Keep it as a member of the
// subscriber, so the subscription cannot outlive it:
//
//   Engine::Subscription _onClick = button.OnClick().Connect([this] { Submit(); });
//
// Movable, never copied: exactly one owner ends it, once.
#include <functional>
#include <utility>

namespace Engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Ends the subscription now; later calls do nothing.
    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    // True until it is cancelled (or moved from).
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace Engine
