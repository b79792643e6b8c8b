#pragma once
// A fixture for the tests of the assembled client: the process-wide state a
// started client leaves behind is reset, then a fresh world is woken; after
// the test the services go first, then the world, then the start-up state.
#include <gtest/gtest.h>

#include <memory>

#include "app/WakeUpClient.h"
#include "engine/World.h"
#include "tests/app/ClientReset.h"

namespace DiceTests {

class WokenClient : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClientState();
        _world = std::make_unique<Engine::World>();
        Zidavo::Client::StartClient(*_world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*_world));
    }

    void TearDown() override {
        if (_world) EndClient(*_world);
        _world.reset();
    }

    Engine::World& World() { return *_world; }

private:
    std::unique_ptr<Engine::World> _world;
};

}  // namespace DiceTests
