// The events and rewards screen of the assembled client: its fast-play
// rooms' list is a menu, whose button beside the list folds it to its first
// room and opens it out again; the list itself still binds to the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventsHubWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/layout/ExpandingMenuViewModel.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::EventsRewardsViewmodel;

// Looks only at the screen's direct children and returns the first whose name matches exactly, or
// nullptr when there is none, so callers must check the result before using it.
Engine::GameObject* HubChild(EventsRewardsViewmodel& hub, const std::string& name) {
    for (Engine::GameObject* child : hub.GetGameObject().Children())
        if (child->Name() == name) return child;
    return nullptr;
}

class EventsHubRoomsMenu : public DiceTests::WokenClient {
protected:
    void SetUp() override {
        WokenClient::SetUp();
        Engine::World& world = World();
        // Both the main menu and the screen must exist before the steps below can use them. The
        // wait is bounded at 600 steps of 1/60 s, ten seconds of world time; running out is not
        // itself a failure here.
        for (int i = 0; i < 600 && !(CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>() &&
                                     EventsRewardsViewmodel::Find());
             ++i)
            world.Step(1.0f / 60);
        ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
        hub = EventsRewardsViewmodel::Find();
        ASSERT_NE(hub, nullptr);
        // The screen as the main menu's events button brings it up.
        CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().ShowEventLobby();
        auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
        // Being current on the stack is not enough to end the wait: the screen may still be moving
        // in, so the loop also waits for its transition to finish.
        for (int i = 0; i < 600 && !(stack.Current() == hub && !hub->IsTransitioningInHierarchy()); ++i)
            world.Step(1.0f / 60);
        ASSERT_EQ(stack.Current(), hub);
    }

    // Set by SetUp and not owned here. A fatal failure in SetUp keeps the test body from running,
    // so tests use it unchecked.
    EventsRewardsViewmodel* hub = nullptr;
};

TEST_F(EventsHubRoomsMenu, TheMenusButtonFoldsTheRoomsToTheFirstAndOpensThemAgain) {
    Engine::GameObject* list = HubChild(*hub, Zidavo::Client::EventsHubFastPlayListName);
    Engine::GameObject* menuObject = HubChild(*hub, Zidavo::Client::EventsHubFastPlayMenuName);
    ASSERT_TRUE(list && menuObject);
    auto* rooms = list->GetComponent<KivoGUI::CollectionBinding>();
    auto* menu = menuObject->GetComponent<Zidavo::Client::ExpandingMenuViewModel>();
    ASSERT_TRUE(rooms && menu);
    EXPECT_EQ(menu->_collection.Get(), rooms);
    EXPECT_EQ(rooms->GetViewModel(), hub) << "the list binds to the screen, not to the menu";
    Engine::GameObject* button = menuObject->Find(Zidavo::Client::EventsHubMenuButtonName);
    ASSERT_NE(button, nullptr);

    // Three rooms, as the list makes them from the screen's fast-play tiers.
    for (const char* room : {"QuickRoll", "DiamondRoom", "HighRollers"})
        World().CreateObject(room, list).AddComponent<Engine::UI::RectTransform>();
    // Reads each row's own active flag in child order, afresh on every call, so a result such as
    // {true, false, false} means only the first room is showing.
    auto shown = [list] {
        std::vector<bool> active;
        for (Engine::GameObject* row : list->Children()) active.push_back(row->ActiveSelf());
        return active;
    };
    ASSERT_EQ(shown(), (std::vector<bool>{true, true, true}));

    struct Row {
        const char* tap;
        bool folded;
        std::vector<bool> shown;
    };
    // The order matters: every tap starts from the state the one before it left, so the rows
    // cannot be rearranged or run alone.
    const std::vector<Row> taps = {
        {"first tap: folded to the first room", true, {true, false, false}},
        {"second tap: every room again", false, {true, true, true}},
        {"third tap: folded again", true, {true, false, false}},
    };
    for (const Row& row : taps) {
        SCOPED_TRACE(row.tap);
        Engine::UI::PointerEventData tap;
        ASSERT_TRUE(Engine::UI::ExecuteEvents::Execute(button, tap, &Engine::UI::IPointerClickHandler::OnPointerClick));
        // Checked before the world steps again, so the fold must take effect within the click
        // itself, in the list's flag and in the rows alike.
        EXPECT_EQ(rooms->onlyFirstActive, row.folded);
        EXPECT_EQ(shown(), row.shown);
        World().Step(1.0f / 60);
    }
}

}  // namespace
