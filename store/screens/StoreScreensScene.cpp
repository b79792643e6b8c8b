#include "store/screens/StoreScreensScene.h"

#include <map>
#include <type_traits>
#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "store/economy/CommodityImageBinding.h"
#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/active/SwitchBindings.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/layout/LayoutBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/feedback/PressFeedback.h"
#include "ui/widgets/layout/PixelSizing.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/scrolling/ScrollIndicator.h"

namespace Zidavo::Client {

namespace {

Engine::Value NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = name;
    return Engine::Value::BoxShared(sprite);
}

// The card art as the scene assigns it: a sprite named after each icon.
std::map<std::string, Engine::Value> IconSprites() {
    std::map<std::string, Engine::Value> sprites;
    for (const auto* names : {&StorefrontEntryViewModel::RollIconNames(), &StorefrontEntryViewModel::DiamondIconNames(),
                              &StorefrontEntryViewModel::ScratcherIconNames()})
        for (const std::string& name : *names) sprites[name] = NamedSprite(name);
    return sprites;
}

// A commodity's picture by the key the named property holds.
void CommodityPicture(Engine::World& world, Engine::GameObject& parent, const std::string& property) {
    Engine::GameObject& picture = KivoGUI::AddPart(world, parent, property);
    picture.AddComponent<Engine::UI::Image>();
    picture.AddComponent<CommodityImageBinding>().propertyName = property;
}

// The legacy screens' rows, in one column.
void BuildListingRows(Engine::World& world, Engine::GameObject& root, const char* entryTemplate) {
    auto& rows = KivoGUI::AddPart(world, root, "Listings").AddComponent<KivoGUI::CollectionBinding>();
    rows.propertyName = "Listings";
    rows.itemTemplate = entryTemplate;
}

Engine::UI::Button& ScrollArrow(Engine::World& world, Engine::GameObject& root, const std::string& name) {
    Engine::GameObject& arrow = KivoGUI::AddPart(world, root, name);
    arrow.AddComponent<Engine::UI::CanvasGroup>();
    auto& image = arrow.AddComponent<Engine::UI::Image>();
    auto& button = arrow.AddComponent<Engine::UI::Button>();
    // Darkens with the button's own pressed tint while held.
    arrow.AddComponent<ButtonDrivenColor>()._targetGraphics = {Engine::Ref<Engine::UI::Graphic>(&image)};
    return button;
}

// The current screens' cards in two columns inside a vertical scroll view
// of StorefrontListingsViewHeight, with an arrow above and one below it: the
// arrows show while there are cards out of view on their side, and a click
// scrolls toward their end. The bottom arrow rises above the earning buttons
// when they show.
void BuildListingCards(Engine::World& world, Engine::GameObject& root, const char* entryTemplate) {
    Engine::GameObject& view = KivoGUI::AddPart(world, root, "ListingsView");
    view.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta(
        {StorefrontListingsViewWidth, StorefrontListingsViewHeight});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = Engine::UI::MovementType::Clamped;
    // Each screen opens on its first cards, and a fast fling carries further.
    view.AddComponent<ResetScrollOnEnable>();
    view.AddComponent<ScrollRectBooster>();

    Engine::GameObject& part = KivoGUI::AddPart(world, view, "Listings");
    auto& content = *part.GetComponent<Engine::UI::RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    // The columns side by side, each as tall as its cards; the content as
    // tall as the taller column.
    auto& columns = part.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    columns.childControlWidth = false;
    columns.childControlHeight = false;
    part.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
    auto column = [&](const char* name) {
        Engine::GameObject& c = KivoGUI::AddPart(world, part, name);
        auto* rect = c.GetComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({StorefrontListingsViewWidth / 2, 0});
        auto& cards = c.AddComponent<Engine::UI::VerticalLayoutGroup>();
        auto& height = c.AddComponent<ForceLayoutHeight>();
        height.layout = Engine::Ref<Engine::UI::LayoutGroup>(&cards);
        height.rectTransform = Engine::Ref<Engine::UI::RectTransform>(rect);
        return Engine::Ref<Engine::GameObject>(&c);
    };
    auto& cards = part.AddComponent<StoreCardViewCollectionBinding>();
    cards.firstColumn = column("FirstColumn");
    cards.secondColumn = column("SecondColumn");
    cards.propertyName = "Listings";
    cards.itemTemplate = entryTemplate;

    Engine::UI::Button& top = ScrollArrow(world, root, "ScrollUp");
    Engine::UI::Button& bottom = ScrollArrow(world, root, "ScrollDown");
    bottom.GetGameObject().AddComponent<KivoGUI::RectAnchoredPositionBinding>().propertyName =
        "ScrollIndicatorBottomPosition";
    auto& indicator = view.AddComponent<ScrollIndicator>();
    indicator._scrollRect = &scroll;
    indicator._topScrollIndicatorButton = &top;
    indicator._bottomScrollIndicatorButton = &bottom;
    view.AddComponent<ScrollIndicatorRefreshBinding>().propertyName = "RefreshScrollIndicator";
    const Engine::Ref<ScrollIndicator> arrows(&indicator);
    top.OnClick().Subscribe([arrows] {
        if (ScrollIndicator* shown = arrows.Get()) shown->Scroll(1);
    });
    bottom.OnClick().Subscribe([arrows] {
        if (ScrollIndicator* shown = arrows.Get()) shown->Scroll(-1);
    });
}

// The current screens' promotions and the vanity popup's overlay.
void BuildPromotions(Engine::World& world, Engine::GameObject& root, bool withMarquee) {
    if (withMarquee) {
        Engine::GameObject& marquee = KivoGUI::AddPart(world, root, "Marquee");
        marquee.AddComponent<StorePromoMarqueeViewModel>();
        // The carousel's view model stays awake; only its banners hide.
        auto& banners =
            KivoGUI::AddPartShownBy(world, marquee, "Banners", "ShouldShowMarquee").AddComponent<KivoGUI::CollectionBinding>();
        banners.propertyName = "StorePromos";
        banners.itemTemplate = StorePromoBannerTemplateName;
    }
    // Open only after a tap on a card's bonus item; its button closes it.
    Engine::GameObject& popup = KivoGUI::AddPartShownBy(world, root, "VanityInfoPopup", "IsVanityInfoPopupActivated");
    popup.AddComponent<StoreOverlayPositionBinding>().propertyName = "OverlayPosition";
    KivoGUI::AddBoundText(world, popup, "PopupItemName");
    CommodityPicture(world, popup, "PopupItemCommodityKey");
    KivoGUI::AddCommandButton(world, popup, "ToggleVanityInfoPopup");
}

// The current screens' ways to earn without paying, under one panel that
// shows while any of them does: the bonus-roll video, the offer wall and the
// scratch-card video with its label.
void BuildEarnings(Engine::World& world, Engine::GameObject& root) {
    Engine::GameObject& earnings = KivoGUI::AddPartShownBy(world, root, "Earnings", "IsAnyEarningAvailable");
    KivoGUI::AddCommandButton(world, earnings, "WatchVideo").AddComponent<KivoGUI::ActiveBinding>().propertyName =
        "IsIncentivizedVideoAvailable";
    KivoGUI::AddCommandButton(world, earnings, "VisitOfferwall").AddComponent<KivoGUI::ActiveBinding>().propertyName =
        "IsOfferwallAvailable";
    Engine::GameObject& scratcherVideo = KivoGUI::AddCommandButton(world, earnings, "WatchScratcherVideo");
    scratcherVideo.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowScratcherVideoButton";
    KivoGUI::AddBoundText(world, scratcherVideo, "EarnScratchersText");
}

// The list layout's headings over the cards: the no-ads heading over the
// listings that remove the adverts, and one over the others; each shows only
// while its section has listings.
void BuildListLayout(Engine::World& world, Engine::GameObject& root) {
    Engine::GameObject& list = KivoGUI::AddPartShownBy(world, root, "ListLayout", "ShowListLayout");
    Engine::GameObject& noAds = KivoGUI::AddPartShownBy(world, list, "NoAdsHeader", "ShowNoAdsHeader");
    KivoGUI::AddPartShownBy(world, noAds, "ListingsWithoutAds", "ListingsWithoutAds");
    KivoGUI::AddPartShownBy(world, list, "ListingsWithAds", "ListingsWithAds");
}

// The storefront screens' tabs, each marked while its storefront is the one
// shown: the bonus rolls; the maze coins while the maze runs, with its coin,
// its name and a mark while its sale ends soon; the scratch cards while they
// are on, with their picture and the second version's mark.
void BuildTabs(Engine::World& world, Engine::GameObject& root) {
    Engine::GameObject& tabs = KivoGUI::AddPart(world, root, "Tabs");
    KivoGUI::AddPartShownBy(world, KivoGUI::AddCommandButton(world, tabs, "ShowBonusRolls"), "Open", "IsOnBonusRolls");
    Engine::GameObject& maze = KivoGUI::AddCommandButton(world, tabs, "ShowMazeCoins");
    maze.AddComponent<KivoGUI::ActiveBinding>().propertyName = "IsMazeActive";
    KivoGUI::AddBoundImage(world, maze, "MazeCoin");
    KivoGUI::AddBoundText(world, maze, "CoinsText");
    KivoGUI::AddPartShownBy(world, maze, "CountdownSale", "IsCountdownSale");
    KivoGUI::AddPartShownBy(world, maze, "Open", "IsOnMazeCoins");
    Engine::GameObject& scratchers = KivoGUI::AddCommandButton(world, tabs, "OpenScratchers");
    scratchers.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowScratcherIcon";
    KivoGUI::AddBoundImage(world, scratchers, "ScratcherSprite");
    KivoGUI::AddPartShownBy(world, scratchers, "SecondVersion", "IsScratchersV2Enabled");
    KivoGUI::AddPartShownBy(world, scratchers, "Open", "IsScratchersStore");
}

template <class Screen>
Screen& BuildStorefront(Engine::World& world, Engine::GameObject& parent, const std::string& name, bool isMain,
                        const char* entryTemplate = StorefrontEntryTemplateName) {
    Engine::GameObject& root = KivoGUI::AddPart(world, parent, name);
    auto& screen = root.AddComponent<Screen>();
    screen._isMainStorefront = isMain;
    KivoGUI::AddBoundText(world, root, "Title");
    // Only the current screens scroll their cards and say what the player lacks.
    if constexpr (std::is_base_of_v<StorefrontViewModel, Screen>) {
        // A popup sits over a dimmed backdrop that the main screen lacks.
        KivoGUI::AddPartShownBy(world, root, "PopupBackdrop", "IsPopup").AddComponent<Engine::UI::Image>();
        BuildListLayout(world, root);
        BuildListingCards(world, root, entryTemplate);
        // The banner that says what the player lacks shows only with a message.
        KivoGUI::AddBoundText(world, KivoGUI::AddPartShownBy(world, root, "AdditionalInfoBanner", "ShouldShowAdditionalInfo"),
                              "AdditionalInfo");
        BuildPromotions(world, root, isMain);
        BuildTabs(world, root);
        BuildEarnings(world, root);
        KivoGUI::AddCommandButton(world, root, "Dismiss");
    } else {
        BuildListingRows(world, root, entryTemplate);
        // A row's tap selects its listing; the screen's one button buys it.
        KivoGUI::AddCommandButton(world, root, "BuySelectedListing");
        BuildTabs(world, root);
        KivoGUI::AddCommandButton(world, root, "WatchVideo").AddComponent<KivoGUI::ActiveBinding>().propertyName =
            "ShowBonusRollVideoButton";
        Engine::GameObject& redeem = KivoGUI::AddCommandButton(world, root, "RedeemScratchers");
        redeem.AddComponent<KivoGUI::ActiveBinding>().propertyName = "HasScratchers";
        KivoGUI::AddBoundText(world, redeem, "DisplayedScratchersCount");
        // The other earnings sit with the video under one panel.
        Engine::GameObject& earnings = KivoGUI::AddPartShownBy(world, root, "Earnings", "IsAnyEarningAvailable");
        KivoGUI::AddCommandButton(world, earnings, "VisitOfferwall").AddComponent<KivoGUI::ActiveBinding>().propertyName =
            "IsOfferwallAvailable";
        Engine::GameObject& scratcherVideo = KivoGUI::AddCommandButton(world, earnings, "WatchScratcherVideo");
        scratcherVideo.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowScratcherVideoButton";
        KivoGUI::AddBoundText(world, scratcherVideo, "EarnScratchersText");
    }
    return screen;
}

// The card's art, colours, sale footer, bonus zone and buy button.
void BuildEntryCard(Engine::World& world, Engine::GameObject& root) {
    for (const char* property : {"EntryBackground", "Icon", "ItemSprite"}) KivoGUI::AddBoundImage(world, root, property);
    for (const std::string& property : StorefrontEntryColourProperties()) {
        Engine::GameObject& tinted = KivoGUI::AddPart(world, root, property);
        tinted.AddComponent<Engine::UI::Image>();
        tinted.AddComponent<KivoGUI::ColorBinding>().propertyName = property;
    }
    for (const char* property : {"QuantitySprite", "FormatedDiamondsValue", "DiscountedValue"})
        KivoGUI::AddBoundText(world, root, property);
    // The banner gives way to the best-value mark; the countdown shows while
    // the sale runs.
    root.Find("BannerText")->AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShouldBannerTextShow";
    root.Find("RemainingTime")->AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShouldShowTimer";
    // A second-version scratch card's mark, and the second version's art in
    // place of the first's while that version is on.
    KivoGUI::AddPartShownBy(world, root, "ScratchersV2Card", "IsCommodityFromScratchersV2");
    KivoGUI::AddPartShownBy(world, root, "ScratchersV2Art", "IsScratchersV2Enabled");
    // The sale badge, the best-value mark, the limited-time discount and the
    // mark beside the further credits.
    for (const auto& [part, property] : {std::pair{"SaleBadge", "IsOnSale"}, std::pair{"BestValue", "IsBestValue"},
                                          std::pair{"LimitedTime", "ShouldShowLimitedTime"},
                                          std::pair{"ExtraCreditsInfo", "HasExtraCreditsInfo"}})
        KivoGUI::AddPartShownBy(world, root, part, property);
    // What comes on top: the prefix, and the no-ads mention while the player
    // still sees adverts.
    Engine::GameObject& anyBonus = KivoGUI::AddPartShownBy(world, root, "AnyBonus", "IsAnyBonus");
    KivoGUI::AddPartShownBy(world, KivoGUI::AddPartShownBy(world, anyBonus, "RemoveAds", "IsRemoveAds"), "NoAdsText",
                            "ShouldShowNoAdsText");

    Engine::GameObject& footer = KivoGUI::AddPartShownBy(world, root, "Footer", "ShouldFooterExist");
    Engine::GameObject& bonus = KivoGUI::AddPartShownBy(world, footer, "BonusZone", "IsThereBonus");
    // The entry sizes the zone: taller when the no-ads mention stands over the items.
    root.GetComponent<StorefrontEntryViewModel>()->_bonusZone =
        Engine::Ref<Engine::UI::LayoutElement>(&bonus.AddComponent<Engine::UI::LayoutElement>());
    KivoGUI::AddPartShownBy(world, bonus, "OneCommodityLayout", "IsOneCommodityLayout");
    KivoGUI::AddPartShownBy(world, bonus, "NoAdsAndMoreBonus", "HaveNoAdsAndMoreBonus");
    // At most three items show, each its picture and its count. A tap on one
    // tells the screen's vanity popup of it and opens the popup.
    struct BonusItem {
        const char* name;
        const char* picture;
        const char* count;
        const char* index;
    };
    for (const BonusItem& shown : {BonusItem{"Bonus1", "Bonus1Sprite", "Bonus1Number", "0"},
                                   BonusItem{"Bonus2", "Bonus2Sprite", "Bonus2Number", "1"},
                                   BonusItem{"Bonus3", "Bonus3Sprite", "Bonus3Number", "2"}}) {
        Engine::GameObject& item = KivoGUI::AddPart(world, bonus, shown.name);
        CommodityPicture(world, item, shown.picture);
        KivoGUI::AddBoundText(world, item, shown.count);
        auto& tell = item.AddComponent<KivoGUI::ClickBinding>();
        tell.methodName = "EditVanityInfoPopupInfos";
        tell.bindingTag = shown.index;
        item.AddComponent<KivoGUI::ClickBinding>().methodName = "ToggleVanityInfoPopup";
    }

    // Pressed while the screen moves, a buy would go to a screen on its way
    // out: the screen's CanPurchase holds the button then.
    Engine::GameObject& buy = KivoGUI::AddCommandButton(world, root, "BuyListing");
    buy.AddComponent<KivoGUI::InteractiveBinding>().propertyName = "CanPurchase";
}

}  // namespace

