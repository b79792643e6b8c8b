/*
 * Stores log lines in a bounded buffer, passes them to listeners and answers queries about what
 * was captured. Writes and queries take the same mutex, so a reader sees whole lines in a settled
 * order. Write copies the listeners under that lock and calls them after releasing it.
 */
#include "engine/Console.h"

#include <cstdio>

#include "engine/Object.h"

namespace Engine {

// A limit of 0 becomes 1, because Write takes a remainder by limit_ and needs at least one slot to
// overwrite.
Console::Console(bool echo, std::size_t captureLimit) : echo_(echo), limit_(captureLimit == 0 ? 1 : captureLimit) {}

void Console::Write(LogChannel channel, std::string_view text, const Object* context) {
    ConsoleLine line{channel, std::string(text), context ? context->InstanceId() : 0};
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        if (echo_) {
            const char* prefix = channel == LogChannel::Error ? "[error] " : channel == LogChannel::Warning ? "[warning] " : "";
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        }
        if (lines_.size() < limit_) {
            lines_.push_back(line);
        } else {
            // Full buffer: the oldest slot is reused and the start moves on. With a limit of 3
            // holding A, B, C, writing D gives D, B, C with firstLine_ 1, which Lines() reads as
            // B, C, D.
            lines_[firstLine_] = line;
            firstLine_ = (firstLine_ + 1) % limit_;
        }
        listeners.reserve(listeners_.size());
        for (const auto& [id, l] : listeners_) listeners.push_back(l);
    }
    // Runs on the copy without the lock, so a listener may itself write or add and remove
    // listeners without deadlock. One removed meanwhile by another thread can still get this line.
    for (const auto& l : listeners) l(line);
}

std::vector<ConsoleLine> Console::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<ConsoleLine> out;
    out.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) out.push_back(lines_[(firstLine_ + i) % lines_.size()]);
    return out;
}

std::vector<ConsoleLine> Console::Lines(LogChannel channel) const {
    std::vector<ConsoleLine> out;
    for (auto& l : Lines())
        if (l.channel == channel) out.push_back(std::move(l));
    return out;
}

bool Console::Contains(LogChannel channel, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.channel == channel && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t Console::Count(LogChannel channel) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& l : lines_) n += l.channel == channel;
    return n;
}

void Console::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    // The buffer refills by push_back from slot 0, so the start must return there too.
    firstLine_ = 0;
}

void Console::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

int Console::AddListener(Listener listener) {
    std::lock_guard lock(mutex_);
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Console::RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

}  // namespace Engine
