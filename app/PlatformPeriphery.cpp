#include "app/PlatformPeriphery.h"

#include <memory>

#include "accounts/AuthenticationManager.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "dice/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "platform/migration/InstallTracker.h"
#include "platform/migration/MigrationPorts.h"
#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/TPDebugMenu.h"
#include "platform/update/UpdateAppViewModel.h"
#include "records/user/AccountRecords.h"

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

void AddPlatformPeripheryObjects(Engine::Scene& scene) {
    // Hidden after its first frame, until the session open asks for an update.
    scene.CreateObject("UpdateApp").AddComponent<UpdateAppViewModel>();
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
