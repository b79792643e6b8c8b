// The board's pictures from an asset bundle, as the woken client installs
// them: through the board's content port, a vanity die's outline texture comes
// from the start-up's asset bundle manager as a sprite of the whole texture,
// and the bundle stays open exactly while a copy of that sprite lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/BoardScreenWiring.h"
#include "app/terminal/StoredLocalGame.h"
#include "content/bundles/AssetBundleChildBinding.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/ZipFixtures.h"
#include "engine/World.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/DiceViewModels.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "tests/content/ImageFixtures.h"
#include "tests/support/QuietWorld.h"

namespace DieOutlineWiring {

using namespace Zidavo::Client;

// Bundle files by item name, as the downloadable content would deploy them.
class OutlineBundles : public IAssetBundleContent {
public:
    std::map<std::string, std::string> files;
    bool IsContentReady() override { return true; }
    bool HasItem(const std::string& name) override { return files.count(name) != 0; }
    void GetBundleFile(const std::string& name, std::function<void(std::optional<std::string>)> done) override {
        done(files.at(name));
    }
};

class DieOutlineWiringTest : public DiceTests::WokenClient {
protected:
    std::shared_ptr<OutlineBundles> bundles = std::make_shared<OutlineBundles>();
    AssetBundleManager* manager = nullptr;

    void SetUp() override {
        DiceTests::WokenClient::SetUp();
        using Duvevoze::Common::CommonServiceFactory;
        ASSERT_TRUE(CommonServiceFactory::ServiceExists<IGameplayContent>());
        manager = dynamic_cast<AssetBundleManager*>(&CommonServiceFactory::GetService<IAssetBundleManager>());
        ASSERT_NE(manager, nullptr);
        // The bundle files as the downloadable content would deploy them.
        manager->Content = bundles;
        const std::filesystem::path folder = World().GetApplication().TemporaryCachePath() / "outline";
        std::filesystem::create_directories(folder);
        const std::vector<uint8_t> png = ContentTests::MakePng(48, 32);
        const auto zip = Dice::Testing::BuildZip({{"die_outline.png", std::string(png.begin(), png.end())},
                                                  {"note.txt", "not a texture"}});
        const std::string path = (folder / "ruby_outline.bundle").string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()),
                                                    static_cast<std::streamsize>(zip.size()));
        bundles->files["ruby_outline"] = path;
    }

    struct Answer {
        int calls = 0;
        SpritePtr sprite;
    };
    std::shared_ptr<Answer> Load(const std::string& bundle, const std::string& asset) {
        auto answer = std::make_shared<Answer>();
        BoardScreenPorts().Content.LoadBundleTexture(bundle, asset, [answer](SpritePtr sprite) {
            ++answer->calls;
            answer->sprite = std::move(sprite);
        });
        DiceTests::StepFrames(World(), 5);
        return answer;
    }
};

TEST_F(DieOutlineWiringTest, TheOutlineTextureArrivesWholeAndItsBundleClosesWithTheLastCopy) {
    auto answer = Load("ruby_outline", "die_outline");
    ASSERT_EQ(answer->calls, 1);
    ASSERT_TRUE(answer->sprite);
    ASSERT_TRUE(answer->sprite->texture);
    EXPECT_EQ(answer->sprite->texture->width, 48);
    EXPECT_EQ(answer->sprite->texture->height, 32);
    EXPECT_EQ(answer->sprite->rect.x, 0.0f);
    EXPECT_EQ(answer->sprite->rect.y, 0.0f);
    EXPECT_EQ(answer->sprite->rect.width, 48.0f);
    EXPECT_EQ(answer->sprite->rect.height, 32.0f);
    EXPECT_EQ(answer->sprite->pivot.x, 0.5f);
    EXPECT_EQ(answer->sprite->pivot.y, 0.5f);
    EXPECT_EQ(answer->sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(manager->OpenBundleCount(), 1u);

    SpritePtr copy = answer->sprite;  // as a slot and its image hold it
    answer->sprite.reset();
    DiceTests::StepFrames(World(), 2);
    EXPECT_EQ(manager->OpenBundleCount(), 1u) << "a copy still shows the texture";
    copy.reset();
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
}

// Every request is answered once: with nothing when the bundle or the texture
// is missing, and no bundle stays open for an empty answer.
TEST_F(DieOutlineWiringTest, AMissingBundleOrTextureAnswersNothingOnce) {
    const std::pair<const char*, const char*> misses[] = {
        {"no_such_bundle", "die_outline"}, {"ruby_outline", "other_outline"}, {"ruby_outline", "note"}};
    for (const auto& [bundle, asset] : misses) {
        SCOPED_TRACE(std::string(bundle) + ":" + asset);
        auto answer = Load(bundle, asset);
        EXPECT_EQ(answer->calls, 1);
        EXPECT_FALSE(answer->sprite);
        EXPECT_EQ(manager->OpenBundleCount(), 0u);
    }
}

// The equipped skin of a player who has one with an effect, as the vanity
// layer tells the board.
class EffectSkinVanity final : public IGameplayVanity {
public:
    std::string EquippedDiceKey() const override { return "RubyDice"; }
    std::string ClassicDiceKey() const override { return "Classic"; }
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string& key) const override {
        if (key != "RubyDice") return std::shared_ptr<const DiceSkinStyle>();
        auto style = std::make_shared<DiceSkinStyle>();
        style->Name = "Ruby";
        style->HasVFX = true;
        style->VfxBundleName = "ruby_vfx";
        return std::shared_ptr<const DiceSkinStyle>(style);
    }
    int CurrentTheme() const override { return 0; }
    std::string ThemeColor(const std::string&) const override { return {}; }
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { action(); }
};

