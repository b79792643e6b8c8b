/*
 * Sends scores to the app's activity through the native bridge and opens the leaderboard there.
 * Init places a subscription in a process-wide holder; from then on each game over passes through
 * HandleGameOver, which filters by sign-in, game and score before calling SendScore. Both native
 * calls read the identifier from one shared string, so a changed identifier applies from the next
 * call.
 */
#include "platform/leaderboard/GoogleLeaderboardService.h"

#include <exception>
#include <optional>

#include "platform/google/GoogleSignInPort.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "dice/BuildSettings.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/GameExtensions.h"
#include "records/game/PlayerDto.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;

std::string& Id() {
    // Copied from the build setting at first use; a later SetLeaderboardId holds until
    // ResetForTests or the end of the process.
    static std::string id = Dice::BuildSettings::GoogleLeaderboardId;
    return id;
}

// Left to the end of the process (never destroyed after the event bus).
std::optional<DomainEventSubscription>& GameOverHandler() {
    static auto* handler = new std::optional<DomainEventSubscription>();
    return *handler;
}

bool SignedInWithGoogle() {
    // No registered sign-in port counts as signed out; testing for it first keeps GetService from
    // being asked for a missing service.
    return CommonServiceFactory::ServiceExists<IGoogleSignIn>() && CommonServiceFactory::GetService<IGoogleSignIn>().SignedIn();
}

void HandleGameOver(const GameOverEvent& e) {
    if (!SignedInWithGoogle() || !e.GameDto) return;
    const auto player = Duvevoze::Zidavo::Common::GameExtensions::GetDevicePlayer(e.GameDto.get());
    // A score of 0 is not sent, a score of 1 is.
    if (!player || player->Score < 1) return;
    // A failure reaches the event bus, which logs it and goes on.
    if (Engine::World* world = Engine::World::Current()) GoogleLeaderboardService::SendScore(*world, player->Score);
}

}  // namespace

const std::string& GoogleLeaderboardService::LeaderboardId() { return Id(); }
void GoogleLeaderboardService::SetLeaderboardId(std::string id) { Id() = std::move(id); }

Engine::Routine GoogleLeaderboardService::Init() {
    co_await Engine::WaitFrame();
    // Assigning to the single holder replaces the subscription of an earlier run, so running Init
    // twice does not send each score twice.
    GameOverHandler() = DomainEvents::Subscribe<GameOverEvent>([](const GameOverEvent& e) { HandleGameOver(e); });
}

void GoogleLeaderboardService::SendScore(Engine::World& world, int score) {
    world.GetNativeBridge().Call(IGoogleSignIn::ActivityClass, SendScoreMethod, true,
                                 {Engine::Value(LeaderboardId()), Engine::Value(score)});
}

void GoogleLeaderboardService::ShowLeaderboard(Engine::World& world) {
    world.GetConsole().Log("GoogleLeaderboardService ShowLeaderboard...");
    world.GetNativeBridge().Call(IGoogleSignIn::ActivityClass, ShowLeaderboardMethod, true,
                                 {Engine::Value(LeaderboardId())});
    // Reached only when the native call did not throw, so the first log line without this one
    // marks a failed call.
    world.GetConsole().Log("GoogleLeaderboardService ShowLeaderboard finished");
}

void GoogleLeaderboardService::ShowFromHeader(Engine::World& world) {
    // Checked at each press, since the sign-in can change while the header is shown.
    if (!SignedInWithGoogle()) {
        world.GetConsole().LogWarning("Attempt to show leaderboard but not logged in");
        return;
    }
    // The button's caller cannot do anything with a native failure.
    // [dc:leaderboard-show-failure-logged]
    try {
        ShowLeaderboard(world);
    } catch (const std::exception& e) {
        world.GetConsole().LogError(std::string("GoogleLeaderboardService ShowLeaderboard failed: ") + e.what());
    }
}

bool GoogleLeaderboardService::IsHandlingGameOver() { return GameOverHandler().has_value(); }

void GoogleLeaderboardService::ResetForTests() {
    // Empties the holder, so IsHandlingGameOver() is false until Init runs again.
    GameOverHandler().reset();
    Id() = Dice::BuildSettings::GoogleLeaderboardId;
}

}  // namespace Zidavo::Client
