#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/input/InputBindings.h"
#include "ui/framework/bindings/layout/LayoutBindings.h"

namespace KivoGUI::Testing {
namespace {

using InputTest = BindingTest;
using LayoutBindingTest = BindingTest;

TEST_F(InputTest, SliderShowsItsValueWithoutEchoAndSendsThePlayersChanges) {
    auto& b = Bound<SliderBinding>("Ratio");
    auto& slider = Target().AddComponent<Engine::UI::Slider>();
    Vm().ratio = 0.3f;
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
    EXPECT_TRUE(Vm().writes.empty());  // no echo on binding
    Vm().ratio = 0.5f;
    Vm().RaisePropertyChanged("Ratio", 0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    EXPECT_TRUE(Vm().writes.empty());  // nor for later values from the view model
    slider.SetValue(0.8f);             // the player drags
    ASSERT_EQ(Vm().writes.size(), 1u);
    EXPECT_FLOAT_EQ(Vm().ratio, 0.8f);
    b.CommitChanges();
    EXPECT_EQ(Vm().writes.size(), 2u);
    b.Bind(false);  // binding again does not add a second subscription
    slider.SetValue(0.1f);
    EXPECT_EQ(Vm().writes.size(), 3u);
}

TEST_F(InputTest, SliderLimitsAreSetOnTheFirstFrame) {
    auto& b = Bound<SliderMaxBinding>("Number");
    auto& slider = Target().AddComponent<Engine::UI::Slider>();
    Vm().number = 10;
    Step();
    EXPECT_FLOAT_EQ(slider.MaxValue(), 10);
    (void)b;
}

TEST_F(InputTest, ToggleShowsTheValueAndSendsItsStateAfterAClick) {
    auto& toggle = [&]() -> Engine::UI::Toggle& {
        Engine::World::BuildScope scope(world);
        auto& host = world.CreateObject("Host");
        host.AddComponent<ValueViewModel>().flag = true;
        auto& t = world.CreateObject("Toggle", &host);
        auto& tog = t.AddComponent<Engine::UI::Toggle>();  // before the binding: flips first
        t.AddComponent<ToggleBinding>().propertyName = "Flag";
        return tog;
    }();
    auto& vm = *world.FindObject("Host")->GetComponent<ValueViewModel>();
    Step();
    EXPECT_TRUE(toggle.IsOn());
    Engine::UI::PointerEventData click;
    Engine::UI::ExecuteEvents::Execute(&toggle.GetGameObject(), click, &Engine::UI::IPointerClickHandler::OnPointerClick);
    EXPECT_FALSE(vm.flag);
    auto* binding = toggle.GetComponent<ToggleBinding>();
    binding->deselectOnTap = false;
    Engine::UI::ExecuteEvents::Execute(&toggle.GetGameObject(), click, &Engine::UI::IPointerClickHandler::OnPointerClick);
    Engine::UI::ExecuteEvents::Execute(&toggle.GetGameObject(), click, &Engine::UI::IPointerClickHandler::OnPointerClick);
    EXPECT_TRUE(toggle.IsOn());  // never left off
    EXPECT_TRUE(vm.flag);
    Engine::UI::BaseEventData nav;
    vm.writes.clear();
    Engine::UI::ExecuteNavigation(&toggle.GetGameObject(), nav, &Engine::UI::ISubmitHandler::OnSubmit);
    EXPECT_EQ(vm.writes.size(), 1u);
}

TEST_F(InputTest, DropdownOptionsFromTexts) {
    Bound<DropdownOptionsBinding>();
    auto& dropdown = Target().AddComponent<Engine::UI::Dropdown>();
    Vm().value = Engine::Value::Box(std::vector<std::string>{"A", "B", "C"});
    Step();
    EXPECT_EQ(dropdown.Options(), (std::vector<std::string>{"A", "B", "C"}));
    Vm().Raise(3);
    EXPECT_EQ(dropdown.Options().size(), 3u);
}

TEST_F(InputTest, InputFieldShowsAnIntAndWritesEditsBackConverted) {
    Bound<InputFieldBinding>("Number");
    auto& field = Target().AddComponent<Engine::UI::InputField>();
    Vm().number = 42;
    Step();
    EXPECT_EQ(field.Text(), "42");
    field.SetText("57");
    field.EndEdit();
    EXPECT_EQ(Vm().number, 57);
    field.SetText("abc");
    field.EndEdit();
    EXPECT_EQ(Vm().number, 0);
}

TEST_F(InputTest, StyledInputFieldWritesEveryKeystrokeAndOnceMoreAtTheEnd) {
    auto& b = Bound<StyledTextInputFieldBinding>("Text");
    auto& field = Target().AddComponent<Engine::UI::StyledInputField>();
    b._endEditMethod = "NoOneListens";
    Step();
    field.TypeText("hey");
    EXPECT_EQ(Vm().writes.size(), 3u);
    field.EndEdit();
    EXPECT_EQ(Vm().writes.size(), 4u);
    EXPECT_EQ(Vm().text, "hey");
    EXPECT_FALSE(Errored("has no receiver"));
}

TEST_F(LayoutBindingTest, SizesPositionsAndScales) {
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ValueViewModel>();
    auto make = [&](auto* tag, const char* property) -> auto& {
        using B = std::remove_pointer_t<decltype(tag)>;
        auto& g = world.CreateObject(property, &host);
        g.AddComponent<Engine::UI::RectTransform>().SetAnchors({0, 0}, {0, 0});
        auto& b = g.AddComponent<B>();
        b.propertyName = property;
        return b;
    };
    auto& height = make(static_cast<HeightBinding*>(nullptr), "Value");
    height.scaleFactor = 2;
    height.fixedPadding = 10;
    auto& percent = make(static_cast<RectSizePercentageBinding*>(nullptr), "Ratio");
    percent.minSize = 100;
    percent.maxSize = 300;
    auto& fill = make(static_cast<HorizontalTransformFillBinding*>(nullptr), "Ratio");
    fill.minValue = 0.1f;
    auto& scale = make(static_cast<ScaleBinding*>(nullptr), "Number");
    scale.scaleHorizontal = false;
    vm.value = 30;
    vm.ratio = 0.5f;
    vm.number = 2;
    Step();
    EXPECT_FLOAT_EQ(height.GetComponent<Engine::UI::RectTransform>()->Size().y, 70);
    EXPECT_FLOAT_EQ(percent.GetComponent<Engine::UI::RectTransform>()->Size().x, 200);
    EXPECT_FLOAT_EQ(fill.GetComponent<Engine::UI::RectTransform>()->AnchorMax().x, 0.5f);
    EXPECT_EQ(scale.GetTransform().LocalScale(), Engine::Vec2(1, 2));
    vm.ratio = 0.05f;
    vm.RaisePropertyChanged("Ratio", 0.05f);
    EXPECT_FLOAT_EQ(fill.GetComponent<Engine::UI::RectTransform>()->AnchorMax().x, 0.1f);
    fill.fillLeftToRight = false;
    vm.RaisePropertyChanged("Ratio", 0.3f);
    EXPECT_FLOAT_EQ(fill.GetComponent<Engine::UI::RectTransform>()->AnchorMin().x, 0.7f);
    vm.RaisePropertyChanged("Number", "text");
    EXPECT_EQ(scale.GetTransform().LocalScale(), Engine::Vec2(1, 1));
}

TEST_F(LayoutBindingTest, OffsetMovesAgainOnEveryValue) {
    auto& b = Bound<TransformOffsetBinding>();
    b._direction = TransformOffsetBinding::OffsetDirection::Vertical;
    Vm().value = 5.0f;
    Step();
    Vm().Raise(5.0f);
    EXPECT_FLOAT_EQ(Target().GetTransform().LocalPosition().y, 10);
}

TEST_F(LayoutBindingTest, LayoutElementAndSpacingBindingsWarnWithoutTheirComponent) {
    Bound<LayoutElementBinding>();
    Step();
    EXPECT_TRUE(Warned("Binding has no layout element component to operate on - will be ignored"));
    auto& g = world.CreateObject("Group", &Host());
    auto& spacing = g.AddComponent<HorizontalOrVerticalLayoutGroupSpacingBinding>();
    spacing.propertyName = "Ratio";
    Step();
    EXPECT_TRUE(Warned("Could not find a Vertical or Horizontal layout group attached to this gameobject.  Disabling"));
    EXPECT_FALSE(spacing.IsEnabled());

    auto& e = world.CreateObject("Element", &Host());
    auto& element = e.AddComponent<Engine::UI::LayoutElement>();
    e.AddComponent<LayoutElementBinding>().propertyName = "Value";
    Vm().value = Engine::Value::Box(LayoutElementModel(1, 2, 3, 4, 5, 6));
    Step();
    EXPECT_FLOAT_EQ(element.preferredHeight, 4);
    EXPECT_FLOAT_EQ(element.flexibleHeight, 6);
}

TEST_F(LayoutBindingTest, HeightExpansionAnimatesFromTheFarEndEachTime) {
    auto& b = Bound<LerpRectHeightExpansionBinding>("Flag");
    auto& rect = Target().AddComponent<Engine::UI::RectTransform>();
    b.contractedHeight = 100;
    b.expandedHeight = 200;
    b.sequeTime = 1.0f;
    Step();  // the first value (false) animates in from the far end too
    Step(12, 0.1f);
    EXPECT_FLOAT_EQ(rect.Size().y, 100);
    Vm().RaisePropertyChanged("Flag", true);
    Step(5, 0.1f);
    EXPECT_GT(rect.Size().y, 140);
    Vm().RaisePropertyChanged("Flag", true);  // restarts from the contracted end
    EXPECT_LT(rect.Size().y, 125);
    Step(12, 0.1f);
    EXPECT_FLOAT_EQ(rect.Size().y, 200);
    EXPECT_FALSE(b.IsTransitioning());
    Target().SetActive(false);
    Vm().RaisePropertyChanged("Flag", false);  // inactive: only the flag changes
    EXPECT_FLOAT_EQ(rect.Size().y, 200);
    Target().SetActive(true);
    Target().SetActive(false);  // a deactivation sets the end height
    EXPECT_FLOAT_EQ(rect.Size().y, 100);
}

}  // namespace
}  // namespace KivoGUI::Testing
