#pragma once
// The engine console: three channels (plain, warning, error). Every line is
// kept in a bounded capture buffer that tests read, offered to listeners, and
// echoed to stderr when echo is on. Thread-safe: any thread may write.
//
//   world.GetConsole().LogWarning("Splashscreen asset is not attached");
//   EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Splashscreen"));
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogChannel { Plain, Warning, Error };

struct ConsoleLine {
    LogChannel channel = LogChannel::Plain;
    std::string text;
    int contextId = 0;  // InstanceId of the context object, 0 when none
};

class Console {
public:
    using Listener = std::function<void(const ConsoleLine&)>;

    explicit Console(bool echo = true, std::size_t captureLimit = 10000);

    void Log(std::string_view text, const Object* context = nullptr) { Write(LogChannel::Plain, text, context); }
    void LogWarning(std::string_view text, const Object* context = nullptr) { Write(LogChannel::Warning, text, context); }
    void LogError(std::string_view text, const Object* context = nullptr) { Write(LogChannel::Error, text, context); }
    void Write(LogChannel channel, std::string_view text, const Object* context = nullptr);

    // Captured lines, oldest first (the oldest are dropped past the limit).
    std::vector<ConsoleLine> Lines() const;
    std::vector<ConsoleLine> Lines(LogChannel channel) const;
    // Some captured line of `channel` contains `fragment`.
    bool Contains(LogChannel channel, std::string_view fragment) const;
    std::size_t Count(LogChannel channel) const;
    void Clear();

    void SetEcho(bool echo);
    // Listeners run on the writing thread, outside the console's lock.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    mutable std::mutex mutex_;
    bool echo_;
    std::size_t limit_;
    std::vector<ConsoleLine> lines_;
    std::size_t firstLine_ = 0;  // lines_ is a ring once full
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace Engine
