// The overlay's cards: the sequencer that plays them in the carousel, one
// card's animation, the card and prize views, and the reward shelf.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Layout.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameCardFacts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardShelf.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/EndGameRewards.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace {

using namespace GameplayTest;
using Source = RewardCardData::RewardSource;
namespace Common = Duvevoze::Zidavo::Common;

// A reward flight that only counts its runs.
class CountingDoober final : public DooberSequenceable {
    ENGINE_CLASS(CountingDoober, DooberSequenceable)
public:
    // Tests read this count directly: 0 means the card was shown without its flight, 1 means the
    // flight ran exactly once.
    int flights = 0;
    // The routine finishes without waiting for a frame, so a flight adds no time of its own to a
    // card's animation.
    Engine::Routine Animate() override
    {
        ++flights;
        co_return;
    }
};

// Builds the data of one card. Both lists are freshly allocated and non-null, so cards share no
// rewards, and the special rewards start empty, which leaves a card's toaster with nothing to
// show.
std::shared_ptr<RewardCardData> Card(Source source, std::vector<RewardData> rewards = {})
{
    return std::make_shared<RewardCardData>(source, "inbox", std::make_shared<std::vector<RewardData>>(std::move(rewards)),
                                            std::make_shared<std::vector<RewardCardData::SpecialRewardData>>());
}

// Gives each test its own world with an EndGameManager in it. Time in that world moves only
// through Step, so a result checked without a Step in between must have come about synchronously.
class CardsTest : public ::testing::Test {
protected:
    CardsTest()
    {
        // Application state is static and outlives a test, so it is reset before the first
        // component of the new world can read it.
        KivoGUI::KivoApplication::ResetForNewWorld();
        manager = &world.CreateObject("Singletons").AddComponent<EndGameManager>();
        Step();
    }
    // The world shuts down first, while the application state and the event handlers its
    // components may use still exist. Handlers are removed last because the event bus is static,
    // and one left behind would be called in the next test with dangling captures.
    ~CardsTest() override
    {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        DomainEvents::RemoveAllHandlers();
    }
    void Step(int frames = 1)
    {
        DiceTests::StepFrames(world, frames);
    }
    // The default size equals the grid's cell size used by Carousel, so a card fills exactly one
    // cell. A null parent makes a root object.
    Engine::GameObject& Rect(const std::string& name, Engine::GameObject* parent, Engine::Vec2 size = {700, 900})
    {
        Engine::GameObject& object = world.CreateObject(name, parent);
        object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
        return object;
    }
    // A carousel of the given cards, each with a layout holding one counting
    // doober, registered with its marquee.
    CardsSequencer& Carousel(const std::vector<std::shared_ptr<RewardCardData>>& cards)
    {
        Engine::GameObject& object = Rect("Cards", nullptr);
        Engine::GameObject& content = Rect("Content", &object);
        // The grid lives on the content object, below the object carrying the marquee and the
        // sequencer. The references a scene would normally hold are wired by hand here.
        auto& grid = content.AddComponent<Engine::UI::GridLayoutGroup>();
        grid.cellSize = {700, 900};
        Engine::GameObject& focus = Rect("Focus", &object);
        auto& marquee = object.AddComponent<Marquee>();
        marquee._contentRoot = Engine::Ref<Engine::UI::GridLayoutGroup>(&grid);
        marquee._focusTarget = Engine::Ref<Engine::UI::RectTransform>(focus.GetComponent<Engine::UI::RectTransform>());
        marquee._obeyGridSizing = true;
        auto& sequencer = object.AddComponent<CardsSequencer>();
        // The blocker starts inactive, so a test that finds it active knows the sequencer switched
        // it on.
        blocker = &Rect("Blocker", &object);
        blocker->SetActive(false);
        sequencer._inputBlocker = Engine::Ref<Engine::GameObject>(blocker);
        // One item is built per card in the same order, so index i means the same card in the data
        // list, in the carousel's focus and in doobers.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Engine::GameObject& item = Rect("Card" + std::to_string(i), &content);
            item.AddComponent<MarqueeItem>();
            auto& animation = item.AddComponent<CardSequenceableSequence>();
            // Half a second per card keeps a whole run within the few hundred frames that the
            // tests step through.
            animation._showCardForSeconds = 0.5f;
            Engine::GameObject& layout = Rect("Layout", &item);
            // The doober is created below this layout, so the layout entry is how the card's
            // animation gets to its flight.
            animation._rewardLayout.emplace_back(&layout);
            doobers.push_back(&Rect("Doober", &layout).AddComponent<CountingDoober>());
            doobers.back()->DooberCommodityKey = "BonusRoll";
        }
        // The cards are handed over after their items exist, so the data and the objects match in
        // number and order.
        sequencer.SetCardsToAnimate(cards);
        Step(5);  // the items join the carousel
        // Counting begins after the carousel has settled. A completion raised during the setup
        // frames is therefore not counted, and the tests can compare with exact numbers.
        completions = 0;
        // The subscription is stored in the fixture because it has to outlive this function. The
        // handler captures the fixture, whose counter is declared before the subscription and so
        // is destroyed after it.
        completed = sequencer.OnComplete.Connect([this](Sequenceable&) { ++completions; });
        return sequencer;
    }

    // Declared first and therefore destroyed last, after the subscription and the pointers below
    // that refer to its objects.
    Engine::World world{DiceTests::QuietWorld()};
    EndGameManager* manager = nullptr;
    // Null until Carousel has run; like the doobers, it is owned by the world.
    Engine::GameObject* blocker = nullptr;
    // Indexed by card. Carousel appends without clearing, so the indexes match the cards as long
    // as a test builds one carousel.
    std::vector<CountingDoober*> doobers;
    int completions = 0;
    Engine::Subscription completed;
};

