#include "engine/AsyncOperation.h"

namespace Engine {

AsyncOperation::AsyncOperation() : state_(std::make_shared<State>()) {}

AsyncOperation AsyncOperation::Done() {
    AsyncOperation op;
    op.Complete();
    return op;
}

void AsyncOperation::Complete() {
    if (state_->done) return;
    state_->done = true;
    state_->progress = 1.0f;
    // Callbacks may add callbacks or copy the operation: run from a moved-out list.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& cb : callbacks) cb();
}

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    if (state_->done) fn();
    else state_->callbacks.push_back(std::move(fn));
}

}  // namespace Engine
