/*
 * Fits the content layer to a desktop host: it scripts replies to native calls, builds the device
 * description and registers what start-up needs for texts and shared images. Replies, gameplay
 * content, alert icons and the English table are put in only where none exists yet, so whatever
 * was installed earlier wins. The wake-up providers registered here run later, when start-up
 * reaches their steps. The images made in the singletons step are what the alert icons look up
 * afterwards.
 */
#include "app/ContentWiring.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "app/StaticImagesGameplayContent.h"
#include "app/ThemePalette.h"
#include "content/ContentManagers.h"
#include "content/images/StaticImages.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizeDirectManager.h"
#include "core/config/BuildNumber.h"
#include "core/config/ServerConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeInfo.h"
#include "platform/ScreenManager.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/widgets/alerts/AlertIcons.h"
#include "ui/widgets/text/TextInput.h"
#include "vanity/themes/ThemesDatabase.h"

namespace Zidavo::Client {

namespace {

using Modules::Localization::LocalizationManager;

constexpr const char* NotOnThisHost = "not available on this host";

// The value is worked out by the caller even when it is then dropped, and it stays fixed once
// stored. Replies that must be fresh at each call go through AnswerWith instead.
void AnswerOnce(Engine::NativeBridge& bridge, const char* cls, const char* method, Engine::Value answer) {
    if (!bridge.Answers(cls, method)) bridge.Answer(cls, method, std::move(answer));
}

// The alert dialogs' pictures from the shared sprites, asked at each alert:
// none once the sprites' holder is gone.
class StaticImagesAlertIcons final : public IAlertIcons {
public:
    Engine::Value Coach() const override { return Images() ? Images()->Coach() : Engine::Value(); }
    Engine::Value Robot() const override { return Images() ? Images()->Robot() : Engine::Value(); }

private:
    // Looked up for each request and never stored, so no pointer is kept past the holder's life.
    static const StaticImages* Images() {
        using Duvevoze::Common::CommonServiceFactory;
        return CommonServiceFactory::FindService<StaticImages>();
    }
};

// The charge of this machine's battery in percent, read anew ("87"); none
// on a machine without one.
std::optional<std::string> HostBatteryPercent() {
    std::error_code error;
    // With the error code passed in, a missing directory gives an empty range instead of an
    // exception, and the function ends with no value.
    for (const auto& supply : std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        std::ifstream type(supply.path() / "type");
        std::string kind;
        // An entry whose type can't be read is skipped just like a supply of another kind, such as
        // a mains adapter.
        if (!(type >> kind) || kind != "Battery") continue;
        std::ifstream capacity(supply.path() / "capacity");
        int percent = -1;
        // The first battery with a readable charge from 0 to 100 wins. The -1 start and the range
        // test turn down anything else, and the search goes on to the next supply.
        if (capacity >> percent && percent >= 0 && percent <= 100) return std::to_string(percent);
    }
    return std::nullopt;
}

std::string KernelText() {
    utsname name{};
    // On success the text is the system name and release joined by a space, in the form "Linux
    // 6.1.0". If the call fails, the plain name stands in.
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

}  // namespace

void AssignPlaceholderSprites(StaticImages& images) {
    // The arrays the scene sizes itself: the default dice skin's faces 1-6
    // then its held faces, and one cell icon per score category of the
    // legacy board (ones to chance).
    images._defaultDiceSkinSprite.resize(DefaultDiceSkinSlots);
    images._gameBoardsCellIcons.resize(GameBoardsCellIconSlots);
    // The walk comes after both resizes, because elements added later would be left without a
    // placeholder.
    images.ForEachSlot([](const std::string& slot, StaticImages::Sprite& sprite) {
        // A 16 by 16 texture: the board takes an 8 by 8 one for a failed load.
        const std::string name = "Placeholder" + slot;
        auto placeholder = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, name), {0, 0, 16, 16},
                                                      {0.5f, 0.5f}, 100, {});
        placeholder->name = name;
        // The name has to be set before this line, as the move gives the pointer away.
        sprite = Engine::Value::BoxShared(std::move(placeholder));
    });
}

