// Downloaded packages are checked whole before anything is deployed: hostile
// names, links, oversized or damaged entries and truncated archives fail the
// package, leave nothing in the content folder or beside it, and a good
// package lands whole.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/dlc/ContentPackage.h"
#include "tests/content/ContentStorageFixture.h"
#include "devserver/ZipFixtures.h"

namespace ContentTests {
namespace {

using Dice::Testing::BuildZip;
using Dice::Testing::ZipEntry;
using Zidavo::Client::ContentPackage;
using Zidavo::Client::ContentPackageLimits;
namespace fs = std::filesystem;

// Makes n empty entries with distinct names, so that only their number can matter. The tests use
// it on both sides of the limit: 10,001 is refused and 10,000 passes.
std::vector<uint8_t> ManyEntries(int n) {
    std::vector<ZipEntry> entries;
    for (int i = 0; i < n; ++i) entries.push_back({"f" + std::to_string(i), "", false});
    return BuildZip(entries);
}

// Lists files and folders at any depth by relative path. A folder that does not exist gives an
// empty list, so an empty result covers both a missing and an empty folder.
std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder));
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// What each hostile row must be refused for (so that none passes by luck).
std::string ReasonOf(const std::string& row) {
    static const std::map<std::string, std::string> reasons{
        {"parent step", "\"../x\" would leave"},
        {"absolute", "\"/etc/x\" would leave"},
        {"climbing after a folder", "would leave"},
        {"backslashes", "would leave"},
        {"a link", "is a link"},
        {"10,001 entries", "10001 entries, more than 10000"},
        {"an entry over its declared size", "more than its declared 100 bytes"},
        {"a bad CRC", "CRC"},
        {"a truncated download", "not a sound zip archive"},
        {"a package over its limit", "larger than 100"},
        {"entries over their total", "add up to more than 1000"},
        {"not a zip", "not a sound zip archive"},
    };
    // Throws for a row without an entry, so a new hostile row cannot run without a stated reason.
    return reasons.at(row);
}

// The temporary folder is a sibling of the content folder, so a finished package can be renamed
// across within one file system. Both paths are worked out on each call because dir is not set
// until SetUp.
class ContentPackageTest : public ContentStorageTest {
protected:
    fs::path Root() const { return dir / "DownloadableContent"; }
    fs::path Staging() const { return dir / "DownloadableContent.partial"; }
};

