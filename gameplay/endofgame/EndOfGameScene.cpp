/*
 * Builds the end-of-game overlay as a tree of objects in code, wires its parts together by
 * references and registers the build as a scene. The view model, steps, carousel and controls are
 * made first, because the state pages made after them take references to them. The start and tally
 * pages share the same timed steps: one resets them, the other plays them. Afterwards the carousel
 * listens to the view model and, when the cards change, replaces its items and hands the new cards
 * to the sequencer. Flights find their targets by a pair of context and type, so both ends must
 * name the same pair.
 */
#include "gameplay/endofgame/EndOfGameScene.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/StyledText.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/endofgame/EndOfGameStates.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardShelf.h"
#include "gameplay/endofgame/StateMachine.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/framework/bindings/PropertyToPropertyBinding.h"
#include "ui/widgets/animation/DooberParts.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/animation/TweeningIntOverText.h"
#include "ui/widgets/effects/UITightMesh.h"
#include "ui/widgets/feedback/SmallBehaviours.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/text/IntLerpAnimation.h"

namespace Zidavo::Client {

namespace PVP = States::EndOfGame::PVP;

namespace {

// Seconds of the pages' steps.
constexpr float IntroSeconds = 0.3f;
// Both count-up lengths are used twice: as the duration of the step and as the transition time of
// the number inside it. Sharing the constant keeps the number from stopping before or after its
// step.
constexpr float PlayerCountUpSeconds = 1.0f;
// The tally starts both counts side by side and waits for both, so with 1.0 and 1.2 seconds the
// counting part takes 1.2 seconds, not 2.2.
constexpr float OpponentCountUpSeconds = 1.2f;
constexpr float WinnerSeconds = 0.5f;
constexpr float OutroSeconds = 0.3f;
constexpr float StripSeconds = 0.5f;
constexpr float CardSeconds = 1.5f;
// A prize's picture grows in over this long when its card is revealed.
constexpr float PrizeRevealSeconds = 0.25f;
constexpr float CounterSeconds = 0.6f;
// The winner's badge turns about its upright axis while the winner shows.
constexpr float WinnerBadgeDegreesPerSecond = 180.0f;
// The doobers a reward's flight shows.
constexpr int DoobersPerReward = 3;
// A toaster's reward flies to the shelf in this long (multi-card display).
constexpr float ToasterFlightSeconds = 0.6f;

// The flights look the doober up by this name, so the template must be registered under it before
// a prize is built.
constexpr const char* EndOfGameDooberTemplate = "EndOfGameDoober";

// One doober: its picture and the four tweens its flight sets up.
void RegisterEndOfGameDooberTemplate(Engine::World& world)
{
    // Templates belong to the world and not to the overlay, so building the overlay a second time
    // in the same world finds the name taken and leaves the first registration in place.
    if (world.HasTemplate(EndOfGameDooberTemplate)) return;
    world.RegisterTemplate(EndOfGameDooberTemplate, [](Engine::GameObject& root) {
        Engine::UI::RectTransform::Ensure(root).SetSizeDelta({60, 60});
        // The parts are made for a world position tween, which goes with _useWorldPosition being
        // set on the flight in AddPrize. Change the two together.
        AddDooberParts<TweenWorldPosition>(root);
    });
}

// A prize on a card: its picture, which the card's reveal grows in, and its
// flight, which carries the prize's flight data to the target it lands on.
void AddPrize(Engine::World& world, Engine::GameObject& layout, int index, const std::shared_ptr<RewardData>& reward)
{
    // A null reward gives an empty key and the prize object is still built, so the card's layout
    // keeps its shape.
    const std::string key = reward ? reward->commodityKey : std::string();
    const Engine::Value sprite = Engine::Value::From(BoardScreenPorts().Content.StaticSprite(key));
    // Prizes stand 220 units apart whatever their number: index 0 at -220, index 1 at 0 and index
    // 2 at 220. With a width of 200 that leaves 20 units between neighbours.
    Engine::GameObject& prizeObject =
        AddRectChild(world, layout, "Prize" + std::to_string(index + 1), {200, 200}, {-220.0f + 220.0f * index, 0});
    Engine::GameObject& icon = AddRectChild(world, prizeObject, "CommodityIcon", {160, 160}, {0, 0});
    icon.AddComponent<Engine::UI::Image>().SetSprite(sprite);
    // Coins, dice and boxes are not square: their transparent corners are not drawn.
    icon.AddComponent<UITightMesh>();
    // The scale tween starts from zero, so the picture grows from nothing. It sits on the icon
    // alone, which leaves the flight's own picture, a sibling of the icon, out of the growth.
    auto& grow = icon.AddComponent<TweenScale>();
    grow.SetInitialValue({0, 0, 0});
    grow.SetDuration(PrizeRevealSeconds);
    auto& prize = prizeObject.AddComponent<EndOfGamePrizeViewModel>();
    prize._commodityIcon = Engine::Ref<Engine::GameObject>(&icon);

    {
        // The flight makes its doobers when it is created: its settings first.
        Engine::World::BuildScope scope(world);
        // The flight has its own object and picture beside the icon, so what it does to its
        // picture does not touch the one the reveal grows in.
        Engine::GameObject& flightObject = AddRectChild(world, prizeObject, "RewardFlight", {160, 160}, {0, 0});
        flightObject.AddComponent<Engine::UI::Image>().SetSprite(sprite);
        auto& flight = flightObject.AddComponent<DooberSequenceable>();
        flight._dooberTemplate = EndOfGameDooberTemplate;
        flight._useWorldPosition = true;
        // The cap and the number asked for are the same constant, so the cap never cuts the flight
        // short. Raising only one of them would break that.
        flight._maxDoobers = DoobersPerReward;
        flight.SetNbrOfDoobers(DoobersPerReward);
        flight.DooberCommodityKey = key;
        flightObject.AddComponent<TweenTargetEventDispatcher>();
        // The binding joins the two properties by their names as text. Renaming
        // CommodityAnimationData or AnimationData compiles without complaint and leaves the flight
        // without its data.
        auto& data = flightObject.AddComponent<KivoGUI::PropertyToPropertyBinding>();
        data.propertyName = "CommodityAnimationData";
        data.targetProperty = "AnimationData";
    }
    // The data goes in last, when the icon reference is set and the flight with its binding
    // exists, so what the prize publishes has its receivers in place.
    prize.SetData(Engine::Value::From(reward));
}

// The card's toaster flight: while a toaster shows, a copy of its reward's
// picture flies to the reward shelf; the picture itself stays on the card.
void AddToasterFlight(Engine::World& world, Engine::GameObject& card, const EndOfGameRewardsCardViewModel& view,
                      CardSequenceableSequence& animation)
{
    // Only the first special reward gives the picture, even when the card has several toasters. A
    // card with no special rewards gets an empty key but still gets the flight object, so
    // _toasterTween is set on each card.
    const auto specials = view.SpecialRewards();
    const std::string key = specials && !specials->empty() ? specials->front().CommodityKey : std::string();
    Engine::GameObject& icon = AddRectChild(world, card, "ToasterReward", {160, 160}, {0, 300});
    icon.AddComponent<Engine::UI::Image>().SetSprite(Engine::Value::From(BoardScreenPorts().Content.StaticSprite(key)));
    auto& flight = icon.AddComponent<TweenPositionImageCopy>();
    // The flight is told which target to look for and not where it is. EndOfGame with RewardShelf
    // is the pair BuildEndOfGameOverlay puts on the shelf control, so the shelf can move without a
    // change here.
    flight._useTarget = true;
    flight._targetContext = TweenTargetContext::EndOfGame;
    flight._targetType = view.ToasterTweenTargetType();
    flight.SetDuration(ToasterFlightSeconds);
    // The tween is wrapped in a step because the card's animation holds a SequenceableTween and
    // not a bare tween.
    auto& step = icon.AddComponent<SequenceableTween>();
    step._tween = Engine::Ref<TweenAnimatable>(&flight);
    animation._toasterTween = Engine::Ref<SequenceableTween>(&step);
}

// A counter of the inventory strip: it counts up by what lands on it.
void AddInventoryCounter(Engine::World& world, Engine::GameObject& strip, const std::string& name, const char* property,
                         TweenTargetType type, float x)
{
    // The label, the counting animation, the binding and the flight target share one object: the
    // binding feeds the counter its value, and the target holds the same counter to run when
    // something lands.
    Engine::GameObject& object = AddRectChild(world, strip, name, {200, 80}, {x, 0});
    object.AddComponent<Engine::UI::Text>();
    auto& counter = object.AddComponent<TweeningIntOverText>();
    counter.SetDuration(CounterSeconds);
    // The property is given by name and must be one that the strip's view model has, such as
    // BonusRolls or Diamonds. It feeds the counter's CurrentValue.
    auto& start = object.AddComponent<KivoGUI::PropertyToPropertyBinding>();
    start.propertyName = property;
    start.targetProperty = "CurrentValue";
    auto& target = object.AddComponent<InventoryTweenTarget>();
    target._context = TweenTargetContext::EndOfGame;
    target._type = type;
    target._textSequenceable = Engine::Ref<TweeningIntOverText>(&counter);
}

// Makes a step that does nothing but last for the given seconds. It is returned as the base
// Sequenceable, so the pages can hold and run it without knowing its kind; content that should go
// with the step is added below its object.
Engine::Ref<Sequenceable> AddStep(Engine::World& world, Engine::GameObject& parent, const std::string& name, float seconds)
{
    Engine::GameObject& object = AddRectChild(world, parent, name, {100, 100}, {0, 0});
    auto& step = object.AddComponent<SequenceableActivateTimer>();
    step.duration = seconds;
    return Engine::Ref<Sequenceable>(&step);
}

// A final score that counts up while its step shows: from the placeholder at
// once, over the step's own length; it stands over its player's panel.
template <class CountUp, class Label>
void AddScoreCountUp(Engine::World& world, const Engine::Ref<Sequenceable>& step, const std::string& name,
                     const char* property, float seconds, Engine::Vec2 at)
{
    // The number is a child of its step's object, so it shows and hides with it. The steps and
    // their parent all stand at 0,0, so a position given here reads like one in the overlay: -250,
    // 600 is the same place as the player's panel.
    Engine::GameObject& object = AddRectChild(world, step->GetGameObject(), name, {400, 160}, at);
    object.AddComponent<Label>();
    auto& count = object.AddComponent<CountUp>();
    count.propertyName = property;
    count.transitionTime = seconds;
    count.initialTransitionDelay = 0.0f;
}

// Each state gets its own named object below the machine's object, which is what makes it one of
// that machine's pages in the object tree.
template <class T>
T& AddState(Engine::World& world, Engine::GameObject& machine, const std::string& name)
{
    return world.CreateObject(name, &machine).AddComponent<T>();
}

}  // namespace

// The message goes out before the overlay is switched off, while everything below the root is
// still active. It may find no receiver, and that is allowed. The overlay stays off until
// something activates it.
void EndOfGameSceneRoot::OnCreated()
{
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    if (_overlay) _overlay->SetActive(false);
}

// Only subscribes: no cards are built until the screen reports a change. Calling it again replaces
// both the screen and the subscription, so the carousel follows one screen at a time.
void RewardCardsCarousel::Follow(EndOfGameViewModel& screen)
{
    _screen = Engine::Ref<EndOfGameViewModel>(&screen);
    // The handler keeps a reference that it checks, not a bare this, because a report can come
    // when the carousel is already gone. A report without a property name counts as a change of
    // everything and also rebuilds.
    _onCards = screen.ListenOnPropertyChanged([self = Engine::Ref<RewardCardsCarousel>(this)](KivoGUI::PropertyName name,
                                                                                                const Engine::Value&) {
        if (self && (!name || *name == "RewardCardsData")) self->Rebuild();
    });
}

// Throws away the old items and builds one per card, in the order of the list. Without a screen or
// a content root it changes nothing, and the sequencer keeps the cards it had.
void RewardCardsCarousel::Rebuild()
{
    if (!_screen || !_contentRoot) return;
    Engine::World& world = GetWorld();
    for (Engine::GameObject* old : _contentRoot->Children()) world.DestroyImmediate(*old);
    // One copy of the list serves the whole rebuild: the items are made from it and the same list
    // goes to the sequencer at the end, so item and card stay matched by position.
    const auto cards = _screen->RewardCardsData();
    int index = 0;
    for (const auto& card : cards) {
        Engine::GameObject& item = AddRectChild(world, *_contentRoot, "Card" + std::to_string(++index), {700, 900}, {0, 0});
        item.AddComponent<MarqueeItem>();
        auto& view = item.AddComponent<EndOfGameRewardsCardViewModel>();
        // The view needs its card before the lines below ask it for the number of toasters and
        // rewards.
        view.SetData(Engine::Value::From(card));
        auto& animation = item.AddComponent<CardSequenceableSequence>();
        animation._showCardForSeconds = CardSeconds;
        animation.ToastersToShow = view.TotalToasters();
        // One layout for each number of rewards shown directly; the card's shows.
        const int shown = std::clamp(view.RewardsCount(), 1, 3);
        // The number shown is held between 1 and 3: no rewards still picks the first layout, and
        // five rewards pick the third. That keeps the index shown - 1 inside this array.
        Engine::GameObject* layouts[3] = {};
        for (int n = 1; n <= 3; ++n) {
            Engine::GameObject& layout = AddRectChild(world, item, "Layout" + std::to_string(n), {700, 300}, {0, -200});
            layout.SetActive(n == shown);
            layouts[n - 1] = &layout;
            // The layouts go in by rising number of rewards, so position 0 is the layout for one
            // reward and position 2 the one for three.
            animation._rewardLayout.emplace_back(&layout);
        }
        // Prizes go only into the layout that shows. With 2 rewards, r runs over 0 and 1 in
        // Layout2; with 5 it stops after 2, and the rest are left to the card's list; with 0 the
        // first layout stays empty.
        for (int r = 0; r < 3 && r < view.RewardsCount(); ++r)
            AddPrize(world, *layouts[shown - 1], r,
                     r == 0 ? view.FirstReward() : r == 1 ? view.SecondReward() : view.ThirdReward());
        auto& reveal = AddRectChild(world, item, "Reveal", {700, 900}, {0, 0}).AddComponent<SequenceCardAnim>();
        reveal._oneRewardLayout = Engine::Ref<Engine::GameObject>(layouts[0]);
        reveal._twoRewardLayout = Engine::Ref<Engine::GameObject>(layouts[1]);
        reveal._threeRewardLayout = Engine::Ref<Engine::GameObject>(layouts[2]);
        animation._sequenceCardAnim = Engine::Ref<SequenceCardAnim>(&reveal);
        AddToasterFlight(world, item, view, animation);
    }
    // The sequencer gets the cards last, when each of them already has its item and animation in
    // the carousel.
    if (_sequencer) _sequencer->SetCardsToAnimate(cards);
}

// Builds everything in one pass and returns the root. The order matters in places: steps,
// sequencer, marquee and controls must exist before the pages are given references to them near
// the end.
Engine::GameObject& BuildEndOfGameOverlay(Engine::World& world, Engine::GameObject* parent)
{
    // The scope stays open for the whole build, so components get their fields before they wake.
    // EndOfGameSceneRoot depends on this: its _overlay is set after it is added and read in its
    // OnCreated.
    Engine::World::BuildScope scope(world);
    RegisterEndOfGameDooberTemplate(world);
    Engine::GameObject& root = world.CreateObject("EndOfGame", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});

