// The replay of the opponent's unseen turn, the turn marker, the bonus
// celebrations and the bonus section's width.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "engine/ui/Graphic.h"
#include "gameplay/views/BoardMarkers.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "gameplay/views/UpperBonusTips.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;
using C = RollCategory;

// Twelve sprites named Skin0 to Skin11, so a test can read from a texture's name which index of
// the loaded skin a die picked: a five takes index 4, "Skin4".
std::vector<SpritePtr> SkinSprites()
{
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 12; ++i) sprites.push_back(PlaceholderSprite("Skin" + std::to_string(i)));
    return sprites;
}

class OpponentReplayTest : public BoardScreenTest {
protected:
    // `content` has a default member initializer, so it is already built when this body runs and
    // the registered pointer is not null. Screens built later in a test find this fake when they
    // ask for a skin.
    OpponentReplayTest() { CommonServiceFactory::Register<IGameplayContent>(content); }

    // The opponent has played `turns` turns, the last one 15 points into Chance.
    void MakeReplayBoard(GameType type, int turns = 3)
    {
        // -1 marks a cell that is still open. With thirteen such entries and 15 written at Chance,
        // the opponent's card has exactly one scored cell, the one the replay flies into.
        std::vector<int> opponentCard(13, -1);
        opponentCard[static_cast<int>(C::Chance)] = 15;
        MakeBoard(type, Dealt, std::vector<int>(13, -1), opponentCard);
        auto last = RecordModel::Make<Duvevoze::Zidavo::Common::LastRollDto>();
        last->Category = C::Chance;
        last->Points = 15;
        last->Varo = RecordModel::MakeArray<int32_t>();
        last->Varo->assign({1, 2, 3, 4, 5});
        // The same roll object goes into the record here and into `data` below. A test that wants
        // a board without a last roll has to clear both.
        record->Player2->LastRoll = last;
        // The turn count is how the board tells which opponent turn it has already shown, so a
        // test that wants a second replay raises it.
        record->Player2->State->TurnCount = turns;
        data->LastRoll = last;
    }
    OpponentDiceRollsViewModel& Overlay() { return Find<OpponentDiceRollsViewModel>(); }
    // The text is taken from the adapter's own object, because the adapter hides and shows the
    // score by changing the alpha of the text beside it.
    Engine::UI::Text& OpponentScoreText(C category)
    {
        return *Cell(category).GetGameObject().GetComponentInChildren<OpponentScoreAnimationAdapter>(true)
                    ->GetComponent<Engine::UI::Text>();
    }
    float Alpha(C category) { return OpponentScoreText(category).GetColor().a; }
    // Answers the pending skin load.
    void DeliverSkin()
    {
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on
        // with its next line.
        ASSERT_TRUE(content->pending);
        // The handler is moved out and the slot emptied before the call. If the handler asked for
        // another skin, that new request would stay in `pending` instead of being wiped
        // afterwards.
        auto handler = std::move(content->pending);
        content->pending = nullptr;
        handler(SkinSprites());
    }
    std::shared_ptr<FakeContent> content = std::make_shared<FakeContent>();
};

