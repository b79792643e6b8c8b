// Commodity pictures: the atlas builder's slots (placement, margins, crops,
// the slot limit), the image binding's sources (each asked once) and the
// prize cell.
#include <gtest/gtest.h>

#include <mutex>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/economy/CommodityImageBinding.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "store/economy/CommodityTextViewModel.h"
#include "store/ports/EconomyPorts.h"

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::Texture2D;
using Zidavo::Client::CommoditySpritesheetBuilder;
namespace Common = Duvevoze::Common;

// Factory and logger in one object, so the lines of different loggers meet in one list. The level
// is kept beside the text to let a test count warnings and errors apart.
class LevelledLog final : public Common::ILoggerFactory, public Common::ILogger {
public:
    // The returned pointer shares ownership with self but points at this object. With self empty
    // it would still point here yet keep nothing alive, so self has to be set before loggers are
    // handed out.
    std::shared_ptr<Common::ILogger> GetLogger(std::string_view) override { return {self, this}; }
    bool IsEnabled(Common::LogLevel) const override { return true; }
    void Log(Common::LogLevel level, std::string_view message) override {
        std::lock_guard lock(_lock);
        Lines.emplace_back(level, message);
    }
    // Matches the level and the whole text, not a part of it; each match adds 1 through the bool.
    int Count(Common::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& [l, m] : Lines) n += l == level && m == text;
        return n;
    }
    // While set to the log itself this is an ownership cycle, which keeps the log alive until
    // TearDown resets it.
    std::shared_ptr<void> self;
    std::vector<std::pair<Common::LogLevel, std::string>> Lines;

private:
    std::mutex _lock;
};

// A picture whose every pixel tells its own position.
std::shared_ptr<Texture2D> Picture(int w, int h) {
    auto picture = Texture2D::CreateWritable(w, h);
    // Column and row go into the first two channels, so pixel (60, 12) reads {60, 12, 7, 255}. One
    // byte holds up to 255, and a side longer than 256 would repeat values.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            picture->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    return picture;
}

// A 256 by 128 atlas with two 64 by 64 slots, small enough that a third key already finds it full.
class SpritesheetTest : public ::testing::Test {
protected:
    std::shared_ptr<LevelledLog> log = std::make_shared<LevelledLog>();
    // Read while the fixture is constructed, before SetUp installs the test's log, so this is the
    // factory to put back.
    std::shared_ptr<Common::ILoggerFactory> oldFactory = Common::LogManager::Instance().Factory();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    CommoditySpritesheetBuilder* builder = nullptr;
    // Differs from a cleared pixel (all 0) and from a picture's pixel (third channel 7), so a test
    // can tell untouched, cleared and copied apart.
    static constexpr Texture2D::Rgba Paint{9, 9, 9, 9};

    void SetUp() override {
        log->self = log;
        Common::LogManager::Instance().SetFactory(log);
        // The component belongs to the world; this raw pointer is good until the world is reset.
        builder = &world->CreateObject("Atlas").AddComponent<CommoditySpritesheetBuilder>();
        builder->_spritesheet = Texture2D::CreateWritable(256, 128);
        // Paint the atlas so cleared margins show.
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 128; ++y) builder->_spritesheet->SetPixel(x, y, Paint);
        builder->_spriteAsset = std::make_shared<Engine::UI::TextSpriteAsset>();
        // Names count from 1 but the list from 0: slot 0 goes with DynamicCommodity_1.
        for (int i = 1; i <= 12; ++i) builder->_spriteAsset->spriteInfoList.push_back({"DynamicCommodity_" + std::to_string(i)});
        builder->_spriteCoordinates = {{64, 0}, {0, 64}};
        builder->_spriteSize = {64, 64};
    }
    void TearDown() override {
        // The world goes first, while the log is still installed, so that its objects are gone
        // before the factory changes. Resetting self last breaks the cycle.
        world.reset();
        Common::LogManager::Instance().SetFactory(oldFactory);
        log->self.reset();
    }
    const Engine::UI::TextSprite& Entry(int slot) { return builder->_spriteAsset->spriteInfoList[static_cast<std::size_t>(slot)]; }
    Texture2D::Rgba At(int x, int y) { return builder->_spritesheet->GetPixel(x, y); }
};

