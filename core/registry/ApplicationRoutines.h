#pragma once
// Routines that must outlive the component that started them (the waits for
// services). The core cannot name the application host of the view-model
// framework, which sits above it, so it runs such routines through this hook:
//
//   * by default on a hidden engine object, marked to survive scene changes,
//     whose per-frame hook advances every routine once per frame;
//   * the framework's application host may install itself with SetHost, after
//     which new routines run on it.
//
// A routine here is a step function: Start runs it once at once, within the
// call; when it returns false it runs again once per frame until it returns
// true.

#include <functional>

namespace Duvevoze::Common {

class ApplicationRoutines {
public:
    // True when the routine is done.
    using Step = std::function<bool()>;
    // Starts a routine that runs `step` at once, within the call, and then
    // once per frame until it returns true (an engine routine
    // `co_await Engine::WaitUntil(step)` does exactly this).
    using Host = std::function<void(Step)>;

    static void Start(Step step);

    // Installs the host for routines started from now on; none restores the
    // default engine-level host.
    static void SetHost(Host host);
};

}  // namespace Duvevoze::Common