TEST_F(OpponentReplayTest, TheReplayWaitsForTheSkinStaysFiveSecondsAndFliesIntoTheChosenCell)
{
    MakeReplayBoard(GameType::PvP);
    BuildScreen();
    EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf()) << "hidden until a replay";
    // The counters are declared before the subscriptions whose lambdas hold references to them, so
    // they are destroyed after those subscriptions.
    int outs = 0, arrivals = 0, ended = 0;
    auto onOut = DomainEvents::Subscribe<E::OpponentRollWillTransitionOutEvent>([&](const auto&) { ++outs; });
    auto onArrival = DomainEvents::Subscribe<E::OpponentDieMovedtoScoreboardEvent>([&](const auto&) { ++arrivals; });
    auto onEnded = DomainEvents::Subscribe<E::OpponentDiceAnimationEndedEvent>([&](const auto&) { ++ended; });

    Refresh(GameDataUpdateContext::NewOpponentTurn);
    EXPECT_EQ(Alpha(C::Chance), 0.0f) << "the replayed cell's score waits for the dice";
    EXPECT_EQ(Alpha(C::Ones), 1.0f);
    // Ten frames pass with the skin request unanswered. The score is already hidden by then, but
    // the overlay has to stay closed until DeliverSkin runs.
    Step(10);
    EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf()) << "still loading the opponent's skin";
    // The opponent's data names no skin: the classic die (the last request; the device player's dice asked first).
    EXPECT_EQ(content->requests.back(), BoardScreenPorts().Vanity.ClassicDiceKey());
    DeliverSkin();
    Step(2);
    ASSERT_TRUE(Overlay().GetGameObject().ActiveSelf());
    EXPECT_EQ(Overlay().OpponentRoll(), "P2 played 15 on Chance");
    // The last die shows a five in the opponent's skin.
    ASSERT_TRUE(Overlay().GetTexture(4) && Overlay().GetTexture(4)->texture);
    EXPECT_EQ(Overlay().GetTexture(4)->texture->name, "Skin4");

    // The checks bracket the 5 s stay: 4.8 s plus the two frames above is still short of it, and
    // another 0.4 s goes past it. The 1.2 s further down then covers the leaving transition, whose
    // end raises the ended event.
    StepSeconds(4.8f);
    EXPECT_EQ(outs, 0) << "the overlay stays 5 s";
    StepSeconds(0.4f);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ended, 0) << "the leaving transition runs";
    StepSeconds(1.2f);
    EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf());
    EXPECT_EQ(ended, 1);
    // 3 is the default turn count that MakeReplayBoard wrote for the opponent.
    EXPECT_EQ(Find<GameboardViewModel>().OpponentTurnShown("g1"), 3) << "the board stores the replayed turn";

    // The five dice fly; each one that arrives restarts the count from 0.
    auto& tween = *OpponentScoreText(C::Chance).GetComponent<TweeningIntOverText>();
    int restarts = 0;
    // Starts from the present count rather than 0, since a die may have landed during the time
    // stepped above and would otherwise be taken for a new arrival.
    int lastArrivals = arrivals;
    // The 600 frames are only a ceiling, so that a die that never lands ends in a failed check and
    // not in an endless loop.
    for (int frame = 0; frame < 600 && arrivals < 5; ++frame) {
        Step();
        // Two dice landing in the same frame are seen as one change. `restarts` can therefore be
        // lower than 5, which is why the check after the loop asks for at least one.
        if (arrivals != lastArrivals) {
            lastArrivals = arrivals;
            ++restarts;
            // Every arrival counts towards the roll's full 15 points, not a fifth of them, and the
            // running value must not overshoot that target.
            EXPECT_EQ(tween.TargetValue(), 15);
            EXPECT_LE(tween.CurrentValue(), 15);
        }
    }
    EXPECT_EQ(arrivals, 5);
    EXPECT_GE(restarts, 1);
    EXPECT_EQ(Alpha(C::Chance), 1.0f);
    // Leaves the count started by the last die time to finish, so the final value is read at rest.
    StepSeconds(3);
    EXPECT_EQ(tween.CurrentValue(), 15);
}