// The margins are half of what the picture leaves free: (64 - 60) / 2 = 2 columns and (64 - 40) /
// 2 = 12 rows. With the slot at (64, 0) the entry therefore starts at (66, 12).
TEST_F(SpritesheetTest, ASmallerPictureIsCentredWithTransparentMargins) {
    builder->AddSprite(Picture(60, 40), "Season7.Currency");
    EXPECT_EQ(builder->DynamicSpritesAdded(), 1);
    // One upload for the whole picture, not one per pixel; the painting in SetUp is not counted.
    EXPECT_EQ(builder->_spritesheet->Uploads(), 1);
    std::string name;
    ASSERT_TRUE(CommodityStringHelper::TryGetDynamicKey(std::string("Season7.Currency"), name));
    EXPECT_EQ(name, "DynamicCommodity_1");
    const auto& entry = Entry(0);
    EXPECT_EQ(entry.x, 66);
    EXPECT_EQ(entry.y, 12);
    EXPECT_EQ(entry.width, 60);
    EXPECT_EQ(entry.height, 40);
    EXPECT_EQ(entry.xAdvance, 70);
    EXPECT_FLOAT_EQ(entry.yOffset, 32);
    EXPECT_EQ(Entry(1).width, 0) << "other slots' entries untouched";
    // The picture at (2, 12) within the slot, pixel for pixel.
    for (int c = 0; c < 60; ++c)
        for (int r = 0; r < 40; ++r)
            ASSERT_EQ(At(64 + 2 + c, 12 + r), (Texture2D::Rgba{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), 7, 255}));
    // Two columns each side, 12 rows below and above: all four channels 0.
    for (int r = 0; r < 64; ++r)
        for (int c : {0, 1, 62, 63}) ASSERT_EQ(At(64 + c, r), Texture2D::Rgba{}) << c << "," << r;
    // The picture covers rows 12 to 51, so 11 and 52 are the margin rows touching it, and 0 and 63
    // the slot's outer rows.
    for (int c = 0; c < 64; ++c)
        for (int r : {0, 11, 52, 63}) ASSERT_EQ(At(64 + c, r), Texture2D::Rgba{}) << c << "," << r;
    // One column left of the slot, and below, one row past its last: clearing must not reach the
    // neighbours.
    EXPECT_EQ(At(63, 0), Paint) << "outside the slot";
    EXPECT_EQ(At(64, 64), Paint);
}

// A picture of exactly the slot's size has no margins and draws no warning; the limit is
// inclusive.
TEST_F(SpritesheetTest, ExactAndLargerPictures) {
    builder->AddSprite(Picture(64, 64), "Exact");
    EXPECT_EQ(At(64, 0), (Texture2D::Rgba{0, 0, 7, 255}));
    EXPECT_EQ(At(127, 63), (Texture2D::Rgba{63, 63, 7, 255}));
    EXPECT_EQ(Entry(0).x, 64);
    EXPECT_EQ(log->Count(Common::LogLevel::Warn, CommoditySpritesheetBuilder::OversizeWarning), 0);

    // Larger: warned, cropped to the slot at (0, 64).
    builder->AddSprite(Picture(80, 70), "Large");
    EXPECT_EQ(log->Count(Common::LogLevel::Warn, CommoditySpritesheetBuilder::OversizeWarning), 1);
    // Atlas (63, 127) is offset (63, 63) in the slot at (0, 64) and shows the picture's own (63,
    // 63). The crop thus starts at the picture's origin; a centred one would show {71, 66, 7, 255}
    // here.
    EXPECT_EQ(At(63, 127), (Texture2D::Rgba{63, 63, 7, 255}));
    // Column 64 of the 80 wide picture would land here if the copy were not cut off.
    EXPECT_EQ(At(64, 64), Paint) << "the crop stays within its slot";
    EXPECT_EQ(At(127, 63), (Texture2D::Rgba{63, 63, 7, 255})) << "the first slot unchanged";
    EXPECT_EQ(Entry(1).width, 80) << "the entry keeps the picture's own size";
    EXPECT_EQ(builder->DynamicSpritesAdded(), 2);
}

// Refused calls must leave the counter, the uploads and the key lookup as they were.
TEST_F(SpritesheetTest, ADuplicateKeyOrAFullAtlasChangesNothing) {
    builder->AddSprite(Picture(10, 10), "K");
    // A known key is dropped even with a different picture, and uses up no slot.
    builder->AddSprite(Picture(20, 20), "K");
    EXPECT_EQ(builder->DynamicSpritesAdded(), 1);
    EXPECT_EQ(builder->_spritesheet->Uploads(), 1);
    builder->AddSprite("L", Picture(10, 10));  // the key-first order
    EXPECT_EQ(builder->DynamicSpritesAdded(), 2);
    // Both slots are taken by K and L, so this key is refused with an error.
    builder->AddSprite(Picture(10, 10), "M");
    EXPECT_EQ(builder->DynamicSpritesAdded(), 2);
    EXPECT_EQ(log->Count(Common::LogLevel::Error, CommoditySpritesheetBuilder::FullError), 1);
    // A refused key must not be known to the lookup, or texts would name a sprite that was not
    // drawn.
    EXPECT_FALSE(CommodityStringHelper::HasDynamicCommodityKey(std::string("M")));
    // The atlas is still full here, so an unchanged error count shows that a missing picture is
    // turned away before the check for a free slot.
    builder->AddSprite(nullptr, "N");
    EXPECT_EQ(log->Count(Common::LogLevel::Error, CommoditySpritesheetBuilder::FullError), 1) << "no picture: nothing";
}

