/*
 * Appends timestamped lines to a log file and holds the process-wide log. Open rotates an
 * oversized file, then opens a descriptor and wraps it in a stdio stream, which the LogFile owns
 * until its destructor closes it. Write filters by channel and flushes each line under the
 * instance's own lock, while a separate lock guards the process-wide pointer.
 */
#include "core/logging/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace Zidavo::Client {

namespace {

std::mutex& ProcessLogLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<LogFile>& ProcessLogFile() {
    static std::shared_ptr<LogFile> file;
    return file;
}

// Gives the channels an explicit order: with a Warning threshold (1), Error (2) is written and
// Plain (0) is dropped.
int Rank(Engine::LogChannel channel) {
    return channel == Engine::LogChannel::Error ? 2 : channel == Engine::LogChannel::Warning ? 1 : 0;
}

// "2026-12-28 21:10:01.123", UTC.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
    return std::string(text, length) + fraction;
}

}  // namespace

LogFile::Opened LogFile::Open(const std::filesystem::path& path, Engine::LogChannel lowest) {
    std::error_code ignored;
    // When the file does not exist yet, file_size returns the largest uintmax_t, which passes the
    // size test; the error check then prevents a pointless rename.
    if (std::filesystem::file_size(path, ignored) > RotateAtBytes && !ignored) {
        std::filesystem::path old = path;
        old += ".old";
        std::filesystem::rename(path, old, ignored);
    }
    // Owner-only: the log says which accounts this device used.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return {nullptr, "cannot write the log file " + path.string() + ": " + std::strerror(errno)};
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return {nullptr, "cannot write the log file " + path.string() + ": " + std::strerror(error)};
    }
    return {std::shared_ptr<LogFile>(new LogFile(path, file, lowest)), {}};
}

LogFile::~LogFile() { std::fclose(_file); }

void LogFile::Write(Engine::LogChannel channel, std::string_view text) {
    if (Rank(channel) < Rank(_lowest)) return;
    const char* tag = channel == Engine::LogChannel::Error     ? " [error] "
                      : channel == Engine::LogChannel::Warning ? " [warning] "
                                                               : " ";
    // Built before the lock is taken, so threads wait only for the file output itself.
    const std::string line = Now() + tag + std::string(text) + "\n";
    std::lock_guard guard(_lock);
    std::fwrite(line.data(), 1, line.size(), _file);
    // A crash must not take the lines before it along.
    std::fflush(_file);
}

void LogFile::SetProcessLog(std::shared_ptr<LogFile> file) {
    std::lock_guard guard(ProcessLogLock());
    ProcessLogFile() = std::move(file);
}

std::shared_ptr<LogFile> LogFile::ProcessLog() {
    std::lock_guard guard(ProcessLogLock());
    // Returns a copy, so the caller's log stays open even if SetProcessLog replaces it meanwhile.
    return ProcessLogFile();
}

}  // namespace Zidavo::Client
