// The first version's card screen (set-up, reveal, the pop-up, redeems, the
// next card) and the used card's page curl.
#include <algorithm>
#include <map>
#include <set>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "events/scratchers/UsedScratcherViewModel.h"
#include "services/net/NetworkService.h"
#include "tests/events/ScratchersFixture.h"
#include "ui/framework/viewmodel/IViewModelListener.h"

namespace ScratchersTests {
namespace {

using Zidavo::Client::ScratcherViewModel;
using Zidavo::Client::UsedScratcherViewModel;

// Counts the triggers a screen raises, by tag, so that a test can tell one fanfare or flip from
// two. Property changes and messages to child view models are accepted and dropped; tests read
// those states from the screen itself.
class TriggerCounter final : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(TriggerCounter, Engine::Component)
public:
    // Reading a tag with operator[] inserts it with 0 when it was not raised, so a test may expect
    // 0 for a tag without looking it up first.
    std::map<std::string, int> fired;
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { ++fired[std::string(tag)]; }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
};

// Puts a card screen on top of the service fixture. Both raw pointers refer to components owned by
// `world`: a test that replaces the world must open a new screen before it touches them again, as
// the seed loops do through StartWith.
class ScratcherScreenTest : public ScratchersTest {
protected:
    ScratcherViewModel* screen = nullptr;
    TriggerCounter* triggers = nullptr;

    // Builds the screen object with its scratch pad as a child. The pad reference and the listener
    // are both set before the Step, so the screen's first frame already has a pad to work with and
    // a trigger raised in it is counted.
    void OpenScreen() {
        auto& object = world->CreateObject("Scratcher");
        object.AddComponent<Engine::UI::RectTransform>();
        screen = &object.AddComponent<ScratcherViewModel>();
        auto& pad = world->CreateObject("Pad");
        pad.SetParent(&object);
        pad.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 400});
        screen->_sketchPad = &pad.AddComponent<Zidavo::Client::SketchPad>();
        triggers = &object.AddComponent<TriggerCounter>();
        screen->AddListener(*triggers);
        Step();
    }
    // The cards are in place before the screen opens. Tests about a screen that comes up earlier
    // than its cards call Hold, CreateManager and OpenScreen themselves instead.
    void StartWith(const std::vector<std::pair<std::string, int32_t>>& items) {
        Start(items);
        OpenScreen();
    }
    // Amounts in cell order, so index i here is the same cell as in CellWinner(i) or
    // CellCommodity(i).
    std::vector<int> Values() const {
        std::vector<int> values;
        for (int i = 0; i < ScratcherViewModel::CellCount; ++i) values.push_back(screen->CellValue(i));
        return values;
    }
    // Indices, in ascending order, of the cells that must be uncovered before the card counts as
    // revealed: three on a winner, all six on a loser, none while the screen has no card.
    std::vector<int> Deciding() const {
        std::vector<int> cells;
        for (int i = 0; i < ScratcherViewModel::CellCount; ++i)
            if (screen->CellDeciding(i)) cells.push_back(i);
        return cells;
    }
    // Counts the "Common" card's redeem route only. A loser is spent through "inventory/adjust",
    // so tests that must prove nothing was spent look at both.
    int Redeems() const { return RequestsTo("scratchers/redeem/Common"); }
};

TEST_F(ScratcherScreenTest, AWinnersPrizeFillsExactlyThreeCellsAndTheFillersNeverThrice) {
    // 5 is missing because it is the prize amount on this card: a filler of 5 would put a fourth
    // matching cell beside the three winning ones.
    const std::set<int> fillers = {1, 2, 10, 20, 50, 100, 200};
    // The layout is random, so the rule is checked over 150 seeds. Each round registers its
    // generator before the world and the screen exist, so that the set-up draws from that seed,
    // and the seed in the failure message is enough to repeat a bad layout.
    for (std::uint32_t s = 0; s < 150; ++s) {
        CommonServiceFactory::Register<IRandom>(std::make_shared<Zidavo::Client::EngineRandomImpl>(s));
        // Destroys the previous round's screen with its world. `screen` and `triggers` are stale
        // from here until StartWith opens the next one, and the requests kept from the old round
        // are dropped as well.
        world = std::make_unique<Engine::World>();
        requests.clear();
        StartWith({{"Common", 3}});
        ASSERT_TRUE(screen->IsWinner());
        const auto values = Values();
        int prizes = 0;
        for (int i = 0; i < ScratcherViewModel::CellCount; ++i) {
            if (screen->CellWinner(i)) {
                ++prizes;
                EXPECT_EQ(values[i], 5);
                EXPECT_EQ(screen->CellCommodity(i), "BonusRolls");
                EXPECT_TRUE(screen->CellDeciding(i));
            } else {
                EXPECT_TRUE(fillers.count(values[i])) << values[i];
                // Counts over all six cells. With 1, 5, 10, 5, 1, 5 the filler 1 is counted twice
                // and passes; 1, 5, 1, 5, 1, 5 would count it three times and look like a second
                // win.
                EXPECT_LE(std::count(values.begin(), values.end(), values[i]), 2) << "seed " << s;
                EXPECT_FALSE(screen->CellDeciding(i));
            }
        }
        EXPECT_EQ(prizes, 3) << "seed " << s;
    }
}

