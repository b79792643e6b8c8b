// The device player's dice on the new board, their animations and flights.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "engine/ui/CanvasGroup.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;

// Runs the dice on a real board and screen: a test makes a board with known faces, builds the
// screen, rolls or raises an event, steps the world's time and then reads view models, slots and
// recorded events. The order matters, because services such as content and vanity are registered
// before the screen is built, and listeners join only when the part under test begins. Further
// tests cover the skin and its style, the flight of submitted dice to a score cell, and the holder
// of the twelve die pictures. Answers from content are given by hand, so a test decides when and
// in which order they arrive.
class DiceTest : public BoardScreenTest {
protected:
    DevicePlayerDiceRollsViewModel& Dice() { return Find<DevicePlayerDiceRollsViewModel>(); }
    // Searches the slots under the root by their index and returns a reference, so a missing slot
    // throws instead of giving the test a null to follow.
    DiceGameboardSlotViewModel& Slot(int index)
    {
        for (auto* slot : root->GetComponentsInChildren<DiceGameboardSlotViewModel>(true))
            if (slot->_index == index) return *slot;
        throw std::logic_error("no slot");
    }
};

TEST_F(DiceTest, HoldsOnTheFirstAndFourthDieRollTheOthersInOrder)
{
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    board.TryToRoll(true);
    // The first roll gets a second to land, so what is recorded below belongs to the second roll
    // alone.
    StepSeconds(1);
    board.ToggleDieHeld(0);
    board.ToggleDieHeld(3);
    std::vector<int> rolled;
    auto on = DomainEvents::Subscribe<E::DiceRolledEvent>([&](const E::DiceRolledEvent& e) { rolled.push_back(e.Index); });
    // Baselines are taken because the first roll may already have played particles. The two held
    // slots are compared as a sum, the rolled one by itself.
    const int sparklesBefore = Slot(0).ParticlesPlayed() + Slot(3).ParticlesPlayed();
    const int sparkleOne = Slot(1).ParticlesPlayed();
    board.TryToRoll(true);
    // Read without stepping time, so the events must have been raised inside TryToRoll. Indices 0
    // to 4 without the held 0 and 3 leave 1, 2, 4, and comparing vectors also checks the order.
    EXPECT_EQ(rolled, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Slot(0).ParticlesPlayed() + Slot(3).ParticlesPlayed(), sparklesBefore) << "held dice do not sparkle";
    EXPECT_EQ(Slot(1).ParticlesPlayed(), sparkleOne + 1);
}

// The roll ends once, after the last rolled die has landed; faces change while out of sight.
TEST_F(DiceTest, TheRollEndsAfterTheLastDieLands)
{
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    board.TryToRoll(true);
    StepSeconds(1);
    board.ToggleDieHeld(0);
    board.ToggleDieHeld(1);
    int finished = 0;
    std::vector<int> faces;
    auto onEnd = DomainEvents::Subscribe<E::DiceFinishedRollingEvent>([&](const auto&) { ++finished; });
    auto onFace = DomainEvents::Subscribe<E::DiceFaceChangeReadyEvent>(
        [&](const E::DiceFaceChangeReadyEvent& e) { faces.push_back(e.Index); });
    board.TryToRoll(true);
    EXPECT_TRUE(Dice().IsRolling);
    // Half the roll plus 0.05 seconds is just past the middle, where the faces change, and still
    // well before the end. The second step of half a roll then brings the total to one roll plus
    // 0.05 seconds, just past the landing.
    StepSeconds(DieRollSeconds / 2 + 0.05f);
    EXPECT_EQ(faces, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(finished, 0);
    StepSeconds(DieRollSeconds / 2);
    // Three dice rolled, yet the count is one: the event speaks for the roll and not for each die.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Dice().IsRolling);
}

TEST_F(DiceTest, ATapWhileRollingChangesNothing)
{
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    board.TryToRoll(true);
    int held = 0;
    auto on = DomainEvents::Subscribe<E::DieHeldEvent>([&](const auto&) { ++held; });
    // No time has passed since the roll began, so the dice are still rolling. The tap goes through
    // the view model, and both the board's flag and the event count must stay as they were.
    Dice().ToggleDieHeld(2);
    EXPECT_FALSE(board.CurrentRoll()->Varo[2].isHeld);
    EXPECT_EQ(held, 0);
    StepSeconds(1);
    // The same call works once the dice have landed, which shows that rolling was the reason for
    // the refusal above.
    Dice().ToggleDieHeld(2);
    EXPECT_TRUE(board.CurrentRoll()->Varo[2].isHeld);
    EXPECT_EQ(held, 1);
}

TEST_F(DiceTest, AnEightByEightSpriteMakesTheWholeSkinFallBack)
{
    // Registered before the screen is built, so that the skin request made while building reaches
    // it. The request then waits in pending until the test answers it.
    auto content = std::make_shared<FakeContent>();
    CommonServiceFactory::Register<IGameplayContent>(content);
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    ASSERT_TRUE(content->pending);
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 12; ++i) sprites.push_back(PlaceholderSprite("face" + std::to_string(i)));
    auto tiny = Engine::UI::Texture2D::Create(8, 8, "broken_five");
    // Only the fifth of twelve pictures is 8 by 8. Its texture name is the one the warning must
    // quote.
    sprites[4] = Engine::UI::Sprite::Create(tiny, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {});
    content->pending(sprites);
    EXPECT_TRUE(Warned("Failed to load texture broken_five so vanity dice won't be visible"));
    EXPECT_TRUE(Dice().AreDiceReady);
    // The first picture, face0, was a good one, so finding the default texture here proves that
    // one bad picture discards the whole set and not just its own face.
    EXPECT_EQ(Dice().DieSkin.Faces[0]->texture->name, "DefaultDiceSkinSprite1") << "no sprite of the skin is used";
    EXPECT_EQ(Dice().CurrentTheme, BoardScreenPorts().Vanity.ClassicDiceKey());
}

