#pragma once
// The tree climb's column on the fake clock: the manager of TreeClimbFixture.h
// (goal 20, fixed 5/10/15, timed 12), a root view stack and Views, the static
// art, the reward popup stored in Views, a test lobby with a scroll view and
// its slider, and tagged cells made from records. The lobby is a plain
// implementation of what the scrollers drive; its slider keeps to 0..1 as a
// slider widget does.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/treeclimb/TreeClimbLobbyCells.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "tests/events/TreeClimbFixture.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace TreeClimbTests {

using CellModel = Zidavo::Client::TreeClimbLobbyCellModel;
using CellType = Zidavo::Client::TreeClimbLobbyCellModel::CellType;

class TreeClimbTestLobby : public Zidavo::Client::TreeClimbScrolledLobby {
    ENGINE_CLASS(TreeClimbTestLobby, Zidavo::Client::TreeClimbScrolledLobby)
public:
    float slider = 0.0f;
    int climbingScore = 0;
    int serviceScore = 0;
    bool hideScore = true;
    bool scrollingScore = false;
    int prizesShown = 0;
    // Every score the climb showed, once each in the order shown.
    std::vector<int> shown;

    float SliderValue() const override { return slider; }
    void SetSliderValue(float value) override { slider = std::clamp(value, 0.0f, 1.0f); }
    int CurrentScore() const override { return scrollingScore ? climbingScore : serviceScore; }
    void SetCurrentScore(int score) override {
        climbingScore = score;
        if (shown.empty() || shown.back() != score) shown.push_back(score);
    }
    bool ShouldHideScore() const override { return hideScore; }
    void SetShouldHideScore(bool hide) override { hideScore = hide; }
    bool ScrollingScore() const override { return scrollingScore; }
    void SetScrollingScore(bool scrolling) override { scrollingScore = scrolling; }
    void ShowMilestonePrize() override { ++prizesShown; }
    bool VerticalScrolling() const { return _scrollrect && _scrollrect->vertical; }
};

class TreeClimbClimbTest : public TreeClimbTest {
protected:
    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::Views* views = nullptr;
    Zidavo::Client::TreeClimbStaticData* art = nullptr;
    Zidavo::Client::TreeClimbRewardInfosViewModel* popup = nullptr;
    TreeClimbTestLobby* lobby = nullptr;
    Engine::UI::ScrollRect* list = nullptr;
    std::vector<Zidavo::Client::TreeClimbLobbyCellViewModel*> cells;

    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        TreeClimbTest::SetUp();
        world->GetScreen().SetSize(1000, 2000);
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        views = &world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        art = &world->CreateObject("TreeClimbStaticData").AddComponent<Zidavo::Client::TreeClimbStaticData>();
        art->_bonusRollFixedRewardSprite = Engine::Value::From(std::string("bonus roll"));
        art->_diamondFixedRewardSprite = Engine::Value::From(std::string("diamond"));
        art->_mysteryRewardSprite = Engine::Value::From(std::string("mystery"));
        auto& popupObject = world->CreateObject("TreeClimbRewardInfos");
        popup = &popupObject.AddComponent<Zidavo::Client::TreeClimbRewardInfosViewModel>();
        popupObject.SetActive(false);
        popup->OnLoaded();
    }
    void TearDown() override {
        cells.clear();
        TreeClimbTest::TearDown();
    }

    // A lobby with a scroll view at the list's top: stored in Views as the
    // first lobby, or (with a parent, the second lobby's container) left under it.
    TreeClimbTestLobby& MakeLobby(Engine::GameObject* parent = nullptr) {
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(*world, "Canvas");
        Engine::GameObject& listObject = world->CreateObject("List", &canvas);
        listObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        list = &listObject.AddComponent<Engine::UI::ScrollRect>();
        list->horizontal = false;
        list->inertia = false;
        Engine::GameObject& content = world->CreateObject("Content", &listObject);
        list->content = &content.AddComponent<Engine::UI::RectTransform>();
        list->content->SetSizeDelta({400, 4000});
        lobby = &world->CreateObject("Lobby", parent).AddComponent<TreeClimbTestLobby>();
        lobby->_scrollrect = list;
        if (parent == nullptr) views->SetNamed(TreeClimbManager::LobbyViewName, lobby);
        return *lobby;
    }

    // A tagged cell showing `model` (made in the order given: the first is found first).
    Zidavo::Client::TreeClimbLobbyCellViewModel& AddCell(CellModel model) {
        Engine::GameObject& object = world->CreateObject("Cell", &world->CreateObject("Holder"));
        object.SetTag("LobbyCell");
        auto& cell = object.AddComponent<Zidavo::Client::TreeClimbLobbyCellViewModel>();
        cell.SetData(Engine::Value::BoxShared(std::make_shared<CellModel>(std::move(model))));
        cells.push_back(&cell);
        return cell;
    }
    // The column of the fixture's tree, top first: goal 20, fixed 15, timed 12, fixed 10, fixed 5, padding 0.
    void AddTreeColumn() {
        const auto& tree = manager->CurrentTreeClimb();
        CellModel goal(CellType::EndGoal, tree->Goal);
        AddCell(goal);
        for (int score : {15, 12, 10, 5}) {
            CellModel cell(score == 12 ? CellType::TimedMilestone : CellType::FixedMilestone, score);
            if (score == 12) cell.TimedReward = manager->GetTimedRewardByScore(score);
            else cell.FixedReward = manager->GetFixedRewardByScore(score);
            AddCell(cell);
        }
        AddCell(CellModel(CellType::Padding, 0));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto model = std::make_shared<CellModel>(*cells[i]->Data());
            model->Index = static_cast<int>(i);
            cells[i]->SetData(Engine::Value::BoxShared(model));
        }
    }

    template <class Scroller>
    Scroller& AddScroller() {
        return world->CreateObject("Scroller").AddComponent<Scroller>();
    }

    // Steps until `done` holds, at most `frames` frames; false when it never did.
    template <class Done>
    bool StepUntil(Done done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool PopupShowing() const { return stack->Current() == popup; }
};

}  // namespace TreeClimbTests
