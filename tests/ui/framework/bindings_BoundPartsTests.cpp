#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"

namespace KivoGUI::Testing {
namespace {

using BoundPartsTest = BindingTest;

// The parts a scene is built from read their view model above them and are
// read back by name: a text follows its property, a flag's "Shown" child
// follows its flag while the holder stays on (so it keeps listening), and a
// part shown by a property hides itself.
TEST_F(BoundPartsTest, PartsFollowTheirViewModelAndAreReadBackByName) {
    auto& host = world.CreateObject("Screen");
    auto& vm = host.AddComponent<ValueViewModel>();
    vm.text = "Hello";
    vm.flag = true;
    AddBoundText(world, host, "Text");
    AddBoundText(world, host, "Caption", "Text");
    Engine::GameObject& shown = AddFlagPart(world, host, "FlagHolder", "Flag");
    Engine::GameObject& self = AddPartShownBy(world, host, "SelfShown", "Flag");
    Engine::GameObject& tap = AddCommandPart(world, host, "Refresh");
    Engine::GameObject& button = AddCommandButton(world, host, "Refresh");
    Step();

    EXPECT_EQ(BoundPartText(host, "Text"), "Hello");
    EXPECT_EQ(BoundPartText(host, "Caption"), "Hello");
    EXPECT_EQ(BoundPartText(host, "Missing"), "");
    EXPECT_TRUE(FlagPartShown(host, "FlagHolder"));
    EXPECT_TRUE(self.ActiveSelf());

    vm.text = "Bye";
    vm.flag = false;
    vm.RaisePropertyChanged("Text", Engine::Value(vm.text));
    vm.RaisePropertyChanged("Flag", Engine::Value(false));
    EXPECT_EQ(BoundPartText(host, "Text"), "Bye");
    EXPECT_FALSE(FlagPartShown(host, "FlagHolder"));
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(shown.Parent()->ActiveSelf());
    EXPECT_FALSE(self.ActiveSelf());
    EXPECT_FALSE(FlagPartShown(host, "Text"));  // a part without a "Shown" child is no flag

    vm.RaisePropertyChanged("Flag", Engine::Value(true));
    EXPECT_TRUE(FlagPartShown(host, "FlagHolder"));

    for (Engine::GameObject* part : {&tap, &button}) {
        EXPECT_EQ(part->Name(), "Refresh");
        EXPECT_NE(part->GetComponent<Engine::UI::RectTransform>(), nullptr);
        ASSERT_NE(part->GetComponent<ClickBinding>(), nullptr);
        EXPECT_EQ(part->GetComponent<ClickBinding>()->methodName, "Refresh");
    }
    EXPECT_EQ(tap.GetComponent<Engine::UI::Button>(), nullptr);
    EXPECT_NE(button.GetComponent<Engine::UI::Button>(), nullptr);
}

}  // namespace
}  // namespace KivoGUI::Testing
