// Commodity art out of downloadable content: dice skins one request at a
// time with default art for the classic key and missing items, empty places
// for missing files, community images, currency icons and thumbnails, each
// answered exactly once; and the held profile picture.
#include <filesystem>
#include <string>
#include <vector>

#include "content/commodity/CommodityAssetManager.h"
#include "content/commodity/CommunityEventContentStrings.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/AppConfig.h"
#include "tests/content/ContentServerFixture.h"
#include "tests/content/ImageFixtures.h"
#include "devserver/ZipFixtures.h"

namespace ContentTests {
namespace {

using Dice::Testing::BuildZip;
using Dice::Testing::ZipEntry;
using Duvevoze::Common::ContentItem;
using Duvevoze::Common::GetContentResponse;
using Zidavo::Client::CommodityAssetManager;
using Zidavo::Client::CommunityEventContentStrings;
using Zidavo::Client::DownloadableContentManager;
using Zidavo::Client::DynamicImages;
using Zidavo::Client::StaticImages;
using Zidavo::Client::TextureManager;
using Sprites = CommodityAssetManager::Sprites;
namespace fs = std::filesystem;

// Packs the same 2x2 PNG under each name, so a loaded sprite proves only that its file was found,
// not which file it came from.
std::vector<uint8_t> PackageOf(const std::vector<std::string>& files) {
    std::vector<ZipEntry> entries;
    for (const auto& f : files) {
        const auto png = MakePng(2, 2);
        entries.push_back({f, std::string(png.begin(), png.end())});
    }
    return BuildZip(entries);
}

// Holds a world with the shared images, the content manager and the asset manager on one object. A
// test calls Offer for its items, then TakeManifest to let the content manager see them, and pumps
// frames until its callbacks have run.
class CommodityAssetTest : public ContentServerTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the scratch folder, starts the worker and points the
        // network service at the loopback server.
        ContentServerTest::SetUp();
        DynamicImages::ResetForTests();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(false);  // no start-up manifest request
        Engine::World::BuildScope scope(world);
        auto& singletons = world.CreateObject("Singletons");
        auto& images = singletons.AddComponent<StaticImages>();
        // Twelve default faces, one for each place in a skin, named by index so that a test can
        // tell which default it was given.
        for (int i = 0; i < 12; ++i) {
            auto s = std::make_shared<Engine::UI::Sprite>();
            s->name = "DefaultFace" + std::to_string(i);
            images._defaultDiceSkinSprite.push_back(Engine::Value::BoxShared(s));
        }
        auto die = std::make_shared<Engine::UI::Sprite>();
        die->name = "DefaultDie";
        images._defaultDieSprite = Engine::Value::BoxShared(die);
        dlc = &singletons.AddComponent<DownloadableContentManager>();
        // Answers the manifest request inside the call with whatever the test has offered so far.
        // TakeManifest relies on this when it checks for readiness without pumping a frame.
        dlc->RequestManifest = [this](auto, auto, const auto&, DownloadableContentManager::ManifestReply reply) {
            auto envelope = std::make_shared<Duvevoze::Common::Response<GetContentResponse>>();
            envelope->Data = manifest;
            reply(nullptr, envelope);
        };
        singletons.AddComponent<TextureManager>();
        assets = &singletons.AddComponent<CommodityAssetManager>();
    }
    void TearDown() override {
        // The held profile picture is static state, so it is cleared before and after each test to
        // keep one test's picture out of the next.
        DynamicImages::ResetForTests();
        ContentServerTest::TearDown();
    }
    // Publishes the package and adds its manifest entry, but the content manager learns of neither
    // until TakeManifest. Item and route are independent, so two items may share one package;
    // publishing a route again replaces its bytes.
    void Offer(const std::string& item, const std::string& route, std::vector<uint8_t> package,
               const std::string& thumbnail = "") {
        Publish(route, std::move(package));
        auto entry = std::make_shared<ContentItem>();
        entry->Item = item;
        entry->Url = UrlOf(route);
        entry->ThumbnailLargeUrl = thumbnail;
        // The list is made at the first offer, so a test that offers nothing sends a manifest
        // whose Content this helper has not touched.
        if (!manifest->Content) manifest->Content = RecordModel::MakeList<RecordModel::Ptr<ContentItem>>();
        manifest->Content->push_back(entry);
    }
    void TakeManifest() {
        // Versions run v1, v2 and so on, so a manifest taken again never carries the version of
        // the one before.
        manifest->Version = "v" + std::to_string(++versions);
        dlc->UpdateContent();
        // A fatal check in a helper leaves only the helper; the calling test goes on after it
        // fails.
        ASSERT_TRUE(dlc->IsContentReady());
    }
    // Gives a null sprite a printable name, so that a comparison fails with a message instead of
    // dereferencing null.
    static std::string NameOf(const CommodityAssetManager::Sprite& s) { return s ? s->name : std::string("<none>"); }

