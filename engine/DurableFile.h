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
#include <memory>
#include <span>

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

}  // namespace Engine