void AssignSceneColors(StaticImages& images) {
    // Opaque and distinct, so a badge title is readable and tells its band.
    images._bronzeBadgeTitleColor = {0.80f, 0.50f, 0.20f, 1.0f};
    images._silverBadgeTitleColor = {0.75f, 0.75f, 0.78f, 1.0f};
    images._amethystBadgeTitleColor = {0.60f, 0.40f, 0.80f, 1.0f};
    images._claimedRewardTintColor = {0.50f, 0.50f, 0.50f, 1.0f};
}

std::string LocaleFromEnvironment() {
    // The usual POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable set to an empty string counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale(value);
        // Cuts the encoding or modifier: "de_DE@euro" gives "de_DE". With neither mark the search
        // returns npos and the whole text is kept.
        locale = locale.substr(0, locale.find_first_of(".@"));
        // This ends the search instead of trying the next variable, since a neutral locale is a
        // choice too: LC_ALL=C with LANG=fr_CA.UTF-8 gives "en_US". "C.UTF-8" arrives here already
        // cut to "C".
        if (locale.empty() || locale == "C" || locale == "POSIX") break;
        return std::string(locale);
    }
    return "en_US";
}

void AnswerNativeCallsFromHost(Engine::World& world) {
    auto& app = world.GetApplication();
    // Only the bare name is replaced, so an operating system text set to something else beforehand
    // stays.
    if (app.OperatingSystem() == "Linux") app.SetOperatingSystem(KernelText());
    auto& bridge = world.GetNativeBridge();
    // Both native classes get the same set of replies, so device facts agree whichever one is
    // asked.
    for (const char* cls : {EngineDeviceInfo::NativeClass, NativeInfo::NativeClass}) {
        AnswerOnce(bridge, cls, "getAppVersionName", app.Version());
        AnswerOnce(bridge, cls, "getPackageName", app.Identifier());
        AnswerOnce(bridge, cls, "getLocale", LocaleFromEnvironment());
        AnswerOnce(bridge, cls, "getDeviceModel", app.DeviceModel());
        AnswerOnce(bridge, cls, "getDeviceBrand", "linux");
        for (const char* identifier : {"getDeviceId", "getSerialNumber", "getAndroidId", "getMacAddress"})
            if (!bridge.Answers(cls, identifier)) bridge.Fail(cls, identifier, NotOnThisHost);
        // The build's own number stands for the app's version code.
        if (!bridge.Answers(cls, "getAppVersionCode"))
            bridge.AnswerWith(cls, "getAppVersionCode",
                              [&world](const Engine::NativeCall&) { return Engine::Value(PackedBuildNumber(world)); });
        // No mobile network: no carrier, as a phone without a SIM card answers.
        AnswerOnce(bridge, cls, "getDeviceCarrier", std::string());
        // The terminal draws with no graphics library.
        if (!bridge.Answers(cls, "getOpenGLESVersion")) bridge.Fail(cls, "getOpenGLESVersion", NotOnThisHost);
        if (!bridge.Answers(cls, "getBatteryLevel"))
            bridge.AnswerWith(cls, "getBatteryLevel", [](const Engine::NativeCall&) {
                // Read inside the callback, so each call sees the current charge. Where no battery
                // is found the callback throws with the text the other refusals use.
                const std::optional<std::string> level = HostBatteryPercent();
                if (!level) throw std::runtime_error(NotOnThisHost);
                return Engine::Value(*level);
            });
    }
    AnswerOnce(bridge, ScreenManager::SystemSettingsClass, "getInt", 1);  // automatic rotation on
}

std::shared_ptr<Duvevoze::Client::Services::DeviceInfo> BuildDeviceInfo(Engine::World& world, const std::string& bundle,
                                                                         Duvevoze::Common::BuildType buildType) {
    auto info = std::make_shared<EngineDeviceInfo>(world, 0, bundle, buildType);
    const auto& language = LocalizationManager::OverrideLanguage();
    // A missing or empty override leaves the description's own language alone.
    if (language && !language->empty()) info->OverrideLanguage(*language);
    return info;
}

