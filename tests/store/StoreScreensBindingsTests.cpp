// The store screens' scene shows what their view models offer: the current
// storefront's list layout and its two sections, the popup's backdrop, the
// promotion carousel and the vanity popup's picture; each card's art,
// colours, texts, sale and bonus parts, and its buy button, which the screen
// holds while it moves; the current storefront's tabs, earning buttons,
// shortage banner, vanity popup and close button; the legacy storefront's video and scratch-card
// buttons, its tabs and earnings, its rows' selection and its one buy
// button; the legacy shortage screen's diamond prompt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Layout.h"
#include "store/economy/CommodityImageBinding.h"
#include "store/ports/StoreScreenPorts.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/StoreScreensScene.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "tests/store/MazeFakes.h"
#include "tests/store/StoreScreensFixture.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/active/SwitchBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

// Always has a video and never an offerwall, so the earnings area has something to offer while its
// offerwall button stays hidden. The completion callback is dropped: a test sees the request for a
// video, not its reward.
class ReadyVideoAds final : public IStoreAds {
public:
    bool IsIncentivizedVideoAvailable(const std::string&) const override { return true; }
    bool IsOfferwallAvailable() const override { return false; }
    void ShowIncentivizedVideo(const std::string& context, std::function<void()>) override { videos.push_back(context); }
    void ShowOfferwall() override {}
    // The contexts asked for, in order. Comparing the whole vector also shows that one tap made
    // one request.
    std::vector<std::string> videos;
};

// Two cards held, with the feature on and its second version off. The count must be above zero for
// the redeem button, and the legacy screen prints it as "2". No commodity key counts as a card, so
// listings are not changed by it.
class HeldScratchers final : public IStoreScratchers {
public:
    bool AreScratchersEnabled() const override { return true; }
    bool IsScratchersV2Enabled() const override { return false; }
    std::optional<bool> ScratchersV2Activation() const override { return false; }
    void PresentScratcher() override {}
    int ScratcherCount() const override { return 2; }
    bool IsScratcher(const std::string&) const override { return false; }
};

// Looks the property up by name through reflection, as the scene's bindings name theirs. A name
// that does not exist records a failure and yields an empty value, so the caller's loop goes on to
// its other parts.
Engine::Value ReadBound(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    EXPECT_TRUE(info) << property;
    return info ? info->Get(viewModel) : Engine::Value();
}

// Uses the active binding's own rule for what counts as true. Some of the properties are lists,
// such as ListingsWithoutAds, so a plain bool conversion would not do.
bool Shows(KivoGUI::ViewModel& viewModel, const std::string& property) {
    return KivoGUI::ActiveBinding::IsTruthy(ReadBound(viewModel, property));
}

// An empty value, a value of another type and a null sprite all give the empty string, so a
// missing picture shows up as a failed name comparison rather than a crash.
std::string CardSpriteName(const Engine::Value& sprite) {
    const auto shown = sprite.TryAs<std::shared_ptr<Engine::UI::Sprite>>();
    return shown && *shown ? (*shown)->name : "";
}

// A part and the property that switches it on.
struct Switched {
    // The path is relative to the view model's own object, with "/" between levels.
    const char* path;
    const char* property;
};

class StoreScreensBindingsTest : public StoreScreensFixture {
protected:
    // The root under which the scene is built. Tests find screens by name beneath it.
    Engine::GameObject* screens = nullptr;

    // The entry template is registered before the screens that list entries are built, and the
    // view stack exists before either. The build scope spans the building and the adding of the
    // root component, and closes when SetUp returns, before the test body runs.
    void SetUp() override {
        StoreScreensFixture::SetUp();
        world->CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
        RegisterStorefrontEntryTemplate(*world);
        Engine::World::BuildScope scope(*world);
        screens = &world->CreateObject("StoreScreens");
        BuildStorefrontScreens(*world, *screens);
        screens->AddComponent<StoreScreensRoot>();
    }

    // A missing part records a failure and gives back the root, since a reference must refer to
    // something. Checks that follow then look at the root, so the first message, "no part", is the
    // one to read.
    Engine::GameObject& At(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* part = root.Find(path);
        if (!part) ADD_FAILURE() << "no part " << path;
        return part ? *part : root;
    }

