#include "app/ClientFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Zidavo::Client {

namespace fs = std::filesystem;

namespace {

constexpr const char* FallbackTemporaryFolder = "/tmp";

// A set, non-empty, absolute path in `name`, or nothing.
fs::path AbsoluteFrom(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    if (!value || !*value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path PerUserTemporaryRoot(const fs::path& temporary, unsigned userId) {
    return temporary / ("dice-client-" + std::to_string(userId));
}

}  // namespace

fs::path SystemTemporaryFolder(const EnvironmentLookup& environment, std::vector<std::string>& warnings) {
    const char* value = environment("TMPDIR");
    if (!value) return FallbackTemporaryFolder;
    const std::string shown = std::string("TMPDIR \"") + value + "\"";
    std::string problem;
    std::error_code ec;
    if (!*value) problem = "TMPDIR is set but empty";
    else if (!fs::exists(value, ec)) problem = shown + " does not exist";
    else if (!fs::is_directory(value, ec)) problem = shown + " is not a folder";
    if (problem.empty()) return fs::path(value);
    warnings.push_back(problem + "; using " + FallbackTemporaryFolder + " for temporary files");
    return FallbackTemporaryFolder;
}

std::string PrepareOwnerOnlyFolder(const fs::path& folder, unsigned userId) {
    std::error_code ec;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (ec) return "cannot create " + folder.parent_path().string() + ": " + ec.message();
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return "cannot create " + folder.string() + ": " + std::strerror(errno);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return "cannot read " + folder.string() + ": " + std::strerror(errno);
    // A folder someone else made (or a link planted in its place) under a
    // shared parent must not receive this user's files.
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    if (info.st_uid != userId) return folder.string() + " belongs to another user";
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), S_IRWXU) != 0)
        return "cannot make " + folder.string() + " private: " + std::strerror(errno);
    return {};
}

ClientFolders ChooseClientFolders(const fs::path& dataOverride, const EnvironmentLookup& environment, unsigned userId) {
    ClientFolders folders;
    const fs::path temporary = SystemTemporaryFolder(environment, folders.warnings);
    const fs::path home = AbsoluteFrom(environment, "HOME");

    if (!dataOverride.empty()) folders.data = dataOverride;
    else if (const fs::path xdg = AbsoluteFrom(environment, "XDG_DATA_HOME"); !xdg.empty()) folders.data = xdg / "dice-client";
    else if (!home.empty()) folders.data = home / ".local" / "share" / "dice-client";
    else folders.data = PerUserTemporaryRoot(temporary, userId) / "data";

    if (const fs::path xdg = AbsoluteFrom(environment, "XDG_CACHE_HOME"); !xdg.empty()) folders.cache = xdg / "dice-client";
    else if (!home.empty()) folders.cache = home / ".cache" / "dice-client";
    else folders.cache = PerUserTemporaryRoot(temporary, userId) / "cache";

    // Under a shared temporary folder the per-user root must be the user's too.
    const auto prepare = [&](const fs::path& folder) {
        if (folder.parent_path() == PerUserTemporaryRoot(temporary, userId)) {
            if (std::string problem = PrepareOwnerOnlyFolder(folder.parent_path(), userId); !problem.empty()) {
                folders.warnings.push_back(std::move(problem));
                return false;
            }
        }
        return true;
    };
    bool usable = prepare(folders.cache);
    if (usable) {
        if (std::string problem = PrepareOwnerOnlyFolder(folders.cache, userId); !problem.empty()) {
            folders.warnings.push_back(std::move(problem));
            usable = false;
        }
    }
    if (!usable) {
        std::string pattern = (temporary / ("dice-client-" + std::to_string(userId) + "-cache-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) {  // owner-only by construction
            folders.warnings.push_back("using the private cache folder " + pattern);
            folders.cache = pattern;
        } else {
            folders.warnings.push_back("cannot create a private cache folder under " + temporary.string() + ": " +
                                       std::strerror(errno));
        }
    }
    prepare(folders.data);
    return folders;
}

ClientFolders ChooseClientFolders(const fs::path& dataOverride) {
    return ChooseClientFolders(dataOverride, [](const char* name) { return std::getenv(name); },
                               static_cast<unsigned>(::geteuid()));
}

std::filesystem::path StreamingAssetsFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / StreamingAssetsFolderName;
}

}  // namespace Zidavo::Client
