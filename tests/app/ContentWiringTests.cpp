// The assembled client's device facts, texts, shared images and screen: what
// the wake-up installs and what the terminal game then shows.
#include <gtest/gtest.h>

#include <sstream>

#include "services/api/DiceNetworkRequestFactory.h"
#include "app/ContentWiring.h"
#include "app/WakeUpClient.h"
#include "app/terminal/LocalConsoleGame.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizeDirectManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeInfo.h"
#include "platform/ScreenManager.h"
#include "services/DeviceInfo.h"
#include "tests/app/ClientReset.h"
#include "tests/app/TerminalScripts.h"
#include "tests/main/TestIsolation.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/alerts/AlertIcons.h"

namespace {

const bool ContentWiringAdded = DiceTests::AddReset(&Zidavo::Client::ResetContentForTests);

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Modules::Localization::LocalizationManager;

class ContentWiring : public ::testing::Test {
protected:
    ContentWiring() {
        DiceTests::ResetClientState();
    }
    ~ContentWiring() override {
        DiceTests::EndClient(world);
    }
    void Wake() {
        Zidavo::Client::StartClient(world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    }
    std::string Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        Zidavo::Client::LocalConsoleGameOptions options;
        options.Player1Name = "Ann";
        options.Player2Name = "Bob";
        options.Seed = 7;
        EXPECT_EQ(Zidavo::Client::RunLocalConsoleGame(in, out, options), 0);
        return out.str();
    }
    std::size_t MissingKeyWarnings() {
        std::size_t n = 0;
        for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning))
            if (line.text.find("Localized value for key") != std::string::npos) ++n;
        return n;
    }
    Engine::World world{DiceTests::QuietWorld()};
};

TEST_F(ContentWiring, WakeUpDescribesTheDeviceMeasuresTheScreenAndFillsTheImages) {
    world.GetNativeBridge().Answer(Zidavo::Client::EngineDeviceInfo::NativeClass, "getLocale", "de_AT");
    Wake();
    // Step 13 ran with the start-up's language setting (English), not the device's.
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");

    auto published = Duvevoze::Client::Services::DeviceInfo::Instance();
    ASSERT_TRUE(published);
    EXPECT_EQ(published->Bundle, "vuzezuv");
    EXPECT_EQ(published->Locale, "de_AT");
    EXPECT_EQ(published->Device, "linux");
    EXPECT_EQ(published->Version(), world.GetApplication().Version());
    EXPECT_EQ(published->IMEI, "Unavailable");  // this host has no hardware identifiers
    EXPECT_EQ(published->Platform, Duvevoze::Common::Platform::Android);
    // The device query goes out with requests, never to the log.
    for (const auto& line : world.GetConsole().Lines()) EXPECT_EQ(line.text.find("c_platform="), std::string::npos);

    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, "ScreenManager: Screen metrics: "
                                                                       "[ScreenLayoutChangedEvent: IsLandscape=False"));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ScreenManager>());
    EXPECT_TRUE(CommonServiceFactory::GetService<Zidavo::Client::ScreenManager>().IsReady());

    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::StaticImages>());
    auto& images = CommonServiceFactory::GetService<Zidavo::Client::StaticImages>();
    int empty = 0;
    images.ForEachSlot([&](const std::string&, Engine::Value& slot) { empty += slot.IsNull(); });
    EXPECT_EQ(empty, 0);
    EXPECT_FALSE(images.CommodityImageSprite(std::string_view("ZizizevEdud"), true, false).IsNull());
    // Each band of levels has its own opaque badge title colour, as the scene would give.
    const Engine::Color bronze = images.GetBadgeTitleColorForLevel(10), silver = images.GetBadgeTitleColorForLevel(11),
                        amethyst = images.GetBadgeTitleColorForLevel(21);
    const auto same = [](const Engine::Color& x, const Engine::Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    EXPECT_FALSE(same(bronze, silver));
    EXPECT_FALSE(same(silver, amethyst));
    EXPECT_FALSE(same(bronze, amethyst));
    for (const Engine::Color& c : {bronze, silver, amethyst, images.ClaimedRewardTintColor()}) {
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_GT(c.r + c.g + c.b, 0.0f) << "not black";
    }
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::LocalizeDirectManager>());
}