    // Each part shows exactly while its property holds; a part inside a
    // hidden one is not looked at (nothing of it shows).
    void ExpectSwitched(KivoGUI::ViewModel& viewModel, std::initializer_list<Switched> parts) {
        for (const Switched& part : parts) {
            Engine::GameObject& shown = At(viewModel.GetGameObject(), part.path);
            // Only the direct parent is asked, but ActiveInHierarchy covers its ancestors as well.
            // ActiveSelf is then compared, because that is the flag the part's own binding sets.
            if (shown.Parent() && !shown.Parent()->ActiveInHierarchy()) continue;
            EXPECT_EQ(shown.ActiveSelf(), Shows(viewModel, part.property)) << part.path;
        }
    }

    void SetDisplay(bool list) {
        // The display is reached by switching to the next one, not by naming it, so this switches
        // until the catalogue is off the legacy display and on the wanted layout. Three switches
        // are the limit, so a catalogue that never gets there cannot hang the test.
        for (int i = 0; i < 3 && (catalogue->IsLegacy() || catalogue->ABTestIsList() != list); ++i)
            catalogue->StorefrontsDisplay();
        // A fatal assertion leaves this helper only, and the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(catalogue->ABTestIsList(), list);
        ASSERT_FALSE(catalogue->IsLegacy());
    }

    // The screen type cannot be deduced from the name, so callers spell it out. It must be the
    // view model that sits on the named object itself, not on a child.
    template <class Screen>
    Screen& Find(const std::string& name) {
        Screen* screen = At(*screens, name).GetComponent<Screen>();
        EXPECT_TRUE(screen) << name;
        return *screen;
    }

    // Entries are made from the template when the listings arrive, so call this only after Show
    // and some steps. Pointers taken earlier would not cover the new cards.
    std::vector<StorefrontEntryViewModel*> Cards(StorefrontViewModel& screen) {
        return At(screen.GetGameObject(), "ListingsView").GetComponentsInChildren<StorefrontEntryViewModel>();
    }
};

TEST_F(StoreScreensBindingsTest, TheStorefrontShowsItsLayoutItsSectionsAndItsCarouselAsItsViewModelSays) {
    auto noAds = RollsListing("NoAds500", 500, 2999);
    // The credit is what makes this a no-ads listing: one NoAds line beside the rolls.
    noAds->Credit = Lines({{"BonusRoll", 500}, {"NoAds", 1}});
    struct Row {
        const char* name;
        bool list;
        std::vector<ListingPtr> listings;
        bool banner;
        // The list layout, the no-ads section, the other section, the carousel.
        bool shown[4];
    };
    // Both layouts, with and without a no-ads listing and banners. In the "cards" row the second
    // and third flags are not read, because the hidden list layout hides its sections with it.
    const Row rows[] = {
        {"list with both sections and banners", true, {RollsListing("R100", 100, 100), noAds}, true, {true, true, true, true}},
        {"list without a no-ads listing", true, {RollsListing("R100", 100, 100)}, false, {true, false, true, false}},
        {"cards", false, {noAds}, true, {false, true, false, true}},
    };
    auto& main = Find<StorefrontViewModel>("Storefront");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetDisplay(row.list);
        // The three rows share one catalogue answer, so the storefronts of the previous row are
        // removed first. Otherwise the banner of the first row would still be there in the second,
        // which expects no carousel.
        filled.StoreFronts->clear();
        Storefront("BonusRollStore", row.listings);
        if (row.banner) Storefront("StoreBanner", {RollsListing("Banner", 120, 999)});
        Fill();
        Step();
        // Show comes after the fill and a step, when the catalogue has the listings. The ten steps
        // after it give the entries and bindings time to settle.
        main.Show("BonusRollStore");
        Step(10);
        ExpectSwitched(main, {{"PopupBackdrop", "IsPopup"},
                              {"ListLayout", "ShowListLayout"},
                              {"ListLayout/NoAdsHeader", "ShowNoAdsHeader"},
                              {"ListLayout/NoAdsHeader/ListingsWithoutAds", "ListingsWithoutAds"},
                              {"ListLayout/ListingsWithAds", "ListingsWithAds"},
                              {"Marquee/Banners", "ShouldShowMarquee"}});
        EXPECT_FALSE(At(main.GetGameObject(), "PopupBackdrop").ActiveSelf());
        // ExpectSwitched proves only that part and property agree; both could be wrong together.
        // The table's flags pin down the actual state.
        EXPECT_EQ(At(main.GetGameObject(), "ListLayout").ActiveSelf(), row.shown[0]);
        if (row.list) {
            // The header shows in both list rows, even without a no-ads listing. Only the list
            // inside it goes away then.
            EXPECT_TRUE(At(main.GetGameObject(), "ListLayout/NoAdsHeader").ActiveSelf());
            EXPECT_EQ(At(main.GetGameObject(), "ListLayout/NoAdsHeader/ListingsWithoutAds").ActiveSelf(), row.shown[1]);
            EXPECT_EQ(At(main.GetGameObject(), "ListLayout/ListingsWithAds").ActiveSelf(), row.shown[2]);
        }
        EXPECT_EQ(At(main.GetGameObject(), "Marquee/Banners").ActiveSelf(), row.shown[3]);
    }

    // The popup sits over its backdrop.
    auto& popup = Find<StorefrontPopupViewModel>("StorefrontPopup");
    popup.Show("BonusRollStore");
    Step(10);
    ExpectSwitched(popup, {{"PopupBackdrop", "IsPopup"}});
    EXPECT_TRUE(At(popup.GetGameObject(), "PopupBackdrop").ActiveSelf());

    // The vanity popup pictures the item an entry tells it of, once opened.
    main.SetVanityInfoPopupInfos("Dice.VanityDice42", "Die 42");
    // The item was set before the popup opens. The step afterwards lets the picture's binding take
    // the key over from the screen.
    main.ToggleVanityInfoPopup();
    Step();
    const auto* picture =
        At(main.GetGameObject(), "VanityInfoPopup/PopupItemCommodityKey").GetComponent<CommodityImageBinding>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->CommodityKey(), std::optional<std::string>("Dice.VanityDice42"));
}

