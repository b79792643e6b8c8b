/*
 * Drives a horizontal page-snapping scroll view, its page dots and a self-sizing row frame by
 * frame, and pins down where the content ends up and which pages are announced. Build makes the
 * view and its row of pages, Step moves the clock, and the tests then compare the stored page, the
 * content's x and the list of reported pages. Pages count downward from -1, so page p rests at p *
 * 500 + 250; an instant snap instead stores the positive one-based number. The fixture's pointers
 * belong to the latest Build, while the reports pile up until a test clears them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/widgets/BannerDuration.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;

// Lets a test set how long a page stays up during automatic advance; 0 seconds makes the view fall
// back on its own interval.
struct TestBanner : Engine::Component, IBannerDuration {
    ENGINE_CLASS(TestBanner, Engine::Component)
public:
    int seconds = 0;
    int DurationSeconds() const override { return seconds; }
};

// A 500 wide viewport over a row of 500 wide pages; the content's left edge
// sits at the viewport's left edge when its anchored x is -250 (page -1).
class PageSnapTest : public WidgetsTest {
protected:
    PageSnapTest() {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }
    // The defaults describe three pages resting on page -1, and a test overrides fields by name,
    // as in {.pages = 4}. The configure hook runs after Build has set the view's fields, so it can
    // override those too.
    struct Setup {
        int pages = 3;
        float x = -250;
        std::function<void(HorizontalPageSnapScrollRect&)> configure = nullptr;
    };
    HorizontalPageSnapScrollRect& Build(const Setup& s) {
        // The scope stays open until Build returns, so the configure hook and the report
        // connection both happen inside it.
        Engine::World::BuildScope scope(world);
        viewObject = &world.CreateObject("Pages", canvas);
        viewObject->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({500, 300});
        view = &viewObject->AddComponent<HorizontalPageSnapScrollRect>();
        view->vertical = false;
        view->pageWidth = 500;
        view->minSpeed = 50;
        view->snapTransitionDuration = 0.5f;
        Engine::GameObject& row = world.CreateObject("Row", viewObject);
        rowRect = &row.AddComponent<Engine::UI::RectTransform>();
        // With the pivot on the row's left edge, the anchored x is that edge's distance from the
        // viewport's centre, so -250 puts it on the left edge of the 500 wide viewport.
        rowRect->SetPivot({0, 0.5f});
        rowRect->SetSizeDelta({500.0f * s.pages, 300});
        rowRect->SetAnchoredPosition({s.x, 0});
        view->content = rowRect;
        pages.clear();
        for (int i = 0; i < s.pages; ++i) {
            Engine::GameObject& page = world.CreateObject("Page" + std::to_string(i), &row);
            auto& r = page.AddComponent<Engine::UI::RectTransform>();
            r.SetAnchors({0, 0.5f}, {0, 0.5f});
            r.SetSizeDelta({500, 300});
            // Page centres, measured from the row's left edge: 250, 750, 1250 and so on.
            r.SetAnchoredPosition({250.0f + 500.0f * i, 0});
            page.AddComponent<Engine::UI::LayoutElement>();
            pages.push_back(&page);
        }
        if (s.configure) s.configure(*view);
        // A second Build in the same test replaces the earlier subscription here, but goes on
        // adding to the same list.
        reports = view->OnPageChange().Connect([this](int p) { reported.push_back(p); });
        return *view;
    }
    float X() const { return rowRect->AnchoredPosition().x; }
    // Lets go of the content at x after dragging it there.
    void ReleaseAt(float x) {
        // The event carries no movement: the content is placed by hand, and one frame passes with
        // the drag still on before the release.
        Engine::UI::PointerEventData e;
        view->OnBeginDrag(e);
        rowRect->SetAnchoredPosition({x, 0});
        Step(0.1f);
        view->OnEndDrag(e);
    }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* viewObject = nullptr;
    Engine::UI::RectTransform* rowRect = nullptr;
    HorizontalPageSnapScrollRect* view = nullptr;
    std::vector<Engine::GameObject*> pages;
    std::vector<int> reported;
    // Declared last, so it is destroyed first, while the list its callback writes to still exists.
    Engine::Subscription reports;
};

TEST_F(PageSnapTest, PageNumbersRoundHalvesToEven) {
    auto& v = Build({});
    struct Row {
        float width, x;
        int page;
    };
    // The page is round((x - width / 2) / width). At width 500, -1000 gives -2.5 and -1500 gives
    // -3.5, which go to their even neighbours -2 and -4. A zero width counts as page 0, and a
    // quotient far below the int range ends at INT_MIN.
    for (const Row& r : {Row{500, -730, -2}, Row{500, -1000, -2}, Row{500, -1500, -4}, Row{500, -250, -1},
                         Row{500, -500, -2}, Row{500, 250, 0}, Row{0, -730, 0}, Row{1e-30f, -1e30f, INT_MIN}}) {
        v.pageWidth = r.width;
        EXPECT_EQ(v.PageAt(r.x), r.page) << r.width << " " << r.x;
    }
}

TEST_F(PageSnapTest, ASlowReleaseSnapsToTheNearestPageOverTheTransition) {
    Build({.pages = 4});
    Step(0.1f, 10);
    ASSERT_EQ(view->CurrentPage(), -1);
    // Starting up may have announced pages already; only those of the release are of interest.
    reported.clear();
    ReleaseAt(-730);
    Step(0.1f);  // at rest: round((-730 - 250) / 500) = round(-1.96) = -2
    EXPECT_EQ(view->CurrentPage(), -2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    // Two fifths of the way in its first frame: its first step runs at once
    // and the next at the end of that same frame.
    EXPECT_NEAR(X(), -730 - 20 * 0.4f, 1e-3);
    // The snap covers 20 units in 0.5 s, a fifth per 0.1 s frame, so two more frames bring it to
    // four fifths, x = -746.
    Step(0.1f, 2);
    EXPECT_NEAR(X(), -730 - 20 * 0.8f, 1e-3);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    Step(0.1f, 3);
    EXPECT_FLOAT_EQ(X(), -750);
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));  // from the snap and at its end
    EXPECT_FALSE(view->IsSnapping());
}

TEST_F(PageSnapTest, EarlyIndicatorsHearTheSamePageThreeTimes) {
    Build({.configure = [](HorizontalPageSnapScrollRect& v) { v._updateIndicatorsEarly = true; }});
    Step(0.1f, 10);
    reported.clear();
    // One report more than the two of an ordinary snap. The seven frames of 0.1 s outlast the 0.5
    // s transition, so the one at its end is included.
    view->SnapToPage(-3, true);
    Step(0.1f, 7);
    EXPECT_EQ(reported, (std::vector<int>{3, 3, 3}));
    EXPECT_FLOAT_EQ(X(), -1250);
    // Signed reports when asked for.
    view->_absoluteValuePageChange = false;
    reported.clear();
    // Passing false drops the early report as well, although that setting is still on.
    view->SnapToPage(-2, false);
    Step(0.1f, 7);
    EXPECT_EQ(reported, (std::vector<int>{-2}));  // only its end announces
}

TEST_F(PageSnapTest, InstantSnapReportsTheOneBasedPageAndWaitsForTheStart) {
    Build({.pages = 4, .x = -1250});
    // This index is zero-based, so 0 means the page that SnapToPage calls -1. The request is kept
    // until the view has started: the content is not yet at -250 after 0.9 s, but is there by 1.2
    // s.
    view->InstantlySnapToPage(0, true, false);  // not started yet
    EXPECT_TRUE(reported.empty());
    StepSeconds(0.9);
    EXPECT_NE(X(), -250);
    reported.clear();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(X(), -250);
    EXPECT_EQ(reported, (std::vector<int>{1}));
    EXPECT_EQ(view->CurrentPage(), 1);
    // Started: at once; limited to the counted pages unless told otherwise.
    reported.clear();
    // Index 9 exceeds the four pages: the position stops at index 4, x = -2250, while the report
    // is still 9 + 1 = 10.
    view->InstantlySnapToPage(9, true, false);
    EXPECT_FLOAT_EQ(X(), -(4 * 500 + 250));
    EXPECT_EQ(reported, (std::vector<int>{10}));
    // The last argument lifts the limit, so the content goes to x = -4750, far past the row.
    view->InstantlySnapToPage(9, false, true);
    EXPECT_FLOAT_EQ(X(), -(9 * 500 + 250));
}

TEST_F(PageSnapTest, AFastFlingTravelsAtMostOnePage) {
    // Six pages put the row's own end at page -6, so stopping at -2 comes from the one-page limit
    // and not from running out of content.
    Build({.pages = 6});
    Step(0.1f, 10);
    ASSERT_FLOAT_EQ(X(), -250);
    Engine::UI::PointerEventData e;
    view->OnBeginDrag(e);
    view->OnEndDrag(e);
    // The throw is set after the drag has begun and ended on page -1. At 5000 units a second a
    // page would pass in a tenth of a second, and the loop runs for two seconds.
    view->SetVelocity({-5000, 0});
    for (int i = 0; i < 120; ++i) Step(1.0f / 60);
    EXPECT_EQ(view->CurrentPage(), -2);
    EXPECT_FLOAT_EQ(X(), -750);
}

TEST_F(PageSnapTest, NextAndPreviousStayWithinThePages) {
    Build({});
    Step(0.1f, 10);
    struct Row {
        bool next;
        int page;
    };
    // Previous on the first page and next on the last leave the page unchanged. Each row waits out
    // the transition, so page -2, for instance, is checked at rest at -2 * 500 + 250 = -750.
    for (const Row& r : {Row{false, -1}, Row{true, -2}, Row{true, -3}, Row{true, -3}, Row{false, -2},
                         Row{false, -1}, Row{false, -1}}) {
        r.next ? view->NextPage() : view->PreviousPage();
        Step(0.1f, 7);
        EXPECT_EQ(view->CurrentPage(), r.page);
        EXPECT_FLOAT_EQ(X(), r.page * 500.0f + 250.0f);
    }
    // After an instant snap the stored page is positive: next still moves on.
    view->FirstPage();
    EXPECT_EQ(view->CurrentPage(), 1);
    // The stored 1 stands for the same page as -1, so next gives -2. The stored page changes with
    // the call, before a frame has run.
    view->NextPage();
    EXPECT_EQ(view->CurrentPage(), -2);
    // The simple mode counts as it is told.
    view->_simpleNextAndPreviousPage = true;
    view->_inverseNextAndPreviousPage = true;
    // Simple mode with the inverse setting takes one off the stored page: -2 becomes -3.
    view->NextPage();
    EXPECT_EQ(view->CurrentPage(), -3);
}

TEST_F(PageSnapTest, APageWidthOfZeroAndAZeroFrameAreHarmless) {
    Build({.configure = [](HorizontalPageSnapScrollRect& v) {
        // Without a width the page's resting place collapses to x = 0, which is where the release
        // at -730 has to end.
        v.pageWidth = 0;
        v.movementType = Engine::UI::MovementType::Unrestricted;  // page 0 lies past the edge
    }});
    Step(0.1f, 3);
    ReleaseAt(-730);
    Step(0.1f, 10);
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(X(), 0);

    // The first view is removed before Build points the fixture at a new one with the usual width.
    viewObject->Destroy();
    Step(0.1f);
    Build({});
    Step(0.1f, 10);
    ReleaseAt(-730);
    Step(0.0f);  // no time passes: speed 0, so it snaps
    EXPECT_EQ(view->CurrentPage(), -2);
    Step(0.1f, 7);
    EXPECT_FLOAT_EQ(X(), -750);
}

TEST_F(PageSnapTest, OnePageTakesNoInputAndNeverSnaps) {
    // With more pages, x = -400 would count as page -1 and be pulled to -250; a single page is
    // left where it is and the stored page stays 0.
    Build({.pages = 1, .x = -400});
    int drags = 0;
    Engine::Subscription sub = view->OnBeginDragEvent().Connect([&](Engine::UI::PointerEventData&) { ++drags; });
    Step(0.1f, 10);
    EXPECT_TRUE(view->InputDisabled());
    EXPECT_FLOAT_EQ(X(), -400);
    EXPECT_EQ(view->CurrentPage(), 0);
    Engine::UI::PointerEventData e;
    view->OnBeginDrag(e);
    EXPECT_EQ(drags, 0);
    EXPECT_FALSE(view->IsDragging());
    // A second page brings it to life.
    Engine::GameObject& extra = world.CreateObject("Extra", &rowRect->GetGameObject());
    extra.AddComponent<Engine::UI::RectTransform>();
    Step(0.1f, 10);
    EXPECT_FALSE(view->InputDisabled());
    view->OnBeginDrag(e);
    EXPECT_EQ(drags, 1);
}

TEST_F(PageSnapTest, PagesTakeThePageWidthAsTheirMinimum) {
    Build({});
    Step(0.1f);
    for (Engine::GameObject* p : pages) EXPECT_FLOAT_EQ(p->GetComponent<Engine::UI::LayoutElement>()->minWidth, 500);
    // Following a rectangle's width.
    Engine::GameObject& frame = world.CreateObject("Frame", canvas);
    auto& frameRect = frame.AddComponent<Engine::UI::RectTransform>();
    frameRect.SetSizeDelta({640, 10});
    view->_fullComponentWidthScrolling = true;
    view->_scaleWidthToRect = &frameRect;
    // An inactive page is left out of the count, so three children give 2.
    pages[2]->SetActive(false);
    Step(0.1f);
    EXPECT_FLOAT_EQ(view->pageWidth, 640);
    EXPECT_FLOAT_EQ(pages[0]->GetComponent<Engine::UI::LayoutElement>()->minWidth, 640);
    EXPECT_EQ(view->PageCount(), 2);
}

TEST_F(PageSnapTest, DisablingCanResetToTheDefaultPage) {
    Build({.configure = [](HorizontalPageSnapScrollRect& v) {
        v._resetPageOnDisable = true;
        v._defaultStartPage = -2;
    }});
    Step(0.1f, 10);
    // The reset happens within the disabling itself, with no frame in between, and it stores the
    // negative page number, unlike an instant snap.
    view->SetEnabled(false);
    EXPECT_EQ(view->CurrentPage(), -2);
    EXPECT_FLOAT_EQ(X(), -750);
}

TEST_F(PageSnapTest, AutomaticAdvanceWithChildControlUsesBannerDurations) {
    Build({.configure = [](HorizontalPageSnapScrollRect& v) {
        v._enableMarqueeAutoScroll = true;
        v._marqueeAllowChildControl = true;
        v._marqueeAutoScrollStartPage = -1;
    }});
    const int durations[] = {3, 0, 5};
    for (int i = 0; i < 3; ++i) pages[i]->AddComponent<TestBanner>().seconds = durations[i];
    // The first wait was chosen at enabling (page 0: no banner of its own).
    struct Row {
        double at;
        int page;
    };
    double now = 0;
    // The switches fall at 10, 20, 25 and 28 s, and each is sampled 0.2 s before and after, so a
    // wait taken from the wrong page shows up as a wrong page number.
    for (const Row& r : {Row{9.8, -1}, Row{10.2, -2}, Row{19.8, -2},  // the 0 s banner waits the 10 s interval
                         Row{20.2, -3}, Row{24.8, -3}, Row{25.2, -1},  // 5 s, then wraps after the last page
                         Row{27.8, -1}, Row{28.2, -2}}) {             // 3 s
        StepSeconds(r.at - now);
        now = r.at;
        EXPECT_EQ(view->CurrentPage(), r.page) << r.at;
    }
}

TEST_F(PageSnapTest, AutomaticAdvanceWithoutChildControlWrapsAtTheEndPage) {
    Build({.configure = [](HorizontalPageSnapScrollRect& v) {
        v._enableMarqueeAutoScroll = true;
        v._marqueeAutoScrollInterval = 2;
        v._marqueeAutoScrollStartPage = -1;
        v._marqueeAutoScrollEndPage = -3;
        v._marqueeAutoScrollInverse = true;
    }});
    std::vector<int> pagesSeen;
    // The samples fall at 2.05, 4.10, 6.15 and 8.20 s, shortly after each switch. The page drops
    // by one each time until the end page -3, then returns to the start page -1.
    for (int i = 0; i < 4; ++i) {
        StepSeconds(2.05);
        pagesSeen.push_back(view->CurrentPage());
    }
    EXPECT_EQ(pagesSeen, (std::vector<int>{-2, -3, -1, -2}));
}

// Adds a dot controller to the page view and reads back which dots are marked.
class PageDotsTest : public PageSnapTest {
protected:
    void SetUpDots(bool inverse, int pagesCount = 3) {
        world.RegisterTemplate("Dot", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            // The marker has to be the dot's first child, because Marks looks it up as Child(0).
            Engine::GameObject& selected = root.GetWorld().CreateObject("Selected", &root);
            root.AddComponent<HorizontalPageIndicator>()._selectedObject = &selected;
        });
        // The hook captures the parameters by reference, which works because Build calls it before
        // returning.
        Build({.pages = pagesCount, .configure = [&](HorizontalPageSnapScrollRect& v) {
                   auto& dots = v.GetGameObject().AddComponent<HorizontalPageIndicatorController>();
                   Engine::GameObject& strip = world.CreateObject("Strip", canvas);
                   dots._pageIndicatorParent = &strip.AddComponent<Engine::UI::RectTransform>();
                   dots._pageIndicatorTemplate = "Dot";
                   dots.inverse = inverse;
                   controller = &dots;
               }});
        // The dots are read only after two frames, when they have been made and the current page
        // is marked.
        Step(0.1f, 2);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (HorizontalPageIndicator* d : controller->Indicators()) {
            out.push_back(d->IsPageActive());
            // The marker object has to agree with the dot's own flag, so a dot that changes only
            // one of them fails here.
            EXPECT_EQ(d->GetGameObject().Child(0)->ActiveSelf(), d->IsPageActive());
        }
        return out;
    }
    HorizontalPageIndicatorController* controller = nullptr;
};

TEST_F(PageDotsTest, OneDotPerPageWithTheCurrentMarked) {
    SetUpDots(false);
    ASSERT_EQ(controller->Indicators().size(), 3u);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));  // the view rests on page 1
    struct Row {
        int page;
        std::vector<bool> marks;
    };
    // SetPage takes one-based numbers: 3 marks the last dot, and 0 marks none.
    for (const Row& r : {Row{1, {true, false, false}}, Row{3, {false, false, true}}, Row{0, {false, false, false}}}) {
        controller->SetPage(r.page);
        EXPECT_EQ(Marks(), r.marks) << r.page;
    }
    // A page more: the dots are made again.
    Engine::GameObject& extra = world.CreateObject("Extra", &rowRect->GetGameObject());
    extra.AddComponent<Engine::UI::RectTransform>();
    Step(0.1f, 2);
    EXPECT_EQ(controller->Indicators().size(), 4u);
}

TEST_F(PageDotsTest, InverseReadsFromRightToLeft) {
    SetUpDots(true);
    // With three dots, page 1 marks index 3 - 1 = 2, the last one.
    controller->SetPage(1);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
}

TEST_F(PageDotsTest, OnePageMakesNoDots) {
    SetUpDots(false, 1);
    EXPECT_TRUE(controller->Indicators().empty());
}

TEST_F(PageSnapTest, RowWidthFollowsItsActiveChildren) {
    HorizontalLayoutResizeForChildren* resize = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Engine::GameObject* row = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& frame = world.CreateObject("Frame", canvas);
        frame.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({500, 300});
        row = &world.CreateObject("Row", &frame);
        rect = &row->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({10, 300});
        for (int i = 0; i < 3; ++i) world.CreateObject("Child", row);
        resize = &row->AddComponent<HorizontalLayoutResizeForChildren>();
        resize->_percentageWidthOfParent = 0.8f;
    }
    // Three children at 0.8 of the 500 wide parent make 1200, in place of the initial 10, and the
    // height stays. The width is already right when the scope closes, without a frame.
    EXPECT_EQ(rect->SizeDelta(), (Vec2{3 * 500 * 0.8f, 300}));
    row->Child(1)->SetActive(false);
    // Deactivating a child shows in the width after a frame: 2 * 400 = 800.
    Step(0.1f);
    EXPECT_EQ(resize->NumChildren(), 2);
    EXPECT_EQ(rect->SizeDelta(), (Vec2{2 * 500 * 0.8f, 300}));
}

}  // namespace
}  // namespace Zidavo::Client
