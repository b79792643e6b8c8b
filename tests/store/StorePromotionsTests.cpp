// The store's promotions and layout bindings: the carousel empty until the
// purchase manager is initialised, a banner without a product id buying
// nothing, the cards in two balanced columns, the overlay moved to a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "store/screens/StorePromotions.h"
#include "tests/store/StoreScreensFixture.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

class StorePromotionsTest : public StoreScreensFixture {
protected:
    // Each test calls this itself, so it decides whether the marquee exists before or after the
    // catalogue is filled.
    StorePromoMarqueeViewModel& MakeMarquee() {
        return world->CreateObject("Marquee").AddComponent<StorePromoMarqueeViewModel>();
    }

    // Matches a part of a line, so a prefix or suffix around the message does not matter.
    bool HasLine(const std::string& text) const {
        return std::any_of(log->Lines.begin(), log->Lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(StorePromotionsTest, TheCarouselStaysEmptyUntilThePurchaseManagerIsInitialised) {
    Storefront("StoreBanner", {RollsListing("R100", 100, 100), RollsListing("R150", 150, 100)});
    auto& marquee = MakeMarquee();
    // A step before Fill: the storefront is already described but not delivered, and the marquee
    // gets its chance to show it too early.
    Step();
    ASSERT_FALSE(purchases->IsInitialized()) << "the catalogue has not handed the products over yet";
    EXPECT_TRUE(marquee.StorePromos().empty());
    Fill();
    Step();
    ASSERT_TRUE(purchases->IsInitialized());
    // Fatal on a wrong size, since the next two lines index the list.
    ASSERT_EQ(marquee.Promos().size(), 2u);
    EXPECT_EQ(marquee.Promos()[0]->Name, "R100");
    EXPECT_EQ(marquee.Promos()[1]->Name, "R150");
    EXPECT_EQ(marquee.StorePromos().size(), 2u);
}

TEST_F(StorePromotionsTest, ABannerBuysItsListingUnlessItHasNoProductId) {
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    auto& banner = world->CreateObject("Banner").AddComponent<StorePromoBannerViewModel>();

    // A copy in a fresh shared pointer, so the product id can be blanked on this listing alone and
    // the boxed value holds a std::shared_ptr<StoreListing>.
    auto blank = std::make_shared<StoreListing>(*RollsListing("Blank", 100, 100));
    blank->IapSku = "";
    banner.SetData(Engine::Value::BoxShared(blank));
    EXPECT_EQ(banner.Title(), "Blank");
    // The title was taken over, so the banner does hold the listing. Only the missing product id
    // stops the click, which leaves a log line and no overlay.
    banner.OnClickPromo();
    EXPECT_TRUE(HasLine("For some reason, this StoreListing has No IapSku"));
    EXPECT_FALSE(purchases->IsOverlayOpen());

    // A value of another type clears the banner. Were it ignored, the title would still read
    // "Blank".
    banner.SetData(Engine::Value::From(std::string("not a listing")));
    EXPECT_FALSE(banner.Listing());
    EXPECT_EQ(banner.Title(), "");

    banner.SetData(Engine::Value::BoxShared(std::make_shared<StoreListing>(*RollsListing("R100", 100, 100))));
    // Scripted before the click that starts the purchase. With the platform store keeping silent,
    // the overlay can be seen open.
    store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    banner.OnClickPromo();
    EXPECT_TRUE(purchases->IsOverlayOpen());
}

// The carousel's banners laid out as store cards: a sale card counts twice.
TEST_F(StorePromotionsTest, CardsFillTwoColumnsOfBalancedHeight) {
    auto sale = RollsListing("Sale", 150, 100);
    // Having an original listing is what makes this card a sale and gives it the double weight.
    sale->OriginalListing = RollsListing("Regular", 100, 100);
    Storefront("StoreBanner", {sale, RollsListing("A", 100, 100), RollsListing("B", 100, 100),
                               RollsListing("C", 100, 100)});
    // The name must equal the binding's itemTemplate below. The card needs the banner view model,
    // as the columns are later read through its title.
    world->RegisterTemplate("TestCard", [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorePromoBannerViewModel>();
    });
    auto& marquee = MakeMarquee();
    // The cards sit under the marquee's object, whose StorePromos property the binding names.
    auto& cards = world->CreateObject("Cards", &marquee.GetGameObject());
    auto& first = world->CreateObject("First", &cards);
    auto& second = world->CreateObject("Second", &cards);
    auto& binding = cards.AddComponent<StoreCardViewCollectionBinding>();
    binding.propertyName = "StorePromos";
    binding.itemTemplate = "TestCard";
    binding.firstColumn = Engine::Ref<Engine::GameObject>(&first);
    binding.secondColumn = Engine::Ref<Engine::GameObject>(&second);
    Fill();
    Step(10);

    // Reads a column from top to bottom by title and passes over children that carry no banner, so
    // helper objects in a column would not count as cards.
    auto names = [](Engine::GameObject& column) {
        std::vector<std::string> out;
        for (Engine::GameObject* row : column.Children())
            if (auto* card = row->GetComponent<StorePromoBannerViewModel>()) out.push_back(card->Title());
        return out;
    };
    EXPECT_EQ(names(first), (std::vector<std::string>{"Sale", "C"}));
    EXPECT_EQ(names(second), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(binding.FirstColumnScore(), 3);
    EXPECT_EQ(binding.SecondColumnScore(), 2);
    // Clears the running scores only after the columns were compared. A score carried over would
    // unbalance the next fill.
    binding.ResetColumnsValues();
    EXPECT_EQ(binding.FirstColumnScore() + binding.SecondColumnScore(), 0);
}

// The overlay's upper-right corner goes to the point, its width stays and
// its centre's x is the point's. Worked by hand for a 100 x 100 rectangle
// centred on its anchor.
TEST_F(StorePromotionsTest, TheOverlayMovesToTheBoundPoint) {
    // The point handed to the binding, then the anchored position and the size expected of the
    // overlay.
    struct Case {
        Engine::Value point;
        Engine::Vec2 anchored;
        Engine::Vec2 size;
    };
    // The lower edge stays at -50. For the point's y of -120 the height is -120 + 50 = -70 and the
    // centre -120 + 35 = -85. An empty value counts as (0, 0): height 50, centre -25.
    const std::vector<Case> cases{
        {Engine::Value::From(Engine::Vec2{-205, -120}), {-205, -85}, {100, -70}},
        {Engine::Value(), {0, -25}, {100, 50}},
    };
    for (const auto& c : cases) {
        // Each case gets its own screen and overlay, because the binding changes the rectangle and
        // the figures hold only for one that still has its starting size.
        auto& parent = world->CreateObject("Screen");
        parent.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({800, 600});
        auto& overlay = world->CreateObject("Overlay", &parent);
        auto& rect = overlay.AddComponent<Engine::UI::RectTransform>();
        auto& binding = overlay.AddComponent<StoreOverlayPositionBinding>();
        // The value is handed in directly, so no view model or step is needed and the rectangle
        // can be read at once.
        binding.ReceiveValue(c.point);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, c.anchored.x);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, c.anchored.y);
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(rect.SizeDelta().y, c.size.y);
    }
}

}  // namespace