TEST_F(StoreScreensBindingsTest, EachCardShowsItsArtColoursTextsAndPartsAndItsBuyButtonBuys) {
    // The cards layout, so that both listings come out as cards under ListingsView.
    SetDisplay(false);
    // A sale with a no-ads line, a vanity die and diamonds, under a running
    // countdown; and a plain card.
    auto sale = RollsListing("Sale", 500, 75);
    // Four credit lines that end up in different places: the rolls are the main quantity, NoAds
    // turns on the no-ads parts, and the die and the diamonds become bonus items 1 and 2.
    sale->Credit = Lines({{"BonusRoll", 500}, {"NoAds", 1}, {"Dice.VanityDice42", 1}, {"ZizizevEdud", 20}});
    // The regular listing costs 100 against 75 here, which makes the card a sale and gives the
    // discount text "25" checked below.
    sale->OriginalListing = RollsListing("Regular", 500, 100);
    sale->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>();
    (*sale->DisplayDetails)["BannerText"] = "Popular";
    Storefront("BonusRollStore", {sale, RollsListing("R100", 100, 100)},
               Common::DateTime::FromUnixMilliseconds(clock->Now.ToUnixMilliseconds() + 3'600'000));
    Fill();
    Step();
    auto& main = Find<StorefrontViewModel>("Storefront");
    main.Show("BonusRollStore");
    Step(10);
    const auto cards = Cards(main);
    // Fatal, since front() and back() are used further down.
    ASSERT_EQ(cards.size(), 2u);

    for (StorefrontEntryViewModel* card : cards) {
        // The two cards run through the same checks. This flag picks the expected state, so the
        // order in which the cards are listed does not matter.
        const bool onSale = card->IsOnSale();
        SCOPED_TRACE(onSale ? "sale" : "plain");
        Engine::GameObject& root = card->GetGameObject();
        ExpectSwitched(*card, {{"BannerText", "ShouldBannerTextShow"},
                               {"RemainingTime", "ShouldShowTimer"},
                               {"ScratchersV2Card", "IsCommodityFromScratchersV2"},
                               {"ScratchersV2Art", "IsScratchersV2Enabled"},
                               {"Footer", "ShouldFooterExist"},
                               {"Footer/BonusZone", "IsThereBonus"},
                               {"Footer/BonusZone/OneCommodityLayout", "IsOneCommodityLayout"},
                               {"Footer/BonusZone/NoAdsAndMoreBonus", "HaveNoAdsAndMoreBonus"},
                               {"SaleBadge", "IsOnSale"},
                               {"BestValue", "IsBestValue"},
                               {"LimitedTime", "ShouldShowLimitedTime"},
                               {"ExtraCreditsInfo", "HasExtraCreditsInfo"},
                               {"AnyBonus", "IsAnyBonus"},
                               {"AnyBonus/RemoveAds", "IsRemoveAds"},
                               {"AnyBonus/RemoveAds/NoAdsText", "ShouldShowNoAdsText"}});
        EXPECT_EQ(At(root, "SaleBadge").ActiveSelf(), onSale);
        EXPECT_EQ(At(root, "LimitedTime").ActiveSelf(), onSale);
        if (onSale) EXPECT_TRUE(At(root, "AnyBonus/RemoveAds").ActiveSelf());
        EXPECT_EQ(At(root, "Footer").ActiveSelf(), onSale);
        // Shown on both cards: the countdown was given to the storefront, one hour after the
        // fixture's clock, and not to the sale listing.
        EXPECT_EQ(At(root, "RemainingTime").ActiveSelf(), true);
        // The no-ads mention over the items makes the bonus zone taller.
        EXPECT_EQ(At(root, "Footer/BonusZone").GetComponent<Engine::UI::LayoutElement>()->flexibleHeight,
                  onSale ? 3.0f : 1.0f);

        // In the scene a coloured part carries the name of its colour property, so one string
        // serves as both path and property.
        for (const std::string& colour : StorefrontEntryColourProperties()) {
            const auto* tinted = At(root, colour).GetComponent<Engine::UI::Image>();
            EXPECT_EQ(tinted->GetColor(), ReadBound(*card, colour).As<Engine::Color>()) << colour;
        }
        EXPECT_EQ(CardSpriteName(At(root, "EntryBackground").GetComponent<Engine::UI::Image>()->Sprite()),
                  onSale ? "StoreCardSaleBackground" : "StoreCardBackground");
        for (const char* text : {"QuantitySprite", "FormatedDiamondsValue", "DiscountedValue", "ItemName"}) {
            // Turns a property into the text its part should show: an empty value gives no text, a
            // string stands as it is, and anything else goes through ToString.
            const Engine::Value value = ReadBound(*card, text);
            const std::string expected = value.IsNull() ? "" : value.TryAs<std::string>().value_or(value.ToString());
            EXPECT_EQ(At(root, text).GetComponent<Engine::UI::Text>()->GetText(), expected) << text;
        }
        if (onSale) {
            EXPECT_EQ(At(root, "DiscountedValue").GetComponent<Engine::UI::Text>()->GetText(), "25");
            // The die and the diamonds, each with its picture and count.
            for (const auto& [n, key, count] : {std::tuple{"1", "Dice.VanityDice42", "1"}, std::tuple{"2", "ZizizevEdud", "20"}}) {
                // Builds the nested names, for example "Footer/BonusZone/Bonus1/Bonus1" with
                // "Sprite" or "Number" added for the picture and the count.
                const std::string item = std::string("Footer/BonusZone/Bonus") + n + "/Bonus" + n;
                EXPECT_EQ(At(root, item + "Sprite").GetComponent<CommodityImageBinding>()->CommodityKey(),
                          std::optional<std::string>(key));
                EXPECT_EQ(At(root, item + "Number").GetComponent<Engine::UI::Text>()->GetText(), count);
            }
        }

        // The buy button follows the screen, not the card.
        auto& buy = At(root, "BuyListing");
        // The button lies inside the card, so a search for the nearest view model would end at the
        // entry. Bound to the screen instead, all cards' buttons are held together through
        // CanPurchase.
        EXPECT_EQ(buy.GetComponent<KivoGUI::InteractiveBinding>()->GetViewModel(), &main);
        EXPECT_EQ(buy.GetComponent<Engine::UI::Button>()->Interactable(), main.CanPurchase());
        EXPECT_TRUE(main.CanPurchase());
    }

    // A tap on a bonus item of the sale card opens the screen's popup about
    // it; the popup's button closes it.
    StorefrontEntryViewModel* saleCard = cards.front()->IsOnSale() ? cards.front() : cards.back();
    // The popup is opened by a toggle, so it has to be closed beforehand. If it were open already,
    // the tap would close it.
    ASSERT_FALSE(main.IsVanityInfoPopupActivated());
    Engine::UI::PointerEventData bonusTap;
    // A tap reaches every click binding on the object, so all are called here. GetComponent would
    // give only the first and could leave out the command that names the item or the one that
    // opens the popup.
    for (auto* click : At(saleCard->GetGameObject(), "Footer/BonusZone/Bonus2").GetComponents<KivoGUI::ClickBinding>())
        click->OnPointerClick(bonusTap);
    EXPECT_TRUE(main.IsVanityInfoPopupActivated());
    // Bonus 2 is the diamonds, so the popup has to be about them and not about the die next to
    // them.
    EXPECT_EQ(main.PopupItemCommodityKey(), "ZizizevEdud");
    Step();
    EXPECT_TRUE(At(main.GetGameObject(), "VanityInfoPopup").ActiveSelf());

    // A press on a card's buy button is a purchase attempt on the screen.
    EXPECT_FALSE(main.HasAttemptedToPurchase());
    Engine::UI::PointerEventData tap;
    // Either card will do, since both buttons call the screen. HasAttemptedToPurchase was false
    // just before, so this press must have set it.
    At(cards.front()->GetGameObject(), "BuyListing").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    EXPECT_TRUE(main.HasAttemptedToPurchase());
}

