// The XP claim particles: burst sizes in single precision (checked against a
// C program built with the system's compiler), their delays, the fade, a
// burst without an end point leaving the event as raised, a zero distance,
// and no images.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progress/effects/XPClaimAnimations.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Modules::UI::ClaimXPEvent;

// What a C program says of ceilf(duration * rate) in single precision, and in
// double precision after widening the float.
std::string CeilingsByC(float duration, unsigned rate) {
    // The process id in the folder name keeps test runs going on at the same time from overwriting
    // each other's program.
    const auto folder = std::filesystem::temp_directory_path() / ("xp_particles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto source = folder / "count.c";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the compiler reads the file. In the program, volatile forces the product to be stored as a
    // float, so no extra precision reaches ceilf.
    std::ofstream(source) << "#include <math.h>\n#include <stdio.h>\n#include <stdlib.h>\n"
                             "int main(int c, char** v) { volatile float d = strtof(v[1], 0); volatile unsigned r = "
                             "(unsigned)atoi(v[2]);\n"
                             "  volatile float p = d * (float)r; printf(\"%d %d\", (int)ceilf(p), (int)ceil((double)d * r));"
                             " return 0; }\n";
    const auto program = folder / "count";
    // No optimisation and no contraction, so the multiplication is rounded on its own. The paths
    // are quoted because a temporary folder may contain spaces.
    const std::string build = "cc -O0 -ffp-contract=off -o '" + program.string() + "' '" + source.string() + "' -lm 2>&1";
    // This text equals none of the expected results, so a machine without a working cc fails the
    // test and does not pass it silently.
    if (std::system(build.c_str()) != 0) return "no compiler";
    char duration_text[32];
    // Nine significant digits are enough to bring any float back unchanged: 0.6f is written as
    // 0.600000024 and strtof reads the same bits.
    std::snprintf(duration_text, sizeof duration_text, "%.9g", duration);
    const std::string run = "'" + program.string() + "' " + duration_text + " " + std::to_string(rate);
    std::string out;
    // If the program cannot be started, out stays empty and the comparison in the test fails.
    if (FILE* pipe = ::popen(run.c_str(), "r")) {
        char buffer[64];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    std::filesystem::remove_all(folder);
    return out;
}

TEST(XPParticlesTest, BurstSizesInSinglePrecisionAgreeWithC) {
    struct Case {
        float duration;
        uint32_t rate;
        uint32_t count;
        const char* byC;  // single, then widened to double
    };
    // 0.6f lies slightly above 0.6. Times 60 it is about 36.0000014, which rounds to 36 as a
    // float, but stays above 36 in double and gives 37. Times 45 the excess survives even as a
    // float, so both give 28. Widening before the ceiling would add a particle to the first two
    // bursts.
    const Case cases[] = {
        {0.6f, 60, 36, "36 37"},
        {0.6f, 40, 24, "24 25"},
        {0.6f, 45, 28, "28 28"},
        {0.5f, 45, 23, "23 23"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XPParticles::Count(c.duration, c.rate), c.count) << c.duration << " x " << c.rate;
        EXPECT_EQ(CeilingsByC(c.duration, c.rate), c.byC) << c.duration << " x " << c.rate;
    }
    // With no duration or no rate the count is zero, so a burst can be empty without being an
    // error.
    EXPECT_EQ(XPParticles::Count(0.0f, 60), 0u);
    EXPECT_EQ(XPParticles::Count(0.6f, 0), 0u);
}

// The delay is index times duration over count, so the first particle leaves at once and the last,
// 35 of 36, at 0.5833 s: one gap before the 0.6 s are up.
TEST(XPParticlesTest, DelaysSpreadTheBurstOverTheDuration) {
    EXPECT_FLOAT_EQ(XPParticles::Delay(0, 0.6f, 36), 0.0f);
    EXPECT_FLOAT_EQ(XPParticles::Delay(1, 0.6f, 36), 0.6f / 36);
    EXPECT_FLOAT_EQ(XPParticles::Delay(35, 0.6f, 36), 35 * 0.6f / 36);
    EXPECT_NEAR(XPParticles::Delay(35, 0.6f, 36), 0.5833f, 1e-4);
}

// Halfway, the smooth step weight is 0.25 * (3 - 1) = 0.5, so the value is 1 - 0.7 * 0.5 = 0.65.
// Past the end, the clamp keeps the cubic from running away from 0.3.
TEST(XPParticlesTest, TheFadeIsASmoothStepTowardPointThree) {
    EXPECT_FLOAT_EQ(XPParticles::SmoothStep(1.0f, 0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(XPParticles::SmoothStep(1.0f, 0.3f, 0.5f), 0.65f);
    EXPECT_FLOAT_EQ(XPParticles::SmoothStep(1.0f, 0.3f, 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(XPParticles::SmoothStep(1.0f, 0.3f, 7.0f), 0.3f) << "t is clamped";
}

// Builds a canvas with one star image and a linear burst at the bar. The raw pointers refer to
// objects owned by the world and are valid for as long as it lives.
class XPAnimationTest : public ::testing::Test {
protected:
    XPAnimationTest() {
        Engine::World::BuildScope build(world);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
        Engine::GameObject& imageObject = world.CreateObject("Star", canvas);
        imageObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({10, 10});
        image = &imageObject.AddComponent<Engine::UI::Image>();
        Engine::GameObject& at = world.CreateObject("Bar", canvas);
        at.AddComponent<Engine::UI::RectTransform>();
        at.GetTransform().SetPosition({300, 0});
        linear = &at.AddComponent<XPLinearAnimation>();
        linear->_particleImages = {image};
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    // The particles alive under the burst's parent.
    int Particles() const {
        // Until the first burst there may be no parent yet, which counts as no particles.
        if (!linear->_parentObj) return 0;
        int count = 0;
        // Particles already asked to be destroyed can still be in the child list, so they are not
        // counted.
        for (std::size_t i = 0; i < linear->_parentObj->ChildCount(); ++i)
            if (!linear->_parentObj->Child(i)->IsDestroyRequested()) ++count;
        return count;
    }

    Engine::World world;
    Engine::GameObject* canvas = nullptr;
    Engine::UI::Image* image = nullptr;
    XPLinearAnimation* linear = nullptr;
};

TEST_F(XPAnimationTest, ABurstWithoutAnEndPointFliesToTheComponentAndLeavesTheEventAsRaised) {
    Step();  // the handler registers on its first frame
    // The start is set 300 units left of the place read here, so the flight length is known: at
    // 750 units a second it takes 0.4 s.
    const Engine::Vec2 bar = linear->GetGameObject().GetTransform().Position();
    ClaimXPEvent claim({bar.x - 300, bar.y, 0}, std::nullopt);
    DomainEvents::Raise(claim);
    EXPECT_FALSE(claim.EndPoint) << "the event is left as it was raised";
    // All 36 are made as soon as the claim is raised; their delays only hold back when each one
    // sets off.
    EXPECT_EQ(Particles(), 36);
    EXPECT_NEAR(linear->_particleLifetime, 300.0f / 750.0f, 1e-6);
    // 0.4 s of flight after the last one leaves at 0.583 s: all gone within 1.1 s.
    Step(66);
    EXPECT_EQ(Particles(), 0);
}

TEST_F(XPAnimationTest, AZeroDistanceMakesNoFlight) {
    Step();
    linear->_animationDuration = 0.0f;  // no time: no particle at all
    // Start and explicit end are the same point, so the distance is zero wherever the component
    // stands.
    ClaimXPEvent none({300, 0, 0}, Engine::UI::Vec3{300, 0, 0});
    DomainEvents::Raise(none);
    EXPECT_EQ(Particles(), 0);
    // One frame's time at 60 a second gives a burst of exactly one particle, which can be followed
    // frame by frame.
    linear->_animationDuration = 1.0f / 60;
    DomainEvents::Raise(none);
    ASSERT_EQ(Particles(), 1);
    EXPECT_EQ(linear->_particleLifetime, 0.0f);
    Step();  // shown at its target
    Step();  // and gone on the next frame
    EXPECT_EQ(Particles(), 0);
}

TEST_F(XPAnimationTest, WithoutImagesNoParticleIsMade) {
    // Cleared before the first step, so the handler still registers and hears the claim, but has
    // no picture to make a particle from.
    linear->_particleImages.clear();
    Step();
    DomainEvents::Raise(ClaimXPEvent({0, 0, 0}, std::nullopt));
    EXPECT_EQ(Particles(), 0);
}

TEST_F(XPAnimationTest, AHiddenEffectShowsNoBurst) {
    Step();
    // Hidden only after the handler has registered, so the claim still reaches the component.
    linear->GetGameObject().SetActive(false);
    // Counted before the claim, so only errors caused by the claim itself matter.
    const std::size_t errors = world.GetConsole().Count(Engine::LogChannel::Error);
    DomainEvents::Raise(ClaimXPEvent({0, 0, 0}, std::nullopt));
    EXPECT_EQ(Particles(), 0);
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Error), errors) << "quietly: no routine asked of a hidden object";
    linear->GetGameObject().SetActive(true);
    DomainEvents::Raise(ClaimXPEvent({0, 0, 0}, std::nullopt));
    // 36 and not 72: the claim made while hidden was dropped, and the effect works again without
    // waiting for a frame.
    EXPECT_EQ(Particles(), 36);
}

// A parent set on the template elsewhere in the scene is taken under the
// component, where each burst places it, as a parent made on first use is.
TEST_F(XPAnimationTest, ATemplatesParentIsTakenUnderTheComponent) {
    Engine::GameObject& elsewhere = world.CreateObject("Particles", canvas);
    elsewhere.AddComponent<Engine::UI::RectTransform>();
    // Set before the first step, while the object still hangs under the canvas beside the
    // component.
    linear->_parentObj = &elsewhere;
    Step();
    DomainEvents::Raise(ClaimXPEvent({40, 20, 0}, std::nullopt));
    EXPECT_EQ(elsewhere.Parent(), &linear->GetGameObject());
    // The position is checked after the move to the new parent: it is the claim's start point and
    // not the component's own place.
    EXPECT_EQ(elsewhere.GetTransform().Position(), (Engine::Vec2{40, 20})) << "at the tapped control";
    EXPECT_EQ(Particles(), 36);

    Engine::GameObject& at = world.CreateObject("Panel", canvas);
    at.AddComponent<Engine::UI::RectTransform>();
    // Away from the claim's start at the origin, so the two possible places for the radial parent
    // can be told apart.
    at.GetTransform().SetPosition({-50, 10});
    auto& radial = at.AddComponent<XPRadialAnimation>();
    radial._particleImages = {image};
    Engine::GameObject& own = world.CreateObject("RadialParticles", canvas);
    own.AddComponent<Engine::UI::RectTransform>();
    radial._parentObj = &own;
    // The radial component was added later and needs a first frame of its own before it hears
    // claims.
    Step();
    DomainEvents::Raise(ClaimXPEvent({0, 0, 0}, std::nullopt));
    EXPECT_EQ(own.Parent(), &at);
    EXPECT_EQ(own.GetTransform().Position(), at.GetTransform().Position());
}

TEST_F(XPAnimationTest, ARadialBurstThrowsItsDefaultTwentyFour) {
    Engine::GameObject& at = world.CreateObject("Panel", canvas);
    at.AddComponent<Engine::UI::RectTransform>();
    auto& radial = at.AddComponent<XPRadialAnimation>();
    radial._particleImages = {image};
    Step();
    DomainEvents::Raise(ClaimXPEvent({0, 0, 0}, std::nullopt));
    // The parent is made by the first burst, so this must hold before its children are counted.
    // The fixture's linear burst hears the same claim, but its particles go under its own parent
    // and do not add to the 24.
    ASSERT_TRUE(radial._parentObj);
    EXPECT_EQ(radial._parentObj->ChildCount(), 24u);
    EXPECT_EQ(radial._parentObj->GetTransform().Position(), at.GetTransform().Position()) << "END: the component's own place";
}

}  // namespace
}  // namespace Zidavo::Client
