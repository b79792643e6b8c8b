#pragma once
// The engine's assertion facility. A failed assertion either throws
// AssertionException (when raising is on, as the start-up sets it) or writes
// the message on the current world's console error channel.
//
//   Engine::Assert::SetRaiseExceptions(true);
//   Engine::Assert::IsTrue(count >= 0, "count went negative");
#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class AssertionException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Assert {
public:
    static bool RaiseExceptions() { return raise_.load(std::memory_order_relaxed); }
    static void SetRaiseExceptions(bool raise) { raise_.store(raise, std::memory_order_relaxed); }

    static void IsTrue(bool condition, std::string_view message = {});
    static void IsFalse(bool condition, std::string_view message = {}) { IsTrue(!condition, message); }
    static void IsNotNull(const void* pointer, std::string_view message = {});
    static void Fail(std::string_view message);

private:
    static inline std::atomic<bool> raise_{false};
};

}  // namespace Engine
