// The lobby's vertical glue: a marker moved frame by frame, the glued
// element's height read after each frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeLobbyScroller.h"
#include "platform/ScreenManager.h"

namespace {

using Zidavo::Client::GrabTransform;
using Zidavo::Client::VerticalGlueElement;

class VerticalGlueTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    Engine::GameObject* marker = nullptr;
    Engine::GameObject* glued = nullptr;
    VerticalGlueElement* glue = nullptr;

    void TearDown() override {
        VerticalGlueElement::SetViewArea(std::nullopt);
        world.reset();
    }
    // The marker at `markerY`, the glued element at `gluedY`, limits when given.
    void Make(float markerY, float gluedY, std::optional<float> top = std::nullopt, std::optional<float> bottom = std::nullopt,
              bool glueAtStart = false) {
        marker = &world->CreateObject("Marker");
        marker->GetTransform().SetPosition({0, markerY});
        glued = &world->CreateObject("Glued");
        glued->GetTransform().SetPosition({3, gluedY});
        glue = &marker->AddComponent<VerticalGlueElement>();
        glue->_glueAtStart = glueAtStart;
        glue->_grabGluedElement = Engine::Ref<GrabTransform>(&glued->AddComponent<GrabTransform>());
        if (top) {
            auto& limit = world->CreateObject("Top");
            limit.GetTransform().SetPosition({0, *top});
            glue->_grabTopLimit = Engine::Ref<GrabTransform>(&limit.AddComponent<GrabTransform>());
        }
        if (bottom) {
            auto& limit = world->CreateObject("Bottom");
            limit.GetTransform().SetPosition({0, *bottom});
            glue->_grabBottomLimit = Engine::Ref<GrabTransform>(&limit.AddComponent<GrabTransform>());
        }
        world->Step(0.1f);  // the start
    }
    float MoveTo(float y) {
        marker->GetTransform().SetPosition({0, y});
        world->Step(0.1f);
        return glued->GetTransform().Position().y;
    }
};

TEST_F(VerticalGlueTest, TakingHoldLettingGoAtTheLimitsAndTakingHoldAgain) {
    // Rows: (marker height, glued height after the frame, holding after it).
    struct Step {
        float marker, glued;
        bool holding;
    };
    Make(-5, 0, 10.0f, -10.0f);
    const std::vector<Step> steps = {
        {-5, 0, false},         // below the glued element: not holding
        {-0.00005f, 0, true},   // within 0.0001: takes hold
        {4, 4, true},           // follows
        {12, 10, false},        // above the top limit: stays there, lets go
        {11, 10, true},         // still above: the glued element stays at the limit
        {10, 10, true},         // back at the glued element: follows again
        {-20, -10, false},      // below the bottom limit
    };
    for (const Step& step : steps) {
        EXPECT_FLOAT_EQ(MoveTo(step.marker), step.glued) << step.marker;
        EXPECT_EQ(glue->Holding(), step.holding) << step.marker;
    }
    EXPECT_FLOAT_EQ(glued->GetTransform().Position().x, 3);  // only the height moves
}

TEST_F(VerticalGlueTest, AJumpPastTheGluedElementTakesHoldAndNoLimitsNeverLetGo) {
    Make(-5, 0);
    MoveTo(-5);
    EXPECT_FALSE(glue->Holding());
    EXPECT_FLOAT_EQ(MoveTo(5), 0);  // the sign changed: held (it follows from the next frame)
    EXPECT_TRUE(glue->Holding());
    EXPECT_FLOAT_EQ(MoveTo(5), 5);
    for (float y : {100.0f, -100.0f, 7.0f}) EXPECT_FLOAT_EQ(MoveTo(y), y);
    EXPECT_TRUE(glue->Holding());
}

