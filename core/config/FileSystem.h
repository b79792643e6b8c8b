#pragma once
// The few file-system operations that deleting local data needs, behind an
// interface so tests can make one delete fail (tests run as root, where
// permissions never stop a deletion). Each operation throws on failure with a
// message that names the reason.
#include <filesystem>
#include <memory>
#include <vector>

namespace Zidavo::Client {

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual bool DirectoryExists(const std::filesystem::path& path) const = 0;
    // Regular files (and links) directly in `dir`, in name order.
    virtual std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) const = 0;
    // Sub-folders directly in `dir`, in name order.
    virtual std::vector<std::filesystem::path> Directories(const std::filesystem::path& dir) const = 0;
    // Makes the entry writable by its owner (the "normal" attributes).
    virtual void ResetAttributes(const std::filesystem::path& path) = 0;
    virtual void DeleteFile(const std::filesystem::path& path) = 0;
    // Deletes an empty folder; fails when it is not empty.
    virtual void DeleteEmptyDirectory(const std::filesystem::path& path) = 0;

    // The process's file system (std::filesystem); tests swap in a fake.
    static IFileSystem& Current();
    static void SetCurrent(std::shared_ptr<IFileSystem> fileSystem);  // null: back to the real one
};

// Deletes folders without ever throwing for file-system errors: every
// failure is logged as a warning and the deletion goes on with the next item.
struct FileUtility {
    static void DeleteDirectory(const std::filesystem::path& targetDir);
};

}  // namespace Zidavo::Client
