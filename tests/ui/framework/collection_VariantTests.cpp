/*
 * Covers list bindings that change one part of the ordinary fill: fillers after the rows, a
 * template chosen by data type, a footer kept at the end, or a fill held back during a transition.
 * The fixture sets up a host view model with the list below it, and tests raise new sequences on
 * that view model and count the children by template name. The last test has no rows at all: it
 * watches one label go through a list of texts as time passes.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls/StyledText.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/SupportedDataTypes.h"
#include "ui/framework/bindings/collection/CollectionVariants.h"
#include "ui/framework/bindings/collection/DynamicStyledTextListBinding.h"

namespace KivoGUI::Testing {
namespace {

struct Note {
    std::string text;
};
// Adds nothing to its base; it exists to have a different type from Note.
struct Loud : Note {};

class NoteViewModel : public RowViewModel {
    ENGINE_CLASS(NoteViewModel, RowViewModel)
public:
    static void Describe(Engine::ClassBuilder<NoteViewModel>& c) {
        // The mark tells the mixed binding which data types this view model can show; the template
        // is picked from it.
        c.Mark<SupportedDataTypes>(std::vector<std::type_index>{typeid(Note)});
    }
};
class NumberViewModel : public RowViewModel {
    ENGINE_CLASS(NumberViewModel, RowViewModel)
public:
    static void Describe(Engine::ClassBuilder<NumberViewModel>& c) {
        c.Mark<SupportedDataTypes>(std::vector<std::type_index>{typeid(int)});
    }
};

class VariantTest : public FrameworkTest {
protected:
    VariantTest() {
        world.RegisterTemplate("Row", [](Engine::GameObject& root) { root.AddComponent<RowViewModel>(); });
        world.RegisterTemplate("Empty", [](Engine::GameObject&) {});
        world.RegisterTemplate("NoteRow", [](Engine::GameObject& root) { root.AddComponent<NoteViewModel>(); });
        world.RegisterTemplate("NumberRow", [](Engine::GameObject& root) { root.AddComponent<NumberViewModel>(); });
    }
    template <class B>
    B& List(std::vector<Engine::Value> first, bool buildTogether = false) {
        std::optional<Engine::World::BuildScope> scope;
        if (buildTogether) scope.emplace(world);
        host_ = &world.CreateObject("Host");
        vm_ = &host_->AddComponent<ValueViewModel>();
        vm_->items = std::move(first);
        list_ = &world.CreateObject("List", host_);
        auto& b = list_->AddComponent<B>();
        b.propertyName = "Items";
        b.itemTemplate = "Row";
        return b;
    }
    // Objects already due for destruction are skipped, since they remain children until the frame
    // ends and would be counted beside their replacements.
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (Engine::GameObject* c : list_->Children())
            if (c->Name() == name && !c->IsDestroyRequested()) ++n;
        return n;
    }
    Engine::GameObject* host_ = nullptr;
    ValueViewModel* vm_ = nullptr;
    Engine::GameObject* list_ = nullptr;
};

TEST_F(VariantTest, AutoFillAddsFillersUpToAWholeRowAndReplacesThemEachFill) {
    auto& b = List<AutoFillCollectionBinding>({1, 2, 3, 4, 5, 6, 7});
    b.emptyTemplate = "Empty";
    b.desiredCellsPerRow = 3;
    Step();
    // With 3 cells per row, 7 items leave 1 in the last row, so 3 - 1 = 2 fillers complete it.
    EXPECT_EQ(Count("Empty"), 2u);
    Engine::Ref<Engine::GameObject> oldFiller(b.EmptyObjects().front().Get());
    vm_->RaiseItems({1, 2, 3, 4, 5, 6});
    // Six items divide evenly, yet a whole row of 3 fillers follows: 3 - 6 % 3 = 3. The empty list
    // below gets 3 for the same reason. The fillers are made within the raise, before any step.
    EXPECT_EQ(b.EmptyObjects().size(), 3u);
    Step();
    EXPECT_FALSE(oldFiller);  // never reused
    EXPECT_EQ(Count("Empty"), 3u);
    vm_->RaiseItems({});
    Step(2);
    EXPECT_EQ(Count("Empty"), 3u);
    EXPECT_EQ(Count("Row"), 0u);
}

TEST_F(VariantTest, MixedBindingPicksTemplatesByExactClass) {
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ValueViewModel>();
    // One element per case: an exact match for the first template, one for the second, and a
    // subclass that matches neither.
    vm.items = {Engine::Value::Box(Note{"a"}), Engine::Value(5), Engine::Value::Box(Loud{})};
    auto& mixed = world.CreateObject("Mixed", &host);
    {
        Engine::World::BuildScope scope(world);  // settings are in place when it is created, as in a scene
        auto& m = mixed.AddComponent<MixedCollectionBinding>();
        m.propertyName = "Items";
        // The order matters, as the first entry is also the default for types without a match.
        m.allowableItems = {"NoteRow", "NumberRow"};
    }
    Step();
    ASSERT_EQ(mixed.ChildCount(), 3u);
    EXPECT_NE(mixed.Child(0)->GetComponent<NoteViewModel>(), nullptr);
    EXPECT_NE(mixed.Child(1)->GetComponent<NumberViewModel>(), nullptr);
    // A subclass of a supported record is not matched: the default (first) template.
    EXPECT_NE(mixed.Child(2)->GetComponent<NoteViewModel>(), nullptr);
    EXPECT_TRUE(Warned("CollectionBinding has tried to fetch a template for a type it does not support: "));
}

TEST_F(VariantTest, KeepLastKeepsTheFooterLast) {
    auto& b = List<KeepLastCollectionBinding>({1});
    // The footer is a child of the list but not one of its rows, so the fill must neither remove
    // it nor count it.
    auto& footer = world.CreateObject("Footer", list_);
    b.lastItemInList = &footer;
    Step();
    vm_->RaiseItems({1, 2, 3});
    // Read without a step: the footer is moved behind the new rows in the same call that adds
    // them.
    EXPECT_EQ(list_->Child(list_->ChildCount() - 1), &footer);
    EXPECT_EQ(Count("Row"), 3u);
}

TEST_F(VariantTest, SegueCompleteWaitsForTheTransitionAndTakesTheLatestValue) {
    List<SegueCompleteCollectionBinding>({1});
    Step();
    EXPECT_EQ(Count("Row"), 1u);
    // From here until the transition completes, raised values are kept and not shown.
    vm_->HandleSegueBegin();
    vm_->RaiseItems({1, 2});
    vm_->RaiseItems({1, 2, 3});  // replaces the waiting value
    Step(3);
    // Three frames pass and the old row still stands alone, so it is the transition and not time
    // that holds the fill.
    EXPECT_EQ(Count("Row"), 1u);
    vm_->HandleSegueComplete();
    Step();
    // Three rows show that the latest waiting value was used; the earlier one would have given
    // two.
    EXPECT_EQ(Count("Row"), 3u);
    vm_->RaiseItems({1});  // not transitioning: filled in the same frame
    Step();
    EXPECT_EQ(Count("Row"), 1u);
}

TEST_F(VariantTest, CyclingTextListChangesEverySixSecondsAndWrapsAround) {
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ValueViewModel>();
    auto& label = world.CreateObject("Label", &host);
    auto& text = label.AddComponent<Engine::UI::StyledText>();
    label.AddComponent<DynamicStyledTextListBinding>().propertyName = "Value";
    vm.value = Engine::Value::Box(std::vector<std::string>{"one", "two", "three"});
    Step();
    EXPECT_EQ(text.GetText(), "one");
    std::vector<std::string> seen{"one"};
    // 200 steps of 0.1 s are 20 s, which covers changes at about 6, 12 and 18 s: to two, to three
    // and back to one. A fourth would come at 24 s.
    for (int i = 0; i < 200; ++i) {
        Step(1, 0.1f);
        // Notes a text when it differs from the last one seen, so the long unchanged stretches add
        // nothing.
        if (text.GetText() != seen.back()) seen.push_back(text.GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", "one"}));
    EXPECT_FLOAT_EQ(text.GetColor().a, 1.0f);

    vm.Raise(5);  // not a list of texts: unchanged
    EXPECT_EQ(text.GetText(), "one");
    vm.Raise(Engine::Value::Box(std::vector<std::string>{"solo"}));
    // Ten seconds is past one change interval, so a list with a single text must stay as it is,
    // fully opaque.
    Step(100, 0.1f);
    EXPECT_EQ(text.GetText(), "solo");
    EXPECT_FLOAT_EQ(text.GetColor().a, 1.0f);
}

}  // namespace
}  // namespace KivoGUI::Testing
