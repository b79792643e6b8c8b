#pragma once
// The folders the executable gives the engine: the data folder, which holds
// everything the client keeps (the account, games, turns, purchases and the
// cache in its "cache" folder), and nothing outside it. A data folder the
// client cannot use stops the start with one reason; a cache folder that
// cannot be used falls back to a private temporary one with a warning, and
// that one is removed when the folders go.
//
//   auto folders = ChooseClientFolders(commandLine.dataFolder);
//   if (!folders.refusal.empty()) { std::fprintf(stderr, "dice-client: %s\n", folders.refusal.c_str()); return 1; }
//   for (const auto& w : folders.warnings) std::fprintf(stderr, "dice-client: %s\n", w.c_str());
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zidavo::Client {

// Reads an environment variable (null when unset); getenv outside tests.
using EnvironmentLookup = std::function<const char*(const char*)>;

// A folder this run made for itself, removed with everything in it when the
// owner goes.
class RunOwnedFolder {
public:
    explicit RunOwnedFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    ~RunOwnedFolder();
    RunOwnedFolder(const RunOwnedFolder&) = delete;
    RunOwnedFolder& operator=(const RunOwnedFolder&) = delete;

private:
    std::filesystem::path _folder;
};

struct ClientFolders {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::vector<std::string> warnings;
    // Why the data folder cannot be used ("cannot write in /x: Read-only file
    // system"); empty when it can. A client must not start without one: what
    // it made would be lost at quit.
    std::string refusal;
    // Set when the cache is a private temporary folder of this run.
    std::shared_ptr<RunOwnedFolder> temporaryCache;
};

// The exit status of a start refused for its data folder.
inline constexpr int UnusableDataFolderStatus = 1;

// The cache's folder inside the data folder.
inline constexpr const char* CacheFolderName = "cache";

// $TMPDIR when it names an existing folder, else /tmp; an unusable $TMPDIR
// (empty, missing, not a folder) adds a warning.
std::filesystem::path SystemTemporaryFolder(const EnvironmentLookup& environment, std::vector<std::string>& warnings);

// The data folder: `dataOverride` when given, else $XDG_DATA_HOME/dice-client,
// else ~/.local/share/dice-client, else a per-user folder under the system
// temporary folder. It is created for the user alone (an existing one is
// narrowed to the user) and must be readable and writable. The cache is its
// "cache" folder, also the user's alone; when that cannot be used a fresh
// private folder under the temporary folder is made for this run instead.
ClientFolders ChooseClientFolders(const std::filesystem::path& dataOverride, const EnvironmentLookup& environment,
                                  unsigned userId);
ClientFolders ChooseClientFolders(const std::filesystem::path& dataOverride);

// Creates `folder` (its parents as usual) readable and writable by the user
// alone, or checks that an existing one is a real folder (not a link) owned by
// the user and then narrows its mode to the user alone. Returns the reason it
// cannot be used, or an empty text.
std::string PrepareOwnerOnlyFolder(const std::filesystem::path& folder, unsigned userId);

// The folder of the asset bundles that come with the client: "StreamingAssets"
// in the data folder (read only; nothing creates it).
inline constexpr const char* StreamingAssetsFolderName = "StreamingAssets";
std::filesystem::path StreamingAssetsFolder(const std::filesystem::path& dataFolder);

}  // namespace Zidavo::Client