    std::shared_ptr<GetContentResponse> manifest = std::make_shared<GetContentResponse>();
    int versions = 0;
    // Both pointers refer to components that belong to the world; they are null until SetUp has
    // added them.
    DownloadableContentManager* dlc = nullptr;
    CommodityAssetManager* assets = nullptr;
};

// No manifest is taken here, so "DiceSkin.Gold" is asked for before any content is known. No frame
// runs between starting the routine and the checks, so a deferred answer would fail the test.
TEST_F(CommodityAssetTest, TheClassicKeyAndAnEarlyRequestGetTheDefaultFacesAtOnce) {
    world.Step(0.016f);  // the shared images register when they start
    for (const char* key : {CommodityAssetManager::ClassicVanityDiceCommodityKey, "DiceSkin.Gold"}) {
        int calls = 0;
        Sprites faces;
        (void)assets->StartRoutine(assets->GetDiceSkinSprite(key, false, [&](const Sprites& s) {
            ++calls;
            faces = s;
        }));
        EXPECT_EQ(calls, 1) << key << ": answered inside the call";
        ASSERT_EQ(faces.size(), 12u);
        EXPECT_EQ(NameOf(faces[0]), "DefaultFace0");
        EXPECT_FALSE(assets->IsGettingDiceSkinSprite());
    }
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing loaded";
}

// Gold lacks one of its twelve files, yet its answer must still have twelve places, because a face
// is found by its position. Dropping the missing one would shift the selected faces 4 to 6 down by
// one place.
TEST_F(CommodityAssetTest, SkinRequestsRunOneAfterAnotherAndAMissingFaceLeavesItsPlaceEmpty) {
    auto gold = CommodityAssetManager::DiceSkinFiles();
    // The places a skin's faces are drawn from: unselected 1-6, then selected 1-6.
    ASSERT_EQ(gold.size(), 12u);
    // Places 0 to 5 hold unselected 1 to 6 and places 6 to 11 hold selected 1 to 6. Place 8 is
    // therefore selected 8 - 6 + 1 = 3, the file erased below.
    for (const auto& [place, file] : std::vector<std::pair<std::size_t, std::string>>{
             {0, "die_unselected_1.png"}, {5, "die_unselected_6.png"}, {6, "die_selected_1.png"},
             {8, "die_selected_3.png"}, {11, "die_selected_6.png"}})
        EXPECT_EQ(gold[place], file) << "place " << place;
    gold.erase(gold.begin() + 8);  // no "die_selected_3.png"
    Offer("DiceSkin.Gold", "p/gold.zip", PackageOf(gold));
    Offer("DiceSkin.Ruby", "p/ruby.zip", PackageOf(CommodityAssetManager::DiceSkinFiles()));
    TakeManifest();
    std::vector<std::string> order;
    std::vector<Sprites> results(2);
    // Starts at a value the check would reject; starting at 0 would let it pass even if the
    // callback had stored nothing.
    std::size_t rubyRequestsAtFirstAnswer = 99;
    (void)assets->StartRoutine(assets->GetDiceSkinSprite("DiceSkin.Gold", false, [&](const Sprites& s) {
        order.push_back("gold");
        results[0] = s;
        // Counted inside the first answer, because by the time the pump ends Ruby's package has
        // been requested too.
        rubyRequestsAtFirstAnswer = server.RequestsTo("p/ruby.zip").size();
    }));
    (void)assets->StartRoutine(assets->GetDiceSkinSprite("DiceSkin.Ruby", true, [&](const Sprites& s) {
        order.push_back("ruby");
        results[1] = s;
    }));
    ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
    // Further frames after both answers give a repeated callback the chance to show up as a third
    // name in the order.
    PumpFor(0.05);
    EXPECT_EQ(order, (std::vector<std::string>{"gold", "ruby"}));
    EXPECT_EQ(rubyRequestsAtFirstAnswer, 0u) << "the second request waited for the first";
    ASSERT_EQ(results[0].size(), 12u);
    // Compares both ways: place 8 must be empty and the other eleven must not be.
    for (int place = 0; place < 12; ++place) EXPECT_EQ(results[0][place] == nullptr, place == 8) << place;
    for (const auto& s : results[1]) EXPECT_TRUE(s);
    EXPECT_EQ(server.RequestsTo("p/gold.zip").size(), 1u) << "twelve files, one download";
    // The folder may go some frames after the answer, so this pumps until it is gone rather than
    // checking once.
    EXPECT_TRUE(Pump([&] { return !fs::exists(dlc->RootFolder() / "DiceSkin.Gold"); })) << "the incomplete item goes";
}