TEST_F(StoreScreensBindingsTest, TheLegacyScreensShowTheirVideoScratchCardAndDiamondParts) {
    // Kept in a variable besides the registration, so the recorded videos can be read after the
    // tap.
    auto ads = std::make_shared<ReadyVideoAds>();
    Common::CommonServiceFactory::Register<IStoreAds>(ads);
    // The services go into a factory shared by the whole process. They are registered before the
    // screen is shown and taken out again at the end, so later tests do not find them.
    Common::CommonServiceFactory::Register<IStoreScratchers>(std::make_shared<HeldScratchers>());
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Fill();
    Step();
    // The legacy display is where the catalogue starts, so no switching is needed here. Tests of
    // the current storefront call SetDisplay first.
    ASSERT_TRUE(catalogue->IsLegacy());
    auto& legacy = Find<StorefrontLegacyViewModel>("StorefrontLegacy");
    legacy.Show("BonusRollStore");
    Step(10);
    ExpectSwitched(legacy, {{"WatchVideo", "ShowBonusRollVideoButton"}, {"RedeemScratchers", "HasScratchers"}});
    EXPECT_TRUE(At(legacy.GetGameObject(), "WatchVideo").ActiveSelf());
    EXPECT_TRUE(At(legacy.GetGameObject(), "RedeemScratchers").ActiveSelf());
    // Part and command share a name. A binding must have found both its view model and a method of
    // that name, or a tap would have nothing to call.
    for (const char* method : {"WatchVideo", "RedeemScratchers"}) {
        const auto* click = At(legacy.GetGameObject(), method).GetComponent<KivoGUI::ClickBinding>();
        EXPECT_EQ(click->GetViewModel(), &legacy) << method;
        EXPECT_TRUE(click->BoundMethod()) << method;
    }
    Engine::UI::PointerEventData tap;
    At(legacy.GetGameObject(), "WatchVideo").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    // One tap, one request, and the request is for the bonus-roll video.
    EXPECT_EQ(ads->videos, std::vector<std::string>{"BonusRoll"});

    // The diamond prompt shows for diamond dice only, the call to action
    // (its text the buy-more sentence) for anything else.
    auto& shortage = Find<InsufficientInventoryLegacyViewModel>("InsufficientInventoryLegacy");
    // The same screen is shown twice, for diamonds first and then for rolls, so the second pass
    // also proves that the prompt goes away again. Exactly one of the two parts shows each time.
    for (const auto& [key, prompt] : {std::pair{"ZizizevEdud", true}, std::pair{"BonusRoll", false}}) {
        shortage.Show(3, key, "play", "BonusRollStore");
        Step(10);
        ExpectSwitched(shortage, {{"DiamondPrompt", "ShowDiamondPrompt"}, {"Buy", "ShowBuy"}});
        EXPECT_EQ(At(shortage.GetGameObject(), "DiamondPrompt").ActiveSelf(), prompt) << key;
        EXPECT_EQ(At(shortage.GetGameObject(), "Buy").ActiveSelf(), !prompt) << key;
        if (!prompt)
            EXPECT_EQ(KivoGUI::BoundPartText(At(shortage.GetGameObject(), "Buy"), "BuyMoreText"), shortage.BuyMoreText());
    }
    // Both shortage screens' buttons call their own screen.
    auto& diamonds = Find<InsufficientInventoryViewModel>("InsufficientInventory");
    using Button = std::pair<KivoGUI::ViewModel*, const char*>;
    // Both screens have a "Dismiss", so the bound view model is compared as well as the method: a
    // button that reached the other screen would still have a method.
    for (auto [screen, method] :
         std::initializer_list<Button>{{&shortage, "Buy"}, {&shortage, "Dismiss"}, {&diamonds, "Dismiss"}}) {
        const auto* click = At(screen->GetGameObject(), method).GetComponent<KivoGUI::ClickBinding>();
        ASSERT_TRUE(click) << method;
        EXPECT_EQ(click->GetViewModel(), screen) << method;
        EXPECT_TRUE(click->BoundMethod()) << method;
    }
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
    Common::CommonServiceFactory::Unregister<IStoreAds>();
}