TEST_F(CardsTest, WithoutCardsTheSequencerCompletesOnceTheFocusSettles)
{
    auto& sequencer = Carousel({});
    sequencer.Show();
    sequencer.StartAnimation();
    // The completion comes from a stepped frame rather than being read right after StartAnimation.
    // Three frames are enough with no card to show.
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(blocker->ActiveSelf());
    // The long extra run shows that the completion is not raised again, frame after frame, once
    // the sequence has ended.
    Step(30);
    EXPECT_EQ(completions, 1);
}

// A control or an animation event of the scene reaches the completion by its name.
TEST_F(CardsTest, TheCompletionIsOpenToTheSceneByName)
{
    auto& sequencer = Carousel({});
    // The lookup takes the name and the parameter count, so renaming the method or giving it a
    // parameter breaks callers that the compiler cannot see.
    const Engine::MethodInfo* method = sequencer.GetType().FindMethod("CardSequencerDispatchCompletion", 0);
    ASSERT_NE(method, nullptr);
    // Called with neither Show nor StartAnimation before it: the completion goes out even when no
    // sequence is running.
    method->Invoke(sequencer, {});
    EXPECT_EQ(completions, 1);
}

TEST_F(CardsTest, TheRivalryAndSummaryCardsAreAnnouncedAndOnlyTheLastFlies)
{
    auto& sequencer = Carousel({Card(Source::PvpEarnings), Card(Source::Rivalries), Card(Source::Summary)});
    std::vector<std::string> events;
    auto* marquee = sequencer.Carousel();
    // The handler notes the focused index at the moment of the event. "rivalry@1" therefore proves
    // both that the event came and that the carousel had already reached the second card.
    auto rivalry = sequencer.OnRivalryCardShown.Connect([&] { events.push_back("rivalry@" + std::to_string(*marquee->FocusedItemIndex())); });
    auto summary = sequencer.OnSummaryCardShown.Connect([&] { events.push_back("summary@" + std::to_string(*marquee->FocusedItemIndex())); });
    sequencer.Show();
    sequencer.StartAnimation();
    // Two frames in, the first card is still being shown, so the blocker must be active; after the
    // full run it has to be off again.
    Step(2);
    EXPECT_TRUE(blocker->ActiveSelf());
    Step(300);
    EXPECT_EQ(events, (std::vector<std::string>{"rivalry@1", "summary@2"}));
    // The sum covers both cards before the last. Counts cannot be negative, so a sum of 0 means
    // that neither of them flew.
    EXPECT_EQ(doobers[0]->flights + doobers[1]->flights, 0);
    EXPECT_EQ(doobers[2]->flights, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(CardsTest, ASkipCompletesAtOnceInSingleDisplayAndReplaysTheLastCardInMultiDisplay)
{
    auto& sequencer = Carousel({Card(Source::PvpEarnings), Card(Source::Summary)});
    int summaries = 0;
    auto summary = sequencer.OnSummaryCardShown.Connect([&] { ++summaries; });
    sequencer.Show();
    sequencer.StartAnimation();
    Step(2);
    // No frame is stepped between the skip and the checks, so the completion must be raised inside
    // Skip itself. The summary count stays 0 because the second card was never reached.
    sequencer.Skip();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(summaries, 0);
    EXPECT_FALSE(sequencer.IsPlaying());

    // The same sequencer runs again with the other display mode, which shows that a skipped
    // sequence can be restarted. The completion count carries on from 1, hence the 2 below.
    manager->IsMultiCardDisplay = true;
    sequencer.Show();
    sequencer.StartAnimation();
    Step(2);
    // In this mode the skip raises the last card's event as well as the completion, both before
    // the next frame.
    sequencer.Skip();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(summaries, 1) << "the last card's event";
    // The move to the last card needs frames, unlike the events. Index 1 is the second of the two
    // cards.
    Step(30);
    EXPECT_EQ(*sequencer.Carousel()->FocusedItemIndex(), 1);
    EXPECT_EQ(doobers[1]->flights, 0) << "replayed without its flights";
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(CardsTest, ATapDuringTheRevealEndsItAndTheCardGoesOn)
{
    Engine::GameObject& cardObject = Rect("Card", nullptr);
    auto& card = cardObject.AddComponent<CardSequenceableSequence>();
    Engine::GameObject& one = Rect("One", &cardObject);
    auto& reveal = cardObject.AddComponent<SequenceCardAnim>();
    reveal._oneRewardLayout = Engine::Ref<Engine::GameObject>(&one);
    auto& cell = Rect("Cell", &one).AddComponent<TweenScale>();
    // The cell's tween sets the length of the reveal. Ten seconds is far beyond the frames stepped
    // here, so the reveal can end in this test only through the tap.
    cell.SetDuration(10.0f);
    card._sequenceCardAnim = Engine::Ref<SequenceCardAnim>(&reveal);
    card._showCardForSeconds = 0.5f;
    Step();
    // The card is reset before its routine starts, so the run begins with the reveal not yet
    // complete.
    card.Reset();
    int done = 0;
    auto counting = card.OnComplete.Connect([&](Sequenceable&) { ++done; });
    card.StartRoutine(card.Animate());
    Step(30);
    EXPECT_FALSE(card.IsSequenceCardAnimComplete());
    // The event is handled synchronously: the reveal counts as complete right after Raise, with no
    // frame in between.
    DomainEvents::Raise(TapToSkipEvent{});
    EXPECT_TRUE(card.IsSequenceCardAnimComplete());
    // These frames cover the half second for which the card stays up after its reveal. Had the tap
    // not cut the reveal short, the completion would still be seconds away.
    Step(40);
    EXPECT_EQ(done, 1) << "shown for its half second after the reveal, not ten";
}

// Cards and prizes map a commodity to a flight target separately, and the two disagree on purpose
// in this table: "Stars" goes to Stats from a card but to RewardHeader from a prize, and "xp" goes
// to RewardHeader from a card but to Xp from a prize. An empty key falls back to RewardHeader in
// both.
TEST_F(CardsTest, FlightTargetsByCommodity)
{
    struct Case { const char* key; TweenTargetType card; TweenTargetType prize; };
    const std::vector<Case> cases = {
        {"BonusRoll", TweenTargetType::BonusRoll, TweenTargetType::BonusRoll},
        {"ZizizevEdud", TweenTargetType::Diamond, TweenTargetType::Diamond},
        {"Stars", TweenTargetType::Stats, TweenTargetType::RewardHeader},
        {"xp", TweenTargetType::RewardHeader, TweenTargetType::Xp},
        {"", TweenTargetType::RewardHeader, TweenTargetType::RewardHeader},
    };
    // One view model serves all the rows, so each SetData must fully replace the target and
    // animation data of the row before.
    auto& prize = world.CreateObject("Prize").AddComponent<EndOfGamePrizeViewModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CardSequenceableSequence::GetTargetType(c.key), c.card);
        prize.SetData(Engine::Value::From(std::make_shared<RewardData>(c.key, 2)));
        EXPECT_EQ(prize.TargetType(), c.prize);
        EXPECT_EQ(prize.CommodityAnimationData().Key, c.key);
        EXPECT_EQ(prize.CommodityAnimationData().Quantity, 2);
    }
}

TEST_F(CardsTest, ACardShowsThreeRewardsAndListsTheRest)
{
    auto& view = world.CreateObject("CardView").AddComponent<EndOfGameRewardsCardViewModel>();
    view.SetData(Engine::Value());  // the empty entry of a game without cards
    EXPECT_EQ(view.RewardsCount(), 0);
    EXPECT_EQ(view.CardTitle(), "");

    std::vector<RewardData> five;
    // Key and quantity share the number, K1 to K5, so the checks below can tell which reward
    // landed in which place.
    for (int i = 1; i <= 5; ++i) five.emplace_back("K" + std::to_string(i), i);
    view.SetData(Engine::Value::From(Card(Source::PvpEarnings, five)));
    EXPECT_EQ(view.RewardsCount(), 5);
    // An assertion rather than an expectation, because the next line dereferences the reward.
    ASSERT_TRUE(view.ThirdReward());
    EXPECT_EQ(view.ThirdReward()->commodityKey, "K3");
    ASSERT_EQ(view.ExcessRewards().size(), 2u);
    EXPECT_EQ(view.ExcessRewards()[0].commodityKey, "K4");
    EXPECT_EQ(view.ExcessRewards()[1].commodityKey, "K5");
    EXPECT_EQ(view.CardTitle(), "My Earnings");
    // The card was built without special rewards, so the toaster has a count of 0, an empty text
    // and a quantity of 0 instead of failing on the empty list.
    EXPECT_EQ(view.TotalToasters(), 0);
    EXPECT_EQ(view.ToasterText(), "");
    EXPECT_EQ(view.ToasterRewardQuantity(), 0);

    // Three rewards is the boundary: all fit and none is left over. The reused view must also drop
    // K4 and K5 from the previous card.
    view.SetData(Engine::Value::From(Card(Source::Rivalries, {five.begin(), five.begin() + 3})));
    EXPECT_TRUE(view.ExcessRewards().empty());
    EXPECT_FALSE(view.FirstReward() == nullptr);
    EXPECT_EQ(view.CardTitle(), "Rivalry");

    int notified = 0;
    auto listening = view.ListenOnPropertyChanged("ShowCardToaster", [&](KivoGUI::PropertyName, const Engine::Value&) { ++notified; });
    view.SetShowCardToaster(true);
    // Setting the value it already has raises no notification. The three calls make two changes,
    // to shown and back to hidden, hence the 2.
    view.SetShowCardToaster(true);
    view.HideToaster();
    EXPECT_EQ(notified, 2);
}

// EscapeMarkup wraps each opening bracket in a noparse pair and leaves closing brackets alone,
// since without an opening one they start no tag.
TEST_F(CardsTest, AServerTextInsideTheMazeCardsMarkupCannotAddMarkup)
{
    EXPECT_EQ(EscapeMarkup("Keys"), "Keys");
    EXPECT_EQ(EscapeMarkup("a<b>"), "a<noparse><</noparse>b>");
    // The text tries to close the yellow tag early and open a size tag. Both of its opening
    // brackets are wrapped, so the only working colour tags are the pair that the body itself puts
    // around "3" and the text.
    const std::string body = EndOfGameRewardsCardViewModel::MazeCardBody(3, "</color><size=200>Keys");
    EXPECT_EQ(body, "Congratulations! You earned\n<color=yellow>3 <noparse><</noparse>/color><noparse><</noparse>size=200>Keys</color>");
}

// What the cards read of the maze and the awards, as the assembled client answers.
class CardFacts final : public IEndOfGameCardFacts {
public:
    // Empty stands for no maze event. Tests change this field after registering the object, and
    // the next read sees the new value.
    std::optional<std::string> currency;
    std::optional<int> awards;
    std::optional<std::string> MazeCurrencyName() const override { return currency; }
    std::optional<int> AwardsReadyForCompletion() const override { return awards; }
};

// The theme's colours by key, as HTML texts.
class CardTheme final : public IGameplayVanity {
public:
    std::map<std::string, std::string> colors;
    std::string EquippedDiceKey() const override { return "VanityDice.Classic"; }
    std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override { return std::nullopt; }
    int CurrentTheme() const override { return 0; }
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { action(); }
    // An unknown key gives an empty text rather than an error, and the card then falls back to
    // white.
    std::string ThemeColor(const std::string& key) const override
    {
        const auto found = colors.find(key);
        return found == colors.end() ? std::string() : found->second;
    }
};

// The maze card takes its title and body from the maze event's currency,
// only while there is an event and, for the body, a first reward.
TEST_F(CardsTest, TheMazeCardsTitleAndBodyComeFromTheMazeEventsCurrency)
{
    auto& view = world.CreateObject("CardView").AddComponent<EndOfGameRewardsCardViewModel>();
    view.SetData(Engine::Value::From(Card(Source::MazeCurrency, {RewardData("MazeCoins", 12)})));
    EXPECT_EQ(view.CardTitle(), "") << "no facts registered";
    EXPECT_EQ(view.CardBody(), "");
    auto facts = std::make_shared<CardFacts>();
    // The test keeps its own pointer to the registered object, so it can change the facts later.
    // The title follows without a new SetData, which shows that it is read at each call and not
    // stored with the card.
    CommonServiceFactory::Register<IEndOfGameCardFacts>(facts);
    EXPECT_EQ(view.CardTitle(), "") << "no maze event";
    EXPECT_EQ(view.CardBody(), "");
    // The name contains a bracket on purpose: the title, and not just the body, has to escape it.
    facts->currency = "Gems<b>";
    EXPECT_EQ(view.CardTitle(), "Gems<noparse><</noparse>b>");
    EXPECT_EQ(view.CardBody(), "Congratulations! You earned\n<color=yellow>12 Gems<noparse><</noparse>b></color>");
    view.SetData(Engine::Value::From(Card(Source::MazeCurrency)));
    EXPECT_EQ(view.CardBody(), "") << "no first reward";
    EXPECT_EQ(view.CardTitle(), "Gems<noparse><</noparse>b>");
    view.SetData(Engine::Value::From(Card(Source::PvpEarnings, {RewardData("MazeCoins", 12)})));
    EXPECT_EQ(view.CardBody(), "") << "only the maze card has a body";
    // The service registry is static, so a service left registered would change the results of
    // later tests.
    CommonServiceFactory::Unregister<IEndOfGameCardFacts>();
}

// Every card takes the theme's maze warning colour; white without it.
TEST_F(CardsTest, EveryCardTakesTheThemesMazeWarningColour)
{
    auto& view = world.CreateObject("CardView").AddComponent<EndOfGameRewardsCardViewModel>();
    EXPECT_EQ(view.CardColor(), Engine::Color::White()) << "no theme";
    auto theme = std::make_shared<CardTheme>();
    CommonServiceFactory::Register<IGameplayVanity>(theme);
    EXPECT_EQ(view.CardColor(), Engine::Color::White()) << "no entry";
    theme->colors["BVThemeMazeWarningTimer"] = "#FF0000";
    // One maze card and one other card, because the colour depends on the theme and not on the
    // card's source.
    for (Source source : {Source::MazeCurrency, Source::PvpEarnings}) {
        view.SetData(Engine::Value::From(Card(source)));
        // Full red with no alpha given in the text: the parsed colour is opaque.
        EXPECT_EQ(view.CardColor(), (Engine::Color{1, 0, 0, 1}));
    }
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

// An inventory holding nothing.
class StripInventory final : public IGameplayInventory {
public:
    // Answers at once with success, so a caller has no frames to wait for.
    void UpdateInventory(std::function<void(bool)> onComplete) override { onComplete(true); }
    int OwnedQuantity(const std::string&) const override { return 0; }
    void ShowStorefrontWithMessage(int, const std::string&, const std::string&, const std::string&) override {}
    void ShowStorefrontPopup(const std::string&) override {}
    std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string&, int) override { return nullptr; }
};

// The inventory strip's awards: the count ready to be claimed, once both
// services are there.
TEST_F(CardsTest, TheInventoryStripCountsTheAwardsReadyToBeClaimed)
{
    struct Case {
        bool facts;
        std::optional<int> awards;
        const char* text;
        bool has;
    };
    auto& strip = world.CreateObject("Strip").AddComponent<EndGameInventoryViewModel>();
    CommonServiceFactory::Register<IGameplayInventory>(std::make_shared<StripInventory>());
    // The first row has 3 awards but no facts service to ask, and the second has the service but
    // no count; both give an empty text. A count of 0 is still written as "0", yet HasAwards needs
    // more than zero.
    for (const Case& c : {Case{false, 3, "", false}, Case{true, std::nullopt, "", false}, Case{true, 0, "0", false},
                          Case{true, 4, "4", true}}) {
        auto facts = std::make_shared<CardFacts>();
        facts->awards = c.awards;
        if (c.facts) CommonServiceFactory::Register<IEndOfGameCardFacts>(facts);
        EXPECT_EQ(strip.Awards(), c.text) << c.text;
        EXPECT_EQ(strip.HasAwards(), c.has) << c.text;
        if (c.facts) CommonServiceFactory::Unregister<IEndOfGameCardFacts>();
    }
    // The opposite gap: the facts are there with 2 awards, but the inventory is not, and the text
    // stays empty.
    CommonServiceFactory::Unregister<IGameplayInventory>();
    auto facts = std::make_shared<CardFacts>();
    facts->awards = 2;
    CommonServiceFactory::Register<IEndOfGameCardFacts>(facts);
    EXPECT_EQ(strip.Awards(), "") << "no inventory yet";
    CommonServiceFactory::Unregister<IEndOfGameCardFacts>();
}

TEST_F(CardsTest, AWonScratcherPrizeIsTappableOnceAfterNewScratchers)
{
    auto& prize = world.CreateObject("Prize").AddComponent<EndOfGamePrizeViewModel>();
    prize.SetData(Engine::Value::From(std::make_shared<RewardData>("ScratcherV2", 1)));
    // The prize gets a frame to start before the events are raised. With no scratchers service
    // registered, it starts out not tappable.
    Step();
    EXPECT_FALSE(prize.IsTappable());
    Common::ScratchersV2::ScratcherObtainedEvent obtained;
    // The list exists but is empty, so the first event announces nothing new and must not make the
    // prize tappable.
    obtained.Scratchers = RecordModel::MakeList<Ptr<Common::ScratchersV2::ScratcherDto>>();
    DomainEvents::Raise(obtained);
    EXPECT_FALSE(prize.IsTappable()) << "no scratcher in the event";
    // The card is added to the list the event already holds, and the same event is raised again
    // with one entry.
    obtained.Scratchers->push_back(std::make_shared<Common::ScratchersV2::ScratcherDto>());
    DomainEvents::Raise(obtained);
    EXPECT_TRUE(prize.IsTappable());
    prize.OnRewardTap();
    EXPECT_FALSE(prize.IsTappable());
}

// The scratchers in use, holding a set number of cards; counts the cards it presents.
class HeldScratchers final : public IScratchersRefresh {
public:
    explicit HeldScratchers(int held) : held(held) {}
    void UpdateScratchers() override {}
    // Presenting a card leaves the held count unchanged. A prize that stops being tappable after a
    // tap therefore does so by its own rule and not because the cards ran out.
    void PresentScratcher() override { ++presented; }
    int ScratchersCount() const override { return held; }
    int held = 0;
    int presented = 0;
};

TEST_F(CardsTest, AWonScratcherPrizeIsTappableFromTheStartWhileScratchersAreHeld)
{
    struct Row {
        const char* name;
        std::string key;
        std::optional<int> held;  // none: no scratchers service
        bool tappable;
    };
    const std::vector<Row> rows = {
        {"a card held", "Scratcher.CommonScratcher", 1, true},
        {"none held", "Scratcher.CommonScratcher", 0, false},
        {"no scratchers service", "Scratcher.CommonScratcher", std::nullopt, false},
        {"not a scratcher", "BonusRoll", 4, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<HeldScratchers> scratchers;
        // The service is registered before the prize is created, because the prize decides at its
        // start whether it can be tapped.
        if (row.held) {
            scratchers = std::make_shared<HeldScratchers>(*row.held);
            CommonServiceFactory::Register<IScratchersRefresh>(scratchers);
        }
        auto& prize = world.CreateObject("Prize").AddComponent<EndOfGamePrizeViewModel>();
        prize.SetData(Engine::Value::From(std::make_shared<RewardData>(row.key, 1)));
        Step();
        EXPECT_EQ(prize.IsTappable(), row.tappable);
        // A tap opens one card, and the next waits for new scratchers.
        prize.OnRewardTap();
        // The second tap must open nothing: with one card held, presented stays at 1. In the rows
        // that are not tappable, neither tap may present a card.
        prize.OnRewardTap();
        if (scratchers) { EXPECT_EQ(scratchers->presented, row.tappable ? 1 : 0); }
        EXPECT_FALSE(prize.IsTappable());
        CommonServiceFactory::Unregister<IScratchersRefresh>();
    }
}

// ---------------------------------------------------------------- the shelf

class ShelfTest : public CardsTest {
protected:
    // The context and the target type are set before the first frame, so the shelf starts up
    // already knowing which arrivals concern it.
    ShelfTest()
    {
        shelfObject = &Rect("Shelf", nullptr, {800, 100});
        shelf = &shelfObject->AddComponent<RewardShelfTweenTarget>();
        shelf->_context = TweenTargetContext::EndOfGame;
        shelf->_type = TweenTargetType::RewardShelf;
        Step();
    }
    // Stands in for a flight that has landed. The event is handled synchronously, so the shelf can
    // be checked right after the call without a Step.
    static void Arrive(const std::string& key, int quantity, TweenTargetType type = TweenTargetType::RewardShelf)
    {
        DomainEvents::Raise(TweenTargetReachedEvent(
            std::make_shared<TweenTargetAnimationData>(TweenTargetContext::EndOfGame, type, quantity, key, Engine::Value())));
    }
    Engine::GameObject* shelfObject = nullptr;
    RewardShelfTweenTarget* shelf = nullptr;
};

TEST_F(ShelfTest, OneElementPerCommodityWithTheFirstArrivalsQuantity)
{
    Arrive("ZizizevEdud", 5);
    // A repeated commodity neither adds an element nor changes its quantity: the result is 5, not
    // 9 or 14.
    Arrive("ZizizevEdud", 9);
    // This arrival is meant for another target type, so the shelf leaves it alone.
    Arrive("BonusRoll", 2, TweenTargetType::BonusRoll);
    ASSERT_EQ(shelf->Elements().size(), 1u);
    EXPECT_EQ(shelf->Elements().at("ZizizevEdud")->Quantity(), 5);

    std::vector<std::optional<std::string>> opened;
    auto following = DomainEvents::Subscribe<GameboardEvents::OpenEndOfGameEvent>(
        [&](const GameboardEvents::OpenEndOfGameEvent& e) { opened.push_back(e.CommodityKey); });
    shelf->Elements().at("ZizizevEdud")->OnClick();
    EXPECT_EQ(opened, (std::vector<std::optional<std::string>>{"ZizizevEdud"}));

    // Removing a key that is not on the shelf does nothing.
    shelf->RemoveElement("Unknown");
    EXPECT_EQ(shelf->Elements().size(), 1u);
    // Switching the object off and on clears the element map at once. The child objects are
    // checked only after a further frame.
    shelfObject->SetActive(false);
    shelfObject->SetActive(true);
    EXPECT_TRUE(shelf->Elements().empty());
    Step();
    EXPECT_EQ(shelfObject->ChildCount(), 0u) << "the elements' objects are gone";
}

TEST_F(ShelfTest, ASkipPutsEachCardsFirstSpecialRewardOnTheShelfWhileTheGameIsUnclaimed)
{
    // The factory is needed while the manager turns the rewards into cards, so it is registered
    // for just that stretch.
    CommonServiceFactory::Register<EndOfGameRewardFactory>(std::make_shared<EndOfGameRewardFactory>());
    manager->IsMultiCardDisplay = true;
    Step();
    manager->HandleGameOver(Record("g1", Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {})));
    // Two reward groups are filled in, PvP and gifting, and the manager makes one card from each.
    auto rewards = std::make_shared<Common::EndGameRewardsDto>();
    rewards->PvPRewards = std::make_shared<Common::PvPEndGameRewardDto>();
    rewards->GiftingGameRewards = std::make_shared<Common::GiftingGame::GiftingGameEndGameRewardDto>();
    manager->HandlePvpRewards(rewards.get());
    CommonServiceFactory::Unregister<EndOfGameRewardFactory>();
    ASSERT_EQ(manager->RewardCardsData().size(), 2u);
    using Special = RewardCardData::SpecialRewardData;
    // The special rewards are set by hand. The first card has two, and only its first, two
    // GoldScratchers, may reach the shelf; the SilverScratcher is left out.
    manager->RewardCardsData()[0]->SetSpecialRewards(std::make_shared<std::vector<Special>>(
        std::vector<Special>{{false, "GoldScratcher", "t", 2}, {false, "SilverScratcher", "t", 1}}));
    // The second card's first special reward is GoldScratcher again. As with arrivals, the first
    // quantity wins, so the element shows 2 rather than 7 or 9.
    manager->RewardCardsData()[1]->SetSpecialRewards(
        std::make_shared<std::vector<Special>>(std::vector<Special>{{false, "GoldScratcher", "t", 7}}));

    DomainEvents::Raise(SkipEndOfGameEvent{});
    ASSERT_EQ(shelf->Elements().size(), 1u) << "each commodity once";
    EXPECT_EQ(shelf->Elements().at("GoldScratcher")->Quantity(), 2);
    // The element shows the commodity's shared picture and its quantity.
    const auto& element = shelf->Elements().at("GoldScratcher")->GetGameObject();
    const auto picture = Engine::UI::SpriteOf(element.GetComponent<Engine::UI::Image>()->Sprite());
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_EQ(picture->texture->name, "GoldScratcher");
    EXPECT_EQ(element.GetComponentInChildren<Engine::UI::Text>()->GetText(), "2");
    shelf->RemoveElement("GoldScratcher");
    EXPECT_TRUE(shelf->Elements().empty());
}

}  // namespace