    Engine::GameObject& overlay = AddRectChild(world, root, "EndOfGameOverlay", {1000, 2000}, {0, 0});
    auto& screen = overlay.AddComponent<EndOfGameViewModel>();
    overlay.AddComponent<ObjectDisabledNotifier>().EventName = "EndOfGameOverlay";
    // The panels' centres are 500 units apart and each is 450 wide, which leaves 50 between them.
    // The two score numbers use the same positions, so moving a panel means moving its number too.
    Engine::GameObject& player = AddRectChild(world, overlay, "PlayerPanel", {450, 300}, {-250, 600});
    Engine::GameObject& opponent = AddRectChild(world, overlay, "OpponentPanel", {450, 300}, {250, 600});
    screen._playerRectTransform = Engine::Ref<Engine::GameObject>(&player);
    screen._opponentRectTransform = Engine::Ref<Engine::GameObject>(&opponent);
    Engine::GameObject& inventory = AddRectChild(world, overlay, "InventoryStrip", {1000, 100}, {0, 900});
    // The view model sits on the strip itself, above the counters that bind to its BonusRolls and
    // Diamonds.
    inventory.AddComponent<EndGameInventoryViewModel>();
    AddInventoryCounter(world, inventory, "BonusRollsCounter", "BonusRolls", TweenTargetType::BonusRoll, -300);
    AddInventoryCounter(world, inventory, "DiamondsCounter", "Diamonds", TweenTargetType::Diamond, 0);

