/*
 * Drives a list binding by raising new sequences on a host view model and then checks which row
 * objects survive, which data they received and in what order they stand. The fixture puts the
 * view model on a host object and the binding on a child, whose own children are the rows. Tests
 * set the options after building the list and before the first step, because the first fill
 * happens in that step. Later fills start when the property is raised, and the tests step the
 * world where the work needs more time. Comparing row pointers before and after is what proves
 * reuse. The last test covers object pools on their own.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/pools/ObjectInstancePool.h"

namespace KivoGUI::Testing {
namespace {

// Receives the completion message sent up by the list.
class CompletionListener : public Engine::Component {
    ENGINE_CLASS(CompletionListener, Engine::Component)
public:
    // The list sends its completion message by name, so the method has to be described under the
    // same text the test gives the binding.
    static void Describe(Engine::ClassBuilder<CompletionListener>& c) { c.Method("ListReady", &CompletionListener::ListReady); }
    void ListReady() { ++calls; }
    int calls = 0;
};

// Supplies its own element comparison through a property named after the bound one: "Items" plus
// "Comparer".
class ComparedViewModel : public ValueViewModel {
    ENGINE_CLASS(ComparedViewModel, ValueViewModel)
public:
    static void Describe(Engine::ClassBuilder<ComparedViewModel>& c) {
        c.Property("ItemsComparer", &ComparedViewModel::ItemsComparer);
    }
    // Entries are the same element when their ids match.
    ElementComparer ItemsComparer() const {
        // Equality and hash both go through the id. They have to agree, or equal elements could
        // land in different hash buckets and never be matched.
        auto id = [](const Engine::Value& v) { return v.As<Entry>().id; };
        return {[id](const Engine::Value& a, const Engine::Value& b) { return id(a) == id(b); },
                [id](const Engine::Value& v) { return std::hash<int>()(id(v)); }};
    }
};

class CollectionTest : public FrameworkTest {
protected:
    CollectionTest() {
        world.RegisterTemplate("Row", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<RowViewModel>();
        });
    }
    // Returns before any step, so a caller can still change the binding's options ahead of the
    // first fill. Calling it again in one test would redirect host_, vm_ and list_ to the new
    // objects.
    template <class VM = ValueViewModel>
    CollectionBinding& List(std::vector<Engine::Value> first = {}) {
        host_ = &world.CreateObject("Host");
        vm_ = &host_->AddComponent<VM>();
        vm_->items = std::move(first);
        list_ = &world.CreateObject("List", host_);
        auto& b = list_->AddComponent<CollectionBinding>();
        b.propertyName = "Items";
        b.itemTemplate = "Row";
        return b;
    }
    std::vector<Engine::GameObject*> Rows() const { return list_->Children(); }
    RowViewModel& RowAt(std::size_t i) const { return *Rows().at(i)->GetComponent<RowViewModel>(); }
    // Reads the data back from the rows in sibling order, so it shows both content and placement.
    // It suits rows that hold an int.
    std::vector<int> Data() const {
        std::vector<int> out;
        for (Engine::GameObject* r : Rows()) out.push_back(r->GetComponent<RowViewModel>()->PreviousData().As<int>());
        return out;
    }

    Engine::GameObject* host_ = nullptr;
    ValueViewModel* vm_ = nullptr;
    Engine::GameObject* list_ = nullptr;
};

TEST_F(CollectionTest, SameSequenceTwiceCreatesNothingAndRefreshesEveryRow) {
    List({1, 2, 3});
    Step();
    ASSERT_EQ(Data(), (std::vector<int>{1, 2, 3}));
    std::vector<Engine::GameObject*> before = Rows();
    vm_->RaiseItems({1, 2, 3});
    Step();
    EXPECT_EQ(Rows(), before);
    // Unchanged elements are still handed to their rows: once in the first fill and once in the
    // second.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(RowAt(i).received.size(), 2u);
}

TEST_F(CollectionTest, MovedElementsKeepTheirRowsAndLinksFollowSiblingOrder) {
    List({1, 2, 3});
    Step();
    std::vector<Engine::GameObject*> before = Rows();
    // 1, 2 and 3 are matched to their existing rows wherever they now stand in the sequence; 4 has
    // no match and gets a new row after them.
    vm_->RaiseItems({3, 1, 4, 2});
    Step();
    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Data(), (std::vector<int>{1, 2, 3, 4}));  // not reordered; the new row at the end
    EXPECT_EQ(Rows()[0], before[0]);
    // The links follow the rows as they stand, 1, 2, 3, 4, and not the raised order 3, 1, 4, 2.
    // The ends link to null.
    EXPECT_EQ(RowAt(0).NextViewModel.Get(), &RowAt(1));
    EXPECT_EQ(RowAt(1).PreviousViewModel.Get(), &RowAt(0));
    EXPECT_EQ(RowAt(0).PreviousViewModel.Get(), nullptr);
    EXPECT_EQ(RowAt(3).NextViewModel.Get(), nullptr);

    vm_->RaiseItems({4});  // removed rows are destroyed at the end of the frame
    Step();
    EXPECT_EQ(Data(), (std::vector<int>{4}));
}

TEST_F(CollectionTest, DuplicatesShareOneRowAndNullsGetNone) {
    // Five entries give two rows: the second 1 finds the row of the first, and the two nulls are
    // passed over.
    List({1, Engine::Value(), 1, 2, Engine::Value()});
    Step();
    EXPECT_EQ(Data(), (std::vector<int>{1, 2}));
    EXPECT_EQ(RowAt(0).received.size(), 2u);  // once per occurrence
}

TEST_F(CollectionTest, PerFrameLimitSpreadsSevenRowsAsTwoThreeTwo) {
    auto& b = List({1, 2, 3, 4, 5, 6, 7});
    b.maxItemsToInstantiatePerFrame = 2;
    std::vector<std::size_t> counts;
    for (int i = 0; i < 4; ++i) {
        Step();
        counts.push_back(Rows().size());
    }
    // These are running totals after each frame: 2 rows, then 3 more, then the last 2, then no
    // change.
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 5, 7, 7}));
    // Reused rows do not count against the limit.
    vm_->RaiseItems({1, 2, 3, 4, 5, 6, 7, 8});
    Step();
    // Even with the limit still at 2 one frame is enough, as seven elements find their rows and a
    // single one is new.
    EXPECT_EQ(Rows().size(), 8u);
}

TEST_F(CollectionTest, FirstOnlyLimitIsDroppedOnceRowsExist) {
    auto& b = List({1, 2, 3});
    b.maxItemsToInstantiatePerFrame = 1;
    b.maxItemsToInstatiteIsFirstOnly = true;
    // Several frames are needed, since the limit of 1 spreads the three rows out.
    Step(4);
    // Zero stands for no limit. With it the next fill completes inside the raise, so the count
    // below is read without a step.
    EXPECT_EQ(b.maxItemsToInstantiatePerFrame, 0);
    vm_->RaiseItems({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Rows().size(), 6u);  // all in the frame of the change
}

TEST_F(CollectionTest, RowNamesAndCompletionMessage) {
    auto& b = List({10, 20});
    b.indexItemsNames = true;
    b.broadcastMessageOnComplete = "ListReady";
    auto& listener = host_->AddComponent<CompletionListener>();
    Step();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->Name(), "Row (Clone) 0");
    EXPECT_EQ(Rows()[1]->Name(), "Row (Clone) 1");
    // The row of 10 is removed, so the row of 20 moves from index 1 to index 0 and its name has to
    // follow.
    vm_->RaiseItems({20, 30});
    Step();
    EXPECT_EQ(Rows()[0]->Name(), "Row (Clone) 0");  // the row of 20, renumbered
    EXPECT_EQ(Rows()[0]->GetComponent<RowViewModel>()->PreviousData().As<int>(), 20);
    // Two fills have completed by now, but the message belongs to the first.
    EXPECT_EQ(listener.calls, 1);  // sent once only
}

TEST_F(CollectionTest, NotASequenceWarnsAndKeepsTheRows) {
    List({1});
    Step();
    // An int in place of a sequence must not be taken for an empty list, which would remove the
    // row.
    vm_->RaisePropertyChanged("Items", 5);
    Step();
    EXPECT_TRUE(Warned("CollectionBinding is bound to a property that isn't enumerable and will be ignored"));
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(CollectionTest, MissingTemplateWarns) {
    auto& b = List({1});
    b.itemTemplate.clear();
    Step();
    EXPECT_TRUE(Warned("CollectionBinding has no itemTemplate assigned so it won't do anything"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(CollectionTest, OnlyFirstActiveShowsOnlyTheFirstRowOfTheFirstFill) {
    auto& b = List({1, 2, 3});
    b.onlyFirstActive = true;
    Step();
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(Rows()[0]->ActiveSelf());
    EXPECT_FALSE(Rows()[1]->ActiveSelf());
    vm_->RaiseItems({1, 2, 3, 4});
    Step();
    // Hiding applies to rows made in the first fill; the row of 4 came with a later one and stays
    // visible.
    EXPECT_TRUE(Rows()[3]->ActiveSelf());
}

TEST_F(CollectionTest, SegueNewItemsOnlyAddedLater) {
    auto& b = List({1});
    b.segueNewItems = true;
    b.segueNewItemsOnlyAddedLater = true;
    int transitions = 0;
    // Registering "Row" again replaces the fixture's template, so that every row made from here on
    // is subscribed as it is built and no transition is missed.
    world.RegisterTemplate("Row", [&transitions](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<RowViewModel>().WillTransitionIn.Subscribe([&transitions] { ++transitions; });
    });
    Step();
    EXPECT_EQ(transitions, 0);  // the first fill comes without a transition
    vm_->RaiseItems({1, 2});
    Step();
    EXPECT_EQ(transitions, 1);
    vm_->RaiseItems({});
    // Gives the removal time to finish, so the next fill really starts from an empty list.
    Step(3);
    vm_->RaiseItems({5});  // the list was empty again: no transition
    Step();
    EXPECT_EQ(transitions, 1);
}

TEST_F(CollectionTest, SegueObsoleteItemsLeaveThroughTheirSegueThenGo) {
    auto& b = List({1, 2});
    b.segueObsoleteItems = true;
    Step();
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> second(Rows()[1]);
    int outs = 0;
    second->GetComponent<RowViewModel>()->WillTransitionOut.Subscribe([&outs] { ++outs; });
    vm_->RaiseItems({1, 3});
    // The way out starts within the raise, before any step.
    EXPECT_EQ(outs, 1);
    Step(4);
    EXPECT_TRUE(second);  // still leaving: the fill waits for it
    // These are still the rows of 1 and 2; the row of 3 is not made until the leaving row has
    // gone.
    EXPECT_EQ(Data().size(), 2u);
    // Long enough for the transition to end, after which the row is destroyed and the held fill
    // goes on.
    Step(150);
    EXPECT_FALSE(second);
    EXPECT_EQ(Data(), (std::vector<int>{1, 3}));
}

TEST_F(CollectionTest, ComparerPropertyMatchesRecordsByContent) {
    List<ComparedViewModel>({Engine::Value::Box(Entry{1}), Engine::Value::Box(Entry{2})});
    Step();
    std::vector<Engine::GameObject*> before = Rows();
    vm_->RaiseItems({Engine::Value::Box(Entry{2}), Engine::Value::Box(Entry{1})});  // new boxes, same ids
    Step();
    // Rows are compared by pointer because their data are boxed entries, which Data() could not
    // read as int.
    EXPECT_EQ(Rows(), before);
}

TEST_F(CollectionTest, ChildBindingTagsRunAcrossRows) {
    world.RegisterTemplate("Tagged", [](Engine::GameObject& root) {
        root.AddComponent<RowViewModel>();
        root.AddComponent<PropertyBinding>().propertyName = "Label";
        root.GetWorld().CreateObject("Child", &root).AddComponent<PropertyBinding>().propertyName = "Label";
    });
    auto& b = List({1, 2});
    b.itemTemplate = "Tagged";
    b.setChildBindingTags = true;
    Step();
    std::vector<int> tags;
    // The search starts at the list object, so it also finds the collection binding itself, which
    // has to be left out.
    for (PropertyBinding* pb : list_->GetComponentsInChildren<PropertyBinding>())
        if (pb != &b) tags.push_back(pb->bindingTag.As<int>());
    // Numbering goes on from row to row: the first row's root and child take 0 and 1, the second
    // row's take 2 and 3.
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CollectionTest, ValueReceivedWhileInactiveWaitsForActivation) {
    List({1});
    Step();
    list_->SetActive(false);
    vm_->RaiseItems({1, 2, 3});
    Step();
    // The raised value is held, not applied, while the list is inactive; activating it brings the
    // other two rows.
    EXPECT_EQ(Rows().size(), 1u);
    list_->SetActive(true);
    Step();
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(CollectionTest, ObjectInstancePools) {
    // Pools are looked up by name through static calls and outlive a test, so the set is emptied
    // here and again at the end of the pool checks.
    ObjectInstancePool::ClearAll();
    world.RegisterTemplate("Other", [](Engine::GameObject&) {});
    ObjectInstancePool& pool = ObjectInstancePool::GetPool("Cells", "Row");
    // The name alone selects a pool. A second request with another template gets the existing
    // pool, which keeps its first template.
    EXPECT_EQ(&ObjectInstancePool::GetPool("Cells", "Other"), &pool);
    EXPECT_EQ(pool.Template(), "Row");

    Engine::GameObject* a = pool.Get();
    Engine::GameObject* b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    pool.Return(*a);
    pool.Return(*b);
    world.DestroyImmediate(*b);  // destroyed while idle: skipped
    EXPECT_EQ(pool.Get(), a);
    // The one live idle object has just been taken, so the pool has to create another.
    Engine::GameObject* fresh = pool.Get();
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    pool.Return(*fresh);
    // Remove takes the object out of the idle ones, so a later Get cannot hand it out.
    pool.Remove(*fresh);
    EXPECT_EQ(pool.IdleCount(), 0u);
    ObjectInstancePool::ClearAll();

    Pool<std::vector<int>> plain;
    auto v = plain.Get();
    v.push_back(1);
    plain.Return(v);
    // A returned value comes back as it was left, contents included. With nothing idle, the next
    // Get gives a default-built one.
    EXPECT_EQ(plain.Get().size(), 1u);
    EXPECT_TRUE(plain.Get().empty());
}

}  // namespace
}  // namespace KivoGUI::Testing