TEST_F(StoreScreensBindingsTest, TheThanksCloseButtonDismissesOncePerTap) {
    int dismissed = 0;
    // The handler takes the local counter by reference. The subscription is declared after it and
    // is therefore destroyed first.
    auto counted = Duvevoze::Client::Services::DomainEvents::Subscribe<PurchaseThanksPromptDismissEvent>([&](const auto&) { ++dismissed; });
    auto& thanks = Find<PurchaseThanksViewModel>("PurchaseThanks");
    // The thanks come in over a screen already on the stack.
    world->FindObjectOfType<KivoGUI::RootViewStack>()->PushWithoutTransition(&Find<StorefrontViewModel>("Storefront"));
    thanks.SimulateIAP("BonusRoll", 10);
    Step(10);
    ASSERT_TRUE(thanks.IsShowing());
    // IsShowing is the view model's word, this is the scene's. The popup's object and all its
    // ancestors must be active for the button to be within reach.
    ASSERT_TRUE(thanks.GetGameObject().ActiveInHierarchy());
    const auto* click = At(thanks.GetGameObject(), "Dismiss").GetComponent<KivoGUI::ClickBinding>();
    ASSERT_TRUE(click);
    EXPECT_EQ(click->GetViewModel(), &thanks);
    Engine::UI::PointerEventData tap;
    At(thanks.GetGameObject(), "Dismiss").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    // Read without a step in between, so the tap itself must have dismissed the popup and raised
    // the event.
    EXPECT_FALSE(thanks.IsShowing());
    EXPECT_EQ(dismissed, 1);
}