    // The tally's steps and the strip's and rivalry track's animations.
    Engine::GameObject& steps = AddRectChild(world, overlay, "Steps", {1000, 2000}, {0, 0});
    // These references are handed to the pages at the end of the build. Intro and both scores go
    // to the start page and the tally, strip and rivalry to the start page and the earnings page.
    const auto intro = AddStep(world, steps, "Intro", IntroSeconds);
    const auto playerScore = AddStep(world, steps, "PlayerScoreCountUp", PlayerCountUpSeconds);
    const auto opponentScore = AddStep(world, steps, "OpponentScoreCountUp", OpponentCountUpSeconds);
    const auto winner = AddStep(world, steps, "Winner", WinnerSeconds);
    const auto outro = AddStep(world, steps, "Outro", OutroSeconds);
    const auto strip = AddStep(world, steps, "InventoryStripIn", StripSeconds);
    const auto rivalry = AddStep(world, steps, "RivalryTrackIn", StripSeconds);
    // Each count-up type is paired with its own label type: plain text for the player, styled text
    // for the opponent. Swap them only as pairs.
    AddScoreCountUp<IntLerpAnimation, Engine::UI::Text>(world, playerScore, "PlayerScore", "TotalPlayerScore",
                                                         PlayerCountUpSeconds, {-250, 600});
    AddScoreCountUp<IntLerpAnimationText, Engine::UI::StyledText>(world, opponentScore, "OpponentScore",
                                                                  "TotalOpponentScore", OpponentCountUpSeconds, {250, 600});
    // The badge is a child of the winner step. At 180 degrees a second it makes a quarter turn, 90
    // degrees, in the step's 0.5 seconds.
    AddRectChild(world, winner->GetGameObject(), "WinnerBadge", {200, 200}, {0, 0})
        .AddComponent<Rotor>()
        ._localDegreesPerSecond = {0, WinnerBadgeDegreesPerSecond, 0};

