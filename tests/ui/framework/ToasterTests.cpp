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
        toaster = &dynamic_cast<Toaster&>(KivoApplication::Instance().Toaster());
        Step();
    }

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
    EXPECT_FLOAT_EQ(Bottom(toasts[0]), 30);
    EXPECT_FLOAT_EQ(Bottom(toasts[1]), 30 + (ToastHeight + 4));
    EXPECT_FLOAT_EQ(Bottom(toasts[2]), 30 + 2 * (ToastHeight + 4));
    EXPECT_EQ(toasts[1]->Text(), "two");
    // Centred on the canvas.
    EXPECT_FLOAT_EQ(toasts[0]->GetGameObject().GetTransform().Position().x, 500);
    EXPECT_EQ(toaster->NumActiveToasts(), 3);
    Step(1, 4.9f);
    EXPECT_EQ(Toasts().size(), 3u);
    Step(1, 0.2f);
    Step();
    EXPECT_EQ(Toasts().size(), 0u);
    EXPECT_EQ(toaster->NumActiveToasts(), 0);
}

TEST_F(ToasterTest, ANewToastTakesTheLowestFreeSlotSoToastsNeverOverlap) {
    toaster->ShowToast("first");
    Step(1, 2.0f);
    toaster->ShowToast("second");  // slot 1
    Step(1, 3.1f);                 // the first leaves, slot 0 frees
    Step();
    auto remaining = Toasts();
    ASSERT_EQ(remaining.size(), 1u);
    toaster->ShowToast("third");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    std::vector<float> bottoms{Bottom(toasts[0]), Bottom(toasts[1])};
    std::sort(bottoms.begin(), bottoms.end());
    EXPECT_FLOAT_EQ(bottoms[0], 30);                     // the third, in the freed slot
    EXPECT_FLOAT_EQ(bottoms[1], 30 + (ToastHeight + 4)); // the second, where it was
}

TEST_F(ToasterTest, AToastOfAPreviousSceneStillCountsDownItsSlot) {
    world.RegisterScene("Next", [](Engine::Scene& scene) { scene.CreateObject("Empty"); });
    toaster->ShowToast("bye");
    world.LoadScene("Next", Engine::LoadSceneMode::Single);  // the canvas and the toast go
    toaster->SetToastCanvas(nullptr);
    Step(1, 5.1f);
    Step();
    EXPECT_EQ(toaster->NumActiveToasts(), 0);
}

}  // namespace
}  // namespace KivoGUI::Testing
