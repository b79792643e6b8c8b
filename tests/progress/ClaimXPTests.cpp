// The XP claim event: the claim tap binding announces it from its own
// position before its command runs, and every live handler hears it once;
// a destroyed handler hears nothing.
#include <gtest/gtest.h>

#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "progress/effects/ClaimXPEventHandler.h"
#include "ui/framework/commands/GestureBindings.h"

namespace {

using Zidavo::Client::Modules::UI::ClaimXPEvent;

// Keeps a copy of each event it receives, so a test can check both how many times the handler was
// called and what it was given.
class CountingHandler : public Zidavo::Client::ClaimXPEventHandler {
    ENGINE_CLASS(CountingHandler, Zidavo::Client::ClaimXPEventHandler)
public:
    std::vector<ClaimXPEvent> heard;
    void OnEventTriggered(const ClaimXPEvent& e) override { heard.push_back(e); }
};

TEST(ClaimXP, EveryLiveHandlerHearsTheClaimAndADestroyedOneDoesNot) {
    Engine::World world;
    auto& first = world.CreateObject("First").AddComponent<CountingHandler>();
    auto& second = world.CreateObject("Second").AddComponent<CountingHandler>();
    auto& gone = world.CreateObject("Gone").AddComponent<CountingHandler>();
    // The components get their first step before anything is raised, as live objects of a running
    // world would.
    world.Step(0.1f);
    // Destroyed after the step and just before the raise; nothing below reads gone, which no
    // longer names a live component.
    world.DestroyImmediate(gone.GetGameObject());
    Duvevoze::Client::Services::DomainEvents::Raise(ClaimXPEvent({1, 2, 0}, std::nullopt));
    // An ASSERT, because heard[0] is read below and must exist.
    ASSERT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_FALSE(first.heard[0].EndPoint);
}

TEST(ClaimXP, TheClaimTapAnnouncesItsOwnPositionWithoutAnEndPoint) {
    Engine::World world;
    auto& handler = world.CreateObject("Animation").AddComponent<CountingHandler>();
    auto& button = world.CreateObject("Claim");
    button.GetTransform().SetPosition({30.0f, 40.0f});
    auto& tap = button.AddComponent<KivoGUI::ClaimTapBinding>();
    world.Step(0.1f);
    // The throttle is static and so shared by all bindings: an earlier tap could swallow this
    // click. The reset at the end keeps this click from affecting a later test.
    KivoGUI::TapBinding::ResetTapThrottle();
    Engine::UI::PointerEventData click;
    tap.OnPointerClick(click);
    ASSERT_EQ(handler.heard.size(), 1u);
    // The two-dimensional position (30, 40) arrives with a z of 0.
    EXPECT_EQ(handler.heard[0].Origin, Engine::UI::Vec3(30.0f, 40.0f, 0.0f));
    EXPECT_FALSE(handler.heard[0].EndPoint);
    KivoGUI::TapBinding::ResetTapThrottle();
}

}  // namespace
