// The overlay's shades round the highlighted element (with and without the
// header band) and the highlighter's ring of eight panels: its layout, the
// first colour kept, a moved target followed and a still one left alone.
#include <array>

#include "engine/ui/Graphic.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/highlight/HighlightTargets.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"

namespace {

using namespace TutorialTests;
using Zidavo::Client::HighlighterViewModel;
using Overlay = Zidavo::Client::NewUserExperienceOverlayViewModel;

class HighlightingTest : public TutorialTests::TutorialTest {
protected:
    Engine::UI::RectTransform& Rect(const char* name, Engine::GameObject* parent, Engine::Vec2 size) {
        auto& rect = world.CreateObject(name, parent).AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    HighlighterViewModel& Highlighter() {
        auto& object = world.CreateObject("Highlighter");
        object.AddComponent<Engine::UI::RectTransform>();
        std::array<Engine::Ref<Engine::UI::RectTransform>, HighlighterViewModel::PanelCount> panels;
        for (int i = 0; i < HighlighterViewModel::PanelCount; ++i) {
            auto& panel = Rect("Panel", &object, {10, 10});
            panel.GetGameObject().AddComponent<Engine::UI::Image>();
            panels[static_cast<std::size_t>(i)] = Engine::Ref<Engine::UI::RectTransform>(&panel);
        }
        auto& highlighter = object.AddComponent<HighlighterViewModel>();
        highlighter._panels = panels;
        return highlighter;
    }
    Engine::Vec2 At(HighlighterViewModel& h, int panel) {
        auto& rect = *h._panels[static_cast<std::size_t>(panel)];
        auto& target = *h.CurrentTarget();
        return target.GetGameObject().GetTransform().InverseTransformPoint(rect.GetGameObject().GetTransform().Position());
    }
};

TEST_F(HighlightingTest, TheRingOfPanelsFramesTheTargetWithItsMargin) {
    auto& highlighter = Highlighter();
    auto& target = Rect("Target", nullptr, {100, 40});
    highlighter.Highlight(&target, HighlighterViewModel::DefaultShadeColor, 8);
    Step();
    const Engine::Vec2 expected[] = {{-108, 48}, {0, 48}, {108, 48}, {-108, 0}, {108, 0}, {-108, -48}, {0, -48}, {108, -48}};
    for (int i = 0; i < HighlighterViewModel::PanelCount; ++i) {
        EXPECT_NEAR(At(highlighter, i).x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(At(highlighter, i).y, expected[i].y, 0.01) << i;
        EXPECT_EQ(highlighter._panels[static_cast<std::size_t>(i)]->GetGameObject().Parent(), &highlighter.GetGameObject());
    }
    EXPECT_NEAR(highlighter._panels[1]->GetRect().width, 116, 0.01);
    EXPECT_NEAR(highlighter._panels[3]->GetRect().height, 56, 0.01);
}

TEST_F(HighlightingTest, TheSameTargetKeepsItsFirstColourAndAStillTargetIsNotLaidOutAgain) {
    auto& highlighter = Highlighter();
    auto& target = Rect("Target", nullptr, {100, 40});
    highlighter.Highlight(&target);
    highlighter.Highlight(&target, Engine::Color{1, 0, 0, 1}, 4);
    auto* image = highlighter._panels[0]->GetGameObject().GetComponent<Engine::UI::Graphic>();
    EXPECT_EQ(image->GetColor(), HighlighterViewModel::DefaultShadeColor);
    Step(2);
    const int laidOut = highlighter.LayoutCount();
    Step(10);
    EXPECT_EQ(highlighter.LayoutCount(), laidOut) << "a still target costs nothing";
    target.GetGameObject().GetTransform().SetPosition({30, 70});
    Step();
    EXPECT_EQ(highlighter.LayoutCount(), laidOut + 1);
    EXPECT_NEAR(At(highlighter, 6).y, -40, 0.01);
    highlighter.Clear();
    EXPECT_EQ(highlighter.CurrentTarget(), nullptr);
}

TEST_F(HighlightingTest, TheShadesFrameTheElementBelowTheHeaderBandWhenAsked) {
    auto& object = world.CreateObject("Overlay");
    auto& area = object.AddComponent<Engine::UI::RectTransform>();
    area.SetSizeDelta({1000, 2000});
    auto& overlay = object.AddComponent<Overlay>();
    overlay._totalShadeArea = Engine::Ref<Engine::UI::RectTransform>(&area);
    overlay._upperShade = Engine::Ref<Engine::UI::RectTransform>(&Rect("Upper", &object, {1000, 0}));
    overlay._lowerShade = Engine::Ref<Engine::UI::RectTransform>(&Rect("Lower", &object, {1000, 0}));
    auto& element = Rect("Element", nullptr, {200, 100});
    element.GetGameObject().GetTransform().SetPosition({0, 300});
    overlay.HighlightRectTransform(&element);
    Step();
    ASSERT_TRUE(overlay.RelativeShade());
    const float localY = overlay.RelativeShade()->GetGameObject().GetTransform().LocalPosition().y;
    EXPECT_NEAR(overlay._upperShade->GetRect().height, 2000 - localY, 0.01);
    EXPECT_NEAR(overlay._lowerShade->GetRect().height, localY - 100, 0.01);
    EXPECT_NEAR(overlay._upperShade->AnchoredPosition().y, 0, 0.01);

    overlay.DisplayDMSTowerPopup();  // the tower's prompt keeps the header band free
    overlay.HighlightRectTransform(&element);
    Step();
    EXPECT_TRUE(overlay.ShowHeader());
    EXPECT_NEAR(overlay._upperShade->AnchoredPosition().y, -80, 0.01);
    EXPECT_NEAR(overlay._upperShade->GetRect().height, 2000 - localY - 80, 0.01);
    overlay.ClearShades();
    EXPECT_EQ(overlay.HighlightedElement(), nullptr);
    EXPECT_NEAR(overlay._upperShade->GetRect().height, 0, 0.01);
}

TEST_F(HighlightingTest, ALiftedElementGoesBackToALiveParentOrIsDestroyedWithoutOne) {
    auto& manager = world.CreateObject("Nux").AddComponent<Zidavo::Client::NewUserExperienceManager>();
    for (bool parentLives : {true, false}) {
        auto& parent = Rect("Parent", nullptr, {10, 10});
        auto& element = Rect("Lifted", &parent.GetGameObject(), {10, 10});
        element.GetGameObject().GetTransform().SetLocalPosition({5, 6});
        manager.AddHighlightTargetTransform("Lifted", &element);
        auto& prompt = world.CreateObject("Prompt");
        prompt.AddComponent<Engine::UI::RectTransform>();
        auto& lift = prompt.AddComponent<Zidavo::Client::RepositionHighlightedObject>();
        lift.highlightTag = "Lifted";
        prompt.SetActive(false);
        prompt.SetActive(true);
        EXPECT_EQ(element.GetGameObject().Parent(), &prompt);
        Engine::Ref<Engine::GameObject> moved(&element.GetGameObject());
        if (!parentLives) parent.GetGameObject().Destroy();
        Step();
        prompt.SetActive(false);
        Step(2);
        if (parentLives) {
            ASSERT_TRUE(moved);
            EXPECT_EQ(moved->Parent(), &parent.GetGameObject());
            EXPECT_EQ(moved->GetTransform().LocalPosition().y, 6);
        } else {
            EXPECT_FALSE(moved) << "no parent to go back to";
        }
        prompt.Destroy();
        Step();
    }
}

}  // namespace
