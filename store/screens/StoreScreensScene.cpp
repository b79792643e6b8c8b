#include "store/screens/StoreScreensScene.h"

#include <type_traits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/layout/LayoutBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/scrolling/ScrollIndicator.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject& Part(Engine::World& world, Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& part = world.CreateObject(name, &parent);
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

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

void BoundText(Engine::World& world, Engine::GameObject& parent, const std::string& property) {
    auto& part = Part(world, parent, property);
    part.AddComponent<Engine::UI::Text>();
    part.AddComponent<KivoGUI::TextBinding>().propertyName = property;
}

// The legacy screens' rows, in one column.
void BuildListingRows(Engine::World& world, Engine::GameObject& root, const char* entryTemplate) {
    auto& rows = Part(world, root, "Listings").AddComponent<KivoGUI::CollectionBinding>();
    rows.propertyName = "Listings";
    rows.itemTemplate = entryTemplate;
}

Engine::UI::Button& ScrollArrow(Engine::World& world, Engine::GameObject& root, const std::string& name) {
    Engine::GameObject& arrow = Part(world, root, name);
    arrow.AddComponent<Engine::UI::CanvasGroup>();
    return arrow.AddComponent<Engine::UI::Button>();
}

// The current screens' cards in two columns inside a vertical scroll view
// of StorefrontListingsViewHeight, with an arrow above and one below it: the
// arrows show while there are cards out of view on their side, and a click
// scrolls toward their end. The bottom arrow rises above the earning buttons
// when they show.
void BuildListingCards(Engine::World& world, Engine::GameObject& root, const char* entryTemplate) {
    Engine::GameObject& view = Part(world, root, "ListingsView");
    view.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta(
        {StorefrontListingsViewWidth, StorefrontListingsViewHeight});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = Engine::UI::MovementType::Clamped;
    // Each screen opens on its first cards, and a fast fling carries further.
    view.AddComponent<ResetScrollOnEnable>();
    view.AddComponent<ScrollRectBooster>();

    Engine::GameObject& part = Part(world, view, "Listings");
    auto& content = *part.GetComponent<Engine::UI::RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    // The columns side by side, each as tall as its cards; the content as
    // tall as the taller column.
    auto& columns = part.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    columns.childControlWidth = false;
    part.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
    auto column = [&](const char* name) {
        Engine::GameObject& c = Part(world, part, name);
        c.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({StorefrontListingsViewWidth / 2, 0});
        c.AddComponent<Engine::UI::VerticalLayoutGroup>();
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
        Engine::GameObject& marquee = Part(world, root, "Marquee");
        marquee.AddComponent<StorePromoMarqueeViewModel>();
        auto& banners = Part(world, marquee, "Banners").AddComponent<KivoGUI::CollectionBinding>();
        banners.propertyName = "StorePromos";
        banners.itemTemplate = StorePromoBannerTemplateName;
    }
    Engine::GameObject& popup = Part(world, root, "VanityInfoPopup");
    popup.AddComponent<StoreOverlayPositionBinding>().propertyName = "OverlayPosition";
    BoundText(world, popup, "PopupItemName");
}

template <class Screen>
Screen& BuildStorefront(Engine::World& world, Engine::GameObject& parent, const std::string& name, bool isMain,
                        const char* entryTemplate = StorefrontEntryTemplateName) {
    Engine::GameObject& root = Part(world, parent, name);
    auto& screen = root.AddComponent<Screen>();
    screen._isMainStorefront = isMain;
    BoundText(world, root, "Title");
    // Only the current screens scroll their cards and say what the player lacks.
    if constexpr (std::is_base_of_v<StorefrontViewModel, Screen>) {
        BuildListingCards(world, root, entryTemplate);
        BoundText(world, root, "AdditionalInfo");
        BuildPromotions(world, root, isMain);
    } else {
        BuildListingRows(world, root, entryTemplate);
    }
    return screen;
}

}  // namespace

void StoreScreensRoot::OnCreated() {
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

const std::vector<std::string>& StorefrontEntryTextProperties() {
    static const std::vector<std::string> properties{
        "ListingName", "ListingNameType", "Quantity",   "OriginalQuantity", "ExtraCredits", "LocalizedPrice",
        "OriginalPrice", "SavingsText",   "BannerText", "DiscountedTextValue", "RemainingTime", "NoAdsPrefixText"};
    return properties;
}

void RegisterStorefrontEntryTemplate(Engine::World& world) {
    world.RegisterTemplate(StorefrontEntryTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        // The card's height is the entry's to set, the column's to use.
        root.AddComponent<Engine::UI::LayoutElement>();
        auto& entry = root.AddComponent<StorefrontEntryViewModel>();
        entry._iconSprites = IconSprites();
        entry._misteryDiceSprite = NamedSprite("MysteryVanityDice");
        for (const std::string& property : StorefrontEntryTextProperties()) BoundText(world, root, property);
    });
    world.RegisterTemplate(StorePromoBannerTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorePromoBannerViewModel>();
        BoundText(world, root, "Title");
    });
    world.RegisterTemplate(StorefrontEntryLegacyTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorefrontEntryLegacyViewModel>()._iconSprites = IconSprites();
        for (const char* property : {"InfoColumn", "LocalizedPrice", "OriginalPrice", "SavingsText"})
            BoundText(world, root, property);
    });
}

void BuildStorefrontScreens(Engine::World& world, Engine::GameObject& parent) {
    BuildStorefront<StorefrontViewModel>(world, parent, "Storefront", true);
    BuildStorefront<StorefrontPopupViewModel>(world, parent, "StorefrontPopup", false);
    Engine::GameObject& thanks = Part(world, parent, "PurchaseThanks");
    thanks.AddComponent<PurchaseThanksViewModel>();
    BoundText(world, thanks, "ItemsAddedText");
    BuildStorefront<StorefrontLegacyViewModel>(world, parent, "StorefrontLegacy", true, StorefrontEntryLegacyTemplateName);
    BuildStorefront<StorefrontPopupLegacyViewModel>(world, parent, "StorefrontPopupLegacy", false,
                                                    StorefrontEntryLegacyTemplateName);
    BuildInsufficientInventoryScreens(world, parent);
}

void BuildInsufficientInventoryScreens(Engine::World& world, Engine::GameObject& parent) {
    Engine::GameObject& current = Part(world, parent, "InsufficientInventory");
    current.AddComponent<InsufficientInventoryViewModel>();
    BoundText(world, current, "YourNeedsText");
    Engine::GameObject& legacy = Part(world, parent, "InsufficientInventoryLegacy");
    legacy.AddComponent<InsufficientInventoryLegacyViewModel>();
    for (const char* property : {"YourNeedsText", "BuyMoreText"}) BoundText(world, legacy, property);
    BuildStorefront<StorefrontLegacyViewModel>(world, legacy, "Storefront", false, StorefrontEntryLegacyTemplateName)
        ._isEmbedded = true;
}

}  // namespace Zidavo::Client
