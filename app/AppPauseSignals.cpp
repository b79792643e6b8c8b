#include "app/AppPauseSignals.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "engine/World.h"

namespace Zidavo::Client {

namespace {

volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t continued = 0;

// Whether the pause in force is the suspend key's (main thread only): a
// pause the player asked for by its word outlasts a stop and a continue.
bool pausedBySuspend = false;

void OnSuspendSignal(int) { suspendRequested = 1; }
void OnContinueSignal(int) { continued = 1; }

void InstallSuspendHandler() {
    struct sigaction action {};
    action.sa_handler = OnSuspendSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// Stops the process as the suspend key would have without a handler. This
// program leaves the terminal in its ordinary line mode, so there is nothing
// to restore before the stop but the output still buffered. A process group
// without a job-control shell above it ignores the stop; the app then stays
// paused until it is continued or the player resumes it.
void StopAsTheSuspendKeyDoes() {
    std::cout.flush();
    std::fflush(stdout);
    struct sigaction original {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &original);
    std::raise(SIGTSTP);  // returns once continued
    sigaction(SIGTSTP, &original, nullptr);
}

}  // namespace

void SendAppToBackground(Engine::World& world) {
    if (world.IsAppPaused()) return;
    world.SetAppFocused(false);
    world.SetAppPaused(true);
}

void BringAppToForeground(Engine::World& world) {
    if (!world.IsAppPaused()) return;
    world.SetAppPaused(false);
    world.SetAppFocused(true);
}

// [dc:terminal-pause]
void InstallPauseSignals() {
    InstallSuspendHandler();
    struct sigaction action {};
    action.sa_handler = OnContinueSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
}

void ApplyPauseSignals(Engine::World& world) {
    if (!world.IsAppPaused()) pausedBySuspend = false;  // the player resumed meanwhile
    if (suspendRequested) {
        suspendRequested = 0;
        if (!world.IsAppPaused()) {
            SendAppToBackground(world);
            pausedBySuspend = true;
        }
        StopAsTheSuspendKeyDoes();
    }
    if (!continued) return;
    continued = 0;
    if (world.IsAppPaused() && !pausedBySuspend) return;
    SendAppToBackground(world);
    pausedBySuspend = false;
    BringAppToForeground(world);
}

}  // namespace Zidavo::Client
