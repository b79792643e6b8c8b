/*
 * Swaps the log's process-wide sink and level for its own and puts the former ones back at the
 * end, so nested captures must end in reverse order. Lines are stored and read under one lock, so
 * a test may query while other threads log.
 */
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "services/ServicesLog.h"

// Collects the services library's log lines for the lifetime of the object.
class TestLogCapture {
public:
    explicit TestLogCapture(Duvevoze::Client::Services::LogLevel level = Duvevoze::Client::Services::LogLevel::Trace)
        : _oldLevel(Duvevoze::Client::Services::ServicesLog::Level()) {
        using namespace Duvevoze::Client::Services;
        ServicesLog::SetLevel(level);
        // The sink captures this object's address, so the object must stay in place until the
        // destructor has replaced the sink.
        _old = ServicesLog::SetSink([this](LogLevel l, const std::string& m) {
            std::lock_guard<std::mutex> g(_lock);
            _lines.emplace_back(l, m);
        });
    }
    ~TestLogCapture() {
        Duvevoze::Client::Services::ServicesLog::SetSink(std::move(_old));
        Duvevoze::Client::Services::ServicesLog::SetLevel(_oldLevel);
    }
    // Takes no lock itself: Count locks the same non-recursive mutex, and a second lock on this
    // thread would deadlock.
    bool Contains(Duvevoze::Client::Services::LogLevel level, const std::string& part) const {
        return Count(level, part) > 0;
    }
    std::size_t Count(Duvevoze::Client::Services::LogLevel level, const std::string& part) const {
        std::lock_guard<std::mutex> g(_lock);
        std::size_t n = 0;
        for (const auto& [l, m] : _lines)
            if (l == level && m.find(part) != std::string::npos) ++n;
        return n;
    }
    // Whether any line at any level holds the text.
    bool AnyContains(const std::string& part) const {
        std::lock_guard<std::mutex> g(_lock);
        for (const auto& [l, m] : _lines)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    // Returns a copy, so the caller can walk it without the lock while new lines arrive.
    std::vector<std::pair<Duvevoze::Client::Services::LogLevel, std::string>> Lines() const {
        std::lock_guard<std::mutex> g(_lock);
        return _lines;
    }

private:
    mutable std::mutex _lock;
    std::vector<std::pair<Duvevoze::Client::Services::LogLevel, std::string>> _lines;
    Duvevoze::Client::Services::ServicesLog::Sink _old;
    Duvevoze::Client::Services::LogLevel _oldLevel;
};
