/*
 * Exercises helpers around text input: focus on appearing, a keyboard type override, and a patcher
 * that has damaged labels rendered again. Each test builds objects in the fixture's world and
 * steps frames, since the helpers do their work over later frames and not in the call that sets
 * them up.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/text/TextInput.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

using TextInputTest = WidgetsTest;

TEST_F(TextInputTest, FocusWaitsForTheScreensSegueOrOneFrame) {
    Engine::GameObject& screen = world.CreateObject("Screen");
    auto& vm = screen.AddComponent<KivoGUI::ViewModel>();
    Engine::GameObject& o = world.CreateObject("Name", &screen);
    // Inactive while it is put together, so the focus helper starts on activation, when the segue
    // has already begun.
    o.SetActive(false);
    auto& field = o.AddComponent<Engine::UI::StyledInputField>();
    o.AddComponent<TextImmediateInputFocus>();
    vm.HandleSegueBegin();
    o.SetActive(true);
    Step(1.0f / 60, 5);
    EXPECT_FALSE(field.IsFocused());  // still sliding in
    vm.HandleSegueComplete();
    Step();
    EXPECT_TRUE(field.IsFocused());

    // No view model stands above this object, so there is no segue to wait for and one frame is
    // enough.
    Engine::GameObject& bare = world.CreateObject("Code");
    bare.SetActive(false);
    auto& plain = bare.AddComponent<Engine::UI::InputField>();
    bare.AddComponent<ImmediateInputFocus>();
    bare.SetActive(true);
    EXPECT_FALSE(plain.IsFocused());
    Step();
    EXPECT_TRUE(plain.IsFocused());
    EXPECT_EQ(plain.ActivationCount(), 1);
}

TEST_F(TextInputTest, KeyboardTypeComesFromTheOverride) {
    Engine::GameObject& o = world.CreateObject("Email");
    auto& field = o.AddComponent<Engine::UI::StyledInputField>();
    o.AddComponent<KeyboardTypeOverride>()._androidKeyboardType = Engine::UI::TouchScreenKeyboardType::EmailAddress;
    Step();
    EXPECT_EQ(field.keyboardType, Engine::UI::TouchScreenKeyboardType::EmailAddress);
}

TEST_F(TextInputTest, PatcherRerendersEachLabelOnceAndForgetsDestroyedOnes) {
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<TextPatcher>());  // nothing recorded before it starts
    auto& patcher = world.CreateObject("Patcher").AddComponent<TextPatcher>();
    Step();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TextPatcher>());

    auto& a = world.CreateObject("A").AddComponent<Engine::UI::Text>();
    auto& b = world.CreateObject("B").AddComponent<Engine::UI::Text>();
    // Four calls leave two entries: the repeated label is kept once and null is ignored.
    patcher.RegisterDamagedText(&a);
    patcher.RegisterDamagedText(&a);
    patcher.RegisterDamagedText(&b);
    patcher.RegisterDamagedText(nullptr);
    EXPECT_EQ(patcher.PendingCount(), 2u);
    // Destroyed while still pending, so the patcher has to pass over it and yet empty its list.
    b.GetGameObject().Destroy();
    StepSeconds(0.1, 0.05f);
    Step();
    EXPECT_EQ(a.AllDirtyCount(), 1);
    EXPECT_EQ(patcher.PendingCount(), 0u);

    // Handled labels stay remembered, which is why registering one again does not mark it dirty a
    // second time.
    patcher.RegisterDamagedText(&a);  // already handled
    StepSeconds(0.2, 0.05f);
    EXPECT_EQ(a.AllDirtyCount(), 1);

    auto& c = world.CreateObject("C").AddComponent<Engine::UI::Text>();
    patcher.RegisterDamagedText(&c);
    EXPECT_EQ(patcher.RememberedCount(), 2u);  // B is gone from memory
    // The patcher withdraws its service when it goes; the step lets the destruction take effect
    // before the lookup.
    patcher.GetGameObject().Destroy();
    Step();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<TextPatcher>());
}

}  // namespace
}  // namespace Zidavo::Client
