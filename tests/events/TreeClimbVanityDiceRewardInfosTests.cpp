// The tree climb's vanity-dice popup on the fixed server clock: the kinds
// (fixed, timed, grand, and none set), the die's name and rarity from the
// dice manifest, the unlock and congratulation texts, the progress, the six
// faces loaded now or at the next showing, the time a timed die has left
// (every whole hour in the hours place), closing, and the app's default dice
// left as they were.
#include "tests/events/TreeClimbFixture.h"

#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/images/StaticImages.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace TreeClimbTests {
namespace {

using Duvevoze::Client::Services::CommodityManifest;
using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Zidavo::Client::TreeClimbRewardType;
using Zidavo::Client::TreeClimbVanityDiceRewardInfosViewModel;

// The points' inline sprite as the text helper writes it.
const std::string TreeClimbVanitySnowflake = "<sprite name=\"Snowflake\">";

// A null sprite gives a readable name, so a missing face fails as a text mismatch instead of a
// null access.
std::string TreeClimbVanityFaceName(const TreeClimbVanityDiceRewardInfosViewModel::Sprite& sprite) {
    return sprite ? sprite->name : std::string("(none)");
}

// The fixture keeps one popup, loaded and inactive, above a plain view on the stack. A test sets a
// reward, calls Show, checks, and calls Hide; hiding clears the reward, so it must be set again
// before another Show.
class TreeClimbVanityDiceTest : public TreeClimbTest {
protected:
    Zidavo::Client::StaticImages* images = nullptr;
    TreeClimbVanityDiceRewardInfosViewModel* popup = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::Views* views = nullptr;
    // Names of the properties announced since the last clear, in order. Tests clear it just before
    // the step they want to count.
    std::vector<std::string> raised;
    Engine::Subscription onRaised;

    void SetUp() override {
        TreeClimbTest::SetUp();
        // The client's English texts, whatever an earlier test left loaded.
        Zidavo::Client::PackEnglishTable(world->GetResources());
        // Comes after the table is packed into the resources, since the texts are loaded from
        // there.
        Zidavo::Client::Modules::Localization::LocalizationManager::Initialize("en");
        StartWith(Tree());
        auto& singletons = world->CreateObject("Art");
        images = &singletons.AddComponent<Zidavo::Client::StaticImages>();
        // Twelve named sprites: the first six are the faces the tests expect from the popup,
        // Classic0 to Classic5, and the other six are the selected ones. The numbers let a test
        // tell a wrong order from a missing face.
        for (int i = 0; i < 12; ++i) {
            auto face = std::make_shared<Engine::UI::Sprite>();
            face->name = "Classic" + std::to_string(i);
            images->_defaultDiceSkinSprite.push_back(Engine::Value::BoxShared(face));
        }
        singletons.AddComponent<Zidavo::Client::CommodityAssetManager>();
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        // The screen the popup opens over.
        auto& below = world->CreateObject("Lobby").AddComponent<KivoGUI::ViewModel>();
        // With a view underneath, the popup is never the bottom of the stack and can be taken off
        // again.
        stack->PushWithoutTransition(&below);
        views = &world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>();
        auto paws = std::make_shared<DiceCommodityDto>();
        paws->Key = std::string("Paws.VanityDice");
        paws->Name = std::string("Paws");
        paws->StoreRarity = 3;
        (*all)["Paws.VanityDice"] = paws;
        // No rarity is set on this die, for the case where the popup has to fall back to 0.
        auto plain = std::make_shared<DiceCommodityDto>();
        plain->Key = std::string("Plain.VanityDice");
        plain->Name = std::string("Plain");
        (*all)["Plain.VanityDice"] = plain;
        CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(std::make_shared<CommodityManifest<DiceCommodityDto>>(all));
        auto& object = world->CreateObject("TreeClimbVanityDiceRewardInfos");
        popup = &object.AddComponent<TreeClimbVanityDiceRewardInfosViewModel>();
        // Called by hand before the object is switched off, so the popup is loaded but hidden when
        // a test begins.
        popup->OnLoaded();
        object.SetActive(false);
        // A change announced without a name means every property; it is recorded as "(all)" so
        // that it can be counted like the others.
        onRaised = popup->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            raised.push_back(name ? std::string(*name) : std::string("(all)"));
        });
        Step();
    }
    // The subscription goes first because its callback writes to this fixture. The manifest and
    // the texts live outside the world, so they would reach the next test if they weren't reset
    // here.
    void TearDown() override {
        onRaised = {};
        CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(nullptr);
        Zidavo::Client::Modules::Localization::LocalizationManager::ResetForTests();
        TreeClimbTest::TearDown();
    }
    // Pushed over the lobby, its segue run to its end.
    void Show() {
        stack->Push(popup, /*isIsolated=*/true, /*allowBack=*/true);
        Settle();
    }
    void Hide() {
        popup->HidePopup();
        Settle();
    }
    // One frame always passes before the first check, so a transition that starts on the next
    // frame isn't missed. The limit of 600 makes a transition that never ends show up as a failed
    // check and not as a hanging run.
    void Settle() {
        Step();
        for (int i = 0; i < 600 && popup->IsTransitioning(); ++i) Step();
    }
    int Raised(const std::string& name) const { return static_cast<int>(std::count(raised.begin(), raised.end(), name)); }
};

