#include "engine/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::mutex layerLock;

// Taken while the program loads, before any component can write.
const fs::file_time_type runStartedAt = fs::file_time_type::clock::now() - std::chrono::seconds(2);
std::shared_ptr<FileLayer>& Installed() {
    static std::shared_ptr<FileLayer> layer;
    return layer;
}

[[noreturn]] void Fail(const std::string& step, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), step + " " + path.string());
}

struct FailedWrites {
    std::mutex lock;
    std::map<fs::path, std::function<void()>> kept;  // by file: the newest way to write it again
    std::optional<FailedWriteNotice> untold;
    bool told = false;  // this spell's notice is out
};

FailedWrites& Failures() {
    static FailedWrites failures;
    return failures;
}

}  // namespace

bool FileLayer::Create(const fs::path& path, int& handle) {
    // Owner-only whatever the umask: the files written this way hold the
    // player's records, the session secret among them.
    // Owner-only: some of these files hold secrets. [dc:secret-file-modes]
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0) return false;
    if (::fchmod(handle, 0600) != 0) {
        ::close(handle);
        handle = -1;
        return false;
    }
    return true;
}

bool FileLayer::Write(int handle, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(handle, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileLayer::Sync(int handle) { return ::fsync(handle) == 0; }

bool FileLayer::Close(int handle) { return ::close(handle) == 0; }

bool FileLayer::Rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool FileLayer::SyncFolder(const fs::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

void FileLayer::Remove(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::shared_ptr<FileLayer> FileLayer::Current() {
    std::lock_guard lock(layerLock);
    if (!Installed()) Installed() = std::make_shared<FileLayer>();
    return Installed();
}

void FileLayer::SetCurrent(std::shared_ptr<FileLayer> layer) {
    std::lock_guard lock(layerLock);
    Installed() = std::move(layer);
}

fs::path TemporaryPathFor(const fs::path& path) {
    fs::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void ReplaceFileDurably(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const std::shared_ptr<FileLayer> files = FileLayer::Current();
    const fs::path temporary = TemporaryPathFor(path);
    int handle = -1;
    if (!files->Create(temporary, handle)) Fail("cannot create", temporary);
    const auto abandon = [&](const char* step) {
        const int error = errno;
        if (handle >= 0) files->Close(handle);
        files->Remove(temporary);
        errno = error;
        Fail(step, temporary);
    };
    if (!files->Write(handle, bytes.data(), bytes.size())) abandon("cannot write");
    // Without this the rename may reach the disk before the bytes do, and a
    // power cut then leaves an empty or partial file under the target's name.
    if (!files->Sync(handle)) abandon("cannot flush");
    const int closing = handle;
    handle = -1;
    if (!files->Close(closing)) abandon("cannot close");
    if (!files->Rename(temporary, path)) abandon("cannot rename");
    // The new name itself is durable once the folder is flushed; the bytes
    // are in place either way, so a failure here is not an error of the write.
    files->SyncFolder(path.parent_path());
}

fs::file_time_type RunStartedAt() { return runStartedAt; }

bool RemoveStaleTemporary(const fs::path& path) {
    std::error_code ec;
    const fs::path temporary = TemporaryPathFor(path);
    if (!fs::is_regular_file(temporary, ec)) return false;
    FileLayer::Current()->Remove(temporary);
    return true;
}

// [dc:failed-write-retry]
void ReportFailedWrite(const fs::path& path, const std::system_error& error, std::string what,
                       std::function<void()> writeAgain) {
    FailedWrites& failures = Failures();
    std::lock_guard lock(failures.lock);
    if (writeAgain) failures.kept[path] = std::move(writeAgain);
    if (failures.told || failures.untold) return;
    const int code = error.code().value();
    FailedWriteNotice notice;
    notice.what = std::move(what);
    notice.noSpace = error.code().category() == std::generic_category() && (code == ENOSPC || code == EDQUOT);
    notice.reason = error.code().message();
    failures.untold = std::move(notice);
}

void ForgetFailedWrite(const fs::path& path) {
    FailedWrites& failures = Failures();
    std::lock_guard lock(failures.lock);
    if (failures.kept.erase(path) == 0 || !failures.kept.empty()) return;
    // Every kept write made it: the spell is over, and the next failure is told.
    failures.told = false;
    failures.untold.reset();
}

std::optional<FailedWriteNotice> TakeFailedWriteNotice() {
    FailedWrites& failures = Failures();
    std::lock_guard lock(failures.lock);
    if (!failures.untold) return std::nullopt;
    failures.told = true;
    return std::exchange(failures.untold, std::nullopt);
}

bool HasFailedWrites() {
    FailedWrites& failures = Failures();
    std::lock_guard lock(failures.lock);
    return !failures.kept.empty();
}

void RetryFailedWrites() {
    std::vector<std::function<void()>> again;
    {
        FailedWrites& failures = Failures();
        std::lock_guard lock(failures.lock);
        for (const auto& [path, write] : failures.kept) again.push_back(write);
    }
    // Outside the lock: a retry reports or forgets its file again.
    for (const auto& write : again) write();
}

void ResetFailedWritesForTests() {
    FailedWrites& failures = Failures();
    std::lock_guard lock(failures.lock);
    failures.kept.clear();
    failures.untold.reset();
    failures.told = false;
}

}  // namespace Engine
