#pragma once
// The games layer's part of the start: its registered singletons
// (GamesManager, PlayerInfoManager) join the engine's type registry, so the
// start-up creates them with the other singletons. Called once by the app.
namespace Zidavo::Client {

void RegisterGamesWakeUpSteps();

}  // namespace Zidavo::Client
