// The maze's tests on commodity keys.
#include "events/maze/MazeManager.h"

#include "services/economy/CommodityDefinitions.h"

namespace Zidavo::Client {

namespace {

constexpr std::string_view MazeShardPrefix = "Maze.";
constexpr std::string_view MazeShardSuffix = ".Shard";

}  // namespace

bool MazeManager::IsShardKey(std::string_view key) {
    // The length test keeps the prefix and suffix from sharing the dot: "Maze.Shard" passes both
    // text tests, but has 10 characters where 5 + 6 = 11 are needed.
    return key.size() >= MazeShardPrefix.size() + MazeShardSuffix.size() && key.starts_with(MazeShardPrefix) &&
           key.ends_with(MazeShardSuffix);
}

// "Maze." followed by the item's key and ".Shard": the first of each goes.
std::string MazeManager::GetRegularVanityKeyFromShardKey(std::string_view key) {
    std::string regular(key);
    // "Maze.Blue.Shard" becomes "Blue"; a key holding neither part comes back unchanged.
    if (const auto at = regular.find(MazeShardPrefix); at != std::string::npos) regular.erase(at, MazeShardPrefix.size());
    if (const auto at = regular.find(MazeShardSuffix); at != std::string::npos) regular.erase(at, MazeShardSuffix.size());
    return regular;
}

bool MazeManager::IsScratcherCommodityKey(std::string_view key) {
    // Whole keys are compared, case included, since "Scratchers" and "UnknownScratcher" lack the
    // "Scratcher." start of the others.
    return key == "Scratcher.CommonScratcher" || key == "Scratcher.MegaScratcher" || key == "Scratchers" ||
           key == "Scratcher.SuperScratcher" || key == "UnknownScratcher";
}

bool MazeManager::IsVanityItemKey(std::string_view key) {
    using Duvevoze::Client::Services::CommodityDefinitions;
    // A shard is turned down even when the die or frame test accepts its key.
    return (CommodityDefinitions::IsVanityDie(key) || CommodityDefinitions::IsVanityFrame(key)) && !IsShardKey(key);
}

}  // namespace Zidavo::Client
