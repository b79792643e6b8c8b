#pragma once
// A fresh engine world per test, with a screen-sized canvas, and the
// framework's class-wide state reset (a new world is a new run of the app).
#include <gtest/gtest.h>

#include <string>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/segues/SegueManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI::Testing {

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() : world(DiceTests::QuietWorld()) {
        KivoApplication::ResetForNewWorld();
        TapBinding::ResetTapThrottle();
        world.GetScreen().SetSize(1000, 2000);
    }
    ~FrameworkTest() override {
        world.Shutdown();
        KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
    }

    void Step(int frames = 1, float dt = 1.0f / 60) {
        DiceTests::StepFrames(world, frames, dt);
    }
    // Steps at least one frame, then on until no segue is queued or running
    // (a view model without a segue of its own plays a 1 s pop). Returns the
    // time stepped, so tests that also count time can keep their clock.
    float StepUntilSeguesEnd(float dt = 1.0f / 60, int limit = 2000) {
        float elapsed = 0;
        int frames = 0;
        do {
            world.Step(dt);
            elapsed += dt;
        } while (SeguesBusy() && ++frames < limit);
        EXPECT_FALSE(SeguesBusy()) << "segues still running after " << limit << " frames";
        return elapsed;
    }
    bool SeguesBusy() {
        if (auto* manager = dynamic_cast<SegueManager*>(&KivoApplication::Instance().SegueManager()))
            if (manager->PendingCount() > 0) return true;
        for (ViewModel* vm : world.FindObjectsOfType<ViewModel>(true))
            if (vm->IsTransitioning()) return true;
        return false;
    }
    bool Warned(const std::string& fragment) const {
        return const_cast<Engine::World&>(world).GetConsole().Contains(Engine::LogChannel::Warning, fragment);
    }
    bool Errored(const std::string& fragment) const {
        return const_cast<Engine::World&>(world).GetConsole().Contains(Engine::LogChannel::Error, fragment);
    }
    Engine::GameObject& Canvas() {
        if (!canvas_) canvas_ = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
        return *canvas_;
    }
    // A child object with a rectangle of the given size at the parent's centre.
    Engine::GameObject& Panel(const std::string& name, Engine::GameObject& parent, Engine::Vec2 size = {100, 100}) {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& g = world.CreateObject(name, &parent);
        auto& rect = g.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({0, 0});
        return g;
    }

    Engine::World world;

private:
    Engine::GameObject* canvas_ = nullptr;
};

}  // namespace KivoGUI::Testing