// More slot coordinates than texts can name: ten are used.
TEST_F(SpritesheetTest, AtMostTenSlots) {
    // Twelve slots in one row, 16 apart: the last spans columns 176 to 191 and still fits the
    // atlas, so its width is not what limits the count.
    builder->_spriteCoordinates.clear();
    for (int i = 0; i < 12; ++i) builder->_spriteCoordinates.push_back({static_cast<float>(i * 16), 0});
    builder->_spriteSize = {16, 16};
    for (int i = 0; i < 12; ++i) builder->AddSprite(Picture(16, 16), "Key" + std::to_string(i));
    EXPECT_EQ(builder->SlotCount(), 10);
    EXPECT_EQ(builder->DynamicSpritesAdded(), 10);
    // Key10 and Key11 are refused, with one error for each call.
    EXPECT_EQ(log->Count(Common::LogLevel::Error, CommoditySpritesheetBuilder::FullError), 2);
    EXPECT_EQ(At(10 * 16, 0), Paint) << "the eleventh slot is never written";
    std::string name;
    // Key9 is the tenth key added, since the keys count from 0 and the sprite names from 1.
    ASSERT_TRUE(CommodityStringHelper::TryGetDynamicKey(std::string("Key9"), name));
    EXPECT_EQ(name, "DynamicCommodity_10");
}

// ---- the image binding ----

class Pictures final : public Zidavo::Client::ICommodityPictures {
public:
    // Asked and Pending grow together, so Pending.at(i) answers the request Asked[i]. Both kinds
    // of request share the lists, and no answer is given until a test calls it, which lets tests
    // choose late arrivals.
    std::vector<std::string> Asked;
    std::vector<Answer> Pending;
    void GetVanityItemThumbnailSprite(const std::string& key, const Engine::Value&, Answer answer) override {
        Asked.push_back(key);
        Pending.push_back(std::move(answer));
    }
    void GetSpriteFromUrl(const std::string& url, Answer answer) override {
        Asked.push_back(url);
        Pending.push_back(std::move(answer));
    }
};

class Maze final : public Zidavo::Client::IMazeAssets {
public:
    int Asked = 0;
    // Holds the latest callback; a second request would replace the first, so the tests also check
    // that Asked stays at 1.
    std::function<void(const Engine::Value&)> Pending;
    void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override {
        ++Asked;
        Pending = std::move(answer);
    }
};

// Records what the binding would show instead of drawing it, with a null picture written as
// "none", so tests can check the order of pictures.
class WatchedBinding : public Zidavo::Client::CommodityImageBinding {
    ENGINE_CLASS(WatchedBinding, Zidavo::Client::CommodityImageBinding)
public:
    static void Describe(Engine::ClassBuilder<WatchedBinding>&) {}
    std::vector<std::string> Shown;

protected:
    void ShowPicture(const Engine::Value& picture) override { Shown.push_back(picture.IsNull() ? "none" : picture.ToString()); }
};

class ImageBindingTest : public ::testing::Test {
protected:
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<Maze> maze = std::make_shared<Maze>();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    WatchedBinding* binding = nullptr;

    void SetUp() override {
        // The fakes are registered before the binding is created, so they are in place whenever it
        // looks for them.
        CommonServiceFactory::Register<Zidavo::Client::ICommodityPictures>(pictures);
        CommonServiceFactory::Register<Zidavo::Client::IMazeAssets>(maze);
        binding = &world->CreateObject("Image").AddComponent<WatchedBinding>();
    }
    void TearDown() override { world.reset(); }
};

