#pragma once
// The assembled client's wiring of the platform's periphery: the migrations
// from the earlier native app (wake-up steps 9, 10 and 26), the games-services
// leaderboard (step 29), the update prompt and, outside release builds, the
// platform's debug menu.
namespace Engine {
class Scene;
}

namespace Zidavo::Client {

// The debug menu's object on the main scene (development builds only).
inline constexpr const char* DebugMenuObjectName = "TPDebugMenu";

// The update screen's captions (their keys; English "Update" and "Maybe
// Later" as shown) and its store badge, a picture per language.
inline constexpr const char* UpdateAppCaptionKey = "UpdateAppButton";
inline constexpr const char* UpdateAppLaterCaptionKey = "UpdateAppLaterButton";
inline constexpr const char* UpdateAppStoreBadgeFormat = "UpdateAppStoreBadge_{0}";

void RegisterPlatformPeripheryWakeUpSteps();
// The update prompt and the debug menu, on the main scene.
void AddPlatformPeripheryObjects(Engine::Scene& scene);
// The migrated user and token, the leaderboard's handler (tests).
void ResetPlatformPeripheryForTests();

}  // namespace Zidavo::Client
