// Paged and tabbed view models, visibility groups and the transition buttons.
#include <string>
#include <vector>

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/ui/framework/segue_Fixture.h"
#include "ui/framework/paging/PagedViewModel.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"

namespace KivoGUI::Testing {
namespace {

// A page whose permission to go forward can be switched off and which counts its commits, so a
// test can tell whether the paged view model asked it and in what order.
class GatedPage : public TrackedViewModel, public IPage {
    ENGINE_CLASS(GatedPage, TrackedViewModel)
public:
    static void Describe(Engine::ClassBuilder<GatedPage>& c) {
        c.Property("CanNavigateToNextPage", &GatedPage::CanNavigateToNextPage)
            .Property("CanNavigateToPreviousPage", &GatedPage::CanNavigateToPreviousPage);
    }
    bool canNext = true;
    int commits = 0;
    bool CanNavigateToNextPage() const override { return canNext; }
    bool CanNavigateToPreviousPage() const override { return true; }
    // The co_return is what makes this a coroutine. It never waits, so the commit is finished
    // after one run of its body.
    Engine::Routine CommitChanges() override {
        ++commits;
        co_return;
    }
};

class PagingTest : public SegueTest {
protected:
    // Builds the pages first and adds the paged view model last, so its children are there when it
    // starts. The listener is attached before the first frame, so names may already hold startup
    // announcements; tests that compare the list clear it first.
    PagedViewModel& Paged(int pageCount, bool gatedFirst = false) {
        Engine::GameObject& root = Panel("Paged", Canvas());
        for (int i = 0; i < pageCount; ++i) {
            Engine::GameObject& page = Panel("Page" + std::to_string(i), root);
            if (i == 0 && gatedFirst) page.AddComponent<GatedPage>();
            else page.AddComponent<TrackedViewModel>();
        }
        // A child without a view model, which must not count as a page: Paged(3) makes four
        // children and three pages.
        Panel("NotAPage", root);
        auto& paged = root.AddComponent<PagedViewModel>();
        names = {};
        listener = paged.AddOnPropertyChangedListener([this](PropertyName name, const Engine::Value&) {
            // A notice can come without a property name, and there is nothing to record then.
            if (name) names.emplace_back(*name);
        });
        Step();
        return paged;
    }
    std::vector<std::string> names;
    int listener = 0;
};

TEST_F(PagingTest, ChildrenArePagesInChildOrderAndOnlyTheFirstIsActive) {
    auto& paged = Paged(3);
    ASSERT_EQ(paged.pages.size(), 3u);
    EXPECT_EQ(paged.pages[1]->Name(), "Page1");
    EXPECT_TRUE(paged.pages[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(paged.pages[1]->GetGameObject().ActiveSelf());
    // The helper adds no segue, so this one was put there by the paged view model.
    EXPECT_NE(paged.GetComponent<WipeSegue>(), nullptr);
    EXPECT_TRUE(paged.IsAtStart());
    paged.TransitionToNextPage();
    // Waits on the page being left, as the segue starts from it.
    Settle(*paged.pages[0]);
    EXPECT_EQ(paged.currentPageIndex, 1);
    EXPECT_FALSE(paged.pages[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(paged.pages[1]->GetGameObject().ActiveSelf());
}

TEST_F(PagingTest, SteppingPastTheLastPageStaysAndStillAnnounces) {
    auto& paged = Paged(2);
    paged.TransitionToPage(1);
    Settle(*paged.pages[0]);
    // Forgets the jump to page 1, so the list below comes from the refused step alone.
    names.clear();
    paged.TransitionToNextPage();
    EXPECT_EQ(paged.currentPageIndex, 1);
    EXPECT_FALSE(paged.pages[1]->IsTransitioning());
    // The index stays at 1, yet all four navigation properties are announced. The comparison is
    // exact, so their order counts as well.
    EXPECT_EQ(names, (std::vector<std::string>{"CanNavigateToNextPage", "CanNavigateToPreviousPage", "IsAtEnd", "IsAtStart"}));
    EXPECT_TRUE(paged.IsAtEnd());
}

TEST_F(PagingTest, APageThatSaysNoBlocksTheStepAfterCommitting) {
    auto& paged = Paged(2, /*gatedFirst=*/true);
    // A cast to a reference throws if the first page has the wrong type, instead of leaving a null
    // to trip over later.
    auto& gate = dynamic_cast<GatedPage&>(*paged.pages[0]);
    gate.canNext = false;
    EXPECT_FALSE(paged.CanNavigateToNextPage());
    paged.TransitionToNextPage();
    // The page is committed before it is asked for permission, so the commit counts even though
    // the step is then refused.
    EXPECT_EQ(gate.commits, 1);
    EXPECT_EQ(paged.currentPageIndex, 0);
    EXPECT_FALSE(gate.IsTransitioning());
    // A page's own announcement is relayed with the paged view model's value.
    names.clear();
    gate.RaisePropertyChanged("CanNavigateToNextPage", false);
    EXPECT_EQ(names, (std::vector<std::string>{"CanNavigateToNextPage"}));
}

TEST_F(PagingTest, BadIndexesAndForeignPagesAreLogged) {
    auto& paged = Paged(2);
    // Two pages allow the indexes 0 and 1. A bad index is logged as an error, an unknown page just
    // as a warning, and neither moves the current page.
    paged.TransitionToPage(5);
    EXPECT_TRUE(Errored("Invalid index for TransitionToPage - requested index 5 but must be between 0 and 1"));
    auto& stranger = Vm("Stranger");
    paged.TransitionToPage(&stranger);
    EXPECT_TRUE(Warned("Attempt to transition to a page that isn't contained in this PagedViewModel!"));
    EXPECT_EQ(paged.currentPageIndex, 0);
}

// --- Visibility group -------------------------------------------------------------------------

class VisibilityGroupTest : public SegueTest {
protected:
    VisibilityGroupTest() {
        Engine::GameObject& parent = Panel("Group", Canvas());
        group = &parent.AddComponent<ViewModelVisibilityGroup>();
        for (const char* name : {"One", "Two", "Three"}) members.push_back(&Vm(name, &parent));
    }
    // Changes the view model and then tells the group by hand, in that order, so the group sees
    // the new state when it is called.
    void Show(ViewModel& vm, bool visible) {
        vm.SetIsVisible(visible);
        group->HandleChildViewModelVisible(&vm, visible);
    }
    int VisibleCount() const {
        int n = 0;
        for (auto* m : members) n += m->IsVisible() ? 1 : 0;
        return n;
    }
    ViewModelVisibilityGroup* group = nullptr;
    std::vector<TrackedViewModel*> members;
};

TEST_F(VisibilityGroupTest, ShowingOneHidesTheOthers) {
    Show(*members[1], true);
    // No frame has passed: the others are hidden within the call. Bringing a child back, as the
    // next tests show, waits for the next frame.
    EXPECT_FALSE(members[0]->IsVisible());
    EXPECT_TRUE(members[1]->IsVisible());
    EXPECT_FALSE(members[2]->IsVisible());
}

TEST_F(VisibilityGroupTest, HidingTheOnlyVisibleChildShowsItAgainNextFrame) {
    Show(*members[1], true);
    Step();
    Show(*members[1], false);
    // For the rest of this frame nothing is visible; the group does not undo the hiding while it
    // is being told of it.
    EXPECT_EQ(VisibleCount(), 0);
    Step();
    EXPECT_TRUE(members[1]->IsVisible());
    EXPECT_EQ(VisibleCount(), 1);
}

TEST_F(VisibilityGroupTest, ADeactivatedChildGivesWayToTheFirstActiveOne) {
    Show(*members[1], true);
    Step();
    // Done without Show, because the child has to be inactive before the group hears of it. The
    // second child can then not be brought back, and the first active one, members[0], takes its
    // place.
    members[1]->SetIsVisible(false);
    members[1]->GetGameObject().SetActive(false);
    group->HandleChildViewModelVisible(members[1], false);
    Step();
    EXPECT_TRUE(members[0]->IsVisible());
    EXPECT_EQ(VisibleCount(), 1);
}

TEST_F(VisibilityGroupTest, ADockedVisibleChildBecomesTheVisibleOne) {
    Show(*members[0], true);
    // Visible before the group is told, so for a moment two children are. The newcomer wins and
    // the one shown earlier is hidden.
    members[2]->SetIsVisible(true);
    group->HandleChildAdded(Engine::Value(static_cast<Engine::Object*>(&members[2]->GetGameObject())));
    EXPECT_FALSE(members[0]->IsVisible());
    EXPECT_TRUE(members[2]->IsVisible());
    // The group's work on the next frame must not bring the old child back.
    Step();
    EXPECT_EQ(VisibleCount(), 1);
}

// --- Buttons ------------------------------------------------------------------------------------

TEST_F(SegueTest, TransitionButtonWithoutAViewModelWarnsAndDoesNothing) {
    Engine::GameObject& button = Panel("Loose", Canvas());
    auto& transition = button.AddComponent<TransitionButton>();
    Engine::UI::PointerEventData click;
    transition.OnPointerClick(click);
    EXPECT_TRUE(Warned("No ViewModel to transition from - ignoring click!"));
}

TEST_F(SegueTest, TransitionButtonUsesItsOwnSegue) {
    auto& from = Vm("From");
    auto& to = Vm("To");
    // Starts hidden, so that its being active at the end comes from the transition.
    to.GetGameObject().SetActive(false);
    Engine::GameObject& button = Panel("Button", from.GetGameObject());
    auto& transition = button.AddComponent<TransitionButton>();
    transition.destination = &to;
    auto& segue = button.AddComponent<EmptySegue>();
    segue.segueTime = 0.25f;
    Engine::UI::PointerEventData click;
    transition.OnPointerClick(click);
    // The origin is filled in on the button's own segue, which shows that this one was run and not
    // another.
    EXPECT_EQ(segue.From.Get(), &from);
    Settle(from);
    EXPECT_TRUE(Active(to));
    EXPECT_FALSE(Active(from));
}

TEST_F(SegueTest, TransitionNextButtonLinksTheStepsAndMovesAlong) {
    Engine::GameObject& container = Panel("Steps", Canvas());
    auto& one = Vm("One", &container);
    auto& two = Vm("Two", &container);
    two.GetGameObject().SetActive(false);
    // Placed outside the container, so that the button is not itself one of the steps.
    Engine::GameObject& buttonObject = Panel("Next", Canvas());
    auto& next = buttonObject.AddComponent<TransitionNextButton>();
    next.container = &container;
    // The links are made on the first frame, in child order, from the container set just before.
    Step();
    EXPECT_EQ(one.NextViewModel.Get(), &two);
    EXPECT_EQ(two.PreviousViewModel.Get(), &one);
    Engine::UI::PointerEventData click;
    next.OnPointerClick(click);
    Settle(one);
    EXPECT_TRUE(Active(two));
    EXPECT_FALSE(Active(one));
}

}  // namespace
}  // namespace KivoGUI::Testing

#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI::Testing {
namespace {

class TabbedTest : public SegueTest {
protected:
    // The template, the pages and the button container are all ready before the step, in which the
    // tab buttons are made. Template name and container are set between adding the component and
    // that step, so they are in place when it needs them.
    TabbedViewModel& Tabbed() {
        world.RegisterTemplate("Tab", [](Engine::GameObject& root) {
            Engine::UI::RectTransform::Ensure(root);
            root.AddComponent<Engine::UI::Button>();
            // The same property name goes on every tab; the tag given to each button later tells
            // which page's title is meant.
            root.AddComponent<PropertyBinding>().propertyName = "TabTitle";
        });
        Engine::GameObject& root = Panel("Tabs", Canvas());
        for (const char* name : {"News", "Friends"}) Panel(name, root).AddComponent<TrackedViewModel>();
        Engine::GameObject& buttons = Panel("Buttons", Canvas());
        auto& tabbed = root.AddComponent<TabbedViewModel>();
        tabbed.tabButtonTemplate = "Tab";
        tabbed.tabButtonsContainer = &buttons;
        Step();
        return tabbed;
    }
};

TEST_F(TabbedTest, OneTaggedButtonPerPageThatJumpsToItsPage) {
    auto& tabbed = Tabbed();
    Engine::GameObject& buttons = *tabbed.tabButtonsContainer;
    ASSERT_EQ(buttons.ChildCount(), 2u);
    auto* second = buttons.Child(1);
    // The tag is the page itself, and GetTabTitle takes that same value to look up the title, here
    // the page's object name.
    EXPECT_EQ(second->GetComponent<PropertyBinding>()->bindingTag.AsObject(), tabbed.pages[1].Get());
    EXPECT_EQ(tabbed.GetTabTitle(Engine::Value(static_cast<Engine::Object*>(tabbed.pages[1].Get()))), "Friends");
    second->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_EQ(tabbed.currentPageIndex, 1);
    EXPECT_TRUE(tabbed.GetIsSelected(Engine::Value(static_cast<Engine::Object*>(tabbed.pages[1].Get()))));
}

// A tab made of a toggle (no button) joins the nearest toggle group above the
// tabs, not an outer one, so choosing one tab switches the other off.
TEST_F(TabbedTest, ToggleTabsJoinTheNearestGroupAboveThem) {
    world.RegisterTemplate("ToggleTab", [](Engine::GameObject& root) {
        Engine::UI::RectTransform::Ensure(root);
        root.AddComponent<Engine::UI::Toggle>();
    });
    Engine::GameObject& outer = Panel("Outer", Canvas());
    auto& outerGroup = outer.AddComponent<Engine::UI::ToggleGroup>();
    Engine::GameObject& bar = Panel("Bar", outer);
    auto& nearest = bar.AddComponent<Engine::UI::ToggleGroup>();
    // The buttons lie below Bar, which lies below Outer, and both of those have a group. The
    // search upward meets Bar's first, so the outer group must stay empty.
    Engine::GameObject& buttons = Panel("Buttons", bar);
    Engine::GameObject& root = Panel("Tabs", Canvas());
    for (const char* name : {"News", "Friends"}) Panel(name, root).AddComponent<TrackedViewModel>();
    auto& tabbed = root.AddComponent<TabbedViewModel>();
    tabbed.tabButtonTemplate = "ToggleTab";
    tabbed.tabButtonsContainer = &buttons;
    Step();
    ASSERT_EQ(buttons.ChildCount(), 2u);
    auto* first = buttons.Child(0)->GetComponent<Engine::UI::Toggle>();
    auto* second = buttons.Child(1)->GetComponent<Engine::UI::Toggle>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Engine::UI::ToggleGroup::GroupOf(*first), &nearest);
    EXPECT_EQ(Engine::UI::ToggleGroup::GroupOf(*second), &nearest);
    EXPECT_TRUE(outerGroup.Toggles().empty());
    first->SetIsOn(true);
    // The first tab is on at this point. Turning on the second makes their shared group switch the
    // first off.
    second->SetIsOn(true);
    EXPECT_FALSE(first->IsOn()) << "one tab on at a time";
}

TEST_F(TabbedTest, SelectingATabJumpsAndDeselectingDoesNothing) {
    auto& tabbed = Tabbed();
    const Engine::Value news(static_cast<Engine::Object*>(tabbed.pages[0].Get()));
    const Engine::Value friends(static_cast<Engine::Object*>(tabbed.pages[1].Get()));
    // When tabs change, the one left also reports, with false. Acting on that would move to the
    // very page being deselected, so the index has to stay at 0.
    tabbed.SetIsSelected(false, friends);
    EXPECT_EQ(tabbed.currentPageIndex, 0);
    tabbed.SetIsSelected(true, friends);
    EXPECT_EQ(tabbed.currentPageIndex, 1);
    EXPECT_FALSE(tabbed.GetIsSelected(news));
}

}  // namespace
}  // namespace KivoGUI::Testing