// The opponent's record names the die it wears: the replay loads that skin;
// a record without a die, or an empty slot, names none (the classic die).
TEST_F(OpponentReplayTest, TheReplayLoadsTheDieTheOpponentWears)
{
    // A record with a frame and, when `withDice`, a dice slot holding `dice`.
    const auto wearing = [](bool withDice, RecordModel::Text dice = std::nullopt) {
        // The frame is there in all the built records, so the items are not empty even without a
        // die, and the lookup must go by slot instead of taking whatever item it finds.
        auto equipped = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
        (*equipped->Items)["VanityFrames"] = std::string("Legendary.VF.1");
        // Gives three distinct states: a slot with a value, a slot whose value is absent (`dice`
        // left at nullopt), and no slot at all when `withDice` is false.
        if (withDice) (*equipped->Items)["VanityDice"] = dice;
        return equipped;
    };
    struct Case {
        const char* name;
        RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems> equipped;
        std::string expected;
    };
    const std::vector<Case> cases = {{"wears Paws", wearing(true, std::string("Paws.VanityDice")), "Paws.VanityDice"},
                                     {"no die in the record", wearing(false), ""},
                                     {"an absent value", wearing(true), ""},
                                     {"no record", nullptr, ""}};
    // These cases read the key straight from the cached board, so no screen is built. A fresh
    // board per case keeps one case's items out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeReplayBoard(GameType::PvP);
        record->Player2->EquippedVanityItems = c.equipped;
        EXPECT_EQ(cache->board->OpponentDiceSkinKey(), c.expected);
    }

    // The second half runs the same key through the whole screen, from the record to the request
    // that reaches the content service.
    MakeReplayBoard(GameType::PvP);
    record->Player2->EquippedVanityItems = wearing(true, std::string("Paws.VanityDice"));
    BuildScreen();
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    Step(10);
    ASSERT_FALSE(content->requests.empty());
    EXPECT_EQ(content->requests.back(), "Paws.VanityDice") << "the replay shows the opponent's own die";
    DeliverSkin();
    Step(2);
    EXPECT_TRUE(Overlay().GetGameObject().ActiveSelf());
}

TEST_F(OpponentReplayTest, TheSameSkinIsNotLoadedAgain)
{
    MakeReplayBoard(GameType::PvP);
    BuildScreen();
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    DeliverSkin();
    // Eight seconds outlast the 5 s stay and the transitions, so the first replay is over before
    // the second one starts.
    StepSeconds(8);
    ASSERT_EQ(Overlay().SkinLoads(), 1);
    const std::size_t requests = content->requests.size();

    // Turn 3 has been stored as shown by the first replay; 4 makes the next refresh carry a turn
    // the board has not shown yet.
    record->Player2->State->TurnCount = 4;
    Refresh(GameDataUpdateContext::NewOpponentTurn);
    // DeliverSkin is not called this time. The overlay can only open within these two frames if it
    // still holds the skin from the first replay.
    Step(2);
    EXPECT_TRUE(Overlay().GetGameObject().ActiveSelf()) << "shown at once";
    EXPECT_EQ(Overlay().SkinLoads(), 1);
    EXPECT_EQ(content->requests.size(), requests);
}

TEST_F(OpponentReplayTest, ANewBoardOrALeftBoardHidesTheOverlayAtOnce)
{
    // Each pass builds its own board and screen and brings the overlay up, then takes it away by
    // one of two routes: a refresh that opens a new board, or the segue event raised with false
    // for a board that is left.
    for (const bool newBoard : {true, false}) {
        SCOPED_TRACE(newBoard ? "a new board opens" : "the board is left");
        MakeReplayBoard(GameType::PvP);
        BuildScreen();
        Refresh(GameDataUpdateContext::NewOpponentTurn);
        DeliverSkin();
        Step(2);
        ASSERT_TRUE(Overlay().GetGameObject().ActiveSelf());
        if (newBoard)
            Refresh(GameDataUpdateContext::OpenNewGameboard);
        else
            DomainEvents::Raise(E::GameboardSegueCompletedEvent(false));
        // Checked without a Step in between, so the overlay must close while the event is being
        // handled, with no leaving transition.
        EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf());
        world.DestroyImmediate(*root);
        // DestroyImmediate has just destroyed the object `root` points to. It is cleared so that
        // nothing follows the dangling pointer before the next pass builds a new screen.
        root = nullptr;
        cache->board->Dispose();
    }
}

