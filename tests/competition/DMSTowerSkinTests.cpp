// The tower screen's skin: white colours and no gradients before a skin is
// applied; a skin without image paths leaves the defaults in the images that
// have one and nothing in the others, with no download counted; a challenge
// button whose picture fails to download shows the default and the count
// returns to 0, also when applied twice; a screen out of sight takes its
// skin only when its segue completes.
#include "CompetitionFixture.h"

#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowersManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"

namespace CompetitionTests {
namespace TowerSkin {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSTowerViewModel;
using Image = DMSTowerViewModel::ThemeImage;

// A tower of its own id (the skins are kept per id for the process) with the skin's JSON.
Ptr<TowerInfoModel> Skinned(const std::string& id, const std::string& json) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    info->Tower->Name = "Skinned";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    info->Status = std::make_shared<TowerStatusModel>();
    if (!json.empty()) {
        info->Tower->Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
        info->Tower->Skin->PropertiesJson = json;
    }
    return info;
}

class DMSTowerSkinTest : public CompetitionTest {
protected:
    DMSTowerViewModel* screen = nullptr;
    Zidavo::Client::StaticImages* images = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        Zidavo::Client::TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
        Zidavo::Client::TowersManager::SetReadyToPlayTest([] { return false; });
        images = &world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
        // Each default told apart by its name.
        images->_defaultHeaderBackgroundSprite = Engine::Value(std::string("header"));
        images->_defaultChallengeButtonSprite = Engine::Value(std::string("button"));
        images->_defaultBackArrowSprite = Engine::Value(std::string("back"));
        images->_defaultInfoIconSprite = Engine::Value(std::string("info"));
        images->_defaultDMSTierHeaderChevronSprite = Engine::Value(std::string("chevron"));
        images->_defaultAvatarSlotImageSprite = Engine::Value(std::string("slot"));
        images->_defaultDMSHighestReachedBannerSprite = Engine::Value(std::string("highest"));
        images->_defaultDMSWinStreakBannerSprite = Engine::Value(std::string("streak"));
        screen = &world->CreateObject("Tower").AddComponent<DMSTowerViewModel>();
        Step(1);
    }
    void TearDown() override {
        Zidavo::Client::TowersManager::SetRequestQueue(nullptr);
        Zidavo::Client::TowersManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    std::string Shown(Image image) const {
        const auto& value = screen->ThemeImageValue(image);
        return value.IsNull() ? std::string("none") : value.TryAs<std::string>().value_or("a picture");
    }
};

TEST_F(DMSTowerSkinTest, BeforeASkinTheColoursAreWhiteAndNoGradient) {
    EXPECT_EQ(screen->ThemeColor(&Zidavo::Client::DiceMasters::TowerSkinColorSettings::TimerTextColor), Engine::Color::White());
    EXPECT_TRUE(screen->TowerGradient().IsNull());
    EXPECT_TRUE(screen->StreakCircleGradient().IsNull());
}

TEST_F(DMSTowerSkinTest, ASkinWithoutImagePathsShowsTheDefaults) {
    screen->SetTower(Skinned("skin-plain", R"({"ColorSettings":{"TimerTextColor":"#80FF0000"}})"));
    EXPECT_EQ(screen->LoadingThemeImages(), 0);
    const std::pair<Image, const char*> expected[] = {
        {Image::TowerBackground, "header"}, {Image::ChallengeButtonBackground, "button"},
        {Image::ChallengeButtonBackgroundHighlight, "button"}, {Image::HeaderBackButton, "back"}, {Image::InfoImage, "info"},
        {Image::TierHeaderChevronImage, "chevron"}, {Image::ProfileHubImage, "slot"}, {Image::ProfileHubImageComplete, "slot"},
        {Image::HighestReachedBanner, "highest"}, {Image::WinStreakBanner, "streak"}, {Image::HeaderTitle, "none"},
        {Image::FtueImage1, "none"}, {Image::FtueImage2, "none"}, {Image::ArrowImage, "none"}, {Image::TierHeaderImage, "none"}};
    for (const auto& [image, shown] : expected) EXPECT_EQ(Shown(image), shown) << DMSTowerViewModel::ThemeImageName(image);
    const auto timer = screen->ThemeColor(&Zidavo::Client::DiceMasters::TowerSkinColorSettings::TimerTextColor);
    EXPECT_NEAR(timer.r, 1.0f, 1e-4) << "ARGB read: red";
    EXPECT_NEAR(timer.a, 0x80 / 255.0f, 1e-4) << "at half alpha";
    EXPECT_FALSE(screen->TowerGradient().IsNull());
    screen->SetDefaultTowerImages();
    EXPECT_EQ(Shown(Image::ChallengeButtonBackground), "button") << "a second pass keeps the shared default";
    EXPECT_EQ(images->DefaultChallengeButtonSprite().TryAs<std::string>(), std::optional<std::string>("button"));
}

TEST_F(DMSTowerSkinTest, AFailedButtonPictureShowsTheDefaultAndTheCountReturnsToZero) {
    world->CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    Step(1);
    // Refused: outside the content folder.
    const std::string skin = R"({"ImagePaths":{"ChallengeButtonImagePath":"file:///no/such/folder/button.png"}})";
    screen->SetTower(Skinned("skin-failing", skin));
    for (int i = 0; i < 200 && screen->IsLoadingThemeImages(); ++i) Step(1);
    EXPECT_EQ(screen->LoadingThemeImages(), 0) << "the refusal answered: no download left";
    EXPECT_EQ(Shown(Image::ChallengeButtonBackground), "button");
    screen->ApplyTowerTheme();
    for (int i = 0; i < 200 && screen->IsLoadingThemeImages(); ++i) Step(1);
    EXPECT_EQ(screen->LoadingThemeImages(), 0) << "a second pass counts from 0, never below";
    EXPECT_EQ(Shown(Image::ChallengeButtonBackground), "button");
    EXPECT_EQ(Shown(Image::ChallengeButtonBackgroundHighlight), "button") << "no path: the default at once";
    EXPECT_EQ(Shown(Image::TowerBackground), "header");
}

// A tower set on a screen out of sight waits for the screen: its skin (and
// its pictures) come once the screen's segue completes.
TEST_F(DMSTowerSkinTest, AScreenOutOfSightTakesItsSkinWhenItsSegueCompletes) {
    const auto timer = [this] { return screen->ThemeColor(&Zidavo::Client::DiceMasters::TowerSkinColorSettings::TimerTextColor); };
    screen->GetGameObject().SetActive(false);
    screen->SetTower(Skinned("skin-out-of-sight", R"({"ColorSettings":{"TimerTextColor":"#80FF0000"}})"));
    EXPECT_EQ(timer(), Engine::Color::White()) << "not applied out of sight";
    screen->GetGameObject().SetActive(true);
    Step(1);
    screen->HandleSegueComplete();
    EXPECT_NEAR(timer().a, 0x80 / 255.0f, 1e-4) << "applied once the screen is in";
    EXPECT_NEAR(timer().r, 1.0f, 1e-4);
}

}  // namespace TowerSkin
}  // namespace CompetitionTests