// The alert dialogs' pictures are the shared sprites: the coach for unusual
// activity, the robot else.
// Every device fact both readers ask this host for is answered: the build's
// number stands for the version code (read anew, so a packed "BuildInfo"
// shows), no carrier, no OpenGL ES, and the battery's charge where there is one.
TEST_F(ContentWiring, TheHostAnswersTheBuildNumberCarrierGraphicsAndBattery) {
    Wake();
    using Zidavo::Client::EngineDeviceInfo;
    using Zidavo::Client::NativeInfo;
    struct Case {
        const char* name;
        std::string buildNumber;
    };
    for (const Case& c : {Case{"game reader", EngineDeviceInfo::GetAppBuildNumber(world, false)},
                          Case{"platform reader", NativeInfo::GetAppBuildNumber(world, false)}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.buildNumber, "local");
    }
    world.GetResources().SetText("BuildInfo", R"({"BuildNumber":812})");
    EXPECT_EQ(NativeInfo::GetAppBuildNumber(world, false), "812");
    EXPECT_EQ(EngineDeviceInfo::GetAppBuildNumber(world, true), "812");
    EXPECT_EQ(NativeInfo::GetDeviceCarrier(world, false), "");
    EXPECT_EQ(EngineDeviceInfo::GetDeviceCarrier(world, false), "");
    EXPECT_EQ(NativeInfo::GetOpenGLESVersion(world, false), "unavailable");
    // A charge in percent, or none (-1) on a machine without a battery.
    const float battery = NativeInfo::GetBatteryLevel(world);
    EXPECT_TRUE(battery == -1.0f || (battery >= 0.0f && battery <= 100.0f)) << battery;
    for (const char* method : {"getAppVersionCode", "getDeviceCarrier", "getOpenGLESVersion", "getBatteryLevel"})
        EXPECT_TRUE(world.GetNativeBridge().Answers(NativeInfo::NativeClass, method)) << method;
}

TEST_F(ContentWiring, AlertIconsAreTheSharedCoachAndRobot) {
    Wake();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IAlertIcons>());
    const auto& icons = CommonServiceFactory::GetService<Zidavo::Client::IAlertIcons>();
    const auto& images = CommonServiceFactory::GetService<Zidavo::Client::StaticImages>();
    ASSERT_FALSE(images.Coach().IsNull());
    EXPECT_EQ(icons.Coach(), images.Coach());
    EXPECT_EQ(icons.Robot(), images.Robot());
    EXPECT_FALSE(icons.Coach() == icons.Robot());
}

TEST_F(ContentWiring, AStoredLanguageChoiceIsTheDevicesLanguageForTheServer) {
    world.GetPrefs().SetString("OverrideLanguage", "fr");
    Wake();
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");  // no French table: English
    EXPECT_EQ(Duvevoze::Client::Services::DeviceInfo::Instance()->Locale, "fr");
}

TEST_F(ContentWiring, TheTerminalGameShowsTheTablesTexts) {
    // A packed English table of the test's own, so the texts can only come from it.
    Zidavo::Client::LocalizationContent table;
    table.Set({{"Chance", {"", "Lucky Dip"}},
               {"TurnWithNoScore", {"", "Pick a box first"}},
               {"ForfeitConfirmDialogTitle", {"", "Giving up"}}});
    world.GetResources().SetText(Zidavo::Client::LocalizationContent::ResourcePath("en"), table.Pack());
    Wake();
    // Ann holds a die and rolls three times, so no prompt of the board asks for keys of its own.
    const std::string script = "r\nh 1\nr\nr\np\ns 13\np\nr\nm\nf\ny\n";
    const std::string out = Play(script);
    EXPECT_NE(out.find("! Pick a box first"), std::string::npos) << out;
    EXPECT_NE(out.find("Ann scored Lucky Dip."), std::string::npos) << out;
    EXPECT_NE(out.find("Giving up:"), std::string::npos) << out;
    // Keys this table lacks show their defaults, each warned about once.
    const std::size_t warned = MissingKeyWarnings();
    EXPECT_GT(warned, 0u);
    Play(script);
    EXPECT_EQ(MissingKeyWarnings(), warned);
}

TEST_F(ContentWiring, TheEnglishTableHoldsEveryKeyOfAWholeGame) {
    Wake();
    const std::string out = Play("p\nh 1\n" + Dice::Testing::FullGameScriptAnsweringPrompts());
    EXPECT_NE(out.find("== ROLL 3 TIMES! =="), std::string::npos);
    EXPECT_NE(out.find("== RIGHT SECTION =="), std::string::npos);
    EXPECT_NE(out.find("Game over:"), std::string::npos);
    EXPECT_EQ(MissingKeyWarnings(), 0u);
    // The framework's own texts too.
    for (const char* key : {"ExitApplicationTitle", "ExitYes", "ExitNo", "AlertDialogActionLabel"})
        EXPECT_NE(LocalizationManager::GetString(key), nullptr) << key;
    // A key that is missing from the table logs one warning, however often it is asked.
    KivoGUI::FrameworkTexts::GetString("NoSuchKeyAnywhere", "Fallback", "A note");
    EXPECT_EQ(KivoGUI::FrameworkTexts::GetString("NoSuchKeyAnywhere", "Fallback", "A note"), "Fallback");
    EXPECT_EQ(MissingKeyWarnings(), 1u);
}

}  // namespace