    // The carousel: its items are rebuilt from the overlay's cards; the frame
    // around them is what the sequencer shows and hides.
    Engine::GameObject& cards = AddRectChild(world, overlay, "Cards", {1000, 900}, {0, 0});
    // The frame and the content are siblings, so switching the frame off does not switch off the
    // card items.
    Engine::GameObject& frame = AddRectChild(world, cards, "CardsFrame", {1000, 900}, {0, 0});
    // This is the target a prize starts out with: EndOfGamePrizeViewModel has RewardHeader as its
    // default target type.
    auto& header = AddRectChild(world, frame, "RewardHeader", {700, 120}, {0, 500}).AddComponent<TweenTarget>();
    header._context = TweenTargetContext::EndOfGame;
    header._type = TweenTargetType::RewardHeader;
    Engine::GameObject& content = AddRectChild(world, cards, "Content", {1000, 900}, {0, 0});
    auto& grid = content.AddComponent<Engine::UI::GridLayoutGroup>();
    // The cell has the size of a card item in Rebuild and of the focus target below. The marquee
    // obeys the grid's sizing, so the three sizes should change together.
    grid.cellSize = {700, 900};
    Engine::GameObject& focus = AddRectChild(world, cards, "FocusTarget", {700, 900}, {0, 0});
    auto& marquee = cards.AddComponent<Marquee>();
    marquee._contentRoot = Engine::Ref<Engine::UI::GridLayoutGroup>(&grid);
    marquee._focusTarget = Engine::Ref<Engine::UI::RectTransform>(focus.GetComponent<Engine::UI::RectTransform>());
    marquee._obeyGridSizing = true;
    auto& sequencer = cards.AddComponent<CardsSequencer>();
    sequencer._cardsContainer = Engine::Ref<Engine::GameObject>(&frame);
    Engine::GameObject& blocker = AddRectChild(world, overlay, "InputBlocker", {1000, 2000}, {0, 0});
    // Catches the touches while the cards play, drawing nothing.
    blocker.AddComponent<Engine::UI::Image>();
    blocker.AddComponent<SkipRendering>();
    blocker.SetActive(false);
    sequencer._inputBlocker = Engine::Ref<Engine::GameObject>(&blocker);
    auto& carousel = cards.AddComponent<RewardCardsCarousel>();
    carousel._sequencer = Engine::Ref<CardsSequencer>(&sequencer);
    carousel._contentRoot = Engine::Ref<Engine::GameObject>(&content);
    // The sequencer and content root are set first, since from here on a change of the cards can
    // start a rebuild, and a rebuild without a content root does nothing.
    carousel.Follow(screen);