TEST_F(ScratcherScreenTest, ALosersSixBonusRollCellsHoldNoAmountThriceAndAllSixDecide) {
    // No prize is set aside here, so 5 is an ordinary filler and belongs to the set, unlike on the
    // winning card.
    const std::set<int> fillers = {1, 2, 5, 10, 20, 50, 100, 200};
    for (std::uint32_t s = 0; s < 150; ++s) {
        CommonServiceFactory::Register<IRandom>(std::make_shared<Zidavo::Client::EngineRandomImpl>(s));
        world = std::make_unique<Engine::World>();
        requests.clear();
        StartWith({{"Loser", 2}});
        ASSERT_FALSE(screen->IsWinner());
        const auto values = Values();
        for (int i = 0; i < ScratcherViewModel::CellCount; ++i) {
            EXPECT_TRUE(fillers.count(values[i]));
            // Here the limit of two covers every cell: 5, 5, 10, 10, 1, 1 is a valid loser, while
            // a third 5 would show the player a win that the card does not pay.
            EXPECT_LE(std::count(values.begin(), values.end(), values[i]), 2) << "seed " << s;
            // The name follows the amount of its own cell: 1 takes the singular, every other
            // filler the plural.
            EXPECT_EQ(screen->CellCommodity(i), values[i] == 1 ? "BonusRoll" : "BonusRolls");
        }
        EXPECT_EQ(Deciding().size(), 6u);
    }
}

// Uncovers the cells in the least helpful order, the three that decide nothing first, to show that
// the reveal depends on which cells are open and not on how many. Five open cells are still not
// enough; the sixth, being the last prize cell, is.
TEST_F(ScratcherScreenTest, UncoveringThePrizeCellsRevealsAWinnerOnceWithOneRedeemAndOneFanfare) {
    StartWith({{"Common", 2}});
    std::vector<int> others;
    for (int i = 0; i < ScratcherViewModel::CellCount; ++i)
        if (!screen->CellDeciding(i)) others.push_back(i);
    for (int cell : others) screen->UncoverCell(cell);
    EXPECT_FALSE(screen->ShowPopUp());
    const auto deciding = Deciding();
    screen->UncoverCell(deciding[0]);
    screen->UncoverCell(deciding[1]);
    EXPECT_FALSE(screen->ShowPopUp());
    // A prize cell keeps the common colour after it is uncovered and takes the winning colour only
    // at the reveal. Changing it earlier would give the win away after one cell.
    EXPECT_EQ(screen->CellTextColor(deciding[0]), screen->_commonColor);
    screen->UncoverCell(deciding[2]);
    EXPECT_TRUE(screen->ShowPopUp());
    EXPECT_TRUE(screen->IsScratcherRevealed());
    EXPECT_EQ(screen->CellTextColor(deciding[0]), screen->_winningColor);
    EXPECT_EQ(screen->BannerTitle(), "CONGRATULATIONS!");
    EXPECT_EQ(Redeems(), 1);
    EXPECT_EQ(triggers->fired["WinningScratcherAudio"], 1);
    // The labels are read with the initial-load flag off, as after a card has been played. The
    // test that opens without cards leaves the flag alone and gets the out-of-scratchers texts.
    screen->SetInitialLoad(false);
    // The amount is wrapped in colour markup, so the search starts at its closing tag and leaves
    // the colour itself open.
    EXPECT_NE(screen->PrizeLabel().find("5</color> BonusRolls"), std::string::npos) << screen->PrizeLabel();
    screen->UncoverCell(deciding[2]);  // touched again: the pop-up again, no second redeem
    EXPECT_TRUE(screen->ShowPopUp());
    EXPECT_EQ(Redeems(), 1);
    EXPECT_EQ(triggers->fired["WinningScratcherAudio"], 1);
}

