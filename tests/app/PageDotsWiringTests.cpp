// The page dots of the client's paged views, in the scenes the client loads:
// a dot per page, copied from the client's dot template, and the mark follows
// the page the view moves to.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/CommunityEventScreens.h"
#include "app/CompetitionWiring.h"
#include "app/WageringScreens.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "ui/widgets/scrolling/StickyScrollRectPageController.h"

namespace {

using namespace Zidavo::Client;

// One paged view of a screen, opened and turned as the screen does it.
struct PagedView {
    std::function<std::vector<HorizontalPageIndicator*>()> dots;
    std::function<void()> turn;  // moves the view on by one page
};

struct PageDotsRow {
    const char* screen;
    const char* scene;
    std::function<PagedView(Engine::World&)> open;
    int pages;
    int markedAtOpen;  // -1: none
    int markedAfterTurn;
};

std::ostream& operator<<(std::ostream& out, const PageDotsRow& row) { return out << row.screen; }

Engine::GameObject& ScreenOf(Engine::Component& part) {
    Engine::GameObject* screen = &part.GetGameObject();
    while (screen->Parent() != nullptr) screen = screen->Parent();
    return *screen;
}

void ShowScreenOf(Engine::Component& part) { ScreenOf(part).SetActive(true); }

// The wagering lobby, shown under a canvas, with the three tier cards its
// list binding makes from the manager's tiers.
PagedView OpenWageringTiers(Engine::World& world) {
    auto* lobby = WageringLobbyViewModel::Registered();
    auto* dots = world.FindObjectOfType<StickyScrollRectPageController>(true);
    if (lobby == nullptr || dots == nullptr) return {};
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "MainCanvas");
    lobby->GetGameObject().SetParent(&canvas, false);
    lobby->GetGameObject().SetActive(true);
    auto* strip = dots->GetComponent<StickyScrollRect>();
    Engine::GameObject& cards = strip->content->GetGameObject();
    // The strip's row lays them out side by side.
    for (int i = 0; i < 3; ++i) world.Instantiate(WageringTierCardTemplate, &cards);
    return {[dots] { return dots->Indicators(); },
            [strip, &cards] { strip->GotoStickyElement(cards.Child(1)->GetComponent<ScrollStickyElement>()); }};
}

PagedView OpenTowerHelp(Engine::World& world) {
    auto* dots = world.FindObjectOfType<MarqueePageIndicatorController>(true);
    if (dots == nullptr) return {};
    ShowScreenOf(*dots);
    Marquee* slides = dots->_marquee.Get();
    return {[dots] { return dots->Indicators(); }, [slides] { slides->FocusNextItem(1); }};
}

// A community screen's pages, turned by a tap on the screen's own arrow.
PagedView OpenCommunityPages(Engine::World& world, const char* screenName) {
    for (auto* dots : world.FindObjectsOfType<HorizontalPageIndicatorController>(true)) {
        Engine::GameObject& screen = ScreenOf(*dots);
        if (screen.Name() != screenName) continue;
        screen.SetActive(true);
        auto* arrow = screen.Find("NextPage");
        auto* tap = arrow ? arrow->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (tap == nullptr) return {};
        const Engine::Ref<KivoGUI::ClickBinding> next(tap);
        return {[dots] { return dots->Indicators(); }, [next] {
                    Engine::UI::PointerEventData click;
                    if (next) next->OnPointerClick(click);
                }};
    }
    return {};
}

PagedView OpenCommunityHelp(Engine::World& world) { return OpenCommunityPages(world, "CommunityEventHelpScreen"); }
PagedView OpenCommunityEvent(Engine::World& world) { return OpenCommunityPages(world, "CommunityEventView"); }

const PageDotsRow PageDotsRows[] = {
    {"WageringTierStrip", PvPWageringLobbySceneName, OpenWageringTiers, 3, 0, 1},
    {"TowerHelpSlides", TowerScreensSceneName, OpenTowerHelp, 3, 0, 1},
    // Both open on their first page; their arrows turn them.
    {"CommunityEventHelpPages", CommunityEventSceneName, OpenCommunityHelp, 3, 0, 1},
    {"CommunityEventPages", CommunityEventSceneName, OpenCommunityEvent, 2, 0, 1},
};

class PagedScreens : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
    void Load(const char* scene) {
        if (World().FindScene(scene) == nullptr)
            ASSERT_NE(World().LoadScene(scene, Engine::LoadSceneMode::Additive), nullptr);
    }
};