TEST_F(OpponentReplayTest, BannerTexts)
{
    // The banner is put together from the opponent's name, the points and the category of the last
    // roll. It needs both an online game and a last roll, and each of the other two cases takes
    // one of these away.
    struct Case {
        const char* name;
        GameType type;
        bool lastRoll;
        std::string banner;
    } cases[] = {
        {"online with a last roll", GameType::PvP, true, "P2 played 15 on Chance"},
        {"local game", GameType::Local, true, ""},
        {"no last roll, no category", GameType::PvP, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeReplayBoard(c.type);
        // MakeReplayBoard stored the roll in two places, so both are cleared; one of them left
        // standing would still offer a roll to show.
        if (!c.lastRoll) record->Player2->LastRoll = nullptr, data->LastRoll = nullptr;
        BuildScreen();
        EXPECT_EQ(Overlay().OpponentRoll(), c.banner);
        world.DestroyImmediate(*root);
        root = nullptr;
        cache->board->Dispose();
    }
}

TEST_F(OpponentReplayTest, InALocalGameTheOverlayLeavesAtOnceAndNoScoreHides)
{
    MakeReplayBoard(GameType::Local);
    BuildScreen();
    int ended = 0;
    auto onEnded = DomainEvents::Subscribe<E::OpponentDiceAnimationEndedEvent>([&](const auto&) { ++ended; });
    // The event is raised by hand to start the overlay in a local game. It still waits for the
    // skin, hence the DeliverSkin below.
    DomainEvents::Raise(E::BeginOpponentRollAnimationEvent());
    EXPECT_EQ(Alpha(C::Chance), 1.0f);
    DeliverSkin();
    // 2.5 s is well below the 5 s an online replay stays, so an overlay that is gone by now cannot
    // have waited for the usual stay.
    StepSeconds(2.5f);  // the transitions' own length, in and out
    EXPECT_FALSE(Overlay().GetGameObject().ActiveSelf()) << "the leave timer transitions out at once";
    EXPECT_EQ(ended, 1);
}

TEST_F(OpponentReplayTest, AnAdapterWithoutACategoryIgnoresTheReplay)
{
    MakeReplayBoard(GameType::PvP);
    // A bare object outside the screen, so no cell hands the adapter a category and OnLoaded has
    // to be called by hand.
    Engine::GameObject& object = world.CreateObject("Loose");
    auto& text = object.AddComponent<Engine::UI::Text>();
    auto& adapter = object.AddComponent<OpponentScoreAnimationAdapter>();
    adapter.OnLoaded();
    // 0.5 is a value the adapter never sets in these tests, which see it write 0 to hide and 1 to
    // show. Finding it unchanged after the event proves that the text was not touched.
    text.SetColor({1, 1, 1, 0.5f});
    DomainEvents::Raise(E::BeginOpponentRollAnimationEvent());
    EXPECT_EQ(text.GetColor().a, 0.5f);
    // No second event is raised: learning its category is enough for the adapter to apply the
    // replay that has already begun, and Chance is the cell being replayed.
    adapter.SetCurrentCellRollCategory(C::Chance);
    EXPECT_EQ(text.GetColor().a, 0.0f);
    E::OnGameboardWillTransitionInEvent noReplay;
    DomainEvents::Raise(noReplay);
    EXPECT_EQ(text.GetColor().a, 1.0f) << "no replay: fully opaque";
}

// ---------------------------------------------------------------- turn marker

class TurnMarkerTest : public OpponentReplayTest {
protected:
    // Fetches the animator afresh on every call, so it always belongs to the marker of the screen
    // that is currently built.
    Engine::UI::Animator& MarkerAnimator() { return *Find<CurrentPlayerMarker>().GetComponent<Engine::UI::Animator>(); }
    void WillTransitionIn(bool replay)
    {
        E::OnGameboardWillTransitionInEvent evt;
        // The flag decides the marker's starting side: true sends it to the opponent to wait for
        // the replay, false sends it to the player.
        evt.WillAnimateOpponentRoll = replay;
        DomainEvents::Raise(evt);
    }
};

TEST_F(TurnMarkerTest, ALocalGameNeverMovesTheMarker)
{
    MakeReplayBoard(GameType::Local);
    BuildScreen();
    // Each of the three signals raised here moves the marker in the PvP tests below: the
    // transition fires a trigger, the replay's end sets the turn flag and a submission clears it.
    // In a local game none of them may leave a trace.
    WillTransitionIn(false);
    DomainEvents::Raise(E::OpponentDiceAnimationEndedEvent());
    Refresh(GameDataUpdateContext::TurnSubmitted);
    Step(2);
    EXPECT_TRUE(MarkerAnimator().Triggers().empty());
    EXPECT_FALSE(MarkerAnimator().GetBool(CurrentPlayerMarker::PlayerTurnAttribute));
}

TEST_F(TurnMarkerTest, APendingReplayPutsTheMarkerOnTheOpponentAndItsEndOnThePlayer)
{
    MakeReplayBoard(GameType::PvP);
    BuildScreen();
    WillTransitionIn(true);
    // The marker passes its state to the animator during a frame, so every change in this test is
    // followed by a Step before it is read.
    Step();
    EXPECT_EQ(MarkerAnimator().Triggers(), (std::vector<std::string>{"GoToOpponent"}));
    EXPECT_FALSE(MarkerAnimator().GetBool("IsDevicePlayerTurn"));
    DomainEvents::Raise(E::OpponentDiceAnimationEndedEvent());
    Step();
    EXPECT_TRUE(MarkerAnimator().GetBool("IsDevicePlayerTurn")) << "animated to the player, no jump";
    // Still only GoToOpponent: the end of the replay changes the flag alone. A second trigger
    // would mean a jump instead of the animated move.
    EXPECT_EQ(MarkerAnimator().Triggers().size(), 1u);
    Refresh(GameDataUpdateContext::TurnSubmitted);
    Step();
    EXPECT_FALSE(MarkerAnimator().GetBool("IsDevicePlayerTurn")) << "after the player's submission";

    // Not the player's turn: the end of a replay leaves the marker alone.
    record->CurrentPlayerId = record->Player2->UserId;
    // Whose turn it is stands both in the record and in `data`, so the two are switched together
    // to keep them in agreement.
    data->CurrentPlayerId = record->Player2->UserId;
    // The same event set the flag to true earlier in this test. It is false now and must stay so,
    // because the opponent is to move.
    DomainEvents::Raise(E::OpponentDiceAnimationEndedEvent());
    Step();
    EXPECT_FALSE(MarkerAnimator().GetBool("IsDevicePlayerTurn"));
}

TEST_F(TurnMarkerTest, AnInactiveAnimatorAppliesOnItsFirstActiveFrame)
{
    MakeReplayBoard(GameType::PvP);
    BuildScreen();
    Engine::GameObject& marker = MarkerAnimator().GetGameObject();
    marker.SetActive(false);
    WillTransitionIn(false);
    // Five frames with the marker inactive must not reach the animator. The request is kept and
    // applied on the first frame after activation, so opening a board while the marker is hidden
    // does not lose its position.
    Step(5);
    EXPECT_TRUE(MarkerAnimator().Triggers().empty());
    marker.SetActive(true);
    Step();
    EXPECT_EQ(MarkerAnimator().Triggers(), (std::vector<std::string>{"GoToPlayer"}));
    EXPECT_TRUE(MarkerAnimator().GetBool("IsDevicePlayerTurn"));
}

// ---------------------------------------------------------------- bonus section

TEST_F(OpponentReplayTest, OnlyTheAdapterSetForTheSideAndBoardCelebrates)
{
    MakeReplayBoard(GameType::PvP);
    std::vector<Engine::UI::LegacyAnimation*> animations;
    // The nesting fixes the order of `animations`: 0 is player and tutorial, 1 player and board, 2
    // opponent and tutorial, 3 opponent and board.
    for (const bool devicePlayer : {true, false})
        for (const bool tutorial : {true, false}) {
            Engine::GameObject& object = world.CreateObject("Bonus");
            auto& animation = object.AddComponent<Engine::UI::LegacyAnimation>();
            animation.AddClip({"Bonus", 1.0f}, "Bonus");
            auto& adapter = object.AddComponent<BonusAnimationAdapter>();
            adapter._isDevicePlayer = devicePlayer;
            adapter._isTutorial = tutorial;
            animations.push_back(&animation);
        }
    E::BonusAttainedEvent bonus;
    // Both flags have to match. Adapter 1 shares only the side with this event, 2 only the
    // tutorial flag and 3 neither, so adapter 0 alone may play.
    bonus.IsDevicePlayer = true;
    bonus.IsTutorial = true;
    DomainEvents::Raise(bonus);
    EXPECT_EQ((std::vector<bool>{animations[0]->IsPlaying(), animations[1]->IsPlaying(), animations[2]->IsPlaying(),
                                 animations[3]->IsPlaying()}),
              (std::vector<bool>{true, false, false, false}));
}

TEST_F(OpponentReplayTest, TheBonusSectionWidensWithoutAnOpponent)
{
    MakeReplayBoard(GameType::PvP);
    BuildScreen();
    auto& layout = Find<BonusSectionLayoutAdapter>();
    auto& element = *layout.GetComponent<Engine::UI::LayoutElement>();
    // The refresh hands the PvP game's opponent to the adapter, which gives the section its narrow
    // share of 0.33; without an opponent the share doubles to 0.66.
    Refresh(GameDataUpdateContext::GameDataRefresh);
    EXPECT_TRUE(layout.HasAnOpponent());
    EXPECT_FLOAT_EQ(element.flexibleWidth, 0.33f);
    // The counter is needed because the width alone could not show the difference: setting the
    // same value again would leave 0.33 either way.
    const int updates = layout.LayoutUpdates();
    layout.SetHasAnOpponent(true);
    EXPECT_EQ(layout.LayoutUpdates(), updates) << "the same value does not touch the layout";
    layout.SetHasAnOpponent(false);
    EXPECT_FLOAT_EQ(element.flexibleWidth, 0.66f);
}

}  // namespace

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;