TEST_F(TreeClimbVanityDiceTest, EachKindHasItsHeaderAndItsUnlockScore) {
    auto tree = Tree(8);
    struct Case {
        const char* name;
        std::function<void()> set;
        TreeClimbRewardType type;
        std::string header;
        std::string progress;
        bool showTimeLeft;
    };
    // The setters are stored and run later, one per pass of the loop, so each case replaces the
    // reward of the case before it on the same popup.
    const std::vector<Case> cases = {
        {"fixed", [&] { popup->SetFixedRewardData(*Fixed("f10", 10), 8); }, TreeClimbRewardType::Fixed, "PRIZE", "8/10" + TreeClimbVanitySnowflake, false},
        {"timed", [&] { popup->SetTimedRewardData(*Timed("t12", 12, clock.now.AddHours(3)), 8); }, TreeClimbRewardType::Timed,
         "TIME-LIMITED REWARD", "8/12" + TreeClimbVanitySnowflake, true},
        {"grand", [&] { popup->SetGrandPrizeRewardData(*tree); }, TreeClimbRewardType::Grand, "Grand Prize", "8/20" + TreeClimbVanitySnowflake, false},
    };
    for (const auto& c : cases) {
        // Cleared before the setter, so the count of 1 below means a single announcement for the
        // whole reward rather than one for each property.
        raised.clear();
        c.set();
        EXPECT_EQ(popup->Type(), c.type) << c.name;
        EXPECT_EQ(popup->HeaderTitle(), c.header) << c.name;
        EXPECT_EQ(popup->TreeClimbProgressFormatted(), c.progress) << c.name;
        EXPECT_EQ(popup->ShowTimeLeft(), c.showTimeLeft) << c.name;
        EXPECT_FALSE(popup->TreeClimbCompleted()) << c.name;
        EXPECT_EQ(Raised("(all)"), 1) << c.name << ": every property announced";
    }
    // The grand prize was the last case, so the popup still holds it here and in the checks that
    // follow.
    EXPECT_EQ(popup->DiceName(), "Paws") << "the grand prize is the tree's completion die";
    EXPECT_EQ(popup->Rarity(), 3);
    EXPECT_EQ(popup->UnlockText(), "Reach 20" + TreeClimbVanitySnowflake + " to unlock this awesome Varo set!");
    // A score of 8 out of 20 gives 0.4.
    EXPECT_FLOAT_EQ(popup->TreeClimbScoreProgress(), 0.4f);

    // Leaving forgets the reward: nothing set reads as Invalid, with no header.
    Show();
    // Closing is what empties the popup; the reward had stayed through the showing.
    Hide();
    EXPECT_EQ(popup->Type(), TreeClimbRewardType::Invalid);
    EXPECT_EQ(popup->HeaderTitle(), "");
    EXPECT_EQ(popup->DiceName(), "");
    EXPECT_EQ(popup->Rarity(), 0);
}

