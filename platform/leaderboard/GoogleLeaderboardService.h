#pragma once
// GoogleLeaderboardService: posts the device player's final score of every
// finished game to the games-services leaderboard, and shows that
// leaderboard, through two methods of the app's activity (the native side
// calls the games-services SDK):
//
//   component.StartRoutine(GoogleLeaderboardService::Init());   // once, at start-up
//   GoogleLeaderboardService::ShowFromHeader(world);            // the lobby header's button
//
// A score goes out only while signed in with Google, for a game over that
// carries a game with a device player whose score is at least 1. Static
// members only; main thread (the native calls are synchronous).
#include <string>

#include "engine/Routine.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class GoogleLeaderboardService {
public:
    static constexpr const char* SendScoreMethod = "sendToGoogleLeaderboard";
    static constexpr const char* ShowLeaderboardMethod = "showLeaderboard";

    // The leaderboard's identifier in the games-services console (a build
    // setting by default).
    static const std::string& LeaderboardId();
    static void SetLeaderboardId(std::string id);

    // Waits one frame, then handles every game over (one handler, however
    // often it runs).
    static Engine::Routine Init();
    // A failing native call throws Engine::NativeBridgeError.
    static void SendScore(Engine::World& world, int score);
    static void ShowLeaderboard(Engine::World& world);
    // The lobby header's leaderboard command: shows it when signed in with
    // Google, else warns; a failing native call is logged here, not thrown.
    static void ShowFromHeader(Engine::World& world);

    static bool IsHandlingGameOver();
    static void ResetForTests();
};

}  // namespace Zidavo::Client
