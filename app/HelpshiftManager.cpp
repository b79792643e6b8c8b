/*
 * Opens the help desk's FAQs for a signed-in player who has granted the storage permission. When
 * it is not yet granted, ShowHelp hands the platform three callbacks: one opens the FAQs, the
 * other two raise the same alert. They are made at the first request and kept until ResetForTests.
 */
#include "app/HelpshiftManager.h"

#include <optional>

#include "content/localization/LocalizationManager.h"
#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "services/accounts/UserService.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

namespace {

using Modules::Localization::LocalizationManager;
using Talvion::DangerousAndroidPermission;

void Console(const std::string& line) {
    Engine::LogToConsole(line);
}

void ShowFaqsWithoutOptions() {
    // Without an installed SDK nothing is shown.
    if (auto sdk = Talvion::Sdk::HelpDeskSdk::Installed()) sdk->ShowFAQs();
}

void RefusalAlert() {
    KivoGUI::AlertEvent alert;
    const std::string* title = LocalizationManager::GetString(
        "HelpshiftPermissionNotGrantedErrorTitle", "Sorry!",
        "Title for error message popup when a user refuses to grant permission for Helpshift");
    const std::string* message = LocalizationManager::GetString(
        "HelpshiftPermissionNotGrantedErrorMessage", "This feature is only available if you grant us required permissions!",
        "Display this error when a user refuses to grant permission for Helpshift");
    // A missing text becomes an empty one, so the alert is raised in either case.
    alert.Title = title ? *title : "";
    alert.Message = message ? *message : "";
    Duvevoze::Client::Services::DomainEvents::Raise(alert);
}

// The three callbacks, made once and reused.
struct Callbacks {
    Talvion::PermissionCallback granted = [](const std::string& p) {
        Console(p + " permission granted ....");
        ShowFaqsWithoutOptions();
    };
    Talvion::PermissionCallback rationale = [](const std::string& p) {
        Console(p + " permission needs to show rationale ....");
        // A needed rationale is treated as a refusal: the player sees the alert and no second
        // request is made here.
        RefusalAlert();
    };
    Talvion::PermissionCallback denied = [](const std::string& p) {
        Console(p + " permission denied ....");
        RefusalAlert();
    };
};

// Returned by reference so that callers can fill and empty the one stored set. It holds nothing
// until the first request.
std::optional<Callbacks>& Made() {
    static std::optional<Callbacks> callbacks;
    return callbacks;
}

}  // namespace

void HelpshiftManager::ShowHelp() {
    // Each condition that is not met ends the call quietly, with no alert.
    if (!Duvevoze::Client::Services::UserService::Instance().IsLoggedIn()) return;
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    if (!platform) return;
    if (platform->CheckPermission(DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE)) return ShowFaqsWithoutOptions();
    RequestWriteExternalStoragePermissionForHelpshift();
}

void HelpshiftManager::RequestWriteExternalStoragePermissionForHelpshift() {
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    if (!platform) return;
    // The set has to exist before the next line reads it, since using an empty optional is
    // undefined. Later requests reuse it.
    if (!Made()) Made().emplace();
    platform->RequestPermission(DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE, Made()->granted, Made()->rationale,
                                Made()->denied);
}

// Empties the store, so the next request makes a new set.
void HelpshiftManager::ResetForTests() { Made().reset(); }

}  // namespace Zidavo::Client