TEST_F(VerticalGlueTest, GoalModeCarriesTheGluedElementBeyondTheLimits) {
    Make(0, 0, 10.0f, -10.0f);
    glue->SetGoalCompleted(true);
    EXPECT_FLOAT_EQ(MoveTo(30), 30);
    EXPECT_FLOAT_EQ(MoveTo(-30), -30);
    // Sticky again when told to stay so after the goal.
    glue->_mobileAfterGoalIsCompleted = true;
    MoveTo(0);
    EXPECT_FLOAT_EQ(MoveTo(30), 10);
}

TEST_F(VerticalGlueTest, AtStartTheGluedElementIsPinnedAndWaitsAtTheTopLimit) {
    Make(2, -40, 5.0f, std::nullopt, /*glueAtStart=*/true);
    world->Step(0.1f);  // one frame after the start: pinned to the marker
    EXPECT_FLOAT_EQ(glued->GetTransform().Position().y, 2);
    // Held once it met the marker; let go above the top limit, it waits there
    // while the marker is away below it (not holding, glued at start).
    EXPECT_FLOAT_EQ(MoveTo(20), 5);
    EXPECT_FLOAT_EQ(MoveTo(-20), 5);
}

TEST_F(VerticalGlueTest, AfterALayoutChangeItIsRepinnedWhenSeenAgain) {
    VerticalGlueElement::SetViewArea(Engine::Rect{-50, -50, 100, 100});
    Make(0, 0, 10.0f, -10.0f);
    glue->_collider = Engine::Rect{-1, -1, 2, 2};
    glue->_recenterAfterOrientationChange = true;
    glue->GetGameObject().SetActive(false);
    glue->GetGameObject().SetActive(true);
    MoveTo(20);  // let go at the top limit
    ASSERT_FALSE(glue->Holding());
    VerticalGlueElement::SetViewArea(Engine::Rect{500, 500, 10, 10});  // rotated: out of sight
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::ScreenLayoutChangedEvent{});
    EXPECT_FLOAT_EQ(MoveTo(30), 10);  // not seen: stays
    VerticalGlueElement::SetViewArea(Engine::Rect{-50, -50, 100, 100});
    EXPECT_FLOAT_EQ(MoveTo(30), 30);  // seen again: pinned to the marker
}

// The lobby scroller re-centres the clouds on the element named "EndGoal" of
// the first end-goal row that has one active.
TEST_F(VerticalGlueTest, TheStickyCloudsAreFoundOnTheFirstEndGoalRow) {
    using Zidavo::Client::WeeklyChallengeLobbyCellModel;
    using Zidavo::Client::WeeklyChallengeLobbyCellViewModel;
    using Zidavo::Client::WeeklyChallengeLobbyScroller;
    std::vector<WeeklyChallengeLobbyCellViewModel*> rows;
    std::vector<VerticalGlueElement*> glues;
    for (auto type : {WeeklyChallengeLobbyCellModel::CellType::Milestone, WeeklyChallengeLobbyCellModel::CellType::EndGoal,
                      WeeklyChallengeLobbyCellModel::CellType::EndGoal}) {
        auto& row = world->CreateObject("Row");
        auto& cell = row.AddComponent<WeeklyChallengeLobbyCellViewModel>();
        cell.SetModel(WeeklyChallengeLobbyCellModel(type, 400));
        for (const char* name : {"GlueBelowClouds", "EndGoal"})
            glues.push_back(&world->CreateObject(name, &row).AddComponent<VerticalGlueElement>());
        rows.push_back(&cell);
    }
    EXPECT_EQ(WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement(rows), glues[3]);
    glues[3]->GetGameObject().SetActive(false);  // only active descendants: the next end-goal row that has one
    EXPECT_EQ(WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement(rows), glues[5]);
    glues[5]->GetGameObject().SetActive(false);
    EXPECT_EQ(WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement(rows), nullptr);
    EXPECT_EQ(WeeklyChallengeLobbyScroller::FindStickyCloudGlueElement({rows[0]}), nullptr);
}

}  // namespace