// Follows one binding through repeated, null and replaced keys; the requests made so far are the
// measure of what it remembers.
TEST_F(ImageBindingTest, AVanityItemsThumbnailIsAskedOnceForTheSameKey) {
    binding->ReceiveValue(Engine::Value("Paws.VanityDice"));
    EXPECT_TRUE(binding->ShouldLoadVanityImage());
    EXPECT_EQ(pictures->Asked, (std::vector<std::string>{"Paws.VanityDice"}));
    EXPECT_EQ(binding->Shown, (std::vector<std::string>{"none"})) << "the old picture goes at once";
    pictures->Pending.at(0)(Engine::Value("thumb"));
    EXPECT_EQ(binding->Shown.back(), "thumb");
    binding->ReceiveValue(Engine::Value("Paws.VanityDice"));
    binding->ReceiveValue(Engine::Value());  // null: no picture, the key stays
    EXPECT_EQ(binding->Shown.back(), "none");
    binding->ReceiveValue(Engine::Value("Paws.VanityDice"));
    // Still one request after three deliveries of the key, even with a null between them.
    EXPECT_EQ(pictures->Asked.size(), 1u);
    EXPECT_EQ(binding->CommodityKey(), "Paws.VanityDice");

    // A frame is a vanity item too; a late answer for a replaced key is dropped.
    binding->ReceiveValue(Engine::Value("Gold.VF.1"));
    // Replaces the frame's key while its request, the second one, is unanswered.
    binding->ReceiveValue(Engine::Value("BonusRoll"));
    EXPECT_FALSE(binding->ShouldLoadVanityImage());
    const auto shown = binding->Shown.size();
    // The answer belongs to Gold.VF.1 but BonusRoll is current, so nothing more may be shown.
    pictures->Pending.at(1)(Engine::Value("late"));
    EXPECT_EQ(binding->Shown.size(), shown);

    binding->_useDefaultVanityItemImages = true;
    binding->ReceiveValue(Engine::Value("Dots.VanityDice"));
    // The two requests are those for Paws.VanityDice and Gold.VF.1; the flag keeps Dots.VanityDice
    // from adding a third.
    EXPECT_EQ(pictures->Asked.size(), 2u) << "the static picture instead";
}

TEST_F(ImageBindingTest, TheMazeIconIsFetchedOnce) {
    binding->ReceiveValue(Engine::Value("Maze.Currency"));
    EXPECT_EQ(maze->Asked, 1);
    EXPECT_TRUE(binding->Shown.empty()) << "waits for the icon";
    maze->Pending(Engine::Value("coin"));
    EXPECT_EQ(binding->Shown, (std::vector<std::string>{"coin"}));
    binding->ReceiveValue(Engine::Value("BonusRoll"));
    binding->ReceiveValue(Engine::Value("Maze.Currency"));
    // Coming back to the key shows the kept icon without a new request.
    EXPECT_EQ(maze->Asked, 1);
    EXPECT_EQ(binding->Shown.back(), "coin");
}

// While the icon is on its way a key shown in between gives way to the static
// picture, and an icon arriving for a key no longer shown is kept, not shown.
TEST_F(ImageBindingTest, TheMazeIconOnItsWay) {
    binding->ReceiveValue(Engine::Value("Maze.Currency"));
    binding->ReceiveValue(Engine::Value("Paws.VanityDice"));
    pictures->Pending.at(0)(Engine::Value("thumb"));
    ASSERT_EQ(binding->Shown.back(), "thumb");
    // The first request is still open, so this second visit must not start another, but it does
    // have to clear the thumbnail left by the other key.
    binding->ReceiveValue(Engine::Value("Maze.Currency"));
    EXPECT_EQ(maze->Asked, 1);
    EXPECT_EQ(binding->Shown.back(), "none") << "not the vanity thumbnail";
    binding->ReceiveValue(Engine::Value("BonusRoll"));
    const auto shown = binding->Shown.size();
    maze->Pending(Engine::Value("coin"));
    EXPECT_EQ(binding->Shown.size(), shown);
    // The icon that arrived unseen under BonusRoll is shown now, from what was kept.
    binding->ReceiveValue(Engine::Value("Maze.Currency"));
    EXPECT_EQ(binding->Shown.back(), "coin");
    EXPECT_EQ(maze->Asked, 1);
}

// The picture's source depends on the data: a cell with a commodity key makes no request, one
// without a key asks for the address it was given.
TEST(CommodityTextViewModelTest, PrizeCells) {
    auto pictures = std::make_shared<Pictures>();
    CommonServiceFactory::Register<Zidavo::Client::ICommodityPictures>(pictures);
    Engine::World world;
    auto& cell = world.CreateObject("Cell").AddComponent<Zidavo::Client::CommodityTextViewModel>();
    // From a thousand up the quantity is shortened, 1500 to "1.5K", while the 3 below is written
    // in full.
    cell.SetData({"Bonus", 1500, std::string("BonusRoll"), ""});
    EXPECT_EQ(cell.PrizeText(), "Bonus");
    EXPECT_EQ(cell.PrizeQuantity(), "1.5K");
    EXPECT_TRUE(pictures->Asked.empty()) << "a commodity has a static picture";
    cell.SetData({"Prize", 3, std::nullopt, "https://cdn.localhost/prize.png"});
    EXPECT_EQ(cell.PrizeQuantity(), "3");
    ASSERT_EQ(pictures->Asked, (std::vector<std::string>{"https://cdn.localhost/prize.png"}));
    // The request is answered by hand; the cell's image is read after that.
    pictures->Pending.at(0)(Engine::Value("prize"));
    EXPECT_EQ(cell.PrizeImage().ToString(), "prize");
}

}  // namespace
