/*
 * Drives the application's toaster through simulated time and checks where toasts stand, how long
 * they live and when their slots free up. The fixture registers a toast template of known height,
 * sets up the canvas and fetches the toaster; tests then show toasts, advance time with Step and
 * measure lower edges. Lifetimes run from ShowToast, so the time StepUntilSeguesEnd returns counts
 * towards them.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/toasts/Toaster.h"
#include "ui/framework/toasts/ToastViewModel.h"

namespace KivoGUI::Testing {
namespace {

constexpr float ToastHeight = 80.0f;

class ToasterTest : public FrameworkTest {
protected:
    ToasterTest() {
        world.RegisterTemplate("Kivo.Toast", [](Engine::GameObject& root) {
            auto& rect = root.AddComponent<Engine::UI::RectTransform>();
            rect.SetSizeDelta({400, ToastHeight});
            root.AddComponent<ToastViewModel>();
        });
        Canvas();
        // The reference cast throws if the application holds another kind of toaster, so the
        // fixture fails at once instead of leaving a null pointer.
        toaster = &dynamic_cast<Toaster&>(KivoApplication::Instance().Toaster());
        Step();
    }

    // The pointers are good only until a toast is destroyed, so query again after steps that may
    // end one.
    std::vector<ToastViewModel*> Toasts() { return world.FindObjectsOfType<ToastViewModel>(); }
    static float Bottom(ToastViewModel* toast) {
        return toast->GetGameObject().GetComponent<Engine::UI::RectTransform>()->GetWorldCorners()[0].y;
    }

    Toaster* toaster = nullptr;
};

TEST_F(ToasterTest, ToastsStackUpFromTheBottomAndExpireAfterFiveSeconds) {
    toaster->ShowToast("one");
    toaster->ShowToast("two");
    toaster->ShowToast("three");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3u);
    for (ToastViewModel* toast : toasts) EXPECT_TRUE(toast->IsTransitioning());  // popping in
    EXPECT_EQ(toaster->NumActiveToasts(), 3);
    const float popIn = StepUntilSeguesEnd();
    // Keeps the later step of 4.9 s minus popIn positive.
    ASSERT_LT(popIn, 4.9f);
    EXPECT_FLOAT_EQ(Bottom(toasts[0]), 30);
    EXPECT_FLOAT_EQ(Bottom(toasts[1]), 30 + (ToastHeight + 4));
    // One slot is 80 + 4 = 84 high, so the lower edges are 30, 114 and 198.
    EXPECT_FLOAT_EQ(Bottom(toasts[2]), 30 + 2 * (ToastHeight + 4));
    EXPECT_EQ(toasts[1]->Text(), "two");
    // Centred on the canvas.
    EXPECT_FLOAT_EQ(toasts[0]->GetGameObject().GetTransform().Position().x, 500);
    Step(1, 4.9f - popIn);  // 4.9 s after they were shown
    EXPECT_EQ(Toasts().size(), 3u);
    for (ToastViewModel* toast : toasts) EXPECT_FALSE(toast->IsTransitioning());
    Step(1, 0.2f);  // 5.1 s: all three are on their way out
    // Asserted before the loop because `toasts` holds the pointers taken at the start. A leaving
    // toast still exists and still counts as active.
    ASSERT_EQ(Toasts().size(), 3u);
    for (ToastViewModel* toast : toasts) EXPECT_TRUE(toast->IsTransitioning());
    EXPECT_EQ(toaster->NumActiveToasts(), 3);
    StepUntilSeguesEnd();
    Step();
    EXPECT_EQ(Toasts().size(), 0u);
    EXPECT_EQ(toaster->NumActiveToasts(), 0);
}

TEST_F(ToasterTest, ANewToastTakesTheLowestFreeSlotSoToastsNeverOverlap) {
    toaster->ShowToast("first");
    Step(1, 3.5f);
    toaster->ShowToast("second");  // slot 1, expires at 8.5 s
    Step(1, 1.6f);                 // 5.1 s: the first leaves
    StepUntilSeguesEnd();
    Step();                        // ... is destroyed, and slot 0 frees
    auto remaining = Toasts();
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0]->Text(), "second");
    toaster->ShowToast("third");
    const float popIn = StepUntilSeguesEnd();
    // At 5.1 s the second toast has 3.4 s left, part of which the first one's exit uses up.
    ASSERT_LT(popIn, 2.0f);  // the second has not started leaving
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    std::vector<float> bottoms{Bottom(toasts[0]), Bottom(toasts[1])};
    // Sorted by height so that the checks don't depend on the order in which the world lists the
    // toasts.
    std::sort(bottoms.begin(), bottoms.end());
    EXPECT_FLOAT_EQ(bottoms[0], 30);                     // the third, in the freed slot
    EXPECT_FLOAT_EQ(bottoms[1], 30 + (ToastHeight + 4)); // the second, where it was
}

TEST_F(ToasterTest, AToastOfAPreviousSceneStillCountsDownItsSlot) {
    world.RegisterScene("Next", [](Engine::Scene& scene) { scene.CreateObject("Empty"); });
    toaster->ShowToast("bye");
    world.LoadScene("Next", Engine::LoadSceneMode::Single);  // the canvas and the toast go
    // The old canvas went with its scene, so the toaster must let go of it before time moves on.
    toaster->SetToastCanvas(nullptr);
    Step(1, 5.1f);
    Step();
    EXPECT_EQ(toaster->NumActiveToasts(), 0);
}

}  // namespace
}  // namespace KivoGUI::Testing