const std::vector<std::string>& StorefrontEntryColourProperties() {
    static const std::vector<std::string> properties{"BackgroundColor",     "QuantityColor",    "RebatePercentageColor",
                                                     "RebateTextColor",     "GlowColor",        "InfosColorListV3",
                                                     "ExtraValueColorListV3", "NoAdsGlowColor"};
    return properties;
}

void StoreScreensRoot::OnCreated() {
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

const std::vector<std::string>& StorefrontEntryTextProperties() {
    static const std::vector<std::string> properties{
        "ListingName", "ListingNameType", "Quantity",   "OriginalQuantity", "ExtraCredits", "LocalizedPrice",
        "OriginalPrice", "SavingsText",   "BannerText", "DiscountedTextValue", "RemainingTime", "NoAdsPrefixText", "ItemName"};
    return properties;
}

void RegisterStorefrontEntryTemplate(Engine::World& world) {
    world.RegisterTemplate(StorefrontEntryTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        // The card's height is the entry's to set, the column's to use.
        root.AddComponent<Engine::UI::LayoutElement>();
        auto& entry = root.AddComponent<StorefrontEntryViewModel>();
        for (const auto& [name, sprite] : IconSprites()) *entry.IconSprite(name) = sprite;
        entry._misteryDiceSprite = NamedSprite("MysteryVanityDice");
        entry._normalBackground = NamedSprite("StoreCardBackground");
        entry._onSaleBackground = NamedSprite("StoreCardSaleBackground");
        std::map<std::string, Engine::UI::Text*> labels;
        for (const std::string& property : StorefrontEntryTextProperties())
            labels[property] = &KivoGUI::AddBoundText(world, root, property);
        // A held card lights its name and its price.
        auto& swap = root.AddComponent<ButtonColorSwap>();
        swap._mainText = Engine::Ref<Engine::UI::Text>(labels["ListingName"]);
        swap._secondaryText = Engine::Ref<Engine::UI::Text>(labels["LocalizedPrice"]);
        BuildEntryCard(world, root);
    });
    world.RegisterTemplate(StorePromoBannerTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorePromoBannerViewModel>();
        KivoGUI::AddBoundText(world, root, "Title");
        // A tap on the banner buys its listing.
        root.AddComponent<KivoGUI::ClickBinding>().methodName = "OnClickPromo";
        // The banner dims only once a press is plainly not the start of a swipe.
        root.AddComponent<Engine::UI::Image>();
        root.AddComponent<PressedGraphicColorer>().UpdatePressedColor(Engine::UI::ColorBlock{}.pressedColor);
    });
    world.RegisterTemplate(StorefrontEntryLegacyTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorefrontEntryLegacyViewModel>()._iconSprites = IconSprites();
        // A tap on the row selects it; the selected row is framed.
        root.AddComponent<Engine::UI::Image>();
        root.AddComponent<KivoGUI::ClickBinding>().methodName = "Select";
        KivoGUI::AddPartShownBy(world, root, "Selected", "IsSelected");
        // A held row tells its labels, and its price lights.
        root.AddComponent<ButtonStateUpdate>();
        KivoGUI::AddBoundImage(world, root, "Icon");
        KivoGUI::AddPartShownBy(world, root, "SaleBadge", "IsOnSale");
        // The mark beside the further credits, and a second-version scratch card's mark.
        KivoGUI::AddPartShownBy(world, root, "ExtraCreditsInfo", "HasExtraCreditsInfo");
        KivoGUI::AddPartShownBy(world, root, "ScratchersV2Card", "IsCommodityFromScratchersV2");
        for (const char* property : {"InfoColumn", "LocalizedPrice", "OriginalPrice", "SavingsText"})
            KivoGUI::AddBoundText(world, root, property);
        root.Find("LocalizedPrice")->AddComponent<ButtonTextColorBinding>();
    });
}