TEST_F(DiceTest, APathLikeSkinKeyIsRefused)
{
    EXPECT_TRUE(IsSafeAssetKey("VanityDice.Gold_01"));
    // Each key breaks the rule in its own way: empty, parent folders, a slash, a drive with a
    // backslash, a space, and two dots in a row. The accepted key above shows that a single dot
    // and an underscore are allowed.
    for (const char* key : {"", "../etc/passwd", "skins/gold", "C:\\dice", "a b", "x..y"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(IsSafeAssetKey(key));
    }
    auto content = std::make_shared<FakeContent>();
    CommonServiceFactory::Register<IGameplayContent>(content);
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    Dice().LoadDiceSkin("../../secret");
    EXPECT_TRUE(Warned("is not an id: using the default skin"));
    // The last request is the one that counts, since building the screen may have asked for a skin
    // before. The refused key is replaced by the classic one and does not reach the content
    // service.
    EXPECT_EQ(content->requests.back(), BoardScreenPorts().Vanity.ClassicDiceKey());
}

// A vanity service whose answers a test can change while the screen is running, through the two
// flags and the shared style object.
class StyledVanity final : public IGameplayVanity {
public:
    std::string EquippedDiceKey() const override { return "VanityDice.Ruby"; }
    std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
    // Has three answers: an empty optional when there is no manifest, a null pointer inside the
    // optional when the manifest lacks the skin, and otherwise the style. The missing manifest is
    // tested first, so knowsSkin has no effect then. The key passed in is not looked at.
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override {
        if (!hasManifest) return std::nullopt;
        return knowsSkin ? style : nullptr;
    }
    int CurrentTheme() const override { return 0; }
    std::string ThemeColor(const std::string&) const override { return "#FFFFFF"; }
    // Runs the action at once, so a caller that waits for the equipped items goes on without any
    // step of time.
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { action(); }
    std::shared_ptr<DiceSkinStyle> style = std::make_shared<DiceSkinStyle>();
    bool hasManifest = true;
    bool knowsSkin = true;
};

// The skin's style is looked up in the commodity manifest each time the dice
// show: a manifest without the skin takes the style away, and while there is
// no manifest the dice keep the style they had.
TEST_F(DiceTest, TheSkinsStyleFollowsTheManifestAndStaysWhileThereIsNone)
{
    auto vanity = std::make_shared<StyledVanity>();
    vanity->style->Name = "Ruby";
    vanity->style->CheckmarkColor = "#FF0000";
    CommonServiceFactory::Register<IGameplayVanity>(vanity);
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    ASSERT_TRUE(Dice().IsVanityDice());
    // The rows build on each other and must keep their order. Rows without a manifest expect
    // whatever the row before left: the first keeps the style from building the screen, the third
    // keeps the lack of one left by the second, and the last keeps the style that the fourth
    // brought back.
    const struct {
        bool hasManifest;
        bool knowsSkin;
        bool styled;
    } rows[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}, {false, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "manifest " << row.hasManifest << ", skin known " << row.knowsSkin);
        vanity->hasManifest = row.hasManifest;
        vanity->knowsSkin = row.knowsSkin;
        // Switching the object off and on makes the dice show again, which is what triggers a new
        // look-up of the style.
        Dice().GetGameObject().SetActive(false);
        Dice().GetGameObject().SetActive(true);
        EXPECT_EQ(Dice().IsVanityDice(), row.styled);
        EXPECT_EQ(Dice().VanityDiceName(), row.styled ? "Ruby" : "");
        EXPECT_EQ(Dice().HasCheckmarkColor(), row.styled);
    }
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

TEST_F(DiceTest, ARedCheckmarkShowsOnlyOnHeldDice)
{
    auto vanity = std::make_shared<StyledVanity>();
    vanity->style->Name = "Ruby";
    vanity->style->CheckmarkColor = "#FF0000";
    CommonServiceFactory::Register<IGameplayVanity>(vanity);
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    EXPECT_TRUE(Dice().HasCheckmarkColor());
    // The style gives six digits, and the view model adds a full alpha of FF.
    EXPECT_EQ(Dice().CheckMarkColor(), "#FF0000FF");
    board.TryToRoll(true);
    StepSeconds(1);
    // The skin has a checkmark colour but the die is not held. The flag needs both, which is also
    // why slot 1 stays false after slot 2 is held.
    EXPECT_FALSE(Slot(2).IsHeldHasCheckmarkColor());
    Dice().ToggleDieHeld(2);
    EXPECT_TRUE(Slot(2).IsHeldHasCheckmarkColor());
    EXPECT_FALSE(Slot(1).IsHeldHasCheckmarkColor());

    // Releasing announces the checkmark flag, not the held flag.
    Announcements& heard = Listen(Slot(2));
    Dice().ToggleDieHeld(2);
    EXPECT_EQ(heard.Count(heard.properties, "IsHeldHasCheckmarkColor"), 1);
    EXPECT_EQ(heard.Count(heard.properties, "IsHeld"), 0);
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

// A skin with an outline image takes each slot's outline from the skin's
// asset bundle: the latest look-up's texture is shown, an empty answer keeps
// the image shown, and an answer overtaken by a later look-up is dropped.
TEST_F(DiceTest, TheSlotsOutlineComesFromTheSkinsBundle)
{
    auto vanity = std::make_shared<StyledVanity>();
    vanity->style->Name = "Ruby";
    vanity->style->HasOutlineImage = true;
    vanity->style->OutlineImageBundleName = "ruby_outline";
    CommonServiceFactory::Register<IGameplayVanity>(vanity);
    auto content = std::make_shared<FakeContent>();
    CommonServiceFactory::Register<IGameplayContent>(content);
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    ASSERT_TRUE(content->pending);
    std::vector<SpritePtr> faces;
    for (int i = 0; i < 12; ++i) faces.push_back(PlaceholderSprite("ruby" + std::to_string(i)));
    content->pending(faces);  // the skin is in: every slot looks its outline up
    // One look-up for each of the five slots is the least expected; a slot may ask more than once.
    ASSERT_GE(content->bundleRequests.size(), 5u);
    // A request is recorded as the bundle name from the style, a colon and the asset name.
    for (const std::string& request : content->bundleRequests) EXPECT_EQ(request, "ruby_outline:die_outline");
    const SpritePtr outline = PlaceholderSprite("die_outline");
    for (auto& answer : content->bundleAnswers) answer(outline);
    for (int index = 0; index < 5; ++index) EXPECT_EQ(Slot(index).OutlineImage(), outline) << index;

    board.TryToRoll(true);
    StepSeconds(1);
    // Marks where the next answers begin: the two holds below add the entries before and before +
    // 1, so they can be answered in reverse.
    const std::size_t before = content->bundleAnswers.size();
    Dice().ToggleDieHeld(2);  // a look-up of slot 2
    Dice().ToggleDieHeld(2);  // and a later one
    ASSERT_EQ(content->bundleAnswers.size(), before + 2);
    content->bundleAnswers[before + 1](nullptr);
    EXPECT_EQ(Slot(2).OutlineImage(), outline) << "nothing arrived: the image stays";
    // The earlier look-up is answered last and with a real picture. It is dropped even though the
    // later one brought nothing, so what counts is the order of asking and not whether a picture
    // arrived.
    content->bundleAnswers[before](PlaceholderSprite("stale"));
    EXPECT_EQ(Slot(2).OutlineImage(), outline) << "overtaken by the later look-up";
    Dice().ToggleDieHeld(2);
    const SpritePtr fresh = PlaceholderSprite("fresh");
    // The third look-up is the latest and its answer is shown. Slot 1 keeps the old outline, as an
    // answer reaches only the slot that asked.
    content->bundleAnswers.back()(fresh);
    EXPECT_EQ(Slot(2).OutlineImage(), fresh);
    EXPECT_EQ(Slot(1).OutlineImage(), outline);
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

TEST_F(DiceTest, HtmlColoursParseOrGiveNothing)
{
    // Six digits gain an alpha of FF, eight keep their own, and letters come out in upper case. A
    // colour name, five digits and a digit beyond F each give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"#FF0000", "#FF0000FF"}, {"#00ff0080", "#00FF0080"}, {"red", ""}, {"#12345", ""}, {"#GG0000", ""}};
    for (const auto& [text, parsed] : cases) EXPECT_EQ(DevicePlayerDiceRollsViewModel::ParseHtmlColor(text), parsed) << text;
}

TEST_F(DiceTest, WithoutARollARefreshResetsTheSlotsOnce)
{
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    int resets = 0, states = 0;
    auto onReset = DomainEvents::Subscribe<E::DiceGameboardSlotResetEvent>([&](const auto&) { ++resets; });
    auto onState = DomainEvents::Subscribe<E::DiceStateChangedEvent>([&](const auto&) { ++states; });
    Refresh(GameDataUpdateContext::GameDataRefresh);
    // One event covers all the slots. With no roll there are no die states to announce, so the
    // other count stays at zero.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(states, 0);
}

TEST_F(DiceTest, AHoldChangeWithoutTransitionShowsTheEndStateAtOnce)
{
    Engine::GameObject& dice = world.CreateObject("Dice");  // the root that carries the roll counts
    Engine::GameObject& die = world.CreateObject("Die2", &dice);
    auto& animator = die.AddComponent<Engine::UI::Animator>();
    die.AddComponent<DiceAnimationAdapater>()._index = 2;
    struct Case {
        int index;
        bool held;
        bool skip;
    };
    // Four events for die 2 cover each pairing of held and skip. The fifth is for die 3 and must
    // not reach this animator, hence four plays from five events.
    for (const Case c : {Case{2, true, true}, Case{2, false, false}, Case{2, false, true}, Case{2, true, false},
                         Case{3, true, true}}) {
        E::DiceStateChangedEvent changed;
        changed.Index = c.index;
        changed.IsHeld = c.held;
        changed.SkipTransition = c.skip;
        DomainEvents::Raise(changed);
    }
    const auto& plays = animator.Plays();
    ASSERT_EQ(plays.size(), 4u) << "only its own die";
    // Held plays Select and released plays DeSelect. The time is 1, the end of the animation, when
    // the transition is skipped, and 0, its start, when it is to be seen.
    const std::pair<const char*, float> expected[] = {{"Select", 1.0f}, {"DeSelect", 0.0f}, {"DeSelect", 1.0f}, {"Select", 0.0f}};
    for (size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plays[i].state, expected[i].first);
        EXPECT_EQ(plays[i].layer, 0);
        EXPECT_EQ(plays[i].normalizedTime, expected[i].second);
    }
}

// The flight's timing from duration and spin, worked out by hand.
TEST(SubmitFlightPlan, WaitAndBulgeFromTheSpin)
{
    // Over two seconds a fade of 0.25 per second takes away 0.5, and a shrink of 0.375 per second
    // takes away 0.75, which leaves half the alpha and a quarter of the scale.
    const auto at180 = SubmitFlightPlan::For(2.0f, 180.0f, 1.0f);
    EXPECT_NEAR(at180.wait, 180.0f / 850.0f, 1e-6);
    EXPECT_NEAR(at180.wait, 0.2118f, 1e-4);
    EXPECT_FLOAT_EQ(at180.bulge, 25.0f);
    EXPECT_FLOAT_EQ(at180.fadePerSecond, 0.25f);
    EXPECT_FLOAT_EQ(at180.shrinkPerSecond, 0.375f);
    // The second spin tells apart formulas that agree at 180 degrees: spin / 850 would give about
    // 0.42 here, but the wait must be 0. Doubling the spin also makes the bulge four times as
    // large, from 25 to 100.
    const auto at360 = SubmitFlightPlan::For(2.0f, 360.0f, 1.0f);
    EXPECT_FLOAT_EQ(at360.wait, 0.0f);
    EXPECT_FLOAT_EQ(at360.bulge, 100.0f);
}

TEST_F(DiceTest, FlightsEndHalfFadedAtAQuarterScaleAndTheCopyGoes)
{
    for (const float spin : {180.0f, 360.0f}) {
        SCOPED_TRACE(spin);
        Gameboard& board = MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
        // The screen is built in the first round only and serves both spins, while each round
        // makes its own board and target.
        if (!root) BuildScreen();
        auto* flight = root->GetComponentsInChildren<DiceSubmitAnimation>(true).front();
        flight->spinDegreesTotal = spin;
        Engine::GameObject& target = world.CreateObject("Target", root);
        target.GetTransform().SetPosition({300, 400});

        E::DiceSubmitAnimationEvent launch;
        launch.TargetTransform = &target.GetTransform();
        launch.IsDevicePlayer = true;
        DomainEvents::Raise(launch);
        Step();
        // The flying copy is found by name: the die's object name with Whirlpool added.
        Engine::GameObject* copy = world.FindObject(flight->GetGameObject().Name() + "Whirlpool");
        ASSERT_NE(copy, nullptr);
        // The Ref turns false when the object is destroyed, so it can be asked after the landing,
        // when the plain pointer must no longer be used.
        const Engine::Ref<Engine::GameObject> copyRef(copy);
        // Just before the end: alpha about 0.5, scale about a quarter.
        StepSeconds(SubmitFlightPlan::For(2, spin, 1).wait + 2.0f - 2.0f / 60);
        ASSERT_TRUE(copyRef) << "still flying";
        EXPECT_NEAR(copyRef->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 0.5f, 0.02f);
        EXPECT_NEAR(copyRef->GetTransform().LocalScale().x, 0.25f, 0.02f);
        EXPECT_NEAR(copyRef->GetTransform().Position().x, 300.0f, 5.0f) << "it lands on the target";
        StepSeconds(0.2f);
        EXPECT_FALSE(copyRef) << "the copy is destroyed";
        EXPECT_EQ(flight->FlightsRunning(), 0);
        world.DestroyImmediate(target);
        board.Dispose();
    }
}

TEST_F(DiceTest, AFlightWithoutATargetDoesNotStart)
{
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    // TargetTransform is left unset. The step after raising the event gives a flight the chance to
    // start before the count is read.
    E::DiceSubmitAnimationEvent launch;
    launch.IsDevicePlayer = true;
    DomainEvents::Raise(launch);
    Step();
    for (const auto* flight : root->GetComponentsInChildren<DiceSubmitAnimation>(true)) EXPECT_EQ(flight->FlightsRunning(), 0);
}

// The score cell may go while the dice fly to it (the board closes): the
// flight holds it by a Ref, ends at once, removes its copy and shows the die
// again, and an opponent's flight does not report reaching the scoreboard.
TEST_F(DiceTest, AFlightWhoseTargetIsDestroyedMidFlightEnds)
{
    MakeBoard(GameType::PvP, Repeat({1, 2, 3, 4, 6}, 4));
    BuildScreen();
    for (const bool devicePlayer : {true, false}) {
        SCOPED_TRACE(devicePlayer);
        auto* flight = root->GetComponentsInChildren<DiceSubmitAnimation>(true).front();
        // The flight is put on the same side as the launch below, so one component serves both
        // rounds.
        flight->_isDevicePlayer = devicePlayer;
        // Reporting is switched on, so that a count of zero at the end comes from the lost target
        // and not from a flight that was told to be silent.
        flight->_publishEventWhenComplete = true;
        int reached = 0;
        const auto onReached = DomainEvents::Subscribe<E::OpponentDieMovedtoScoreboardEvent>([&](const auto&) { ++reached; });
        Engine::GameObject& target = world.CreateObject("Target", root);
        target.GetTransform().SetPosition({300, 400});

        E::DiceSubmitAnimationEvent launch;
        launch.TargetTransform = &target.GetTransform();
        launch.IsDevicePlayer = devicePlayer;
        DomainEvents::Raise(launch);
        // Half a second is enough for the copy to exist and well short of the landing.
        StepSeconds(0.5f);
        Engine::GameObject* copy = world.FindObject(flight->GetGameObject().Name() + "Whirlpool");
        ASSERT_NE(copy, nullptr);
        const Engine::Ref<Engine::GameObject> copyRef(copy);
        ASSERT_EQ(flight->FlightsRunning(), 1);
        auto* image = flight->GetGameObject().GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->IsEnabled()) << "the die hides while its copy flies";

        world.DestroyImmediate(target);
        // A short step, far less than the rest of the flight, shows that it ends because the
        // target went and not because its time ran out.
        StepSeconds(0.1f);
        EXPECT_FALSE(copyRef) << "the copy goes with the target";
        EXPECT_EQ(flight->FlightsRunning(), 0);
        EXPECT_TRUE(image->IsEnabled());
        // Waits beyond the time at which the undisturbed flight would have landed, so that a late
        // report would still be counted.
        StepSeconds(2.5f);
        EXPECT_EQ(reached, 0);
    }
}

}  // namespace

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;