    Engine::GameObject& controlsPanel = AddRectChild(world, overlay, "Controls", {1000, 300}, {0, -800});
    auto& controls = controlsPanel.AddComponent<EndGameControlsManager>();
    // Skip, Continue and the shelf share the middle place, so the pages have to take care which of
    // them shows; Rematch and Close stand 500 units apart on either side.
    const struct { EndGameControlType type; const char* name; float x; } buttons[] = {
        {EndGameControlType::Skip, "SkipButton", 0},        {EndGameControlType::Continue, "ContinueButton", 0},
        {EndGameControlType::Rematch, "RematchButton", -250}, {EndGameControlType::Close, "CloseButton", 250},
        {EndGameControlType::RewardShelf, "RewardShelf", 0},
    };
    for (const auto& b : buttons) {
        Engine::GameObject& button = AddRectChild(world, controlsPanel, b.name, {400, 120}, {b.x, 0});
        // Controls start hidden, and the pages show them through the controls manager when they
        // are needed.
        button.SetActive(false);
        controls.SetControl(b.type, &button);
    }
    // The shelf is the object registered in the loop above. The result is used unchecked, so the
    // RewardShelf entry must stay in the table.
    Engine::GameObject* shelfObject = controls.GetControlByType(EndGameControlType::RewardShelf);
    auto& shelf = shelfObject->AddComponent<RewardShelfTweenTarget>();
    shelf._context = TweenTargetContext::EndOfGame;
    shelf._type = TweenTargetType::RewardShelf;
    // The claim button is not registered as a control, so the controls manager's calls do not
    // reach it. GiftsAcceptState switches it on and off itself.
    Engine::GameObject& claim = AddRectChild(world, controlsPanel, "ClaimButton", {400, 120}, {0, 150});
    claim.SetActive(false);