// All six cells decide on a loser, so five open cells must not reveal it. The spending goes out as
// one inventory adjustment, and uncovering an open cell again must not send a second.
TEST_F(ScratcherScreenTest, ALoserIsRevealedOnlyWithAllSixCellsAndItsDebitIsSentOnce) {
    StartWith({{"Loser", 2}});
    for (int i = 0; i < 5; ++i) screen->UncoverCell(i);
    EXPECT_FALSE(screen->ShowPopUp());
    screen->UncoverCell(5);
    EXPECT_TRUE(screen->ShowPopUp());
    EXPECT_EQ(screen->BannerTitle(), "TRY AGAIN!");
    EXPECT_EQ(RequestsTo("inventory/adjust"), 1);
    EXPECT_EQ(triggers->fired["WinningScratcherAudio"], 0);
    screen->UncoverCell(5);
    EXPECT_EQ(RequestsTo("inventory/adjust"), 1);
}

TEST_F(ScratcherScreenTest, ThePopUpsButtonsAreLockedHalfASecondAndTheLastCardAsksToGetMore) {
    StartWith({{"Loser", 1}});
    screen->SetInitialLoad(false);
    for (int i = 0; i < 6; ++i) screen->UncoverCell(i);
    ASSERT_TRUE(screen->ShowPopUp());
    EXPECT_TRUE(screen->PopUpButtonLockout());
    // The only card counts as spent as soon as it is revealed, which is why the call to action
    // offers more cards and not another round.
    EXPECT_FALSE(screen->HasScratchers());
    EXPECT_EQ(screen->CallToActionLabel(), "Press get more to try again!");
    // 0.25 s is inside the half-second lock. The next two steps bring the total to 0.25 + 0.3 +
    // 0.01 = 0.56 s, past its end, with one short frame more before the lock is read.
    world->Step(0.25f);
    EXPECT_TRUE(screen->PopUpButtonLockout());
    world->Step(0.3f);
    world->Step(0.01f);
    EXPECT_FALSE(screen->PopUpButtonLockout());
}

// Follows the change of cards in order: pop-up closed, old card captured at the end of the frame,
// new card set up beneath it, flip, scratching allowed. CanScratch stays false until the flip is
// reported complete, so that the player can't scratch a card still covered by the old one.
TEST_F(ScratcherScreenTest, PlayAgainWaitsForTheLockThenSetsUpTheNextCardUnderTheCurl) {
    StartWith({{"Loser", 3}});
    screen->SetInitialLoad(false);
    for (int i = 0; i < 6; ++i) screen->UncoverCell(i);
    EXPECT_EQ(screen->CallToActionLabel(), "Press play again for a new Scratcher!");
    screen->PlayAnotherScratcher();  // locked
    EXPECT_TRUE(screen->ShowPopUp());
    // Longer than the half-second lock, so the second press is accepted where the first was
    // ignored.
    world->Step(0.6f);
    screen->PlayAnotherScratcher();
    EXPECT_FALSE(screen->ShowPopUp());
    world->Step(0.1f);  // end of frame: the capture
    EXPECT_TRUE(screen->ShowUsedScratcherImage());
    EXPECT_FALSE(screen->CanScratch());
    world->Step(0.6f);  // the next card is set up
    EXPECT_FALSE(screen->IsScratcherRevealed());
    EXPECT_FALSE(screen->CellRevealed(0));
    EXPECT_TRUE(screen->IsFlipping());  // no page in this template: the flip completes with the page
    // Reports the end of the flip by hand, in place of a page. Without this call the screen would
    // stay in the flipping state.
    screen->ScratcherFlipComplete();
    EXPECT_TRUE(screen->CanScratch());
    EXPECT_FALSE(screen->ShowUsedScratcherImage());
}