TEST_F(ContentPackageTest, AGoodPackageLandsWholeInItsFolder) {
    // Mixes the kinds of entry a package may hold: a small file, a folder of its own, a large file
    // inside that folder and one written with the flag off.
    const auto zip = BuildZip({{"die_unselected_1.png", "one"},
                               {"art/", ""},
                               {"art/big.bin", std::string(200'000, 'z')},
                               {"stored.txt", "plain", false}});
    // An empty optional means success; on failure it holds the reason as text.
    ASSERT_EQ(ContentPackage::Extract(zip, Root(), "CommunityEvent>Spring", Staging()), std::nullopt);
    const fs::path item = Root() / "CommunityEvent>Spring";
    EXPECT_EQ(Tree(item), (std::vector<std::string>{"art", "art/big.bin", "die_unselected_1.png", "stored.txt"}));
    EXPECT_EQ(ReadFile(item / "art/big.bin").size(), 200'000u);
    EXPECT_EQ(ReadFile(item / "stored.txt"), (std::vector<uint8_t>{'p', 'l', 'a', 'i', 'n'}));
    EXPECT_TRUE(Tree(Staging()).empty()) << "the temporary folder was renamed into place";
}

TEST_F(ContentPackageTest, HostilePackagesFailWholeAndTouchNothingOutside) {
    // The second entry is written with the flag off so that its 5000 bytes stand unchanged in the
    // archive, where the helper below can find them and flip one.
    auto good = BuildZip({{"a.png", "fine"}, {"b.png", std::string(5000, 'b'), false}});
    auto badCrc = good;
    Dice::Testing::FlipFirstByteOf(badCrc, std::string(5000, 'b'));
    // Really unpacks to 4000 bytes while its header is patched to say 100, so the declared size
    // cannot be relied on while unpacking.
    auto oversized = BuildZip({{"a.png", std::string(4000, 'x')}});
    Dice::Testing::PatchFirstUncompressedSize(oversized, 100);
    // A zip keeps its directory at the end, so cutting the archive in half loses it.
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Row {
        const char* what;
        std::vector<uint8_t> zip;
        // Most rows use the default limits. Two rows give the good package tighter ones: its
        // stored 5000 bytes exceed a cap of 100, and its contents of 4 + 5000 = 5004 bytes exceed
        // a total of 1000.
        ContentPackageLimits limits{};
    } rows[] = {
        {"parent step", BuildZip({{"ok.png", "x"}, {"../x", "evil"}})},
        {"absolute", BuildZip({{"/etc/x", "evil"}})},
        {"climbing after a folder", BuildZip({{"a/../../x", "evil"}})},
        {"backslashes", BuildZip({{"a\\..\\x", "evil"}})},
        {"a link", BuildZip({{"ok.png", "x"}, {"link", "../../x", false, S_IFLNK | 0777}})},
        {"10,001 entries", ManyEntries(10'001)},
        {"an entry over its declared size", oversized},
        {"a bad CRC", badCrc},
        {"a truncated download", truncated},
        {"a package over its limit", good, ContentPackageLimits{100, 256ull << 20, 10'000}},
        {"entries over their total", good, ContentPackageLimits{64ull << 20, 1000, 10'000}},
        {"not a zip", {'P', 'K', 0, 0, 'n', 'o', 'p', 'e'}},
    };
    const fs::path sentinel = sandbox / "sentinel.txt";
    WriteFile(sentinel, {'k', 'e', 'e', 'p'});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one item name and one temporary folder, so anything left by one row would
        // show up in the next.
        const auto failure = ContentPackage::Extract(row.zip, Root(), "Item", Staging(), row.limits);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(ReasonOf(row.what)), std::string::npos) << *failure;
        EXPECT_FALSE(failure->empty());
        EXPECT_FALSE(fs::exists(Root() / "Item")) << "nothing deployed";
        EXPECT_TRUE(Tree(Staging()).empty()) << "the temporary folder is gone";
        // These are the places a climbing name could reach: "../x" lands in dir when taken from
        // the temporary folder and in Root() when taken from the item's folder, and one more step
        // up is the sandbox.
        EXPECT_FALSE(fs::exists(dir / "x"));
        EXPECT_FALSE(fs::exists(Root() / "x"));
        EXPECT_FALSE(fs::exists(sandbox / "x"));
        EXPECT_EQ(ReadFile(sentinel), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    }
    // The good package itself passes, so the rows fail for their own fault.
    EXPECT_EQ(ContentPackage::Extract(ManyEntries(10'000), Root(), "Many", Staging()), std::nullopt);
    // Uses the same item name as the refused rows, which shows that their failures do not block a
    // later good package.
    EXPECT_EQ(ContentPackage::Extract(good, Root(), "Item", Staging()), std::nullopt);
}

// Checks the name rules alone, without touching the disk. A ">" is allowed, while a "..", "." or
// empty step is refused wherever it stands, even when the path would end up inside, as with
// "a/../b".
TEST(ContentPackageNamesTest, OnlyPlainRelativeNamesMayBeWritten) {
    struct Row {
        const char* name;
        bool safe;
    } rows[] = {{"a.png", true},        {"art/a@2x.png", true}, {"art/", true},      {"a>b.png", true},
                {"", false},            {"/a", false},          {"../a", false},     {"a/../b", false},
                {"a/..", false},        {"./a", false},         {"a//b", false},     {"a\\b", false},
                {"C:a", false},         {"a\nb", false},        {"..", false},       {"a/./b", false}};
    for (const auto& row : rows) EXPECT_EQ(ContentPackage::IsSafeEntryName(row.name), row.safe) << row.name;
    EXPECT_TRUE(ContentPackage::IsInside("/tmp/root", "/tmp/root/a/b"));
    // The root does not count as inside itself. The next path resolves to /tmp/rootx, and the last
    // one shares the text "/tmp/root" without lying below that folder, so comparing text prefixes
    // would not do.
    EXPECT_FALSE(ContentPackage::IsInside("/tmp/root", "/tmp/root"));
    EXPECT_FALSE(ContentPackage::IsInside("/tmp/root", "/tmp/root/../rootx"));
    EXPECT_FALSE(ContentPackage::IsInside("/tmp/root", "/tmp/rootx/a"));
}

}  // namespace
}  // namespace ContentTests
