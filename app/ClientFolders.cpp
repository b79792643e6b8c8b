#include "app/ClientFolders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/DurableFile.h"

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

std::string Reason(int error) { return std::strerror(error); }

// The folder can be listed and a file can be made in it, through the same
// file layer the durable writes use: a read-only disk, a full one or a
// folder without rights shows here, before anything is played.
std::string CheckReadableAndWritable(const fs::path& folder) {
    if (DIR* listing = ::opendir(folder.c_str())) ::closedir(listing);
    else return "cannot read " + folder.string() + ": " + Reason(errno);
    const std::shared_ptr<Engine::FileLayer> files = Engine::FileLayer::Current();
    const fs::path probe = folder / ".dice-client-write-check";
    int handle = -1;
    if (!files->Create(probe, handle)) {
        const int error = errno;
        return "cannot write in " + folder.string() + ": " + Reason(error);
    }
    const bool closed = files->Close(handle);
    const int error = errno;
    files->Remove(probe);
    if (!closed) return "cannot write in " + folder.string() + ": " + Reason(error);
    return {};
}

// The data folder, made or checked for the user alone, readable and writable;
// the reason it cannot be used, or an empty text.
std::string PrepareDataFolder(const fs::path& data, const fs::path& perUserRoot, unsigned userId) {
    std::error_code ec;
    if (fs::exists(data, ec) && !fs::is_directory(data, ec)) return data.string() + " is not a folder";
    // Under a shared temporary folder the per-user root must be the user's too.
    if (data.parent_path() == perUserRoot)
        if (std::string problem = PrepareOwnerOnlyFolder(perUserRoot, userId); !problem.empty()) return problem;
    if (std::string problem = PrepareOwnerOnlyFolder(data, userId); !problem.empty()) return problem;
    return CheckReadableAndWritable(data);
}

}  // namespace

RunOwnedFolder::~RunOwnedFolder() {
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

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
        return "cannot create " + folder.string() + ": " + Reason(errno);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return "cannot read " + folder.string() + ": " + Reason(errno);
    // A folder someone else made (or a link planted in its place) under a
    // shared parent must not receive this user's files.
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    if (info.st_uid != userId) return folder.string() + " belongs to another user";
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), S_IRWXU) != 0)
        return "cannot make " + folder.string() + " private: " + Reason(errno);
    return {};
}

ClientFolders ChooseClientFolders(const fs::path& dataOverride, const EnvironmentLookup& environment, unsigned userId) {
    ClientFolders folders;
    const fs::path temporary = SystemTemporaryFolder(environment, folders.warnings);
    const fs::path home = AbsoluteFrom(environment, "HOME");
    const fs::path perUserRoot = PerUserTemporaryRoot(temporary, userId);

    if (!dataOverride.empty()) {
        // A folder the user named may be a link of theirs to the folder; the
        // checks below look at the folder itself.
        std::error_code ec;
        folders.data = fs::absolute(dataOverride, ec);
        if (ec) folders.data = dataOverride;
        if (fs::is_symlink(folders.data, ec))
            if (fs::path target = fs::canonical(folders.data, ec); !ec) folders.data = std::move(target);
    } else if (const fs::path xdg = AbsoluteFrom(environment, "XDG_DATA_HOME"); !xdg.empty()) folders.data = xdg / "dice-client";
    else if (!home.empty()) folders.data = home / ".local" / "share" / "dice-client";
    else folders.data = perUserRoot / "data";

    if (std::string problem = PrepareDataFolder(folders.data, perUserRoot, userId); !problem.empty()) {
        // Playing on would lose everything made at quit. [dc:unusable-data-folder]
        folders.refusal = "cannot use the data folder (" + problem + "); choose another with --data DIR";
        return folders;
    }

    folders.cache = folders.data / CacheFolderName;
    if (std::string problem = PrepareOwnerOnlyFolder(folders.cache, userId); !problem.empty()) {
        folders.warnings.push_back(std::move(problem));
        std::string pattern = (temporary / ("dice-client-" + std::to_string(userId) + "-cache-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) {  // owner-only by construction [dc:cache-in-data-folder]
            folders.warnings.push_back("using the private cache folder " + pattern + " for this run");
            folders.cache = pattern;
            folders.temporaryCache = std::make_shared<RunOwnedFolder>(folders.cache);
        } else {
            folders.warnings.push_back("cannot create a private cache folder under " + temporary.string() + ": " +
                                       Reason(errno));
        }
    }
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
