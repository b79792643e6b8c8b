// The asset bundle manager over bundle files written by libzip (not by the
// client's reader), with the downloadable content faked; and the child
// binding that shows a bundle's template.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "content/bundles/AssetBundleChildBinding.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/content/ImageFixtures.h"
#include "tests/support/QuietWorld.h"
#include "devserver/ZipFixtures.h"
#include "tests/ui/framework/bindings_Support.h"

namespace {

using namespace Zidavo::Client;
using Dice::Testing::BuildZip;
using Dice::Testing::ZipEntry;
using Duvevoze::Common::CommonServiceFactory;

// Stands in for the downloadable content. It calls done before GetBundleFile returns, so the fake
// itself adds no delay; a test that needs a load to be kept waiting clears ready instead.
class FakeContent : public IAssetBundleContent {
public:
    bool ready = true;
    // Item name -> the file the item's deployment answers (none: it fails).
    std::map<std::string, std::optional<std::string>> items;
    // Tells a load that went to the content for its file from one served by an already open bundle
    // or by the streaming-assets folder, where the count stays put.
    int fileRequests = 0;
    bool IsContentReady() override { return ready; }
    bool HasItem(const std::string& name) override { return items.count(name) != 0; }
    // A name missing from items makes at() throw std::out_of_range, so the manager has to ask
    // HasItem first. An item present with nullopt is the other case: known, but its deployment
    // fails.
    void GetBundleFile(const std::string& name, std::function<void(std::optional<std::string>)> done) override {
        ++fileRequests;
        done(items.at(name));
    }
};

// A real 2x2 image, so a texture decoded from it can be recognised by its width of 2. The bytes
// are copied into a string because that is the form the tests use for zip entry contents.
std::string Png() {
    auto png = ContentTests::MakePng(2, 2);
    return std::string(png.begin(), png.end());
}

// Gives a test one manager wired to one fake content and a folder for bundle files. The usual
// course is Bundle to write and offer a file, Load to ask for an asset, Frames to let the answer
// arrive, then checks on the answer, the manager's counts and the console.
class AssetBundleTest : public KivoGUI::Testing::BindingTest {
protected:
    std::shared_ptr<FakeContent> content = std::make_shared<FakeContent>();
    AssetBundleManager* manager = nullptr;
    std::filesystem::path folder;

    void SetUp() override {
        folder = world.GetApplication().TemporaryCachePath() / "bundles";
        std::filesystem::create_directories(folder);
        Engine::World::BuildScope scope(world);
        auto& singletons = world.CreateObject("Singletons");
        // The manager gets its content and its streaming switch inside the build scope, before the
        // test steps a frame, so it does not run a frame without them.
        manager = &singletons.AddComponent<AssetBundleManager>();
        manager->Content = content;
        // The lambda reads the fixture's flag whenever it is called, not its value at set-up, so a
        // test can switch the source between two loads.
        manager->LoadFromStreamingAssets = [this] { return streaming; };
    }

    bool streaming = false;

