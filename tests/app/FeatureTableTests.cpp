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

// One way a gate reads its feature: the regex that takes the name, tried
// only where its literal opening stands. The whole tree through std::regex
// took minutes in a sanitized build on a loaded machine; the openings are rare.
struct GateRead {
    std::string opening;
    std::regex read;
};

// Every feature name a gate reads, with one file that reads it.
std::map<std::string, std::string> GatesInTheSources() {
    const fs::path root(DICE_SOURCE_DIR);
    const std::vector<GateRead> reads = {
        {"FeatureGate::IsOn(", std::regex(R"(FeatureGate::IsOn\(\s*"([^"]+)\"\s*\))")},
        {"HasFeature(", std::regex(R"(HasFeature\(\s*"([^"]+)\"\s*\))")},
        {"Mark<", std::regex(R"(Mark<\s*(?:::)?(?:[\w:]*::)?RegisteredSingleton\s*>\(\s*"([^"]+)\")")},
        {"FeatureName()", std::regex(R"(FeatureName\(\)\s*const\s*override\s*\{\s*return\s*"([^"]+)\")")},
        {"featureGateIdentifier", std::regex(R"(featureGateIdentifier\s*=\s*"([^"]+)\")")},
    };
    std::map<std::string, std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        // The client's own code: not the tests' stand-ins, the benchmarks' or the
        // build's, whose folders (gigabytes of objects) are not walked at all.
        if (it->is_directory()) {
            if (relative.rfind("build", 0) == 0 || relative == "tests" || relative == "bench" || relative == "fuzz" ||
                it->path().filename().string().rfind(".", 0) == 0)
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const auto extension = it->path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (const GateRead& read : reads)
            for (auto at = source.find(read.opening); at != std::string::npos; at = source.find(read.opening, at + 1)) {
                std::smatch match;
                if (std::regex_search(source.begin() + static_cast<std::ptrdiff_t>(at), source.end(), match, read.read,
                                      std::regex_constants::match_continuous))
                    found.emplace(match[1].str(), relative);
            }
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
