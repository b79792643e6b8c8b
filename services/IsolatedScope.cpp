#include "services/IsolatedScope.h"

namespace Duvevoze::Client::Services {

void IsolatedScope::RunAll(std::vector<std::function<void()>>& steps, std::exception_ptr& firstError) {
    auto taken = std::move(steps);
    steps.clear();
    for (auto& step : taken) {
        try {
            step();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
}

void IsolatedScope::Dispose() {
    std::exception_ptr firstError;
    RunAll(_handlers, firstError);
    RunAll(_undo, firstError);
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace Duvevoze::Client::Services