void BuildStorefrontScreens(Engine::World& world, Engine::GameObject& parent) {
    BuildStorefront<StorefrontViewModel>(world, parent, "Storefront", true);
    BuildStorefront<StorefrontPopupViewModel>(world, parent, "StorefrontPopup", false);
    Engine::GameObject& thanks = KivoGUI::AddPart(world, parent, "PurchaseThanks");
    thanks.AddComponent<PurchaseThanksViewModel>();
    KivoGUI::AddBoundText(world, thanks, "ItemsAddedText");
    KivoGUI::AddCommandButton(world, thanks, "Dismiss");
    BuildStorefront<StorefrontLegacyViewModel>(world, parent, "StorefrontLegacy", true, StorefrontEntryLegacyTemplateName);
    BuildStorefront<StorefrontPopupLegacyViewModel>(world, parent, "StorefrontPopupLegacy", false,
                                                    StorefrontEntryLegacyTemplateName);
    BuildInsufficientInventoryScreens(world, parent);
}

void BuildInsufficientInventoryScreens(Engine::World& world, Engine::GameObject& parent) {
    Engine::GameObject& current = KivoGUI::AddPart(world, parent, "InsufficientInventory");
    current.AddComponent<InsufficientInventoryViewModel>();
    KivoGUI::AddBoundText(world, current, "YourNeedsText");
    KivoGUI::AddCommandButton(world, current, "Dismiss");
    Engine::GameObject& legacy = KivoGUI::AddPart(world, parent, "InsufficientInventoryLegacy");
    legacy.AddComponent<InsufficientInventoryLegacyViewModel>();
    KivoGUI::AddBoundText(world, legacy, "YourNeedsText");
    // The call to action takes the player to the store's popup of the
    // storefront offered; there is none for diamond dice.
    Engine::GameObject& buy = KivoGUI::AddCommandButton(world, legacy, "Buy");
    buy.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowBuy";
    KivoGUI::AddBoundText(world, buy, "BuyMoreText");
    KivoGUI::AddCommandButton(world, legacy, "Dismiss");
    // Diamond dice are not sold: the screen says so instead of offering to buy.
    KivoGUI::AddPartShownBy(world, legacy, "DiamondPrompt", "ShowDiamondPrompt");
    BuildStorefront<StorefrontLegacyViewModel>(world, legacy, "Storefront", false, StorefrontEntryLegacyTemplateName)
        ._isEmbedded = true;
}

}  // namespace Zidavo::Client