// A five of a kind: each rolled die reports the end of its roll, and the board holds it.
TEST_F(BoardScreenTest, AFiveOfAKindEndsWithEveryRolledDieHeld)
{
    Gameboard& board = MakeBoard(GameType::PvP, Repeat({5, 5, 5, 5, 5}, 4));
    BuildScreen();
    std::vector<int> ended;
    auto on = DomainEvents::Subscribe<E::VuzezuvDieRollEndedEvent>(
        [&](const E::VuzezuvDieRollEndedEvent& e) { ended.push_back(e.index); });
    board.TryToRoll(true);
    StepSeconds(1);
    // Only the number of reports is checked, not their order.
    EXPECT_EQ(ended.size(), 5u);
    // The test holds no die itself, so the flags must come from the board's handling of the roll.
    for (const Die& die : board.CurrentRoll()->Varo) EXPECT_TRUE(die.isHeld);
}

}  // namespace

namespace {

// A die skin takes the loader's twelve pictures, faces then held faces, and
// hands them out by die value.
TEST(DieSkinHolderTest, TwelvePicturesGiveTheFacesByValueAndAnyOtherCountIsRefused)
{
    using Zidavo::Client::DieSkinHolder;
    using Zidavo::Client::SpritePtr;
    std::vector<SpritePtr> pictures;
    for (int i = 0; i < 12; ++i)
        pictures.push_back(Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, "die" + std::to_string(i)),
                                                      {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {}));
    DieSkinHolder skin;
    // Counts on both sides of twelve, with none at all and with the six that would make only the
    // plain faces.
    for (std::size_t count : {std::size_t{0}, std::size_t{6}, std::size_t{11}, std::size_t{13}}) {
        // The min keeps the end of the range inside the twelve pictures. For 13 all twelve are
        // copied and the loop below adds the first one again.
        std::vector<SpritePtr> wrong(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, 12)));
        while (wrong.size() < count) wrong.push_back(pictures[0]);
        EXPECT_FALSE(skin.SetSkin(wrong)) << count;
        // A refused set leaves nothing behind, not even the pictures that would have fitted.
        EXPECT_TRUE(skin.IsEmpty()) << count;
    }
    ASSERT_TRUE(skin.SetSkin(pictures));
    // Value 1 is picture 0 and its held face picture 6; value 6 is picture 5 and its held face
    // picture 11.
    for (int value = 1; value <= 6; ++value) {
        EXPECT_EQ(skin.GetDieTexture(value), pictures[static_cast<std::size_t>(value - 1)]) << value;
        EXPECT_EQ(skin.GetHeldDieTexture(value), pictures[static_cast<std::size_t>(value + 5)]) << value;
    }
    // The limits matter because the pictures lie in one row: a plain look-up of value 7 would land
    // on picture 6, the held face of 1, and a held look-up of 0 on picture 5, the plain face of 6.
    for (int value : {0, 7, -1})
        EXPECT_EQ(skin.GetDieTexture(value), nullptr) << value;
    EXPECT_EQ(skin.GetHeldDieTexture(7), nullptr);
    EXPECT_EQ(skin.GetHeldDieTexture(0), nullptr);
}

}  // namespace
