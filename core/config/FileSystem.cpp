/*
 * Deletes a folder tree one entry at a time through a replaceable file-system object, logging a
 * warning for a failed step and going on. A folder's files go first, then its sub-folders by
 * recursion, then the folder itself, which can be removed only once it is empty. The real
 * implementation signals failure by throwing, and the object in use sits in one shared slot
 * guarded by a mutex.
 */
#include "core/config/FileSystem.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"

namespace Zidavo::Client {

namespace fs = std::filesystem;

namespace {

class RealFileSystem final : public IFileSystem {
public:
    bool DirectoryExists(const fs::path& path) const override {
        std::error_code ec;
        // The error-code overload makes a failed query read as false instead of throwing.
        return fs::is_directory(path, ec);
    }
    std::vector<fs::path> Files(const fs::path& dir) const override { return List(dir, false); }
    std::vector<fs::path> Directories(const fs::path& dir) const override { return List(dir, true); }
    void ResetAttributes(const fs::path& path) override {
        // Adding keeps the other permission bits: mode 0444 becomes 0644.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    void DeleteFile(const fs::path& path) override {
        // fs::remove returns false for a missing path and throws for other errors; the explicit
        // throw makes both count as failures.
        if (!fs::remove(path)) throw fs::filesystem_error("no such file", path, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    void DeleteEmptyDirectory(const fs::path& path) override {
        // fs::remove refuses a non-empty folder, like a non-recursive delete.
        if (!fs::remove(path)) throw fs::filesystem_error("no such folder", path, std::make_error_code(std::errc::no_such_file_or_directory));
    }

private:
    static std::vector<fs::path> List(const fs::path& dir, bool directories) {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::error_code ec;
            // is_directory follows links, so the second test files a link to a folder under files:
            // the link itself is deleted and the recursion never enters its target.
            const bool isDir = entry.is_directory(ec) && !entry.is_symlink(ec);
            if (isDir == directories) out.push_back(entry.path());
        }
        // directory_iterator gives no particular order; sorting makes it repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::mutex currentLock;
std::shared_ptr<IFileSystem>& CurrentSlot() {
    static std::shared_ptr<IFileSystem> current = std::make_shared<RealFileSystem>();
    return current;
}

void Warn(const std::string& message) {
    Duvevoze::Common::LoggerExtensions::Warn(*Duvevoze::Common::LogManager::GetLogger("FileUtility"), message);
}

}  // namespace

IFileSystem& IFileSystem::Current() {
    std::lock_guard lock(currentLock);
    // The lock covers only this read. The reference owns nothing, so SetCurrent must not replace
    // the object while a caller still uses it.
    return *CurrentSlot();
}

void IFileSystem::SetCurrent(std::shared_ptr<IFileSystem> fileSystem) {
    std::lock_guard lock(currentLock);
    CurrentSlot() = fileSystem ? std::move(fileSystem) : std::make_shared<RealFileSystem>();
}

void FileUtility::DeleteDirectory(const fs::path& targetDir) {
    IFileSystem& files = IFileSystem::Current();
    if (!files.DirectoryExists(targetDir)) return;
    const std::string dirText = targetDir.string();
    try {
        // On POSIX, removing an entry needs write permission on the folder that holds it, so this
        // comes before the deletions.
        files.ResetAttributes(targetDir);
    } catch (const std::exception& e) {
        Warn("Failed to clear file attributes on " + dirText + ": " + e.what());
    }
    std::vector<fs::path> entries;
    try {
        entries = files.Files(targetDir);
    } catch (const std::exception& e) {
        // The list stays empty after a failure, so the file loop is skipped and the sub-folders
        // are still tried.
        Warn("Failed to delete directory " + dirText + ": " + e.what());
    }
    for (const auto& file : entries) {
        try {
            files.ResetAttributes(file);
        } catch (const std::exception& e) {
            Warn("Failed to clear file attributes on " + file.string() + ": " + e.what());
        }
        try {
            files.DeleteFile(file);
        } catch (const std::exception& e) {
            Warn("Failed to delete " + file.string() + ": " + e.what());
        }
    }
    std::vector<fs::path> subDirs;
    try {
        subDirs = files.Directories(targetDir);
    } catch (const std::exception& e) {
        Warn("Failed to delete directory " + dirText + ": " + e.what());
    }
    for (const auto& sub : subDirs) {
        try {
            DeleteDirectory(sub);
        } catch (const std::exception& e) {
            Warn("Failed to delete directory " + sub.string() + ": " + e.what());
        }
    }
    try {
        // Fails too when anything below was left behind: one stuck file a/b/f logs a warning for
        // f, then for a/b, then for a.
        files.DeleteEmptyDirectory(targetDir);
    } catch (const std::exception& e) {
        Warn("Failed to delete directory " + dirText + ": " + e.what());
    }
}

}  // namespace Zidavo::Client
