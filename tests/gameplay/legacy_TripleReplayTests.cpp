// The legacy board's triple replay reward popup: looked up after a triple
// replay, shown once per installation and only over a legacy board, never on
// the new board; and the legacy banner's text.
#include <gtest/gtest.h>

#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/TripleReplayRewardViewModel.h"
#include "gameplay/views/TripleReplayBanner.h"
#include "tests/gameplay/FakeEventRewards.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::RewardInboxItemType;
namespace E = GameboardEvents;

// Raises the triple replay event and checks whether the reward popup reaches the top of a real
// view stack. The constructor sets up the case in which it should appear: no stored flag, legacy
// mode, a board, and a reward of the right type; tests then push the board and change one
// condition. TripleReplay raises the event and completes the reward lookup, after which the popup
// waits out its delay. Showing it stores a flag in the prefs that stops later ones, so the prefs
// are part of the state shared by these tests.
class TripleReplayRewardTest : public LegacyBoardTest {
protected:
    TripleReplayRewardTest()
    {
        // A shown flag left in the prefs would keep the popup from appearing at all.
        world.GetPrefs().DeleteAll();
        games.boardMode = IGamesManager::BoardMode::Legacy;
        stackObject = &world.CreateObject("Stack");
        stack = &stackObject->AddComponent<KivoGUI::RootViewStack>();
        Build(Cycle(20));
        popupObject = &world.CreateObject("Popup");
        popup = &popupObject->AddComponent<TripleReplayRewardViewModel>();
        // A delay of one second gives the tests a known limit: 0.9 s is still before it and 1.1 s
        // is past it.
        popup->_showDelaySeconds = 1.0f;
        popup->OnLoaded();
        // The entry of the other type comes first, so taking the first entry regardless of type
        // would give 500. In the DoOver entry the first reward counts, which gives 1200 and not 9.
        rewards.Add(RewardInboxItemType::SpecialEvent, {{"Coins", 500}});
        rewards.Add(RewardInboxItemType::DoOver, {{"DoOver.Token", 1200}, {"Coins", 9}});
    }
    ~TripleReplayRewardTest() override
    {
        world.DestroyImmediate(*popupObject);
        world.DestroyImmediate(*stackObject);
    }
    void TripleReplay()
    {
        DomainEvents::Raise(E::TripleReplayUsedEvent::Instance());
        // The fake answers only when told to, so the lookup is finished by the time this returns
        // and only the popup's delay remains.
        rewards.Complete();
    }
    // Looks only at the top of the stack; a popup covered by another screen would not count.
    bool Shown() const { return stack->Current() == popup; }

    FakeEventRewards rewards;
    Engine::GameObject* stackObject = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    Engine::GameObject* popupObject = nullptr;
    TripleReplayRewardViewModel* popup = nullptr;
};

TEST_F(TripleReplayRewardTest, ShownOnceOverTheLegacyBoardWithTheFirstTripleReplayReward)
{
    stack->PushWithoutTransition(board);
    TripleReplay();
    EXPECT_EQ(popup->RewardAmount(), 1200) << "the other entry type is skipped";
    EXPECT_EQ(popup->RewardCommodityKey(), "DoOver.Token");
    EXPECT_EQ(popup->RewardText(), "Wow that was powerful. You have 1,200" + CommoditySpriteTag("DoOver.Token") +
                                       " to use more Triple Replays in your Event Rewards!");
    StepSeconds(0.9f);
    EXPECT_FALSE(Shown()) << "after its delay";
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(world.GetPrefs().GetInt(TripleReplayRewardViewModel::_shownPrefsKey, 0), 1);
    // Lets the opening transition finish before Dismiss is called.
    StepSeconds(2.0f);
    EXPECT_TRUE(popup->TransitionComplete());

    popup->Dismiss();
    StepSeconds(2.0f);
    EXPECT_EQ(stack->Current(), board);
    TripleReplay();
    StepSeconds(2.0f);
    EXPECT_EQ(stack->Current(), board) << "once per installation";
}

TEST_F(TripleReplayRewardTest, NeverOnTheNewBoardOrOnceRemembered)
{
    const struct Case {
        const char* name;
        IGamesManager::BoardMode mode;
        // Empty means that the key is absent. The key's presence is what blocks the popup, not its
        // value, so a stored 0 blocks it just as 1 does.
        std::optional<int> stored;
    } cases[] = {
        {"the new board", IGamesManager::BoardMode::New, std::nullopt},
        {"remembered as 0", IGamesManager::BoardMode::Legacy, 0},
        {"remembered as 1", IGamesManager::BoardMode::Legacy, 1},
    };
    stack->PushWithoutTransition(board);
    for (const Case& c : cases) {
        world.GetPrefs().DeleteAll();
        if (c.stored) world.GetPrefs().SetInt(TripleReplayRewardViewModel::_shownPrefsKey, *c.stored);
        games.boardMode = c.mode;
        TripleReplay();
        StepSeconds(2.0f);
        EXPECT_FALSE(Shown()) << c.name;
        EXPECT_TRUE(popup->RewardCommodityKey().empty()) << c.name << ": not even looked up";
    }
}

TEST_F(TripleReplayRewardTest, AnotherScreenOnTopPostponesItToALaterTripleReplay)
{
    // Any other view model would do; it only has to cover the board, which stays in the stack
    // underneath.
    auto& other = world.CreateObject("Other").AddComponent<TripleReplayViewModel>();
    stack->PushWithoutTransition(board);
    stack->PushWithoutTransition(&other);
    TripleReplay();
    StepSeconds(2.0f);
    EXPECT_EQ(stack->Current(), &other);
    // A popup that could not be shown must leave no flag, or the later triple replay would be
    // blocked as well.
    EXPECT_FALSE(world.GetPrefs().HasKey(TripleReplayRewardViewModel::_shownPrefsKey));
    stack->Pop(nullptr);
    StepSeconds(1.0f);
    TripleReplay();
    StepSeconds(1.2f);
    EXPECT_TRUE(Shown());
}

TEST_F(TripleReplayRewardTest, NoRewardNoPopup)
{
    // Drops the entries added by the constructor. What remains is an entry of the right type
    // without any reward in it, so there is no amount to announce.
    rewards.unclaimed = nullptr;
    rewards.Add(RewardInboxItemType::DoOver, {});
    stack->PushWithoutTransition(board);
    TripleReplay();
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown());
}

// Uses the base fixture, as the banner needs neither the stack nor the popup, and sets the legacy
// mode itself before creating the banner.
TEST_F(LegacyBoardTest, TheLegacyBannerSaysTripleReplay)
{
    games.boardMode = IGamesManager::BoardMode::Legacy;
    auto& banner = world.CreateObject("Banner").AddComponent<TripleReplayViewModel>();
    EXPECT_EQ(banner.BannerText(), "TRIPLE REPLAY!");
}

}  // namespace
}  // namespace GameplayTest