// The legacy screen's tabs and earnings show as its view model says, and its
// one buy button buys the row last tapped.
TEST_F(StoreScreensBindingsTest, TheLegacyTabsEarningsAndSelectionShowAndTheBuyButtonBuysTheTappedRow) {
    auto ads = std::make_shared<ReadyVideoAds>();
    auto maze = std::make_shared<FakeMaze>();
    // Makes the maze tab show its countdown. That part is checked directly in the loop below, so
    // the flag has to be set before the first Show.
    maze->endingSoon = true;
    Common::CommonServiceFactory::Register<IStoreAds>(ads);
    Common::CommonServiceFactory::Register<IStoreScratchers>(std::make_shared<HeldScratchers>());
    Common::CommonServiceFactory::Register<IStoreMaze>(maze);
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100), RollsListing("R250", 250, 200)});
    Storefront("ScratchersStore", {RollsListing("S1", 1, 100)});
    Fill();
    Step();
    ASSERT_TRUE(catalogue->IsLegacy());
    auto& legacy = Find<StorefrontLegacyViewModel>("StorefrontLegacy");
    // The array behind the list lives as long as this variable, so it can be passed to
    // ExpectSwitched in every round. A part below a hidden tab is passed over there.
    const std::initializer_list<Switched> parts = {
        {"Tabs/ShowBonusRolls/Open", "IsOnBonusRolls"},
        {"Tabs/ShowMazeCoins", "IsMazeActive"},
        {"Tabs/ShowMazeCoins/CountdownSale", "IsCountdownSale"},
        {"Tabs/ShowMazeCoins/Open", "IsOnMazeCoins"},
        {"Tabs/OpenScratchers", "ShowScratcherIcon"},
        {"Tabs/OpenScratchers/SecondVersion", "IsScratchersV2Enabled"},
        {"Tabs/OpenScratchers/Open", "IsScratchersStore"},
        {"Earnings", "IsAnyEarningAvailable"},
        {"Earnings/VisitOfferwall", "IsOfferwallAvailable"},
        {"Earnings/WatchScratcherVideo", "ShowScratcherVideoButton"},
    };
    // Each storefront: the tab marked open, and the scratch-card video only in the scratch-card store.
    struct Row {
        const char* storefront;
        bool scratcherVideo;
    };
    // The second round starts from the screen the first left behind, so it also shows that the
    // open mark moves from one tab to the other.
    for (const Row& row : {Row{"BonusRollStore", false}, Row{"ScratchersStore", true}}) {
        SCOPED_TRACE(row.storefront);
        legacy.Show(row.storefront);
        Step(10);
        ExpectSwitched(legacy, parts);
        EXPECT_TRUE(At(legacy.GetGameObject(), "Tabs/ShowMazeCoins/CountdownSale").ActiveSelf());
        EXPECT_EQ(At(legacy.GetGameObject(), "Earnings/WatchScratcherVideo").ActiveSelf(), row.scratcherVideo);
    }
    EXPECT_EQ(At(legacy.GetGameObject(), "Tabs/ShowMazeCoins/CoinsText").GetComponent<Engine::UI::Text>()->GetText(),
              "Maze Coins");
    // The number comes from the two cards the registered feature reports.
    EXPECT_EQ(At(legacy.GetGameObject(), "RedeemScratchers/DisplayedScratchersCount").GetComponent<Engine::UI::Text>()->GetText(),
              "2");
    for (const char* method : {"ShowBonusRolls", "ShowMazeCoins", "OpenScratchers"}) {
        const auto* click = At(legacy.GetGameObject(), std::string("Tabs/") + method).GetComponent<KivoGUI::ClickBinding>();
        EXPECT_TRUE(click && click->BoundMethod()) << method;
    }

    // The bonus-roll store again (its first row selected by default): a tap
    // on the second row selects it, and the buy button buys it.
    legacy.Show("BonusRollStore");
    Step(10);
    // Collected only after the store was shown again, because the previous storefront's rows are
    // not the ones wanted here.
    auto rows = At(legacy.GetGameObject(), "Listings").GetComponentsInChildren<StorefrontEntryLegacyViewModel>();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(legacy.SelectedListing());
    // Pins the starting point: with R100 selected at first, finding R250 afterwards can only come
    // from the tap.
    ASSERT_EQ(legacy.SelectedListing()->Name, "R100");
    EXPECT_FALSE(At(rows[1]->GetGameObject(), "Selected").ActiveSelf());
    Engine::UI::PointerEventData tap;
    // The click binding sits on the row's own object, so the whole row takes the tap, not a button
    // inside it.
    rows[1]->GetGameObject().GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    Step();
    ASSERT_TRUE(legacy.SelectedListing());
    EXPECT_EQ(legacy.SelectedListing()->Name, "R250");
    EXPECT_TRUE(At(rows[1]->GetGameObject(), "Selected").ActiveSelf());
    // The platform store is told to stay silent before the purchase starts, so the overlay is
    // still open when it is looked at.
    store->ScriptNext(LoopbackPlatformStore::Answer::Silent);
    // Selecting a row must not buy it. It also makes the button below the only thing that can have
    // opened the overlay.
    EXPECT_FALSE(purchases->IsOverlayOpen());
    At(legacy.GetGameObject(), "BuySelectedListing").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    EXPECT_TRUE(purchases->IsOverlayOpen());
    // Undoes the three registrations, as other tests expect a factory without these services.
    Common::CommonServiceFactory::Unregister<IStoreMaze>();
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
    Common::CommonServiceFactory::Unregister<IStoreAds>();
}