TEST_F(TreeClimbVanityDiceTest, AScoreAtTheMilestoneIsGrantedAndOneBelowIsNot) {
    auto reward = Fixed("f300", 300);
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("Paws.VanityDice", 1)});
    // 300 of 300 already counts as reached: the score has to be at least the milestone, not above
    // it.
    popup->SetFixedRewardData(*reward, 300);
    EXPECT_TRUE(popup->TreeClimbCompleted());
    EXPECT_EQ(popup->UnlockText(), "Congrats! You have unlocked the Paws dice. Check it out in your Varo Collection.");
    // The same popup goes from reached back to not reached, so the result is worked out anew for
    // each reward and does not stick.
    popup->SetFixedRewardData(*reward, 299);
    EXPECT_FALSE(popup->TreeClimbCompleted());
    EXPECT_EQ(popup->UnlockText(), "Reach 300" + TreeClimbVanitySnowflake + " to unlock this awesome Varo set!");

    // A die the manifest knows without a rarity, one it does not know, and an unlock score of 0.
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("Plain.VanityDice", 1)});
    popup->SetFixedRewardData(*reward, 10);
    EXPECT_EQ(popup->DiceName(), "Plain");
    EXPECT_EQ(popup->Rarity(), 0);
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line("Unknown.VanityDice", 1)});
    // With milestone and score both 0, a plain division would be 0/0 and give no number. The
    // progress is expected to be full, 1.0.
    reward->Score = 0;
    popup->SetFixedRewardData(*reward, 0);
    // A key the manifest doesn't hold gives an empty name and rarity 0 instead of failing.
    EXPECT_EQ(popup->DiceName(), "");
    EXPECT_EQ(popup->Rarity(), 0);
    EXPECT_FLOAT_EQ(popup->TreeClimbScoreProgress(), 1.0f);
}

TEST_F(TreeClimbVanityDiceTest, FacesLoadAtTheNextShowingOrAtOnceWhenShowingAndNeverWithoutAReward) {
    // The popup is still hidden, so only the wish to load is kept; no face exists until Show.
    popup->SetGrandPrizeRewardData(*Tree(4));
    EXPECT_TRUE(popup->IsFaceLoadDeferred()) << "set while hidden";
    EXPECT_EQ(popup->Face(0), nullptr);
    raised.clear();
    Show();
    EXPECT_FALSE(popup->IsFaceLoadDeferred());
    EXPECT_TRUE(popup->ShowFaces());
    // No package for the die on this device: the art answers with the default set.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TreeClimbVanityFaceName(popup->Face(i)), "Classic" + std::to_string(i));
    EXPECT_EQ(popup->Face(6), nullptr) << "the selected faces are not shown";
    for (const char* name : {"Face1", "Face6", "ShowFaces"}) EXPECT_GE(Raised(name), 1) << name;

    // Set while showing: loaded at once.
    popup->SetFixedRewardData(*Fixed("f5", 5), 4);
    // Checked before any frame is stepped: the load was not put off. The faces themselves are
    // looked at one frame later.
    EXPECT_FALSE(popup->IsFaceLoadDeferred());
    Step();
    EXPECT_TRUE(popup->ShowFaces());

    // An empty completion list: a name of nothing and no faces.
    auto bare = Tree(4);
    bare->CompletionRewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({});
    // The popup is still showing the earlier reward's faces, so this also checks that they are
    // taken away and not left under the new header.
    popup->SetGrandPrizeRewardData(*bare);
    Step(4);
    EXPECT_EQ(popup->HeaderTitle(), "Grand Prize");
    EXPECT_EQ(popup->DiceName(), "");
    EXPECT_FALSE(popup->ShowFaces());
    EXPECT_EQ(popup->Face(0), nullptr);
}

