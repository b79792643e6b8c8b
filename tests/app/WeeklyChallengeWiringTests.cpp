// The weekly challenge's scene in the assembled client: the lobby comes with
// its list (a scroll view whose content holds the rows' collection binding,
// the cloud layer and the climbing scroller), a scroll of the list reaches
// the lobby's slider listeners and the clouds' parallax, and the row template
// is a "LobbyCell" row view whose end-goal marker, shown only on the end
// goal's row, glues the cloud layer. The rows made from the lobby's list are
// read by the online terminal (tests/app/OnlineWeeklyTests.cpp). A buddy's
// row opens the matchup statistics against that buddy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeLobbyScroller.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/layout/GrabTransform.h"
#include "ui/widgets/scroll/ScrollHelpers.h"

namespace {

using Zidavo::Client::WeeklyChallengeLobbyCellModel;
using Zidavo::Client::WeeklyChallengeLobbyCellViewModel;
using Zidavo::Client::WeeklyChallengeLobbyViewModel;

class WeeklyChallengeWiringTest : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
};

TEST_F(WeeklyChallengeWiringTest, TheLobbyComesWithItsListOfRowsCloudsAndScroller) {
    Step(30);
    WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find();
    ASSERT_NE(lobby, nullptr) << "the scene is on the main scene's list";
    Engine::UI::ScrollRect* list = lobby->Scrollrect();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->content);
    const auto bindings = lobby->GetGameObject().GetComponentsInChildren<KivoGUI::CollectionBinding>(true);
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0]->propertyName, "WeeklyChallengeLobbyCellsData");
    EXPECT_EQ(&bindings[0]->GetGameObject(), &list->content->GetGameObject()) << "the rows are the scrolled content";
    EXPECT_NE(lobby->GetType().FindProperty("WeeklyChallengeLobbyCellsData"), nullptr);
    const auto scrollers = lobby->GetGameObject().GetComponentsInChildren<Zidavo::Client::WeeklyChallengeLobbyScroller>(true);
    ASSERT_EQ(scrollers.size(), 1u);
    ASSERT_TRUE(scrollers[0]->_stickyClouds);

    // A scroll of the list reaches the slider's listeners with its vertical position.
    // Rows enough to scroll: the list is as tall as what it holds.
    auto& tall = World().CreateObject("TallRows", &list->content->GetGameObject());
    tall.AddComponent<Engine::UI::RectTransform>();
    tall.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 6000;
    lobby->GetGameObject().SetActive(true);
    Step(1);
    std::vector<float> heard;
    Engine::Subscription listening = lobby->OnSliderValueChangedCallback.Connect([&heard](float y) { heard.push_back(y); });
    list->SetVerticalNormalizedPosition(0.25f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.25f, 1e-3f);
    // The cloud layer's parallax hears it too: hidden low in the list, shown at its top.
    const auto effects = lobby->GetGameObject().GetComponentsInChildren<Zidavo::Client::StickyCloudParallaxEffect>(true);
    ASSERT_EQ(effects.size(), 1u);
    ASSERT_TRUE(effects[0]->_parallaxTransform && effects[0]->_cloudVisiblePosition && effects[0]->_cloudHiddenPosition);
    const float hiddenY = effects[0]->_cloudHiddenPosition->GetTransform().LocalPosition().y;
    const float visibleY = effects[0]->_cloudVisiblePosition->GetTransform().LocalPosition().y;
    ASSERT_NE(hiddenY, visibleY);
    EXPECT_FLOAT_EQ(effects[0]->_parallaxTransform->GetTransform().LocalPosition().y, hiddenY);
    list->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(effects[0]->_parallaxTransform->GetTransform().LocalPosition().y, visibleY);
    lobby->GetGameObject().SetActive(false);
}