TEST_F(ScratcherScreenTest, ACardOffScreenOrOfNoSizeCapturesNothingAndOnScreenTheCaptureHasTheCardsSize) {
    // Four cards for three rounds: each round reveals one and sets up another, so even the last
    // round has a next card to lay out.
    StartWith({{"Loser", 4}});
    auto& area = world->CreateObject("Area");
    auto& rect = area.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({300, 200});
    area.GetTransform().SetPosition({-1000, -1000});  // no camera: world points are screen points
    screen->_scratcherArea = &rect;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) screen->UncoverCell(i);
        world->Step(0.6f);
        screen->PlayAnotherScratcher();
        world->Step(0.1f);
        if (round < 2) {
            EXPECT_EQ(screen->UsedScratcher(), nullptr) << "round " << round;
        } else {
            // ASSERT is needed because the following lines dereference the capture. Its 300 by 200
            // pixels match the size of the card's rectangle.
            ASSERT_NE(screen->UsedScratcher(), nullptr);
            EXPECT_EQ(screen->UsedScratcher()->width, 300);
            EXPECT_EQ(screen->UsedScratcher()->height, 200);
            EXPECT_EQ(screen->UsedScratcher()->GetPixel(10, 10).a, 0);
        }
        world->Step(0.6f);
        EXPECT_TRUE(screen->IsFlipping());
        // Each round has to finish its flip before the next one uncovers cells, as no page is
        // there to report it.
        screen->ScratcherFlipComplete();
        if (round == 0) rect.SetSizeDelta({0, 200});  // on screen, no width
        else {
            rect.SetSizeDelta({300, 200});
            area.GetTransform().SetPosition({500, 900});
        }
    }
}

// A failed manifest leaves the screen loading: six cells of 0, no scratching and no pop-up. The
// same screen then picks up its card when a later refresh succeeds, without being opened again.
TEST_F(ScratcherScreenTest, BeforeAManifestTheCardWaitsAndNothingCanBeScratchedOrRedeemed) {
    Hold({{"Common", 1}});
    CreateManager();
    Step();
    Fail(ManifestRoute);
    Step();
    OpenScreen();
    EXPECT_TRUE(screen->IsLoading());
    EXPECT_FALSE(screen->CanScratch());
    EXPECT_EQ(Values(), std::vector<int>(6, 0));
    EXPECT_EQ(screen->LoadingLabel(), "Loading your scratchers...");
    EXPECT_FALSE(screen->ShowPopUp());

    Hold({{"Common", 2}});  // the next refresh brings the manifest
    AnswerManifest();
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_TRUE(screen->IsWinner());
    EXPECT_EQ(Deciding().size(), 3u);
}

// Differs from the failed manifest in that the request is still unanswered when the screen opens.
// At that moment no card is known, which must not be taken for holding none, or the player would
// see the pop-up for an empty inventory.
TEST_F(ScratcherScreenTest, AScreenOpenedBeforeTheFirstRefreshWaitsForItInsteadOfReadingNoCards) {
    Hold({{"Common", 2}});
    CreateManager();
    OpenScreen();  // the refresh waits for its manifest
    EXPECT_TRUE(screen->IsLoading());
    EXPECT_FALSE(screen->ShowPopUp()) << "not the out-of-scratchers pop-up";
    EXPECT_FALSE(screen->CanScratch());
    Answer(ManifestRoute, Manifest());
    Step();
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_FALSE(screen->ShowPopUp());
    EXPECT_TRUE(screen->IsWinner());
    EXPECT_EQ(Deciding().size(), 3u);
}

TEST_F(ScratcherScreenTest, AScreenOpenedWithoutCardsShowsTheOutOfScratchersPopUpAndRedeemsNothing) {
    StartWith({});
    EXPECT_TRUE(screen->ShowPopUp());
    EXPECT_EQ(screen->BannerTitle(), "TRY AGAIN!");  // revealed: no cell decides a fresh card
    EXPECT_EQ(screen->CallToActionLabel(), "Get more to play more!");
    EXPECT_EQ(screen->PrizeLabel(), "You ran out of Scratchers");
    // Stricter than counting redeems: neither a redeem nor a debit may go out for a card that does
    // not exist.
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(screen->CanScratch());
}

