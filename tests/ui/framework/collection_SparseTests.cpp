/*
 * Checks a list that keeps a small window of rows over a long sequence and reuses them as the
 * window shifts. The view model here supplies a count and answers requests for single elements, at
 * once or later, so tests can see what was asked for and delay the replies. The fixture builds a
 * real scroll view with layout, because a shift must leave the visible rows where they are on
 * screen. Most checks follow the first and last index of the window, then the data in the rows.
 * Two steps after building let the rows and their layout settle before anything is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/collection/SparseCollectionBinding.h"

namespace KivoGUI::Testing {
namespace {

class SparseViewModel : public ViewModel, public ISparseCollectionViewModel {
    ENGINE_CLASS(SparseViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SparseViewModel>& c) { c.Property("Count", &SparseViewModel::Count); }
    int Count() const override { return count; }
    // The index is noted in either mode, in the order of the requests. With deferred set the
    // callback is stored and the row stays without data until Answer is called.
    void LoadItem(int index, std::function<void(const Engine::Value&)> callback) override {
        requests.push_back(index);
        if (deferred) pending.emplace_back(index, std::move(callback));
        else callback(Engine::Value(index));
    }
    // Entries are not taken out after the reply, so a second call with the same index would run
    // the same callbacks again.
    void Answer(int index) {
        for (auto& [i, cb] : pending)
            if (i == index) cb(Engine::Value(index));
    }
    int count = 0;
    bool deferred = false;
    std::vector<int> requests;
    std::vector<std::pair<int, std::function<void(const Engine::Value&)>>> pending;
};

class SparseTest : public FrameworkTest {
protected:
    SparseTest() {
        world.RegisterTemplate("Row", [](Engine::GameObject& root) {
            // A fixed height of 50 makes rows interchangeable in the layout, so reusing one for
            // another element does not change the content's height.
            root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 50});
            root.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 50;
            root.AddComponent<RowViewModel>();
        });
    }
    SparseCollectionBinding& Make(int count, int pageSize, bool followScroll = false) {
        // While the scope is open, the components are held back from starting, so the binding sees
        // its page size and template when it does. It closes when the function returns.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& view = Panel("Scroll", Canvas(), {400, 300});
        vm_ = &view.AddComponent<SparseViewModel>();
        vm_->count = count;
        scroll_ = &view.AddComponent<Engine::UI::ScrollRect>();
        scroll_->horizontal = false;
        // The content's position is then not clamped or pulled back at the edges, which would blur
        // the position checks.
        scroll_->movementType = Engine::UI::MovementType::Unrestricted;
        content_ = &world.CreateObject("Content", &view);
        auto& rect = content_->AddComponent<Engine::UI::RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        // Anchors and pivot sit at the top edge, so the content grows downwards as rows are added
        // and its first row stays in place.
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        content_->AddComponent<Engine::UI::VerticalLayoutGroup>();
        content_->AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
        scroll_->content = &rect;
        auto& b = content_->AddComponent<SparseCollectionBinding>();
        b.propertyName = "Count";
        b.itemTemplate = "Row";
        b.pageSize = pageSize;
        if (followScroll) b.scrollView = scroll_;
        return b;
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (Engine::GameObject* r : content_->Children()) {
            const Engine::Value& d = r->GetComponent<RowViewModel>()->PreviousData();
            // -1 marks a row that has no data yet; real elements start at 0.
            out.push_back(d.IsNull() ? -1 : d.As<int>());
        }
        return out;
    }
    // Searches by data and not by child index, because a shift changes which child shows an
    // element.
    Engine::GameObject* RowShowing(int element) const {
        for (Engine::GameObject* r : content_->Children()) {
            const Engine::Value& d = r->GetComponent<RowViewModel>()->PreviousData();
            if (!d.IsNull() && d.As<int>() == element) return r;
        }
        return nullptr;
    }

    SparseViewModel* vm_ = nullptr;
    Engine::UI::ScrollRect* scroll_ = nullptr;
    Engine::GameObject* content_ = nullptr;
};

TEST_F(SparseTest, PageSizeNineHoldsEighteenRowsAndShiftsByThreeWithoutAJump) {
    auto& b = Make(100, 9);
    Step(2);
    // Two pages of 9 make 18 rows, elements 0 to 17. A shift moves a third of a page, 9 / 3 = 3.
    ASSERT_EQ(content_->ChildCount(), 18u);
    EXPECT_EQ(content_->Child(0)->Name(), "Row (0)");
    EXPECT_EQ(Shown().front(), 0);
    EXPECT_EQ(Shown().back(), 17);
    EXPECT_EQ(b.LastItemIndex(), 17);

    // Element 10 lies in both windows, 0 to 17 and 3 to 20, so its row survives the shift and its
    // position can be compared.
    const float before = RowShowing(10)->GetTransform().Position().y;
    b.LoadTail();
    EXPECT_EQ(b.FirstItemIndex(), 3);
    EXPECT_EQ(b.LastItemIndex(), 20);
    // Checked before and after the step: the scroll offset must be corrected within the call, and
    // the next layout pass must not undo it.
    EXPECT_NEAR(RowShowing(10)->GetTransform().Position().y, before, 0.01f);
    Step();
    EXPECT_NEAR(RowShowing(10)->GetTransform().Position().y, before, 0.01f);
    std::vector<int> shown = Shown();
    EXPECT_EQ(shown.front(), 3);
    EXPECT_EQ(shown.back(), 20);
    EXPECT_EQ(b.Items().front()->Index, 3);  // the row made for element 3 is first now

    b.LoadHead();
    EXPECT_EQ(b.FirstItemIndex(), 0);
    EXPECT_EQ(b.LastItemIndex(), 17);
    Step();
    EXPECT_NEAR(RowShowing(10)->GetTransform().Position().y, before, 0.01f);
    EXPECT_EQ(Shown().front(), 0);
    b.LoadHead();  // at the start: nothing
    EXPECT_EQ(b.FirstItemIndex(), 0);
}

TEST_F(SparseTest, ScrollPositionTriggersShiftsAtPointFourAndPointSix) {
    auto& b = Make(100, 9, true);
    Step(2);
    // The position runs from 1 at the top to 0 at the bottom. Below 0.4 the window moves towards
    // the tail, above 0.6 towards the head; 0.45 and 0.55 lie between and do nothing. The shift
    // happens inside the setter, so no step is needed.
    scroll_->SetVerticalNormalizedPosition(0.45f);
    EXPECT_EQ(b.FirstItemIndex(), 0);
    scroll_->SetVerticalNormalizedPosition(0.39f);
    EXPECT_EQ(b.FirstItemIndex(), 3);
    scroll_->SetVerticalNormalizedPosition(0.55f);
    EXPECT_EQ(b.FirstItemIndex(), 3);
    scroll_->SetVerticalNormalizedPosition(0.61f);
    EXPECT_EQ(b.FirstItemIndex(), 0);
}

TEST_F(SparseTest, ShortListsAndSmallPagesNeverShift) {
    auto& few = Make(5, 9);
    Step(2);
    // Five elements do not fill the 18 rows two pages allow, so each has its row and there is
    // nothing to shift to.
    EXPECT_EQ(content_->ChildCount(), 5u);
    few.LoadTail();
    few.LoadHead();
    EXPECT_EQ(few.FirstItemIndex(), 0);
    EXPECT_EQ(few.LastItemIndex(), 4);
}

TEST_F(SparseTest, NearTheEndATailShiftMovesOnlyWhatRemains) {
    auto& b = Make(20, 9);
    Step(2);
    b.LoadTail();
    // Elements 18 and 19 are all that remain after 0 to 17, so the window moves by 2 instead of 3.
    EXPECT_EQ(b.FirstItemIndex(), 2);
    EXPECT_EQ(b.LastItemIndex(), 19);
    b.LoadTail();
    EXPECT_EQ(b.LastItemIndex(), 19);
}

TEST_F(SparseTest, PageSizeTwoMovesNothing) {
    auto& b = Make(100, 2);
    Step(2);
    EXPECT_EQ(content_->ChildCount(), 4u);
    // A third of 2 rounds down to 0, so the shift has no rows to move although 96 elements lie
    // ahead.
    b.LoadTail();
    EXPECT_EQ(b.FirstItemIndex(), 0);
}

TEST_F(SparseTest, LateAnswerForARowThatMovedIsDropped) {
    auto& b = Make(100, 9);
    // Set before the first step, so that the initial requests are held back as well.
    vm_->deferred = true;
    Step(2);
    Engine::GameObject* first = content_->Child(0);
    b.LoadTail();  // the row asked for element 0 now stands for element 18
    vm_->Answer(0);
    // The callback for element 0 does run, but the row now stands for another element and must not
    // take the value.
    EXPECT_TRUE(first->GetComponent<RowViewModel>()->PreviousData().IsNull());
    vm_->Answer(18);
    EXPECT_EQ(first->GetComponent<RowViewModel>()->PreviousData().As<int>(), 18);
}

TEST_F(SparseTest, CountChangeReloadsFromTheFirstElementAndResetsTheWindow) {
    auto& b = Make(100, 9);
    Step(2);
    b.LoadTail();
    ASSERT_EQ(b.FirstItemIndex(), 3);
    vm_->count = 50;
    // Clears the requests of the first fill and the shift, so those counted below belong to the
    // reload alone.
    vm_->requests.clear();
    vm_->RaisePropertyChanged("Count", 50);
    EXPECT_EQ(b.FirstItemIndex(), 0);
    EXPECT_EQ(b.LastItemIndex(), 17);
    EXPECT_EQ(vm_->requests.front(), 0);
    // One request for each of the 18 rows, elements 0 to 17, although 50 exist.
    EXPECT_EQ(vm_->requests.size(), 18u);
}

TEST_F(SparseTest, AViewModelThatIsNotSparseWarnsAndMakesNoRows) {
    Engine::GameObject& view = Panel("Plain", Canvas(), {400, 300});
    view.AddComponent<ValueViewModel>();
    auto& content = world.CreateObject("Content", &view);
    content.AddComponent<Engine::UI::RectTransform>();
    auto& b = content.AddComponent<SparseCollectionBinding>();
    // pageSize is left unset on purpose, which brings the second warning.
    b.propertyName = "Number";
    b.itemTemplate = "Row";
    Step();
    EXPECT_TRUE(Warned("SparseCollectionBinding is bound to a ViewModel that is not an <i>ISparseCollectionViewModel</i>"));
    EXPECT_TRUE(Warned("Please enter a value for pageSize"));
    EXPECT_EQ(content.ChildCount(), 0u);
}

}  // namespace
}  // namespace KivoGUI::Testing
