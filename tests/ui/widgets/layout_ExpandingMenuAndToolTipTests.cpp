// The expanding menu folding its list to the first entry, and the shared
// tooltip moving under an element and back.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetsFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/feedback/ToolTipViewModel.h"
#include "ui/widgets/layout/ExpandingMenuViewModel.h"

namespace Zidavo::Client {
namespace {

class MenuEntriesViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MenuEntriesViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MenuEntriesViewModel>& c) {
        // The list binding looks the property up by this string, so it has to match the
        // propertyName set in the fixture.
        c.Property("Entries", &MenuEntriesViewModel::Entries);
    }
    std::vector<Engine::Value> Entries() const { return {Engine::Value(1), Engine::Value(2), Engine::Value(3)}; }
};

class ExpandingMenuTest : public WidgetsTest {
protected:
    // The list sits under the object with the view model and is given only names: the property to
    // read and the template to build rows from. Both have to be in place before the closing step,
    // which makes the three rows. The menu is on an object of its own and reaches the list through
    // its pointer alone.
    ExpandingMenuTest() {
        world.RegisterTemplate("Entry", [](Engine::GameObject& row) { row.AddComponent<Engine::UI::RectTransform>(); });
        Engine::GameObject& host = world.CreateObject("Menu");
        host.AddComponent<MenuEntriesViewModel>();
        Engine::GameObject& listObject = world.CreateObject("List", &host);
        list = &listObject.AddComponent<KivoGUI::CollectionBinding>();
        list->propertyName = "Entries";
        list->itemTemplate = "Entry";
        menu = &world.CreateObject("Toggle").AddComponent<ExpandingMenuViewModel>();
        menu->_collection = list;
        Step();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // ActiveSelf is the row's own flag, in child order, so the result shows which rows were
        // folded.
        for (Engine::GameObject* row : list->GetGameObject().Children()) shown.push_back(row->ActiveSelf());
        return shown;
    }
    // Calls the method by its registered name, as a binding does, so it also covers the
    // registration and the bool result.
    bool ToggleByName() {
        return menu->GetType().FindMethod("ToggleList")->Invoke(*menu).As<bool>();
    }

    KivoGUI::CollectionBinding* list = nullptr;
    ExpandingMenuViewModel* menu = nullptr;
};

TEST_F(ExpandingMenuTest, TwoTogglesFoldToTheFirstEntryAndOpenAgain) {
    ASSERT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    // The result is the new state, true for folded. The rows are read without a step in between,
    // so the fold has to act at once.
    EXPECT_TRUE(ToggleByName());  // the button's binding
    EXPECT_TRUE(list->onlyFirstActive);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(menu->ToggleList());
    EXPECT_FALSE(list->onlyFirstActive);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(ExpandingMenuTest, WithoutAListThereIsNothingToFold) {
    // Only the menu loses the list; the fixture's own pointer still reads the rows, which have to
    // stay as they were. The false result means not folded.
    menu->_collection = nullptr;
    EXPECT_FALSE(menu->ToggleList());
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "ExpandingMenuViewModel has no list to fold"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(WidgetsTest, ToolTipGoesHalfATargetBelowItAndBackToWhereItStarted) {
    Engine::GameObject& tip = world.CreateObject("ToolTip");
    tip.AddComponent<Engine::UI::RectTransform>();
    auto& tooltip = tip.AddComponent<KivoGUI::ToolTipViewModel>();
    tip.GetTransform().SetPosition({5, 7});  // placed by the layout before it starts
    Step();
    EXPECT_EQ(KivoGUI::ToolTipViewModel::Find(), &tooltip);

    Engine::GameObject& cell = world.CreateObject("Cell");
    cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 100});
    cell.GetTransform().SetPosition({40, 200});
    // The target is 100 high and stands at 200, so the tooltip goes to 200 - 100 / 2 = 150 and
    // takes over x = 40.
    tooltip.SetPosition(cell);
    EXPECT_EQ(tip.GetTransform().Position(), (Engine::Vec2{40, 150}));
    EXPECT_EQ(tooltip.CurrentPosition(), (Engine::Vec2{40, 150}));

    // The way back leads to the position held when the first step ran, not to the one before the
    // last move.
    tooltip.ResetPosition();
    EXPECT_EQ(tip.GetTransform().Position(), (Engine::Vec2{5, 7}));

    tooltip.SetCurrentState(2);
    EXPECT_EQ(tooltip.CurrentState(), 2);
}

// The state is written through its bound name too, and each write is told.
TEST_F(WidgetsTest, ToolTipStateWrittenByItsBoundNameIsToldWithTheNewValue) {
    auto& tooltip = world.CreateObject("ToolTip").AddComponent<KivoGUI::ToolTipViewModel>();
    Step();
    std::vector<int> told;
    // The lambda holds a reference to told, which is declared first and so outlives the listener.
    auto listening = tooltip.ListenOnPropertyChanged("CurrentState", [&told](auto, const Engine::Value& value) {
        told.push_back(value.As<int>());
    });
    const Engine::PropertyInfo* state = tooltip.GetType().FindProperty("CurrentState");
    ASSERT_TRUE(state && state->CanWrite());
    state->Set(tooltip, Engine::Value(3));
    EXPECT_EQ(tooltip.CurrentState(), 3);
    EXPECT_EQ(state->Get(tooltip).As<int>(), 3);
    // Comparing the whole vector also proves that one write is told exactly once.
    EXPECT_EQ(told, (std::vector<int>{3}));
}

}  // namespace
}  // namespace Zidavo::Client