    // The pages: start, score tally, earnings, gifts claimed or left, rematch.
    Engine::GameObject& machineObject = AddRectChild(world, root, "EndOfGameStates", {0, 0}, {0, 0});
    // The machine hangs below the root and not below the overlay, so its pages and their routines
    // can run while the overlay is inactive.
    auto& machine = machineObject.AddComponent<EndOfGameStateMachine>();
    auto& start = AddState<PVP::StartState>(world, machineObject, "Start");
    auto& tally = AddState<PVP::ScoreTallyState>(world, machineObject, "ScoreTally");
    auto& earnings = AddState<PVP::EarningsCardsState>(world, machineObject, "EarningsCards");
    auto& giftsAccept = AddState<PVP::GiftsAcceptState>(world, machineObject, "GiftsAccept");
    auto& giftsIgnore = AddState<PVP::GiftsIgnoreState>(world, machineObject, "GiftsIgnore");
    auto& rematch = AddState<PVP::RematchState>(world, machineObject, "Rematch");
    machine.SetInitialState(&start);
    // Each page names the one that follows by default. Rematch gets none, which makes it the end
    // of the chain.
    start.SetDefaultNextState(&tally);
    tally.SetDefaultNextState(&earnings);
    earnings.SetDefaultNextState(&giftsAccept);
    giftsAccept.SetDefaultNextState(&giftsIgnore);
    giftsIgnore.SetDefaultNextState(&rematch);

