#pragma once
// Crash-safe whole-file replacement: the new bytes go to a temporary file
// beside the target, which is flushed to the disk before it is renamed over
// the target, and the folder is flushed after the rename. After a crash, a
// kill or a power cut the target holds either its old bytes or the new ones,
// never a mixture or nothing.
//
//   Engine::ReplaceFileDurably(folder / "PlayerPrefs.json", bytes);   // throws std::system_error
//   Engine::RemoveStaleTemporary(folder / "PlayerPrefs.json");        // at start: a crash's leftover
//
// The operations go through FileLayer::Current(), which tests replace with a
// recording or failing layer (no real power cut needed).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace Engine {

class FileLayer {
public:
    virtual ~FileLayer() = default;
    // Each returns false (with errno set) on failure.
    virtual bool Create(const std::filesystem::path& path, int& handle);  // create or truncate, for writing
    virtual bool Write(int handle, const std::uint8_t* data, std::size_t size);
    virtual bool Sync(int handle);  // the file's bytes reach the disk
    virtual bool Close(int handle);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool SyncFolder(const std::filesystem::path& folder);  // the rename reaches the disk
    virtual void Remove(const std::filesystem::path& path);

    // The layer in use (the operating system's unless a test set one); safe
    // from any thread.
    static std::shared_ptr<FileLayer> Current();
    static void SetCurrent(std::shared_ptr<FileLayer> layer);  // null: the operating system's
};

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);  // "<path>.tmp"

// Throws std::system_error naming the step that failed; the temporary file is
// removed then and the target is untouched.
void ReplaceFileDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporary file an interrupted replace of `path` left behind;
// true when there was one.
bool RemoveStaleTemporary(const std::filesystem::path& path);

// When this run began, in file times, less a margin for file systems whose
// timestamps lag the clock: only temporary files older than this are an
// earlier run's leftovers. Any newer one may be a write of this run under
// way, whichever component started it.
std::filesystem::file_time_type RunStartedAt();

// ---- writes that failed ----
//
// A full disk (or a folder turned read-only) must neither end the client nor
// pass unseen. A writer catches the failure of ReplaceFileDurably where it
// happens and reports it here, with a way to write its newest bytes again:
//
//   catch (const std::system_error& e) {
//       Engine::ReportFailedWrite(path, e, "your purchase", [this] { SaveAgain(); });
//   }
//   ... and after a write of that file that made it: Engine::ForgetFailedWrite(path);
//
// The client shows the notice once per spell of failures (one that lasts
// until every kept write has been made again) and calls RetryFailedWrites
// every few seconds while any is kept. `writeAgain` runs on the retrying
// thread; a writer with a thread of its own hands the work to it. A report
// without `writeAgain` (a cache, whose content comes back anyway) is told but
// not kept. Safe from any thread.

struct FailedWriteNotice {
    std::string what;     // what could not be saved: "your purchase", "your games and account"
    bool noSpace = false; // the disk (or the user's quota) is full
    std::string reason;   // the system's words, for other failures
};

void ReportFailedWrite(const std::filesystem::path& path, const std::system_error& error, std::string what,
                       std::function<void()> writeAgain = {});
void ForgetFailedWrite(const std::filesystem::path& path);
// The notice not shown yet, once per spell.
std::optional<FailedWriteNotice> TakeFailedWriteNotice();
bool HasFailedWrites();
void RetryFailedWrites();
// As at process start: nothing kept, nothing told.
void ResetFailedWritesForTests();

}  // namespace Engine
