#pragma once
// A shared completion flag with progress, for work that finishes on a later
// frame (background scene loads, asset release, anything a routine awaits).
//
//   Engine::AsyncOperation op;           // not done
//   ... later, on the main thread:  op.Complete();
//   co_await op;                         // in a routine: resumes once done
//
// Copies share one state. Main-thread only (hand results over from other
// threads with World::PostToMainThread).
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Pace of background work (Application::BackgroundLoadingPriority).
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class AsyncOperation {
public:
    AsyncOperation();
    // An operation that is already done.
    static AsyncOperation Done();

    bool IsDone() const { return state_->done; }
    float Progress() const { return state_->done ? 1.0f : state_->progress; }

    void SetProgress(float p) { state_->progress = p; }
    // Marks done and runs the completion callbacks once, in order. Later calls do nothing.
    void Complete();
    // Runs `fn` when done (at once when already done).
    void OnCompleted(std::function<void()> fn);

    bool operator==(const AsyncOperation& o) const { return state_ == o.state_; }

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