// The manifest is taken with nothing offered, so content is ready but has none of these items. The
// three routines answer with an empty optional, while the thumbnail request falls back to the
// default die.
TEST_F(CommodityAssetTest, MissingItemsAreAnsweredOnceWithNothingOrTheDefault) {
    world.Step(0.016f);
    TakeManifest();
    // Separate counters, so that one request answered twice cannot make up for another that was
    // not answered.
    int community = 0, currency = 0, dice = 0, thumbnail = 0;
    (void)assets->StartRoutine(assets->GetCommunityImages("Spring", [&](std::optional<Sprites> s) {
        ++community;
        EXPECT_FALSE(s);
    }));
    (void)assets->StartRoutine(assets->GetCommunityEventCurrency("Acorns", [&](auto t) {
        ++currency;
        EXPECT_FALSE(t);
    }));
    (void)assets->StartRoutine(assets->GetCommunityDice("EventDice", [&](std::optional<Sprites> s) {
        ++dice;
        EXPECT_FALSE(s);
    }));
    assets->StartGetDiceThumbnailSprite("DiceSkin.None", [&](CommodityAssetManager::Sprite s) {
        ++thumbnail;
        EXPECT_EQ(NameOf(s), "DefaultDie");
    });
    EXPECT_EQ(thumbnail, 1) << "at once";
    // Long enough for the routines to finish and for a second answer to be noticed; the count of
    // running routines below shows that none is left waiting.
    PumpFor(0.1);
    EXPECT_EQ(community, 1);
    EXPECT_EQ(currency, 1);
    EXPECT_EQ(dice, 1);
    EXPECT_EQ(assets->RunningRoutineCount(), 0u);
}

