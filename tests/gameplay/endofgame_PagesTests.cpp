// The overlay's pages for two-player games, on the overlay's own scene: what
// each page shows, when the tally ends and where it goes, the two kinds of
// skip, and the gifts pages.

#include <gtest/gtest.h>

#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndOfGameStates.h"
#include "gameplay/endofgame/RewardShelf.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "records/competition/WageringRecords.h"
#include "records/game/EndGameRewards.h"
#include "tests/gameplay/endofgame_OverlayFixture.h"

namespace {

using namespace GameplayTest;
namespace PVP = Zidavo::Client::States::EndOfGame::PVP;
namespace Common = Duvevoze::Zidavo::Common;
using Control = EndGameControlType;

// A step that ends only when the test says so.
class HeldStep final : public Sequenceable {
    ENGINE_CLASS(HeldStep, Sequenceable)
public:
    // Set by the test to end the step, or by Skip, so the tests about skipping never set it
    // themselves.
    bool finish = false;
    void Skip() override { finish = true; }
    // A step that was ended once would end at once when played again if the flag were not cleared
    // here.
    void Reset() override { finish = false; }
    Engine::Routine Animate() override
    {
        // The routine can outlast its component when the overlay is destroyed, so it holds a
        // checked reference rather than using this after the wait.
        const Engine::Ref<HeldStep> self(this);
        // A destroyed step also ends the wait; the check after it then keeps the completion from
        // being dispatched on a dead object.
        auto done = Engine::WaitUntil([self] { return !self || self->finish; });
        co_await done;
        if (self) DispatchCompletion();
    }
};

// Earnings only, which makes a single card. TwoCardsUnclaimed adds the summary to get a second
// one.
Ptr<Common::EndGameRewardsDto> Earnings()
{
    auto rewards = std::make_shared<Common::EndGameRewardsDto>();
    rewards->PvPRewards = std::make_shared<Common::PvPEndGameRewardDto>();
    rewards->PvPRewards->RewardInboxId = "pvp";
    rewards->PvPRewards->Rewards = std::make_shared<typename decltype(rewards->PvPRewards->Rewards)::element_type>();
    return rewards;
}

class PagesTest : public EndOfGameOverlayTest {
protected:
    // Dereferenced without a check, as in Page and Sequencer, so the component must exist in the
    // scene that the fixture built.
    StateMachine& Machine() { return *root->GetComponentInChildren<StateMachine>(true); }
    template <class T>
    T& Page() { return *root->GetComponentInChildren<T>(true); }
    State* Current() { return Machine().GetCurrentState(); }
    CardsSequencer& Sequencer() { return *root->GetComponentInChildren<CardsSequencer>(true); }
    // The result follows the fixed order Skip, Continue, Rematch, RewardShelf, Close, not the
    // order in which the controls appeared. Expected lists must be written in that order too.
    std::vector<Control> ShownControls() const
    {
        std::vector<Control> shown;
        for (auto type : {Control::Skip, Control::Continue, Control::Rematch, Control::RewardShelf, Control::Close})
            if (ControlShown(type)) shown.push_back(type);
        return shown;
    }
    // Ends a game and runs only the frames the start page needs.
    void EndGameNow(Ptr<Common::EndGameRewardsDto> rewards = nullptr)
    {
        DomainEvents::Raise(GameOverEvent(Finished(GameOutcome::Won), nullptr, std::move(rewards)));
        Step(3);
    }
    // Multi-card display, an unclaimed game, the earnings and summary cards,
    // and the count-ups held.
    Ptr<Common::EndGameRewardsDto> TwoCardsUnclaimed()
    {
        manager->IsMultiCardDisplay = true;
        auto rewards = Earnings();
        rewards->Summary = std::make_shared<Common::EndGameRewardSummaryDto>();
        HoldTheCountUps();
        inbox->unclaimed = {"g1"};
        // The overlay claims g1 as it opens; with the claim pending the game stays in the
        // unclaimed set for the whole test.
        inbox->claimsPending = true;
        return rewards;
    }
    // The tally's count-ups held by the test.
    std::pair<HeldStep*, HeldStep*> HoldTheCountUps()
    {
        // Puts two new steps in place of the tally's own animations, so it must run before the
        // game ends. The objects hang under root and go with it; a later call makes a fresh pair
        // and leaves the earlier one unused.
        auto& tally = Page<PVP::ScoreTallyState>();
        auto& player = world.CreateObject("PlayerCount", root).AddComponent<HeldStep>();
        auto& opponent = world.CreateObject("OpponentCount", root).AddComponent<HeldStep>();
        tally._playerScoreAnimation = Engine::Ref<Sequenceable>(&player);
        tally._opponentScoreAnimation = Engine::Ref<Sequenceable>(&opponent);
        return {&player, &opponent};
    }
};

TEST_F(PagesTest, TheStartPageLeavesOnlySkipAndHidesTheCards)
{
    EndGameNow();
    EXPECT_EQ(Current(), &Page<PVP::ScoreTallyState>());
    EXPECT_EQ(ShownControls(), std::vector<Control>{Control::Skip});
    EXPECT_FALSE(root->Find("EndOfGameOverlay/Cards/CardsFrame")->ActiveSelf());
}

TEST_F(PagesTest, TheTallyEndsOnlyAfterBothCountUpsWhicheverEndsFirst)
{
    // Both orders are tried, because a tally that waited for just one particular count-up would
    // pass in one of them.
    for (bool opponentFirst : {true, false}) {
        SCOPED_TRACE(opponentFirst);
        auto [player, opponent] = HoldTheCountUps();
        inbox->unclaimed = {"g1"};
        inbox->claimsPending = true;
        EndGameNow();
        // Neither count-up has finished yet, so the page must not end by elapsed time alone.
        Step(60);
        ASSERT_EQ(Current(), &Page<PVP::ScoreTallyState>());
        (opponentFirst ? opponent : player)->finish = true;
        Step(120);
        EXPECT_EQ(Current(), &Page<PVP::ScoreTallyState>()) << "one count-up is still running";
        (opponentFirst ? player : opponent)->finish = true;
        Step(90);
        EXPECT_NE(Current(), &Page<PVP::ScoreTallyState>());
        EXPECT_TRUE(root->Find("EndOfGameOverlay/Cards/CardsFrame")->ActiveSelf()) << "the cards were shown";
        // Closes the overlay and lets it leave, so that the second round starts from a hidden one.
        DomainEvents::Raise(CloseEndOfGameEvent{});
        Step(150);
    }
}

TEST_F(PagesTest, ATapSkipsTheTallyOnlyAndTheSkipControlAlsoTheCards)
{
    // Two cards in multi-card display: the first one shows for a while.
    const auto rewards = TwoCardsUnclaimed();
    EndGameNow(rewards);
    // A tap ends the tally but leaves ShouldSkipOnEnter unset, so the earnings page plays its
    // cards as usual.
    screen->TapToSkip();
    Step(4);
    EXPECT_EQ(Current(), &Page<PVP::EarningsCardsState>());
    EXPECT_FALSE(Page<PVP::EarningsCardsState>().ShouldSkipOnEnter);
    EXPECT_TRUE(Sequencer().IsPlaying()) << "the cards play";

    // The next game arrives while the first one's cards are still playing and takes the machine
    // back to the tally. The same held steps serve both games.
    EndGameNow(rewards);
    controls->OnClickSkip();
    Step(4);
    // The earnings page skipped its cards on entry: the summary card's
    // controls are shown and the page stays current.
    EXPECT_EQ(Current(), &Page<PVP::EarningsCardsState>());
    EXPECT_FALSE(Sequencer().IsPlaying());
    // Skip is gone from the list because nothing is left to play.
    EXPECT_EQ(ShownControls(), (std::vector<Control>{Control::Continue, Control::RewardShelf, Control::Close}));
}

TEST_F(PagesTest, ASecondSkipWhileTheTallySkipsMovesTheMachineOnce)
{
    const auto rewards = TwoCardsUnclaimed();
    EndGameNow(rewards);
    controls->OnClickSkip();
    // One frame lets the first skip begin without finishing, so the two skips below arrive while
    // the tally is still on its way out.
    Step();
    controls->OnClickSkip();
    screen->TapToSkip();
    Step(6);
    EXPECT_EQ(Current(), &Page<PVP::EarningsCardsState>()) << "not moved on to the gifts page by a second skip";
}

TEST_F(PagesTest, WhereTheTallyGoesWhenItEnds)
{
    struct Case {
        const char* name;
        // These three choose the route. A claimed game in single display goes to Rematch with
        // rivalries on and to GiftsAccept with them off; in multi-card display, with rivalries
        // off, it stays on ScoreTally.
        bool unclaimed, rivalries, multi;
        const char* page;
        bool continueRaised;
        std::vector<Control> shown;
    };
    const std::vector<Case> cases = {
        // The cards page played its one card and moved on to the gifts.
        {"unclaimed cards", true, true, true, "GiftsAccept", false, {Control::Skip, Control::RewardShelf}},
        {"claimed, rivalries on", false, true, false, "Rematch", true, {Control::Skip, Control::Rematch, Control::Close}},
        // Moved on and skipped there at once: the cards' completion shows
        // close and rematch and moves on to the gifts.
        {"claimed, single display", false, false, false, "GiftsAccept", false, {Control::Skip, Control::Rematch, Control::Close}},
        {"claimed, multi display", false, false, true, "ScoreTally", false, {Control::Skip, Control::Rematch, Control::Close}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inbox->unclaimed.clear();
        if (c.unclaimed) inbox->unclaimed = {"g1"};
        // An unclaimed case needs its claim held back, or the overlay's own claim would turn it
        // into a claimed one before the tally ends.
        inbox->claimsPending = c.unclaimed;
        features->on.clear();
        if (c.rivalries) features->on.insert("Rivalries");
        manager->IsMultiCardDisplay = c.multi;
        auto [player, opponent] = HoldTheCountUps();
        int continues = 0;
        // Subscribed before the game ends, with the counter made anew for each case, so the count
        // covers this case's events only.
        auto counting = DomainEvents::Subscribe<ContinueEndOfGameEvent>([&](const auto&) { ++continues; });
        EndGameNow();
        player->finish = opponent->finish = true;
        Step(90);
        ASSERT_TRUE(Current());
        // Pages are compared by object name, which lets the table hold them as text rather than as
        // types.
        EXPECT_EQ(Current()->GetGameObject().Name(), c.page);
        EXPECT_EQ(continues > 0, c.continueRaised);
        EXPECT_EQ(ShownControls(), c.shown);
        DomainEvents::Raise(CloseEndOfGameEvent{});
        Step(150);
    }
}

// The overlay claims the game's reward as it opens, and that claim has
// usually gone through (the game's mapping dropped) long before the tally
// ends: the card still plays, showing the inventory its rewards fly to. A
// game claimed before the overlay opened (a second open) is skipped.
TEST_F(PagesTest, TheCardPlaysOnceTheOverlaysOwnClaimHasGoneThroughButNotForAGameClaimedBefore)
{
    struct Case {
        const char* name;
        // The first says whether g1 is unclaimed when the game ends; the second, whether the
        // overlay's claim leaves it so.
        bool unclaimedAtOpen, claimPending, rivalries;
        bool played;
    };
    const std::vector<Case> cases = {
        {"the claim still on its way", true, true, false, true},
        {"the overlay's claim gone through", true, false, false, true},
        {"the overlay's claim gone through, rivalries on", true, false, true, true},
        {"claimed before the overlay opened", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inbox->unclaimed.clear();
        if (c.unclaimedAtOpen) inbox->unclaimed = {"g1"};
        inbox->claimsPending = c.claimPending;
        inbox->claims.clear();
        features->on.clear();
        if (c.rivalries) features->on.insert("Rivalries");
        manager->IsMultiCardDisplay = false;
        auto [player, opponent] = HoldTheCountUps();
        int inventoryShown = 0;
        auto counting = DomainEvents::Subscribe<ShowInventoryEvent>([&](const auto&) { ++inventoryShown; });
        EndGameNow(Earnings());
        EXPECT_EQ(inbox->claims, std::vector<std::string>{"g1"});
        // One answer follows the inbox as it is now, the other remembers how the game stood when
        // the overlay opened. In the second case the claim has removed g1, so the first is false
        // while the second stays true, and the card plays.
        EXPECT_EQ(manager->IsGameUnclaimed(), c.unclaimedAtOpen && c.claimPending);
        EXPECT_EQ(manager->IsPresentingUnclaimedReward(), c.unclaimedAtOpen);
        player->finish = opponent->finish = true;
        // Longer than the wait in the routing test, because a card that plays needs time to reveal
        // itself and show the inventory.
        Step(300);
        ASSERT_TRUE(Current());
        // All four rows expect GiftsAccept: three play their card, and the last has rivalries off.
        // Rematch would take an unplayed card with rivalries on.
        EXPECT_EQ(Current()->GetGameObject().Name(), c.played || !c.rivalries ? "GiftsAccept" : "Rematch");
        EXPECT_EQ(inventoryShown > 0, c.played) << "the card's reveal ran to its end and showed the inventory";
        EXPECT_EQ(ShownControls(), (std::vector<Control>{Control::Skip, Control::Rematch, Control::Close}));
        DomainEvents::Raise(CloseEndOfGameEvent{});
        Step(150);
    }
    // The next game starts from its own claim state.
    inbox->unclaimed.clear();
    // Called on the manager directly, without the event or any frames, so the answer reflects only
    // what HandleGameOver sets.
    manager->HandleGameOver(Finished(GameOutcome::Won));
    EXPECT_FALSE(manager->IsPresentingUnclaimedReward());
}

// In multi-card display a skip puts each card's first gift on the shelf
// while the presented reward is unclaimed; the overlay's own claim having
// gone through does not empty it.
TEST_F(PagesTest, ASkipAfterTheOverlaysOwnClaimHasGoneThroughStillPutsTheGiftsOnTheShelf)
{
    manager->IsMultiCardDisplay = true;
    // The claim is not held back here, so g1 leaves the unclaimed set while the overlay opens.
    inbox->unclaimed = {"g1"};
    HoldTheCountUps();
    EndGameNow(Earnings());
    ASSERT_FALSE(inbox->IsUnclaimedGame("g1")) << "the claim went through at once";
    ASSERT_EQ(manager->RewardCardsData().size(), 1u);
    using Special = RewardCardData::SpecialRewardData;
    // The gift is added after the cards were built and before the skip that has to pick it up. Its
    // last value, 2, is the quantity expected on the shelf.
    manager->RewardCardsData()[0]->SetSpecialRewards(
        std::make_shared<std::vector<Special>>(std::vector<Special>{{false, "GoldScratcher", "t", 2}}));
    auto& shelf = Page<RewardShelfTweenTarget>();
    // The tally shows only Skip, so the shelf is brought up by hand.
    controls->Show(Control::RewardShelf);
    controls->OnClickSkip();
    Step(3);
    ASSERT_EQ(shelf.Elements().count("GoldScratcher"), 1u);
    EXPECT_EQ(shelf.Elements().at("GoldScratcher")->Quantity(), 2);
}

TEST_F(PagesTest, ClaimingAllOpensTheScratchersOncePerScratcherAndEmptiesTheShelf)
{
    manager->IsMultiCardDisplay = true;
    inbox->unclaimed = {"g1"};
    // Keeps the reward unclaimed for the first half of the test, where opening must do nothing.
    inbox->claimsPending = true;
    auto rewards = Earnings();
    rewards->Summary = std::make_shared<Common::EndGameRewardSummaryDto>();
    EndGameNow(rewards);
    auto specials = std::make_shared<std::vector<RewardCardData::SpecialRewardData>>();
    for (const char* key : {"GoldScratcher", "ZizizevEdud", "SilverScratcher"}) specials->push_back({false, key, "t", 1});
    manager->RewardCardsData()[0]->SetSpecialRewards(specials);
    auto& shelf = *root->GetComponentInChildren<RewardShelfTweenTarget>(true);
    controls->Show(Control::RewardShelf);
    // Reports each gift as having reached the shelf, which fills it without waiting for the cards
    // to play.
    for (const char* key : {"GoldScratcher", "ZizizevEdud", "SilverScratcher"})
        DomainEvents::Raise(TweenTargetReachedEvent(std::make_shared<TweenTargetAnimationData>(
            TweenTargetContext::EndOfGame, TweenTargetType::RewardShelf, 1, key, Engine::Value())));
    ASSERT_EQ(shelf.Elements().size(), 3u);

    auto& gifts = Page<PVP::GiftsAcceptState>();
    // Jumps straight to the gifts page, so the result does not depend on the route that leads
    // there.
    Machine().GotoState(&gifts);
    using Open = GameboardEvents::OpenEndOfGameEvent;
    // Carries no commodity key and so asks for everything on the shelf.
    DomainEvents::Raise(Open{});
    Step(3);
    EXPECT_EQ(shelf.Elements().size(), 3u) << "nothing opens before the game's reward is claimed";

    // From here on the reward counts as claimed, and opening takes effect.
    inbox->unclaimed.clear();
    Open tapped;
    // A key opens just that entry: the shelf goes from 3 to 2 at once, and no scratcher message
    // follows, since this gift is not a scratcher.
    tapped.CommodityKey = "ZizizevEdud";
    DomainEvents::Raise(tapped);
    EXPECT_EQ(shelf.Elements().size(), 2u);
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Plain, "No scratcher screen to open."));
    DomainEvents::Raise(Open{});
    Step(3);
    EXPECT_TRUE(shelf.Elements().empty());
    // The message marks each attempt to open a scratcher. The keyed opening logged none, so 2
    // means one for GoldScratcher and one for SilverScratcher.
    int opened = 0;
    for (const auto& line : world.GetConsole().Lines())
        if (line.text.find("No scratcher screen to open.") != std::string::npos) ++opened;
    EXPECT_EQ(opened, 2);
}

TEST_F(PagesTest, TheGiftsLeftPageReplaysTheLastCardThenMovesOn)
{
    EndGameNow();
    Step(150);
    auto& ignore = Page<PVP::GiftsIgnoreState>();
    // Entered directly, once the game's own run through the pages has had time to settle.
    Machine().GotoState(&ignore);
    EXPECT_EQ(Current(), &ignore);
    Step(30);
    EXPECT_EQ(Current(), &ignore) << "the last card shows for a while";
    // The page is still current after 30 frames and must have moved on by 150 in all, which leaves
    // room for changes to the display time between the two.
    Step(120);
    EXPECT_EQ(Current(), &Page<PVP::RematchState>());
    EXPECT_TRUE(ControlShown(Control::Rematch));
    EXPECT_TRUE(ControlShown(Control::Close));
}

}  // namespace
