#pragma once
// The process-wide state a started client leaves behind, reset between the
// assembled client's tests: before a fresh world is woken, and after one ends
// (its services go first, then the world, then the start-up state).
#include "app/WakeUpClient.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"

namespace DiceTests {

inline void ResetClientState() {
    Zidavo::Client::ResetServicesForTests();
    KivoGUI::KivoApplication::ResetForNewWorld();
    Zidavo::Client::SceneLoader::ResetForTests();
    Zidavo::Client::Bootstrap::ResetForTests();
}

inline void EndClient(Engine::World& world) {
    Zidavo::Client::ResetServicesForTests();
    world.Shutdown();
    ResetClientState();
}

}  // namespace DiceTests
