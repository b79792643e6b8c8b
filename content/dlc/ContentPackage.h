#pragma once
// A downloaded content package (a zip archive) checked whole and unpacked into
// the folder of its item. Nothing the server sent can reach outside that
// folder: the archive must pass libzip's consistency check; the package, the
// sum of its entries' sizes and their number stay under the limits; every
// entry is a plain file or folder (no link, device or encrypted entry) whose
// name is relative, uses "/" only and never climbs ("..");
// every entry is read in full with its CRC checked and its size as declared.
// The entries go to a temporary folder beside the content root, which is
// renamed into place only when all of them passed, and deleted otherwise.
// [dc:content-package-staged]
//
//   auto failure = ContentPackage::Extract(bytes, root, "DiceSkin.Gold", staging);
//   if (failure) log(*failure);     // nothing was deployed
//
// Runs on any thread (the content manager uses the services worker).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Zidavo::Client {

struct ContentPackageLimits {
    uint64_t MaxPackageBytes = 64ull * 1024 * 1024;
    uint64_t MaxTotalUncompressedBytes = 256ull * 1024 * 1024;
    uint64_t MaxEntries = 10'000;
};

class ContentPackage {
public:
    // Unpacks `package` into root/itemName (which must not exist yet), through
    // a fresh folder under `staging`. Nothing on success, else why it failed.
    static std::optional<std::string> Extract(std::span<const uint8_t> package, const std::filesystem::path& root,
                                              const std::string& itemName, const std::filesystem::path& staging,
                                              const ContentPackageLimits& limits = {});

    // A name of an entry that may be written under a folder: relative, "/"
    // as the only separator, no "..", no empty or control-character part.
    static bool IsSafeEntryName(std::string_view name);

    // `path` (which need not exist) lies strictly under `folder`, once both
    // are made canonical (links resolved).
    static bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path);
};

}  // namespace Zidavo::Client
