#pragma once
// The connectivity screen as the client places it: over every screen of the
// main scene, a banner "offline, reconnecting" shown from the lost trigger
// until the regained one, then "back online" for a few seconds. The banners
// are driven only by the screen's triggers (ConnectivityViewModel). Beside it
// the framework's waiting-for-service screen, over every screen as well.
#include <string>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Zidavo::Client {

inline constexpr const char* ConnectivityScreenName = "ConnectivityScreen";
inline constexpr const char* OfflineBannerName = "Offline";
inline constexpr const char* BackOnlineBannerName = "BackOnline";
inline constexpr float BackOnlineSeconds = 3.0f;

Engine::GameObject& AddConnectivityScreen(Engine::Scene& scene);

inline constexpr const char* WaitingForServiceScreenName = "WaitingForService";
// Its button that loads the main scene again in place of all scenes.
inline constexpr const char* WaitingForServiceRestartName = "Restart";

// Over every screen too: the framework's waiting screen, hidden until a wait
// for a service starts (WaitingForServiceViewModel).
Engine::GameObject& AddWaitingForServiceScreen(Engine::Scene& scene);

// The text a banner of the screen shows (empty without one).
std::string BannerText(const Engine::GameObject& banner);

}  // namespace Zidavo::Client