// The current storefront has the legacy one's tabs and earnings too: each
// part shows while its property holds, and each button reaches its command.
TEST_F(StoreScreensBindingsTest, TheStorefrontsTabsEarningsBannerAndVanityPopupShowAndTheirButtonsAct) {
    auto ads = std::make_shared<ReadyVideoAds>();
    // Not ending soon, unlike in the legacy test, so here the countdown part is compared with its
    // property in the other state.
    auto maze = std::make_shared<FakeMaze>();
    Common::CommonServiceFactory::Register<IStoreAds>(ads);
    Common::CommonServiceFactory::Register<IStoreScratchers>(std::make_shared<HeldScratchers>());
    Common::CommonServiceFactory::Register<IStoreMaze>(maze);
    Storefront("BonusRollStore", {RollsListing("R100", 100, 100)});
    Storefront("ScratchersStore", {RollsListing("S1", 1, 100)});
    Fill();
    Step();
    // Comes after the fill, since the catalogue starts on the legacy display and this test is
    // about the current storefront.
    SetDisplay(false);
    auto& main = Find<StorefrontViewModel>("Storefront");
    const std::initializer_list<Switched> parts = {
        {"Tabs/ShowBonusRolls/Open", "IsOnBonusRolls"},
        {"Tabs/ShowMazeCoins", "IsMazeActive"},
        {"Tabs/ShowMazeCoins/CountdownSale", "IsCountdownSale"},
        {"Tabs/ShowMazeCoins/Open", "IsOnMazeCoins"},
        {"Tabs/OpenScratchers", "ShowScratcherIcon"},
        {"Tabs/OpenScratchers/SecondVersion", "IsScratchersV2Enabled"},
        {"Tabs/OpenScratchers/Open", "IsScratchersStore"},
        {"Earnings", "IsAnyEarningAvailable"},
        {"Earnings/WatchVideo", "IsIncentivizedVideoAvailable"},
        {"Earnings/VisitOfferwall", "IsOfferwallAvailable"},
        {"Earnings/WatchScratcherVideo", "ShowScratcherVideoButton"},
        {"AdditionalInfoBanner", "ShouldShowAdditionalInfo"},
        {"VanityInfoPopup", "IsVanityInfoPopupActivated"},
    };
    // One showing of the screen: which storefront, whether a shortage message comes with it, and
    // which three parts have to be visible.
    struct Row {
        const char* storefront;
        bool withMessage;
        // The bonus-roll video, the scratch-card video, the banner.
        bool shown[3];
    };
    // The bonus-roll store comes twice, without and with a message, so the banner is seen to
    // depend on the message and not on the storefront. The two videos change places with the
    // store.
    const Row rows[] = {
        {"BonusRollStore", false, {true, false, false}},
        {"ScratchersStore", false, {false, true, false}},
        {"BonusRollStore", true, {true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.storefront) + (row.withMessage ? " with a message" : ""));
        // The message goes in through a separate overload: two bonus rolls short for "roll again".
        // Showing the store without one must leave the banner hidden.
        if (row.withMessage) main.Show(row.storefront, InsufficientInventoryMessage{2, "roll again", "BonusRoll"});
        else main.Show(row.storefront);
        Step(10);
        ExpectSwitched(main, parts);
        EXPECT_EQ(At(main.GetGameObject(), "Earnings/WatchVideo").ActiveSelf(), row.shown[0]);
        EXPECT_EQ(At(main.GetGameObject(), "Earnings/WatchScratcherVideo").ActiveSelf(), row.shown[1]);
        EXPECT_EQ(At(main.GetGameObject(), "AdditionalInfoBanner").ActiveSelf(), row.shown[2]);
    }
    // The last row carried the message, so the banner is still showing here and its text can be
    // compared.
    EXPECT_EQ(At(main.GetGameObject(), "AdditionalInfoBanner/AdditionalInfo").GetComponent<Engine::UI::Text>()->GetText(),
              main.AdditionalInfo());
    // The buttons in view reach their commands.
    for (const char* method : {"Tabs/ShowBonusRolls", "Tabs/OpenScratchers", "Earnings/WatchVideo", "Dismiss"}) {
        const auto* click = At(main.GetGameObject(), method).GetComponent<KivoGUI::ClickBinding>();
        EXPECT_TRUE(click && click->BoundMethod()) << method;
    }

    // A tap on the video button asks for the bonus-roll video; from the
    // scratch-card store the bonus tab shows the bonus-roll storefront.
    Engine::UI::PointerEventData tap;
    // The loop ended on the bonus-roll store, where the video button is in view. The taps after
    // this one depend on the storefront each leaves open.
    At(main.GetGameObject(), "Earnings/WatchVideo").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    EXPECT_EQ(ads->videos, std::vector<std::string>{"BonusRoll"});
    main.Show("ScratchersStore");
    Step(10);
    // Fatal, because the tab tap proves nothing if the screen is already on the bonus rolls.
    ASSERT_TRUE(main.IsScratchersStore());
    At(main.GetGameObject(), "Tabs/ShowBonusRolls").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    Step(10);
    EXPECT_TRUE(main.IsOnBonusRolls());
    // The scene has to follow the view model: one tab gains the open mark and the other loses it,
    // so there are not two open tabs.
    EXPECT_TRUE(At(main.GetGameObject(), "Tabs/ShowBonusRolls/Open").ActiveSelf());
    EXPECT_FALSE(At(main.GetGameObject(), "Tabs/OpenScratchers/Open").ActiveSelf());

    // The vanity popup opens from an entry's tap and closes with its button.
    main.ToggleVanityInfoPopup();
    Step();
    ExpectSwitched(main, {{"VanityInfoPopup", "IsVanityInfoPopupActivated"}});
    ASSERT_TRUE(At(main.GetGameObject(), "VanityInfoPopup").ActiveSelf());
    At(main.GetGameObject(), "VanityInfoPopup/ToggleVanityInfoPopup").GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    Step();
    EXPECT_FALSE(main.IsVanityInfoPopupActivated());
    // Checked after a step, because the part is switched by its binding. The line before reads the
    // view model, this one the scene.
    EXPECT_FALSE(At(main.GetGameObject(), "VanityInfoPopup").ActiveSelf());
    Common::CommonServiceFactory::Unregister<IStoreMaze>();
    Common::CommonServiceFactory::Unregister<IStoreScratchers>();
    Common::CommonServiceFactory::Unregister<IStoreAds>();
}

}  // namespace
