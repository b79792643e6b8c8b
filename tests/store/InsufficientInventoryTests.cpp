// The insufficient-inventory screens: the legacy screen's sentence with the
// commodity's picture and the action, its buy call to action and the
// embedded storefront filled one frame after the push; missing diamond dice
// without buy or storefront; thousands separators; the transition flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "tests/store/StoreScreensFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

// Two shortage screens, a legacy one with a storefront as its child and a newer one without, are
// driven through Show, then judged by their sentence, their button flags and the top of the view
// stack. The fixture fills the catalogue with one storefront before the screens exist, so the name
// passed to Show can be looked up later. World steps matter: Show sets the texts at once, but the
// embedded storefront gets its listings only in a later step, and the tests look on both sides of
// it.
const std::string BonusRollPicture = "<sprite name=\"BonusRolls\">";
const std::string DiamondPicture = "<sprite name=\"Diamonds_Reward\">";

class InsufficientInventoryTest : public StoreScreensFixture {
protected:
    // These four pointers are borrowed from objects in the fixture's world, so they hold only
    // while that world lives.
    KivoGUI::RootViewStack* stack = nullptr;
    InsufficientInventoryLegacyViewModel* legacy = nullptr;
    StorefrontLegacyViewModel* embedded = nullptr;
    InsufficientInventoryViewModel* current = nullptr;

    void SetUp() override {
        StoreScreensFixture::SetUp();
        // The two listings the embedded storefront must show later; R100 comes first and is
        // therefore the one expected to be selected.
        Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
        Fill();
        Step();
        stack = &world->CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
        auto& object = world->CreateObject("Shortage");
        legacy = &object.AddComponent<InsufficientInventoryLegacyViewModel>();
        // Created as a child of the legacy screen's object, which ties this storefront to that
        // screen; the newer screen gets none.
        embedded = &world->CreateObject("Storefront", &object).AddComponent<StorefrontLegacyViewModel>();
        // Set before OnLoaded, so that loading already runs with the storefront marked as
        // embedded.
        embedded->_isEmbedded = true;
        embedded->OnLoaded();
        current = &world->CreateObject("Diamonds").AddComponent<InsufficientInventoryViewModel>();
    }
};

TEST_F(InsufficientInventoryTest, AMissingBonusRollOffersTheStoreAndFillsTheEmbeddedStorefrontAFrameAfterThePush) {
    legacy->Show(3, "BonusRoll", "enter the tournament", "BonusRollStore");
    EXPECT_EQ(legacy->YourNeedsText(),
              "You need an additional 3 " + BonusRollPicture + " to enter the tournament. Get some now!");
    EXPECT_EQ(legacy->BuyMoreText(), "Buy more " + BonusRollPicture + " in the store");
    EXPECT_TRUE(legacy->ShowBuy());
    EXPECT_FALSE(legacy->ShowDiamondPrompt());
    EXPECT_EQ(stack->Current(), legacy);
    EXPECT_TRUE(embedded->ListingRecords().empty()) << "filled only once the screen is up";

    // A single short step is enough for the fill; the check just above it proves that Show alone
    // left the list empty.
    world->Step(0.05f);
    EXPECT_EQ(embedded->Storefront(), "BonusRollStore");
    ASSERT_EQ(embedded->ListingRecords().size(), 2u);
    ASSERT_TRUE(embedded->SelectedListing());
    EXPECT_EQ(embedded->SelectedListing()->Name, "R100");

    // The call to action opens the storefront popup of the screen's storefront.
    legacy->Buy();
    EXPECT_EQ(catalogue->GetContext(), "BonusRollStore");
}

// Missing diamond dice: the diamond prompt alone, on either screen.
TEST_F(InsufficientInventoryTest, MissingDiamondsShowThePromptWithoutBuyOrStorefront) {
    // 1500 gets its thousands separator, and the sentence ends at the picture: no action and no
    // "Get some now!", even when the caller passes an action.
    const std::string sentence = "You need an additional 1,500 " + DiamondPicture;
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const std::vector<Case> cases{
        {"legacy, long form", [&] { legacy->Show(1500, "ZizizevEdud", "enter the event", "BonusRollStore"); }},
        {"legacy, short form", [&] { legacy->Show(1500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        Step();
        EXPECT_EQ(legacy->YourNeedsText(), sentence);
        EXPECT_TRUE(legacy->ShowDiamondPrompt());
        EXPECT_FALSE(legacy->ShowBuy());
        // Only the first row passes this name. The short form runs after it on the same screen and
        // must still report it.
        EXPECT_EQ(legacy->Storefront(), "BonusRollStore");
        EXPECT_TRUE(embedded->ListingRecords().empty()) << "no storefront for diamond dice";
    }

    current->Show(1500);
    EXPECT_EQ(current->YourNeedsText(), sentence);
    EXPECT_EQ(stack->Current(), current);
    // The steps let the push finish before the dismissal, and the dismissal finish before the
    // stack is read. The legacy screen is then on top again, so the newer one was stacked over it
    // and did not replace it.
    Step(40);
    current->Dismiss();
    Step(40);
    EXPECT_EQ(stack->Current(), legacy);
}

TEST_F(InsufficientInventoryTest, TheTransitionFlagFollowsTheSegue) {
    for (KivoGUI::ViewModel* screen : std::vector<KivoGUI::ViewModel*>{legacy, current}) {
        std::vector<bool> announced;
        // Declared after `announced`, which the callback writes by reference, so it is destroyed
        // first at the end of each pass.
        Engine::Subscription listening =
            screen->ListenOnPropertyChanged("TransitionComplete", [&](auto name, const Engine::Value& value) {
                // Notifications without a name are skipped. A value that is not a bool counts as
                // true, so it would show up as a wrong entry in the expected false, true.
                if (name) announced.push_back(value.TryAs<bool>().value_or(true));
            });
        screen->HandleSegueBegin();
        screen->HandleSegueComplete();
        EXPECT_EQ(announced, (std::vector<bool>{false, true})) << screen->GetType().Name();
    }
}

// The scene's bindings read the texts of a screen not shown yet: it lacks
// no commodity, so nothing is looked up and nothing warned about.
TEST_F(InsufficientInventoryTest, TheTextsOfAScreenNotShownYetWarnOfNoMissingCommodity) {
    // The double space is the empty picture between two fixed pieces of text; the next line
    // likewise shows count 0 and an empty action.
    EXPECT_EQ(legacy->BuyMoreText(), "Buy more  in the store");
    EXPECT_EQ(legacy->YourNeedsText(), "You need an additional 0  to . Get some now!");
    legacy->Show(3, "BonusRoll", "roll", "BonusRollStore");
    EXPECT_NE(legacy->YourNeedsText().find("<sprite name=\"BonusRolls\">"), std::string::npos) << legacy->YourNeedsText();
    for (const auto& line : log->Lines) EXPECT_EQ(line.find("Could not find commodity"), std::string::npos) << line;
}

}  // namespace
