#pragma once
// The folders the executable gives the engine: the data folder (kept) and the
// temporary cache (per user, owner-only). Nothing here aborts: a folder that
// cannot be used falls back to the next choice with a warning the caller
// prints.
//
//   auto folders = ChooseClientFolders(commandLine.dataFolder);
//   for (const auto& w : folders.warnings) std::fprintf(stderr, "dice-client: %s\n", w.c_str());
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Zidavo::Client {

// Reads an environment variable (null when unset); getenv outside tests.
using EnvironmentLookup = std::function<const char*(const char*)>;

struct ClientFolders {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::vector<std::string> warnings;
};

// $TMPDIR when it names an existing folder, else /tmp; an unusable $TMPDIR
// (empty, missing, not a folder) adds a warning.
std::filesystem::path SystemTemporaryFolder(const EnvironmentLookup& environment, std::vector<std::string>& warnings);

// The data folder: `dataOverride` when given, else $XDG_DATA_HOME/dice-client,
// else ~/.local/share/dice-client, else a per-user folder under the system
// temporary folder. The cache: $XDG_CACHE_HOME/dice-client, else
// ~/.cache/dice-client, else <tmp>/dice-client-<uid>/cache; it is created for
// the user alone, and when that fails a fresh private folder is made instead.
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
