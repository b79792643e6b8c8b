#pragma once
// A fresh world per test, stepped on the fake clock, with the process-wide
// state the widgets touch put back afterwards.
#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/animation/TweenTargets.h"

namespace Zidavo::Client {

class WidgetsTest : public ::testing::Test {
public:  // table rows drive the fixture from lambdas
    WidgetsTest() : world(DiceTests::QuietWorld()) { KivoGUI::KivoApplication::ResetForNewWorld(); }
    ~WidgetsTest() override {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        KivoGUI::Views::EndOfGameProbe() = nullptr;
        TweenTargetsProvider::Clear();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::CommandRegistry::Instance().Clear();
    }
    void Step(float dt = 1.0f / 60, int frames = 1) {
        DiceTests::StepFrames(world, frames, dt);
    }
    // Steps in frames of `dt` until `seconds` of game time have passed.
    void StepSeconds(double seconds, float dt = 0.1f) {
        const double end = world.GetTime().Time() + seconds - 1e-6;
        while (world.GetTime().Time() < end) world.Step(dt);
    }
    double Now() const { return world.GetTime().Time(); }

    Engine::World world;
};

}  // namespace Zidavo::Client
