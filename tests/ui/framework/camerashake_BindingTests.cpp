// CameraShakeBinding: tilts the root canvas with noise, strongest halfway,
// and leaves it as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/bindings/effect/CameraShakeBinding.h"
#include "ui/framework/navigation/RootCanvasInfo.h"

namespace KivoGUI::Testing {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::RenderMode;

// The fixture registers a new one, built from the same constant, for each test, so the draws
// behind the noise start from the same state every time.
class FixedRandom : public Duvevoze::Common::IRandom {
public:
    Duvevoze::Common::RandomGenerator& Random() override { return generator; }
    Duvevoze::Common::RandomGenerator generator{7};
};

// Thirty of these steps make up one 3 s shake, which the frame counts in the tests rely on.
constexpr float kDt = 0.1f;
// All three angles are non-zero, so a binding that reset the canvas to zero instead of putting the
// old angles back would fail.
const Engine::EulerAngles kStart{4, -6, 10};

class CameraShakeTest : public FrameworkTest {
protected:
    // The random source is registered before the binding exists, and the canvas gets its mode and
    // angles before any shake can record them. The closing step gives the new components a frame
    // before a test fires.
    CameraShakeTest() {
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<FixedRandom>());
        Canvas().AddComponent<RootCanvasInfoService>();
        canvas = Canvas().GetComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        CanvasTransform().SetLocalEulerAngles(kStart);
        shake = &world.CreateObject("Effects").AddComponent<CameraShakeBinding>();
        shake->bindingTag = "Shake";
        Step(1, kDt);
    }
    // The factory is reached through static calls, so the registration would otherwise outlive
    // this test.
    ~CameraShakeTest() override { CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>(); }

    Engine::Transform& CanvasTransform() { return Canvas().GetTransform(); }
    Engine::EulerAngles Angles() { return CanvasTransform().LocalEulerAngles(); }

    Engine::UI::Canvas* canvas = nullptr;
    CameraShakeBinding* shake = nullptr;
};

TEST(CameraShakeIntensityTest, RisesToOneHalfwayAndFallsBackToNothing) {
    // These points lie on a triangle, 1 - |2t - 1|: t = 0.25 gives 1 - 0.5 = 0.5, and so does t =
    // 0.75.
    const struct {
        float t, intensity;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CameraShakeBinding::Intensity(c.t), c.intensity) << "t=" << c.t;
}

TEST_F(CameraShakeTest, TiltStaysInsideTheEnvelopeAndTheAnglesComeBack) {
    shake->Fire({});
    // No step has run yet, so the change of mode has to happen inside Fire itself.
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
    EXPECT_EQ(Angles(), kStart);  // no strength at the start
    // The early group is frames 1 to 3, where t is at most 0.1 and the intensity at most 0.2,
    // which allows 10 degrees. The rest includes the peak.
    float largestEarly = 0, largestMiddle = 0;
    for (int frame = 1; frame < 30; ++frame) {
        Step(1, kDt);
        const float t = static_cast<float>(frame) * kDt / 3.0f;
        // At frame 15, t is 0.5 and the limit is the full 50 degrees; at frame 3 it is 10. The
        // small addition absorbs float rounding.
        const float limit = CameraShakeBinding::Intensity(t) * 50.0f + 1e-3f;
        const Engine::EulerAngles a = Angles();
        EXPECT_LE(std::abs(a.x - kStart.x), limit) << "frame " << frame;
        EXPECT_LE(std::abs(a.y - kStart.y), limit) << "frame " << frame;
        EXPECT_EQ(a.z, kStart.z);
        EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
        const float tilt = std::max(std::abs(a.x - kStart.x), std::abs(a.y - kStart.y));
        (frame <= 3 ? largestEarly : largestMiddle) = std::max(frame <= 3 ? largestEarly : largestMiddle, tilt);
    }
    EXPECT_GT(largestMiddle, largestEarly);
    EXPECT_GT(largestMiddle, 1.0f);  // it does shake
    // The loop ended at 2.9 s. Two more steps reach 3.1 s, so the result does not hang on how
    // thirty additions of 0.1 round.
    Step(2, kDt);                    // past 3 s
    EXPECT_EQ(Angles(), kStart);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);  // kept without _restoreRenderMode
}

TEST_F(CameraShakeTest, RenderModeIsRestoredOnlyWhenAsked) {
    shake->_restoreRenderMode = true;
    shake->Fire({});
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
    Step(32, kDt);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(Angles(), kStart);
}

TEST_F(CameraShakeTest, ASecondTriggerShakesAlongsideAndTheCanvasEndsWhereItStarted) {
    shake->_restoreRenderMode = true;
    shake->Fire({});
    Step(10, kDt);                // 1 s into the first shake: the canvas is tilted now
    ASSERT_NE(Angles(), kStart);
    shake->Fire({});              // runs until 4 s
    Step(21, kDt);                // the first has ended
    // At 3.1 s the first shake is over, yet the mode must hold although restoring was asked for,
    // because the second still needs it.
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
    // Five frames are sampled, since noise could put a single frame back on the start angles.
    bool stillShaking = false;
    for (int frame = 0; frame < 5; ++frame) {
        Step(1, kDt);
        stillShaking = stillShaking || Angles() != kStart;
    }
    EXPECT_TRUE(stillShaking);
    Step(10, kDt);
    EXPECT_EQ(Angles(), kStart);  // the angles before the first shake, not a tilted middle
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
}

TEST_F(CameraShakeTest, AShakeCutShortStillPutsTheCanvasBack) {
    shake->_restoreRenderMode = true;
    shake->Fire({});
    Step(12, kDt);
    ASSERT_NE(Angles(), kStart);
    shake->GetGameObject().SetActive(false);  // its routines stop
    // Checked without a step: putting the canvas back has to happen during the deactivation, as
    // the stopped routines will not run again.
    EXPECT_EQ(Angles(), kStart);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
}

TEST_F(CameraShakeTest, WithoutARootCanvasNothingHappens) {
    // The Canvas component stays, so its mode and angles can still be read; what goes is the
    // service added by the fixture.
    world.DestroyImmediate(*Canvas().GetComponent<RootCanvasInfoService>());
    shake->Fire({});
    Step(5, kDt);
    EXPECT_EQ(Angles(), kStart);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
}

}  // namespace
}  // namespace KivoGUI::Testing