// Takes three causes in turn, each of which makes CanScratch false: no connection, a failed redeem
// and the feature switch.
TEST_F(ScratcherScreenTest, OfflineOrAFailedRedeemOrTheSwitchOffBlockScratchingUntilCleared) {
    StartWith({{"Common", 3}});
    ASSERT_TRUE(screen->CanScratch());
    Duvevoze::Client::Services::ConnectivityChangedEvent offline;
    offline.IsOnline = false;
    Duvevoze::Client::Services::DomainEvents::Raise(offline);
    EXPECT_FALSE(screen->CanScratch());
    // UncoverCell still works on a screen that is offline, so the card is revealed and its redeem
    // request is made. That request is what fails further down.
    for (int cell : Deciding()) screen->UncoverCell(cell);
    // Lets the button lock run out first, so that the refusal of the next press can come only from
    // being offline.
    world->Step(0.6f);
    screen->PlayAnotherScratcher();  // offline: nothing
    EXPECT_TRUE(screen->ShowPopUp());
    Fail("scratchers/redeem/Common");
    ASSERT_TRUE(manager->HasRedeemFailed());
    Duvevoze::Client::Services::ConnectivityChangedEvent online;
    online.IsOnline = true;
    Duvevoze::Client::Services::DomainEvents::Raise(online);  // clears the failed flag
    EXPECT_FALSE(manager->HasRedeemFailed());
    EXPECT_TRUE(screen->CanScratch());
    Zidavo::Client::AppConfig::SetAreScratchersEnabled(false);
    EXPECT_FALSE(screen->CanScratch());
    // The switch is static and outlives this test's world; left off, it would block scratching for
    // whichever test runs next in the process.
    Zidavo::Client::AppConfig::SetAreScratchersEnabled(true);
}

// The help side stops scratching behind the blocker and turns back; a pause
// while scratching lays the same scratcher out afresh, spending nothing.
TEST_F(ScratcherScreenTest, TheHelpSideBlocksScratchingAndAPauseLaysTheSameCardOutAgain) {
    StartWith({{"Common", 1}, {"Loser", 1}});
    ASSERT_TRUE(screen->CanScratch());
    screen->HowToPlay();
    EXPECT_TRUE(screen->IsHelpShowing());
    EXPECT_FALSE(screen->CanScratch());
    EXPECT_FALSE(screen->EnableParticles());
    EXPECT_TRUE(screen->ShowScratchBlocker());
    EXPECT_EQ(triggers->fired["ScratcherFlipToBack"], 1);
    screen->BackToScratcher();
    EXPECT_FALSE(screen->IsHelpShowing());
    EXPECT_TRUE(screen->CanScratch());
    EXPECT_TRUE(screen->EnableParticles());
    EXPECT_FALSE(screen->ShowScratchBlocker());
    EXPECT_EQ(triggers->fired["ScratcherFlipToFront"], 1);

    // Keeps the card itself, not its kind, so the comparison after the pause tells the same card
    // from another one of equal contents.
    const auto shown = manager->CurrentScratcher();
    ASSERT_NE(shown, nullptr);
    // Two open cells are fewer than the three or six that decide a card, so whichever of the two
    // kinds is on show, it can't be revealed yet.
    screen->UncoverCell(0);
    screen->UncoverCell(1);
    ASSERT_TRUE(screen->CellRevealed(0));
    world->SetAppPaused(true);
    world->SetAppPaused(false);
    for (int i = 0; i < ScratcherViewModel::CellCount; ++i) EXPECT_FALSE(screen->CellRevealed(i)) << i;
    EXPECT_EQ(manager->CurrentScratcher(), shown) << "the same scratcher, laid out again";
    EXPECT_FALSE(screen->ShowPopUp());
    // The sum covers both kinds of card: a winner would be spent through the first route, a loser
    // through the second.
    EXPECT_EQ(RequestsTo("scratchers/redeem/Common") + RequestsTo("inventory/adjust"), 0);
}