TEST_F(WeeklyChallengeWiringTest, ARowIsALobbyCellWhoseEndGoalMarkerGluesTheClouds) {
    Step(30);
    WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find();
    ASSERT_NE(lobby, nullptr);
    const auto bindings = lobby->GetGameObject().GetComponentsInChildren<KivoGUI::CollectionBinding>(true);
    ASSERT_EQ(bindings.size(), 1u);
    lobby->GetGameObject().SetActive(true);
    Step(1);
    // Two rows as the binding makes them: made from the template, then given their model.
    auto makeRow = [&](WeeklyChallengeLobbyCellModel::CellType type, int score) {
        Engine::GameObject* made = World().Instantiate(bindings[0]->itemTemplate, &bindings[0]->GetGameObject());
        auto* row = made ? made->GetComponent<WeeklyChallengeLobbyCellViewModel>() : nullptr;
        if (row) row->SetModel(WeeklyChallengeLobbyCellModel(type, score));
        return row;
    };
    WeeklyChallengeLobbyCellViewModel* goal = makeRow(WeeklyChallengeLobbyCellModel::CellType::EndGoal, 400);
    WeeklyChallengeLobbyCellViewModel* milestone = makeRow(WeeklyChallengeLobbyCellModel::CellType::Milestone, 100);
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(milestone, nullptr);
    Step(2);
    EXPECT_TRUE(goal->GetGameObject().CompareTag("LobbyCell")) << "the scroller finds the rows by their tag";
    const auto glues = goal->GetGameObject().GetComponentsInChildren<Zidavo::Client::VerticalGlueElement>(true);
    ASSERT_EQ(glues.size(), 1u);
    EXPECT_EQ(glues[0]->GetGameObject().Name(), "EndGoal");
    ASSERT_TRUE(glues[0]->_grabGluedElement);
    Engine::Transform* clouds = glues[0]->_grabGluedElement->Grab();
    ASSERT_NE(clouds, nullptr);
    const auto scrollers = lobby->GetGameObject().GetComponentsInChildren<Zidavo::Client::WeeklyChallengeLobbyScroller>(true);
    ASSERT_EQ(scrollers.size(), 1u);
    EXPECT_EQ(&clouds->GetGameObject(), scrollers[0]->_stickyClouds.Get());
    // No higher than the top of the list's content (the binding's object).
    ASSERT_TRUE(glues[0]->_grabTopLimit);
    Engine::Transform* top = glues[0]->_grabTopLimit->Grab();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(&top->GetGameObject(), &bindings[0]->GetGameObject());

    // The marker shows on the end goal's row only, where the scroller finds it.
    EXPECT_TRUE(glues[0]->GetGameObject().ActiveInHierarchy());
    const auto milestoneGlues = milestone->GetGameObject().GetComponentsInChildren<Zidavo::Client::VerticalGlueElement>(true);
    ASSERT_EQ(milestoneGlues.size(), 1u);
    EXPECT_FALSE(milestoneGlues[0]->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Zidavo::Client::WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement({milestone, goal}), glues[0]);
    lobby->GetGameObject().SetActive(false);
}

TEST_F(WeeklyChallengeWiringTest, ABuddysRowOpensTheMatchupAgainstThatBuddy) {
    Step(30);
    auto* header = Zidavo::Client::FindService<Zidavo::Client::StatsHeaderViewModel>();
    ASSERT_NE(header, nullptr) << "the stats scene loads with the main scenes";
    auto buddy = std::make_shared<Duvevoze::Common::UserInfo>();
    buddy->UserId = 9;
    buddy->Name = std::string("Bo");
    auto& object = World().CreateObject("Row");
    auto& row = object.AddComponent<WeeklyChallengeLobbyCellViewModel>();
    row.SetModel(WeeklyChallengeLobbyCellModel(WeeklyChallengeLobbyCellModel::CellType::Buddy, 120, buddy));
    auto& stack = *Zidavo::Client::FindService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i) Step(1);
    row.OpenRivalStats();
    ASSERT_TRUE(header->OpponentInfo());
    EXPECT_EQ(header->OpponentInfo()->UserId, 9);
    EXPECT_EQ(header->StatsHeaderTitle(), "Matchups");
    EXPECT_TRUE(header->IsPendingScroll());
    for (int i = 0; i < 120 && stack.Current() != header; ++i) Step(1);
    EXPECT_EQ(stack.Current(), header);
}

}  // namespace