// Each of the board's five dice shows the skin's effect: the template its
// bundle holds under the board's asset name, made under the die while the
// board shows the skin; the bundle is opened once for all five.
TEST_F(DieOutlineWiringTest, EachDieShowsTheEffectOfItsSkinsBundle) {
    using Duvevoze::Common::CommonServiceFactory;
    const std::filesystem::path folder = World().GetApplication().TemporaryCachePath() / "vfx";
    std::filesystem::create_directories(folder);
    const auto zip = Dice::Testing::BuildZip({{std::string(DiceVfxAssetName) + ".template", "RubyDiceEffect\n"}});
    const std::string path = (folder / "ruby_vfx.bundle").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    bundles->files["ruby_vfx"] = path;
    World().RegisterTemplate("RubyDiceEffect", [](Engine::GameObject& o) { o.AddComponent<Engine::UI::RectTransform>(); });

    auto* dice = World().FindObjectOfType<DevicePlayerDiceRollsViewModel>(true);
    ASSERT_NE(dice, nullptr);
    std::vector<AssetBundleChildBinding*> effects;
    for (int i = 1; i <= 5; ++i) {
        Engine::GameObject* part = dice->GetGameObject().Find("Die" + std::to_string(i) + "/" + DiceVfxPartName);
        ASSERT_NE(part, nullptr) << i;
        auto* effect = part->GetComponent<AssetBundleChildBinding>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->propertyName, "VfxBundleName");
        EXPECT_EQ(effect->_assetName, DiceVfxAssetName);
        effects.push_back(effect);
    }

    CommonServiceFactory::Register<IGameplayVanity>(std::make_shared<EffectSkinVanity>());
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(World()));
    GamesManager* store = FindGamesStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(WaitForGamesStore(*store));
    const LocalGameChoice choice = ResumeOrStartLocalGame(*store, "Ann", "Bob");
    ASSERT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(choice.Game));
    DiceTests::StepFrames(World(), 120);
    // The dice read the equipped skin each time they come in.
    ASSERT_TRUE(dice->GetGameObject().ActiveInHierarchy()) << "the board shows";
    dice->GetGameObject().SetActive(false);
    dice->GetGameObject().SetActive(true);
    DiceTests::StepFrames(World(), 10);
    EXPECT_EQ(dice->VfxBundleName(), "ruby_vfx");
    for (AssetBundleChildBinding* effect : effects) {
        ASSERT_NE(effect->InstantiatedChild(), nullptr) << "the effect under the die";
        EXPECT_EQ(effect->InstantiatedChild()->Parent(), &effect->GetGameObject());
        ASSERT_TRUE(effect->HeldTemplate());
        EXPECT_EQ(effect->HeldTemplate()->TemplateName(), "RubyDiceEffect");
    }
    EXPECT_EQ(manager->OpenBundleCount(), 1u);
}

}  // namespace DieOutlineWiring
