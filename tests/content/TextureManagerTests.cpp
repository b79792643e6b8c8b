// The texture manager against a loopback server: one fetch per URL, holders
// counted per delivery, ">" escaped, the disk cache used and repaired, only
// decoder failures counted as failures, "file://" confined to the content
// folder, and the manifest saved every 2 s.
#include <filesystem>
#include <string>
#include <vector>

#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/TextureManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ImageDecoder.h"
#include "tests/content/ContentServerFixture.h"
#include "tests/content/ImageFixtures.h"

namespace ContentTests {
namespace {

using Zidavo::Client::TextureManager;
namespace fs = std::filesystem;
using Texture = TextureManager::Texture;

// Runs one TextureManager against the loopback server. Tests publish bytes under a route, ask the
// manager for the matching URL and then pump, since network answers arrive later than the call.
// The server's request list tells whether a texture came from the network or from a cache.
class TextureManagerTest : public ContentServerTest {
protected:
    // The base fixture is set up first, so the manager is created in a world that is already
    // prepared.
    void SetUp() override {
        ContentServerTest::SetUp();
        Engine::World::BuildScope scope(world);
        textures = &world.CreateObject("Singletons").AddComponent<TextureManager>();
    }
    // One load through the manager, pumped until its handler ran.
    Texture Load(const std::string& url, int* calls = nullptr, bool readable = false) {
        int local = 0;
        // A test that passes its own counter can check how often the handler ran; the others share
        // this path through a local one.
        int& count = calls ? *calls : local;
        Texture result;
        // The caller's counter need not start at 0, so the wait is for a rise above its earlier
        // value.
        const int before = count;
        textures->GetTextureAsync(url, [&](Texture t) {
            ++count;
            result = t;
        }, readable);
        EXPECT_TRUE(Pump([&] { return count > before; })) << url;
        // Pumping goes on briefly after the first answer, so a handler called twice shows in the
        // count before the caller checks it.
        PumpFor(0.05);
        // A failed load returns a null texture, since the handler is called in that case too.
        return result;
    }
    TextureManager* textures = nullptr;
};

TEST(ImageDecoderTest, PngAndJpegDecodeAndOthersDoNot) {
    auto png = Engine::UI::DecodeImage(MakePng(3, 2));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, 3);
    EXPECT_EQ(png->Height, 2);
    // The first four bytes are one pixel in RGBA order, with 255 as full alpha.
    EXPECT_EQ(std::vector<uint8_t>(png->Rgba.begin(), png->Rgba.begin() + 4), (std::vector<uint8_t>{10, 20, 30, 255}));
    auto jpeg = Engine::UI::DecodeImage(MakeJpeg(16, 8));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width, 16);
    // A JPEG also comes out with four bytes per pixel, although the format has no alpha: 16 * 8 *
    // 4 = 512 bytes.
    EXPECT_EQ(jpeg->Rgba.size(), 16u * 8 * 4);
    auto cut = MakePng(40, 40);
    cut.resize(cut.size() / 2);
    // No bytes at all, the start of another image format, and a valid PNG that ends halfway. Each
    // must fail and also fill in the reason.
    for (const auto& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{'G', 'I', 'F', '8'}, cut}) {
        std::string why;
        EXPECT_FALSE(Engine::UI::DecodeImage(bad, &why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    // The image is one pixel high, so its 9000 pixels in total are few; it is the length of the
    // side that gets it refused.
    EXPECT_FALSE(Engine::UI::DecodeImage(MakePng(9000, 1), &why)) << "a side over the limit";
    EXPECT_NE(why.find("too large"), std::string::npos);
}

TEST_F(TextureManagerTest, TenRequestsInOneFrameMakeOneFetchAndTenHolders) {
    Publish("img/a.png", MakePng(4, 4));
    int calls = 0;
    std::vector<Texture> got;
    // All ten requests are made before anything is pumped, so they wait on the same fetch.
    for (int i = 0; i < 10; ++i)
        textures->GetTextureAsync(UrlOf("img/a.png"), [&](Texture t) {
            ++calls;
            got.push_back(t);
        });
    ASSERT_TRUE(Pump([&] { return calls == 10; }));
    PumpFor(0.05);
    EXPECT_EQ(calls, 10);
    ASSERT_EQ(server.RequestsTo("img/a.png").size(), 1u);
    EXPECT_EQ(server.RequestsTo("img/a.png")[0].Header("Accept"), std::optional<std::string>("image/png,image/jpeg"));
    // The ten handlers get the same texture object, not ten copies.
    for (const auto& t : got) EXPECT_EQ(t, got.front());
    ASSERT_TRUE(got.front());
    EXPECT_EQ(got.front()->width, 4);
    EXPECT_FALSE(got.front()->readable);
    EXPECT_TRUE(got.front()->pixels.empty()) << "a non-readable texture keeps no pixels";
    int destroyed = 0;
    auto sub = textures->TextureCache().OnDestroyingObject().Connect([&](auto&, auto&) { ++destroyed; });
    // Each delivery counts as one holder, even though the fetch was shared, so each receiver owes
    // one release.
    EXPECT_EQ(textures->TextureCache().RefCount(UrlOf("img/a.png")), 10);
    // Nine releases leave 10 - 9 = 1 holder, which must keep the texture alive; the tenth destroys
    // it.
    for (int i = 0; i < 9; ++i) textures->ReleaseTexture(got[i]);
    EXPECT_FALSE(got.front()->IsDestroyed());
    textures->ReleaseTexture(got[9]);
    EXPECT_TRUE(got.front()->IsDestroyed());
    EXPECT_EQ(destroyed, 1);
    textures->ReleaseTexture(got[9]);  // no longer handed out: nothing
    EXPECT_EQ(destroyed, 1);
    // Loaded again from the disk cache, not the network.
    EXPECT_TRUE(Load(UrlOf("img/a.png")));
    EXPECT_EQ(server.RequestsTo("img/a.png").size(), 1u);
}

TEST_F(TextureManagerTest, AnAngleBracketIsEscapedEverywhere) {
    // The image is published only under the escaped route, so a request sent with a bare ">" would
    // not find it. The texture's name, its holder count and its disk entry are then looked up by
    // the escaped URL as well.
    Publish("img/Event%3EIcon.png", MakePng(2, 2));
    auto texture = Load(UrlOf("img/Event>Icon.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, UrlOf("img/Event%3EIcon.png"));
    EXPECT_EQ(server.RequestsTo("img/Event%3EIcon.png").size(), 1u);
    EXPECT_EQ(textures->TextureCache().RefCount(UrlOf("img/Event%3EIcon.png")), 1);
    EXPECT_TRUE(textures->DiskCache().Get(UrlOf("img/Event%3EIcon.png")));
}

TEST_F(TextureManagerTest, ABrokenOrMissingCachedFileIsFetchedAgainOnce) {
    // Both kinds of damage go straight to the file, so the cache's own record still points at a
    // path that no longer gives an image.
    struct Row {
        const char* what;
        std::function<void(const std::string&)> damage;
    } rows[] = {{"undecodable", [](const std::string& p) { WriteFile(p, {'n', 'o', 'p', 'e'}); }},
                {"deleted behind the cache's back", [](const std::string& p) { fs::remove(p); }}};
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A route for each row keeps the request counts and cached files of the two cases apart.
        const std::string route = "img/r" + std::to_string(n++) + ".png";
        Publish(route, MakePng(5, 5));
        auto first = Load(UrlOf(route));
        ASSERT_TRUE(first);
        // Dropping the one holder destroys the texture in memory, so the next load has to turn to
        // the file on disk.
        textures->ReleaseTexture(first);
        Settle();
        auto path = textures->DiskCache().Get(UrlOf(route));
        ASSERT_TRUE(path);
        ASSERT_TRUE(fs::exists(*path));
        row.damage(*path);
        int calls = 0;
        auto again = Load(UrlOf(route), &calls);
        // The load tries the disk and then the network, but its handler must run once, with the
        // final result.
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->width, 5);
        // One request from the first load and one from the repair.
        EXPECT_EQ(server.RequestsTo(route).size(), 2u);
        Settle();
        EXPECT_EQ(MakePng(5, 5), ReadFile(*textures->DiskCache().Get(UrlOf(route)))) << "stored afresh";
    }
}

TEST_F(TextureManagerTest, ATextureServedFromDiskIsNotWrittenBack) {
    Publish("img/kept.png", MakePng(5, 5));
    auto first = Load(UrlOf("img/kept.png"));
    ASSERT_TRUE(first);
    textures->ReleaseTexture(first);
    // The disk entry is read after this, so storing the image must have finished by then.
    Settle();
    const auto path = textures->DiskCache().Get(UrlOf("img/kept.png"));
    ASSERT_TRUE(path);
    const auto entry = textures->DiskCache().Entry(*path);
    ASSERT_TRUE(entry);
    const uint64_t stored = entry->Size;
    EXPECT_EQ(stored, MakePng(5, 5).size());
    // Another image of another size in the cached file: a write-back would
    // record the size of what it read.
    WriteFile(*path, MakePng(7, 7));
    // With equal sizes the last size check would pass even if the file had been written back.
    ASSERT_NE(MakePng(7, 7).size(), stored);
    auto again = Load(UrlOf("img/kept.png"));
    ASSERT_TRUE(again);
    // The server still publishes the image that is 5 wide, so a width of 7 can only have come from
    // the altered file.
    EXPECT_EQ(again->width, 7) << "read from the disk cache";
    EXPECT_EQ(server.RequestsTo("img/kept.png").size(), 1u);
    Settle();
    // The record still holds the size of the 5 by 5 image while the file holds the 7 by 7 one,
    // which shows that the load stored nothing.
    EXPECT_EQ(textures->DiskCache().Entry(*path)->Size, stored);
    EXPECT_EQ(MakePng(7, 7), ReadFile(*path));
}

TEST_F(TextureManagerTest, ThinImagesLoadAndOnlyDecoderFailuresFail) {
    Publish("img/thin.png", MakePng(8, 300));
    Publish("img/flat.jpg", MakeJpeg(300, 8));
    Publish("img/bad.png", {'x', 'y'});
    // A readable texture keeps its pixels: 8 * 300 * 4 = 9600 bytes.
    auto thin = Load(UrlOf("img/thin.png"), nullptr, true);
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->height, 300);
    EXPECT_TRUE(thin->readable);
    EXPECT_EQ(thin->pixels.size(), 8u * 300 * 4);
    EXPECT_TRUE(Load(UrlOf("img/flat.jpg")));
    EXPECT_FALSE(Load(UrlOf("img/bad.png")));
    // Just the two-byte file is counted here; the very narrow and very flat images before it load
    // without a warning.
    EXPECT_EQ(Warnings("Failed to parse texture into an image from "), 1u);
    EXPECT_FALSE(textures->DiskCache().Get(UrlOf("img/bad.png"))) << "only images that decode are cached";
    EXPECT_FALSE(Load(UrlOf("img/none.png")));
    // The unpublished route fails in the download and the two-byte file in the decoder. A count of
    // 1 for each message shows that neither failure is reported as the other.
    EXPECT_EQ(Warnings("Failed to download texture "), 1u);
}

TEST_F(TextureManagerTest, FileUrlsAreReadOnlyInsideTheContentFolder) {
    const fs::path inside = dir / Zidavo::Client::DownloadableContentManager::RootFolderName / "Item" / "a.png";
    // Both files hold the same valid image, so a refusal can only be due to where the file lies.
    const fs::path outside = dir / "secret.png";
    WriteFile(inside, MakePng(3, 3));
    WriteFile(outside, MakePng(3, 3));
    // The second URL starts inside the content folder and climbs out: from Item, one ".." leads to
    // the content root and the next to dir, where secret.png lies. Comparing the start of the path
    // is not enough; it has to be resolved first.
    for (const std::string& url : {"file://" + outside.string(), "file://" + (inside.parent_path() / ".." / ".." / "secret.png").string()}) {
        int calls = 0;
        EXPECT_FALSE(Load(url, &calls)) << url;
        // A refused URL is still answered, once, with a null texture.
        EXPECT_EQ(calls, 1);
    }
    auto texture = Load("file://" + inside.string());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_FALSE(textures->DiskCache().Get("file://" + inside.string())) << "device files are not copied";
}

TEST_F(TextureManagerTest, SpritesBytesAndReleases) {
    Publish("img/s.png", MakePng(6, 4));
    TextureManager::Sprite sprite;
    bool done = false;
    textures->GetSpriteAsync(UrlOf("img/s.png"), [&](TextureManager::Sprite s) {
        sprite = s;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(sprite);
    // The sprite covers the whole 6 by 4 texture, with its pivot in the middle.
    EXPECT_EQ(sprite->rect.width, 6);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    // ReleaseSprite clears the handle it is given, so the texture is held separately to see what
    // became of it.
    auto texture = sprite->texture;
    textures->ReleaseSprite(sprite);
    EXPECT_FALSE(sprite);
    EXPECT_TRUE(texture->IsDestroyed());
    // A sprite without a texture has no holder to give back, but its handle must be cleared all
    // the same.
    TextureManager::Sprite bare = Engine::UI::Sprite::Create(nullptr, {}, {}, 100, {});
    textures->ReleaseSprite(bare);
    EXPECT_FALSE(bare);

    int calls = 0;
    // Bytes already in memory need no fetch, so the handler runs inside the call and no pumping
    // follows. The given name serves as the cache key.
    textures->GetSpriteAsync(MakePng(2, 2), "bytes", [&](TextureManager::Sprite s) {
        ++calls;
        EXPECT_TRUE(s && s->texture->width == 2);
    });
    EXPECT_EQ(calls, 1) << "answered before the call returns";
    // A texture can also be released by its key. This was the one holder, so the entry leaves the
    // cache.
    textures->ReleaseTexture(std::optional<std::string>("bytes"));
    EXPECT_FALSE(textures->TextureCache().Contains("bytes"));
    bool failed = false;
    // A failed download reaches the sprite handler as a null sprite; without that call the wait
    // below would run out.
    textures->GetSpriteAsync(UrlOf("img/missing.png"), [&](TextureManager::Sprite s) { failed = !s; });
    ASSERT_TRUE(Pump([&] { return failed; }));
}

TEST_F(TextureManagerTest, TheManifestIsSavedEveryTwoSecondsOfTheClock) {
    ASSERT_TRUE(RunUntil([&] { return textures->DiskCache().IsReady(); }));
    world.Step(0.1f);
    textures->DiskCache().Put("https://h/x.png", {1, 2, 3}, "");
    EXPECT_TRUE(textures->DiskCache().IsManifestDirty());
    // Ten steps of 0.1 s make 1 s after the change, too early for a save. The twelve below bring
    // it to 2.2 s, past the 2 s mark with room for rounding in the added steps.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_TRUE(textures->DiskCache().IsManifestDirty()) << "not yet 2 s";
    for (int i = 0; i < 12; ++i) world.Step(0.1f);
    EXPECT_FALSE(textures->DiskCache().IsManifestDirty());
}

}  // namespace
}  // namespace ContentTests

namespace ContentTests {
namespace {

// Nothing is downloaded in this test, so it uses the plain content fixture without a server.
class TexturesDestructorTest : public ContentTest {};

TEST_F(TexturesDestructorTest, SwitchingTheScreenOffFreesItsImagesAndTheScreen) {
    auto texture = Engine::UI::Texture2D::Create(4, 4);
    auto sprite = Engine::UI::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {});
    Engine::GameObject* screen = nullptr;
    {
        Engine::World::BuildScope scope(world);
        screen = &world.CreateObject("Screen");
        // The picture sits on a child, so the component on the screen has to look below its own
        // object to find it.
        auto& child = world.CreateObject("Picture", screen);
        child.AddComponent<Engine::UI::Image>().SetSprite(Engine::Value::BoxShared(sprite));
        screen->AddComponent<Zidavo::Client::TexturesDestructor>();
    }
    // The screen runs for one step first, so that it is switched off as a live screen.
    world.Step(0.016f);
    // The Ref turns false once the object is gone, which the raw pointer could not show.
    Engine::Ref<Engine::GameObject> alive(screen);
    screen->SetActive(false);
    // The sprite and texture are destroyed within the SetActive call, before the world steps
    // again; the screen's object is checked after the next step.
    EXPECT_TRUE(sprite->IsDestroyed());
    EXPECT_TRUE(texture->IsDestroyed());
    world.Step(0.016f);
    EXPECT_FALSE(alive) << "the screen's object goes too";

    // A screen torn down (not switched off) leaves its images alone.
    auto kept = Engine::UI::Texture2D::Create(2, 2);
    {
        Engine::World::BuildScope scope(world);
        auto& other = world.CreateObject("Other");
        world.CreateObject("Picture", &other)
            .AddComponent<Engine::UI::Image>()
            .SetSprite(Engine::Value::BoxShared(Engine::UI::Sprite::Create(kept, {0, 0, 2, 2}, {}, 100, {})));
        other.AddComponent<Zidavo::Client::TexturesDestructor>();
        world.Step(0.016f);
        // The object is destroyed while still active, so this takes the other path from
        // SetActive(false), and the texture must survive it.
        world.DestroyImmediate(other);
    }
    EXPECT_FALSE(kept->IsDestroyed());
}

}  // namespace
}  // namespace ContentTests