    // Writes a bundle file and offers it as the content item `item`.
    std::string Bundle(const std::string& item, const std::vector<ZipEntry>& entries) {
        // The file on disk ends in .bundle but the item key does not: item "maze" is offered as
        // maze.bundle. Calling this again for the same item overwrites the file, which the row
        // loop at the end relies on; the returned path lets a test spoil the file later.
        auto path = (folder / (item + ".bundle")).string();
        WriteFile(path, BuildZip(entries));
        content->items[item] = path;
        return path;
    }
    // Creates missing parent folders, since the streaming tests write below folders that do not
    // exist yet. The stream is a temporary, so it is flushed and closed when the statement ends
    // and the manager can read the whole file straight after the call. An existing file is
    // truncated.
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    // One load; the handler's calls are counted.
    template <class T>
    struct Answer {
        // Separates a load not yet answered (0) from one answered with nothing (1 with a null
        // asset), and shows up a handler that is called twice.
        int calls = 0;
        std::shared_ptr<T> asset;
    };
    // Starts the load and hands back a record to be read after Frames. The handler shares
    // ownership of the record, so a late answer still has somewhere to go. Keeping answer->asset
    // is not a hold in the manager's sense: the pointer stays readable after the manager destroys
    // the asset, which is how the tests can ask IsDestroyed.
    template <class T>
    std::shared_ptr<Answer<T>> Load(const std::string& bundle, const std::string& asset) {
        auto answer = std::make_shared<Answer<T>>();
        manager->LoadAsset<T>(bundle, asset, [answer](std::shared_ptr<T> a) {
            ++answer->calls;
            answer->asset = std::move(a);
        });
        return answer;
    }
    // Three frames are what these tests allow a load to answer in once the content is ready. Tests
    // that check for waiting or for several queued loads pass a larger number.
    void Frames(int n = 3) {
        DiceTests::StepFrames(world, n, 0.016f);
    }
    // Counts matching lines, not matches, so a line holding the fragment twice adds one. Earlier
    // lines count too, which is why tests that loop over rows compare with a count taken
    // beforehand.
    std::size_t Lines(Engine::LogChannel channel, const std::string& fragment) {
        std::size_t n = 0;
        for (const auto& line : world.GetConsole().Lines(channel))
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(AssetBundleTest, TwoLoadsOfOneAssetHoldTheBundleTwiceAndTheSecondReleaseClosesIt) {
    // Assets are asked for by entry name without the extension: MazeAssetsManager.txt answers to
    // "MazeAssetsManager".
    Bundle("maze", {{"MazeAssetsManager.txt", "manager"}, {"wall.txt", "wall"}});
    // Both loads are asked before a frame is stepped, so this covers a second request made before
    // the first has been given any frames to finish.
    auto first = Load<TextAsset>("maze", "MazeAssetsManager");
    auto second = Load<TextAsset>("maze", "MazeAssetsManager");
    Frames();
    ASSERT_EQ(first->calls, 1);
    ASSERT_EQ(second->calls, 1);
    ASSERT_TRUE(first->asset);
    // Compares pointers: the two loads must share one object, not hold two equal copies. The
    // single "Loading all assets" line below shows that the file was opened once for both.
    EXPECT_EQ(first->asset, second->asset);
    EXPECT_EQ(first->asset->Text(), "manager");
    EXPECT_EQ(Lines(Engine::LogChannel::Plain, "Asset Bundles: Loading all assets from "), 1u);
    EXPECT_EQ(manager->HoldCount(first->asset), 2);

    std::vector<std::string> destroying;
    manager->OnDestroying() = [&](const IAssetBundleManager::Asset& a) { destroying.push_back(a->Name()); };
    // Takes the count from 2 to 1, so the asset must survive and OnDestroying must stay silent.
    manager->ReleaseLoadedAsset(first->asset);
    EXPECT_FALSE(first->asset->IsDestroyed());
    EXPECT_EQ(manager->HoldCount(first->asset), 1);
    EXPECT_TRUE(destroying.empty());
    // Both answers point at the same object, so this is the second release of it: the count goes
    // from 1 to 0, the asset is destroyed and its bundle closed.
    manager->ReleaseLoadedAsset(second->asset);
    EXPECT_TRUE(first->asset->IsDestroyed());
    EXPECT_EQ(destroying, std::vector<std::string>{"MazeAssetsManager"});
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
    EXPECT_EQ(manager->LoadedAssetCount(), 0u);
    // A third release, and one of an object never loaded, change nothing.
    manager->ReleaseLoadedAsset(second->asset);
    manager->ReleaseLoadedAsset(std::make_shared<TextAsset>("stranger", ""));
    EXPECT_EQ(destroying.size(), 1u);
}

TEST_F(AssetBundleTest, AnotherAssetOfAnOpenBundleSharesItsHoldWithoutReopeningTheFile) {
    const std::string path = Bundle("maze", {{"a.txt", "A"}, {"b.txt", "B"}});
    auto a = Load<TextAsset>("maze", "a");
    Frames();
    ASSERT_TRUE(a->asset);
    // Overwriting the file while the bundle is open means b has to come from what the first
    // opening read.
    WriteFile(path, {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});  // a reopening would fail
    auto b = Load<TextAsset>("maze", "b");
    Frames();
    ASSERT_TRUE(b->asset);
    EXPECT_EQ(b->asset->Text(), "B");
    EXPECT_EQ(content->fileRequests, 1);
    // Holds are counted for the bundle, not for the single asset: one load of a and one of b make
    // 2, and asking through either asset gives that same number.
    EXPECT_EQ(manager->HoldCount(b->asset), 2);
    EXPECT_EQ(manager->HoldCount(a->asset), 2);
    // Releasing b lowers the shared count to 1 and destroys neither asset. The release of a then
    // brings it to 0 and destroys both, b included, although b was given back earlier.
    manager->ReleaseLoadedAsset(b->asset);
    EXPECT_FALSE(a->asset->IsDestroyed());
    manager->ReleaseLoadedAsset(a->asset);
    EXPECT_TRUE(a->asset->IsDestroyed());
    EXPECT_TRUE(b->asset->IsDestroyed());
}

TEST_F(AssetBundleTest, StreamingAssetsReadTheDashedNameAsAFolderAndAFile) {
    const auto streamingRoot = folder / "streaming";
    world.GetApplication().SetStreamingAssetsPath(streamingRoot);
    // The dash in the bundle name becomes a folder boundary: "maze-art" is read from maze/art
    // below the streaming root, with no .bundle ending.
    WriteFile((streamingRoot / "maze" / "art").string(), BuildZip({{"floor.png", Png()}}));
    streaming = true;
    auto floor = Load<TextureAsset>("maze-art", "floor");
    Frames();
    ASSERT_TRUE(floor->asset);
    EXPECT_EQ(floor->asset->Texture()->width, 2);
    EXPECT_EQ(content->fileRequests, 0);
    // Off again, with no content item: nothing, and no message from the manager.
    streaming = false;
    // With streaming off the fake is asked, and it has no such item. That counts as an ordinary
    // absence: the handler gets a null asset once and no error is logged.
    auto none = Load<TextureAsset>("maze-other", "floor");
    Frames();
    EXPECT_EQ(none->calls, 1);
    EXPECT_FALSE(none->asset);
    EXPECT_EQ(world.GetConsole().Lines(Engine::LogChannel::Error).size(), 0u);
}

// A bundle name that would climb out of the streaming-assets folder (the
// name is the server's) reads nothing there, even where a bundle lies.
TEST_F(AssetBundleTest, StreamingAssetsRefuseANameThatLeavesTheFolder) {
    const auto streamingRoot = folder / "streaming";
    world.GetApplication().SetStreamingAssetsPath(streamingRoot);
    std::filesystem::create_directories(streamingRoot);
    // A valid bundle one level above the root. Were the path followed, the load would succeed, so
    // a null answer shows a refusal and not merely a missing file.
    WriteFile((folder / "outside").string(), BuildZip({{"floor.png", Png()}}));
    WriteFile((streamingRoot / "inside").string(), BuildZip({{"floor.png", Png()}}));
    streaming = true;
    // With dashes read as separators these become "../outside", "inside/../../outside", which
    // climbs out only after entering a name that exists, and "/outside", which starts at the
    // filesystem root.
    for (const char* name : {"..-outside", "inside-..-..-outside", "-outside"}) {
        SCOPED_TRACE(name);
        auto answer = Load<TextureAsset>(name, "floor");
        Frames();
        EXPECT_EQ(answer->calls, 1);
        EXPECT_FALSE(answer->asset);
        // The fragment includes the words before the name, so "-outside" does not also match the
        // line logged for "..-outside", and the expected count of 1 holds for all three names.
        EXPECT_EQ(Lines(Engine::LogChannel::Error, std::string("refusing the bundle name ") + name), 1u);
    }
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
    auto inside = Load<TextureAsset>("inside", "floor");
    Frames();
    EXPECT_TRUE(inside->asset) << "a plain name still reads its file";
}

// Two entries whose names differ only in extension or folder compete for one asset name. The later
// entry in the archive wins whatever type is asked for, so asking for the type of the earlier one
// is a type error, not a fallback to it.
TEST_F(AssetBundleTest, ATextureAndATemplateOfOneNameAnswerTheLaterOneOrTheTypeError) {
    world.RegisterTemplate("Cell", [](Engine::GameObject&) {});
    struct Row {
        const char* why;
        std::vector<ZipEntry> entries;
        bool askTemplate;
        bool answered;
    };
    // In the third row the image lies in art/ and still answers to "cell": the entry's folder is
    // not part of the asset name.
    const std::vector<Row> rows = {
        {"template later, template asked", {{"cell.png", Png()}, {"cell.template", "Cell"}}, true, true},
        {"template later, texture asked", {{"cell.png", Png()}, {"cell.template", "Cell"}}, false, false},
        {"texture later, texture asked", {{"cell.template", "Cell"}, {"art/cell.png", Png()}}, false, true},
        {"texture later, template asked", {{"cell.template", "Cell"}, {"cell.png", Png()}}, true, false},
    };
    int item = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // A fresh bundle name for each row, b0 to b3, so no row can be answered from a bundle
        // another row loaded.
        const std::string name = "b" + std::to_string(item++);
        Bundle(name, row.entries);
        const std::size_t errors = Lines(Engine::LogChannel::Error, "is not of the type requested");
        IAssetBundleManager::Asset got;
        if (row.askTemplate) {
            auto t = Load<TemplateAsset>(name, "cell");
            Frames();
            got = t->asset;
            if (got) {
                EXPECT_EQ(t->asset->TemplateName(), "Cell");
            }
        } else {
            auto t = Load<TextureAsset>(name, "cell");
            Frames();
            got = t->asset;
            if (got) {
                EXPECT_EQ(t->asset->Texture()->width, 2);
            }
        }
        EXPECT_EQ(got != nullptr, row.answered);
        // A refused row must add exactly one line to the count taken before the load, and an
        // answered row none.
        EXPECT_EQ(Lines(Engine::LogChannel::Error, "Asset Bundles: Loaded asset named 'cell' is not of the type requested. "
                                                   "Asset names in bundles must be unique to those being requested and "
                                                   "must be of the same type."),
                  errors + (row.answered ? 0 : 1));
        // A load refused for its type must give back the bundle it opened for the purpose, hence 0
        // and not 1.
        EXPECT_EQ(manager->OpenBundleCount(), row.answered ? 1u : 0u);
        // On refused rows got is null, so this also asks that releasing nothing leaves the count
        // at 0. On answered rows it drops the single hold and closes the bundle.
        manager->ReleaseLoadedAsset(got);
        EXPECT_EQ(manager->OpenBundleCount(), 0u);
    }
}

TEST_F(AssetBundleTest, AKnownAssetAskedAsAnotherTypeIsRefusedAndKeepsItsHolds) {
    Bundle("words", {{"greeting.txt", "hello"}});
    auto text = Load<TextAsset>("words", "greeting");
    Frames();
    ASSERT_TRUE(text->asset);
    // The asset is already loaded as text, so the mismatch is found against the known asset and
    // gets its own message, naming both types, instead of the one for a freshly opened bundle.
    auto texture = Load<TextureAsset>("words", "greeting");
    Frames();
    EXPECT_EQ(texture->calls, 1);
    EXPECT_FALSE(texture->asset);
    EXPECT_EQ(Lines(Engine::LogChannel::Error, "Asset Bundles: Attempt to load an asset as type Texture2D but it has "
                                               "already been loaded as a TextAsset!"),
              1u);
    // The refused request must not leave a hold behind, or the text asset would need two releases
    // for its one successful load.
    EXPECT_EQ(manager->HoldCount(text->asset), 1);
}

TEST_F(AssetBundleTest, EveryFailedLoadAnswersNothingOnceAndLeavesNothingOpen) {
    world.RegisterTemplate("Cell", [](Engine::GameObject&) {});
    Bundle("good", {{"cell.template", "Cell"}, {"note.txt", "n"}});
    // This and the next item fail at different points: here the content offers no file at all,
    // while "missing" gets a path at which no file exists.
    content->items["undeployable"] = std::nullopt;
    content->items["missing"] = (folder / "nowhere").string();
    const std::string damaged = (folder / "damaged").string();
    // Begins with the signature of a zip entry header and then stops, so it looks like an archive
    // at the start but has no directory to list its entries.
    WriteFile(damaged, {'P', 'K', 3, 4, 0, 0});
    content->items["damaged"] = damaged;
    const std::string badPng = (folder / "badpng").string();
    // The archive itself is sound but its one image cannot be decoded. The expected error is the
    // one for a bundle that failed to load, so a bad entry fails the whole bundle before the
    // asset's type is compared.
    WriteFile(badPng, BuildZip({{"cell.png", "not a png"}}));
    content->items["badpng"] = badPng;
    struct Row {
        const char* bundle;
        const char* asset;
        // Empty means the load must fail without logging an error, as for an item the content does
        // not know.
        std::string error;
    };
    const std::vector<Row> rows = {
        {"absent", "cell", ""},
        {"undeployable", "cell", "Failed to load asset bundle from file "},
        {"missing", "cell", "Failed to load asset bundle from file " + (folder / "nowhere").string()},
        {"damaged", "cell", "Failed to load asset bundle from file " + damaged},
        {"badpng", "cell", "Failed to load asset bundle from file " + badPng},
        {"good", "door", "Asset Bundles: Failed to find an asset named door within the requested asset bundle"},
        {"good", "note", "is not of the type requested"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.bundle) + "/" + row.asset);
        const std::size_t before = world.GetConsole().Lines(Engine::LogChannel::Error).size();
        auto answer = Load<TemplateAsset>(row.bundle, row.asset);
        Frames();
        EXPECT_EQ(answer->calls, 1);
        EXPECT_FALSE(answer->asset);
        const auto errors = world.GetConsole().Lines(Engine::LogChannel::Error);
        if (row.error.empty()) {
            EXPECT_EQ(errors.size(), before);
        } else {
            // Exactly one new error is required first, so that back() below is certain to be the
            // line this row caused.
            ASSERT_EQ(errors.size(), before + 1);
            EXPECT_NE(errors.back().text.find(row.error), std::string::npos) << errors.back().text;
        }
        EXPECT_EQ(manager->OpenBundleCount(), 0u);
        EXPECT_EQ(manager->LoadedAssetCount(), 0u);
    }
    // The good bundle still loads afterwards.
    auto cell = Load<TemplateAsset>("good", "cell");
    Frames();
    EXPECT_TRUE(cell->asset);
}

TEST_F(AssetBundleTest, LoadsAskedBeforeTheManifestWaitForIt) {
    Bundle("maze", {{"a.txt", "A"}, {"b.txt", "B"}});
    content->ready = false;
    auto a = Load<TextAsset>("maze", "a");
    auto b = Load<TextAsset>("maze", "b");
    // Thirty frames, about half a second of world time, pass without an answer: the loads must
    // neither give up nor answer with nothing while the content is not ready.
    Frames(30);
    EXPECT_EQ(a->calls, 0);
    EXPECT_EQ(b->calls, 0);
    content->ready = true;
    Frames();
    ASSERT_EQ(a->calls, 1);
    ASSERT_EQ(b->calls, 1);
    EXPECT_EQ(a->asset->Text(), "A");
    EXPECT_EQ(b->asset->Text(), "B");
    // Both waiting loads were for the same bundle, so each added a hold to the count they share.
    EXPECT_EQ(manager->HoldCount(a->asset), 2);
}

TEST_F(AssetBundleTest, TwoAssetsWhoseKeysHashAlikeStayApart) {
    // "maze:plumless" and "maze:buckeroo" share their CRC-32, a 32-bit hash of the key text.
    const std::string x = "maze:plumless", y = "maze:buckeroo";
    // Checks the premise before the behaviour: if the two texts did not collide, the rest would
    // pass without testing anything.
    ASSERT_EQ(crc32(0, reinterpret_cast<const Bytef*>(x.data()), static_cast<uInt>(x.size())),
              crc32(0, reinterpret_cast<const Bytef*>(y.data()), static_cast<uInt>(y.size())));
    Bundle("maze", {{"plumless.txt", "first"}, {"buckeroo.txt", "second"}});
    auto first = Load<TextAsset>("maze", "plumless");
    auto second = Load<TextAsset>("maze", "buckeroo");
    Frames();
    ASSERT_TRUE(first->asset && second->asset);
    // A table keyed by the hash alone would mix these two up, giving one asset's text for the
    // other or counting a single loaded asset instead of two.
    EXPECT_EQ(first->asset->Text(), "first");
    EXPECT_EQ(second->asset->Text(), "second");
    EXPECT_EQ(manager->LoadedAssetCount(), 2u);
}

TEST_F(AssetBundleTest, TheBindingReplacesItsCopyAndGivesTheTemplateBackOnAnEmptyName) {
    // Each template names its root object, so the checks below can tell which template a copy was
    // made from.
    world.RegisterTemplate("LobbyCell", [](Engine::GameObject& root) { root.SetName("LobbyCell"); });
    world.RegisterTemplate("OtherCell", [](Engine::GameObject& root) { root.SetName("OtherCell"); });
    Bundle("tree", {{"cell.template", "LobbyCell"}});
    Bundle("vine", {{"cell.template", "OtherCell"}});
    auto& binding = Bound<AssetBundleChildBinding>();
    binding._assetName = "cell";
    // The bound value chooses the bundle and _assetName the asset inside it. The first value is
    // set before any frame runs; later changes go through Raise.
    Vm().value = Engine::Value(std::string("tree"));
    Frames();
    ASSERT_TRUE(binding.InstantiatedChild());
    EXPECT_EQ(binding.InstantiatedChild()->Name(), "LobbyCell");
    EXPECT_EQ(binding.InstantiatedChild()->Parent(), &Target());
    // Kept here so that the old template's state can still be read once the binding has moved on
    // to another one.
    auto tree = binding.HeldTemplate();
    EXPECT_EQ(manager->HoldCount(tree), 1);

    Vm().Raise(Engine::Value(std::string("vine")));
    Frames();
    ASSERT_TRUE(binding.InstantiatedChild());
    EXPECT_EQ(binding.InstantiatedChild()->Name(), "OtherCell");
    EXPECT_TRUE(tree->IsDestroyed());  // its only hold was given back
    // The copy from the first bundle must be gone, not just hidden beside the new one.
    EXPECT_EQ(Target().ChildCount(), 1u);

    auto vine = binding.HeldTemplate();
    // An empty name takes down the copy and gives the hold back without putting anything in its
    // place, so the last open bundle closes.
    Vm().Raise(Engine::Value(std::string()));
    Frames();
    EXPECT_EQ(binding.InstantiatedChild(), nullptr);
    EXPECT_EQ(binding.HeldTemplate(), nullptr);
    EXPECT_TRUE(vine->IsDestroyed());
    EXPECT_EQ(Target().ChildCount(), 0u);
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
}

TEST_F(AssetBundleTest, ATemplateArrivingAfterItsBindingWentMakesNoCopyAndGivesTheHoldBack) {
    world.RegisterTemplate("LobbyCell", [](Engine::GameObject&) {});
    Bundle("tree", {{"cell.template", "LobbyCell"}});
    content->ready = false;
    auto& binding = Bound<AssetBundleChildBinding>();
    binding._assetName = "cell";
    Vm().value = Engine::Value(std::string("tree"));
    Frames();
    // Destroyed while the load still waits for the content. The request cannot be answered until
    // ready is set below, so the template arrives with no binding left to take it and its hold
    // must be given back.
    Host().Destroy();
    Frames();
    content->ready = true;
    Frames();
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
    EXPECT_EQ(manager->LoadedAssetCount(), 0u);
    EXPECT_EQ(world.FindObject("LobbyCell"), nullptr);
}

// The bound name changes while its template is still on its way: only the
// template of the name bound when it arrives makes a copy; the others are
// given back, so an empty name shows nothing and closes every bundle, and a
// name asked for twice shows one copy.
TEST_F(AssetBundleTest, ATemplateForANameNoLongerBoundIsGivenBackAndShowsNothing) {
    world.RegisterTemplate("LobbyCell", [](Engine::GameObject& root) { root.SetName("LobbyCell"); });
    world.RegisterTemplate("OtherCell", [](Engine::GameObject& root) { root.SetName("OtherCell"); });
    // One sequence of bound names and the state expected once the content is ready and the answers
    // have come in.
    struct Row {
        const char* why;
        std::vector<std::string> names;  // bound in turn before the manifest comes
        const char* shown;               // the copy's name, or none
        std::size_t openBundles;
    };
    const std::vector<Row> rows = {
        {"cleared before it came", {"tree", ""}, nullptr, 0},
        {"another name before it came", {"tree", "vine"}, "OtherCell", 1},
        {"back to the first name", {"tree", "vine", "tree"}, "LobbyCell", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Bundle("tree", {{"cell.template", "LobbyCell"}});
        Bundle("vine", {{"cell.template", "OtherCell"}});
        content->ready = false;
        auto& binding = Bound<AssetBundleChildBinding>();
        binding._assetName = "cell";
        Vm().value = Engine::Value(row.names.front());
        Frames();
        for (std::size_t i = 1; i < row.names.size(); ++i) {
            // Frames run between the names so that the binding takes up each one separately;
            // otherwise it might see just the last.
            Vm().Raise(Engine::Value(row.names[i]));
            Frames();
        }
        content->ready = true;
        Frames(10);
        EXPECT_EQ(manager->OpenBundleCount(), row.openBundles);
        if (row.shown) {
            ASSERT_TRUE(binding.InstantiatedChild());
            EXPECT_EQ(binding.InstantiatedChild()->Name(), row.shown);
            EXPECT_EQ(Target().ChildCount(), 1u) << "one copy";
            EXPECT_EQ(manager->HoldCount(binding.HeldTemplate()), 1);
        } else {
            EXPECT_EQ(binding.InstantiatedChild(), nullptr);
            EXPECT_EQ(binding.HeldTemplate(), nullptr);
            EXPECT_EQ(Target().ChildCount(), 0u);
        }
        // Ends the row's binding so that the next row starts with a new one. It also shows that a
        // binding holding a template gives it back when it goes.
        Host().Destroy();
        Frames();
        EXPECT_EQ(manager->OpenBundleCount(), 0u) << "every hold given back";
    }
}

}  // namespace