    const Engine::Ref<EndGameControlsManager> controlsRef(&controls);
    const Engine::Ref<CardsSequencer> sequencerRef(&sequencer);
    start._introAnimSequenceable = intro;
    start._playerScoreSequenceable = playerScore;
    start._opponentScoreSequenceable = opponentScore;
    start._inventorySequenceable = strip;
    start._rivalrySequenceable = rivalry;
    start._controlsManager = controlsRef;
    start._cardsSequencer = sequencerRef;
    tally._introAnimation = intro;
    tally._playerScoreAnimation = playerScore;
    tally._opponentScoreAnimation = opponentScore;
    tally._winnerAnimation = winner;
    tally._outroAnimation = outro;
    tally._controlsManager = controlsRef;
    tally._cardsSequencer = sequencerRef;
    // The tally needs this direct reference because it can jump over the earnings and gift pages,
    // which the default chain cannot do.
    tally._rematchState = Engine::Ref<State>(&rematch);
    earnings._inventorySequenceable = strip;
    earnings._rivalrySequenceable = rivalry;
    earnings._cardsSequencer = sequencerRef;
    earnings._controlsManager = controlsRef;
    giftsAccept._claimButton = Engine::Ref<Engine::GameObject>(&claim);
    giftsAccept._rewardTarget = Engine::Ref<RewardShelfTweenTarget>(&shelf);
    giftsIgnore._controlsManager = controlsRef;
    // The page replays the carousel's last card, which it finds through the marquee's items.
    giftsIgnore._marquee = Engine::Ref<Marquee>(&marquee);
    rematch._controlsManager = controlsRef;

    root.AddComponent<EndOfGameSceneRoot>()._overlay = Engine::Ref<Engine::GameObject>(&overlay);
    return root;
}

void RegisterEndOfGameScene(Engine::World& world)
{
    // No parent is passed, so the overlay becomes a root of the scene. The returned object is not
    // needed here.
    world.RegisterScene(EndOfGameSceneName, [](Engine::Scene& scene) { BuildEndOfGameOverlay(scene.GetWorld()); });
}

}  // namespace Zidavo::Client