class PageDotsWiring : public PagedScreens, public ::testing::WithParamInterface<PageDotsRow> {
protected:
    static int Marked(const std::vector<HorizontalPageIndicator*>& dots) {
        int marked = -1;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (!dots[i]->IsPageActive()) continue;
            if (marked >= 0) return -2;  // more than one
            marked = static_cast<int>(i);
        }
        return marked;
    }
    static bool SelectedLookFollowsTheMark(const std::vector<HorizontalPageIndicator*>& dots) {
        for (HorizontalPageIndicator* dot : dots) {
            Engine::GameObject* look = dot->_selectedObject.Get();
            if (look == nullptr || look->ActiveSelf() != dot->IsPageActive()) return false;
        }
        return true;
    }
};

TEST_P(PageDotsWiring, EachPageHasADotAndTheMarkFollowsTheTurn) {
    const PageDotsRow& row = GetParam();
    Load(row.scene);
    const PagedView view = row.open(World());
    ASSERT_TRUE(view.dots) << "the screen's view has its page dots";
    Step(30);
    std::vector<HorizontalPageIndicator*> dots = view.dots();
    ASSERT_EQ(static_cast<int>(dots.size()), row.pages);
    EXPECT_EQ(Marked(dots), row.markedAtOpen);
    EXPECT_TRUE(SelectedLookFollowsTheMark(dots));
    for (HorizontalPageIndicator* dot : dots) EXPECT_EQ(dot->GetGameObject().Name(), std::string(PageDotTemplate));

    view.turn();
    Step(120);
    dots = view.dots();
    ASSERT_EQ(static_cast<int>(dots.size()), row.pages) << "turning a page makes no dots";
    EXPECT_EQ(Marked(dots), row.markedAfterTurn);
    EXPECT_TRUE(SelectedLookFollowsTheMark(dots));
}

INSTANTIATE_TEST_SUITE_P(Screens, PageDotsWiring, ::testing::ValuesIn(PageDotsRows),
                         [](const auto& info) { return std::string(info.param.screen); });

// The help pages' row is as wide as its pages, so the last page can be reached.
TEST_F(PagedScreens, TheCommunityHelpPagesRowIsAsWideAsItsPages) {
    Load(CommunityEventSceneName);
    ASSERT_TRUE(OpenCommunityHelp(World()).dots);
    Step(2);
    for (auto* row : World().FindObjectsOfType<HorizontalLayoutResizeForChildren>(true)) {
        if (!row->GetGameObject().ActiveInHierarchy()) continue;
        EXPECT_EQ(row->NumChildren(), 3);
        EXPECT_FLOAT_EQ(row->GetComponent<Engine::UI::RectTransform>()->SizeDelta().x, 3 * 1080.0f);
    }
}

// The community pages under a finger: a flick of most of a page turns them
// one page, and whether turned by the arrow or by the flick they come to rest
// on the page (the row's bounds do not pull them off it).
TEST_F(PagedScreens, TheCommunityPagesRestOnThePageAFlickOrAnArrowBringsIn) {
    Load(CommunityEventSceneName);
    const PagedView view = OpenCommunityHelp(World());
    ASSERT_TRUE(view.dots);
    Step(30);
    HorizontalPageSnapScrollRect* pages = nullptr;
    for (auto* found : World().FindObjectsOfType<HorizontalPageSnapScrollRect>(true))
        if (found->GetGameObject().ActiveInHierarchy() && ScreenOf(*found).Name() == "CommunityEventHelpScreen") pages = found;
    ASSERT_NE(pages, nullptr);
    const float width = pages->pageWidth;
    const auto restsOn = [&](int page) {
        EXPECT_EQ(std::abs(pages->CurrentPage()), page);
        EXPECT_NEAR(pages->content->AnchoredPosition().x, -(page - 0.5f) * width, 1.0f) << "resting on page " << page;
    };
    view.turn();
    Step(180);
    restsOn(2);
    for (const float finger : {-0.6f, 0.6f}) {
        SCOPED_TRACE(finger);
        Engine::UI::PointerEventData drag;
        drag.delta = {finger * width, 0.0f};
        pages->OnBeginDrag(drag);
        pages->OnDrag(drag);
        pages->OnEndDrag(drag);
        Step(180);
        restsOn(finger < 0 ? 3 : 2);
    }
}

}  // namespace
