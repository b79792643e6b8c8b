// The end-of-game controls: showing and hiding by type, and the event each tap raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/StateMachine.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

// Fixture with a panel holding four child controls. Rematch is left without an object, so calls
// for that type run into an empty slot instead of a control.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest()
    {
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        auto& panel = world->CreateObject("Controls");
        controls = &panel.AddComponent<EndGameControlsManager>();
        // Each control is a child of the panel named after its enum value. The result of EnumName
        // is dereferenced, so the list may only hold types that have a name.
        for (auto type : {EndGameControlType::Skip, EndGameControlType::Continue, EndGameControlType::RewardShelf,
                          EndGameControlType::Close})  // this scene has no rematch control
            controls->SetControl(type, &world->CreateObject(std::string(*RecordModel::EnumName(type)), &panel));
    }
    std::unique_ptr<Engine::World> world;
    // Not owned: the component belongs to an object in the world, so the pointer is good only
    // while the world lives.
    EndGameControlsManager* controls = nullptr;
};

TEST_F(ControlsTest, HideAllDeactivatesEveryControlAndAMissingControlChangesNothing)
{
    // Continue goes first, so HideAll also meets a control that is already inactive.
    controls->Hide(EndGameControlType::Continue);  // one already hidden
    controls->HideAll();
    for (auto type : {EndGameControlType::Skip, EndGameControlType::Continue, EndGameControlType::RewardShelf,
                      EndGameControlType::Close})
        EXPECT_FALSE(controls->GetControlByType(type)->ActiveSelf()) << *RecordModel::EnumName(type);

    controls->Show(EndGameControlType::Skip);
    controls->Show(EndGameControlType::Rematch);  // no object: nothing
    // A type outside the ones set up is treated like the missing Rematch: Skip stays on, Close
    // stays off, and the lookup returns null.
    controls->Show(static_cast<EndGameControlType>(9));
    EXPECT_TRUE(controls->GetControlByType(EndGameControlType::Skip)->ActiveSelf());
    EXPECT_FALSE(controls->GetControlByType(EndGameControlType::Close)->ActiveSelf());
    EXPECT_EQ(controls->GetControlByType(EndGameControlType::Rematch), nullptr);
    EXPECT_EQ(controls->GetControlByType(static_cast<EndGameControlType>(9)), nullptr);
}

TEST_F(ControlsTest, EachTapRaisesItsEvent)
{
    std::vector<std::string> raised;
    // Declared after the list that the handlers capture by reference, so the subscriptions are
    // destroyed before it.
    std::vector<DomainEventSubscription> subs;
    subs.push_back(DomainEvents::Subscribe<SkipEndOfGameEvent>([&](const auto&) { raised.push_back("skip"); }));
    subs.push_back(DomainEvents::Subscribe<ContinueEndOfGameEvent>([&](const auto&) { raised.push_back("continue"); }));
    subs.push_back(DomainEvents::Subscribe<CloseEndOfGameEvent>([&](const auto&) { raised.push_back("close"); }));
    subs.push_back(DomainEvents::Subscribe<RematchEndOfGameEvent>([&](const auto&) { raised.push_back("rematch"); }));
    // One event type covers two cases: with a commodity key it is logged as "open" plus the key,
    // without one as "claim". The claim tap is expected to send no key.
    subs.push_back(DomainEvents::Subscribe<GameboardEvents::OpenEndOfGameEvent>(
        [&](const GameboardEvents::OpenEndOfGameEvent& e) { raised.push_back(e.CommodityKey ? "open " + *e.CommodityKey : "claim"); }));

    controls->OnClickSkip();
    controls->OnClickContinue();
    controls->OnClickClaim();
    controls->OnClickRematch();
    controls->OnClickClose();
    // Comparing the whole list checks the order, and also that no tap raises a second one of the
    // subscribed events.
    EXPECT_EQ(raised, (std::vector<std::string>{"skip", "continue", "claim", "rematch", "close"}));
}

}  // namespace