void RegisterContentWakeUpSteps() {
    Engine::TypeRegistry::Instance().Register<ScreenManager>(Bootstrap::SingletonLibrary);
    Engine::TypeRegistry::Instance().Register<LocalizeDirectManager>(Bootstrap::SingletonLibrary);
    RegisterContentManagerTypes();
    WakeUpProviders::Provide(WakeUpStep::Localization, [](Bootstrap& b) {
        Engine::World& world = b.GetWorld();
        // A table already packed (a test's) stays.
        if (!world.GetResources().LoadText(LocalizationContent::ResourcePath("en")))
            PackEnglishTable(world.GetResources());
        // The current theme is passed as a function, so it can be read again after the player
        // changes themes. The names go in as a list in the order of ThemeNames.
        LocalizationManager::SetThemes(std::vector<std::string>(std::begin(ThemeNames), std::end(ThemeNames)),
                                       [] { return static_cast<int>(ThemesDatabase::CurrentTheme()); });
        const auto code = LanguageCode(b._language);
        // A language without a code is passed on as no choice at all, not as an empty code.
        LocalizationManager::Initialize(code ? std::optional<std::string>(*code) : std::nullopt);
        const auto localize = [](std::string_view key, std::string_view defaultEnglish, std::string_view comment) {
            const std::string* text = LocalizationManager::GetString(key, defaultEnglish, comment);
            // A missing text comes back as an empty string. A found one is copied, so callers hold
            // no pointer into the manager's storage.
            return text ? *text : std::string();
        };
        KivoGUI::FrameworkTexts::SetLocalizer(localize);
        TimeTextSources::SetLocalizer(localize);
        TimeTextSources::SetLanguageCode([] { return LocalizationManager::CurrentLanguageCode(); });
    });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) {
        auto& holder = b.GetWorld().CreateObject("StaticImages");
        // Keeps the holder through loads that replace all scenes. The alert icons look the images
        // up at every alert, long after this step.
        b.GetWorld().DontDestroyOnLoad(holder);
        auto& images = holder.AddComponent<StaticImages>();
        AssignPlaceholderSprites(images);
        AssignSceneColors(images);
        // For the whole run: re-renders a styled label once when its text generation failed.
        auto& patcher = b.GetWorld().CreateObject("TextPatcher");
        b.GetWorld().DontDestroyOnLoad(patcher);
        patcher.AddComponent<TextPatcher>();
        // The board's pictures come from these images (a test's own content stays).
        if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<IGameplayContent>())
            Duvevoze::Common::CommonServiceFactory::Register<IGameplayContent>(
                std::make_shared<StaticImagesGameplayContent>());
        // Registering the port needs no sprite yet, since the icons fetch their pictures only when
        // asked.
        if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<IAlertIcons>())
            Duvevoze::Common::CommonServiceFactory::Register<IAlertIcons>(std::make_shared<StaticImagesAlertIcons>());
        AddAssetBundleManager(b.GetWorld());
        InstallThemePalette(b.GetWorld());
    });
}

// Undoes state that outlives a single world: localizers, language, themes, forced rotation and the
// registered ports. The holder and patcher objects belong to their world and are not touched here.
void ResetContentForTests() {
    KivoGUI::FrameworkTexts::SetLocalizer(nullptr);
    TimeTextSources::Reset();
    LocalizationManager::ResetForTests();
    LocalizationManager::SetThemes({}, nullptr);
    ScreenManager::SetForceLandscape(false);
    ResetContentManagersForTests();
    ResetThemePaletteForTests();
    // The checks allow a reset when the singletons step never ran. Whatever is registered goes,
    // including content a test supplied itself.
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<IGameplayContent>())
        Duvevoze::Common::CommonServiceFactory::Unregister<IGameplayContent>();
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<IAlertIcons>())
        Duvevoze::Common::CommonServiceFactory::Unregister<IAlertIcons>();
}

}  // namespace Zidavo::Client