// Requests name only "Spring" and "Acorns"; the matching items are "CommunityEvent>Spring" and
// "InlineIcons>Acorns", so the manager has to add the prefix for each kind.
TEST_F(CommodityAssetTest, CommunityImagesCurrencyIconsAndThumbnails) {
    world.Step(0.016f);
    // The route is published with ">" already written as %3E, and UrlOf uses the same text. The
    // server looks files up by exact route, so the two spellings must agree.
    Offer("CommunityEvent>Spring", "p/CommunityEvent%3ESpring.zip",
          PackageOf(std::vector<std::string>(CommunityEventContentStrings::ImageStrings.begin(),
                                             CommunityEventContentStrings::ImageStrings.end())));
    auto icons = std::vector<std::string>(CommunityEventContentStrings::CurrencyImageStrings.begin(),
                                          CommunityEventContentStrings::CurrencyImageStrings.end());
    // Removes the last of five names, so the answer must keep five places with only place 4 empty.
    icons.pop_back();  // no "flat_icon_xl.png"
    Offer("InlineIcons>Acorns", "p/icons.zip", PackageOf(icons));
    // The 7x7 size differs from the 2x2 images in the packages, so a width of 7 shows that the
    // sprite came from the thumbnail address.
    Publish("thumbs/frame.png", MakePng(7, 7));
    Offer("Frame.Gold", "p/frame.zip", PackageOf({"x.png"}), UrlOf("thumbs/frame.png"));
    // Nothing is published at thumbs/none.png, so the server answers 404 for it.
    Offer("Frame.Broken", "p/frame.zip", PackageOf({"x.png"}), UrlOf("thumbs/none.png"));
    std::optional<Sprites> images;
    std::optional<CommodityAssetManager::Textures> textures;
    int calls = 0;
    (void)assets->StartRoutine(assets->GetCommunityImages("Spring", [&](auto s) {
        images = s;
        ++calls;
    }));
    (void)assets->StartRoutine(assets->GetCommunityEventCurrency("Acorns", [&](auto t) {
        textures = t;
        ++calls;
    }));
    PumpFor(0.05);
    EXPECT_EQ(calls, 0) << "both wait for the manifest";
    TakeManifest();
    ASSERT_TRUE(Pump([&] { return calls == 2; }));
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 12u);
    for (const auto& s : *images) EXPECT_TRUE(s);
    ASSERT_TRUE(textures);
    ASSERT_EQ(textures->size(), 5u);
    // The four icons that exist must be present and also marked readable; presence alone is not
    // enough.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE((*textures)[i] && (*textures)[i]->readable) << i;
    EXPECT_FALSE((*textures)[4]);
    EXPECT_EQ(Warnings("Failed to find community event currency image "), 1u);

    CommodityAssetManager::Sprite gold, broken;
    int thumbs = 0;
    assets->StartGetDiceThumbnailSprite("Frame.Gold", [&](auto s) { gold = s, ++thumbs; });
    assets->StartGetDiceThumbnailSprite("Frame.Broken", [&](auto s) { broken = s, ++thumbs; });
    // Unlike the request for an unknown item, these two go through the server, so their answers
    // need pumped frames.
    ASSERT_TRUE(Pump([&] { return thumbs == 2; }));
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->texture->width, 7);
    EXPECT_EQ(NameOf(broken), "DefaultDie") << "a thumbnail that fails gives the default";
}

// Needs no world or server, because the picture is held in static state. The final null clears
// that state again for whatever runs next.
TEST(DynamicImagesTest, ASecondPictureReplacesAndDestroysTheFirst) {
    DynamicImages::ResetForTests();
    EXPECT_FALSE(DynamicImages::PlayerTempProfileSprite());
    auto first = Engine::UI::Texture2D::Create(10, 20);
    auto second = Engine::UI::Texture2D::Create(30, 40);
    DynamicImages::SetPlayerTempProfileTexture(first);
    ASSERT_TRUE(DynamicImages::PlayerTempProfileSprite());
    // The sprite's rectangle follows the texture: 10 by 20 gives a height of 20.
    EXPECT_EQ(DynamicImages::PlayerTempProfileSprite()->rect.height, 20);
    DynamicImages::SetPlayerTempProfileTexture(second);
    // The old texture is destroyed although the test still holds a pointer to it, so code that
    // keeps a replaced picture is left with a destroyed one.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(DynamicImages::PlayerTempProfileSprite()->texture, second);
    DynamicImages::SetPlayerTempProfileTexture(nullptr);
    EXPECT_FALSE(DynamicImages::PlayerTempProfileTexture());
    EXPECT_FALSE(DynamicImages::PlayerTempProfileSprite());
}

}  // namespace
}  // namespace ContentTests
