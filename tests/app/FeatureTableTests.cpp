// The client's one feature table (Bootstrap::FeatureVersions) names every
// feature a gate of the code reads, read from the sources: the gates' calls
// (FeatureGate::IsOn, HasFeature), the gated singletons' marks and the
// experiment switches' server features. The developer server's default
// manifest is that table, so a new gate is rolled out on a developer run as
// soon as it joins the table, and this test fails until it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup/Bootstrap.h"
#include "devserver/ConfigServerFake.h"

namespace {

namespace fs = std::filesystem;

// Every feature name a gate reads, with one file that reads it.
std::map<std::string, std::string> GatesInTheSources() {
    const fs::path root(DICE_SOURCE_DIR);
    const std::vector<std::regex> reads = {
        std::regex(R"(FeatureGate::IsOn\(\s*"([^"]+)\"\s*\))"),
        std::regex(R"(HasFeature\(\s*"([^"]+)\"\s*\))"),
        std::regex(R"(Mark<\s*(?:::)?(?:[\w:]*::)?RegisteredSingleton\s*>\(\s*"([^"]+)\")"),
        std::regex(R"(FeatureName\(\)\s*const\s*override\s*\{\s*return\s*"([^"]+)\")"),
        std::regex(R"(featureGateIdentifier\s*=\s*"([^"]+)\")"),
    };
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        // The client's own code: not the tests' stand-ins, the benchmarks' or the build's.
        if (relative.rfind("build", 0) == 0 || relative.rfind("tests/", 0) == 0 || relative.rfind("bench/", 0) == 0 ||
            relative.rfind("fuzz/", 0) == 0 || relative.rfind(".", 0) == 0)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (const std::regex& read : reads)
            for (auto it = std::sregex_iterator(source.begin(), source.end(), read); it != std::sregex_iterator(); ++it)
                found.emplace((*it)[1].str(), relative);
    }
    return found;
}

TEST(FeatureTable, NamesEveryFeatureAGateOfTheClientReads) {
    const auto gates = GatesInTheSources();
    // The scan finds the gates of several kinds (calls, a singleton's mark, a switch's feature).
    for (const char* known : {"Maze", "EndOfGameOverlay", "PvPWagering", "ScratchersV2", "presence", "TreeClimbV2"})
        EXPECT_TRUE(gates.contains(known)) << known << " was not found under " << DICE_SOURCE_DIR;
    std::set<std::string> table;
    for (const auto& [name, version] : Zidavo::Client::Bootstrap::FeatureVersions()) table.insert(name);
    for (const auto& [gate, file] : gates)
        EXPECT_TRUE(table.contains(gate)) << "the gate \"" << gate << "\" (" << file
                                          << ") is missing from Bootstrap::FeatureVersions";
}

TEST(FeatureTable, TheDevServersDefaultManifestIsTheTable) {
    std::set<std::string> table;
    for (const auto& [name, version] : Zidavo::Client::Bootstrap::FeatureVersions()) table.insert(name);
    EXPECT_EQ(Dice::Testing::ConfigServerFake().Features(), table);
    EXPECT_EQ(Dice::Testing::ConfigServerFake::ClientFeatures().size(), table.size());
}

}  // namespace
