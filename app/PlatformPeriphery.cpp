#include "app/PlatformPeriphery.h"

#include <memory>

#include "accounts/AuthenticationManager.h"
#include "content/localization/LocalizedComponents.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "dice/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/StyledText.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "platform/migration/InstallTracker.h"
#include "platform/migration/MigrationPorts.h"
#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/TPDebugMenu.h"
#include "platform/update/UpdateAppViewModel.h"
#include "records/user/AccountRecords.h"
#include "ui/framework/bindings/BoundParts.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

void LogStep(const std::string& text) {
    static const auto log = Duvevoze::Common::LogManager::GetLogger("WakeUp");
    Duvevoze::Common::LoggerExtensions::Info(*log, text);
}

}  // namespace

void RegisterPlatformPeripheryWakeUpSteps() {
    // The install tracker migrates the earlier app's account as it is
    // created: here, so that it has run before its user is read.
    WakeUpProviders::Provide(WakeUpStep::MigratedUser, [](Bootstrap& b) {
        Engine::World& world = b.GetWorld();
        if (!world.FindObjectOfType<Talvion::InstallTracker>()) {
            auto& tracker = world.CreateObject("InstallTracker");
            world.DontDestroyOnLoad(tracker);
            tracker.AddComponent<Talvion::InstallTracker>();
        }
        const auto& user = Talvion::InstallTracker::MigratedUser();
        if (!user) return LogStep("Wake-up step 9 (migrated user) ran: none");
        if (user->IsGuest) AuthenticationManager::SetGuestLogin(true);
        // Developer impersonation (step 16) may still replace it.
        b.InitialUser = user;
        LogStep("Wake-up step 9 (migrated user) ran: user " + std::to_string(user->Id));
    });
    // The token goes to the social network's manager, which keeps only that
    // the network is in use; without one it is dropped. Never kept here.
    WakeUpProviders::Provide(WakeUpStep::MigratedSocialLogin, [](Bootstrap&) {
        const auto token = Talvion::NativeMigrator::TakeMigratedFacebookAccessToken();
        if (!token) return;
        if (!CommonServiceFactory::ServiceExists<Talvion::IMigratedSocialLogin>())
            return LogStep("Wake-up step 10 (migrated social login) ran: no social network, dropped");
        CommonServiceFactory::GetService<Talvion::IMigratedSocialLogin>().SetMigratedFacebookToken(*token);
        LogStep("Wake-up step 10 (migrated social login) ran");
    });
    WakeUpProviders::Provide(WakeUpStep::NativeMigration,
                             [](Bootstrap& b) { Talvion::NativeMigrator::MigrateIfNeeded(b.GetWorld()); });
    WakeUpProviders::Provide(WakeUpStep::LeaderboardSetUp,
                             [](Bootstrap& b) { b.StartRoutine(GoogleLeaderboardService::Init()); });
}

namespace {

// The client packs no art: the generic badge is a named placeholder, as the
// shared images are.
Engine::Value StoreBadgeSprite() {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, "UpdateAppStoreBadge"), {0, 0, 16, 16},
                                             {0.5f, 0.5f}, 100, {});
    sprite->name = "UpdateAppStoreBadge";
    return Engine::Value::BoxShared(std::move(sprite));
}

// A button's caption as the screen designs it: its English text, its key and
// the translators' note; the key's text replaces it once a table has one.
template <class Label, class Localize>
Localize& AddCaption(Engine::World& world, Engine::GameObject& button, const char* english, const char* key,
                     const char* context) {
    auto& caption = KivoGUI::AddPart(world, button, "Label");
    caption.AddComponent<Label>().SetText(english);
    auto& localize = caption.AddComponent<Localize>();
    localize.localizationKey = key;
    localize.localizationContext = context;
    return localize;
}

// The update screen's two buttons with their captions, and the store's badge
// in the player's language (the generic one when the language has none).
void AddUpdateAppScreen(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& screen = scene.CreateObject("UpdateApp");
    screen.AddComponent<Engine::UI::RectTransform>();
    // Hidden after its first frame, until the session open asks for an update.
    screen.AddComponent<UpdateAppViewModel>();
    auto& update = KivoGUI::AddCommandButton(world, screen, "UpdateApp");
    auto& updateCaption = AddCaption<Engine::UI::Text, LocalizeText>(world, update, "Update", UpdateAppCaptionKey,
                                                                      "Button of the update screen: opens the store page");
    // A translation's leading courtesy word is dropped; the caption is in capitals.
    updateCaption.GetGameObject().AddComponent<PostProcessRemoveLeadingText>()._textToRemove = "Please ";
    updateCaption.GetGameObject().AddComponent<PostProcessCapitalization>()._capitalization = CapitalizationOptions::Uppercase;
    auto& later = KivoGUI::AddCommandButton(world, screen, "Dismiss");
    auto& laterCaption = AddCaption<Engine::UI::StyledText, LocalizeRichText>(
        world, later, "later", UpdateAppLaterCaptionKey, "Button of the update screen: closes it for now");
    laterCaption.GetGameObject().AddComponent<PostProcessPrepend>()._prependWith = "Maybe ";
    laterCaption.GetGameObject().AddComponent<PostProcessCapitalization>()._capitalization = CapitalizationOptions::CapitalizeWords;
    auto& badge = KivoGUI::AddPart(world, screen, "StoreBadge");
    badge.AddComponent<Engine::UI::Image>();
    auto& localizedBadge = badge.AddComponent<LocalizeImage>();
    localizedBadge.imageNameFormat = UpdateAppStoreBadgeFormat;
    localizedBadge.DefaultImage = StoreBadgeSprite();
}

}  // namespace

void AddPlatformPeripheryObjects(Engine::Scene& scene) {
    AddUpdateAppScreen(scene);
#if !DICE_IS_RELEASE_BUILD
    // Development builds only: the platform's diagnostic panel, behind its gesture.
    scene.CreateObject(DebugMenuObjectName).AddComponent<Talvion::TPDebugMenu>();
#endif
}

void ResetPlatformPeripheryForTests() {
    Talvion::NativeMigrator::ResetForTests();
    Talvion::InstallTracker::ResetForTests();
    GoogleLeaderboardService::ResetForTests();
}

}  // namespace Zidavo::Client