class UpperBonusTipTest : public BoardScreenTest {
protected:
    GameboardUpperSectionBonusTipViewModel& Tip() { return Find<GameboardUpperSectionBonusTipViewModel>(); }
};

TEST_F(UpperBonusTipTest, TheBonusSectionOpensTheBoardsTipWithTheRulesFigures)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    EXPECT_FALSE(Tip().ShowUpperBonusTip());
    // The request is made on the bonus section and the result read from the tip, two separate view
    // models, so this covers the link between them as well as the text.
    Find<BonusSectionViewModel>().ShowTips();
    EXPECT_TRUE(Tip().ShowUpperBonusTip());
    EXPECT_EQ(Tip().UpperBonusTipDescription(), "Score 63 or more in the upper section to earn 35 bonus points!");
    Tip().OnTap();
    EXPECT_FALSE(Tip().ShowUpperBonusTip());
}

TEST_F(UpperBonusTipTest, TutorialRequestsLeaveTheBoardsTipAloneAndRefreshesOrTheTutorialsEndClose)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    E::OpenUpperBonusTipEvent tutorialOpen;
    // Tutorial and board share the same open and close events and are told apart by this flag
    // alone. The board's tip has to ignore those meant for the tutorial.
    tutorialOpen.IsTutorial = true;
    DomainEvents::Raise(tutorialOpen);
    EXPECT_FALSE(Tip().ShowUpperBonusTip());

    Tip().OpenUpperBonusTip();
    DomainEvents::Raise(E::CloseUpperBonusTipEvent(true));
    EXPECT_TRUE(Tip().ShowUpperBonusTip()) << "the tutorial's close is not the board's";
    Refresh(GameDataUpdateContext::GameDataRefresh);
    EXPECT_FALSE(Tip().ShowUpperBonusTip()) << "any refresh closes it";

    // Opened again because the refresh has just closed it; otherwise the last check would hold
    // even if the tutorial's end did nothing.
    Tip().OpenUpperBonusTip();
    DomainEvents::Raise(E::TutorialGameOverEvent());
    EXPECT_FALSE(Tip().ShowUpperBonusTip());
}

}  // namespace
