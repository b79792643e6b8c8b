/*
 * Runs a terminal session from wake-up to exit status: the client is stepped until awake, commands
 * are added, then frames run until quit or stop. Input is read on a second thread that never
 * touches the terminal itself; it posts closures for the main thread to run. The reader sits in an
 * inner scope, so its thread is joined before the function returns.
 */
#include "app/terminal/OnlineSession.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AppPauseSignals.h"
#include "app/RealTimeLoop.h"
#include "app/WakeUpClient.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminal.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace {

// Reads lines from a descriptor on its own thread and posts each to the main
// thread; the end of input posts none. Stops within a tenth of a second of
// being asked (it never blocks in read without data waiting).
class LineReader {
public:
    using Deliver = std::function<void(std::optional<std::string>)>;
    LineReader(Engine::World& world, int fd, Deliver deliver)
        : _thread([this, &world, fd, deliver = std::move(deliver)] { Run(world, fd, deliver); }) {}
    // The flag must be set before the join, which would otherwise wait until the input ended.
    ~LineReader() {
        _stop = true;
        _thread.join();
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void Run(Engine::World& world, int fd, const Deliver& deliver) {
        std::string pending;
        char chunk[4096];
        while (!_stop) {
            pollfd ready{fd, POLLIN, 0};
            // The 100 ms timeout lets an idle loop recheck _stop.
            const int polled = ::poll(&ready, 1, 100);
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0) continue;
            // A failed poll counts as a failed read, so both end the input below.
            const ssize_t n = polled < 0 ? -1 : ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A last line without a newline is still delivered, ahead of the end mark.
                if (!pending.empty()) world.PostToMainThread([deliver, line = pending] { deliver(line); });
                world.PostToMainThread([deliver] { deliver(std::nullopt); });
                return;
            }
            pending.append(chunk, static_cast<std::size_t>(n));
            // One read may hold several lines or part of one: "a\r\nb\nqu" posts "a" and "b" and
            // keeps "qu" for the next read.
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                world.PostToMainThread([deliver, line = std::move(line)] { deliver(line); });
            }
        }
    }

    // Declared before _thread, so it is initialized before the new thread reads it.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace

int RunOnlineSession(Engine::World& world, int inputFd, std::ostream& out, std::function<bool()> stop) {
    auto terminal = std::make_shared<OnlineTerminal>(world, out);
    if (!StepUntilAwake(world)) {
        terminal->Print("The client did not finish waking up.");
        return 1;
    }
    AddOnlineCommands(*terminal);
    {
        // A posted line may outlive the session; the weak pointer lets it be dropped then.
        const std::weak_ptr<OnlineTerminal> weak = terminal;
        LineReader reader(world, inputFd, [weak](std::optional<std::string> line) {
            const auto live = weak.lock();
            if (!live) return;
            live->Receive(std::move(line));
        });
        StepInRealTime(world, [&] {
            ApplyPauseSignals(world);  // the suspend key and the continue, on this thread
            terminal->OnFrame();
            return terminal->QuitRequested() || stop();
        });
    }
    return 0;
}

}  // namespace Zidavo::Client