TEST_F(TreeClimbVanityDiceTest, ClosingLeavesTheAppsDefaultDiceAsTheyWere) {
    auto reward = Fixed("f5", 5);
    // The classic die is chosen because its faces are the very sprites in the app's default list.
    // Clearing the popup's faces must not clear or change that list.
    reward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>(
        {Line(Zidavo::Client::CommodityAssetManager::ClassicVanityDiceCommodityKey, 1)});
    popup->SetFixedRewardData(*reward, 2);
    Show();
    ASSERT_TRUE(popup->ShowFaces());
    int closed = 0;
    // The comparison adds 1 for the closing event and 0 for other names, so the counter ignores
    // the manager's other changes.
    auto onClosed = manager->ListenOnPropertyChanged([&](const std::string& name) { closed += name == "TcRewardInfosClosed"; });
    Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popup->Face(0), nullptr) << "the popup lets go of its faces";
    // Checks the length before the loop indexes the list, so a shortened list ends the test here.
    ASSERT_EQ(images->_defaultDiceSkinSprite.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const auto face = Engine::UI::SpriteOf(images->_defaultDiceSkinSprite[static_cast<size_t>(i)]);
        EXPECT_EQ(TreeClimbVanityFaceName(face), "Classic" + std::to_string(i));
    }
    // The popup is already off the stack, so this second call must not announce another closing.
    popup->HidePopup();
    EXPECT_EQ(closed, 1) << "not on top: nothing";
}

TEST_F(TreeClimbVanityDiceTest, ATimedDieCountsDownInTotalHoursThenMinutesThenSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours and minutes are dropped while they lead with nothing, as in "45s left", but a zero
    // after a larger unit stays: 49 * 3600 + 5 * 60 is 176700 seconds and reads "49h 5m 0s left".
    const std::vector<Case> cases = {
        {2 * 3600 + 5 * 60 + 7, "2h 5m 7s left"},
        {4 * 60 + 30, "4m 30s left"},
        {45, "45s left"},
        // Two days away is 49 hours away, not one. [the hours place takes every hour]
        {49 * 3600 + 5 * 60, "49h 5m 0s left"},
    };
    for (const auto& c : cases) {
        // Skipped on the first pass, when the popup isn't up yet. On later ones it has to come
        // before the setter, because hiding would wipe a reward set earlier.
        if (stack->Current() == popup) Hide();
        // The end is set from the test's own clock, which frames don't move, so the text still
        // matches to the second after the segue has run.
        popup->SetTimedRewardData(*Timed("t12", 12, clock.now.AddSeconds(c.seconds)), 4);
        Show();
        EXPECT_EQ(popup->TimeLeftText(), c.text) << c.seconds;
        EXPECT_TRUE(popup->ShowTimeLeft()) << c.seconds;
    }
    raised.clear();
    // One second off 49h 5m 0s has to borrow from the minutes, which gives 49h 4m 59s.
    Seconds(1);
    EXPECT_EQ(popup->TimeLeftText(), "49h 4m 59s left") << "the text updates every second";
    EXPECT_GE(Raised("TimeLeftText"), 1);

    // Reached: the time is still counted but not shown.
    Hide();
    // A score of 12 on a milestone of 12 completes it, so the time is hidden though 30 seconds
    // remain.
    popup->SetTimedRewardData(*Timed("t12", 12, clock.now.AddSeconds(30)), 12);
    Show();
    EXPECT_FALSE(popup->ShowTimeLeft());
    EXPECT_EQ(popup->TimeLeftText(), "30s left");
}

TEST_F(TreeClimbVanityDiceTest, ThePopupStoresItselfWhereTheLobbiesLook) {
    // Nothing has pushed the popup in this test and its object is inactive, so it can be found by
    // name before its first showing.
    EXPECT_EQ(views->GetNamed(TreeClimbVanityDiceRewardInfosViewModel::ViewName), popup);
}

}  // namespace
}  // namespace TreeClimbTests
