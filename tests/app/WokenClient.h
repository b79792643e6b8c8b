#pragma once
// A fixture for the tests of the assembled client: the process-wide state a
// started client leaves behind is reset, then a fresh world is woken; after
// the test the services go first, then the world, then the start-up state.
#include <gtest/gtest.h>

#include <memory>

#include "app/WakeUpClient.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"

namespace DiceTests {

class WokenClient : public ::testing::Test {
protected:
    void SetUp() override {
        Zidavo::Client::ResetServicesForTests();
        KivoGUI::KivoApplication::ResetForNewWorld();
        Zidavo::Client::SceneLoader::ResetForTests();
        Zidavo::Client::Bootstrap::ResetForTests();
        _world = std::make_unique<Engine::World>();
        Zidavo::Client::StartClient(*_world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*_world));
    }

    void TearDown() override {
        Zidavo::Client::ResetServicesForTests();
        if (_world) _world->Shutdown();
        _world.reset();
        Zidavo::Client::SceneLoader::ResetForTests();
        Zidavo::Client::Bootstrap::ResetForTests();
    }

    Engine::World& World() { return *_world; }

private:
    std::unique_ptr<Engine::World> _world;
};

}  // namespace DiceTests