TEST(ScratcherScreenHelpers, RemoveDuplicatesTakesOutValuesAtTheLimitOnly) {
    std::vector<int> pool = {1, 2, 5, 10};
    // With a limit of 2, the 2 occurs twice and leaves the pool, and the 5 occurs once and stays.
    // The 7 also reaches the limit but is not in the pool, so nothing happens for it. What is left
    // keeps its order.
    ScratcherViewModel::RemoveDuplicates({2, 2, 5, 7, 7}, pool, 2);
    EXPECT_EQ(pool, (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(ScratcherViewModel::GetCommodityDisplayName("UnknownScratcher", 1), "Scratcher");
    EXPECT_EQ(ScratcherViewModel::GetCommodityDisplayName("UnknownScratcher", 2), "Scratchers");
    // A key without a display name of its own comes back unchanged, whatever the amount, with no
    // plural added.
    EXPECT_EQ(ScratcherViewModel::GetCommodityDisplayName("ZizizevEdud", 1), "ZizizevEdud");
    EXPECT_EQ(ScratcherViewModel::GetCommodityDisplayName("ZizizevEdud", 0), "ZizizevEdud");
}

// ---- the page curl ----

class PageCurlTest : public ::testing::Test {
protected:
    Engine::World world;
    UsedScratcherViewModel* page = nullptr;
    Engine::GameObject* card = nullptr;

    // Hangs the image under `card`, so Build must have created the card first. Two tests compare
    // the front image's parent with `card` later on.
    Engine::GameObject& Image(const char* name) {
        auto& image = world.CreateObject(name);
        image.AddComponent<Engine::UI::RectTransform>();
        image.SetParent(card);
        return image;
    }
    // Assembles a page by hand from a canvas scale and a card size in unscaled units. All
    // references are set before the single frame at the end, since the tests read points, radii
    // and masks straight after Build.
    void Build(float scale, Engine::Vec2 size) {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>().SetScaleFactor(scale);
        card = &world.CreateObject("UsedCard");
        auto& rect = card->AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta(size);
        auto& object = world.CreateObject("Page");
        page = &object.AddComponent<UsedScratcherViewModel>();
        page->_usedScratcher = &rect;
        page->_clippingPlane = &Image("Clip");
        page->_nextScratcherClip = &Image("NextClip");
        page->_shadowImage = &Image("Shadow");
        page->_nextScratcherImage = &Image("Next");
        page->_scratcherBack = &Image("Back");
        page->_usedScratcherImage = &Image("Front");
        world.Step(1.0f / 60);
    }
};

// Horizontally the half width used is 300 * 2 = 600, and the first radius spans the bottom edge
// from -600 to 600, hence 1200. The second radius is the diagonal of the unscaled card, sqrt(300²
// + 400²) = 500, and does not grow with the canvas scale.
TEST_F(PageCurlTest, ACardOf300By400AtScale2HasItsReferencePointsRadiiAndMasks) {
    Build(2, {300, 400});
    EXPECT_FLOAT_EQ(page->ScratcherBottom().y, -800);
    EXPECT_FLOAT_EQ(page->ScratcherTop().y, 800);
    EXPECT_FLOAT_EQ(page->ScratcherBottomRight().x, 600);
    EXPECT_FLOAT_EQ(page->ScratcherBottomLeft().x, -600);
    EXPECT_FLOAT_EQ(page->Radius1(), 1200);
    EXPECT_FLOAT_EQ(page->Radius2(), 500);
    for (const auto& mask : {page->_clippingPlane, page->_shadowImage, page->_nextScratcherClip}) {
        const auto sizeDelta = mask->GetComponent<Engine::UI::RectTransform>()->SizeDelta();
        EXPECT_FLOAT_EQ(sizeDelta.x, 300);
        EXPECT_FLOAT_EQ(sizeDelta.y, 580);
    }
    EXPECT_FALSE(page->_scratcherBack->ActiveSelf());
}

TEST_F(PageCurlTest, TheCornerFollowsPointsWithinBothCirclesAndIsPulledBackOntoThemOtherwise) {
    Build(1, {300, 400});
    // Bottom-left (-300, -200), radius 600; top (0, 400), radius 500.
    const Engine::Vec2 inside{100, 0};
    // (100, 0) is about 447 from the bottom-left corner and 412 from the top, inside both circles,
    // so it must come back exactly, without rounding.
    EXPECT_EQ(page->CornerFor(inside), inside);
    // 700 above the bottom-left corner, 100 too far, so it is pulled straight down to (-300, 400).
    // That point is 300 from the top, and the second circle leaves it alone.
    const Engine::Vec2 above = page->CornerFor({-300, 500});  // only the left edge's circle holds it
    EXPECT_NEAR(above.x, -300, 1e-2);
    EXPECT_NEAR(above.y, 400, 1e-2);
    // The order of the two pulls matters. The left circle first gives (300, -200), which is 671
    // from the top; the top circle then brings it to about (224, -47), exactly 500 away. In the
    // other order the point would end about 431 from the top.
    const Engine::Vec2 far = page->CornerFor({900, -200});  // pulled onto both in turn
    EXPECT_NEAR(Engine::Vec2::Distance(far, page->ScratcherTop()), 500, 1e-2);
    EXPECT_LE(Engine::Vec2::Distance(far, page->ScratcherBottomLeft()), 600 + 1e-2);
    // About 424 from the bottom-left corner but 900 from the top, so only the top circle acts and
    // moves it up to (0, -100).
    const Engine::Vec2 low = page->CornerFor({0, -500});
    EXPECT_LE(Engine::Vec2::Distance(low, page->ScratcherTop()), 500 + 1e-2);
    EXPECT_LE(Engine::Vec2::Distance(low, page->ScratcherBottomLeft()), 600 + 1e-2);
}

TEST_F(PageCurlTest, AFlipCurls30FramesSlides39StepsAndTwoFlipsInAFrameStartOne) {
    Build(1, {300, 400});
    int flips = 0;
    auto onFlip = page->OnFlip().Connect([&] { ++flips; });
    // Taken before the flip, because the flip moves the clipping plane and must return it to this
    // very place for the next one.
    const float clipX = page->_clippingPlane->GetTransform().LocalPosition().x;
    page->FlipScratcher();
    page->FlipScratcher();
    EXPECT_TRUE(page->IsFlipping());
    EXPECT_TRUE(page->_scratcherBack->ActiveSelf());
    // 29 steps give 30 curl frames, so one of the frames does not wait for a step of its own. The
    // step after the loop is then the first of the slide.
    for (int i = 0; i < 29; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(page->CurlFramesRun(), 30);
    EXPECT_EQ(page->SlideStepsRun(), 0);
    EXPECT_TRUE(page->_nextScratcherImage->ActiveSelf()) << "the page beneath shows during the curl";
    world.Step(1.0f / 60);
    EXPECT_EQ(page->SlideStepsRun(), 1);
    EXPECT_FALSE(page->_nextScratcherImage->ActiveSelf()) << "the page beneath steps aside for the slide";
    EXPECT_TRUE(page->_nextScratcherClip->ActiveSelf()) << "the mask of the page beneath stays";
    // The bound of 60 turns a slide that does not end into a failed expectation below instead of
    // an endless loop. It leaves ample room for the 38 slide steps still to come.
    for (int i = 0; i < 60 && page->IsFlipping(); ++i) world.Step(0.025f);
    EXPECT_FALSE(page->IsFlipping());
    EXPECT_EQ(page->SlideStepsRun(), 39);
    EXPECT_EQ(flips, 1);
    EXPECT_FLOAT_EQ(page->_clippingPlane->GetTransform().LocalPosition().x, clipX);
    EXPECT_FALSE(page->_scratcherBack->ActiveSelf());
    EXPECT_FALSE(page->_shadowImage->ActiveSelf());
    EXPECT_TRUE(page->_nextScratcherImage->ActiveSelf()) << "shown again for the next flip";
    EXPECT_EQ(page->_usedScratcherImage->Parent(), card);
}

TEST_F(PageCurlTest, ARestoreWhileFlippingPutsTheImagesBackAtOnceAndEndsTheFlip) {
    Build(1, {300, 400});
    page->FlipScratcher();
    // Stops well inside the 30 curl frames, so the restore meets a flip that is really under way.
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    page->ResetScratcherFlip();
    EXPECT_FALSE(page->IsFlipping());
    EXPECT_EQ(page->_usedScratcherImage->Parent(), card);
    EXPECT_FALSE(page->_scratcherBack->ActiveSelf());
    const int frames = page->CurlFramesRun();
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(page->CurlFramesRun(), frames);  // the curl stopped with the restore

    // A page whose image is gone must log a warning on restore and not touch the image. The step
    // in between lets the destruction take effect first.
    page->_shadowImage->Destroy();
    world.Step(1.0f / 60);
    page->ResetScratcherFlip();
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "Used scratcher textures have been destroyed prematurely"));
}

}  // namespace
}  // namespace ScratchersTests
